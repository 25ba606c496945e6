// The cross-checks between establishments: criticism rows in trprax02 and
// the marks they leave, on a connected server station and on a client
// station through the server; their failures end with False, never with an
// exception, and keep what was recorded.
#include "BaseMovimento.h"

#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uTipos.h"

#include <QStringList>

using movimento::Executa;
using movimento::Valor;
using movimento::Valores;

namespace {

// Two establishments of municipality 355030 (registry numbers 0000001 and
// 0000002), one professional, the occupation of the community health agent.
const QString kU1 = QStringLiteral("3550300000001");
const QString kU2 = QStringLiteral("3550300000002");
const QString kProf = QStringLiteral("1234567890100000");
// Seven digits here, while the establishment numbers start with the first six only (355030). Code
// that cuts a registry number out of an establishment number must therefore skip six characters,
// not seven.
const QString kMun = QStringLiteral("3550308");
const QString kArea = QStringLiteral("0001");

// Builds the insert from the list of values, each column name doubling as its parameter name:
// {{"prof_id", kProf}} for lprax018 becomes "insert into lprax018 (prof_id) values (:prof_id)".
// Table and column names go into the SQL text as they are, so they must be literals of the test;
// the values travel apart, as parameters. Columns not named are left to the table's defaults.
void Insere(const QString &base, const char *tabela, Valores valores)
{
    QStringList colunas, nomes;
    for (const auto &v : valores) {
        colunas << QLatin1String(v.first);
        nomes << u':' + QLatin1String(v.first);
    }
    Executa(base,
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(QLatin1String(tabela), colunas.join(u','), nomes.join(u',')),
            valores);
}

// In these cases statusmov '1' stands for a changed establishment, while '2' and '3' both count as
// consistent; the checks put '1' on what they mark. A motivoDesab such as "01" makes the
// establishment a deactivated one.
void Estabelecimento(const QString &base, const QString &unidadeId, const char *statusMov,
                     const char *motivoDesab = "")
{
    // The registry number is what follows the six digits of the municipality: "3550300000001"
    // gives "0000001". Members, workloads and services refer to an establishment by this short
    // form, so it has to agree with the full number.
    Insere(base, "lprax004",
           {{"unidade_id", unidadeId}, {"volk", unidadeId.mid(6)}, {"statusmov", QLatin1String(statusMov)},
            {"cd_motivo_desab", QLatin1String(motivoDesab)}});
}

// Teams share one municipality and one area, so seq alone tells them apart, even between
// establishments. A case must give each of its teams a different seq, or Situacoes could not say
// which one was marked.
void Equipe(const QString &base, const char *seq, const QString &unidadeId, const char *nome,
            const char *statusMov, const QVariant &desativacao = QVariant())
{
    Insere(base, "lprax037",
           {{"cod_mun", kMun}, {"cod_area", kArea}, {"seq_equipe", QLatin1String(seq)}, {"unidade_id", unidadeId},
            {"nm_referencia", QLatin1String(nome)}, {"statusmov", QLatin1String(statusMov)},
            {"dt_desativacao", desativacao}});
}

// The professional is always kProf, so two calls with different teams put the same person in both.
// volkOutraEquipe is the seven-digit registry number of the other establishment, or an empty
// QVariant when there is no other team. A second person has to be written with Insere directly.
void Membro(const QString &base, const char *seq, const QString &unidadeId, const char *minima,
            const QVariant &volkOutraEquipe, const QVariant &desligamento = QVariant())
{
    Insere(base, "lprax038",
           {{"cod_mun", kMun}, {"cod_area", kArea}, {"seq_equipe", QLatin1String(seq)}, {"prof_id", kProf},
            {"unidade_id", unidadeId}, {"cod_cbo", QStringLiteral("223293")},
            {"fl_equipeminima", QLatin1String(minima)}, {"volk_outraequipe", volkOutraEquipe},
            {"dt_desligamento", desligamento}});
}

// The reference rows every case needs.
void Referencias(const QString &base)
{
    // The same occupation and professional that Membro writes; a change to either code must be
    // made in both places.
    Insere(base, "nprax026", {{"cod_cbo", QStringLiteral("223293")}});
    Insere(base, "lprax018", {{"prof_id", kProf}});
}

// trprax02 as "unidade_id|nome_mod|campo|status|ocorrencia|identifica|unidade_no" rows, sorted.
QString LinhasGravadas(const QString &base)
{
    // In Firebird a null joined with || makes the whole text null, and list() skips nulls, so
    // without coalesce a row with a null status or unidade_no would vanish from the result. The
    // '-' also keeps null apart from an empty text, which shows as two bars together. Repeated
    // rows are kept, and an empty table gives an empty text.
    return Valor(base, QStringLiteral(
                           "select list(x, ';') from (select unidade_id || '|' || nome_mod || '|' || campo || '|' "
                           "|| coalesce(status, '-') || '|' || ocorrencia || '|' || identifica || '|' || "
                           "coalesce(unidade_no, '-') as x from trprax02 order by 1)"));
}

// Same layout as LinhasGravadas, so one expected text serves for both, but in the order the check
// recorded the rows instead of sorted. A null field shows here as nothing, not as '-'.
QString Registros(const TArraytrprax02 &a)
{
    QStringList linhas;
    for (const TTRPRAX02 &c : a.Registros)
        linhas << QStringList{c.unidade_id, c.nome_mod, c.campo, c.status, c.ocorrencia, c.identifica, c.unidade_no}
                      .join(u'|');
    return linhas.join(u';');
}

// statusmov of the establishments and teams, "U1=.. U2=.. | seq=.. ..".
QString Situacoes(const QString &base)
{
    // The thirteenth character is the last digit of the establishment number, so "3550300000002"
    // with statusmov '3' reads "2=3". This is clear only while a case uses registry numbers below
    // ten in one municipality. Without teams the text ends right after the bar, as in "1=2 2=3 |
    // ".
    return Valor(base, QStringLiteral("select list(x, ' ') from (select substring(unidade_id from 13 for 1) || '=' "
                                      "|| statusmov as x from lprax004 order by unidade_id)"))
           + QStringLiteral(" | ")
           + Valor(base, QStringLiteral("select list(x, ' ') from (select trim(leading '0' from seq_equipe) || '=' "
                                        "|| statusmov as x from lprax037 order by seq_equipe)"));
}

} // namespace

// Gives each case a server station of its own, already connected and holding the reference rows. A
// case writes its rows through the path in volk, runs a check on the module from conecta(), then
// reads the tables back through the same path and looks at mensagens and the station's log.
class Criticas : public DmMainTest {
protected:
    void SetUp() override
    {
        DmMainTest::SetUp();
        // The rows of each case are written once the station is connected
        // (connecting puts fresh databases in place).
        dm = conectaServidor(estacao);
        // A failed assertion here leaves SetUp, and googletest then skips the body of the case but
        // still calls TearDown. The cases can therefore use dm without testing it.
        ASSERT_TRUE(dm && dm->ibDbMain.connected());
        volk = estacao.pasta() + QStringLiteral("VOLK.GDB");
        Referencias(volk);
    }
    void TearDown() override
    {
        // The module goes before the base class takes down what the module was set up on. After a
        // failed SetUp the pointer may be null, and reset() accepts that.
        dm.reset();
        DmMainTest::TearDown();
    }
    // Only hands out the module that SetUp connected; calling it again opens nothing new.
    TdmMain &conecta() { return *dm; }

    // Declared before dm, so it is destroyed after it and the station outlives the module
    // connected to it.
    Estacao estacao;
    std::unique_ptr<TdmMain> dm;
    // Full path of the station's VOLK.GDB, the value the functions above take as base.
    QString volk;
};

TEST_F(Criticas, AnEmptyBaseRecordsNothingAndEndsItsTransaction)
{
    TdmMain &d = conecta();
    // Nobody logged in: the checks stamp as the default user from now on.
    d.DefineUsuario(QString());
    TArraytrprax02 r;
    // The flag goes in already set, so finding it False afterwards shows that the check clears it
    // itself and does not just leave the caller's value.
    r.TemCritica = true;
    EXPECT_TRUE(d.RozoroveVinculosEquipes(r));
    EXPECT_FALSE(r.TemCritica);
    EXPECT_TRUE(r.Registros.isEmpty());
    EXPECT_EQ(d.RetornaUsuario(), "ZUBE");
    EXPECT_FALSE(d.ibtUpdates.active()) << "the update transaction is ended";
    r.TemCritica = true;
    EXPECT_TRUE(d.RozoroveServicosTerceirizados(r));
    EXPECT_FALSE(r.TemCritica);
    EXPECT_FALSE(d.ibtUpdates.active());
    EXPECT_EQ(Valor(volk, QStringLiteral("select count(*) from trprax02")), "0");
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(estacao.log(), "");
}

TEST_F(Criticas, AMemberOfTwoMinimumTeamsIsCriticisedOnlyWhenTheOtherSideIsOut)
{
    Estabelecimento(volk, kU1, "2");
    Estabelecimento(volk, kU2, "3");
    Equipe(volk, "1", kU1, "ESF CENTRO", "2");
    Equipe(volk, "3", kU1, "ESF SUL", "3");
    Equipe(volk, "2", kU2, "ESF NORTE", "2");
    // The two memberships point at each other: team 1 of kU1 names registry number 0000002 and
    // team 2 of kU2 names 0000001. Each side is thus tested against the state of the other.
    Membro(volk, "1", kU1, "1", QStringLiteral("0000002"));
    Membro(volk, "2", kU2, "1", QStringLiteral("0000001"));
    TdmMain &d = conecta();
    d.DefineUsuario(QStringLiteral("TESTE"));

    // Both sides consistent: nothing.
    TArraytrprax02 r;
    EXPECT_TRUE(d.RozoroveVinculosEquipes(r));
    EXPECT_FALSE(r.TemCritica);
    // A run that finds nothing must leave each statusmov as it was, the '2' and the '3' alike.
    EXPECT_EQ(Situacoes(volk), "1=2 2=3 | 1=2 2=2 3=3");

    // The other establishment changed: the member's establishment gets the
    // row and every one of its teams is marked; the other side is left.
    Executa(volk, QStringLiteral("update lprax004 set statusmov = '1' where unidade_id = :u"), {{"u", kU2}});
    EXPECT_TRUE(d.RozoroveVinculosEquipes(r));
    EXPECT_TRUE(r.TemCritica);
    // The fourth field is the team key, municipality, area and sequence run together: "3550308" +
    // "0001" + "1" gives "355030800011". The last field, unidade_no, carries the professional for
    // this criticism and not an establishment.
    const QString linha = kU1 + QStringLiteral("|MOD_BAS|Equipe|") + kMun + kArea + QStringLiteral("1|0500|ESF CENTRO|")
                          + kProf;
    EXPECT_EQ(Registros(r), linha);
    EXPECT_EQ(LinhasGravadas(volk), linha);
    // Team 3 of kU1 goes from '3' to '1' although it has no member at all, because the mark covers
    // the teams of the whole establishment. The establishment kU1 itself stays at '2'.
    EXPECT_EQ(Situacoes(volk), "1=2 2=1 | 1=1 2=2 3=1");

    // A run again records the same row again (the checks never delete).
    Executa(volk, QStringLiteral("update lprax037 set statusmov = '2' where unidade_id = :u"), {{"u", kU1}});
    // A fresh list, so that its single row can only come from the second run.
    TArraytrprax02 outra;
    EXPECT_TRUE(d.RozoroveVinculosEquipes(outra));
    EXPECT_EQ(Registros(outra), linha);
    EXPECT_EQ(LinhasGravadas(volk), linha + u';' + linha);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(estacao.log(), "");
}

TEST_F(Criticas, ASupportTeamOfAChangedFamilyTeamAndAWorkloadAtADeactivatedEstablishment)
{
    const QString kU3 = QStringLiteral("3550300000003");
    Estabelecimento(volk, kU1, "2");
    Estabelecimento(volk, kU2, "3");
    Estabelecimento(volk, kU3, "3", "01"); // deactivated
    Equipe(volk, "10", kU1, "NASF UM", "2");
    Equipe(volk, "20", kU2, "ESF ALTERADA", "1");
    Equipe(volk, "21", kU2, "ESF BOA", "3");
    Equipe(volk, "30", kU1, "ESF CH", "2");
    // The support team tied to a changed team and to a consistent one.
    for (const char *esf : {"20", "21"})
        Insere(volk, "lprax059",
               {{"cod_mun", kMun}, {"cod_area", kArea}, {"seq_equipe", QStringLiteral("10")}, {"cod_mun_esf", kMun},
                {"cod_area_esf", kArea}, {"seq_equipe_esf", QLatin1String(esf)}, {"sequencial", 1},
                {"unidade_id", kU1}});
    // A minimum-team member with differentiated workloads at the deactivated
    // establishment and at a consistent one.
    Membro(volk, "30", kU1, "1", QVariant());
    // Here volk is a registry number such as "0000003"; it is not the fixture's volk, the path of
    // the base, which the loop below still passes to Insere.
    const struct {
        const char *seq;
        QString volk;
    } cargas[] = {{"01", kU3.mid(6)}, {"02", kU2.mid(6)}};
    for (const auto &c : cargas)
        Insere(volk, "lprax043",
               {{"cod_mun", kMun}, {"cod_area", kArea}, {"seq_equipe", QStringLiteral("30")}, {"prof_id", kProf},
                {"tp_chdifer", QStringLiteral("01")}, {"seq_chdifer", QLatin1String(c.seq)},
                {"volk_chdifer", c.volk}});
    TdmMain &d = conecta();

    TArraytrprax02 r;
    EXPECT_TRUE(d.RozoroveVinculosEquipes(r));
    EXPECT_TRUE(r.TemCritica);
    // The last field is empty because this criticism concerns a team and no professional.
    // LinhasGravadas would show a null as '-', so the column must hold an empty text.
    const QString l0501 = kU1 + QStringLiteral("|MOD_BAS|Equipe|") + kMun + kArea + QStringLiteral("10|0501|NASF UM|");
    const QString l0502 = kU1 + QStringLiteral("|MOD_BAS|Equipe|") + kMun + kArea + QStringLiteral("30|0502|ESF CH|")
                          + kProf;
    // In the order recorded: 0501 before 0502.
    EXPECT_EQ(Registros(r), l0501 + u';' + l0502);
    EXPECT_EQ(LinhasGravadas(volk), l0501 + u';' + l0502);
    // Teams 10 and 30 belong to kU1 and go from '2' to '1'. Team 20 was '1' from the start and
    // team 21 keeps its '3': the teams that caused the criticism are not touched, nor is any
    // establishment.
    EXPECT_EQ(Situacoes(volk), "1=2 2=3 3=3 | 10=1 20=1 21=3 30=1");
    EXPECT_TRUE(mensagens.isEmpty());
}

namespace {

// One outsourced service: the contracting establishment kU1 takes service
// `servico`/`classe` from the registered establishment kU2.
struct CasoServico {
    const char *nome;
    const char *servico, *classe;
    // Seven digits name an establishment by its registry number and can be matched to kU2;
    // fourteen digits are a CNPJ, which the check leaves alone.
    const char *cnpjcpf;      // the provider as the contractor stores it
    // With "1" the provider offers the service itself and so needs the equipment; with "2", the
    // value the contractor's row also has, it is not criticised.
    const char *caracteristica; // of the provider's own row of the service
    const char *equipamentoEm; // "U1", "U2" or "" (nobody): equipment in use
    // Entered in the equipment catalogue in every case, even when equipamentoEm is empty and
    // nobody has it in use.
    const char *equipamento;
    bool critica;
};

} // namespace

TEST_F(Criticas, AThirdPartyWithoutTheRequiredEquipment)
{
    const CasoServico casos[] = {
        {"no equipment at the provider", "121", "003", "0000002", "1", "", "11", true},
        {"the provider's equipment serves", "121", "003", "0000002", "1", "U2", "11", false},
        {"the contractor's equipment does not serve", "121", "003", "0000002", "1", "U1", "11", true},
        {"imaging counts the contractor's equipment too", "122", "002", "0000002", "1", "U1", "41", false},
        {"imaging without equipment anywhere", "122", "002", "0000002", "1", "", "41", true},
        {"a provider that does not offer it itself", "121", "003", "0000002", "2", "", "11", false},
        {"a fourteen-digit CNPJ is never tested", "121", "003", "11222333000181", "1", "", "11", false},
        {"a classification without required equipment", "121", "005", "0000002", "1", "", "11", false},
        {"another service", "100", "003", "0000002", "1", "", "11", false},
    };
    // Each case gets a station and a base of its own, apart from the fixture's, so marks and rows
    // of one case cannot reach the next. The trace puts the case's name in a failure message.
    for (const CasoServico &c : casos) {
        SCOPED_TRACE(c.nome);
        Estacao e;
        auto d = conectaServidor(e);
        const QString base = e.pasta() + QStringLiteral("VOLK.GDB");
        Estabelecimento(base, kU1, "2");
        Estabelecimento(base, kU2, "3");
        Insere(base, "nprax018", {{"codclaserv", QLatin1String(c.classe)}, {"codservico", QLatin1String(c.servico)}});
        Insere(base, "nprax025", {{"codtpequip", QStringLiteral("1")}});
        Insere(base, "nprax023", {{"cod_equip", QLatin1String(c.equipamento)}, {"codtpequip", QStringLiteral("1")}});
        // Two rows of the same service: the contractor's names the provider in cnpjcpf, the
        // provider's names nobody. The check has to go from the first to the second to learn
        // whether the provider offers the service itself.
        const struct {
            QString unidade;
            QString cnpjcpf;
            const char *caracteristica;
        } servicos[] = {{kU1, QLatin1String(c.cnpjcpf), "2"}, {kU2, QString(), c.caracteristica}};
        for (const auto &s : servicos)
            Insere(base, "lprax032",
                   {{"unidade_id", s.unidade}, {"codservico", QLatin1String(c.servico)},
                    {"cod_caract", QLatin1String(s.caracteristica)}, {"cod_class", QLatin1String(c.classe)},
                    {"cnpjcpf", s.cnpjcpf}, {"cod_endcompl", QStringLiteral("999")}});
        const QString em = QLatin1String(c.equipamentoEm);
        if (!em.isEmpty())
            Insere(base, "lprax020",
                   {{"unidade_id", em == QLatin1String("U1") ? kU1 : kU2},
                    {"cod_equip", QLatin1String(c.equipamento)}, {"codtpequip", QStringLiteral("1")},
                    {"qtde_exist", 1}, {"qtde_uso", 1}});
        // The look-ups go through the query module, as in the program.
        TdmConsultas consultas(*d);
        dmConsultas = &consultas;
        TArraytrprax02 r;
        EXPECT_TRUE(d->RozoroveServicosTerceirizados(r));
        // The global pointer refers to a local object of this turn of the loop; left set, it would
        // dangle once that object is gone.
        dmConsultas = nullptr;
        EXPECT_EQ(r.TemCritica, c.critica);
        // No team key: status is the empty text.
        const QString linha = c.critica ? kU1 + QStringLiteral("|MOD_BAS|Serviço||0552|") + QLatin1String(c.servico)
                                              + u'/' + QLatin1String(c.classe) + u'|' + kU1
                                        : QString();
        // For service 121, classification 003, the row reads
        // "3550300000001|MOD_BAS|Serviço||0552|121/003|3550300000001": the contractor stands in
        // both the first and the last field.
        EXPECT_EQ(Registros(r), linha);
        EXPECT_EQ(LinhasGravadas(base), linha);
        // The contractor is marked; the provider never.
        EXPECT_EQ(Situacoes(base), c.critica ? "1=1 2=3 | " : "1=2 2=3 | ");
        EXPECT_TRUE(mensagens.isEmpty());
        EXPECT_EQ(e.log(), "");
        d.reset();
    }
}

namespace {

// The member of the team of kU1 whose other establishment kU2 changed.
void MembroCriticado(const QString &base)
{
    Estabelecimento(base, kU1, "2");
    // Already changed when the check runs, so a single run is enough to get the criticism.
    Estabelecimento(base, kU2, "1");
    Equipe(base, "1", kU1, "ESF CENTRO", "2");
    Equipe(base, "2", kU2, "ESF NORTE", "2");
    // kU2 gets a team but no member, which leaves exactly one 0500 row to expect.
    Membro(base, "1", kU1, "1", QStringLiteral("0000002"));
}

} // namespace

TEST_F(Criticas, ASelectionThatCannotRunGivesFalseAndKeepsTheRowsRecorded)
{
    MembroCriticado(volk);
    // The support teams' table is gone: the second selection fails.
    Executa(volk, QStringLiteral("drop table lprax059"));
    TdmMain &d = conecta();
    TArraytrprax02 r;
    // Starts as True so that the False expected below can only come from the call; had the call
    // thrown, the value would still be True and fail the test as well.
    bool resultado = true;
    EXPECT_NO_THROW(resultado = d.RozoroveVinculosEquipes(r));
    EXPECT_FALSE(resultado);
    EXPECT_TRUE(r.TemCritica) << "callers that test only TemCritica still warn";
    EXPECT_EQ(r.Registros.size(), 1);
    EXPECT_EQ(Valor(volk, QStringLiteral("select list(ocorrencia) from trprax02")), "0500");
    // The mark on team 1 was kept together with its row, so the failure of the later selection did
    // not undo the work of the first.
    EXPECT_EQ(Situacoes(volk), "1=2 2=1 | 1=1 2=2");
    EXPECT_FALSE(d.ibtUpdates.active());
    // An assertion and not an expectation, because the next statements read mensagens[0], which
    // must exist.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].tipo, TfrmDlgPadrao::MsgErro);
    EXPECT_TRUE(mensagens[0].texto.startsWith(QStringLiteral("select a.unidade_id, a.cod_mun"))) << str(mensagens[0].texto);
    EXPECT_TRUE(estacao.log().contains(QStringLiteral("uDmMain - RozoroveVinculosEquipes - 001 - ")))
        << str(estacao.log());
}

TEST_F(Criticas, ALookUpThatCannotRunEndsTheServiceCheckWithFalse)
{
    Estabelecimento(volk, kU1, "2");
    Estabelecimento(volk, kU2, "3");
    Insere(volk, "nprax018", {{"codclaserv", QStringLiteral("003")}, {"codservico", QStringLiteral("121")}});
    for (const auto &s : {std::pair{kU1, QStringLiteral("0000002")}, std::pair{kU2, QString()}})
        Insere(volk, "lprax032",
               {{"unidade_id", s.first}, {"codservico", QStringLiteral("121")},
                {"cod_caract", s.first == kU1 ? QStringLiteral("2") : QStringLiteral("1")},
                {"cod_class", QStringLiteral("003")}, {"cnpjcpf", s.second}, {"cod_endcompl", QStringLiteral("999")}});
    // The equipment table is gone: the equipment test cannot run.
    Executa(volk, QStringLiteral("drop table lprax020"));
    TdmMain &d = conecta();
    TArraytrprax02 r;
    bool resultado = true;
    EXPECT_NO_THROW(resultado = d.RozoroveServicosTerceirizados(r));
    EXPECT_FALSE(resultado);
    // Nothing was recorded before the failure, so the flag stays False here, unlike in the case
    // before. A caller can tell this result from a clean run only by the returned False.
    EXPECT_FALSE(r.TemCritica);
    EXPECT_EQ(Valor(volk, QStringLiteral("select count(*) from trprax02")), "0");
    // An equipment test that could not run does not count as missing equipment: the contractor
    // keeps its '2'.
    EXPECT_EQ(Situacoes(volk), "1=2 2=3 | ");
    EXPECT_FALSE(d.ibtUpdates.active());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].texto.contains(QStringLiteral("lprax020"))) << str(mensagens[0].texto);
    EXPECT_FALSE(mensagens[0].texto.contains(QStringLiteral("0000002"))) << "the registry number is a parameter";
    EXPECT_TRUE(estacao.log().contains(QStringLiteral("uDmMain - RozoroveServicosTerceirizados - 001 - ")));
}

TEST_F(Criticas, AFailingMarkIsShownAndTheCheckGoesOn)
{
    MembroCriticado(volk);
    // A second member in another team of kU1, criticised too.
    Equipe(volk, "3", kU1, "ESF SUL", "3");
    // Membro writes only kProf, so the second professional needs its own reference row first and
    // then a member row written by hand.
    Insere(volk, "lprax018", {{"prof_id", QStringLiteral("9999999999900000")}});
    Insere(volk, "lprax038",
           {{"cod_mun", kMun}, {"cod_area", kArea}, {"seq_equipe", QStringLiteral("3")},
            {"prof_id", QStringLiteral("9999999999900000")}, {"unidade_id", kU1},
            {"cod_cbo", QStringLiteral("223293")}, {"fl_equipeminima", QStringLiteral("1")},
            {"volk_outraequipe", QStringLiteral("0000002")}});
    // The criticism table refuses every row.
    Executa(volk, QStringLiteral("alter table trprax02 add constraint ck_teste check (ocorrencia = 'x')"));
    TdmMain &d = conecta();
    TArraytrprax02 r;
    // True says that the check went through to its end, not that its rows were stored: both are in
    // the list, none in the table, and each refusal shows one message.
    EXPECT_TRUE(d.RozoroveVinculosEquipes(r));
    EXPECT_EQ(r.Registros.size(), 2);
    EXPECT_EQ(mensagens.size(), 2);
    for (const Mensagem &m : mensagens)
        EXPECT_TRUE(m.texto.startsWith(QStringLiteral("insert into trprax02"))) << str(m.texto);
    // The marks of both rows were made and committed.
    EXPECT_EQ(Situacoes(volk), "1=2 2=1 | 1=1 2=2 3=1");
    // value(0) gives a default row if the list is empty, where direct indexing would go out of
    // range.
    TTRPRAX02 c = r.Registros.value(0);
    QString usuario;
    // The check has ended its own transaction by now, so calling GravaCriticaEquipe alone needs
    // one opened here and ended by hand below.
    ASSERT_TRUE(d.IniciaTransacao(usuario));
    // The refused insert does give False at this level; it is RozoroveVinculosEquipes that carries
    // on regardless.
    EXPECT_FALSE(d.GravaCriticaEquipe(c));
    d.FinalizaTransacao(false);
}

TEST_F(Criticas, AClientStationChecksThroughTheServer)
{
    ContaNoServidor(SenhaContaBanco());
    // The folder the server opens its bases from, apart from the client's own folder; hence the
    // bases are copied twice below.
    testsupport::TempDir bases;
    Estacao cliente;
    cliente.defineChave(QStringLiteral("0000CCCC"));
    cliente.ativa();
    cliente.copiaBases();
    cliente.copiaBases(bases.path());
    const QString servidor = testsupport::FbServer::instance().host();
    // Written before DataModuleCreate, so that the module finds the server's name and folder when
    // it connects and comes up as a client.
    cliente.escreveIni("[Servidor]\r\nMaquina=" + servidor.toLatin1() + "\r\n[PastaBD]\r\nPasta="
                       + bases.path().toLocal8Bit() + "\r\n");
    // Firebird's "host:path" form, so the test writes and reads the same base that the client
    // reaches through the server.
    const QString remota = servidor + u':' + bases.path() + QStringLiteral("/VOLK.GDB");
    // SetUp put these rows only in the fixture's own station; this base is another copy and needs
    // them again.
    Referencias(remota);
    MembroCriticado(remota);
    Estabelecimento(remota, QStringLiteral("3550300000003"), "2");
    Insere(remota, "nprax018", {{"codclaserv", QStringLiteral("003")}, {"codservico", QStringLiteral("121")}});
    // A third establishment is the contractor and kU1, as 0000001, the provider. The two checks
    // then mark different things: the teams of kU1 for 0500, the establishment 3550300000003 for
    // 0552. No equipment is entered, so the provider lacks it.
    Insere(remota, "lprax032",
           {{"unidade_id", QStringLiteral("3550300000003")}, {"codservico", QStringLiteral("121")},
            {"cod_caract", QStringLiteral("2")}, {"cod_class", QStringLiteral("003")},
            {"cnpjcpf", QStringLiteral("0000001")}, {"cod_endcompl", QStringLiteral("999")}});
    Insere(remota, "lprax032",
           {{"unidade_id", kU1}, {"codservico", QStringLiteral("121")}, {"cod_caract", QStringLiteral("1")},
            {"cod_class", QStringLiteral("003")}, {"cnpjcpf", QString()}, {"cod_endcompl", QStringLiteral("999")}});

    TdmMain cli;
    ASSERT_TRUE(cli.DataModuleCreate()) << str(mensagens.value(0).texto);
    ASSERT_FALSE(cli.EhServidor());
    TArraytrprax02 r;
    EXPECT_TRUE(cli.RozoroveVinculosEquipes(r));
    EXPECT_TRUE(r.TemCritica);
    EXPECT_TRUE(cli.RozoroveServicosTerceirizados(r));
    // The same r serves both checks; as each clears the flag first, True here comes from the
    // service check and is not left over from the team check.
    EXPECT_TRUE(r.TemCritica);
    EXPECT_EQ(Valor(remota, QStringLiteral("select list(ocorrencia || ':' || unidade_id) from "
                                           "(select ocorrencia, unidade_id from trprax02 order by 1)")),
              QStringLiteral("0500:") + kU1 + QStringLiteral(",0552:3550300000003"));
    // Establishment 3 is marked by the service check and team 1 by the team check, while kU1 keeps
    // its '2' as a provider. kU2 was '1' from the start.
    EXPECT_EQ(Situacoes(remota), "1=2 2=1 3=1 | 1=1 2=2");
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(cliente.log(), "");
}
