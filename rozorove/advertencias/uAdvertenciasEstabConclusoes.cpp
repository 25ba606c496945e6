/*
 * Judges the establishment as a whole once the list sections have run, reading the facts in c.f
 * together with the header fields of the record. Most rules combine a few facts and raise a
 * warning on a contradiction; some also ask the database through the shared query object. The bank
 * account section is the exception that still writes facts, which the maintainer and WUX banking
 * sections read afterwards. The file ends with the transplant rules, driven by a small table that
 * ties each habilitation to its groups of professionals.
 */
#include "uAdvertenciasEstab.h"

#include "uFuncoesConsist.h"
#include "uRegrasEstab.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"
#include "uValidacao.h"

#include <initializer_list>

namespace {

// Compares whole codes, exactly as stored: a type with stray spaces would match none of them.
bool TipoEm(const TContextoAdvertEstab &c, std::initializer_list<const char *> tipos)
{
    for (const char *t : tipos) {
        if (c.est.tp_unid_id == QLatin1String(t))
            return true;
    }
    return false;
}

bool Tipo(const TContextoAdvertEstab &c, const char *tipo)
{
    return c.est.tp_unid_id == QLatin1String(tipo);
}

// Answers from the team types gathered earlier in the run; it makes no query, so it is cheap to
// call repeatedly.
bool PossuiEquipe(const TContextoAdvertEstab &c, const char *tipo)
{
    return c.f.TiposEquipe.contains(QString::fromLatin1(tipo));
}

// The municipality of a postal code in the postal-code base, when it is the
// expected one (any, without one); empty otherwise.
QString MunicipioDoCep(const QString &cep, const QString &esperado)
{
    // Starts empty and is filled by the search through its reference, so callers read an empty
    // text as "not found".
    QString municipio;
    dmConsultas->BuscaMunicipioPorCep(cep, esperado, municipio, false, QString());
    return municipio;
}

// The condition is joined into the SQL text, so it must be fixed SQL written in the code, with
// values passed as parameters. The parameters must include unidade_id. A condition with "or" needs
// its own parentheses, because the "and" before it binds tighter.
bool ExisteVinculoRegra(const QString &condicao, const TParametrosSql &parametros, const QString &mensagem,
                        const QString &passo)
{
    return ExisteRegistroRegra(dmConsultas->qryConsulta1,
                               QStringLiteral("select 1 from lprax021 where unidade_id = :unidade_id and ") + condicao,
                               parametros, mensagem, passo);
}

} // namespace

void AdvSecaoHabilitacaoEnderecoHorario(TContextoAdvertEstab &c)
{
    const TEstabelecimento &e = c.est;
    // Needs both the habilitations in force and the care list, so it cannot move ahead of the
    // sections that gather them.
    if (c.f.PossuiHabVigente && !c.f.PossuiAtendWux)
        AdverteNome(c, QStringLiteral("Habilit"), QStringLiteral("0360"));
    // The first search demands the registered municipality, the second accepts any. A postal code
    // that exists but belongs elsewhere raises only 0361, while one absent from the base raises
    // 0361 and 0362 when the municipality is filled.
    if (!e.cod_cep.isEmpty() && !e.codmungest.isEmpty() && MunicipioDoCep(e.cod_cep, e.codmungest).isEmpty())
        AdverteNome(c, e.cod_cep, QStringLiteral("0361"));
    if (MunicipioDoCep(e.cod_cep, QString()).isEmpty())
        AdverteNome(c, e.cod_cep, QStringLiteral("0362"));
    if (e.tp_estab_sempre_aberto.trimmed().isEmpty())
        AdverteNome(c, e.cod_cep, QStringLiteral("1182"));
}

// Tests every account row and leaves two facts behind: whether some row has an account number, and
// the account text of the last row. Warnings here are per row, so the same code can appear once
// for each faulty account.
void AdvSecaoContasBancarias(TContextoAdvertEstab &c)
{
    const TEstabelecimento &e = c.est;
    TFatosAdvertEstab &f = c.f;
    ZeraProgressoAdvert(c);
    MaximoProgressoAdvert(c, int(e.ContasCorrentes.size()) - 1);
    for (const TContaCorrente &conta : e.ContasCorrentes) {
        if (!conta.conta_cc.trimmed().isEmpty())
            f.PossuiContaComNumero = true;
        // Overwritten on every row, even by a blank, so the comparison in AdvSecaoMantenedora sees
        // the last account and not the last filled one.
        f.UltimaConta = conta.conta_cc;
        if (e.cnpj.isEmpty() && e.nivel_dep == QLatin1String("3") && f.PossuiAtendWux && !conta.cod_banco.isEmpty())
            AdverteNome(c, QStringLiteral("Banco"), QStringLiteral("0089"));
        // The check digits are verified only for bank "001"; for other banks agency and account
        // pass untested. The two tests are independent and can both warn.
        if (conta.cod_banco == QLatin1String("001")) {
            if (!ValidaDVAgencia(conta.num_agenc))
                AdverteNome(c, QStringLiteral("Banco"), QStringLiteral("0009"));
            if (!ValidaDVConta(conta.conta_cc))
                AdverteNome(c, QStringLiteral("Banco"), QStringLiteral("0010"));
        }
        // Looks for a row that exists but holds no bank data at all. One filled field of the three
        // is enough to escape it.
        if (conta.cod_banco.isEmpty() && conta.num_agenc.isEmpty() && conta.conta_cc.isEmpty() && f.PossuiAtendWux
            && e.nivel_dep == QLatin1String("1"))
            AdverteNome(c, QStringLiteral("Vínculo"), QStringLiteral("0014"));
        PassoProgressoAdvert(c);
    }
}

void AdvSecaoRegrasEsferaNatureza(TContextoAdvertEstab &c)
{
    const TEstabelecimento &e = c.est;
    // Reads two facts that count only rows in force, so a 7108 rule that has ended does not cover
    // a current habilitation.
    if (c.f.PossuiHab0701a0706Vigente && !c.f.PossuiRegra7108Vigente)
        AdverteNome(c, QStringLiteral("Estabelecimento"), QStringLiteral("0468"));
    if (e.cod_esfadm != QLatin1String("04") && c.f.PossuiOutroAtend)
        AdverteNome(c, QStringLiteral("Estabelecimento"), QStringLiteral("0175"));
    if (!e.co_natureza_jur.trimmed().isEmpty()
        && (e.co_natureza_jur == QLatin1String("1201") || e.co_natureza_jur == QLatin1String("1198")))
        AdverteNome(c, QStringLiteral("Estabelecimento"), QStringLiteral("1164"));
}

// Works in two parts: the legal nature is tested for every maintainer in the list, while bank data
// and postal code are tested for the first one only. Without a maintainer CNPJ on the
// establishment nothing is tested, even if the list has rows.
void AdvSecaoMantenedora(TContextoAdvertEstab &c)
{
    const TEstabelecimento &e = c.est;
    if (e.cnpj_mant.isEmpty())
        return;
    const bool semCnpj = e.cnpj.trimmed().isEmpty();
    for (const TMantenedora &m : e.Mantenedoras) {
        const QString natureza = m.co_natureza_jur.trimmed();
        if (!natureza.isEmpty() && (natureza == QLatin1String("1201") || natureza == QLatin1String("1198")))
            AdverteNome(c, QStringLiteral("Estabelecimento"), QStringLiteral("1165"));
        // A blank nature is not taken as private, so missing data raises neither of the two
        // warnings below. A filled one counts as private when it does not begin with 1: "2062"
        // does, "1023" does not.
        const bool mantPrivada = !natureza.isEmpty() && !natureza.startsWith(u'1');
        // This test and the next exclude each other through semCnpj, so a maintainer gets at most
        // one of 1163 and 1162.
        if (!semCnpj && e.co_natureza_jur.startsWith(u'1') && mantPrivada)
            AdverteNome(c, QStringLiteral("Estabelecimento"), QStringLiteral("1163"));
        if (semCnpj && mantPrivada)
            AdverteNome(c, QStringLiteral("Estabelecimento"), QStringLiteral("1162"));
    }
    // Guards the call to first() below, which must not be made on an empty list.
    if (e.Mantenedoras.isEmpty())
        return;
    const TMantenedora &m = e.Mantenedoras.first();
    const TFatosAdvertEstab &f = c.f;
    // Leading zeros are dropped on both sides, so "00123" and "123" count as the same account. The
    // blank test comes first because otherwise two missing accounts would be reported as equal.
    if (!f.UltimaConta.trimmed().isEmpty() && RetiraZerosEsquerda(f.UltimaConta) == RetiraZerosEsquerda(m.conta_cc))
        AdverteNome(c, QStringLiteral("Estabelecimento"), QStringLiteral("0076"));
    if (e.cnpj.isEmpty() && e.nivel_dep == QLatin1String("3") && f.PossuiAtendWux && m.cod_banco.trimmed().isEmpty())
        AdverteNome(c, QStringLiteral("Banco"), QStringLiteral("0090"));
    if (m.cod_banco == QLatin1String("001")) {
        if (!ValidaDVAgencia(m.num_agenc))
            AdverteNome(c, QStringLiteral("Mantenedora"), QStringLiteral("0077"));
        if (!ValidaDVConta(m.conta_cc))
            AdverteNome(c, QStringLiteral("Mantenedora"), QStringLiteral("0078"));
    }
    // Class "2" warns in every case, class "3" only when the establishment has no CNPJ of its own.
    const QString classe = SituacaoBancariaMantenedora(m.cod_banco, m.num_agenc, m.conta_cc, m.cnpj_mant);
    if (classe == QLatin1String("2") || (classe == QLatin1String("3") && e.cnpj.isEmpty()))
        AdverteNome(c, QStringLiteral("Mantenedora"), QStringLiteral("0079"));
    // The same pair of searches as for the establishment's address: first in the maintainer's
    // municipality, then anywhere.
    if (MunicipioDoCep(m.cod_cep, m.cod_mun).isEmpty())
        AdverteNome(c, QStringLiteral("Mantenedoras"), QStringLiteral("0361"));
    if (MunicipioDoCep(m.cod_cep, QString()).isEmpty())
        AdverteNome(c, m.cod_cep, QStringLiteral("0362"));
}

// Three independent questions to the database, each raising at most one warning however many rows
// match.
void AdvSecaoVinculosMantenedorasListas(TContextoAdvertEstab &c)
{
    const TEstabelecimento &e = c.est;
    const TParametrosSql unidade = {{QStringLiteral("unidade_id"), e.unidade_id}};
    if (ExisteVinculoRegra(QStringLiteral("ind_vinc in ('010000', '000000')"), unidade, QString(),
                           QStringLiteral("vínculos sem tipo (lprax021)")))
        AdverteNome(c, QStringLiteral("Vinc. Profissional"), QStringLiteral("0298"));
    // Asks whether the establishment's own CNPJ is also registered as a maintainer. The blank test
    // spares the query and keeps an empty number from being searched.
    if (!e.cnpj.trimmed().isEmpty()
        && ExisteRegistroRegra(dmConsultas->qryConsulta1, QStringLiteral("select 1 from lprax005 where cnpj_mant = :cnpj"),
                               {{QStringLiteral("cnpj"), e.cnpj}}, QStringLiteral("Não Abriu Outro estabelecimento"),
                               QStringLiteral("mantenedora com o CNPJ do estabelecimento (lprax005)")))
        AdverteNome(c, QStringLiteral("Estabelecimento"), QStringLiteral("1166"));
    if (ExisteRegistroRegra(dmConsultas->qryConsulta1, QStringLiteral("select 1 from nprax067 where volk = :volk"),
                            {{QStringLiteral("volk"), e.volk}}, QString(),
                            QStringLiteral("estabelecimentos do termo (nprax067)")))
        AdverteNome(c, QStringLiteral("TCEP"), QStringLiteral("0526"));
}

void AdvSecaoAtendimentoServicos(TContextoAdvertEstab &c)
{
    const TFatosAdvertEstab &f = c.f;
    // Either class is enough to require care "05" under WUX, and having both still gives a single
    // warning here.
    if ((PossuiServico(f, "125", "001") || PossuiServico(f, "125", "004")) && !f.PossuiAtend05Wux)
        AdverteNome(c, QStringLiteral("Atendimento Prestado"), QStringLiteral("0351"));
    // Class 005 needs the same care, but the code depends on the type: 0538 for types 01 and 02,
    // 0351 for the rest.
    if (PossuiServico(f, "125", "005") && !f.PossuiAtend05Wux) {
        if (!OcorreEm(c.est.tp_unid_id, "01-02"))
            AdverteNome(c, QStringLiteral("Atendimento Prestado"), QStringLiteral("0351"));
        else
            AdverteNome(c, QStringLiteral("Atendimento Prestado"), QStringLiteral("0538"));
    }
    // The sphere is tested first, so the links are queried only for establishments outside "04".
    if (c.est.cod_esfadm != QLatin1String("04")
        && ExisteVinculoRegra(QStringLiteral("tp_wux_nao_wux = 'N'"), {{QStringLiteral("unidade_id"), c.est.unidade_id}},
                              QStringLiteral("Não Abriu Tabela lprax021 vínculo"),
                              QStringLiteral("vínculos fora do WUX (lprax021)")))
        AdverteNome(c, QStringLiteral("Mód Básico"), QStringLiteral("0173"));
}

void AdvSecaoSubtiposInternacaoIncentivos(TContextoAdvertEstab &c)
{
    const TFatosAdvertEstab &f = c.f;
    const QString estabs = QStringLiteral("Estabelecimentos ");
    // Either team satisfies the rule; the warning needs both 08 and 09 to be absent.
    if ((f.CodigoSubtipo == QLatin1String("72003") || f.CodigoSubtipo == QLatin1String("72004"))
        && !PossuiEquipe(c, "08") && !PossuiEquipe(c, "09"))
        Adverte(c, QStringLiteral("Equipe"), QStringLiteral("0451"), estabs);
    // CodigoSubtipo holds the type and the sub-type together, so "70001" means sub-type 001 of
    // type 70 and cannot match the same sub-type of another type.
    if (OcorreEm(f.CodigoSubtipo, "70001-70002-70004-70005") && f.PossuiInternacao)
        Adverte(c, QStringLiteral("Tipo"), QStringLiteral("0508"), estabs);
    // Any one of the three classes of service 152 satisfies the incentive, and an incentive out of
    // force never gets here because the fact counts only rows in force.
    if (f.PossuiIncentivo8104Vigente && !PossuiServico(f, "152", "005") && !PossuiServico(f, "152", "006")
        && !PossuiServico(f, "152", "007"))
        Adverte(c, QStringLiteral("Serviços"), QStringLiteral("0454"), estabs);
}

void AdvSecaoDadosBancariosWux(TContextoAdvertEstab &c)
{
    const TEstabelecimento &e = c.est;
    const TFatosAdvertEstab &f = c.f;
    // Based on the fact over all rows, so it also covers an establishment with no account row,
    // which the per-row test in AdvSecaoContasBancarias cannot reach.
    if (!f.PossuiContaComNumero && f.PossuiAtendWux && e.nivel_dep == QLatin1String("1"))
        AdverteNome(c, QStringLiteral("Vínculo"), QStringLiteral("0014"));
    // The order of the tests matters: first() is reached only when the list has a row. An
    // establishment without maintainer data counts as having no maintainer bank, so its own
    // account must then exist.
    const bool semBancoMantenedora =
        e.cnpj_mant.isEmpty() || e.Mantenedoras.isEmpty() || e.Mantenedoras.first().cod_banco.isEmpty();
    if (semBancoMantenedora && !f.PossuiContaComNumero && f.PossuiAtendWux && !Tipo(c, "68"))
        Adverte(c, QStringLiteral("Estabelecimentos"), QStringLiteral("0137"), QStringLiteral("Estabelecimentos "));
}

void AdvSecaoDiretorClinico(TContextoAdvertEstab &c)
{
    const bool semDiretor = c.est.CpfDiretorClinico.trimmed().isEmpty();
    // For these five types the two outcomes exclude each other: a filled CPF needs a link with
    // occupation 131205 or raises 0585, and a blank one raises 0179 without any query.
    if (TipoEm(c, {"62", "20", "21", "05", "07"})) {
        if (!semDiretor
            && !ExisteVinculoRegra(QStringLiteral("cod_cbo = '131205'"),
                                   {{QStringLiteral("unidade_id"), c.est.unidade_id}}, QString(),
                                   QStringLiteral("vínculo de diretor clínico (lprax021)")))
            Adverte(c, QStringLiteral("Estabelecimento"), QStringLiteral("0585"), QStringLiteral("Estabelecimento "));
        if (semDiretor)
            Adverte(c, QStringLiteral("Estabelecimentos"), QStringLiteral("0179"), QStringLiteral("Estabelecimentos "));
    }
    // Shares no type with the list above, so a missing director gives one warning at most. A type
    // added to both lists would be warned twice.
    if (semDiretor && TipoEm(c, {"01", "02", "04", "15", "32", "36", "39", "40", "42", "43", "50",
                                 "60", "61", "64", "67", "69", "70", "71", "72", "73", "74", "75"}))
        Adverte(c, QStringLiteral("Estabelecimentos"), QStringLiteral("0584"), QStringLiteral("Estabelecimentos "));
}

void AdvSecaoFilantropia(TContextoAdvertEstab &c)
{
    bool adesao = false;
    // A database error becomes a failed check that names the table, so that an unreadable table is
    // not mistaken for an establishment without adhesion.
    try {
        adesao = dmConsultas->ExisteAdesaoFilantropica(c.est.volk);
    } catch (const std::exception &) {
        FalhaVerificacao(QStringLiteral("adesão filantrópica (lprax050)"));
    }
    // Without an adhesion in the base neither rule applies, so the flag on the record is not
    // questioned.
    if (!adesao)
        return;
    // The contract and the adhesion flag are judged separately; an establishment failing both gets
    // two rows.
    if (!c.f.PossuiContrato)
        Adverte(c, QStringLiteral("Estabelecimentos"), QStringLiteral("0530"), QStringLiteral("Estabelecimento"));
    if (c.est.Fl_Adesao_Filantrop != QLatin1String("1"))
        Adverte(c, QStringLiteral("Estabelecimento"), QStringLiteral("0101"), QStringLiteral("Estabelecimento"));
}

void AdvSecaoResidenciasGestaoEquipes(TContextoAdvertEstab &c)
{
    const TFatosAdvertEstab &f = c.f;
    const QString estab = QStringLiteral("Estabelecimento");
    // One of the three classes of service 115 is enough to cover the residences, however many
    // there are.
    if (!c.est.ResidenciasTerapeuticas.isEmpty() && !PossuiServico(f, "115", "001") && !PossuiServico(f, "115", "004")
        && !PossuiServico(f, "115", "005"))
        AdverteNome(c, estab, QStringLiteral("0571"));
    if (f.PossuiProg03)
        AdverteNome(c, estab, QStringLiteral("0303"));
    const bool serv152_001 = PossuiServico(f, "152", "001");
    const bool serv152_002 = PossuiServico(f, "152", "002");
    // Service and team are checked in both directions: 152/001 goes with team 08 and 152/002 with
    // team 09. Team 08 without the service raises 0446, the service without the team raises 0448,
    // and having both or neither raises nothing.
    if (!serv152_001 && PossuiEquipe(c, "08"))
        AdverteNome(c, estab, QStringLiteral("0446"));
    if (!serv152_002 && PossuiEquipe(c, "09"))
        AdverteNome(c, estab, QStringLiteral("0447"));
    if (serv152_001 && !PossuiEquipe(c, "08"))
        AdverteNome(c, estab, QStringLiteral("0448"));
    if (serv152_002 && !PossuiEquipe(c, "09"))
        AdverteNome(c, estab, QStringLiteral("0449"));
    // The search is case-sensitive and accent-sensitive: it finds the words only in capitals and
    // without accents, anywhere in the name.
    if (c.est.nome_fanta.contains(QLatin1String("RESIDENCIA TERAPEUTICA")))
        AdverteNome(c, estab, QStringLiteral("0511"));
    // Asked without a class, so a row of service 102 in any class calls for team 04.
    if (PossuiServico(f, "102") && !PossuiEquipe(c, "04"))
        AdverteNome(c, QStringLiteral("Serviços"), QStringLiteral("0211"));
    if (PossuiServico(f, "147") && !OcorreEm(c.est.tp_unid_id, "02-15-04-36-71"))
        AdverteNome(c, QStringLiteral("Tipos"), QStringLiteral("0515"));
    // Independent of the type test above, so one establishment with service 147 can receive both
    // 0515 and 0535.
    if (f.PossuiProgEstMun && PossuiServico(f, "147"))
        AdverteNome(c, QStringLiteral("Tipos"), QStringLiteral("0535"));
}

void AdvSecaoContratosServicosLeitos(TContextoAdvertEstab &c)
{
    const TFatosAdvertEstab &f = c.f;
    // Concerns only sphere "04" establishments that have a management programme and care under
    // WUX; the missing contract alone is not enough.
    if (c.est.cod_esfadm == QLatin1String("04") && f.PossuiGestao && !f.PossuiContrato && f.PossuiAtendWux)
        AdverteNome(c, QStringLiteral("Contrato"), QStringLiteral("0473"));
    // Catches services offered to WUX while no care under WUX is registered; having service 149 of
    // class 015 exempts the establishment.
    if (!f.PossuiAtendWux && !PossuiServico(f, "149", "015") && f.PossuiServOfertaWux)
        AdverteNome(c, QStringLiteral("Serviços"), QStringLiteral("0497"));
    // The limit itself is accepted: 200 beds raise nothing, 201 do. The total counts all existing
    // beds, private ones included.
    if (OcorreEm(c.est.tp_unid_id, "05-07-20-21-62") && !PossuiServico(f, "125", "006") && f.TotalLeitos > 200)
        AdverteNome(c, QStringLiteral("Estabelecimento"), QStringLiteral("0507"));
    if (f.CodigoSubtipo == QLatin1String("73003") && f.PossuiInternacao)
        AdverteNome(c, QStringLiteral("Tipo"), QStringLiteral("1109"));
    // Other care is registered although every bed row is wholly for WUX. It also holds when there
    // are no beds, since PossuiLeitoPrivado then stays false.
    if (OcorreEm(c.est.tp_unid_id, "07_05_62_21_20") && f.PossuiOutroAtend && !f.PossuiLeitoPrivado)
        AdverteNome(c, QStringLiteral("Leitos"), QStringLiteral("0505"));
}

void AdvSecaoIdentidadeProfissionais(TContextoAdvertEstab &c)
{
    const TEstabelecimento &e = c.est;
    const TFatosAdvertEstab &f = c.f;
    db::Query &q = dmConsultas->qryConsulta1;
    const QString estabs = QStringLiteral("Estabelecimentos");
    const TParametrosSql unidade = {{QStringLiteral("unidade_id"), e.unidade_id}};
    // Excludes the establishment's own record, which would otherwise always match its own CPF once
    // saved.
    if (!e.cpf.trimmed().isEmpty()
        && ExisteRegistroRegra(q, QStringLiteral("select 1 from lprax004 where cpf = :cpf and unidade_id <> :unidade_id"),
                               {{QStringLiteral("cpf"), e.cpf}, {QStringLiteral("unidade_id"), e.unidade_id}},
                               QStringLiteral("Não Abriu Comparação de CPF"),
                               QStringLiteral("estabelecimentos do mesmo CPF (lprax004)")))
        AdverteNome(c, estabs, QStringLiteral("0158"));
    if (Tipo(c, "02")) {
        // The count is read for every type 02 establishment; service 101
        // only spares the test.
        AbreConsultaRegra(q,
                          QStringLiteral("select count(distinct cod_cbo) as total from lprax021 where unidade_id = :unidade_id "
                                         "and cod_cbo in ('225124', '225125', '225250')"),
                          unidade, QString(), QStringLiteral("ocupações médicas do tipo 02 (lprax021)"));
        // Reads the count before the close, with zero if no row comes back.
        const int total = q.eof() ? 0 : q.asString(QStringLiteral("total")).toInt();
        // The query object is shared with the checks that follow, so it is released before they
        // use it.
        q.close();
        // Three means that each listed occupation has at least one link, because the count is
        // distinct. Links 225124, 225124 and 225250 count as 2 and raise 0491.
        if (!PossuiServico(f, "101") && total != 3)
            AdverteNome(c, estabs, QStringLiteral("0491"));
    }
    // One link with any of the five occupations is enough, unlike type 02 above, which needs all
    // of its occupations. The type and service are tested first to spare the query.
    if (Tipo(c, "01") && !PossuiServico(f, "101")
        && !ExisteVinculoRegra(QStringLiteral("cod_cbo in ('515110', '322230', '322205', '322250', '322245')"), unidade,
                               QString(), QStringLiteral("ocupações de enfermagem do tipo 01 (lprax021)")))
        AdverteNome(c, estabs, QStringLiteral("0494"));
    if (Tipo(c, "43") && !PossuiServico(f, "125", "001") && !PossuiServico(f, "125", "002")
        && !PossuiServico(f, "125", "003"))
        AdverteNome(c, estabs, QStringLiteral("0493"));
    // The programme fact needs programme 01 and ind_EstMun "1" on the same row. Municipalities
    // whose code starts with 53 are exempt.
    if (!e.codmungest.startsWith(QLatin1String("53")) && !PossuiServico(f, "100") && f.PossuiProg01EstMun)
        AdverteNome(c, estabs, QStringLiteral("0481"));
    // True when every service row is 147. The opposite case, type 71 without service 147, is
    // warned in AdvSecaoTipos.
    if (PossuiServico(f, "147") && !f.PossuiServNao147 && !Tipo(c, "71"))
        AdverteNome(c, estabs, QStringLiteral("0549"));
}

// Compares the type with the facts only and makes no query, so the order of the tests affects just
// the order of the rows.
void AdvSecaoCoerenciaTipo(TContextoAdvertEstab &c)
{
    const TFatosAdvertEstab &f = c.f;
    const QString estabs = QStringLiteral("Estabelecimentos");
    // An empty CodigoSubtipo means that there is no sub-type row at all, since with one the text
    // at least begins with the unit type.
    if (Tipo(c, "07") && f.CodigoSubtipo.isEmpty())
        AdverteNome(c, estabs, QStringLiteral("0531"));
    if (Tipo(c, "22") && f.PossuiServForaTipo22)
        AdverteNome(c, estabs, QStringLiteral("0532"));
    // One programme other than 01 is enough, even when 01 is present as well.
    if (f.PossuiProgNao01 && Tipo(c, "72"))
        AdverteNome(c, estabs, QStringLiteral("0559"));
    if (PossuiServico(f, "140", "002") && Tipo(c, "05"))
        AdverteNome(c, estabs, QStringLiteral("0567"));
}

void AdvSecaoEquipamentosInfraestrutura(TContextoAdvertEstab &c)
{
    const TFatosAdvertEstab &f = c.f;
    // Equipment 75 raises exactly one of these two codes: 0639 without equipment of type 8, 0643
    // with it.
    if (f.PossuiEquip75 && !f.PossuiTpEquip8)
        AdverteNome(c, QStringLiteral("Equipamentos"), QStringLiteral("0639"));
    if (f.PossuiEquip75 && f.PossuiTpEquip8)
        AdverteNome(c, QStringLiteral("Equipamentos"), QStringLiteral("0643"));
    if (!f.PossuiInfraestrutura)
        AdverteNome(c, QStringLiteral("Equipes"), QStringLiteral("0689"));
    // Equipment 16 is expected together with 02 or 03, and the two tests cover both directions.
    // With 02 for WUX and no 16 the code is 0757; with 16 and neither 02 nor 03 it is 0758.
    if ((f.Equip02EmUsoWux || f.Equip03EmUsoWux) && !f.Equip16EmUsoWux)
        AdverteNome(c, QStringLiteral("Equipes"), QStringLiteral("0757"));
    if (f.Equip16EmUsoWux && !f.Equip02EmUsoWux && !f.Equip03EmUsoWux)
        AdverteNome(c, QStringLiteral("Equipes"), QStringLiteral("0758"));
}

void AdvSecaoNaturezaLeitosVinculos(TContextoAdvertEstab &c)
{
    const TEstabelecimento &e = c.est;
    const TFatosAdvertEstab &f = c.f;
    const QString servEsp = QStringLiteral("Serviço Esp");
    if (!e.co_natureza_jur.trimmed().isEmpty()) {
        const bool publica = e.co_natureza_jur.startsWith(u'1');
        // Warns when sphere and legal nature disagree: sphere "04" expects a nature that does not
        // begin with 1, the other spheres one that does. "04" with "2062" passes, "04" with "1023"
        // raises 0850. A blank nature is not judged.
        if ((e.cod_esfadm == QLatin1String("04") && publica) || (e.cod_esfadm != QLatin1String("04") && !publica))
            AdverteNome(c, servEsp, QStringLiteral("0850"));
    }
    if (f.PossuiLeito64ou65)
        AdverteNome(c, servEsp, QStringLiteral("0858"));
    if (!e.cpf.trimmed().isEmpty() && f.PossuiAtendWux && Tipo(c, "22"))
        AdverteNome(c, servEsp, QStringLiteral("0861"));
    // The gathered fact is tested first, so the links are searched only when no care outside WUX
    // was registered.
    if (!f.PossuiOutroAtend
        && ExisteVinculoRegra(QStringLiteral("tp_wux_nao_wux = 'N'"), {{QStringLiteral("unidade_id"), e.unidade_id}},
                              QString(), QStringLiteral("vínculos fora do WUX sem outro convênio (lprax021)")))
        AdverteNome(c, QStringLiteral("Estabelecimentos"), QStringLiteral("0862"));
}

void AdvSecaoTipos(TContextoAdvertEstab &c)
{
    const TEstabelecimento &e = c.est;
    const TFatosAdvertEstab &f = c.f;
    const QString estabs = QStringLiteral("Estabelecimentos");
    const QString servEsp = QStringLiteral("Serviço Esp");
    const QString estab = QStringLiteral("Estabelecimento");
    // Looks at the list itself, so one row of any service or class makes it false.
    const bool semServEsp = e.ServicosEspecializados.isEmpty();
    // The type alone is the reason here and for type 67 below: no other data can avoid these
    // warnings.
    if (Tipo(c, "64"))
        AdverteNome(c, estabs, QStringLiteral("0923"));
    if (!PossuiServico(f, "147") && Tipo(c, "71"))
        AdverteNome(c, estabs, QStringLiteral("0492"));
    if (Tipo(c, "36") && f.CodigoSubtipo.isEmpty())
        AdverteNome(c, servEsp, QStringLiteral("0851"));
    if (Tipo(c, "36") && semServEsp)
        AdverteNome(c, servEsp, QStringLiteral("0852"));
    if (Tipo(c, "07") && semServEsp)
        AdverteNome(c, servEsp, QStringLiteral("0853"));
    if (Tipo(c, "73") && f.TotalLeitos > 0)
        AdverteNome(c, QStringLiteral("Tipo"), QStringLiteral("1104"));
    if (Tipo(c, "67"))
        AdverteNome(c, estabs, QStringLiteral("1027"));
    // Type 81 must have no sub-type and fixed values in three header fields. Each deviation gives
    // its own row, so up to four can be raised.
    if (Tipo(c, "81")) {
        if (!f.CodigoSubtipo.isEmpty())
            AdverteNome(c, estabs, QStringLiteral("1047"));
        if (e.cod_ativ != QLatin1String("04"))
            Adverte(c, QStringLiteral("Ativ Ensino"), QStringLiteral("1049"), estab);
        if (e.cod_natorg != QLatin1String("01"))
            Adverte(c, QStringLiteral("Ativ Ensino"), QStringLiteral("1050"), estab);
        if (e.reten_trib != QLatin1String("10"))
            Adverte(c, QStringLiteral("Reten Trib"), QStringLiteral("1052"), estab);
    }
    if (Tipo(c, "73") && f.TotalLeitos > 0)
        Adverte(c, QStringLiteral("Tipo"), QStringLiteral("1103"), estab);
    // True on the first class found; several classes of service 165 therefore still give one
    // warning per rule.
    const auto servico165 = [&](std::initializer_list<const char *> classes) {
        for (const char *classe : classes) {
            if (PossuiServico(f, "165", classe))
                return true;
        }
        return false;
    };
    if (servico165({"001", "002", "003", "004", "005"}) && e.cod_turnat != QLatin1String("06"))
        Adverte(c, QStringLiteral("Serviço"), QStringLiteral("1136"), estab);
    // Class 001 is left out of this list, so with cod_turnat "06" an establishment that has only
    // that class raises neither warning.
    if (servico165({"002", "003", "004", "005"}) && e.cod_turnat == QLatin1String("06"))
        Adverte(c, QStringLiteral("Serviço"), QStringLiteral("1152"), estab);
}

void AdvSecaoBaseNacional(TContextoAdvertEstab &c)
{
    // An establishment with a deactivation reason is already known as closed, so its status in the
    // national base is not compared.
    if (!c.est.cd_motivo_desab.trimmed().isEmpty())
        return;
    // Looks only at the current competence; a status "2" recorded for another month does not
    // count.
    if (ExisteRegistroRegra(dmConsultas->qryConsulta1,
                            QStringLiteral("select 1 from lprax057 where status_estab = '2' and "
                                           "competencia = :competencia and volk = :volk"),
                            {{QStringLiteral("competencia"), c.competencia}, {QStringLiteral("volk"), c.est.volk}},
                            QStringLiteral("Não Abriu lprax057"),
                            QStringLiteral("situação na base nacional (lprax057)")))
        AdverteNome(c, QStringLiteral("Serviço Esp"), QStringLiteral("0987"));
}

namespace {

// One rule of the transplant table: the habilitation that triggers it, the class and the groups
// used to look up the professionals in nprax093, and the warning code to raise.
struct THabilitacaoTransplante {
    const char *habilitacao;
    const char *classe;
    int grupos[4];
    // Number of slots of grupos in use; the rest are filled with zero and must not be queried. It
    // has to be kept in step with the group list by hand, up to the four slots of the array.
    int quantidade;
    const char *codigo;
};

// A group of professionals required by a transplant habilitation is
// missing when the establishment lacks a link with one of its occupations;
// a group without occupations is never missing.
bool GrupoFaltante(const TContextoAdvertEstab &c, const char *classe, int grupo)
{
    db::Query &q = dmConsultas->qryConsulta1;
    AbreConsultaRegra(q,
                      QStringLiteral("select cd_ativ from nprax093 where cd_serv = '135' and cd_class = :cd_class "
                                     "and sequencial = :sequencial"),
                      {{QStringLiteral("cd_class"), QString::fromLatin1(classe)}, {QStringLiteral("sequencial"), grupo}},
                      QString(), QStringLiteral("profissionais exigidos dos transplantes (nprax093)"));
    // The occupations are read in full and the shared query closed before the links are checked,
    // so that no cursor is left open during those checks.
    QStringList cbos;
    try {
        for (; !q.eof(); q.next())
            cbos << q.asString(QStringLiteral("cd_ativ")).trimmed();
    } catch (const std::exception &) {
        q.close();
        // Closes the query and passes the error on, so a failed read is not taken for a group
        // without occupations.
        throw;
    }
    q.close();
    // Every occupation of the group is required: the first one without a link decides the answer
    // and the rest are not looked up.
    for (const QString &cbo : cbos) {
        if (!EstabPossuiCBODireto(cbo, c.est.unidade_id))
            return true;
    }
    return false;
}

} // namespace

// Warns about a transplant habilitation in force when none of its groups of professionals is
// complete. The groups are alternatives, while the occupations within a group are all required.
void AdvSecaoTransplantes(TContextoAdvertEstab &c)
{
    static const THabilitacaoTransplante habilitacoes[] = {
        {"2205", "005", {2}, 1, "0982"},
        {"2208", "003", {9, 10, 11, 12}, 4, "0983"},
        {"2209", "002", {3, 4}, 2, "0984"},
        {"2211", "001", {2, 3}, 2, "0985"},
    };
    for (const THabilitacaoTransplante &h : habilitacoes) {
        // Whole codes are compared against the list gathered by AdvSecaoHabilitacoes, so
        // habilitations out of force cost no query.
        if (!c.f.HabilitacoesVigentes.contains(QString::fromLatin1(h.habilitacao)))
            continue;
        // Holds while every group seen so far is missing, and one complete group clears it. For
        // "2208", 0983 is raised only if groups 9, 10, 11 and 12 are all missing; with group 10
        // complete there is no warning.
        bool todos = true;
        for (int i = 0; i < h.quantidade; ++i) {
            if (!GrupoFaltante(c, h.classe, h.grupos[i]))
                todos = false;
        }
        if (todos)
            AdverteNome(c, QStringLiteral("Estabelecimentos"), QString::fromLatin1(h.codigo));
    }
}
