/*
 * Runs the history look-up as one modal step: the dialog picks an establishment, the query module
 * is switched back, and the record is loaded and shown in the editor. The chosen competence is
 * shared state in dmMain, so it has to stay set until the load and the display are done.
 */
#include "uConsultaHistorico.h"

#include "uDlgSelVarH.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uDmMov.h"
#include "uModBasico.h"

#include <QPointer>

namespace {

constexpr int kSeletorRegistro = 123;

QString MesAno(const QString &competencia)
{
    // Takes year and month by position: "202403" gives "03/2024".
    return competencia.mid(4, 2) + QLatin1Char('/') + competencia.left(4);
}

} // namespace

void ConsultaHistorico(QWidget *dono)
{
    if (!dmMain || !dmConsultas)
        return;
    // The dialog belongs to dono and dies with it; QPointer then turns null and the next call
    // builds a new one.
    static QPointer<TfrmDlgSelVarH> dialogo;
    if (!dialogo) {
        dialogo = new TfrmDlgSelVarH(dono);
        dialogo->RegistraUtilizacao = [](const QString &volk, const QString &competencia) {
            return dmMov && dmMov->RegistraUtilizacaoHistorico(volk, competencia);
        };
    }
    QString atual;
    dmConsultas->BuscaCompetenciaAtual(true, atual);
    dialogo->PreparaConsultaH(1001000, atual);
    const int resultado = dialogo->exec();
    // The search left the query module on the history database.
    dmConsultas->FechaListaSelecao();
    dmMain->AlternaBaseConsultas(kSeletorRegistro);
    dmMain->DefineModoHistorico(false);
    QString chave, nome;
    dialogo->CodigoSelecionadoH(chave);
    dialogo->NomeSelecionadoH(nome);
    // The query module is already switched back here, so a cancelled look-up also leaves it on its
    // usual base.
    if (resultado != mrOk || chave.isEmpty())
        return;

    QString competencia;
    // Copied now for the window title, which is set after the load.
    dmMain->RetornaCompetenciaHistorico(competencia);
    TEstabelecimento e;
    const bool carregou = CarregaEstabelecimentoHistorico(chave, e);
    if (!carregou || !frmModBasico) {
        dmMain->DefineCompetenciaHistorico(QString());
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                                      QStringLiteral("ATENÇÃO : \rEstabelecimento não possui histórico para esta "
                                                     "competência."));
        return;
    }
    // The editor reads the competence when it is shown (its caption, its
    // toolbar without the writing commands); afterwards no list or editor
    // reads the history any more.
    frmModBasico->show();
    frmModBasico->raise();
    frmModBasico->MostraEstabelecimentoHistorico(e);
    frmModBasico->setWindowTitle(QStringLiteral("ZARVO - Módulo Básico - versão 3.1.70  -  Competência: ")
                                 + MesAno(competencia));
    dmMain->DefineCompetenciaHistorico(QString());
}
