// The establishment rules before the specialised services, over the
// fixture establishment: each case changes the fixture (rows inserted before
// it is loaded, or the loaded record changed in memory) and names the exact
// rows raised by the sections up to the attendance types.
#include "RegrasFixture.h"

#include "uControleRozorove.h"
#include "uRegrasEstab.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

// Key of the establishment the fixture loads. The row builders below stamp it on what they make,
// and its last seven digits, 2688573, return in the certificate and telehealth rows, so the three
// must change together.
const QString kU = QStringLiteral("3550302688573");
// Name of the fixture establishment, which the rules about the establishment as a whole put in the
// row's identification. It must match the loaded name exactly, because the expected rows are
// compared as text.
const QString kNome = QStringLiteral("HOSPITAL MUNICIPAL SAO JOSE");

// Joins code and identification as "0426|HOSPITAL MUNICIPAL SAO JOSE", the shape in which the
// raised rows are compared with the expected ones.
QString L(const char *codigo, const QString &identifica)
{
    return QLatin1String(codigo) + QLatin1Char('|') + identifica;
}
// Takes the plain literals of the case table. Decoding them as UTF-8 keeps an accented
// identification equal to the one the rules raise.
QString L(const char *codigo, const char *identifica)
{
    return L(codigo, QString::fromUtf8(identifica));
}

// Rows of the competence lists, in force in the fixture's competence
// (201509) unless other bounds are given ("MM/YYYY"; "/" an empty column).
TRegraContratual Regra(const char *codigo, const char *inicio = "01/2015", const char *fim = "12/2016")
{
    // The default bounds, 01/2015 to 12/2016, enclose competence 201509. A rule starting "10/2015"
    // is not yet in force there, and one ending "12/2014" no longer is.
    TRegraContratual r;
    r.unidade_id = kU;
    r.co_regra = QLatin1String(codigo);
    r.cmpt_inicial = QLatin1String(inicio);
    r.cmpt_final = QLatin1String(fim);
    return r;
}
THabilitacao Habilitacao(const char *codigo, const char *inicio = "01/2015", const char *fim = "12/2016")
{
    // Same bounds as for contract rules. An accreditation given "/" as its end is expected not to
    // count as in force.
    THabilitacao h;
    h.unidade_id = kU;
    h.co_habilitacao = QLatin1String(codigo);
    h.cmpt_inicial = QLatin1String(inicio);
    h.cmpt_final = QLatin1String(fim);
    return h;
}
TGestaoMetas Meta(const char *codigo, const char *inicio = "01/2015", const char *fim = "12/2016")
{
    // A goal whose bounds leave out 201509 is expected to raise nothing, so a case on an expired
    // goal must give both bounds.
    TGestaoMetas g;
    g.unidade_id = kU;
    g.co_gestao = QLatin1String(codigo);
    g.cmpt_inicial = QLatin1String(inicio);
    g.cmpt_final = QLatin1String(fim);
    return g;
}
TGestao Gestao(const char *programa, const char *nivel, const char *tipo = "1")
{
    // The level is passed as text: "1" and "2" are the two levels the cases oppose, and a blank
    // stands for a programme without level, which raises 0315.
    TGestao g;
    g.unidade_id = kU;
    g.cod_prog = QLatin1String(programa);
    g.ind_EstMun = QLatin1String(nivel);
    g.tp_prog = QLatin1String(tipo);
    return g;
}
TLeito Leito(const char *codigo, const char *tipo, const char *existentes, const char *wux)
{
    // Quantities stay text, as in the record, so that a case can pass one that is no number, such
    // as "x".
    TLeito l;
    l.unidade_id = kU;
    l.cod_leito = QLatin1String(codigo);
    l.codtpleito = QLatin1String(tipo);
    l.qtde_exist = QLatin1String(existentes);
    l.qtde_wux = QLatin1String(wux);
    // The description is derived from the code, so bed "01" is identified as "01-CIRURGICO" in row
    // 0072.
    l.DescricaoLeito = l.cod_leito + QStringLiteral("-CIRURGICO");
    return l;
}
TEnderecoComplementar Endereco(const char *codigo, const char *desativacao = "")
{
    // An empty deactivation date leaves the address active. Rule 0392 identifies the address by
    // this name, not by its code.
    TEnderecoComplementar e;
    e.unidade_id = kU;
    e.Cod_EndCompl = QLatin1String(codigo);
    e.identificacao = QStringLiteral("ANEXO CENTRO");
    e.dt_desativacao = QLatin1String(desativacao);
    return e;
}
TPontoTelessaude Ponto(const char *volk)
{
    // The number given is compared both with the establishment's own, which raises 0762, and with
    // the national table, which raises 0763 when it is absent.
    TPontoTelessaude p;
    p.unidade_id = kU;
    p.volk = QLatin1String(volk);
    return p;
}
TSubTipoUnidade Subtipo(const char *tipo, const char *subtipo)
{
    // The type is given apart from the establishment's own type, because the recorded fact joins
    // the two columns of the row: "15" and "001" become "15001".
    TSubTipoUnidade s;
    s.unidade_id = kU;
    s.tp_unid_id = QLatin1String(tipo);
    s.cd_subtipo = QLatin1String(subtipo);
    return s;
}
// Support service 12, the one that rule 1051 judges against the type of the establishment. Its
// description is what the row shows.
TSrvApoio Apoio12()
{
    TSrvApoio s;
    s.unidade_id = kU;
    s.codservico = QStringLiteral("12");
    s.DescricaoServico = QStringLiteral("12-LAVANDERIA");
    return s;
}
THistoricoContratos Administradora(const char *nome)
{
    // The company number is the same whatever the name. An empty name stands for an administrator
    // the national table does not know, and rule 1055 then identifies the row by the number.
    THistoricoContratos h;
    h.unidade_id = kU;
    h.nu_cnpj_adm = QStringLiteral("11222333000181");
    h.NomeEmpresaAdm = QLatin1String(nome);
    return h;
}
TEquipamento Equipamento(const char *codigo, const char *existentes, const char *emUso)
{
    // Both quantities are text, so a case can give "x" for either of them. The description
    // becomes, for example, "75-EQUIPAMENTO".
    TEquipamento e;
    e.unidade_id = kU;
    e.cod_equip = QLatin1String(codigo);
    e.codTpEquip = QStringLiteral("1");
    e.qtde_exist = QLatin1String(existentes);
    e.qtde_uso = QLatin1String(emUso);
    e.DescricaoEquipamento = e.cod_equip + QStringLiteral("-EQUIPAMENTO");
    return e;
}

// Lists an incompatible pair. The order of the arguments matters: 7109 then 0201 is not the same
// entry as 0201 then 7109 when the rules look it up.
QString Incompativel(const char *primeira, const char *segunda)
{
    return QStringLiteral("insert into nprax098 (co_regra_1, co_regra_2) values ('%1', '%2')")
        .arg(QLatin1String(primeira), QLatin1String(segunda));
}
// The teaching certificate of the fixture establishment starts in 201401, and the end is given as
// year and month. With "201612" it covers 201509; with "201412" it has ended by then.
QString Certificado(const char *final)
{
    return QStringLiteral("insert into lprax049 (volk, cmpt_inicial, cmpt_final) values ('2688573', '201401', '%1')")
        .arg(QLatin1String(final));
}
// Adds a telehealth point to the national table, so that the rule on unknown points finds it.
QString PontoNacional(const char *volk)
{
    return QStringLiteral("insert into nprax082 (volk, nome_fanta, cod_mun) values ('%1', 'UBS', '355030')")
        .arg(QLatin1String(volk));
}

using Mudanca = std::function<void(TEstabelecimento &)>;

// One case: rows for the base, a change of the loaded record and the exact rows expected, in the
// order raised. An empty expected list states that the change must raise nothing.
struct Caso {
    const char *caso;
    QStringList linhas;  // inserted before the fixture is loaded
    Mudanca muda;        // on the loaded record
    QStringList esperado;
};


// Built on the first call and kept. Most cases change one thing on the fixture, and where a rule
// has a limit or an exception a neighbouring case shows the other side of it.
const QList<Caso> &Casos()
{
    static const QList<Caso> casos = {
        // Contract rules in force, their pairs and the exclusive rules.
        {"no contract rule in force", {Incompativel("7109", "0201")},
         [](TEstabelecimento &e) {
             // Neither rule covers 201509: 7109 ended in 12/2014 and 0201 starts in 10/2015. The
             // pair is listed as incompatible, so an empty result shows that the bounds are judged
             // before the pair.
             e.RegrasContratuais = {Regra("7109", "01/2014", "12/2014"), Regra("0201", "10/2015", "12/2016")};
         },
         {}},
        {"rule 7109 alone", {}, [](TEstabelecimento &e) { e.RegrasContratuais = {Regra("7109")}; }, {}},
        {"rule 7109 with a second rule", {},
         [](TEstabelecimento &e) { e.RegrasContratuais = {Regra("7109"), Regra("0201")}; }, {L("0426", kNome)}},
        {"rule 7109 with a second rule, the pair listed in that order", {Incompativel("7109", "0201")},
         [](TEstabelecimento &e) { e.RegrasContratuais = {Regra("7109"), Regra("0201")}; },
         {L("1024", kNome), L("0426", kNome)}},
        {"a pair listed only in reverse", {Incompativel("0201", "7109")},
         [](TEstabelecimento &e) { e.RegrasContratuais = {Regra("7109"), Regra("0201")}; }, {L("0426", kNome)}},
        {"rule 7110 with a second rule", {},
         [](TEstabelecimento &e) { e.RegrasContratuais = {Regra("0201"), Regra("7110")}; }, {L("0427", kNome)}},
        {"rule 7109 beside a rule whose end competence is empty", {},
         [](TEstabelecimento &e) { e.RegrasContratuais = {Regra("7109"), Regra("0201", "01/2015", "/")}; }, {}},
        {"a listed pair of two other rules", {Incompativel("0201", "0202")},
         [](TEstabelecimento &e) { e.RegrasContratuais = {Regra("0201"), Regra("0202")}; }, {L("1024", kNome)}},

        // Complementary addresses.
        {"an active complementary address that no service uses", {},
         [](TEstabelecimento &e) { e.EnderecosComplementares = {Endereco("001")}; },
         {L("0392", "ANEXO CENTRO")}},
        {"a deactivated complementary address", {},
         [](TEstabelecimento &e) { e.EnderecosComplementares = {Endereco("001", "01/03/2015")}; }, {}},
        {"an active complementary address where a service is given",
         {QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl) "
                         "values ('3550302688573', '100', '1', '001', '', '001')")},
         [](TEstabelecimento &e) { e.EnderecosComplementares = {Endereco("001")}; }, {}},

        // Management goals.
        {"goal 7001 without teaching and without a certificate", {},
         [](TEstabelecimento &e) { e.GestoesMetas = {Meta("7001")}; }, {L("0208", "Metas"), L("0221", kNome)}},
        {"goal 7001 of a teaching hospital with its certificate", {Certificado("201612")},
         [](TEstabelecimento &e) {
             // Activity "05" makes the establishment a teaching hospital, which removes row 0208
             // of the case above. The certificate up to 201612 removes 0221 as well.
             e.cod_ativ = QStringLiteral("05");
             e.GestoesMetas = {Meta("7001")};
         },
         {}},
        {"goal 7001 of a teaching hospital whose certificate ended", {Certificado("201412")},
         [](TEstabelecimento &e) {
             // The certificate exists but ended in 201412, so the row is 0240 rather than the 0221
             // raised in the case that has none.
             e.cod_ativ = QStringLiteral("05");
             e.GestoesMetas = {Meta("7001")};
         },
         {L("0240", kNome)}},
        {"goal 7001 no longer in force", {},
         [](TEstabelecimento &e) { e.GestoesMetas = {Meta("7001", "01/2014", "12/2014"), Meta("7003")}; }, {}},

        // Telehealth points and sub-types.
        {"the establishment as its own telehealth point", {PontoNacional("2688573")},
         [](TEstabelecimento &e) { e.PontosTelessaude = {Ponto("2688573")}; }, {L("0762", "Sub Tipos")}},
        {"a telehealth point missing from the national table", {PontoNacional("1234567")},
         [](TEstabelecimento &e) { e.PontosTelessaude = {Ponto("1234567"), Ponto("7654321")}; },
         {L("0763", "7654321")}},
        {"type 69 of sub-type 001 under sphere 04", {},
         [](TEstabelecimento &e) {
             // Sub-type 001 is given second, after 004, so the rule must look beyond the first row
             // to raise 0355.
             e.tp_unid_id = QStringLiteral("69");
             e.cod_esfadm = QStringLiteral("04");
             e.SubTiposUnidade = {Subtipo("69", "004"), Subtipo("69", "001")};
         },
         {L("0355", "Sub Tipos")}},
        {"type 69 of sub-type 001 under another sphere", {},
         [](TEstabelecimento &e) {
             // The sphere stays as the fixture has it. Type 69 with sub-type 001 is then accepted,
             // so the sphere is what decides the case above.
             e.tp_unid_id = QStringLiteral("69");
             e.SubTiposUnidade = {Subtipo("69", "001")};
         },
         {}},

        // Support services and contract administrators.
        {"support service 12 in a general hospital", {},
         [](TEstabelecimento &e) { e.ServicosApoio = {Apoio12()}; }, {L("1051", "12-LAVANDERIA")}},
        {"support service 12 in a type 72 without sub-type", {},
         [](TEstabelecimento &e) {
             // Type 72 alone does not allow support service 12; the next case adds the sub-type
             // that does.
             e.tp_unid_id = QStringLiteral("72");
             e.ServicosApoio = {Apoio12()};
         },
         {L("1051", "12-LAVANDERIA")}},
        {"support service 12 in a type 72 of sub-type 007 (counted as type 15)", {},
         [](TEstabelecimento &e) {
             // Sub-type 007 makes a type 72 count as type 15, so a rule on support services has to
             // read the type after the sub-types have been judged.
             e.tp_unid_id = QStringLiteral("72");
             e.SubTiposUnidade = {Subtipo("72", "007")};
             e.ServicosApoio = {Apoio12()};
         },
         {}},
        {"a contract administrator not in the national table", {},
         [](TEstabelecimento &e) { e.HistoricoContratos = {Administradora(""), Administradora("ADM SAUDE LTDA")}; },
         {L("1055", "11222333000181")}},

        // Equipment.
        {"more equipment in use than existing", {},
         [](TEstabelecimento &e) { e.Equipamentos[0].qtde_uso = QStringLiteral("3"); }, {L("0178", "01-RAIO X")}},
        {"equipment 75", {},
         [](TEstabelecimento &e) { e.Equipamentos << Equipamento("75", "1", "1"); },
         {L("0799", "75-EQUIPAMENTO")}},
        {"existing quantity that is no number counts as 0", {},
         [](TEstabelecimento &e) {
             // Equipment 02 has "x" existing, taken as 0, and 1 in use: 1 exceeds 0, so it raises
             // 0178. Equipment 03 has 2 existing and "x" in use, taken as 0, and raises nothing.
             e.Equipamentos = {Equipamento("02", "x", "1"), Equipamento("03", "2", "x")};
         },
         {L("0178", "02-EQUIPAMENTO")}},

        // Management levels of programmes.
        {"programme 01 at level 1 then level 2", {},
         [](TEstabelecimento &e) { e.Gestoes << Gestao("01", "2"); }, {L("0134", "01")}},
        {"programme 01 at level 1, then twice at level 2", {},
         [](TEstabelecimento &e) { e.Gestoes << Gestao("01", "2") << Gestao("01", "2"); },
         {L("0134", "01"), L("0134", "01")}},
        {"programme 03 at level 2 then level 1", {},
         [](TEstabelecimento &e) { e.Gestoes = {Gestao("03", "2"), Gestao("03", "1")}; }, {L("0134", "03")}},
        {"programme 02 at both levels", {},
         [](TEstabelecimento &e) { e.Gestoes = {Gestao("02", "1"), Gestao("02", "2")}; }, {}},
        {"a programme without level", {}, [](TEstabelecimento &e) { e.Gestoes << Gestao("04", " "); },
         {L("0315", "04")}},

        // Beds.
        {"more beds for the public system than existing", {},
         [](TEstabelecimento &e) { e.Leitos[0].qtde_wux = QStringLiteral("12"); }, {L("0139", kNome)}},
        {"a row without beds, then one with 3", {},
         [](TEstabelecimento &e) { e.Leitos = {Leito("01", "1", "0", "0"), Leito("01", "1", "3", "2")}; },
         {L("0123", kNome)}},
        {"two rows without beds, with inpatient care", {},
         [](TEstabelecimento &e) { e.Leitos = {Leito("01", "1", "0", "0"), Leito("01", "1", "x", "0")}; },
         {L("0123", kNome), L("0123", kNome), L("0042", kNome)}},
        {"a bed code of another kind than the reference's", {},
         [](TEstabelecimento &e) { e.Leitos[0].codtpleito = QStringLiteral("2"); }, {L("0072", "01-CIRURGICO")}},

        // Attendance types and agreements.
        {"inpatient care without beds", {}, [](TEstabelecimento &e) { e.Leitos.clear(); }, {L("0042", kNome)}},
        {"inpatient care for the public system without its beds", {},
         [](TEstabelecimento &e) { e.Leitos[0].qtde_wux = QStringLiteral("0"); }, {L("0132", kNome)}},
        {"the same with intensive-care accreditation 2601 in force", {},
         [](TEstabelecimento &e) {
             // Without beds for the public system the case above raises 0132. Accreditation 2601
             // in force is expected to suppress it.
             e.Leitos[0].qtde_wux = QStringLiteral("0");
             e.Habilitacoes = {Habilitacao("2601")};
         },
         {}},
        {"the same with accreditation 2601 whose end competence is empty", {},
         [](TEstabelecimento &e) {
             // The end given as "/" stands for an empty column. Such an accreditation does not
             // count as in force, so 0132 comes back.
             e.Leitos[0].qtde_wux = QStringLiteral("0");
             e.Habilitacoes = {Habilitacao("2601", "01/2015", "/")};
         },
         {L("0132", kNome)}},
        {"inpatient care of another agreement without beds for the public system", {},
         [](TEstabelecimento &e) {
             // Moves the whole list of attendances to agreement 02. If one inpatient row stayed
             // with agreement 01, the missing beds for the public system would raise 0132 again.
             e.Leitos[0].qtde_wux = QStringLiteral("0");
             for (TAtendimentoPrestado &a : e.AtendimentosPrestados)
                 a.cod_conven = QStringLiteral("02");
         },
         {}},
        {"inpatient care in a type that gives none", {},
         [](TEstabelecimento &e) { e.tp_unid_id = QStringLiteral("04"); }, {L("0043", kNome)}},
        {"outpatient care without an outpatient installation", {},
         [](TEstabelecimento &e) {
             // The type is changed too, because a general hospital without installations raises
             // nothing, as the next case shows.
             e.tp_unid_id = QStringLiteral("36");
             e.InstalacoesFisicas.clear();
         },
         {L("0046", kNome)}},
        {"outpatient care without an installation in a general hospital", {},
         [](TEstabelecimento &e) { e.InstalacoesFisicas.clear(); }, {}},
    };
    return casos;
}

} // namespace

// Runs the establishment's sections on a record without going through the driver that stores rows,
// and gives the tests below their helpers for breaking the base and reading what was shown.
class RegrasInicioTest : public RegrasTest {
protected:
    // The sections up to the attendance types, on one record, as one run
    // takes them.
    static TArraytrprax02 inicio(const TEstabelecimento &e, TFatosEstab *fatos = nullptr)
    {
        // A fresh context for each run: it holds the record, the facts and the rows, so nothing
        // found in one run reaches the next.
        TContextoEstab c;
        c.est = e;
        c.individual = true;
        // The sections run inside this wrapper so that a look-up that fails ends them and leaves a
        // result marked as failed. The rows already in the context are kept.
        ExecutaRegrasConsist(c.r, [&] {
            // The order of the list matters: later sections read facts recorded by earlier ones in
            // the same context.
            for (const TSecaoRegras &secao : SecoesRegrasEstabelecimento()) {
                secao.executa(c);
                // Tested after the call, so the attendance section itself still runs and is the
                // last one. The later sections of the list are left out, which keeps their rows
                // out of the expected lists.
                if (secao.executa == SecaoAtendimentosConvenios)
                    break;
            }
        });
        // Copied also when the run failed, so the caller then gets the facts recorded up to the
        // failure.
        if (fatos)
            *fatos = c.f;
        return c.r;
    }

    // Breaks the base under the modules: a table dropped while no
    // statement of theirs holds it.
    void quebra(const QStringList &sqls)
    {
        // The connection is closed for the change and opened again after it. The modules then meet
        // the missing table when they look something up, not at the moment of the drop.
        desconecta();
        executa(sqls);
        conecta();
    }

    // Searches the shown texts for a pattern, ignoring case. The pattern may match any part of a
    // text unless it is anchored, as "^Erro encontrado$" is.
    bool exibiu(const QString &padrao) const
    {
        const QRegularExpression re(padrao, QRegularExpression::CaseInsensitiveOption);
        return std::any_of(exibidas.cbegin(), exibidas.cend(),
                           [&](const Exibida &e) { return re.match(e.texto).hasMatch(); });
    }

    // Reads the state from the base rather than from a record: the tests expect "2" after a run
    // without rows and "1" after one that raised rows or failed.
    QString situacao() { return valor(QStringLiteral("select statusmov from lprax004 where unidade_id = '%1'").arg(kU)); }
};

// The baseline of the cases below. A row raised by the untouched fixture would appear in their
// exact lists too, so this test should be looked at first when many of them break.
TEST_F(RegrasInicioTest, TheFixtureGoesThroughTheSectionsWithoutARow)
{
    TFatosEstab f;
    const TArraytrprax02 r = inicio(fixture(), &f);
    EXPECT_FALSE(r.Falhou) << r.Falha.toStdString();
    EXPECT_EQ(codigos(r), QStringList());
    // Its satellite rows reached the sections.
    EXPECT_TRUE(f.PossuiAtend01 && f.PossuiAtend01Wux && f.PossuiAtend02);
    // The two attendance rows of the fixture; the next test changes the second one by its index.
    EXPECT_EQ(f.QtdAtendimentos, 2);
    EXPECT_FALSE(f.SemConvenio01);
    EXPECT_TRUE(f.PossuiLeitoExistente && f.PossuiLeitoWux && f.PossuiLeitoWuxOuUti && f.PossuiLeitoTipo1);
    EXPECT_TRUE(f.PossuiInstalacao && f.PossuiInstAmbulatorial);
    // A hospital with beds manages a programme of type 2 besides the basic one.
    EXPECT_TRUE(f.PossuiGestao && f.PossuiProgTipo1 && f.PossuiProgTipo2);
    EXPECT_FALSE(f.GestaoUnica);
    EXPECT_FALSE(f.PossuiNivel2);
}

TEST_F(RegrasInicioTest, TheFactsLaterSectionsReadAreRecorded)
{
    TEstabelecimento e = fixture();
    e.tp_unid_id = QStringLiteral("72");
    // Three rules, but 0202 ended in 12/2014. The count is therefore 2 and the codes in force are
    // joined as "0201_7112", the form that the check of pairs takes.
    e.RegrasContratuais = {Regra("0201"), Regra("7112"), Regra("0202", "01/2014", "12/2014")};
    // Accreditation 2402 lies within 2401 to 2424. 3505 lies within 3501 to 3506 but starts in
    // 10/2015, one month after the competence, so its fact stays false.
    e.Habilitacoes = {Habilitacao("1413"), Habilitacao("2402"), Habilitacao("3505", "10/2015", "12/2016")};
    // Two rows, so that the test can tell the last from the first: the recorded text is "15001",
    // not "72007", while the count is 2.
    e.SubTiposUnidade = {Subtipo("72", "007"), Subtipo("15", "001")};
    // Bed 84 comes twice, with 3 and then 1 for the public system. The expected quantity is 1, the
    // last row's, and not the sum 4.
    e.Leitos << Leito("84", "1", "4", "3") << Leito("84", "1", "2", "1") << Leito("64", "3", "1", "0");
    // Programme 05 is added at level 2 and with type 2, which sets the facts on level 2 and on
    // programmes of type 2.
    e.Gestoes << Gestao("05", "2", "2");
    // Only the second attendance changes its agreement, so the record has both 01 and another one.
    e.AtendimentosPrestados[1].cod_conven = QStringLiteral("02");
    e.Equipamentos << Equipamento("16", "1", "1");
    // The flag is set by hand because the builder leaves it out; the fact on equipment 16 is about
    // equipment marked for the public system.
    e.Equipamentos.last().ind_wux = QStringLiteral("1");
    TFatosEstab f;
    // The rows are ignored: this record breaks rules too, but only the facts are judged here.
    inicio(e, &f);
    EXPECT_EQ(f.QtdRegrasVigentes, 2);
    EXPECT_EQ(f.RegrasVigentes, QStringLiteral("0201_7112"));
    EXPECT_TRUE(f.PossuiRegra7112 && f.PossuiRegraNao7112);
    EXPECT_TRUE(f.PossuiHab1413 && f.PossuiHab2401a2424);
    EXPECT_FALSE(f.PossuiHab3501a3506) << "starts after the competence";
    // The sub-type of the last row, after the type became 15.
    EXPECT_EQ(f.QtdSubtipos, 2);
    EXPECT_EQ(f.TipoSubtipo, QStringLiteral("15001"));
    EXPECT_EQ(f.QtdLeitos84Wux, 1) << "of the last row of bed 84";
    EXPECT_TRUE(f.PossuiLeito84 && f.PossuiLeito64);
    EXPECT_TRUE(f.PossuiNivel2 && f.PossuiProgTipo2);
    EXPECT_FALSE(f.GestaoUnica);
    EXPECT_TRUE(f.PossuiConvenio02 && f.PossuiConvenioNao01);
    EXPECT_TRUE(f.PossuiEquip16Wux);
    EXPECT_FALSE(f.PossuiEquip02Wux);
}

// All cases on one base: the rows a case inserts go to the look-up tables
// and are deleted after it.
TEST_F(RegrasInicioTest, EachRuleRaisesItsRows)
{
    // One statement for each table that the cases insert into. A case that inserts into another
    // table needs its own here, or its rows stay for the cases after it.
    const QStringList limpa = {QStringLiteral("delete from nprax098"), QStringLiteral("delete from lprax049"),
                               QStringLiteral("delete from nprax082"), QStringLiteral("delete from lprax032")};
    for (const Caso &c : Casos()) {
        SCOPED_TRACE(c.caso);
        if (!c.linhas.isEmpty())
            executa(c.linhas);
        // Loaded after the inserts, and again for each case, so a change made by one case never
        // reaches the next record.
        TEstabelecimento e = fixture();
        ASSERT_EQ(e.unidade_id, kU);
        c.muda(e);
        const TArraytrprax02 r = inicio(e);
        EXPECT_FALSE(r.Falhou) << r.Falha.toStdString();
        // Compares the whole list: an extra row, a missing one, a repeated one or another order
        // fails the case.
        EXPECT_EQ(codigos(r), c.esperado);
        // The flag must agree with the rows in both directions, set when there are some and clear
        // when there are none.
        EXPECT_EQ(r.TemCritica, !c.esperado.isEmpty());
        for (const TTRPRAX02 &linha : r.Registros) {
            EXPECT_EQ(linha.unidade_id, kU);
            EXPECT_EQ(linha.nome_mod, QStringLiteral("MOD_BAS"));
            // Establishment rows leave this column empty; the professional's rows carry his key in
            // it.
            EXPECT_TRUE(linha.unidade_no.isEmpty());
        }
        // A rule that raises a row is no failure, so nothing may be shown to the user. A look-up
        // that failed would show its text here.
        EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
        // Emptied so that a text shown in one case is not reported again by those after it.
        exibidas.clear();
        executa(limpa);
    }
}

TEST_F(RegrasInicioTest, ContractRulePairs)
{
    // Three listed pairs: one for codes that stand side by side, and two, 0203-0206 and 0201-0207,
    // for codes at the far ends of a list of six.
    executa(QStringList{Incompativel("0201", "0202"), Incompativel("0203", "0206"), Incompativel("0201", "0207")});
    // The pair is looked up in the order given.
    EXPECT_TRUE(ParRegrasIncompativel(QStringLiteral("0201"), QStringLiteral("0202")));
    EXPECT_FALSE(ParRegrasIncompativel(QStringLiteral("0202"), QStringLiteral("0201")));

    // The codes are joined by "_" and the result is true when no pair is listed. In
    // "0203_0208_0209_0210_0211_0206" the first and the sixth form the listed pair, so the answer
    // is false.
    const struct {
        int quantidade;
        const char *codigos;
        bool resultado;
    } casos[] = {
        {0, "", true},
        {1, "0201", true},
        {2, "0201_0202", false},
        {2, "0202_0201", true},        // listed only in reverse
        {3, "0202_0204_0201", true},   // each pair is taken earlier first
        {3, "0204_0201_0202", false},  // the pair (1,2)
        {6, "0203_0208_0209_0210_0211_0206", false},
        {6, "0201_0209_0203_0204_0205_0207", false},
        // With seven codes the pairs of the seventh are not tested.
        {7, "0201_0202_0203_0204_0205_0208_0207", false},
        {7, "0201_0209_0203_0204_0205_0208_0207", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigos);
        // The number of codes is passed beside the text, so both must agree, as the count and the
        // text recorded in the facts do.
        EXPECT_EQ(VerificaParesRegras(c.quantidade, QString::fromLatin1(c.codigos)), c.resultado);
    }
    EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(RegrasInicioTest, APairThatCannotBeLookedUpFailsTheCheck)
{
    // Without the table of pairs, the number of codes decides whether the check reads the base at
    // all.
    quebra({QStringLiteral("drop table nprax098")});
    // Fewer than two codes form no pair: nothing is read.
    EXPECT_TRUE(VerificaParesRegras(1, QStringLiteral("0201")));
    EXPECT_TRUE(exibidas.isEmpty());
    // The exception leaves the check instead of a true or a false, so a base that cannot be read
    // is never taken for a compatible or an incompatible pair.
    EXPECT_THROW(VerificaParesRegras(2, QStringLiteral("0201_0202")), TFalhaConsist);
    EXPECT_TRUE(exibiu(QStringLiteral("from nprax098"))) << textos().join(u'\n').toStdString();
}

// A look-up of a section that cannot be opened: the check ends failed with
// the rows raised before it, and no later section runs (a finding of a
// later section is in every case).
namespace {

// One failing look-up: the change that makes a section need it, the statements that break it, the
// rows raised before it and a pattern for the text shown.
struct CasoFalha {
    const char *caso;
    Mudanca muda;
    QStringList quebra;
    QStringList antes;
    const char *mensagem;
};

// Found by the test library when it prints a parameter, so that a failure names the case instead
// of dumping the bytes of the structure.
void PrintTo(const CasoFalha &c, std::ostream *os) { *os << c.caso; }

// The cases follow the order of the sections. Besides the failing look-up, each record breaks a
// rule of a later section, whose row must not appear.
const QList<CasoFalha> &Falhas()
{
    static const QList<CasoFalha> falhas = {
        {"contract-rule pairs",
         [](TEstabelecimento &e) {
             // Two rules in force make the look-up of pairs necessary. It comes before the
             // exclusive rule, so the 0426 that this record would also raise is missing from the
             // expected rows.
             e.RegrasContratuais = {Regra("7109"), Regra("0201")};
             e.Equipamentos[0].qtde_uso = QStringLiteral("3");
         },
         {QStringLiteral("drop table nprax098")}, {}, "from nprax098"},
        {"services of a complementary address",
         [](TEstabelecimento &e) {
             // Here the pairs can be read, so 0426 is raised before the addresses are reached. The
             // equipment in excess would raise 0178 later and must not.
             e.RegrasContratuais = {Regra("7109"), Regra("0201")};
             e.EnderecosComplementares = {Endereco("001")};
             e.Equipamentos[0].qtde_uso = QStringLiteral("3");
         },
         {QStringLiteral("drop table lprax032")}, {L("0426", kNome)}, "from lprax032"},
        {"teaching-hospital certificate",
         [](TEstabelecimento &e) {
             // The establishment is not a teaching hospital, so 0208 is raised first; the
             // certificate is looked up after it.
             e.GestoesMetas = {Meta("7001")};
             e.Equipamentos[0].qtde_uso = QStringLiteral("3");
         },
         {QStringLiteral("drop table lprax049")}, {L("0208", "Metas")}, "lprax049"},
        {"national telehealth points",
         [](TEstabelecimento &e) {
             // A point with the establishment's own number raises 0762 before the national table
             // is read.
             e.PontosTelessaude = {Ponto("2688573")};
             e.Equipamentos[0].qtde_uso = QStringLiteral("3");
         },
         {QStringLiteral("drop table nprax082")}, {L("0762", "Sub Tipos")}, "from nprax082"},
        {"reference bed kinds",
         [](TEstabelecimento &e) {
             // Equipment is judged before beds, so its 0178 is kept this time. The finding that
             // must not appear is the 0043 of type 04, from the attendance section.
             e.Equipamentos[0].qtde_uso = QStringLiteral("3");
             e.tp_unid_id = QStringLiteral("04");
         },
         {QStringLiteral("alter table lprax002 drop constraint FKLPRAX002_2"), QStringLiteral("drop table nprax001")},
         {L("0178", "01-RAIO X")}, "^Erro encontrado$"},
    };
    return falhas;
}

} // namespace

class RegrasInicioFalhaTest : public RegrasInicioTest, public ::testing::WithParamInterface<CasoFalha> {};

// Judges one case on a base of its own, as the dropped table cannot serve another case.
TEST_P(RegrasInicioFalhaTest, EndsTheCheckFailedKeepingTheRowsBefore)
{
    const CasoFalha &c = GetParam();
    TEstabelecimento e = fixture();
    c.muda(e);
    // Broken after the fixture was loaded and changed, so that the failure comes from the rules
    // and not from the loading.
    quebra(c.quebra);
    const TArraytrprax02 r = inicio(e);
    EXPECT_TRUE(r.Falhou);
    EXPECT_FALSE(r.Falha.isEmpty());
    EXPECT_EQ(codigos(r), c.antes);
    EXPECT_TRUE(exibiu(QString::fromUtf8(c.mensagem))) << textos().join(u'\n').toStdString();
}

// The index serves as the name because the descriptions contain blanks and hyphens, which a test
// name may not have.
INSTANTIATE_TEST_SUITE_P(Falhas, RegrasInicioFalhaTest, ::testing::ValuesIn(Falhas()),
                         [](const ::testing::TestParamInfo<CasoFalha> &info) { return std::to_string(info.index); });

// The individual run of the establishment: a broken rule leaves it changed
// with its rows stored; a look-up that fails leaves it changed too, and
// the run says which look-up.
TEST_F(RegrasInicioTest, TheIndividualRunStoresTheRowsAndMarksTheEstablishment)
{
    // The untouched fixture is the consistent case: the run answers true, leaves state "2" and
    // stores no row.
    EXPECT_TRUE(RozoroveEstabIndividual(fixture(), nullptr, nullptr, TEquipe()));
    EXPECT_EQ(situacao(), QStringLiteral("2"));
    EXPECT_EQ(conta(QStringLiteral("trprax02")), 0);

    // The quantity is changed in the base this time, and fixture() is called again to load it. It
    // makes more equipment in use than existing.
    executa(QStringLiteral("update lprax020 set qtde_uso = 5 where unidade_id = '%1'").arg(kU));
    EXPECT_FALSE(RozoroveEstabIndividual(fixture(), nullptr, nullptr, TEquipe()));
    EXPECT_EQ(situacao(), QStringLiteral("1"));
    // Joins the columns into one text, so a single comparison covers key, module, code and
    // identification, and a second row would fail it.
    EXPECT_EQ(coluna(QStringLiteral("select unidade_id || '|' || nome_mod || '|' || ocorrencia || '|' || identifica "
                                    "from trprax02")),
              QStringList{kU + QStringLiteral("|MOD_BAS|0178|01-RAIO X")});
    EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(RegrasInicioTest, AFailedLookUpInTheIndividualRunNeverLeavesTheEstablishmentConsistent)
{
    // The establishment becomes its own telehealth point and is put at state "2". The "1" found at
    // the end is then the work of the run and not a state it already had.
    executa(QStringList{
        QStringLiteral("insert into lprax078 (unidade_id, volk, nome_fanta, cod_mun) values ('%1', '2688573', "
                       "'HOSPITAL MUNICIPAL SAO JOSE', '355030')")
            .arg(kU),
        QStringLiteral("update lprax004 set statusmov = '2' where unidade_id = '%1'").arg(kU)});
    const TEstabelecimento e = fixture();
    // Stops here if the point was not loaded, because the look-up of national points would then
    // not be reached.
    ASSERT_EQ(e.PontosTelessaude.size(), 1);
    quebra({QStringLiteral("drop table nprax082")});
    EXPECT_FALSE(RozoroveEstabIndividual(e, nullptr, nullptr, TEquipe()));
    EXPECT_EQ(situacao(), QStringLiteral("1"));
    // The row raised before the look-up is kept.
    EXPECT_EQ(coluna(QStringLiteral("select ocorrencia || '|' || identifica from trprax02")),
              QStringList{QStringLiteral("0762|Sub Tipos")});
    EXPECT_TRUE(exibiu(QStringLiteral("from nprax082"))) << textos().join(u'\n').toStdString();
}
