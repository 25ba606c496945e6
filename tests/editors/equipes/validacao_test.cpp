// The checks before a team is written and before a member enters the grid:
// each case changes one thing on a team that passes and expects the exact
// warning, or the write (the grid row) when it passes.
#include "EquipesFixture.h"
#include "uRegrasTipoEquipe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>

// Lookup rows are built with designated initialisers: the fields left out are empty on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
// The message that tells a written team from a refused one; gravaEResultado() looks for it.
const QString kGravado = QStringLiteral("Gravação efetuada");
const QString kPassa; // the case passes

// Worked out at run time in the format the date fields take, so the cases that deactivate a team
// "today" hold on whatever day the tests run.
QString Hoje()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Adds a mobile dental unit to the base data and two helpers: one chooses a combo item by its
// code, the other saves and sums up the outcome.
class Validacao : public EquipesTest {
protected:
    void SetUp() override
    {
        EquipesTest::SetUp();
        // The closed establishment doubles as the mobile dental unit.
        executa(QStringLiteral("insert into nprax010 (tp_unid_id, descricao) values ('40', 'UNIDADE MOVEL "
                               "TERRESTRE')"));
        executa(QStringLiteral("insert into nprax055 (tp_unid_id, cd_subtipo, ds_subtipo) values ('40', '001', "
                               "'UNIDADE MOVEL ODONTOLOGICA')"));
        // The establishment needs both the unit type 40 here and the subtype 001 in the next
        // insert. The UOM cases refer to it by the number 2077361.
        executa(QStringLiteral("update lprax004 set tp_unid_id = '40' where volk = '2077361'"));
        executa(QStringLiteral("insert into lprax052 (unidade_id, tp_unid_id, cd_subtipo, usuario) values "
                               "('%1', '40', '001', 'TESTE')").arg(QLatin1String(kUnidadeFechada)));
    }
    // Items are found by the code their text begins with. A missing code fails the test with the
    // combo's name, where a silent return would leave the earlier choice in place and blame the
    // wrong rule.
    void escolhe(QComboBox *combo, const QString &codigo)
    {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(codigo)) {
                combo->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no item " << codigo.toStdString() << " in " << combo->objectName().toStdString();
    }
    // The warning the write gave, or kPassa when the team was written.
    QString gravaEResultado()
    {
        // Messages from preparing the team must not be read as the result of the save.
        mensagens.clear();
        grava();
        // A success message anywhere in the list counts as written, even after a question. A
        // caller that cares about the question has to look at textos() itself.
        if (textos().contains(kGravado))
            return kPassa;
        return textos().join(u'|');
    }
};

// One change to a team that would otherwise pass. The expected text is kPassa, the warnings joined
// by '|', or a question followed by kGravado when the save asks first and then writes.
struct CasoEquipe {
    const char *nome;
    QString tipo, area, ativacao;
    std::function<void(Validacao &)> muda;
    QString esperado;
    // Answers for the questions the save will ask: 2 declines. Left empty, the questions count as
    // accepted, as the confirmed definitive deactivation shows.
    std::deque<int> respostas = {};
};

} // namespace

// Each case opens a fresh team, applies its change, saves, and checks both the messages and the
// number of rows written to lprax037.
TEST_F(Validacao, TheTeamChecksInTheirOrder)
{
    auto membro = [](Validacao &t, const QString &outraEquipe) {
        TProfEquipe p = Membro(QStringLiteral("33333333333"), QStringLiteral("223505"), false);
        p.prof_id = QStringLiteral("0000000000000013");
        // Entering on the activation day keeps the member from being earlier than the team.
        p.dt_entrada = t.f->dtAtivacaoEquipe->text();
        // A value here is what brings up the "CH Outra Equipe" rule; the deactivation cases pass
        // an empty one so that only the member's presence matters.
        p.volk_outraequipe = outraEquipe;
        p.data_atu = Hoje();
        t.f->GravaProfissionalNaGrade(p, false);
    };
    // Date, type and reason are filled together, so a case varies one of them without tripping
    // over another left empty.
    auto desativa = [this](Validacao &t, const QString &data, const QString &tipo, const QString &motivo) {
        t.f->dtDesativacaoEquipe->setText(data);
        escolhe(t.f->cmbTipoDesativ, tipo);
        escolhe(t.f->cmbMotivoDesativ, motivo);
    };
    const QString uom = QStringLiteral("A CH Amb da UOM deve ser entre 1 à 39 horas.");
    // The cut-off day itself is already too late: a team activated on 21/10/2011 is refused and
    // one on 20/10/2011 passes.
    const QString chOutra = QStringLiteral("Existe(m) profissional(is) com informação de CH Outra Equipe. Somente "
                                           "equipes ativadas antes de 21/10/2011 que podem possuir essa informação.");
    const QString definitiva = kAtencao + QStringLiteral("O tipo de desativação da Equipe está como definitiva. A "
                                                         "equipe não poderá mais ser alterada.\rConfirma ? ");
    const QString desvincular =
        QStringLiteral("Antes de desabilitar a equipe, é necessário desvincular todos os seus profissionais.");
    const QString motivo09 = QStringLiteral("Para esse tipo de equipe não é permitido o motivo de desativação "
                                            "\"09-FALTA EQUIPE MINIMA\".");
    // Returns the change to run later. It keeps only the pointer to the hours, which stays valid
    // because the cases pass string literals.
    auto horasUom = [](const char *h) {
        return [h](Validacao &t) {
            t.f->edtco_volk_uom->setText(QStringLiteral("2077361"));
            t.f->edtnu_ch_amb_uom->setText(QLatin1String(h));
        };
    };
    // The limits are tried from both sides where they matter: 1 and 39 UOM hours pass and 40 is
    // refused. The lambdas hold references to the helpers above, so the list must not outlive this
    // test.
    const QList<CasoEquipe> casos = {
        {"uom 40", "02", "0002", "01/03/2020", horasUom("40"), kAtencao + uom},
        {"uom 1", "02", "0002", "01/03/2020", horasUom("1"), kPassa},
        {"uom 39", "02", "0002", "01/03/2020", horasUom("39"), kPassa},
        {"uom on a team without oral health", "01", "0001", "01/03/2020", horasUom("10"),
         kAtencao + QStringLiteral("Informações de UOM são apenas para equipes com saúde bucal.")},
        {"deactivation on the activation day", "01", "0001", "01/03/2020",
         [&](Validacao &t) { desativa(t, QStringLiteral("01/03/2020"), QStringLiteral("01"), QStringLiteral("01")); },
         kAtencao + QStringLiteral("Data de desativação da equipe deve ser maior que a Data de ativação da equipe.")},
        {"deactivation today", "01", "0001", "01/03/2020",
         [&](Validacao &t) { desativa(t, Hoje(), QStringLiteral("01"), QStringLiteral("01")); }, kPassa},
        {"other team on 21/10/2011", "01", "0001", "21/10/2011",
         [&](Validacao &t) { membro(t, QStringLiteral("2077361")); }, kAtencao + chOutra},
        {"other team on 20/10/2011", "01", "0001", "20/10/2011",
         [&](Validacao &t) { membro(t, QStringLiteral("2077361")); }, kPassa},
        {"definitive deactivation not confirmed", "01", "0001", "01/03/2020",
         [&](Validacao &t) { desativa(t, Hoje(), QStringLiteral("02"), QStringLiteral("01")); }, definitiva, {2}},
        {"definitive deactivation confirmed", "01", "0001", "01/03/2020",
         [&](Validacao &t) { desativa(t, Hoje(), QStringLiteral("02"), QStringLiteral("01")); },
         definitiva + u'|' + kGravado},
        {"definitive deactivation with members", "01", "0001", "01/03/2020",
         [&](Validacao &t) {
             // With a definitive deactivation the question comes first and the refusal for the
             // remaining members only after it is accepted, so both texts are expected.
             membro(t, QString());
             desativa(t, Hoje(), QStringLiteral("02"), QStringLiteral("01"));
         },
         definitiva + u'|' + kAtencao + desvincular},
        {"temporary deactivation with members", "01", "0001", "01/03/2020",
         [&](Validacao &t) {
             // A temporary deactivation asks nothing, so the refusal stands alone.
             membro(t, QString());
             desativa(t, Hoje(), QStringLiteral("01"), QStringLiteral("01"));
         },
         kAtencao + desvincular},
        {"reason 09 on type 01", "01", "0001", "01/03/2020",
         [&](Validacao &t) { desativa(t, Hoje(), QStringLiteral("01"), QStringLiteral("09")); }, kAtencao + motivo09},
        {"no national identifier", "01", "0001", "01/03/2020", [](Validacao &t) { t.f->edtco_equipe->clear(); },
         kAtencao + QStringLiteral("Identificador Nacional de Equipe deve ser informado.")},
        {"a wrong national identifier", "01", "0001", "01/03/2020",
         [](Validacao &t) {
             // A valid identifier with its check digit moved by two.
             const QString bom = CodigoEquipe(99);
             // Keeps the first nine digits and moves the last by two, wrapping at ten: 7 becomes 9
             // and 9 becomes 1. The result always differs from the valid digit.
             t.f->edtco_equipe->setText(bom.left(9) + QString::number((bom.right(1).toInt() + 2) % 10));
         },
         kAtencao + QStringLiteral("Identificador Nacional de Equipe inválido.")},
        {"no assisted population", "01", "0001", "01/03/2020",
         [](Validacao &t) { t.f->ckbPopAssist_Geral->setChecked(false); },
         kAtencao + QStringLiteral("Tipo de População assistida não informada.")},
    };
    for (const CasoEquipe &c : casos) {
        SCOPED_TRACE(c.nome);
        novaEquipe(c.tipo, c.area, c.ativacao);
        c.muda(*this);
        // Set after the team is prepared, so the answers are there for the questions of the save.
        respostas = c.respostas;
        const QString resultado = gravaEResultado();
        // gravaEResultado() returns kPassa for these cases too, which would hide the question. The
        // branch therefore checks that the team was written and that the first message is the part
        // before '|'.
        if (c.esperado.endsWith(kGravado)) {
            EXPECT_TRUE(textos().contains(kGravado)) << resultado.toStdString();
            EXPECT_EQ(textos().first(), c.esperado.section(u'|', 0, 0));
        } else {
            EXPECT_EQ(resultado, c.esperado) << log().toStdString();
        }
        // The tables are emptied after each case, so the count is exactly 1 for a written team and
        // 0 for a refused one.
        const int gravadas = conta(QStringLiteral("select count(*) from lprax037"));
        EXPECT_EQ(gravadas, c.esperado == kPassa || c.esperado.endsWith(kGravado) ? 1 : 0);
        // Without this the next case would find its area already taken by the team just written.
        executa(QStringLiteral("delete from lprax038"));
        executa(QStringLiteral("delete from lprax037"));
        // A refused save leaves the team open, so it is cancelled before the next one starts.
        QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
    }
}

// The activation date's lower bounds belong to their types only.
TEST_F(Validacao, ActivationBoundsOfTypes05And06And07)
{
    // The first accepted day is inclusive: type 05 passes on 09/09/2003 and not the day before,
    // type 06 on 01/06/2008 and not on 31/05/2008. Type 01 passes on the very days the others are
    // refused.
    const struct {
        const char *tipo, *data;
        bool passa;
    } casos[] = {
        {"05", "08/09/2003", false}, {"05", "09/09/2003", true}, {"01", "08/09/2003", true},
        {"06", "31/05/2008", false}, {"07", "31/05/2008", false}, {"06", "01/06/2008", true},
        {"01", "31/05/2008", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.data);
        novaEquipe(QLatin1String(c.tipo), QStringLiteral("0001"), QLatin1String(c.data));
        mensagens.clear();
        // The check is called on its own, so no other rule of the save can add a message.
        EXPECT_EQ(f->ValidaDataAtivacao(), c.passa) << textos().join(u'|').toStdString();
        if (!c.passa) {
            ASSERT_EQ(textos().size(), 1);
            // The warning names the type as the combo shows it. Only its beginning is compared, so
            // the date that follows is not tested here.
            EXPECT_TRUE(textos().first().startsWith(kAtencao + QStringLiteral("A Data de ativação da equipe do tipo ")
                                                    + f->cmbTpEquipe->currentText()));
        }
        QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
    }
}

// Reason 09 only for the types that lose their minimum team; 43 and 44
// refuse 03 and 04.
TEST_F(Validacao, DeactivationReasonsByType)
{
    // The pairs go straight to the rule, without the editor. A type that takes 09 may still refuse
    // others: 06 refuses 01 and 16 refuses 03, which type 01 accepts.
    const struct {
        const char *tipo, *motivo;
        bool aceito;
    } casos[] = {
        {"06", "09", true},  {"07", "09", true},  {"16", "09", true},  {"21", "09", true},  {"24", "09", true},
        {"38", "09", true},  {"43", "09", true},  {"45", "09", true},  {"46", "09", true},  {"48", "09", true},
        {"49", "09", true},  {"01", "09", false}, {"12", "09", false}, {"39", "09", false}, {"42", "09", false},
        {"50", "09", false}, {"54", "09", false}, {"43", "03", false}, {"44", "04", false}, {"43", "05", true},
        {"06", "01", false}, {"16", "03", false}, {"01", "03", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(regrasequipe::MotivoDesativacaoRecusado(QLatin1String(c.tipo), QLatin1String(c.motivo)).isEmpty(),
                  c.aceito)
            << c.tipo << " " << c.motivo;
}

// An alteration that keeps municipality and area does not look for the
// area (the team itself holds it); moving to a taken area is refused.
TEST_F(Validacao, TheAreaCheckRunsOnlyWhenTheAreaChanges)
{
    // Both teams must exist before the alterations: 0002 is the one altered and 0001 is the area
    // already taken.
    for (const char *area : {"0001", "0002"}) {
        novaEquipe(QStringLiteral("01"), QLatin1String(area));
        ASSERT_EQ(gravaEResultado(), kPassa);
    }
    abre(f->suiBtnAlt, QStringLiteral("0002"));
    ASSERT_EQ(f->OperacaoAtual(), 2);
    // Only the reference name changes. If the area were looked up anyway, the team would be
    // refused because of its own row.
    f->edtNmRefEquipe->setText(QStringLiteral("X"));
    EXPECT_EQ(gravaEResultado(), kPassa);

    abre(f->suiBtnAlt, QStringLiteral("0002"));
    ASSERT_EQ(f->OperacaoAtual(), 2);
    mensagens.clear();
    // Stands in for the user choosing area 0001 in the search: the first call tells whether the
    // search may go on, the second hands over the chosen row.
    if (f->PreparaPesquisa(f->btnPesqArea))
        f->ConcluiPesquisa(f->btnPesqArea, QStringLiteral("0001"), QString(),
                           TInfoRl{.codigo = QStringLiteral("0001"), .info1 = QStringLiteral("355030")});
    grava();
    EXPECT_TRUE(textos().contains(kAtencao + QStringLiteral("Já existe Equipe cadastrada com essa Área para esse "
                                                            "Município.")))
        << textos().join(u'|').toStdString();
    // Besides the warning, the counts show that the refused move left each team in its own area.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax037 where cod_area = '0001'")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax037 where cod_area = '0002'")), 1);
}

namespace {

// A member case starts from a chosen professional and changes the page before the include button
// is clicked.
struct CasoMembro {
    const char *nome;
    QString tipo, ativacao, cpf, cbo, horas;
    std::function<void(Validacao &)> muda;
    QString esperado; // the messages shown, joined by '|'
    // Kept apart from the messages because a member may enter after a question was shown and
    // accepted.
    bool entra;
    std::deque<int> respostas = {};
};

} // namespace

// Unlike the team checks, these run when the include button is clicked, and no team is saved. Each
// case compares the whole list of messages and then the number of rows in the grid.
TEST_F(Validacao, TheMemberRulesInTheirOrder)
{
    const QString agente = QStringLiteral("11111111111"), enfermeira = QStringLiteral("33333333333");
    // Checks the box of option 03 and fills its hours. Hours from 1 to 8 enter, 0 and 9 are
    // refused; type 24 takes 8 but not 7, and refuses 8 when the member has 30 ambulatory hours.
    auto resMed = [](const char *horas) {
        return [horas](Validacao &t) {
            t.f->ckbCHDifer_ResMed->setChecked(true);
            t.f->edtCHDifer_ResMed->setText(QLatin1String(horas));
        };
    };
    const QString resMedFaixa = kAtencao + QStringLiteral("A Carga Horária de Resid. MultiProfissional/Médica não "
                                                          "pode ser maior que 8 horas e nem menor que 1 hora.");
    const QString outraEquipe = kAtencao + QStringLiteral("O VOLK e código da Outra Equipe na qual o profissional "
                                                          "completa a carga horária não foram informados.\rConfirma "
                                                          "mesmo assim ? ");
    const QString acs40 = kAtencao + QStringLiteral("Agente Comunitário deve possuir carga horária semanal mínima de "
                                                    "40 horas.\rConfirma mesmo assim ? ");
    // Flags the member as minimum team for the cases about oral health staff short of hours.
    auto minima = [](Validacao &t) { t.f->ckbFl_EquipeMinima->setChecked(true); };
    // A fixed activation date, not the current day.
    const QString hoje2020 = QStringLiteral("01/03/2020");
    const QList<CasoMembro> casos = {
        {"micro-area 00", "01", hoje2020, agente, "515105", "40",
         [](Validacao &t) { t.f->edtMicroArea->setText(QStringLiteral("00")); },
         kAtencao + QStringLiteral("Código de Microárea inválido."), false},
        {"micro-area 07", "01", hoje2020, agente, "515105", "40",
         [](Validacao &t) { t.f->edtMicroArea->setText(QStringLiteral("07")); }, QString(), true},
        {"option 03 with 1 hour", "01", hoje2020, enfermeira, "223505", "40", resMed("1"), QString(), true},
        {"option 03 with 8 hours", "01", hoje2020, enfermeira, "223505", "40", resMed("8"), QString(), true},
        {"option 03 with 0 hours", "01", hoje2020, enfermeira, "223505", "40", resMed("0"), resMedFaixa, false},
        {"option 03 with 9 hours", "01", hoje2020, enfermeira, "223505", "40", resMed("9"), resMedFaixa, false},
        {"option 03 in type 24 with 8 hours", "24", hoje2020, enfermeira, "223505", "40", resMed("8"), QString(), true},
        {"option 03 in type 24 with 7 hours", "24", hoje2020, enfermeira, "223505", "40", resMed("7"),
         kAtencao + QStringLiteral("A Carga Horária de Resid. MultiProfissional/Médica deve ser igual a 8 horas."),
         false},
        {"option 03 in type 24 with 30 ambulatory hours", "24", hoje2020, enfermeira, "223505", "30", resMed("8"),
         kAtencao + QStringLiteral("O profissional deve possuir Carga Horária Semanal Amb de 40hs para poder informar "
                                   "Carga Horária de Resid. MultiProfissional/Médica."),
         false},
        {"two boxes of 04 to 09, one with hours", "01", hoje2020, enfermeira, "223505", "40",
         [](Validacao &t) {
             // Two boxes are checked but only the first has hours, so the refusal must come from
             // the number of boxes and not from the hours filled in.
             t.f->ckbCHDifer_ResMult->setChecked(true);
             t.f->edtCHDifer_ResMult->setText(QStringLiteral("4"));
             t.f->ckbCHDifer_RedeUrgencia->setChecked(true);
         },
         kAtencao + QStringLiteral("Só pode ser marcada uma única Carga Horária diferenciada entre as opções 04 a 09."),
         false},
        {"leaving on the entry day", "01", hoje2020, enfermeira, "223505", "40",
         [](Validacao &t) { t.f->dtDesligamentoProf->setText(QStringLiteral("05/03/2020")); },
         kAtencao + QStringLiteral("Data de Desligamento do Profissional na Equipe deve ser maior que a Data de "
                                   "Entrada."),
         false},
        {"a resident leaving, before the date is read", "01", hoje2020, enfermeira, "223505", "40",
         [](Validacao &t) {
             // The residence is set in the database, on the link of the professional this case
             // includes. The impossible date shows the order: the resident warning appears and no
             // date warning does.
             t.executa(QStringLiteral("update lprax021 set tp_residente = '1' where prof_id = '0000000000000013'"));
             t.f->dtDesligamentoProf->setText(QStringLiteral("99/99/9999"));
         },
         kAtencao + QStringLiteral("Esse Profissional é Residente, antes de desligar o profissional na equipe, você "
                                   "deve desmarcar a opção \"Residente\" no vínculo com o estabelecimento."),
         false},
        {"complementary codes 1 and 3 equal", "01", hoje2020, enfermeira, "223505", "40",
         [](Validacao &t) {
             // Fields 1 and 3 are used, so comparing only the first code with the second would not
             // be enough.
             t.f->edtVolkAtendComp1->setText(QStringLiteral("2077361"));
             t.f->edtVolkAtendComp3->setText(QStringLiteral("2077361"));
         },
         kAtencao + QStringLiteral("Os VOLK de Atendimento Complementar não podem ser iguais."), false},
        {"oral health short of hours, question refused", "02", QStringLiteral("01/03/2010"),
         QStringLiteral("44444444444"), "223293", "30", minima, outraEquipe, false, {2}},
        {"oral health short of hours, question accepted", "02", QStringLiteral("01/03/2010"),
         QStringLiteral("44444444444"), "223293", "30", minima, outraEquipe, true},
        {"oral health in a later team, no question", "02", hoje2020, QStringLiteral("44444444444"), "223293", "30",
         minima, QString(), true},
        {"agent short of hours in type 01", "01", hoje2020, agente, "515105", "30",
         [](Validacao &t) {
             // The flag and a good micro-area leave the 30 hours as the only thing to question.
             // Declining the question keeps the agent out.
             t.f->ckbFl_EquipeMinima->setChecked(true);
             t.f->edtMicroArea->setText(QStringLiteral("07"));
         },
         acs40, false, {2}},
        {"agent short of hours in type 40", "40", hoje2020, agente, "515105", "30",
         [](Validacao &t) {
             // The same agent and hours as in type 01, but type 40 lets the member in without a
             // question.
             t.f->ckbFl_EquipeMinima->setChecked(true);
             t.f->edtMicroArea->setText(QStringLiteral("07"));
         },
         QString(), true},
    };
    for (const CasoMembro &c : casos) {
        SCOPED_TRACE(c.nome);
        novaEquipe(c.tipo, c.tipo == QLatin1String("02") ? QStringLiteral("0002") : QStringLiteral("0001"), c.ativacao);
        // The professional is chosen before the change is applied, so the choice cannot overwrite
        // what the case has just set.
        escolheProfissional(c.cpf, QLatin1String(c.cbo.toLatin1()), c.horas);
        c.muda(*this);
        respostas = c.respostas;
        mensagens.clear();
        // The entry falls on 5 March of the activation year, four days after the activations used
        // here: 01/03/2010 gives 05/03/2010. The case of leaving on the entry day relies on this
        // date.
        f->dtEntradaProf->setText(QStringLiteral("05/03/") + c.ativacao.right(4));
        QTest::mouseClick(f->btnIncluiProfEquipe, Qt::LeftButton);
        EXPECT_EQ(textos().join(u'|'), c.esperado);
        EXPECT_EQ(f->LinhasProfissionais().size(), c.entra ? 1 : 0);
        // Undoes the resident case for the cases after it; the update covers every row, whichever
        // case has just run.
        executa(QStringLiteral("update lprax021 set tp_residente = '2'"));
        // Cancelling drops the team with its member, so the next case can expect a grid of one row
        // or none.
        QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
    }
}
