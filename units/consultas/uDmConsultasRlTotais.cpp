// Report cursors of management totals and workloads: professionals per
// occupation with their weekly hours, establishments per managing
// municipality by management level and by attendance type and covenant,
// the workload of professionals per establishment and municipality, and the
// occupations allowed for a specialised service and classification.
//
// Every filter reaches its statement as a parameter. An opener logs a
// database failure and says so through UltimaAberturaRlFalhou.
#include "uDmConsultas.h"

#include "uDmConsultasAbertura.h"
#include "uDmConsultasRl.h"
#include "uDmMain.h"

using consultas::Rl;

namespace {

// A sum of hours or a count as a whole number; 0 when it is none (a sum
// over no rows is null).
qint64 Inteiro(const QString &texto)
{
    bool ok = false;
    // The parse takes the trimmed text whole: " 40 " gives 40, while an empty text or one with
    // anything but an optional sign and digits leaves ok false and counts as 0.
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Builds the optional part of a where clause. Each fragment starts with " and", so the statement
// it is appended to must already have a condition and must give lprax004 the alias e. An empty
// argument adds nothing, so two empty arguments select establishments of any unit and
// municipality; two filled ones must both hold.
QString FiltroEstab(const QString &unidadeId, const QString &codMunGest)
{
    QString filtro;
    if (!unidadeId.isEmpty())
        filtro += QStringLiteral(" and e.unidade_id = :unidade_id");
    if (!codMunGest.isEmpty())
        filtro += QStringLiteral(" and e.codmungest = :codmungest");
    return filtro;
}

// The hours of the links of active establishments per managing
// municipality, CBO and link type, and per establishment when asked.
QString SqlCargaHoraria(bool porEstabelecimento, const QString &unidadeId, const QString &codMunGest)
{
    // The establishment column needs two spellings: the select list names it with the alias
    // fantasia that the reader asks for, while the grouping and the order take the bare column.
    // Both spellings are empty together, otherwise the selected columns and the grouping would
    // disagree.
    const QString estab = porEstabelecimento ? QStringLiteral("e.nome_fanta, ") : QString();
    // qtProf counts rows of lprax021, not distinct people: someone with two rows in the same group
    // adds 2. Each arg call applies to the literal just before it, and the filter is joined in
    // between, so the filter text never passes through a substitution.
    return QStringLiteral("select mu.nome_mun municipio, %1c.cod_cbo, c.descricao dsCbo, v.ind_vinc vinculo, "
                          "count(*) qtProf, sum(v.cg_horaamb) ambulatorial, sum(v.cghoraoutr) outros, "
                          "sum(v.cghorahosp) hosp from lprax021 v "
                          "join lprax004 e on e.unidade_id = v.unidade_id "
                          "join nprax005 mu on mu.cod_mun = e.codmungest "
                          "join nprax026 c on c.cod_cbo = v.cod_cbo where e.cd_motivo_desab = ''")
               .arg(porEstabelecimento ? QStringLiteral("e.nome_fanta fantasia, ") : QString())
           + FiltroEstab(unidadeId, codMunGest)
           + QStringLiteral(" group by mu.nome_mun, %1c.cod_cbo, c.descricao, v.ind_vinc "
                            "order by mu.nome_mun, %1c.cod_cbo, c.descricao, v.ind_vinc")
                 .arg(estab);
}

// The three counts of a municipality's active establishments by their
// management levels (state only, municipal only, both); with a programme,
// the level row that counts must be of that programme, while the rows that
// exclude or pair it may be of any.
QString SqlContaGestao(bool programa)
{
    // The exists test looks for a second level row of the same establishment, through its own
    // alias x. Because the branches ask for 1 without 2, 2 without 1, and 1 with 2, an
    // establishment falls into at most one of them, and the three counts can be added without
    // counting it twice.
    const QString base = QStringLiteral("select %1 from lprax004 e join lprax007 g on g.unidade_id = e.unidade_id "
                                        "where e.cd_motivo_desab = '' and e.codmungest = :cod_mun%2 and "
                                        "g.ind_estmun = '%3' and %4 (select 1 from lprax007 x where "
                                        "x.unidade_id = e.unidade_id and x.ind_estmun = '%5')");
    const QString prog = programa ? QStringLiteral(" and g.cod_prog = :cod_prog") : QString();
    // The join yields one row per matching management row, so an establishment with three
    // programmes at one level would count as 3 without the distinct.
    const QString conta = QStringLiteral("count(distinct e.unidade_id)");
    // The result columns of a union take their names from the first select, so the aliases
    // estadual, municipal and dupla appear here alone. The zeros hold the places of the other
    // counts, and the later branches must keep the same column order.
    return base.arg(conta + QStringLiteral(" estadual, 0 municipal, 0 dupla"), prog, QStringLiteral("1"),
                    QStringLiteral("not exists"), QStringLiteral("2"))
           + QStringLiteral(" union all ")
           + base.arg(QStringLiteral("0, ") + conta + QStringLiteral(", 0"), prog, QStringLiteral("2"),
                      QStringLiteral("not exists"), QStringLiteral("1"))
           + QStringLiteral(" union all ")
           + base.arg(QStringLiteral("0, 0, ") + conta, prog, QStringLiteral("1"), QStringLiteral("exists"),
                      QStringLiteral("2"));
}

} // namespace

bool TdmConsultas::AbreRlProfPorEsp(const QString &unidadeId, const QString &codMunGest)
{
    // The grouping includes the professional, so the hours of one person in one occupation are
    // summed over the selected establishments into a single row. The names in the value list must
    // match the parameters FiltroEstab writes.
    return AbreCursorRl("AbreRlProfPorEsp", qryConsulta1, LeituraRl::Propria,
                        QStringLiteral("select v.cod_cbo, c.descricao, p.nome_prof, p.cpf_prof, p.cod_cns, "
                                       "sum(v.cghoraoutr) totalout, sum(v.cg_horaamb) totalamb, "
                                       "sum(v.cghorahosp) totalhosp from lprax021 v "
                                       "join lprax004 e on e.unidade_id = v.unidade_id "
                                       "join lprax018 p on p.prof_id = v.prof_id "
                                       "join nprax026 c on c.cod_cbo = v.cod_cbo where e.cd_motivo_desab = ''")
                            + FiltroEstab(unidadeId, codMunGest)
                            + QStringLiteral(" group by v.cod_cbo, c.descricao, p.nome_prof, p.cpf_prof, p.cod_cns "
                                             "order by v.cod_cbo, c.descricao"),
                        {{"unidade_id", unidadeId}, {"codmungest", codMunGest}});
}

void TdmConsultas::LeRlProfPorEsp(TInfoRl &info)
{
    db::Query &q = qryConsulta1;
    // InfoRl is a member shared by the readers here, and it keeps its values between calls.
    // Clearing codigo first makes an empty code the sign that no row was read; the other fields
    // may then still hold the previous row.
    InfoRl.codigo.clear();
    if (consultas::TemLinhaRl(q)) {
        InfoRl.codigo = Rl(q, "cod_cbo") + u'-' + Rl(q, "descricao");
        InfoRl.nome = Rl(q, "nome_prof");
        InfoRl.info1 = Rl(q, "cpf_prof");
        const qint64 amb = Inteiro(Rl(q, "totalamb"));
        const qint64 out = Inteiro(Rl(q, "totalout"));
        const qint64 hosp = Inteiro(Rl(q, "totalhosp"));
        InfoRl.info2 = QString::number(amb);
        InfoRl.info3 = QString::number(out);
        InfoRl.info4 = QString::number(hosp);
        // The weekly total is added from the converted numbers, so a part that is no number adds
        // 0: 20 outpatient, 4 other and 16 hospital hours give 40.
        InfoRl.info5 = QString::number(amb + out + hosp);
        InfoRl.info6 = Rl(q, "cod_cns");
        q.next();
    }
    info = InfoRl;
}

bool TdmConsultas::AbreRlMunicipiosGestores(const QString &codMun)
{
    // Lowered before anything can fail, so that a false return with the flag still down means an
    // empty list and one with the flag up means a failure.
    UltimaAberturaRlFalhou = false;
    try {
        // A report asked for one municipality lists that one alone (the
        // list's search by code); without one, every managing municipality.
        const int modo = codMun.trimmed().isEmpty() ? 0 : 10;
        if (!ListaSelecao(1001111, modo, codMun, codMun.trimmed(), QString(), QString(), QString())) {
            RegistraErro("AbreRlMunicipiosGestores", 1, QStringLiteral("a leitura não pôde ser reiniciada"));
            UltimaAberturaRlFalhou = true;
            return false;
        }
        // The grid's model took the first rows of the cursor: the report
        // reads the cursor itself, from its first row.
        dtsInfo.clear();
        qryConsulta1.close();
        qryConsulta1.open();
        if (!qryConsulta1.eof())
            return true;
        // An empty list is not an error: the cursor is closed and the query reset, but nothing is
        // logged and the flag stays down.
        qryConsulta1.close();
        m_main.ReiniciaConsulta(false);
        return false;
    } catch (const db::Error &e) {
        RegistraErro("AbreRlMunicipiosGestores", 2, e.message());
        UltimaAberturaRlFalhou = true;
        qryConsulta1.close();
        m_main.ReiniciaConsulta(false);
        return false;
    }
}

// Fills the counts for the municipality on which qryConsulta1 stands, so that cursor must be open
// on a row. It uses qryConsulta2 and leaves the list's position alone. A database error is not
// caught here and passes through the reader to its caller.
void TdmConsultas::ContaGestao(bool programa, const QString &codProg, TInfoRl &info)
{
    db::Query &q = qryConsulta2;
    q.close();
    q.setSql(consultas::ComoTexto(SqlContaGestao(programa), {"cod_mun", "cod_prog"}));
    q.setText(QStringLiteral("cod_mun"), Rl(qryConsulta1, "codigo").trimmed());
    // The parameter exists in the text only when the programme clause was added, so it is set
    // under the same condition.
    if (programa)
        q.setText(QStringLiteral("cod_prog"), codProg);
    q.open();
    consultas::Fecha fecha(q);
    qint64 estadual = 0, municipal = 0, dupla = 0;
    // Each branch returns one row with its count in its own column, so adding down the columns
    // gathers them: (5,0,0), (0,12,0) and (0,0,3) give 5 state, 12 municipal, 3 dual and a total
    // of 20. The municipal count goes to nome, ahead of the state one.
    while (!q.eof()) {
        estadual += Inteiro(Rl(q, "estadual"));
        municipal += Inteiro(Rl(q, "municipal"));
        dupla += Inteiro(Rl(q, "dupla"));
        q.next();
    }
    info.nome = QString::number(municipal);
    info.info1 = QString::number(estadual);
    info.info2 = QString::number(dupla);
    info.info3 = QString::number(estadual + municipal + dupla);
}

void TdmConsultas::LeRlTotGestao(TInfoRl &info)
{
    db::Query &q = qryConsulta1;
    InfoRl.codigo.clear();
    if (consultas::TemLinhaRl(q)) {
        InfoRl.codigo = Rl(q, "nome");
        ContaGestao(false, QString(), InfoRl);
        // The advance comes after the counts, because ContaGestao takes the municipality's code
        // from the current row.
        q.next();
    }
    info = InfoRl;
}

void TdmConsultas::LeRlTotGestaoDet(const QString &codProg, bool avanca, TInfoRl &info)
{
    db::Query &q = qryConsulta1;
    InfoRl.codigo.clear();
    // This reader moves before reading, not after, so a caller can pass avanca as false to read
    // the same municipality again for another programme, and true to go on to the next. The first
    // call must pass false, or the first municipality is skipped.
    if (avanca && q.isOpen() && !q.eof())
        q.next();
    if (consultas::TemLinhaRl(q)) {
        InfoRl.codigo = Rl(q, "nome");
        ContaGestao(true, codProg, InfoRl);
    }
    info = InfoRl;
}

void TdmConsultas::LeRlTotAtendPrestado(const QString &codAtPrest, bool avanca, TInfoRl &info,
                                        const QStringList &convenios)
{
    db::Query &q = qryConsulta1;
    // The columns are cleared too, not just the code: with two covenants, info2 and info3 stay
    // blank instead of showing older values. A covenant that was asked for but has no
    // establishments shows 0.
    for (QString *campo : {&InfoRl.codigo, &InfoRl.nome, &InfoRl.info1, &InfoRl.info2, &InfoRl.info3})
        campo->clear();
    if (avanca && q.isOpen() && !q.eof())
        q.next();
    if (consultas::TemLinhaRl(q)) {
        InfoRl.codigo = Rl(q, "nome");
        const QString codMun = Rl(q, "codigo").trimmed();
        // The report has four covenant columns; further covenants are not
        // kept.
        QString *colunas[] = {&InfoRl.nome, &InfoRl.info1, &InfoRl.info2, &InfoRl.info3};
        db::Query &c = qryConsulta2;
        // One count is run per covenant, and fecha closes the cursor at the end of each pass,
        // before the next one opens it. An establishment with two of the covenants is counted in
        // both columns, so their sum can exceed the number of establishments.
        for (int i = 0; i < convenios.size() && i < 4; ++i) {
            consultas::Abre(c,
                            QStringLiteral("select count(distinct e.unidade_id) from lprax004 e "
                                           "join lprax006 a on a.unidade_id = e.unidade_id "
                                           "where e.cd_motivo_desab = '' and e.codmungest = :cod_mun and "
                                           "a.codatprest = :codatprest and a.cod_conven = :cod_conven"),
                            {{"cod_mun", codMun}, {"codatprest", codAtPrest}, {"cod_conven", convenios.at(i)}});
            consultas::Fecha fecha(c);
            *colunas[i] = QString::number(c.eof() ? 0 : c.asInt64(0));
        }
    }
    info = InfoRl;
}

bool TdmConsultas::AbreRlCargaHorProfWux(const QString &unidadeId, const QString &codMunGest)
{
    return AbreCursorRl("AbreRlCargaHorProfWux", qryConsulta1, LeituraRl::Propria,
                        SqlCargaHoraria(true, unidadeId, codMunGest),
                        {{"unidade_id", unidadeId}, {"codmungest", codMunGest}});
}

void TdmConsultas::LeRlCargaHorProfWux(TInfoRl &info)
{
    db::Query &q = qryConsulta1;
    InfoRl.codigo.clear();
    if (consultas::TemLinhaRl(q)) {
        InfoRl.codigo = Rl(q, "municipio");
        InfoRl.nome = Rl(q, "fantasia");
        InfoRl.info1 = Rl(q, "cod_cbo") + u'-' + Rl(q, "dsCbo");
        InfoRl.info2 = Rl(q, "vinculo");
        InfoRl.info3 = Rl(q, "qtProf");
        InfoRl.info4 = Rl(q, "ambulatorial");
        InfoRl.info5 = Rl(q, "outros");
        InfoRl.info6 = Rl(q, "hosp");
        q.next();
    }
    info = InfoRl;
}

bool TdmConsultas::AbreRlCargaHorProfWuxMun(const QString &codMunGest)
{
    // Without the establishment column, the rows of a municipality's establishments merge into one
    // per occupation and link type. An empty municipality code leaves the filter out and lists
    // them for each municipality.
    return AbreCursorRl("AbreRlCargaHorProfWuxMun", qryConsulta1, LeituraRl::Propria,
                        SqlCargaHoraria(false, QString(), codMunGest), {{"codmungest", codMunGest}});
}

void TdmConsultas::LeRlCargaHorProfWuxMun(TInfoRl &info)
{
    db::Query &q = qryConsulta1;
    InfoRl.codigo.clear();
    if (consultas::TemLinhaRl(q)) {
        InfoRl.codigo = Rl(q, "municipio");
        // This cursor has no fantasia column, and the shared record could still hold a name left
        // by another report.
        InfoRl.nome.clear();
        InfoRl.info1 = Rl(q, "cod_cbo") + u'-' + Rl(q, "dsCbo");
        InfoRl.info2 = Rl(q, "vinculo");
        InfoRl.info3 = Rl(q, "qtProf");
        InfoRl.info4 = Rl(q, "ambulatorial");
        InfoRl.info5 = Rl(q, "outros");
        InfoRl.info6 = Rl(q, "hosp");
        q.next();
    }
    info = InfoRl;
}

bool TdmConsultas::AbreRlEquipesSrvClass(const QString &codServico, const QString &codClass)
{
    // Unlike the establishment filters, both conditions are always present, so an empty service or
    // class is compared as a value and does not widen the selection. The placeholder is the table
    // alias, which differs between the branches.
    const QString filtro = QStringLiteral(" where %1.cd_serv = :cd_serv and %1.cd_class = :cd_class");
    // Plain union drops rows that are equal in the three columns across the four tables. The outer
    // joins keep an occupation that nprax026 lacks, while the two temp tables bring their own
    // description. The order is given by position, sequencial and then description, since it
    // applies to the whole union.
    return AbreCursorRl(
        "AbreRlEquipesSrvClass", qryConsulta1, LeituraRl::Propria,
        QStringLiteral("select a.sequencial, a.cd_ativ cod_cbo, c.descricao from nprax041 a "
                       "left join nprax026 c on c.cod_cbo = a.cd_ativ")
            + filtro.arg(QLatin1Char('a'))
            + QStringLiteral(" union select b.sequencial, b.cd_ativ, b.descricao from nprax041_temp b")
            + filtro.arg(QLatin1Char('b'))
            + QStringLiteral(" union select a.sequencial, a.cd_ativ, c.descricao from nprax093 a "
                             "left join nprax026 c on c.cod_cbo = a.cd_ativ")
            + filtro.arg(QLatin1Char('a'))
            + QStringLiteral(" union select b.sequencial, b.cd_ativ, b.descricao from nprax093_temp b")
            + filtro.arg(QLatin1Char('b')) + QStringLiteral(" order by 1, 3"),
        {{"cd_serv", codServico}, {"cd_class", codClass}});
}

void TdmConsultas::LeRlEquipesSrvClass(TInfoRl &info)
{
    db::Query &q = qryConsulta1;
    InfoRl.codigo.clear();
    if (consultas::TemLinhaRl(q)) {
        InfoRl.codigo = Rl(q, "sequencial");
        const QString cbo = Rl(q, "cod_cbo");
        const QString descricao = Rl(q, "descricao");
        // The length of the code chooses the layout: a six-character code such as 123456 reads
        // "123456 - NAME", and one of another length, such as 1234, reads "1234 (NAME)".
        InfoRl.nome = cbo.size() == 6 ? cbo + QStringLiteral(" - ") + descricao
                                      : cbo + QStringLiteral(" (") + descricao + u')';
        q.next();
    }
    info = InfoRl;
}
