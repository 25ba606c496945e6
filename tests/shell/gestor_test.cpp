// The manager set-up wizard over a new installation's databases: the checks
// of each page in their order, the postal code's municipality, the
// competence page's default, the first configuration's writes and a later
// run that moves the manager to another state.
#include "GestorFixture.h"

#include "uDlgCadGestor.h"
#include "uDlgCfgEstacao.h"
#include "uFabricaJanelas.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// A manager in the city of São Paulo: its postal code is one of the
// reference rows of a new installation.
struct Dados {
    // The defaults get through the checks of all pages, so a case changes just the fields it is
    // about and whatever refuses then comes from that change.
    int perfil = 0;          // 0 "Gestor", 1 "Estabelecimento", -1 none
    int cadastro = 0;        // 0 "Completo", 1 "Só Profissionais", -1 none
    int tipo = 0;            // index of the choice; -1 none
    QString identificador = QStringLiteral("SECRETARIA DE SAUDE");
    QString logradouro = QStringLiteral("RUA CAIUBI");
    QString numero = QStringLiteral("100");
    QString bairro = QStringLiteral("PERDIZES");
    QString cep = QStringLiteral("05010000");
    QString telefone = QStringLiteral("1130000000");
    QString email = QStringLiteral("gestor@saude.sp");
    QString usuario = QStringLiteral("GESTOR");
    QString senha = QStringLiteral("senha1");
    QString confirmacao = QStringLiteral("senha1");
};

// Choice indexes of the manager types.
constexpr int kSecretariaEstadual = 0;
// These are positions in rbTiposGestor, counted from 0. The manager row stores the choice
// differently: position 0 is found there as indgestor 1.
constexpr int kSecMunicipalPGestao = 4;
constexpr int kSecMunicipalPleno = 5;
constexpr int kSecretariaMunicipal = 6;

// Fills the fields of all pages at once, before any page is turned. A choice of -1 is skipped and
// not unchecked, so it means "none" just on a window where nothing is chosen yet. The complement
// and the fax are left alone, as no check asks for them.
void Preenche(TfrmDlgCadGestor &w, const Dados &d)
{
    if (d.perfil >= 0)
        (d.perfil == 0 ? w.rbPerfilGestor : w.rbPerfilEstabelecimento)->setChecked(true);
    if (d.cadastro >= 0)
        (d.cadastro == 0 ? w.rbCadastroCompleto : w.rbCadastroProfissionais)->setChecked(true);
    if (d.tipo >= 0)
        w.rbTiposGestor[d.tipo]->setChecked(true);
    w.edtIdentificador->setText(d.identificador);
    w.edtLogradouro->setText(d.logradouro);
    w.edtNumero->setText(d.numero);
    w.edtBairro->setText(d.bairro);
    w.edtCep->setText(d.cep);
    w.edtTelefone->setText(d.telefone);
    w.edtEmail->setText(d.email);
    w.edtUsuario->setText(d.usuario);
    w.edtSenha->setText(d.senha);
    w.edtConfirmacao->setText(d.confirmacao);
}

// Goes forward until the page `ate` is shown, or until a check refuses.
void AvancaAte(TfrmDlgCadGestor &w, int ate)
{
    // The forward button is the only way on, so the checks run as they do for a user. A page that
    // stays the same after the click means a refusal, and without that comparison the loop would
    // click forever. If the page is already `ate` or a later one, nothing is clicked.
    while (w.PaginaAtual() < ate) {
        const int antes = w.PaginaAtual();
        w.suiBtnGravar->click();
        if (w.PaginaAtual() == antes)
            return;
    }
}

QString Aviso(const char *texto)
{
    // The carriage return after the colon is part of the expected text, since the tests compare
    // whole messages. The source literal is read as UTF-8 to keep its accents.
    return QStringLiteral("ATENÇÃO : \r") + QString::fromUtf8(texto);
}

} // namespace

// Each row spoils the good data in one place and names the page that must hold the user. Rows that
// spoil two fields of a page pin down the order of its checks, because just the earlier field's
// message may appear.
TEST_F(GestorTest, EachPageKeepsTheUserWithTheFirstFailedCheck)
{
    struct Caso {
        const char *nome;
        int pagina; // the page whose check refuses
        std::function<void(Dados &)> muda;
        const char *aviso;
    };
    const QList<Caso> casos = {
        {"no profile", 1, [](Dados &d) { d.perfil = -1; }, "Perfil do usuário não informado."},
        {"no registration kind", 1, [](Dados &d) { d.cadastro = -1; }, "Tipo de cadastramento não informado."},
        {"no manager type", 2, [](Dados &d) { d.tipo = -1; }, "Perfil do Gestor não informado."},
        {"a blank name", 3, [](Dados &d) { d.identificador = QStringLiteral("   "); },
         "Nome do estabelecimento não informado."},
        {"no street before no number", 3,
         [](Dados &d) {
             // Both fields are empty, but only the street is complained about: its check comes
             // before the number's and ends the round.
             d.logradouro.clear();
             d.numero.clear();
         },
         "Logradouro não informado."},
        {"no district", 3, [](Dados &d) { d.bairro.clear(); }, "Bairro não informado."},
        {"no postal code", 3, [](Dados &d) { d.cep.clear(); }, "Cep não informado."},
        {"a postal code the base lacks", 3, [](Dados &d) { d.cep = QStringLiteral("99999999"); },
         "CEP inválido ou perfil informado é inválido para este CEP."},
        {"no telephone before no e-mail", 3,
         [](Dados &d) {
             // A single space counts as no telephone, just as three spaces count as no name. The
             // e-mail is empty too, which shows that the telephone is checked first.
             d.telefone = QStringLiteral(" ");
             d.email.clear();
         },
         "Telefone não informado."},
        {"no e-mail", 3, [](Dados &d) { d.email.clear(); }, "E-mail não informado."},
        {"no user", 4, [](Dados &d) { d.usuario.clear(); }, "Nome do usuário não informado."},
        {"a user of four characters", 4, [](Dados &d) { d.usuario = QStringLiteral("ABCD"); },
         "Nome do usuário deve possuir no mínimo 5 caracteres."},
        {"no password", 4, [](Dados &d) { d.senha.clear(); }, "Senha do administrador não informada."},
        {"a password of four characters", 4,
         [](Dados &d) {
             // The confirmation follows the password, so the two agree and the length of four is
             // all that can be refused.
             d.senha = QStringLiteral("abcd");
             d.confirmacao = d.senha;
         },
         "Senha deve possuir no mínimo 5 caracteres."},
        {"another confirmation", 4, [](Dados &d) { d.confirmacao = QStringLiteral("senha2"); },
         "Senha e Confirmação não conferem."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The message list outlives the window of a case, so it is emptied here. Otherwise the
        // exact comparison below would also see the previous row's warning.
        mensagens.clear();
        TfrmDlgCadGestor w;
        // The window is a local variable and is still read after it closes, so it must not delete
        // itself on closing.
        w.LiberaAoFechar = false;
        w.show();
        Dados d;
        // The change has to come before Preenche, which copies the values into the fields.
        // Altering `d` afterwards would not reach the window.
        c.muda(d);
        Preenche(w, d);
        // Page 6 lies behind all the checks, so the page reached is the one that refused. "no
        // e-mail", for example, passes pages 1 and 2 and stops at 3.
        AvancaAte(w, 6);
        EXPECT_EQ(w.PaginaAtual(), c.pagina);
        // A list of exactly one text proves two things: the earlier pages said nothing, and the
        // refusing page stopped at its first failure.
        EXPECT_EQ(textos(), QStringList{Aviso(c.aviso)});
        EXPECT_TRUE(w.isVisible());
    }
    // Five characters pass the administrator's page.
    mensagens.clear();
    TfrmDlgCadGestor w;
    w.LiberaAoFechar = false;
    Dados d;
    // This is the lower limit from the accepting side: "ABCDE" and "abcde" have five characters,
    // one more than the "ABCD" and "abcd" refused above.
    d.usuario = QStringLiteral("ABCDE");
    d.senha = d.confirmacao = QStringLiteral("abcde");
    Preenche(w, d);
    AvancaAte(w, 5);
    EXPECT_EQ(w.PaginaAtual(), 5);
    EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
}

TEST_F(GestorTest, ThePactOfTheMunicipalityRefusesTheManagerTypesItExcludes)
{
    const struct {
        const char *nome;
        const char *pacto;
        int tipo;
        const char *aviso; // empty: the page passes
    } casos[] = {
        {"municipal secretariat with a pact", "S", kSecretariaMunicipal,
         "Perfil do Gestor inválido. Município com Pacto de Gestão."},
        {"pact secretariat without one", "N", kSecMunicipalPGestao,
         "Perfil do Gestor inválido. Município sem Pacto de Gestão."},
        {"state secretariat, whatever the pact", "S", kSecretariaEstadual, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The default postal code belongs to municipality 355030, so this is the row that the
        // wizard's check meets. It is changed before the window exists.
        executa(QStringLiteral("update nprax005 set tp_pacto = '%1' where cod_mun = '355030'")
                    .arg(QLatin1String(c.pacto)));
        mensagens.clear();
        TfrmDlgCadGestor w;
        w.LiberaAoFechar = false;
        Dados d;
        d.tipo = c.tipo;
        Preenche(w, d);
        AvancaAte(w, 4);
        if (*c.aviso) {
            // The manager type is chosen on page 2, yet the refusal comes on page 3: the pact
            // belongs to the municipality, which is known only once the postal code is entered.
            EXPECT_EQ(w.PaginaAtual(), 3);
            EXPECT_EQ(textos(), QStringList{Aviso(c.aviso)});
        } else {
            EXPECT_EQ(w.PaginaAtual(), 4);
            EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
            // Read from the postal-code database.
            EXPECT_EQ(w.MunicipioCep(), "355030");
        }
    }
}

// The municipal types are measured by the municipality's full management at
// origin; a new installation does not know it yet (the national
// municipalities base brings it), and then no municipal type is refused.
TEST_F(GestorTest, TheFullManagementAtOriginDecidesTheMunicipalTypesAndAnUnknownOneRefusesNone)
{
    // With "S" the plain municipal secretariat (6) is refused, with "N" the full-management one
    // (5), and the pact secretariat (4) passes in both. The pact column is not set here. Types 4
    // and 6 both pass while the full management is null, so the pact's starting value excludes
    // neither of them.
    const struct {
        const char *pleno; // nullptr: the column is empty
        int tipo;
        bool passa;
    } casos[] = {
        {nullptr, kSecretariaMunicipal, true},  {nullptr, kSecMunicipalPleno, true},
        {nullptr, kSecMunicipalPGestao, true},  {"", kSecretariaMunicipal, true},
        {"S", kSecMunicipalPleno, true},        {"S", kSecretariaMunicipal, false},
        {"S", kSecMunicipalPGestao, true},      {"N", kSecretariaMunicipal, true},
        {"N", kSecMunicipalPleno, false},       {"N", kSecMunicipalPGestao, true},
    };
    for (const auto &c : casos) {
        // The rows have no names, so the trace is built from the value and the type. The null
        // pointer is replaced first, because a std::string cannot be made from it.
        SCOPED_TRACE(std::string(c.pleno ? c.pleno : "null") + " type " + std::to_string(c.tipo));
        // Null needs a statement of its own: put through the quoted '%1' it would be stored as
        // text.
        executa(c.pleno ? QStringLiteral("update nprax005 set tp_pleno_origem = '%1' where cod_mun = '355030'")
                              .arg(QLatin1String(c.pleno))
                        : QStringLiteral("update nprax005 set tp_pleno_origem = null where cod_mun = '355030'"));
        mensagens.clear();
        TfrmDlgCadGestor w;
        w.LiberaAoFechar = false;
        Dados d;
        d.tipo = c.tipo;
        Preenche(w, d);
        AvancaAte(w, 4);
        if (c.passa) {
            EXPECT_EQ(w.PaginaAtual(), 4) << textos().join(u'|').toStdString();
            EXPECT_EQ(w.MunicipioCep(), "355030");
        } else {
            EXPECT_EQ(w.PaginaAtual(), 3);
            // The text is the same as for a postal code the base lacks. Here it can only mean the
            // type, because the same postal code passes in other rows.
            EXPECT_EQ(textos(), QStringList{Aviso("CEP inválido ou perfil informado é inválido para este CEP.")});
        }
    }
}

// An open competence is a volkhist row whose dt_geracao is null, and it wins over the calendar: in
// January 2016 the page shows 09/2015. Without one, January 2016 goes back over the year's end to
// 12/2015, and 31 July 2016 gives 06/2016 although June has no 31st.
TEST_F(GestorTest, TheCompetencePageShowsTheOpenMonthOrTheMonthBeforeToday)
{
    const struct {
        const char *nome;
        const char *aberta; // open competence of volkhist; empty: none
        QDate hoje;
        const char *mes, *ano;
    } casos[] = {
        {"open 201509", "201509", QDate(2016, 1, 15), "09", "2015"},
        {"none in January", "", QDate(2016, 1, 15), "12", "2015"},
        {"none in July", "", QDate(2016, 7, 31), "06", "2016"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the row that the previous case inserted, or 201509 would still be open in the
        // cases that expect none.
        executa(QStringLiteral("delete from volkhist"));
        if (*c.aberta)
            executa(QStringLiteral("insert into volkhist (competencia, dt_geracao) values ('%1', null)")
                        .arg(QLatin1String(c.aberta)));
        // The day is kept by the class and not by a window, so it can be fixed before the wizard
        // is built.
        TfrmDlgCadGestor::DefineHoje(c.hoje);
        TfrmDlgCadGestor w;
        w.LiberaAoFechar = false;
        Preenche(w, Dados());
        AvancaAte(w, 5);
        ASSERT_EQ(w.PaginaAtual(), 5) << textos().join(u'|').toStdString();
        EXPECT_EQ(w.edtMes->text(), QLatin1String(c.mes));
        EXPECT_EQ(w.edtAno->text(), QLatin1String(c.ano));
        // The competence is shown but cannot be edited, so the two fields are disabled.
        EXPECT_FALSE(w.edtMes->isEnabled());
        EXPECT_FALSE(w.edtAno->isEnabled());
    }
    // The fixed day would outlast this test and shift the default month of later ones, so it is
    // replaced by the null date.
    TfrmDlgCadGestor::DefineHoje(QDate());
}

TEST_F(GestorTest, TheFirstConfigurationWritesTheManagerTheAdministratorAndTheFirstCompetence)
{
    // With no open competence, this day leads to December 2015, which must appear both in the
    // summary as 12/2015 and in volkhist as 201512.
    TfrmDlgCadGestor::DefineHoje(QDate(2016, 1, 15));
    TfrmDlgCadGestor w;
    w.LiberaAoFechar = false;
    w.IniciaConfiguracao();
    // A child widget counts as visible only while its window is shown. Without this call the two
    // negative checks below would pass whatever the wizard did.
    w.show();
    EXPECT_TRUE(w.mmBemVindoConfiguracao->isVisible());
    EXPECT_FALSE(w.mmBemVindo->isVisible());
    EXPECT_FALSE(w.btnAnterior->isVisible());
    Preenche(w, Dados());
    AvancaAte(w, 6);
    ASSERT_EQ(w.PaginaAtual(), 6) << textos().join(u'|').toStdString();
    // On the last page the same button that went forward finishes the wizard, so the next click on
    // it from page 6 writes.
    EXPECT_EQ(w.suiBtnGravar->text(), QStringLiteral("Finalizar"));
    const QStringList resumo = w.mmResumo->toPlainText().split(u'\n');
    // value() gives an empty string for a line that does not exist, so a summary that is too short
    // fails the comparison instead of stopping the program.
    EXPECT_EQ(resumo.value(0), QStringLiteral("Perfil: Gestor"));
    EXPECT_EQ(resumo.value(2), QStringLiteral("Gestor: Secretaria Estadual"));
    EXPECT_EQ(resumo.value(3), QStringLiteral("Administrador: GESTOR"));
    EXPECT_EQ(resumo.value(7), QStringLiteral("355030-SAO PAULO-SP"));
    EXPECT_EQ(resumo.value(10), QStringLiteral("Competência: 12/2015"));
    // Going back never checks.
    w.btnAnterior->click();
    EXPECT_EQ(w.PaginaAtual(), 5);
    // This click only returns from page 5 to page 6. The one after it does the writing.
    w.suiBtnGravar->click();
    EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();

    w.suiBtnGravar->click();
    TfrmDlgCadGestor::DefineHoje(QDate());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), mrOk);
    // No consistency message on a base without establishments.
    ASSERT_EQ(mensagens.size(), 1) << textos().join(u'|').toStdString();
    EXPECT_EQ(mensagens[0].first, TfrmDlgPadrao::MsgInformacao);
    EXPECT_EQ(mensagens[0].second, QStringLiteral("Gravação efetuada."));

    // Joining the columns checks the row in one comparison, and a null in any of them would make
    // the whole result null. State and municipality were never typed: they come from the postal
    // code. The choices at index 0 appear as 1.
    EXPECT_EQ(valor(QStringLiteral("select sigla_est || '|' || cod_mun || '|' || nomegestor || '|' || indgestor "
                                   "|| '|' || indcadastr || '|' || indtipocad || '|' || cep from praxgest")),
              "SP|355030|SECRETARIA DE SAUDE|1|1|1|05010000");
    EXPECT_EQ(valor(QStringLiteral("select count(*) from praxgest")), "1");
    EXPECT_EQ(valor(QStringLiteral("select list(competencia) from volkhist")), "201512");
    TUsuario admin;
    admin.Nome = QStringLiteral("GESTOR");
    ASSERT_TRUE(dm->LeUsuario(admin));
    EXPECT_EQ(admin.Administrador, "S");
    // The user list is loaded again before the login check, as the administrator was written only
    // a moment ago. Checking the login proves that the password typed in the wizard opens the
    // program.
    dm->CarregaListaUsuarios();
    EXPECT_TRUE(dm->ValidaUsuario(QStringLiteral("GESTOR"), QStringLiteral("senha1")));
}

TEST_F(GestorTest, AManagerMovedToAnotherStateMarksTheActiveEstablishmentsChanged)
{
    // A manager in São Paulo, an open competence and two establishments, both with statusmov 2.
    // The first has no cd_motivo_desab and counts as active, so the move must turn it to 1. The
    // second has '01' there and must keep its 2.
    executa({QStringLiteral("insert into praxgest (sigla_est, cod_mun, nomegestor, indgestor, indcadastr, "
                            "indtipocad, cep, logradouro, numero, bairro, telefone, email) values ('SP', '355030', "
                            "'SECRETARIA DE SAUDE', '1', '1', '1', '05010000', 'RUA CAIUBI', '100', 'PERDIZES', "
                            "'1130000000', 'gestor@saude.sp')"),
             QStringLiteral("insert into volkhist (competencia, dt_geracao) values ('201509', null)"),
             QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest, statusmov, cd_motivo_desab) "
                            "values ('3550302000001', '2000001', '355030', '2', '')"),
             QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest, statusmov, cd_motivo_desab) "
                            "values ('3550302000002', '2000002', '355030', '2', '01')")});
    TGestor g;
    // Makes sure that the inserted row loads as a manager before the wizard is expected to show
    // it.
    ASSERT_TRUE(cons->CarregaGestor(g));

    TfrmDlgCadGestor w;
    w.LiberaAoFechar = false;
    // The record fills the pages.
    EXPECT_TRUE(w.rbPerfilGestor->isChecked());
    EXPECT_TRUE(w.rbTiposGestor[kSecretariaEstadual]->isChecked());
    EXPECT_EQ(w.edtCep->text(), "05010000");
    // The administrator is not filled in from the manager's record. User and password have to be
    // typed again below, or page 4 would hold the wizard.
    EXPECT_TRUE(w.edtUsuario->text().isEmpty());
    EXPECT_TRUE(w.edtSenha->text().isEmpty());
    // To Rio de Janeiro.
    w.edtCep->setText(QStringLiteral("21770200"));
    // Only the postal code changes in the address. It alone turns SP and 355030 into RJ and 330455
    // in the row checked at the end.
    w.edtUsuario->setText(QStringLiteral("GESTOR"));
    w.edtSenha->setText(QStringLiteral("senha1"));
    w.edtConfirmacao->setText(QStringLiteral("senha1"));
    AvancaAte(w, 6);
    ASSERT_EQ(w.PaginaAtual(), 6) << textos().join(u'|').toStdString();
    w.suiBtnGravar->click();
    EXPECT_EQ(w.result(), mrOk);
    // The order matters: the warning about the consistency run comes before the confirmation. It
    // has no carriage return after the colon, so Aviso cannot build it.
    EXPECT_EQ(textos(), QStringList({QStringLiteral("ATENÇÃO : Será necessário consistir toda a sua base de dados."),
                                     QStringLiteral("Gravação efetuada.")}));
    EXPECT_EQ(valor(QStringLiteral("select sigla_est || '|' || cod_mun from praxgest")), "RJ|330455");
    // Only the active one; the open competence stays the only one.
    EXPECT_EQ(valor(QStringLiteral("select list(unidade_id || '=' || statusmov) from lprax004")),
              "3550302000001=1,3550302000002=2");
    EXPECT_EQ(valor(QStringLiteral("select list(competencia) from volkhist")), "201509");
}

// The added constraint accepts only a null cod_mun, while the wizard writes the 355030 found by
// the postal code, so the database itself makes the write fail after all the pages have passed.
TEST_F(GestorTest, AManagerRowThatCannotBeWrittenEndsTheWizardAsCancelled)
{
    // The registry refuses any manager row.
    executa(QStringLiteral("alter table praxgest add constraint ck_teste_gestor check (cod_mun is null)"));
    TfrmDlgCadGestor w;
    w.LiberaAoFechar = false;
    w.IniciaConfiguracao();
    Preenche(w, Dados());
    AvancaAte(w, 6);
    ASSERT_EQ(w.PaginaAtual(), 6) << textos().join(u'|').toStdString();
    // Shown before the last click, so that the window being hidden afterwards is the result of
    // that click.
    w.show();
    w.suiBtnGravar->click();
    EXPECT_FALSE(w.isVisible());
    // The user pressed the finishing button, but the result is a cancel, which tells the caller
    // that no manager was stored. The single error message also shows that the confirmation does
    // not follow it.
    EXPECT_EQ(w.result(), mrCancel);
    ASSERT_EQ(mensagens.size(), 1) << textos().join(u'|').toStdString();
    EXPECT_EQ(mensagens[0].first, TfrmDlgPadrao::MsgErro);
    EXPECT_EQ(mensagens[0].second, QStringLiteral("Erro ao gravar dados do gestor."));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from praxgest")), "0");
}

TEST_F(GestorTest, TheMainWindowsCodesOpenTheWizardAndTheStationSettings)
{
    // The windows must be registered before CriaJanelaFuncao can find them by code and class name.
    RegistraJanelasShell();
    QWidget *gestor = CriaJanelaFuncao(4001000, QStringLiteral("TfrmDlgCadGestor"), nullptr);
    // The cast gives null both for a missing window and for one of another class, so one check
    // covers the two.
    EXPECT_NE(dynamic_cast<TfrmDlgCadGestor *>(gestor), nullptr);
    // The window was created without a parent, so the test owns it and deletes it.
    delete gestor;
    QWidget *estacao = CriaJanelaFuncao(4003000, QStringLiteral("TfrmDlgCfgEstacao"), nullptr);
    EXPECT_NE(dynamic_cast<TfrmDlgCfgEstacao *>(estacao), nullptr);
    EXPECT_EQ(estacao->windowTitle(), QStringLiteral("Configuração da Estação de Trabalho"));
    delete estacao;
}

TEST_F(GestorTest, EnterMovesAlongThePageAndThePasswordsShowAsterisks)
{
    TfrmDlgCadGestor w;
    w.LiberaAoFechar = false;
    w.show();
    w.activateWindow();
    Preenche(w, Dados());
    AvancaAte(w, 3);
    ASSERT_EQ(w.PaginaAtual(), 3);
    // Keyboard focus is only reported for the active window, so the wizard is made active before
    // the first focus check.
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(QApplication::focusWidget(), w.edtIdentificador);
    // The complement and the fax may stay empty, but Enter still stops at them. From the e-mail it
    // goes to the forward button, without pressing it.
    const QList<QWidget *> ordem = {w.edtLogradouro, w.edtNumero,   w.edtBairro, w.edtCep,     w.edtComplemento,
                                    w.edtTelefone,   w.edtFax,      w.edtEmail,  w.suiBtnGravar};
    for (QWidget *proximo : ordem) {
        // The key goes to whatever has the focus and not to a fixed field, so the steps form one
        // chain that starts at the name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), proximo) << proximo->objectName().toStdString();
    }
    AvancaAte(w, 4);
    EXPECT_EQ(QApplication::focusWidget(), w.edtUsuario);
    // displayText is what the user sees: "senha1" has six characters and shows six asterisks,
    // while text() would return the password itself.
    EXPECT_EQ(w.edtSenha->displayText(), "******");
    EXPECT_EQ(w.edtConfirmacao->displayText(), "******");
    // Preenche left "GESTOR" in the field, and the keys would be added to it. Real key presses in
    // lower case are needed to show that typing is turned into capitals.
    w.edtUsuario->clear();
    QTest::keyClicks(w.edtUsuario, QStringLiteral("gestor"));
    EXPECT_EQ(w.edtUsuario->text(), "GESTOR");
}
