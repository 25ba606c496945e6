// ZARVO: the relocation and replacement step, the single-instance step and
// the start sequence, in this order; each may end the program.
#include "ExeMod.h"
#include "multinst.h"
#include "uInicio.h"
#include "WebEngine.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Unset, TZ makes the C library stat /etc/localtime on every local-time conversion.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    platform::prepareWebEngine();
    QApplication aplicacao(argc, argv);
    const QString arquivoPrograma = QCoreApplication::applicationFilePath();
    // The status tells a script a normal end (0) from a refused or failed
    // start.
    switch (ExeMod(arquivoPrograma, aplicacao.arguments().mid(1))) {
    case TPassoExeMod::Segue:
        break;
    case TPassoExeMod::Transferido:
        return 0;
    case TPassoExeMod::Falhou:
        return CodigoSaida(TFimInicio::ArquivoPrograma);
    }
    const auto instancia = IniciaInstanciaUnica();
    if (!instancia) {
        AvisaOutraInstancia();
        return CodigoSaida(TFimInicio::OutraInstancia);
    }
    return IniciaSistema(aplicacao).codigo;
}
