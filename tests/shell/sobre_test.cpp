// The about box: its lines by the manager of the installation, the text
// that scrolls, and the ways it closes.
#include "MainVolkFixture.h"

#include "uDlgSobre.h"
#include "uFabricaJanelas.h"
#include "uTextoRolante.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace {

// The main window as the commands need it: made and given its rights but
// not shown, so that its first activation (the start-up checks) stays out
// of these tests.
inline TfrmMainVolk *CriaJanela(MainVolkBase &base)
{
    // The fixture owns the window; the global and the returned pointer merely refer to it and stay
    // valid as long as base.janela holds it. The global is set before the rights are applied, so
    // code that goes through it finds this window.
    base.janela = std::make_unique<TfrmMainVolk>();
    frmMainVolk = base.janela.get();
    base.janela->AplicaPermissoes();
    return base.janela.get();
}

QString ql(const char *s) { return QString::fromUtf8(s); }

// Supplies the state and municipality rows behind the place line, and a way to change the manager
// before the box is built.
class SobreTest : public MainVolkTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the rows these tests add.
        MainVolkTest::SetUp();
        executa(QStringList{
            ql("insert into nprax013 (uf, sigla, descricao) values ('35', 'SP', 'SAO PAULO')"),
            ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SAO PAULO', 'SP')"),
        });
    }
    // Reads the present manager, changes five fields and writes it back, so the other fields keep
    // their values. Call it before constructing TfrmDlgSobre, whose lines are read right after
    // construction.
    void defineGestor(const QString &indgestor)
    {
        TGestor g;
        cons->RetornaGestor(g);
        g.indgestor = indgestor;
        g.sigla_est = QStringLiteral("SP");
        g.cod_mun = QStringLiteral("355030");
        g.nomegestor = QStringLiteral("SMS CAPITAL");
        cons->AtribuiGestor(g);
    }
};

// From the version line on, the lines the manager decides, by manager type.
TEST_F(SobreTest, TheLinesFollowTheManagerType)
{
    const QString municipio = ql("Município : 355030 - SAO PAULO - SP");
    struct Caso {
        const char *indgestor;
        QString gestor;
        QString local;
    };
    // Type 1 is the one whose place line names the state instead of the municipality. Type 6 and
    // the empty type keep the "Gestor: " label with nothing after it.
    const Caso casos[] = {
        {"0", ql("Gestor: Secretaria Municipal P. Gestão"), municipio},
        {"1", ql("Gestor: Secretaria Estadual"), ql("SAO PAULO - SP")},
        {"2", ql("Gestor: Região de Saúde"), municipio},
        {"3", ql("Gestor: Secretaria Municipal"), municipio},
        {"4", ql("Gestor: Módulo Assistencial"), municipio},
        {"5", ql("Gestor: Distrito Sanitário"), municipio},
        {"6", ql("Gestor: "), municipio},
        {"7", ql("Gestor: Secretaria Municipal Pleno"), municipio},
        {"8", ql("Gestor: Capital"), municipio},
        {"9", ql("Gestor: Microrregião"), municipio},
        {"", ql("Gestor: "), municipio},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.indgestor);
        defineGestor(QString::fromLatin1(c.indgestor));
        // A new box for each case, so its lines come from the manager just set.
        TfrmDlgSobre sobre;
        QStringList linhas = sobre.SecretPanel1->Linhas();
        // indexOf gives -1 when the line is missing; asking for at least 1 also requires some line
        // above the version.
        const qsizetype versao = linhas.indexOf(ql("Programa ZARVO Versão 3.1.70"));
        ASSERT_GE(versao, 1);
        // Cutting the list at the version line makes the indexes below relative to it: 0 is the
        // version and 7 the last line, however many lines precede them.
        linhas = linhas.mid(versao);
        ASSERT_EQ(linhas.size(), 8);
        EXPECT_EQ(linhas[1], QString());
        EXPECT_EQ(linhas[2], c.gestor);
        EXPECT_EQ(linhas[3], c.local);
        EXPECT_EQ(linhas[4], ql("Identificador do gestor : SMS CAPITAL"));
        EXPECT_EQ(linhas[5], QString());
        // This line is checked for having some text, not for its wording.
        EXPECT_FALSE(linhas[6].isEmpty());
        EXPECT_EQ(linhas[7], ql("Setembro/2015"));
    }
}

TEST_F(SobreTest, TheMakersLinesNameNoOrganisation)
{
    defineGestor(QStringLiteral("3"));
    TfrmDlgSobre sobre;
    // The maker and rights lines are the program's own neutral texts.
    const QStringList linhas = sobre.SecretPanel1->Linhas();
    EXPECT_TRUE(linhas.contains(ql("Equipe de Desenvolvimento do ZARVO")));
    EXPECT_TRUE(linhas.contains(ql("Manutenção e Suporte ao Usuário")));
    EXPECT_TRUE(linhas.contains(ql("Direitos reservados aos autores do ZARVO.")));
}

// Opens the box from the menu four times and closes it in a different way each time, checking its
// frame and its scrolling while it is shown.
TEST_F(SobreTest, TheBoxIsFramelessItsTextScrollsAndAClickOrEscClosesIt)
{
    defineGestor(QStringLiteral("3"));
    TfrmMainVolk *j = CriaJanela(*this);
    struct Fecho {
        const char *nome;
        std::function<void(TfrmDlgSobre *)> fecha;
    };
    // Without a position QTest clicks the middle of a widget; for the panel a point near its
    // corner is given instead.
    const Fecho fechos[] = {
        {"text", [](TfrmDlgSobre *d) { QTest::mouseClick(d->SecretPanel1, Qt::LeftButton); }},
        {"picture", [](TfrmDlgSobre *d) { QTest::mouseClick(d->Image1, Qt::LeftButton); }},
        {"panel", [](TfrmDlgSobre *d) { QTest::mouseClick(d->Panel1, Qt::LeftButton, {}, QPoint(3, 3)); }},
        {"Esc", [](TfrmDlgSobre *d) { QTest::keyClick(d, Qt::Key_Escape); }},
    };
    for (const Fecho &f : fechos) {
        SCOPED_TRACE(f.nome);
        // All three start false, so a box that never opens fails the checks after the trigger.
        bool rolou = false, semMoldura = false, aberta = false;
        aoAbrirModal([&](QWidget *w) {
            auto *d = dynamic_cast<TfrmDlgSobre *>(w);
            ASSERT_TRUE(d) << w->objectName().toStdString();
            semMoldura = d->windowFlags().testFlag(Qt::FramelessWindowHint);
            const int antes = d->SecretPanel1->Deslocamento();
            // Compares with the offset found on opening and returns as soon as it changes, or
            // false after two seconds without movement.
            rolou = QTest::qWaitFor([&] { return d->SecretPanel1->Deslocamento() != antes; }, 2000);
            aberta = d->isVisible();
            f.fecha(d);
        });
        // The main window's about item shows the box modally.
        j->ItemMenu(QStringLiteral("mnuSobreZarvo"))->trigger();
        EXPECT_TRUE(semMoldura);
        EXPECT_TRUE(rolou);
        EXPECT_TRUE(aberta);
        EXPECT_EQ(modais.last(), QStringLiteral("frmDlgSobre"));
        // The main window was never shown, so once the box is gone no window may be left visible.
        EXPECT_TRUE(janelasVisiveis().isEmpty()) << janelasVisiveis().join(u',').toStdString();
    }
}

} // namespace
