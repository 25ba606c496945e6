// The query data module as a container: its query components and their
// bindings, creation and destruction, the check of the files every station
// needs, and the version and control values of cprax000.
#include "uDmConsultas.h"

#include "uBasesWeb.h"
#include "uCriptografia.h"
#include "uDlgPadrao.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"

#include "Folders.h"

#include <QFileInfo>
#include <QTime>

TdmConsultas *dmConsultas = nullptr;

void TdmConsultas::RegistraErro(const char *rotina, int local, const QString &erro)
{
    GravaLogErro(QStringLiteral("uDmConsultas - %1 - %2 - %3")
                     .arg(QLatin1String(rotina))
                     .arg(local, 3, 10, QLatin1Char('0'))
                     .arg(erro));
}

TdmConsultas::LeituraDoChamador::LeituraDoChamador(db::Query &consulta) : m_transacao(consulta.transaction())
{
    // The routine runs inside the caller's read; when there is none (the
    // manager record is loaded before any read began), the query's own
    // transaction is started for this one read and ended afterwards.
    if (m_transacao && !m_transacao->active()) {
        m_transacao->start();
        m_iniciada = true;
    }
}

TdmConsultas::LeituraDoChamador::~LeituraDoChamador()
{
    if (m_iniciada && m_transacao->active())
        m_transacao->rollback();
}

TdmConsultas::TdmConsultas(TdmMain &main) : m_main(main)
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
    DataModuleDestroy();
    if (dmConsultas == this)
        dmConsultas = nullptr;
}

bool TdmConsultas::DataModuleCreate()
{
    m_lista = std::make_unique<QStringList>();
    TGestor gestor;
    if (!CarregaGestor(gestor))
        return false;
    // The web-base catalogue names its files by the current competence.
    setCurrentCompetenceReader([this] {
        QString competencia;
        BuscaCompetenciaAtual(false, competencia);
        return competencia;
    });
    m_leitorRegistrado = true;
    return true;
}

void TdmConsultas::DataModuleDestroy()
{
    if (m_leitorRegistrado) {
        setCurrentCompetenceReader({});
        m_leitorRegistrado = false;
    }
    m_lista.reset();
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

// ---------------------------------------------------------------------------
// cprax000

bool TdmConsultas::BuscaVersaoBase(QString &versao)
{
    versao.clear();
    m_main.ReiniciaConsulta(true);
    // The program start shows the errors of this read: they go through.
    try {
        qryConsulta1.close();
        qryConsulta1.setSql(QStringLiteral("select versao from cprax000"));
        qryConsulta1.open();
        if (!qryConsulta1.eof())
            versao = qryConsulta1.asString(QStringLiteral("versao")).trimmed();
        qryConsulta1.close();
    } catch (...) {
        qryConsulta1.close();
        throw;
    }
    return m_main.ReiniciaConsulta(false);
}

void TdmConsultas::LeDataCifrada(const char *rotina, const QString &coluna, QString &data)
{
    data.clear();
    m_main.ReiniciaConsulta(true);
    try {
        qryConsulta1.close();
        qryConsulta1.setSql(QStringLiteral("select %1 from cprax000").arg(coluna));
        qryConsulta1.open();
        if (!qryConsulta1.eof()) {
            // A value that is no cipher text deciphers to the empty text.
            data = DescriptografaTexto(qryConsulta1.asString(coluna).trimmed());
        }
    } catch (const db::Error &e) {
        data.clear();
        RegistraErro(rotina, 1, e.message());
    }
    qryConsulta1.close();
    m_main.ReiniciaConsulta(false);
}

void TdmConsultas::BuscaDataVersao(QString &data)
{
    LeDataCifrada("BuscaDataVersao", QStringLiteral("dt_versao"), data);
}

void TdmConsultas::BuscaDataUltimaAtualizacao(QString &data)
{
    LeDataCifrada("BuscaDataUltimaAtualizacao", QStringLiteral("dt_ultima_atu_sist"), data);
}

bool TdmConsultas::MensagemVersaoLida()
{
    bool lida = false;
    m_main.ReiniciaConsulta(true);
    try {
        qryConsulta1.close();
        qryConsulta1.setSql(QStringLiteral("select fl_leu_msg_versao from cprax000"));
        qryConsulta1.open();
        if (!qryConsulta1.eof())
            lida = qryConsulta1.asString(QStringLiteral("fl_leu_msg_versao")) == QLatin1String("S");
    } catch (const db::Error &e) {
        lida = false;
        RegistraErro("MensagemVersaoLida", 1, e.message());
    }
    qryConsulta1.close();
    m_main.ReiniciaConsulta(false);
    return lida;
}

namespace {

// The date and time the main window stores: the station's short date format
// followed by its long time format; the date alone is a date at midnight.
QDateTime LeDataHora(const QString &texto)
{
    const QString t = texto.trimmed();
    const qsizetype espaco = t.indexOf(u' ');
    const QDate data = parseDate(espaco < 0 ? t : t.left(espaco));
    if (!data.isValid())
        return {};
    if (espaco < 0)
        return QDateTime(data, QTime(0, 0));
    const QString hora = t.mid(espaco + 1).trimmed();
    for (const char *formato : {"H:mm:ss", "H:mm:ss.zzz", "H:mm"}) {
        const QTime h = QTime::fromString(hora, QLatin1String(formato));
        if (h.isValid())
            return QDateTime(data, h);
    }
    return {};
}

} // namespace

bool TdmConsultas::ExisteNovoInforme(const QDateTime &dataHora)
{
    // Date-time 1.0 of the stored convention: 31/12/1899, earlier than any
    // real news date, so a missing or unreadable value makes every news new.
    QDateTime ultimo(QDate(1899, 12, 31), QTime(0, 0));
    m_main.ReiniciaConsulta(true);
    try {
        qryConsulta1.close();
        qryConsulta1.setSql(QStringLiteral("select dt_ultimo_informe from cprax000"));
        qryConsulta1.open();
        if (!qryConsulta1.eof()) {
            const QDateTime lido = LeDataHora(qryConsulta1.asString(QStringLiteral("dt_ultimo_informe")));
            if (lido.isValid())
                ultimo = lido;
        }
    } catch (const db::Error &e) {
        RegistraErro("ExisteNovoInforme", 1, e.message());
    }
    qryConsulta1.close();
    m_main.ReiniciaConsulta(false);
    return dataHora.isValid() && dataHora > ultimo;
}

void TdmConsultas::BuscaFlExigirRozorovencia(QString &flag)
{
    flag.clear();
    try {
        LeituraDoChamador leitura(qryConsultaAux);
        qryConsultaAux.close();
        qryConsultaAux.setSql(QStringLiteral("select fl_exigir_consistencia from cprax000"));
        qryConsultaAux.open();
        if (!qryConsultaAux.eof())
            flag = qryConsultaAux.asString(QStringLiteral("fl_exigir_consistencia"));
        qryConsultaAux.close();
    } catch (const db::Error &e) {
        flag.clear();
        qryConsultaAux.close();
        RegistraErro("BuscaFlExigirRozorovencia", 1, e.message());
    }
}

// ---------------------------------------------------------------------------
// Station

bool TdmConsultas::SemLogRozorovEstacao()
{
    bool semLog = false;
    m_main.ReiniciaConsulta(true);
    try {
        qryConsulta1.close();
        qryConsulta1.setSql(QStringLiteral("select versao from LogConsist where versao = :chave"));
        qryConsulta1.setText(QStringLiteral("chave"), ChaveEstacao(QStringLiteral("C")));
        qryConsulta1.open();
        semLog = qryConsulta1.eof();
    } catch (const db::Error &e) {
        // Unknown: the library is not started over a marker that may exist.
        semLog = false;
        RegistraErro("SemLogRozorovEstacao", 1, e.message());
    }
    qryConsulta1.close();
    m_main.ReiniciaConsulta(false);
    return semLog;
}
