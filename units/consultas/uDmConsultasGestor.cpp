// The manager record of the installation (PRAXGEST and the manager row of a
// movement file), the competences of volkhist and the municipality's send
// flag that decides whether the manager sends its base to the national
// level itself.
#include "uDmConsultas.h"

#include "uComputador.h"
#include "uDmMain.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

// A value of a data packet as the shared records hold it: texts as they
// are, dates "dd/mm/yyyy" (with the time when it is not midnight).
QString TextoPacote(const QVariant &valor)
{
    // Checked before the type: a null date still has a date type, but must give an empty text.
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        // Midnight counts as a date without a time: 5 March 2024 00:00 gives "05/03/2024", while
        // 14:30 on that day gives "05/03/2024 14:30:00".
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    default:
        return valor.toString();
    }
}

// The columns of PRAXGEST every reading of a manager takes, each through
// `campo` (the column's name in, its text out).
template <class Campo>
void LeCamposGestor(TGestor &gestor, const Campo &campo)
{
    // Shared by the reading from the table and the reading from a packet, so a column added here
    // is asked of both. responsavel is not among them, because LeGestor takes it only on request.
    gestor.sigla_est = campo("sigla_est");
    gestor.cod_mun = campo("cod_mun");
    gestor.regiao = campo("regiao");
    gestor.distrito = campo("distrito");
    gestor.cnpjzoqwux = campo("cnpjzoqwux");
    gestor.nomegestor = campo("nomegestor");
    gestor.logradouro = campo("logradouro");
    gestor.complement = campo("complement");
    gestor.numero = campo("numero");
    gestor.bairro = campo("bairro");
    gestor.cep = campo("cep");
    gestor.telefone = campo("telefone");
    gestor.fax = campo("fax");
    gestor.email = campo("email");
    gestor.indgestor = campo("indgestor");
    gestor.indcadastr = campo("indcadastr");
    gestor.email_gest = campo("email_gest");
    gestor.indexporta = campo("indexporta");
    gestor.n_maquina = campo("n_maquina");
    gestor.prefixomaq = campo("prefixomaq");
    gestor.indtipocad = campo("indtipocad");
}

} // namespace

// ---------------------------------------------------------------------------
// The manager record

bool TdmConsultas::CarregaGestor(TGestor &gestor)
{
    // Every field but the history ones is emptied; Competencia holds the
    // current competence until a PRAXGEST row replaces the record.
    TGestor vazio;
    // Carried over from the previous record, and kept if the table is empty or the read fails. A
    // row that is found replaces them along with everything else.
    vazio.cmpt_ini = m_gestor.cmpt_ini;
    vazio.cmpt_fim = m_gestor.cmpt_fim;
    vazio.dt_hist = m_gestor.dt_hist;
    m_gestor = vazio;
    BuscaCompetenciaAtual(false, m_gestor.Competencia);

    bool ok = true;
    m_main.ReiniciaConsulta(true);
    try {
        qryConsulta1.close();
        qryConsulta1.setSql(QStringLiteral("select * from PRAXGEST"));
        qryConsulta1.open();
        if (!qryConsulta1.eof()) {
            // Filled apart and copied only when complete, so an error halfway leaves m_gestor in
            // its emptied state and not half read.
            TGestor lido;
            LeGestor(qryConsulta1, true, lido);
            m_gestor = lido;
        }
    } catch (const db::Error &e) {
        ok = false;
        RegistraErro("CarregaGestor", 1, e.message());
    }
    // Placed after the try so that success and failure both close the query before the read is
    // ended.
    qryConsulta1.close();
    m_main.ReiniciaConsulta(false);
    // The caller gets the record on failure too: blank apart from the history fields and
    // Competencia. Only the result tells that the read failed.
    gestor = m_gestor;
    return ok;
}

// The query must stand on a row; this method neither opens nor moves it. Without a history
// competence, cmpt_ini, cmpt_fim and dt_hist are not touched and keep what gestor came with.
void TdmConsultas::LeGestor(const db::Query &dados, bool extras, TGestor &gestor)
{
    auto campo = [&](const char *nome) { return dados.asString(QLatin1String(nome)); };
    LeCamposGestor(gestor, campo);
    gestor.responsavel.clear();
    gestor.DescricaoTipoGestor.clear();
    gestor.Competencia.clear();
    // The default answer is no; the tests below can only turn it into "S".
    gestor.EnviaBaseNacional = QStringLiteral("N");

    QString competenciaHistorico;
    m_main.RetornaCompetenciaHistorico(competenciaHistorico);
    if (!competenciaHistorico.isEmpty()) {
        gestor.cmpt_ini = campo("cmpt_ini").trimmed();
        gestor.cmpt_fim = campo("cmpt_fim").trimmed();
        // A date column: held as "dd/mm/yyyy" whatever the station's format.
        const QString dtHist = QStringLiteral("dt_hist");
        gestor.dt_hist = dados.isNull(dtHist) ? QString()
                                              : dados.asDate(dtHist).toString(QStringLiteral("dd/MM/yyyy"));
    }

    // A manager sends its base to the national level itself when it is a
    // manager installation of a state, full-management municipality or
    // capital, or of a municipality that the national table lets send.
    if (gestor.indcadastr == QLatin1String("1")) {
        // Types 1, 7 and 8 give "S" at once, and types 0 and 3 depend on the municipality. So
        // indcadastr "1" with indgestor "3" and a stored flag "s" gives "S", while indgestor "2"
        // stays at "N" without a look-up.
        const QString &tipo = gestor.indgestor;
        if (tipo == QLatin1String("1") || tipo == QLatin1String("7") || tipo == QLatin1String("8")) {
            gestor.EnviaBaseNacional = QStringLiteral("S");
        } else if (tipo == QLatin1String("0") || tipo == QLatin1String("3")) {
            QString envia;
            // The look-up handles its own errors and then leaves envia empty, so a failed read
            // counts as not allowed to send.
            BuscaTpEnviaVolk(gestor.cod_mun, envia);
            if (envia == QLatin1String("S"))
                gestor.EnviaBaseNacional = QStringLiteral("S");
        }
    }

    // Without extras, responsavel and the description stay empty, as cleared above, and not at
    // whatever gestor held before.
    if (extras) {
        gestor.responsavel = campo("responsavel");
        BuscaDescricaoTipoGestor(gestor.indgestor, gestor.DescricaoTipoGestor);
    }
}

void TdmConsultas::LeGestorComputador(const QList<packet::Field> &campos, const packet::Row &linha,
                                      TGestor &gestor, TComputador &computador)
{
    // Both records start afresh, so the fields a packet does not bring, such as EnviaBaseNacional,
    // have their initial values and nothing of an earlier sender.
    gestor = TGestor();
    computador = TComputador();
    // A column the sender's packet does not carry reads as the empty text.
    auto campo = [&](const char *nome) {
        const QString n = QLatin1String(nome);
        for (qsizetype i = 0; i < campos.size(); ++i) {
            // Names are matched without regard to case, and the first match wins. The size test
            // covers a row with fewer values than the packet has columns: the missing ones read as
            // empty.
            if (campos.at(i).name.compare(n, Qt::CaseInsensitive) == 0)
                return i < linha.size() ? TextoPacote(linha.at(i)).trimmed() : QString();
        }
        return QString();
    };
    LeCamposGestor(gestor, campo);
    gestor.responsavel = campo("responsavel");

    computador.no_computador = campo("no_computador");
    computador.no_sist_oper = campo("no_sist_oper");
    computador.nu_serv_pack = campo("nu_serv_pack");
    computador.nu_memoria = campo("nu_memoria");
    computador.nu_versao = campo("nu_versao");
    computador.nu_hd = campo("nu_hd");
    computador.in_cd = campo("in_cd");
    computador.tp_cpu = campo("tp_cpu");
    computador.tp_clock = campo("tp_clock");
    computador.in_impressora = campo("in_impressora");
    computador.tp_rede = campo("tp_rede");
    computador.in_internet = campo("in_internet");
    computador.no_usu_comp = campo("no_usu_comp");
    computador.nu_mac = campo("nu_mac");
    computador.banco = campo("banco");
    computador.nu_arq_atua_viaweb = campo("nu_arq_atua_viaweb");
    bool inteiro = false;
    // Only the success of the conversion is used. "12" stays as the text "12", while an empty or
    // non-numeric value becomes "0", so later code can rely on a number.
    computador.nu_arq_atua_viaweb.toInt(&inteiro);
    if (!inteiro)
        computador.nu_arq_atua_viaweb = QStringLiteral("0");
    computador.statusmov = campo("statusmov");
    computador.data_atu = campo("data_atu");
}

void TdmConsultas::RetornaGestor(TGestor &gestor) const
{
    // This and the three getters below answer from m_gestor without reading the database. They
    // reflect the last CarregaGestor or AtribuiGestor, and are empty if neither has filled the
    // record.
    gestor = m_gestor;
}

void TdmConsultas::AtribuiGestor(const TGestor &gestor)
{
    m_gestor = gestor;
}

void TdmConsultas::RetornaMunicipioGestor(QString &codMun) const
{
    codMun = m_gestor.cod_mun;
}

void TdmConsultas::RetornaUfGestor(QString &uf) const
{
    uf = m_gestor.sigla_est;
}

void TdmConsultas::RetornaTipoGestor(QString &tipo) const
{
    tipo = m_gestor.indgestor;
}

// Reads the column from the table and leaves m_gestor alone, so the answer can differ from the
// getters above. An empty text stands for no row as well as for a failed read, which is logged
// under the name in rotina.
void TdmConsultas::LeColunaGestor(const char *rotina, const char *coluna, QString &valor)
{
    valor.clear();
    try {
        LeituraDoChamador leitura(qryConsulta1);
        qryConsulta1.close();
        // A column name cannot be passed as a parameter, so it becomes part of the text; the
        // callers here give constant names.
        qryConsulta1.setSql(QStringLiteral("select %1 from PRAXGEST").arg(QLatin1String(coluna)));
        qryConsulta1.open();
        if (!qryConsulta1.eof())
            valor = qryConsulta1.asString(QLatin1String(coluna));
        qryConsulta1.close();
    } catch (const db::Error &e) {
        valor.clear();
        qryConsulta1.close();
        RegistraErro(rotina, 1, e.message());
    }
}

void TdmConsultas::BuscaIndGestorBase(QString &indGestor)
{
    LeColunaGestor("BuscaIndGestorBase", "indgestor", indGestor);
}

void TdmConsultas::BuscaCodMunGestorBase(QString &codMun)
{
    LeColunaGestor("BuscaCodMunGestorBase", "cod_mun", codMun);
}

void TdmConsultas::BuscaDescricaoTipoGestor(const QString &codigo, QString &descricao)
{
    static const struct {
        const char *codigo;
        const char *nome;
    } kTipos[] = {
        {"0", "Secretaria Mun P. Gestão"},
        {"1", "Secretaria Estadual"},
        {"2", "Região de Saúde"},
        {"3", "Secretaria Municipal"},
        {"4", "Módulo Assistencial"},
        {"5", "Distrito Sanitário"},
        {"7", "Secretaria Municipal Pleno"},
        {"8", "Capital"},
        {"9", "Microrregião"},
        {"E", "Estabelecimento"},
    };
    // Cleared first, so a code that is not in the table, such as "6" or one with blanks around it,
    // gives an empty description.
    descricao.clear();
    for (const auto &t : kTipos) {
        if (codigo == QLatin1String(t.codigo)) {
            // The names contain accented letters, so this source must stay in UTF-8.
            descricao = QString::fromUtf8(t.nome);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Competences

void TdmConsultas::BuscaCompetenciaAtual(bool formatado, QString &competencia)
{
    competencia.clear();
    // Kept prepared: the establishment loader reads it for every load.
    db::Query &q = Comando(qryConsulta4, QStringLiteral("select competencia, dt_geracao from volkhist order by 1 desc"));
    // The newest competence comes first, so one row is enough. It counts whether closed or still
    // open, since dt_geracao is not examined.
    try {
        LeituraDoChamador leitura(q);
        q.open();
        if (!q.eof()) {
            const QString c = q.asString(QStringLiteral("competencia")).trimmed();
            // The stored form is year and month: "202403" formatted gives "03/2024", and
            // unformatted stays as it is. Having the year first is also what makes the descending
            // order one of time.
            competencia = formatado ? c.mid(4, 2) + u'/' + c.left(4) : c;
        }
        q.close();
    } catch (const db::Error &e) {
        competencia.clear();
        q.close();
        RegistraErro("BuscaCompetenciaAtual", 1, e.message());
    }
}

// Pass true when no read is open yet; with false, the caller's read is used and left open. An
// empty result means that no competence is open or that the read failed.
void TdmConsultas::BuscaCompetenciaAberta(bool transacaoPropria, QString &competencia)
{
    competencia.clear();
    if (transacaoPropria)
        m_main.ReiniciaConsulta(true);
    try {
        // qryConsulta5 stays on the registry read transaction whatever the
        // history mode says.
        LeituraDoChamador leitura(qryConsulta5);
        qryConsulta5.close();
        // Open here means strictly null, whereas BuscaCompetenciasFechamento also takes a blank
        // date as open. Without an order by, this relies on there being one open competence at a
        // time.
        qryConsulta5.setSql(QStringLiteral("select competencia from volkhist where dt_geracao is null"));
        qryConsulta5.open();
        if (!qryConsulta5.eof())
            competencia = qryConsulta5.asString(QStringLiteral("competencia")).trimmed();
        qryConsulta5.close();
    } catch (const db::Error &e) {
        competencia.clear();
        qryConsulta5.close();
        RegistraErro("BuscaCompetenciaAberta", 1, e.message());
    }
    if (transacaoPropria)
        m_main.ReiniciaConsulta(false);
}

// ---------------------------------------------------------------------------
// Places

void TdmConsultas::BuscaTpEnviaVolk(const QString &codMun, QString &tpEnviaVolk)
{
    tpEnviaVolk.clear();
    // Uses the query of m_main on purpose: CarregaGestor calls LeGestor with its own qryConsulta1
    // still open, and reusing that one would close the row being read.
    db::Query &q = m_main.qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        q.close();
        q.setSql(QStringLiteral("select tp_envia_volk from nprax005 where cod_mun = :cod_mun"));
        q.setText(QStringLiteral("cod_mun"), codMun);
        q.open();
        // The flag is trimmed and put in upper case so that "s " passes the comparison with "S". A
        // municipality that is not in the table leaves the text empty.
        if (!q.eof())
            tpEnviaVolk = q.asString(QStringLiteral("tp_envia_volk")).trimmed().toUpper();
        q.close();
    } catch (const db::Error &e) {
        tpEnviaVolk.clear();
        q.close();
        RegistraErro("BuscaTpEnviaVolk", 1, e.message());
    }
}
