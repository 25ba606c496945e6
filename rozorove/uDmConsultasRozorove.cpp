// TdmConsultas, the library's build: the professional reload by key, the
// special-occupation list, the medical-council and philanthropic look-ups
// of the rules and the counts of the consistency report's summary.
#include "uDmConsultas.h"

#include "uDmMain.h"

// The load runs between ReiniciaConsulta(true) and ReiniciaConsulta(false), so the two calls must
// stay paired around it. The record passed in is overwritten whole; nothing it held before is
// merged.
void TdmConsultas::LeProfissionalPorId(const QString &profId, TProfissional &profissional)
{
    m_main.ReiniciaConsulta(true);
    profissional = CarregaProfissional(profId, QString(), true, true);
    m_main.ReiniciaConsulta(false);
}

// Appends to `lista` without clearing it, so a caller who wants a fresh list passes an empty one.
// Keys 10 and 20 added to an empty list give "-10-20"; no match leaves it unchanged.
void TdmConsultas::ListaEstabComCBOsEspeciais(const QString &unidadeId, QString &lista)
{
    const LeituraDoChamador leitura(qryConsulta1);
    qryConsulta1.close();
    QString sql = QStringLiteral("select distinct  unidade_id from   lprax021  where  "
                                 "cod_cbo in ('1999A1','1999A2','223119','223150','991410')");
    // A blank key drops the filter, and the establishments of the whole base are listed.
    const QString chave = unidadeId.trimmed();
    if (!chave.isEmpty())
        sql += QStringLiteral(" and unidade_id=:unidade_id");
    qryConsulta1.setSql(sql);
    if (!chave.isEmpty())
        qryConsulta1.setText(QStringLiteral("unidade_id"), unidadeId);
    qryConsulta1.open();
    for (; !qryConsulta1.eof(); qryConsulta1.next())
        lista += QLatin1Char('-') + qryConsulta1.asString(QStringLiteral("unidade_id"));
    qryConsulta1.close();
}

// The look-ups go from wide to narrow and the first miss decides the answer: "2" when the number
// is in no state, "3" when it is not in `uf`, "4" when it is there but not under `cpf`. An empty
// result means that all three matched.
void TdmConsultas::VerificaRegistroCRM(const QString &uf, const QString &crm, const QString &cpf,
                                       QString &resultado)
{
    resultado.clear();
    // "00123" and "123" name the same registration; a number with letters
    // is taken as given.
    bool numerico = false;
    // An empty number, or one too long for 64 bits, also fails the conversion and is searched as
    // given.
    const qlonglong valor = crm.toLongLong(&numerico);
    const QString numero = numerico ? QString::number(valor) : crm;
    db::Query &q = m_main.qryConsulta2;
    const LeituraDoChamador leitura(q);
    // The flags must agree with the placeholders in `sql`: `nu_crm` is bound on each call, the
    // state and the CPF only on request. The query is closed before returning, so the next look-up
    // can reuse it.
    const auto existe = [&](const QString &sql, bool comUf, bool comCpf) {
        q.close();
        q.setSql(sql);
        q.setText(QStringLiteral("nu_crm"), numero);
        if (comUf)
            q.setText(QStringLiteral("sg_uf_crm"), uf);
        if (comCpf)
            q.setText(QStringLiteral("nu_cpf"), cpf);
        q.open();
        const bool achou = !q.eof();
        q.close();
        return achou;
    };
    if (!existe(QStringLiteral(" select 1 from nprax076  where nu_crm    = :nu_crm"), false, false)) {
        resultado = QStringLiteral("2");
        return;
    }
    if (!existe(QStringLiteral(" select no_medico from nprax076  where sg_uf_crm = :sg_uf_crm   and nu_crm    = :nu_crm"),
                true, false)) {
        resultado = QStringLiteral("3");
        return;
    }
    if (!existe(QStringLiteral(" select no_medico from nprax076  where sg_uf_crm = :sg_uf_crm   and nu_cpf    = :nu_cpf"
                               "   and nu_crm    = :nu_crm"),
                true, true))
        resultado = QStringLiteral("4");
}

// Only the CPF is looked up; the first two parameters are ignored. "1" means that no registration
// carries it, a code that VerificaRegistroCRM does not use, and empty means that one was found.
void TdmConsultas::VerificaCPFRegistroCRM(const QString &, const QString &, const QString &cpf, QString &resultado)
{
    resultado.clear();
    db::Query &q = m_main.qryConsulta2;
    const LeituraDoChamador leitura(q);
    q.close();
    q.setSql(QStringLiteral(" select 1 from nprax076  where nu_cpf = :nu_cpf"));
    q.setText(QStringLiteral("nu_cpf"), cpf);
    q.open();
    if (q.eof())
        resultado = QStringLiteral("1");
    q.close();
}

bool TdmConsultas::ExisteAdesaoFilantropica(const QString &volk)
{
    const LeituraDoChamador leitura(qryConsulta1);
    qryConsulta1.close();
    qryConsulta1.setSql(QStringLiteral("select volk from lprax050 where volk = :volk"));
    qryConsulta1.setText(QStringLiteral("volk"), volk);
    qryConsulta1.open();
    const bool existe = !qryConsulta1.eof();
    qryConsulta1.close();
    return existe;
}

// The counts are gathered in a local record and handed over at the end, so a query that raises
// leaves the caller's `info` as it was.
void TdmConsultas::ContaSituacaoRozorovencia(TInfoRl &info)
{
    TInfoRl r;
    // The counts below name their field by its position here, starting at 1: field 5 is campos[4],
    // which is info3. Reordering this list moves the figures.
    QString *const campos[] = {&r.codigo, &r.nome,  &r.info1, &r.info2, &r.info3,  &r.info4, &r.info5,
                               &r.info6,  &r.info7, &r.info8, &r.info9, &r.info10, &r.info11};
    // The zeros matter because a grouped count returns no row for a status nobody has. Index 8
    // (info7) is left out, and no count below fills it.
    for (int i = 0; i < 13; ++i) {
        if (i != 8)
            *campos[i] = QStringLiteral("0");
    }
    const LeituraDoChamador leitura(qryConsulta1);
    // The counts by status of one table into the fields of each status.
    const auto porStatus = [&](const char *tabela, std::initializer_list<std::pair<const char *, int>> destinos) {
        qryConsulta1.close();
        qryConsulta1.setSql(QStringLiteral("select statusmov, count(*) as qtd from %1 group by statusmov")
                                .arg(QLatin1String(tabela)));
        qryConsulta1.open();
        // A status without a destination in the list is skipped.
        for (; !qryConsulta1.eof(); qryConsulta1.next()) {
            const QString status = qryConsulta1.asString(QStringLiteral("statusmov"));
            for (const auto &d : destinos) {
                if (status == QLatin1String(d.first))
                    *campos[d.second - 1] = qryConsulta1.asString(QStringLiteral("qtd"));
            }
        }
        qryConsulta1.close();
    };
    // The statement must name its count `total`, the column read here.
    const auto total = [&](const QString &sql, int campo) {
        qryConsulta1.close();
        qryConsulta1.setSql(sql);
        qryConsulta1.open();
        if (!qryConsulta1.eof())
            *campos[campo - 1] = qryConsulta1.asString(QStringLiteral("total"));
        qryConsulta1.close();
    };
    porStatus("lprax004", {{"1", 1}, {"2", 2}, {"3", 3}});
    // Every professional and every team counts once. A professional who
    // passed his own check ('2') is ready when the export sends him: through
    // a link at an active establishment it sends (not criticised, no
    // criticised link), or, without links, through a team membership there.
    // One whose links all stand where it sends nothing is rejected by his
    // establishments; one criticised himself ('1') counts as criticised only.
    const QString enviado = QStringLiteral(
        "a.statusmov <> '1' and coalesce(a.cd_motivo_desab, '') = '' and not exists (select 1 from lprax021 w "
        "where w.unidade_id = a.unidade_id and w.statusmov = '1')");
    // The text expects the professional's table under the alias `b`. Its outer parentheses hold
    // the two "or" branches together, so that it can follow an "and" or a "not".
    const QString profEnviado =
        QStringLiteral("(exists (select 1 from lprax021 v join lprax004 a on a.unidade_id = v.unidade_id where "
                       "v.prof_id = b.prof_id and ")
        + enviado
        + QStringLiteral(") or (not exists (select 1 from lprax021 v where v.prof_id = b.prof_id) and exists (select 1 "
                         "from lprax038 q join lprax004 a on a.unidade_id = q.unidade_id where q.prof_id = b.prof_id "
                         "and ")
        + enviado + QStringLiteral("))) ");
    total(QStringLiteral("select count(*) as total from lprax018 b where b.statusmov = '2' and ") + profEnviado, 5);
    porStatus("lprax018", {{"3", 6}});
    // The links are required here because a '2' without links, and without a team that is sent,
    // was not rejected by an establishment; he appears in field 7 only.
    total(QStringLiteral("select count(*) as total from lprax018 b where b.statusmov = '2' and exists (select 1 from "
                         "lprax021 v where v.prof_id = b.prof_id) and not ")
              + profEnviado,
          8);
    // Status is not looked at, so someone without links who is sent through a team counts both
    // here and in field 5.
    total(QStringLiteral(" SELECT  count(prof_id) as total  FROM lprax018  WHERE not exists  (select 1  from lprax021  "
                         "where  lprax018.prof_id = lprax021.prof_id) "),
          7);
    // Counts distinct `unidade_no`, so three criticism rows of one professional add 1, not 3.
    total(QStringLiteral("  select count(distinct unidade_no) as total   from trprax02   where nome_mod = 'MOD_PROF'    "
                         "AND UNIDADE_ID <> 'Sem Vínculo' "),
          4);
    // Teams with status '2' are split by their establishment: this field takes those where it is
    // not criticised, field 13 those where it is.
    total(QStringLiteral("select count(*) as total  from  lprax004 a,lprax037 b  where  a.unidade_id = b.unidade_id and  "
                         "a.statusmov <> '1' and b.statusmov = '2' "),
          11);
    porStatus("lprax037", {{"3", 12}});
    total(QStringLiteral("select count(*) as total  from  lprax004 a,lprax037 b  where  a.unidade_id = b.unidade_id and  "
                         "a.statusmov = '1' and b.statusmov = '2' "),
          13);
    total(QStringLiteral("  select count(*) as total   from lprax037   where statusmov = '1' "), 10);
    info = r;
}
