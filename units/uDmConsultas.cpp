// The query data module as a container, and the check of the files every
// station needs before it connects.
#include "uDmConsultas.h"

#include "uDlgPadrao.h"
#include "uDmMain.h"

#include "Folders.h"

#include <QFileInfo>

TdmConsultas *dmConsultas = nullptr;

TdmConsultas::TdmConsultas(TdmMain &main)
{
    auto liga = [](db::Query &q, db::Database &bd, db::Transaction &tr) {
        q.setDatabase(&bd);
        q.setTransaction(&tr);
    };
    for (db::Query *q : {&qryConsulta1, &qryConsulta2, &qryConsulta3, &qryConsulta4, &qryConsulta5,
                         &qryConsultaRl0, &qryConsultaRl1, &qryConsultaRl2, &qryConsultaRl3,
                         &qryConsultaRlMain, &qryConsultaRel1, &qryConsultaRel2, &qryConsultaMun,
                         &qryConsultaAux})
        liga(*q, main.ibDbMain, main.ibtConsultas);
    // The consistency transactions, until the first switch back from the
    // history database puts them on the read transaction.
    liga(QryCons, main.ibDbMain, main.ibtConsistConsulta);
    liga(qryConsUpdate, main.ibDbMain, main.ibtConsistUpdate);
    liga(QryUpdate1, main.ibDbMain, main.ibtConsistUpdate);
    liga(qryConsultaCep, main.ibDbCep, main.ibTCep);
}

TdmConsultas::~TdmConsultas()
{
    if (dmConsultas == this)
        dmConsultas = nullptr;
}

bool TdmConsultas::VerificaArquivosNecessarios()
{
    const QString pasta = platform::programDir();
    auto existe = [&](const char *nome) { return QFileInfo(pasta + QLatin1String(nome)).isFile(); };
    if (!existe("ZARVO.INI")) {
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                                      QStringLiteral("ATENÇÃO : Arquivo de configuração \"ZARVO.INI\" não "
                                                     "encontrado no diretório VOLK. Reinstale a versão."));
        return false;
    }
    for (const char *nome : {"VOLK.GDB", "VOLKH.GDB", "CEP.GDB"}) {
        if (!existe(nome)) {
            TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                                          QStringLiteral("ATENÇÃO : Arquivo \"%1\" não encontrado no diretório "
                                                         "VOLK. Reinstale a versão.")
                                              .arg(QLatin1String(nome)));
            return false;
        }
    }
    return true;
}
