// ZARVO: the relocation and replacement step, the single-instance step and
// the start sequence, in this order; each may end the program.
#include "ExeMod.h"
#include "multinst.h"
#include "uInicio.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Unset, TZ makes the C library stat /etc/localtime on every local-time conversion.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication aplicacao(argc, argv);
    const QString arquivoPrograma = QCoreApplication::applicationFilePath();
    if (ExeMod(arquivoPrograma, aplicacao.arguments().mid(1)))
        return 0;
    const auto instancia = IniciaInstanciaUnica();
    if (!instancia)
        return 0;
    return IniciaSistema(aplicacao).codigo;
}
