// TdmConsultas: the checks that other parts run before they let the user go
// on: whether a national reference base downloaded from the web is loaded
// and current, which establishments hold radio/chemotherapy values too long
// for the layout, which sheets an establishment has, its deactivation
// reason, whether a complementary address is used by a support unit, and
// the cursors of the sanitary-licence report.
#include "uDmConsultas.h"

#include "uCriptografia.h"
#include "uDmConsultasAbertura.h"
#include "uDmMain.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace {

// The date-time texts the system stores ("dd/mm/yyyy", with or without the
// time); an invalid moment for anything else.
QDateTime LeDataHora(const QString &texto)
{
    // The formats below must match the whole text, so a blank left at either end would make each
    // of them fail.
    const QString t = texto.trimmed();
    // Tried in order until one fits. A text without leading zeros or seconds, such as "5/3/2024
    // 8:07", is what the last format is for: it gives 5 March 2024, 08:07.
    static const char *const kFormatos[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy H:mm:ss",
                                            "dd/MM/yyyy H:mm", "d/M/yyyy H:mm:ss", "d/M/yyyy H:mm"};
    for (const char *formato : kFormatos) {
        const QDateTime momento = QDateTime::fromString(t, QLatin1String(formato));
        if (momento.isValid())
            return momento;
    }
    // A date alone counts as midnight, the earliest moment of its day. That matters to the strict
    // comparison in VerificaAtualizacaoBaseWeb, where a load dated on the limit day without a time
    // is already too old.
    for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate data = QDate::fromString(t, QLatin1String(formato));
        if (data.isValid())
            return QDateTime(data, QTime(0, 0));
    }
    return {};
}

// A value of cprax001 deciphered; empty when it is no cipher text.
QString Decifra(const QString &valor)
{
    // A false ok and an exception of any type both end as the empty text, so
    // VerificaAtualizacaoBaseWeb finds no valid load date and reports the base as outdated instead
    // of breaking off.
    try {
        bool ok = false;
        const QString texto = DescriptografaTexto(valor.trimmed(), &ok);
        return ok ? texto : QString();
    } catch (...) {
        return {};
    }
}

// These texts hold accented letters as UTF-8 bytes, so they must be joined through
// QString::fromUtf8; QLatin1String would garble them.
const char kAtencao[] = "ATENÇÃO : \r";
const char kPrimeiroAtualize[] = "Primeiro você deve atualizar a sua base com um novo arquivo.";

// The radio/chemotherapy columns whose values must fit three characters,
// measured on their text as the layout writes it.
const char *const kColunasQuimio[] = {
    "NSALARSIMU", "NSALARPLAN", "NSLARARMFO", "NSLARCONFM", "NSLARMOLDE", "NSLARBOLCP", "NSLAQARMAZ",
    "NSLAQPREPA", "NSLAQCDURA", "NSLAQLDURA", "NSLACPFLUL", "QEQRSIMULA", "QEQRACELL6", "QEQR_6SEME",
    "QEQR_6COME", "QRORTV1050", "QRORV50150", "QROV150500", "QRUNIDCOBA", "QEQRBRBAIX", "QEQRBRMEDI",
    "QEQRBRALTA", "QEQRMONITA", "QEQRMONITI", "QEQRSISPLN", "QEQRDOSCLI", "QEQRFONSEL",
};

// Joins one test per column with "or", so a single long value marks the row: the text "1000" has
// four characters and matches, "999" does not. A null column makes its own test unknown and marks
// nothing.
QString CondicaoQuimio()
{
    QStringList partes;
    for (const char *coluna : kColunasQuimio)
        partes << QStringLiteral("char_length(cast(%1 as varchar(20))) > 3").arg(QLatin1String(coluna));
    return partes.join(QStringLiteral(" or "));
}

} // namespace

// Asks for presence only: "first 1" limits the read to one row and the second 1 is the constant
// selected, so the table need not be counted.
bool TdmConsultas::BaseCrmCarregada()
{
    const LeituraDoChamador leitura(qryConsultaAux);
    qryConsultaAux.close();
    qryConsultaAux.setSql(QStringLiteral("select first 1 1 from nprax076"));
    qryConsultaAux.open();
    // Kept in a local before the close, since eof belongs to the open cursor. The component is
    // shared with other look-ups, BuscaDescricaoArea among them, so it is not left open.
    const bool carregada = !qryConsultaAux.eof();
    qryConsultaAux.close();
    return carregada;
}

bool TdmConsultas::BaseProfEquipesCarregada()
{
    const LeituraDoChamador leitura(qryConsultaAux);
    qryConsultaAux.close();
    qryConsultaAux.setSql(QStringLiteral("select first 1 1 from lprax048"));
    qryConsultaAux.open();
    const bool carregada = !qryConsultaAux.eof();
    qryConsultaAux.close();
    return carregada;
}

// The statement has no filter, so one row of lprax037 is enough, whichever establishment it
// belongs to and even if the team is deactivated.
bool TdmConsultas::ExistemEquipes()
{
    m_main.ReiniciaConsulta(true);
    qryConsulta1.close();
    qryConsulta1.setSql(QStringLiteral("select first 1 1 from lprax037"));
    qryConsulta1.open();
    const bool existem = !qryConsulta1.eof();
    qryConsulta1.close();
    m_main.ReiniciaConsulta(false);
    return existem;
}

// Works as ExistemEquipes does, on lprax081; an empty table makes VerificaAtualizacaoBaseWeb
// accept code "03" without looking at its dates.
bool TdmConsultas::ExistemUnidadesSamu()
{
    m_main.ReiniciaConsulta(true);
    qryConsulta1.close();
    qryConsulta1.setSql(QStringLiteral("select first 1 1 from lprax081"));
    qryConsulta1.open();
    const bool existem = !qryConsulta1.eof();
    qryConsulta1.close();
    m_main.ReiniciaConsulta(false);
    return existem;
}

// Checks in three steps: presence for the codes that have such a test, age of the last load, then
// its competence. The return value alone tells the outcome: for code "01" without a loaded base it
// is false while mensagem stays empty.
bool TdmConsultas::VerificaAtualizacaoBaseWeb(const QString &codigo, QString &mensagem)
{
    mensagem.clear();
    if (codigo == QLatin1String("01")) {
        if (!BaseCrmCarregada())
            return false;
    } else if (codigo == QLatin1String("02")) {
        // Without teams there is nothing that the base of team
        // professionals could be missing for.
        if (!ExistemEquipes())
            return true;
        if (!BaseProfEquipesCarregada()) {
            mensagem = QString::fromUtf8(kAtencao)
                       + QStringLiteral("Você ainda não atualizou sua base com o arquivo \"Equipes Brasil\".\r")
                       + QString::fromUtf8(kPrimeiroAtualize);
            return false;
        }
    } else if (codigo == QLatin1String("03")) {
        // With units present, code "03" has no presence test of its own and goes on to the age and
        // competence checks.
        if (!ExistemUnidadesSamu())
            return true;
    }

    // This is the main module's component, not the qryConsulta1 of this class that ExistemEquipes
    // and ExistemUnidadesSamu use.
    db::Query &q = m_main.qryConsulta1;
    const LeituraDoChamador leitura(q);
    QString nome, data, competencia;
    bool encontrado = false;
    int periodicidade = 0;
    q.close();
    q.setSql(consultas::ComoTexto(QStringLiteral("select NOME_ARQUIVO, PERIODICIDADE, DT_ULTIMA_ATUALIZACAO, "
                                                 "CMPT_ULTIMA_ATUALIZACAO from cprax001 where CODIGO_ARQUIVO = :codigo"),
                                  {"codigo"}));
    q.setText(QStringLiteral("codigo"), codigo);
    q.open();
    // A code without a row leaves encontrado false, which ends in the outdated message with an
    // empty name and date.
    if (!q.eof()) {
        encontrado = true;
        nome = q.asString(QStringLiteral("NOME_ARQUIVO")).trimmed();
        // A null period counts as 0 days, which puts the limit at today's midnight: only a load
        // made later than that today is fresh.
        periodicidade = q.isNull(QStringLiteral("PERIODICIDADE")) ? 0 : q.asInt(QStringLiteral("PERIODICIDADE"));
        data = Decifra(q.asString(QStringLiteral("DT_ULTIMA_ATUALIZACAO")));
        competencia = Decifra(q.asString(QStringLiteral("CMPT_ULTIMA_ATUALIZACAO")));
    }
    q.close();

    // Fresh: loaded strictly after midnight of today less the period.
    const QDateTime carga = LeDataHora(data);
    // With a period of 30 on 31/03/2024 the limit is 01/03/2024 00:00: a load at 00:01 that day
    // passes, one stored as "01/03/2024" does not.
    const QDateTime limite(QDate::currentDate().addDays(-periodicidade), QTime(0, 0));
    const bool recente = encontrado && carga.isValid() && carga > limite;
    if (!recente) {
        mensagem = QString::fromUtf8(kAtencao) + QStringLiteral("O Arquivo de \"") + nome
                   + QStringLiteral("\" está desatualizado. A data do último arquivo atualizado é : ") + data
                   + QStringLiteral(". \r") + QString::fromUtf8(kPrimeiroAtualize);
        return false;
    }
    QString atual;
    BuscaCompetenciaAtual(false, atual);
    // Compared as text, so the deciphered competence must have the same year-then-month form as
    // atual: "202403" is cut by mid and left into "03/2024" for the message.
    if (competencia.trimmed() != atual) {
        mensagem = QString::fromUtf8(kAtencao) + QStringLiteral("O último Arquivo de \"") + nome
                   + QStringLiteral("\" atualizado na base não é da competência : ") + atual.mid(4, 2)
                   + QLatin1Char('/') + atual.left(4) + QStringLiteral(". \r") + QString::fromUtf8(kPrimeiroAtualize);
        return false;
    }
    return true;
}

// Counts the offending establishments first and reads their keys only when there are some. The
// second select has neither distinct nor an order, so an establishment with two offending rows
// would be listed twice, and callers can't rely on a sequence.
QStringList TdmConsultas::ListaEstabCamposQuimioInvalidos()
{
    QStringList lista;
    m_main.ReiniciaConsulta(true);
    try {
        const QString condicao = CondicaoQuimio();
        qryConsulta1.close();
        qryConsulta1.setSql(QStringLiteral("select count(distinct unidade_id) from lprax013 where ") + condicao);
        qryConsulta1.open();
        const int total = qryConsulta1.eof() ? 0 : qryConsulta1.asInt(0);
        qryConsulta1.close();
        if (total > 0) {
            qryConsulta1.setSql(QStringLiteral("select unidade_id from lprax013 where ") + condicao);
            qryConsulta1.open();
            for (; !qryConsulta1.eof(); qryConsulta1.next())
                lista << qryConsulta1.asString(0).trimmed();
            qryConsulta1.close();
        }
    } catch (...) {
        // The query is closed before ReiniciaConsulta(false), the same order as on the normal
        // path, and the error goes on to the caller; the partly filled list is dropped.
        qryConsulta1.close();
        m_main.ReiniciaConsulta(false);
        throw;
    }
    m_main.ReiniciaConsulta(false);
    return lista;
}

// The reason comes back trimmed, and empty when the establishment has no row. If the read throws,
// motivo keeps what it held before, because it is assigned only from the finished result.
void TdmConsultas::BuscaMotivoDesativacaoEstab(const QString &unidadeId, QString &motivo)
{
    motivo = PrimeiraColuna(qryConsulta1,
                            QStringLiteral("select Cd_Motivo_Desab from lprax004 where unidade_id = :unidade_id"),
                            {{"unidade_id", unidadeId}});
}

namespace {

// The establishment has a row in the sheet table; inside the caller's read.
bool TemFicha(db::Query &q, const QString &tabela, const QString &unidadeId)
{
    // A table name can't be a parameter, so it is put into the text by arg; the callers pass
    // constants. The establishment key is still bound as a value.
    q.close();
    consultas::Abre(q, QStringLiteral("select first 1 1 from %1 where unidade_id = :unidade_id").arg(tabela),
                    {{"unidade_id", unidadeId}});
    const bool tem = !q.eof();
    q.close();
    return tem;
}

} // namespace

bool TdmConsultas::ExisteFichaDialise(const QString &unidadeId)
{
    // The guard stands here rather than in TemFicha, so it covers the helper's opening, test and
    // close as a whole.
    const LeituraDoChamador leitura(qryConsulta5);
    return TemFicha(qryConsulta5, QStringLiteral("lprax012"), unidadeId);
}

// Looks in lprax013, the same table whose values ListaEstabCamposQuimioInvalidos measures.
bool TdmConsultas::ExisteFichaQuimioRadio(const QString &unidadeId)
{
    const LeituraDoChamador leitura(qryConsulta5);
    return TemFicha(qryConsulta5, QStringLiteral("lprax013"), unidadeId);
}

bool TdmConsultas::ExisteFichaHemoterapia(const QString &unidadeId)
{
    const LeituraDoChamador leitura(qryConsulta5);
    return TemFicha(qryConsulta5, QStringLiteral("lprax027"), unidadeId);
}

// Looks in lprax095, the table from which the team loader fills UnidadesApoio. The link of any
// team counts, but establishment and address code must match in the same row.
bool TdmConsultas::EnderecoComplementarEmUso(const QString &unidadeId, const QString &codEndCompl)
{
    db::Query &q = m_main.qryConsulta1;
    const LeituraDoChamador leitura(q);
    q.close();
    consultas::Abre(q,
                    QStringLiteral("select first 1 1 from lprax095 where unidade_id = :unidade_id "
                                   "and cod_endcompl = :cod_endcompl"),
                    {{"unidade_id", unidadeId}, {"cod_endcompl", codEndCompl}});
    const bool emUso = !q.eof();
    q.close();
    return emUso;
}

// Opens the master cursor of the report and leaves it open on its first row for the caller to
// read; the result only says whether there is one. The condition num_alvara <> '' drops null
// licence numbers as well as empty ones.
bool TdmConsultas::AbreRlEstabLicenciamSanitario(const QString &unidadeId, const QString &codMunGest,
                                                 const QString &vencidos)
{
    db::Query &q = qryConsultaRel1;
    q.close();
    QString sql = QStringLiteral("select distinct m.nome_mun, m.cod_mun, e.volk, e.unidade_id, e.nome_fanta "
                                 "from lprax004 e join nprax005 m on m.cod_mun = e.codmungest "
                                 "where e.num_alvara <> ''");
    const bool porMunicipio = !codMunGest.trimmed().isEmpty();
    const bool porUnidade = !unidadeId.trimmed().isEmpty();
    const bool soVencidos = vencidos == QLatin1String("S");
    if (porMunicipio)
        sql += QStringLiteral(" and e.codmungest = :codmungest");
    if (porUnidade)
        sql += QStringLiteral(" and e.unidade_id = :unidade_id");
    // Strictly before today: a licence valid until today is not yet expired, and one with a null
    // validity date is left out of the expired list.
    if (soVencidos)
        sql += QStringLiteral(" and e.dt_val_lic_sani < :pDataAtual");
    sql += QStringLiteral(" order by m.nome_mun, e.nome_fanta");
    q.setSql(consultas::ComoTexto(sql, {"codmungest", "unidade_id"}));
    // Each value is bound under the same flag that added its clause, since without the clause the
    // statement has no parameter of that name.
    if (porMunicipio)
        q.setText(QStringLiteral("codmungest"), codMunGest);
    if (porUnidade)
        q.setText(QStringLiteral("unidade_id"), unidadeId);
    if (soVencidos)
        q.setDate(QStringLiteral("pDataAtual"), QDate::currentDate());
    q.open();
    return !q.eof();
}

// Uses qryConsultaRel2, so the master cursor on qryConsultaRel1 keeps its place while the details
// of its current establishment are read. It stays open for the caller too.
bool TdmConsultas::AbreRlEstabLicenciamSanitarioDetalhe(const QString &unidadeId)
{
    db::Query &q = qryConsultaRel2;
    q.close();
    consultas::Abre(q,
                    QStringLiteral("select distinct num_alvara, data_exped, ind_orgexp, dt_val_lic_sani, tp_lic_sani "
                                   "from lprax004 where unidade_id = :unidade_id"),
                    {{"unidade_id", unidadeId}});
    return !q.eof();
}
