// The rules that depend on the team type, as one table each: what a type is
// tied to, whom it is allowed for, which pages it shows, which population
// boxes it accepts and which CBOs form its minimum team; the minimum-team
// limits by CBO group; and the same rules as the editor applies them.
#include "EquipesFixture.h"
#include "uRegrasTipoEquipe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Cases are built with designated initialisers: the fields left out are empty on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace regrasequipe;

namespace {

struct TLinhaTipo {
    const char *tipo;
    bool comArea, municipal, estadual;
    const char *abas;       // "VMA": Vinculação NASF, Municípios Atendidos, Apoio Ribeirinha
    const char *populacao;  // boxes 01 to 11 accepted ("1") or refused ("0"), box 11 for a non-ESF type
    const char *minimos;    // CBOs that may be flagged
    const char *naoMinimos; // CBOs that may not
};

const TLinhaTipo kTipos[] = {
    {"", false, true, true, "", "00000001110", "", "515105,225142,999999"},
    {"99", false, true, true, "", "00000001110", "", "515105"},
    {"01", true, true, false, "", "11111101110", "515105,225142,223505,322245", "223293,2235A1"},
    {"02", true, true, false, "", "11111101110", "515105,223293,322430", "225250"},
    {"04", true, true, false, "", "00000101110", "223505,515105", "225142"},
    {"06", false, true, true, "V", "00000001110", "223905,515305", "262810,515105"},
    {"12", true, true, false, "A", "11111111110", "515105,5152A1", "223410"},
    {"14", true, true, false, "M", "11111111110", "223410,324205", "5152A1"},
    {"22", true, true, true, "", "00100000110", "225170,223605", "515105"},
    {"39", true, true, false, "A", "11111111110", "5152A1,223293", ""},
    {"47", true, true, true, "", "00100000110", "999999,515105", ""},
    {"48", false, true, false, "", "11111101110", "999999,123456", ""},
};

QStringList Lista(const char *texto)
{
    return QString::fromLatin1(texto).split(u',', Qt::SkipEmptyParts);
}

} // namespace

TEST(RegrasTipoEquipe, EachTypeRowGivesItsAreaManagerPagesPopulationAndMinimumTeam)
{
    for (const TLinhaTipo &l : kTipos) {
        const QString tipo = QLatin1String(l.tipo);
        SCOPED_TRACE("type '" + tipo.toStdString() + "'");
        EXPECT_EQ(TipoEquipeComArea(tipo), l.comArea);
        EXPECT_EQ(TipoEquipePermitidoGestor(tipo, true), l.municipal);
        EXPECT_EQ(TipoEquipePermitidoGestor(tipo, false), l.estadual);
        const QString abas = QLatin1String(l.abas);
        EXPECT_EQ(TipoMostraAba(0, tipo), abas.contains(u'V'));
        EXPECT_EQ(TipoMostraAba(1, tipo), abas.contains(u'M'));
        EXPECT_EQ(TipoMostraAba(2, tipo), abas.contains(u'A'));
        for (int caixa = 1; caixa <= 11; ++caixa)
            EXPECT_EQ(PopulacaoAceita(caixa, tipo, false), l.populacao[caixa - 1] == '1') << "box " << caixa;
        for (const QString &cbo : Lista(l.minimos))
            EXPECT_TRUE(CboCompoeEquipeMinima(tipo, cbo, {})) << cbo.toStdString();
        for (const QString &cbo : Lista(l.naoMinimos))
            EXPECT_FALSE(CboCompoeEquipeMinima(tipo, cbo, {})) << cbo.toStdString();
    }
}

TEST(RegrasTipoEquipe, TheMinimumTeamGrowsWithThePenitentiaryClassificationTheGymLinksAndBox11)
{
    struct Caso {
        const char *tipo, *cbo;
        TFatosEquipeMinima fatos;
        bool esperado;
    };
    const Caso casos[] = {
        {"05", "223293", {}, false},
        {"05", "223293", {.classificacaoPenit = "002"}, true},
        {"05", "223565", {.classificacaoPenit = "001"}, true},
        {"05", "322250", {.classificacaoPenit = "003"}, false},
        {"05", "225250", {}, true},
        {"06", "262810", {}, false},
        {"06", "262810", {.vinculoAcademia = true}, true},
        {"07", "376105", {.vinculoAcademia = true}, true},
        {"01", "251510", {}, false},
        {"01", "251510", {.adolescenteEsfEab = true}, true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CboCompoeEquipeMinima(QLatin1String(c.tipo), QLatin1String(c.cbo), c.fatos), c.esperado)
            << c.tipo << " " << c.cbo << " " << c.fatos.classificacaoPenit.toStdString();
}

TEST(RegrasTipoEquipe, ServicesOfTheTypeAreTriedInTheirOrder)
{
    using Pares = QList<QPair<QString, QString>>;
    EXPECT_EQ(ServicosTipoEquipe(QStringLiteral("05")),
              (Pares{{"100", "001"}, {"100", "003"}, {"100", "002"}, {"100", "004"}}));
    EXPECT_EQ(ServicosTipoEquipe(QStringLiteral("04")), (Pares{{"102", ""}}));
    EXPECT_EQ(ServicosTipoEquipe(QStringLiteral("30")), (Pares{{"101", "008"}}));
    EXPECT_TRUE(ServicosTipoEquipe(QStringLiteral("48")).isEmpty());
    EXPECT_TRUE(ServicosTipoEquipe(QString()).isEmpty());
}

// The limits of flagged members: `outros` other flagged members of the CBO
// (another CPF each), and whether one more is refused.
TEST(RegrasTipoEquipe, TheMinimumTeamLimitsByCboGroup)
{
    struct Caso {
        const char *tipo, *cbo;
        int outros;
        bool mesmoCpf; // the flagged rows are the member's own
        bool completa;
    };
    const Caso casos[] = {
        {"01", "515105", 11, false, false}, // a twelfth agent
        {"01", "515105", 12, false, true},  // a thirteenth
        {"30", "515105", 35, false, false},
        {"30", "515105", 36, false, true},
        {"04", "515105", 29, false, false},
        {"04", "515105", 30, false, true},
        {"04", "225142", 5, false, false},  // type 04 counts only its groups
        {"01", "225170", 1, false, true},   // one member of the group 225142/225170/225130
        {"24", "225170", 1, false, false},  // two in type 24
        {"03", "322425", 1, false, false},
        {"03", "322425", 2, false, true},
        {"05", "225250", 1, true, false},   // its own row is not counted
        {"05", "225250", 1, false, true},
        {"45", "225250", 9, false, false},  // no limit outside the counted types
    };
    for (const Caso &c : casos) {
        QList<TMembroMinimo> membros;
        for (int i = 0; i < c.outros; ++i)
            membros.append({c.mesmoCpf ? QStringLiteral("99999999999") : QString::number(10000000000LL + i),
                            QLatin1String(c.cbo), QStringLiteral("1")});
        // An unflagged member and one of another group never count.
        membros.append({QStringLiteral("88888888888"), QLatin1String(c.cbo), QStringLiteral("2")});
        membros.append({QStringLiteral("77777777777"), QStringLiteral("223208"), QStringLiteral("1")});
        EXPECT_EQ(EquipeMinimaCompleta(QLatin1String(c.tipo), QStringLiteral("99999999999"), QLatin1String(c.cbo),
                                       membros, QString()),
                  c.completa)
            << c.tipo << " " << c.cbo << " with " << c.outros;
    }
    EXPECT_EQ(LimiteEquipeMinimaCbo(QStringLiteral("30"), QStringLiteral("515105")), 36);
    EXPECT_EQ(LimiteEquipeMinimaCbo(QStringLiteral("04"), QStringLiteral("515105")), 30);
    EXPECT_EQ(LimiteEquipeMinimaCbo(QStringLiteral("01"), QStringLiteral("999999")), 1);
}

// In the editor: the type chosen shows its pages and population group; a
// box the type does not accept is refused and unchecked.
TEST_F(EquipesTest, TheChosenTypeSetsPagesAndRefusesPopulationBoxes)
{
    novaEquipe(QStringLiteral("12"), QStringLiteral("0003"));
    EXPECT_TRUE(f->gpbPopAssist->isEnabled());
    const int ribeirinha = f->pgCtrlEquipe->indexOf(f->tbsInfoApoioPopRibeirinha);
    EXPECT_TRUE(f->pgCtrlEquipe->isTabVisible(ribeirinha));
    EXPECT_FALSE(f->pgCtrlEquipe->isTabVisible(f->pgCtrlEquipe->indexOf(f->tbsInfoVincESF_NASF)));
    mensagens.clear();
    f->ckbPopAssist_Ribeirinha->click();
    EXPECT_TRUE(f->ckbPopAssist_Ribeirinha->isChecked()) << textos().join(u'|').toStdString();
    EXPECT_TRUE(mensagens.isEmpty());

    novaEquipe(QStringLiteral("22"), QStringLiteral("0002"));
    EXPECT_FALSE(f->pgCtrlEquipe->isTabVisible(ribeirinha));
    EXPECT_FALSE(f->gpbNomeEquipe->isVisibleTo(f->tbsIdentificacao)) << "22 is tied to an area";
    mensagens.clear();
    f->ckbPopAssist_Situacao_Rua->click();
    EXPECT_FALSE(f->ckbPopAssist_Situacao_Rua->isChecked());
    EXPECT_EQ(textos(), QStringList{QStringLiteral("ATENÇÃO : \rPopulação Assistida não permitida para este tipo de "
                                                   "equipe.")});
    // Type 04 empties and disables the whole group.
    novaEquipe(QStringLiteral("04"), QStringLiteral("0002"));
    EXPECT_FALSE(f->gpbPopAssist->isEnabled());
}

// Type 05 at an establishment with service 100 classification 002 only:
// the classification found widens the minimum team.
TEST_F(EquipesTest, APenitentiaryTeamTakesTheClassificationItsEstablishmentOffers)
{
    mensagens.clear();
    novaEquipe(QStringLiteral("05"), QString());
    EXPECT_EQ(f->ClassificacaoPenit(), QStringLiteral("002"));
    EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
    // Without the service the type warns, and has no classification.
    executa(QStringLiteral("delete from lprax032 where codservico = '100'"));
    mensagens.clear();
    novaEquipe(QStringLiteral("05"), QString());
    EXPECT_TRUE(f->ClassificacaoPenit().isEmpty());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().second.startsWith(
        QStringLiteral("ATENÇÃO : \rEsse Estabelecimento de Saúde não possui Serviço Especializado/Classificação para "
                       "o Tipo de Equipe: 05-EPEN.")));
}
