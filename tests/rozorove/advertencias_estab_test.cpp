// The establishment warning rules over the fixture establishment: the
// fixture raises no warning; each case changes it (in memory, or with rows
// around the run) and names the rows raised, in order, as
// "code|section|identification".
#include "RegrasFixture.h"

#include "uAdvertenciasEstab.h"
#include "uRegras.h"

#include "FbDatabase.h"

#include <QDate>

#include <functional>
#include <vector>

namespace {

const QString kNome = QStringLiteral("HOSPITAL MUNICIPAL SAO JOSE");

QStringList linhas(const TArraytrprax05 &r)
{
    QStringList l;
    for (const TTRPRAX05 &a : r.Registros)
        l << a.ocorrencia + QLatin1Char('|') + a.campo + QLatin1Char('|') + a.identifica;
    return l;
}

// A row identified by the establishment's trade name.
QString n(const char *codigo, const QString &campo)
{
    return QString::fromLatin1(codigo) + QLatin1Char('|') + campo + QLatin1Char('|') + kNome;
}

QString l(const char *codigo, const QString &campo, const QString &identifica)
{
    return QString::fromLatin1(codigo) + QLatin1Char('|') + campo + QLatin1Char('|') + identifica;
}

QString data(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

TSrvEspecializado servico(const char *s, const char *c, const char *ambwux = "0", const char *caract = "1")
{
    TSrvEspecializado x;
    x.codservico = QString::fromLatin1(s);
    x.cod_class = QString::fromLatin1(c);
    x.DescricaoServico = QStringLiteral("SERVICO ") + x.codservico;
    x.cod_caract = QString::fromLatin1(caract);
    x.d_ambwux = QString::fromLatin1(ambwux);
    x.d_hospwux = QStringLiteral("0");
    return x;
}

TAtendimentoPrestado atendimento(const char *codatprest, const char *conven)
{
    TAtendimentoPrestado a;
    a.codatprest = QString::fromLatin1(codatprest);
    a.cod_conven = QString::fromLatin1(conven);
    return a;
}

TEquipamento equipamento(const char *cod, const char *exist, const char *uso, const char *wux, const char *tipo = "1")
{
    TEquipamento e;
    e.cod_equip = QString::fromLatin1(cod);
    e.qtde_exist = QString::fromLatin1(exist);
    e.qtde_uso = QString::fromLatin1(uso);
    e.ind_wux = QString::fromLatin1(wux);
    e.codTpEquip = QString::fromLatin1(tipo);
    return e;
}

TLeito leito(const char *cod, const char *exist, const char *wux)
{
    TLeito x;
    x.cod_leito = QString::fromLatin1(cod);
    x.qtde_exist = QString::fromLatin1(exist);
    x.qtde_wux = QString::fromLatin1(wux);
    return x;
}

TContaCorrente conta(const char *banco, const char *agencia, const char *numero)
{
    TContaCorrente x;
    x.cod_banco = QString::fromLatin1(banco);
    x.num_agenc = QString::fromLatin1(agencia);
    x.conta_cc = QString::fromLatin1(numero);
    return x;
}

THabilitacao habilitacao(const char *codigo, const char *inicio, const char *fim, const char *vigIni = "",
                         const char *vigFim = "")
{
    THabilitacao h;
    h.co_habilitacao = QString::fromLatin1(codigo);
    h.ds_habilitacao = QStringLiteral("HABILITACAO ") + h.co_habilitacao;
    h.cmpt_inicial = QString::fromLatin1(inicio);
    h.cmpt_final = QString::fromLatin1(fim);
    h.vigencia_ini = QString::fromLatin1(vigIni);
    h.vigencia_fim = QString::fromLatin1(vigFim);
    return h;
}

TGestao gestao(const char *prog, const char *estMun)
{
    TGestao g;
    g.cod_prog = QString::fromLatin1(prog);
    g.ind_EstMun = QString::fromLatin1(estMun);
    return g;
}

TSubTipoUnidade subtipo(const char *cd)
{
    TSubTipoUnidade s;
    s.cd_subtipo = QString::fromLatin1(cd);
    return s;
}

TEquipe equipe(const char *tipo, const char *munic = "355030")
{
    TEquipe t;
    t.cod_mun = QString::fromLatin1(munic);
    t.tp_equipe = QString::fromLatin1(tipo);
    t.nm_referencia = QStringLiteral("EQUIPE ") + t.tp_equipe;
    return t;
}

TProfEquipe membro(const char *nome, const char *cbo, const char *minima = "1", const char *profId = "0000099999999999")
{
    TProfEquipe m;
    m.cod_mun = QStringLiteral("355030");
    m.nome_prof = QString::fromLatin1(nome);
    m.cod_cbo = QString::fromLatin1(cbo);
    m.fl_equipeminima = QString::fromLatin1(minima);
    m.prof_id = QString::fromLatin1(profId);
    m.cpf_prof = m.prof_id.mid(5, 11);
    m.FlProvab = QStringLiteral("2");
    m.FlMaisMedicos = QStringLiteral("2");
    return m;
}

TMantenedora mantenedora()
{
    TMantenedora m;
    m.cnpj_mant = QStringLiteral("46395000000139");
    m.cod_banco = QStringLiteral("104");
    m.num_agenc = QStringLiteral("0238");
    m.conta_cc = QStringLiteral("000000012345");
    m.cod_cep = QStringLiteral("01002020");
    m.cod_mun = QStringLiteral("355030");
    m.co_natureza_jur = QStringLiteral("1031");
    return m;
}

struct Caso {
    const char *nome;
    std::function<void(TEstabelecimento &)> altera;
    QStringList esperado;
    QStringList antes = {};
    QStringList depois = {};
};

} // namespace

class AdvertenciasEstabTest : public RegrasTest {
protected:
    void SetUp() override
    {
        RegrasTest::SetUp();
        if (HasFatalFailure())
            return;
        // The postal codes of the fixture establishment and of its maintainer.
        db::Transaction tr(&dm->ibDbCep);
        tr.start();
        db::Query q(&dm->ibDbCep, &tr);
        for (const char *sql : {"insert into lprax001 (cod_cep, uf, cod_mun) values ('01301000', 'SP', '355030')",
                                "insert into lprax001 (cod_cep, uf, cod_mun) values ('01002020', 'SP', '355030')",
                                "insert into lprax001 (cod_cep, uf, cod_mun) values ('13010000', 'SP', '350950')"}) {
            q.setSql(QString::fromLatin1(sql));
            q.exec();
        }
        tr.commit();
    }

    TArraytrprax05 advertencias(const TEstabelecimento &e) { return AdverteRegrasEstabelecimento(e, true); }

    // Each case on a copy of the fixture as loaded before any case ran.
    void confere(const std::vector<Caso> &casos)
    {
        const TEstabelecimento base = fixture();
        ASSERT_EQ(base.unidade_id, QString::fromLatin1(kUnidade));
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            if (!c.antes.isEmpty())
                executa(c.antes);
            TEstabelecimento e = base;
            c.altera(e);
            const TArraytrprax05 r = advertencias(e);
            EXPECT_FALSE(r.Falhou) << r.Falha.toStdString();
            EXPECT_EQ(linhas(r), c.esperado);
            EXPECT_EQ(r.TemAdvertencia, !c.esperado.isEmpty());
            for (const TTRPRAX05 &a : r.Registros) {
                EXPECT_EQ(a.unidade_id, e.unidade_id);
                EXPECT_EQ(a.nome_mod, QStringLiteral("MOD_BAS"));
                EXPECT_EQ(a.status, QStringLiteral("1"));
                EXPECT_EQ(a.unidade_no, QString());
            }
            if (!c.depois.isEmpty())
                executa(c.depois);
        }
    }
};

TEST_F(AdvertenciasEstabTest, TheFixtureEstablishmentRaisesNoWarning)
{
    const TEstabelecimento e = fixture();
    ASSERT_EQ(e.unidade_id, QString::fromLatin1(kUnidade));
    const TArraytrprax05 r = advertencias(e);
    EXPECT_FALSE(r.Falhou) << r.Falha.toStdString();
    EXPECT_FALSE(r.TemAdvertencia);
    EXPECT_EQ(linhas(r), QStringList());
}

TEST_F(AdvertenciasEstabTest, TheListSectionsRaiseTheirWarnings)
{
    // A cooperative establishment of the base (volk 0000001) with a link of
    // CBO 131205 and one of 515105 of the professional 0000000000000001; a
    // cooperative outside the base in the national list; the national
    // programme lists; a team of another municipality; a teaching hospital.
    estabelecimento(QStringLiteral("3550300000001"), QStringLiteral("1"));
    ocupacao(QStringLiteral("515105"));
    executa(QStringList{
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, statusmov) values "
                       "('3550300000001', '0000000000000001', '131205', '010101', 'S', '1')"),
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, statusmov) values "
                       "('3550300000001', '0000000000000001', '515105', '010101', 'S', '1')"),
        QStringLiteral("insert into lprax062 (cod_mun, volk, cod_cbo, nome_fanta) values "
                       "('355030', '0000002', '225125', 'COOPERATIVA DOIS')"),
        QStringLiteral("insert into nprax096 (nu_cpf, co_municipio, perfil) values ('22233344455', '350950', 'CRM-SP')"),
        QStringLiteral("insert into nprax089 (nu_cpf, co_municipio, perfil) values ('44455566677', '355030', 'CRM-SP')"),
        QStringLiteral("insert into lprax048 (cod_mun, volk, nome_fanta, cod_cbo, cpf_prof) values "
                       "('350950', '0000099', 'UBS CAMPINAS', '225142', '33344455566')"),
        QStringLiteral("insert into lprax049 (volk, portaria, cmpt_inicial, cmpt_final) values "
                       "('7777777', 'PT 1', '201501', '209912')"),
    });
    const QDate hoje = QDate::currentDate();
    const auto cooperativa = [](const char *coop, const char *cbo) {
        TCooperativa x;
        x.coop_id = QString::fromLatin1(coop);
        x.cbo = QString::fromLatin1(cbo);
        return x;
    };
    const auto residencia = [](const char *email, const char *telefone) {
        TResidenciaTerapeutica r;
        r.no_email = QString::fromLatin1(email);
        r.telefone = QString::fromLatin1(telefone);
        return r;
    };
    const auto desligado = [](const QDate &d) {
        TEquipe t = equipe("16");
        TProfEquipe m = membro("MARIA DESLIGADA", "223505", "0");
        m.dt_desligamento = data(d);
        t.Profissionais << m;
        return t;
    };
    const auto agentes = [](int enfermeiros, int quantos) {
        TEquipe t = equipe("04");
        for (int i = 0; i < enfermeiros; ++i)
            t.Profissionais << membro("ENFERMEIRA", "223505");
        for (int i = 0; i < quantos; ++i)
            t.Profissionais << membro("AGENTE", "515105");
        return t;
    };
    const auto historico = [](const QDate &fim) {
        THistoricoContratos h;
        h.nu_cnpj_adm = QStringLiteral("11222333000181");
        h.dt_vigencia_final = data(fim);
        return h;
    };
    const QString hab2401 = QStringLiteral("HABILITACAO 2401");
    const QString equip = QStringLiteral("Falta Equip. Equipo");
    const std::vector<Caso> casos = {
        {"CNPJ of another root than the maintainer's", [](TEstabelecimento &e) { e.cnpj = QStringLiteral("46395001000100"); },
         {n("0082", QStringLiteral("CNPJ/CNPJ Mant"))}},
        {"CNPJ of the maintainer's root", [](TEstabelecimento &e) { e.cnpj = QStringLiteral("46395000999999"); }, {}},
        {"public establishment without licence",
         [](TEstabelecimento &e) { e.cod_esfadm = QStringLiteral("04"); }, {n("0083", QStringLiteral("Alvará"))}},
        {"licence valid until yesterday",
         [&](TEstabelecimento &e) {
             e.cod_esfadm = QStringLiteral("04");
             e.num_alvara = QStringLiteral("123");
             e.dt_val_lic_sani = data(hoje.addDays(-1));
         },
         {n("0083", QStringLiteral("Alvará"))}},
        {"licence valid until today",
         [&](TEstabelecimento &e) {
             e.cod_esfadm = QStringLiteral("04");
             e.num_alvara = QStringLiteral("123");
             e.dt_val_lic_sani = data(hoje);
         },
         {}},
        {"cooperatives: of the base with and without the CBO, outside the base with and without it",
         [&](TEstabelecimento &e) {
             e.Cooperativas = {cooperativa("0000001", "131205"), cooperativa("0000001", "225125"),
                               cooperativa("0000002", "225125"), cooperativa("0000003", "225125")};
         },
         {l("0509", QStringLiteral("Cooperativa"), QStringLiteral("VOLK Coop:0000001CBO Coop:225125")),
          l("0509", QStringLiteral("Cooperativa"), QStringLiteral("VOLK Coop:0000003CBO Coop:225125"))}},
        {"two residences without the professional's e-mail",
         [&](TEstabelecimento &e) { e.ResidenciasTerapeuticas = {residencia("", "11 5555"), residencia(" ", "11 5556")}; },
         {n("0879", QStringLiteral("Residência")), n("0879", QStringLiteral("Residência")),
          n("0005", QStringLiteral("Profissional")), n("0571", QStringLiteral("Estabelecimento"))}},
        {"a residence without the professional's telephone in a type outside the list",
         [&](TEstabelecimento &e) {
             e.tp_unid_id = QStringLiteral("02");
             e.ResidenciasTerapeuticas = {residencia("a@b.br", "")};
             e.ServicosEspecializados = {servico("101", "001"), servico("115", "001")};
         },
         {n("0880", QStringLiteral("Residência"))}},
        {"services 103/004, 103/009, 104/002 and 109/003",
         [](TEstabelecimento &e) {
             e.ServicosEspecializados = {servico("103", "004"), servico("103", "009"), servico("104", "002"),
                                         servico("109", "003")};
         },
         {l("0974", QStringLiteral("Serviços"), QStringLiteral("SERV:103 CLASS:004")),
          l("0975", QStringLiteral("Serviços"), QStringLiteral("SERV:103 CLASS:009")),
          l("1048", QStringLiteral("Serviços"), QStringLiteral("SERV:104 CLASS:002")),
          l("1155", QStringLiteral("Serviços"), QStringLiteral("SERV:109 CLASS:003"))}},
        {"service 114 offered to WUX without equipment 80",
         [](TEstabelecimento &e) { e.ServicosEspecializados = {servico("114", "001", "1")}; },
         {l("0425", equip, QStringLiteral("114-SERVICO 114")), n("0497", QStringLiteral("Serviços"))}},
        {"service 114 offered to WUX with equipment 80 of no quantity and not for WUX",
         [](TEstabelecimento &e) {
             e.ServicosEspecializados = {servico("114", "001", "1")};
             e.Equipamentos = {equipamento("80", "0", "0", "0")};
         },
         {l("0425", equip, QStringLiteral("114-SERVICO 114")), l("0424", equip, QStringLiteral("114-SERVICO 114")),
          n("0497", QStringLiteral("Serviços"))}},
        {"service 114 of another characteristic", [](TEstabelecimento &e) {
             e.ServicosEspecializados = {servico("114", "001", "0", "2")};
         }, {}},
        {"a programme doctor of another municipality than the team's",
         [](TEstabelecimento &e) {
             TEquipe t = equipe("70");
             TProfEquipe m = membro("JOSE MAIS MEDICOS", "225142", "0", "0000022233344455");
             m.FlMaisMedicos = QStringLiteral("1");
             m.CoMunicipioMaisMedicos = QStringLiteral("350950");
             t.Profissionais << m;
             e.Equipes = {t};
         },
         {l("1021", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 70-JOSE MAIS MEDICOS"))}},
        {"a programme doctor outside the Federal District for a team in it",
         [](TEstabelecimento &e) {
             TEquipe t = equipe("70", "530010");
             TProfEquipe m = membro("JOSE MAIS MEDICOS", "225142", "0", "0000022233344455");
             m.FlMaisMedicos = QStringLiteral("1");
             m.CoMunicipioMaisMedicos = QStringLiteral("350950");
             t.Profissionais << m;
             e.Equipes = {t};
         },
         {l("1021", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 70-JOSE MAIS MEDICOS"))}},
        {"a programme doctor of another municipality who has left the team",
         [&](TEstabelecimento &e) {
             TEquipe t = equipe("70");
             TProfEquipe m = membro("JOSE MAIS MEDICOS", "225142", "0", "0000022233344455");
             m.FlMaisMedicos = QStringLiteral("1");
             m.CoMunicipioMaisMedicos = QStringLiteral("350950");
             m.dt_desligamento = data(hoje.addDays(-3));
             t.Profissionais << m;
             e.Equipes = {t};
         },
         {}},
        {"four minimum-team members of one CBO in a type 41 team",
         [](TEstabelecimento &e) {
             TEquipe t = equipe("41");
             for (const char *nome : {"UM", "DOIS", "TRES", "QUATRO"})
                 t.Profissionais << membro(nome, "225142");
             e.Equipes = {t};
         },
         {l("0827", QStringLiteral("Profissional"), QStringLiteral("TRES")),
          l("0827", QStringLiteral("Profissional"), QStringLiteral("QUATRO"))}},
        {"a member with the same CBO in a team of another municipality",
         [](TEstabelecimento &e) {
             TEquipe t = equipe("01");
             t.Profissionais << membro("PEDRO EM CAMPINAS", "225142", "0", "0000033344455566");
             e.Equipes = {t};
         },
         {l("0087", QStringLiteral("Profissional"), QStringLiteral("PEDRO EM CAMPINAS"))}},
        {"complementary hours in an establishment that is not in the base",
         [](TEstabelecimento &e) {
             TEquipe t = equipe("02");
             TProfEquipe m = membro("ANA COMPLEMENTAR", "225125");
             TVolkCHDiferenciada ch;
             ch.tp_chdifer = QStringLiteral("01");
             ch.volk_chdifer = QStringLiteral("0000009");
             m.CHDiferenciadas << ch;
             t.Profissionais << m;
             e.Equipes = {t};
         },
         {l("0304", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 02-ANA COMPLEMENTAR")),
          l("0305", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 02-ANA COMPLEMENTAR"))}},
        {"complementary hours where the member has a link but there is no service 100",
         [](TEstabelecimento &e) {
             TEquipe t = equipe("02");
             TProfEquipe m = membro("MARIA COMPLEMENTAR", "225125", "1", "0000000000000001");
             TVolkCHDiferenciada ch;
             ch.tp_chdifer = QStringLiteral("01");
             ch.volk_chdifer = QStringLiteral("0000001");
             m.CHDiferenciadas << ch;
             t.Profissionais << m;
             e.Equipes = {t};
         },
         {l("0304", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 02-MARIA COMPLEMENTAR"))}},
        {"an agent with a link of the CBO where she is in no team",
         [](TEstabelecimento &e) {
             TEquipe t = equipe("03");
             t.Profissionais << membro("MARIA AGENTE", "515105", "1", "0000000000000001");
             e.Equipes = {t};
         },
         {l("0177", QStringLiteral("Profissional"), QStringLiteral("MARIA AGENTE"))}},
        {"the same agent with hours of type 02",
         [](TEstabelecimento &e) {
             TEquipe t = equipe("03");
             TProfEquipe m = membro("MARIA AGENTE", "515105", "1", "0000000000000001");
             TVolkCHDiferenciada ch;
             ch.tp_chdifer = QStringLiteral("02");
             m.CHDiferenciadas << ch;
             t.Profissionais << m;
             e.Equipes = {t};
         },
         {}},
        {"dismissed one month ago", [&](TEstabelecimento &e) { e.Equipes = {desligado(hoje.addMonths(-1))}; },
         {l("0685", QStringLiteral("Profissional"), QStringLiteral("MARIA DESLIGADA"))}},
        {"dismissed two months ago", [&](TEstabelecimento &e) { e.Equipes = {desligado(hoje.addMonths(-2))}; },
         {l("0686", QStringLiteral("Profissional"), QStringLiteral("MARIA DESLIGADA"))}},
        {"dismissed 20 days ago", [&](TEstabelecimento &e) { e.Equipes = {desligado(hoje.addDays(-20))}; }, {}},
        {"a team of sub-type 02 without a programme doctor",
         [](TEstabelecimento &e) {
             TEquipe t = equipe("70");
             t.co_sub_tipo_equipe = QStringLiteral("02");
             e.Equipes = {t};
         },
         {l("1158", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 70"))}},
        {"a team of sub-type 02 with a programme doctor",
         [](TEstabelecimento &e) {
             TEquipe t = equipe("70");
             t.co_sub_tipo_equipe = QStringLiteral("02");
             TProfEquipe m = membro("LUIZ PROVAB", "225142", "0", "0000044455566677");
             m.FlProvab = QStringLiteral("1");
             m.CoMunicipioProvab = QStringLiteral("355030");
             t.Profissionais << m;
             e.Equipes = {t};
         },
         {}},
        {"one nurse and 13 agents", [&](TEstabelecimento &e) { e.Equipes = {agentes(1, 13)}; },
         {l("0805", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 04"))}},
        {"one nurse and 3 agents", [&](TEstabelecimento &e) { e.Equipes = {agentes(1, 3)}; },
         {l("0806", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 04"))}},
        {"no nurse and one agent", [&](TEstabelecimento &e) { e.Equipes = {agentes(0, 1)}; },
         {l("0805", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 04"))}},
        {"one nurse and 4 agents", [&](TEstabelecimento &e) { e.Equipes = {agentes(1, 4)}; }, {}},
        {"a teaching hospital without contract and of another activity",
         [](TEstabelecimento &e) { e.volk = QStringLiteral("7777777"); },
         {l("0529", QStringLiteral("Ativ Ensino"), QStringLiteral("Estabelecimento")),
          l("0219", QStringLiteral("Ativ Ensino"), QStringLiteral("Estabelecimento"))}},
        {"a teaching hospital with contract and teaching activity",
         [](TEstabelecimento &e) {
             e.volk = QStringLiteral("7777777");
             e.cod_ativ = QStringLiteral("05");
             e.Contratos = {TContrato()};
         },
         {}},
        {"habilitation 24 ending next month",
         [](TEstabelecimento &e) { e.Habilitacoes = {habilitacao("2401", "01/2015", "10/2015", "201501")}; },
         {l("1159", QStringLiteral("Habilitação"), hab2401), n("0360", QStringLiteral("Habilit"))}},
        {"habilitation 24 ending in two months",
         [](TEstabelecimento &e) { e.Habilitacoes = {habilitacao("2401", "01/2015", "11/2015", "201501")}; },
         {l("1160", QStringLiteral("Habilitação"), hab2401), n("0360", QStringLiteral("Habilit"))}},
        {"habilitation in force from before its validity and validity ending before it",
         [](TEstabelecimento &e) { e.Habilitacoes = {habilitacao("2401", "01/2015", "12/2015", "201502", "201511")}; },
         {l("0477", QStringLiteral("Habilitação"), hab2401), l("0480", QStringLiteral("Habilitação"), hab2401),
          n("0360", QStringLiteral("Habilit"))}},
        {"habilitation ending in the current competence is not in force",
         [](TEstabelecimento &e) { e.Habilitacoes = {habilitacao("2401", "01/2015", "09/2015", "201502")}; }, {}},
        {"contractual rule in force from before its validity",
         [](TEstabelecimento &e) {
             TRegraContratual r;
             r.co_regra = QStringLiteral("7108");
             r.ds_regra = QStringLiteral("REGRA 7108");
             r.cmpt_inicial = QStringLiteral("01/2015");
             r.cmpt_final = QStringLiteral("12/2015");
             r.vigencia_ini = QStringLiteral("201502");
             e.RegrasContratuais = {r};
         },
         {l("0475", QStringLiteral("Regra"), QStringLiteral("REGRA 7108"))}},
        {"administration contracts ending today, in 10, 45 and 90 days",
         [&](TEstabelecimento &e) {
             e.HistoricoContratos = {historico(hoje), historico(hoje.addDays(10)), historico(hoje.addDays(45)),
                                     historico(hoje.addDays(90))};
         },
         {l("1058", QStringLiteral("Gestão Metas"), QStringLiteral("11222333000181")),
          l("1057", QStringLiteral("Gestão Metas"), QStringLiteral("11222333000181")),
          l("1056", QStringLiteral("Gestão Metas"), QStringLiteral("11222333000181"))}},
        {"goal management in force from before its validity",
         [](TEstabelecimento &e) {
             TGestaoMetas g;
             g.ds_gestao = QStringLiteral("METAS 1");
             g.cmpt_inicial = QStringLiteral("01/2015");
             g.cmpt_final = QStringLiteral("12/2015");
             g.vigencia_ini = QStringLiteral("201502");
             e.GestoesMetas = {g};
         },
         {l("0479", QStringLiteral("Gestão Metas"), QStringLiteral("METAS 1"))}},
    };
    confere(casos);
}
