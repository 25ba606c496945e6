// The start of a new installation, laid out as scripts/layout lays one out
// (ZARVO.INI naming this station the server, the template databases in the
// program folder) with the reference rows scripts/run adds: the manager
// set-up wizard page by page, "Finalizar", the login of the administrator
// it made and the main window. A manager row that cannot be written ends
// the start as a cancelled wizard does, and the next start asks again. A
// municipal manager of such an installation includes an establishment
// through the editor and finds it again with Alterar.
// (Named to run after the dialog tests, as the other start tests do.)
#include "Controles.h"
#include "StartFixture.h"

#include "uQueryModel.h"
#include "uComponentes.h"
#include "uDlgCadGestor.h"
#include "uDlgSelVar.h"
#include "uDmMain.h"
#include "uMainVolk.h"
#include "uModBasico.h"
#include "uReferenciasIniciais.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using InstalacaoNova = InicioTest;

// As scripts/layout and scripts/run leave a new installation.
void Instala(const Estacao &e)
{
    e.escreve(QStringLiteral("ZARVO.INI"), "[Servidor]\r\nMaquina=localhost\r\n");
    e.copiaBases();
    db::Database volk, cep;
    for (auto [bd, nome] : {std::pair{&volk, "VOLK.GDB"}, std::pair{&cep, "CEP.GDB"}}) {
        testsupport::databaseAt(e.pasta() + QLatin1String(nome)).configure(*bd);
        bd->setUser(QStringLiteral("PRAX"));
        bd->setPassword(SenhaContaBanco());
        bd->open();
    }
    QString erro;
    ASSERT_TRUE(CarregaReferenciasIniciais(volk, cep, QStringLiteral(ZARVO_FIXTURES_DIR "/../../templates/referencias"),
                                           nullptr, &erro))
        << str(erro);
    volk.close();
    cep.close();
}

// The manager the wizard records.
struct Gestor {
    int tipo;              // index of the manager-type choice
    const char *identificador, *logradouro, *bairro, *cep, *email;
    const char *municipio; // the summary's municipality line
};

// "Secretaria Estadual" of Rio de Janeiro.
const Gestor kEstadual = {0,           "SECRETARIA DE ESTADO DA SAUDE", "RUA CLAUDINO BARATA", "REALENGO",
                          "21770200",  "gestor@saude.rj",               "330455-RIO DE JANEIRO-RJ"};
// "Secretaria Municipal" of São Paulo.
const Gestor kMunicipal = {6,          "SECRETARIA MUNICIPAL DA SAUDE", "RUA CAIUBI", "PERDIZES",
                           "05010000", "gestor@saude.sp",               "355030-SAO PAULO-SP"};

// The user in front of the wizard: one page at a time, noting each page
// shown, up to "Finalizar".
void Configura(TfrmDlgCadGestor &w, QList<int> &paginas, const Gestor &g = kEstadual)
{
    const auto avanca = [&] {
        w.suiBtnGravar->click();
        if (w.isVisible())
            paginas << w.PaginaAtual();
    };
    paginas << w.PaginaAtual();
    EXPECT_TRUE(w.mmBemVindoConfiguracao->isVisible());
    avanca();
    w.rbPerfilGestor->setChecked(true);
    w.rbCadastroCompleto->setChecked(true);
    avanca();
    w.rbTiposGestor[g.tipo]->setChecked(true);
    avanca();
    w.edtIdentificador->setText(QString::fromUtf8(g.identificador));
    w.edtLogradouro->setText(QString::fromUtf8(g.logradouro));
    w.edtNumero->setText(QStringLiteral("10"));
    w.edtBairro->setText(QString::fromUtf8(g.bairro));
    w.edtCep->setText(QString::fromUtf8(g.cep));
    w.edtTelefone->setText(QStringLiteral("2130000000"));
    w.edtEmail->setText(QString::fromUtf8(g.email));
    avanca();
    w.edtUsuario->setText(QStringLiteral("gestor"));
    w.edtSenha->setText(QStringLiteral("senha1"));
    w.edtConfirmacao->setText(QStringLiteral("senha1"));
    avanca();
    avanca();
    EXPECT_EQ(w.suiBtnGravar->text(), QStringLiteral("Finalizar"));
    EXPECT_TRUE(w.mmResumo->toPlainText().contains(QString::fromUtf8(g.municipio))) << str(w.mmResumo->toPlainText());
    avanca();
    if (w.isVisible()) {
        ADD_FAILURE() << "the wizard stayed open on page " << w.PaginaAtual();
        w.reject();
    }
}

// A menu item by its path of captions ("Cadastros/Estabelecimentos").
QAction *ItemDoMenu(const QList<QAction *> &acoes, const QStringList &caminho)
{
    for (QAction *a : acoes) {
        if (a->isSeparator() || a->text() != caminho.first())
            continue;
        if (caminho.size() == 1)
            return a;
        return a->menu() ? ItemDoMenu(a->menu()->actions(), caminho.mid(1)) : nullptr;
    }
    return nullptr;
}

// In the lookup dialog that the next modal shows: the row of `codigo`,
// double-clicked.
void EscolheNaConsultaAoAbrir(const QString &codigo)
{
    auto *tentativas = new int(0);
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, tentativas, codigo] {
        auto *dlg = dynamic_cast<TfrmDlgSelVar *>(QApplication::activeModalWidget());
        if (!dlg && ++*tentativas < 1000)
            return;
        timer->stop();
        timer->deleteLater();
        delete tentativas;
        if (!dlg) {
            ADD_FAILURE() << "the lookup dialog did not show";
            return;
        }
        QueryModel *lista = dlg->Lista();
        if (lista) {
            lista->fetchAll();
            for (int l = 0; l < lista->rowCount(); ++l) {
                if (lista->value(l, QStringLiteral("CODIGO")).toString().trimmed() == codigo) {
                    const QModelIndex i = lista->index(l, 0);
                    dlg->DBGrid1->scrollTo(i);
                    // The double click: its first click picks the row.
                    const QPoint onde = dlg->DBGrid1->visualRect(i).center();
                    QTest::mouseClick(dlg->DBGrid1->viewport(), Qt::LeftButton, {}, onde);
                    QTest::mouseDClick(dlg->DBGrid1->viewport(), Qt::LeftButton, {}, onde);
                    if (dlg->isVisible()) {
                        ADD_FAILURE() << "the lookup stayed open after the double click on " << str(codigo);
                        dlg->reject();
                    }
                    return;
                }
            }
        }
        ADD_FAILURE() << "no row " << str(codigo) << " in the lookup";
        dlg->reject();
    });
    timer->start();
}

// The establishment a municipal manager of São Paulo includes: what the
// editor's required fields ask, typed and chosen through its controls.
void PreencheEstabelecimento(TfrmModBasico &f)
{
    Digita(f.edtNoVolk, QStringLiteral("2077345"));
    Digita(f.edtCpfCnpj, QStringLiteral("46395000000139"));
    Digita(f.edtRazaoSocial, QStringLiteral("PREFEITURA DO MUNICÍPIO DE SÃO PAULO"));
    Digita(f.edtNomeFantasia, QStringLiteral("HOSPITAL MUNICIPAL PERDIZES"));
    Digita(f.edtLogradouro, QStringLiteral("RUA CAIUBI"));
    Digita(f.edtNoLogradouro, QStringLiteral("100"));
    Digita(f.edtBairro, QStringLiteral("PERDIZES"));
    Digita(f.edtCdMun, QStringLiteral("355030"));
    Digita(f.edtCep, QStringLiteral("05010000"));
    Escolhe(f.cmbTpUnidade, QStringLiteral("05"));
    Escolhe(f.cmbEsferaAdm, QStringLiteral("03"));
    Escolhe(f.cmbAtivEnsino, QStringLiteral("04"));
    Escolhe(f.cmbNatOrg, QStringLiteral("01"));
    // A public establishment's tax retention and a hospital's hierarchy
    // level, from the national lists the installation carries.
    Escolhe(f.cmbRetTributos, QStringLiteral("10"));
    Escolhe(f.cmbNivelHierarquia, QStringLiteral("07"));
    // The communication infrastructure: internet by cable, both telephones.
    f.rdgFL_ConexaoInternet->DefineItemIndex(0);
    f.rdgTP_ConexaoInternet->DefineItemIndex(0);
    f.rdgFL_TelefoniaFixa->DefineItemIndex(0);
    f.rdgFL_TelefoniaMovel->DefineItemIndex(0);
}

} // namespace

TEST_F(InstalacaoNova, TheWizardConfiguresTheInstallationAndItsAdministratorLogsIn)
{
    Estacao e;
    Instala(e);
    {
        Roteiro roteiro;
        QList<int> paginas;
        roteiro.noAssistente = [&](TfrmDlgCadGestor &w) { Configura(w, paginas); };
        roteiro.login(QStringLiteral("GESTOR"), QStringLiteral("senha1"));
        bool visto = false;
        roteiro.naJanelaPrincipal = [&](TfrmMainVolk &) {
            visto = true;
            ASSERT_NE(dmMain, nullptr);
            EXPECT_EQ(dmMain->RetornaUsuario(), "GESTOR");
            EXPECT_TRUE(dmMain->EhAdministrador());
        };
        const TResultadoInicio r = inicia(e);
        EXPECT_EQ(r.fim, TFimInicio::Encerrado);
        EXPECT_EQ(roteiro.assistentesVistos, 1);
        EXPECT_EQ(roteiro.usuarioAssistente, "PRAX");
        EXPECT_EQ(paginas, QList<int>({0, 1, 2, 3, 4, 5, 6}));
        ASSERT_FALSE(mensagens.isEmpty());
        EXPECT_EQ(mensagens[0].tipo, 1);
        EXPECT_EQ(mensagens[0].texto, QStringLiteral("Gravação efetuada.")) << str(textos().join(u'|'));
        EXPECT_EQ(roteiro.loginsVistos, 1);
        EXPECT_TRUE(visto);
        EXPECT_EQ(Valor(e.volk(), QStringLiteral("select sigla_est || '|' || cod_mun || '|' || responsavel from PRAXGEST")),
                  "RJ|330455|GESTOR");
        EXPECT_EQ(Conta(e.volk(), QStringLiteral("volkhist")), 1);
    }

    // The next start goes straight to the login.
    mensagens.clear();
    Roteiro outro;
    const TResultadoInicio r2 = inicia(e);
    EXPECT_EQ(r2.fim, TFimInicio::LoginNaoEfetuado);
    EXPECT_EQ(outro.assistentesVistos, 0);
    EXPECT_EQ(outro.loginsVistos, 1);
}

TEST_F(InstalacaoNova, AManagerRowThatCannotBeWrittenEndsTheStartAndTheNextStartAsksAgain)
{
    Estacao e;
    Instala(e);
    Executa(e.volk(), {QStringLiteral("alter table PRAXGEST add constraint CK_TESTE_GESTOR check (cod_mun is null)")});
    {
        Roteiro roteiro;
        QList<int> paginas;
        roteiro.noAssistente = [&](TfrmDlgCadGestor &w) { Configura(w, paginas); };
        const TResultadoInicio r = inicia(e);
        EXPECT_EQ(r.fim, TFimInicio::ConfiguracaoNaoConcluida);
        EXPECT_EQ(roteiro.assistentesVistos, 1);
        EXPECT_EQ(roteiro.loginsVistos, 0);
        EXPECT_FALSE(roteiro.janelaPrincipal);
        ASSERT_FALSE(mensagens.isEmpty());
        EXPECT_EQ(mensagens[0].tipo, 2);
        EXPECT_EQ(mensagens[0].texto, QStringLiteral("Erro ao gravar dados do gestor."));
        EXPECT_EQ(Conta(e.volk(), QStringLiteral("PRAXGEST")), 0);
    }

    // The administrator was written: the next start asks for their login,
    // then for the configuration again.
    mensagens.clear();
    Roteiro outro;
    outro.login(QStringLiteral("GESTOR"), QStringLiteral("senha1"));
    const TResultadoInicio r2 = inicia(e);
    EXPECT_EQ(r2.fim, TFimInicio::ConfiguracaoNaoConcluida);
    EXPECT_EQ(outro.loginsVistos, 1);
    EXPECT_EQ(outro.assistentesVistos, 1);
    EXPECT_EQ(outro.usuarioAssistente, "GESTOR");
}

TEST_F(InstalacaoNova, AMunicipalManagerIncludesAnEstablishmentAndFindsItAgain)
{
    Estacao e;
    Instala(e);
    Roteiro roteiro;
    QList<int> paginas;
    roteiro.noAssistente = [&](TfrmDlgCadGestor &w) { Configura(w, paginas, kMunicipal); };
    roteiro.login(QStringLiteral("GESTOR"), QStringLiteral("senha1"));
    QStringList vistos;
    roteiro.naJanelaPrincipal = [&](TfrmMainVolk &janela) {
        mensagens.clear();
        QAction *cadastro = ItemDoMenu(janela.suiMainMenu1->actions(),
                                       {QStringLiteral("Cadastros"), QStringLiteral("Estabelecimentos")});
        ASSERT_TRUE(cadastro);
        cadastro->trigger();
        ASSERT_TRUE(frmModBasico);
        TfrmModBasico &f = *frmModBasico;
        ASSERT_TRUE(f.isVisible()) << str(textos().join(u'|'));

        // The editor in front, as the menu leaves it, so that leaving a
        // field runs what the field's exit does.
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.suiBtnInc, Qt::LeftButton);
        ASSERT_EQ(f.OperacaoAtual(), 1) << str(textos().join(u'|'));
        PreencheEstabelecimento(f);
        EXPECT_EQ(f.edtNomeMun->text().trimmed(), "SAO PAULO") << "the municipality's name follows its code";
        mensagens.clear();
        QTest::mouseClick(f.suiBtnGravar, Qt::LeftButton);
        EXPECT_TRUE(textos().contains(QStringLiteral("Gravação efetuada."))) << str(textos().join(u'|'));
        EXPECT_EQ(f.OperacaoAtual(), 0);

        // Alterar: the lookup finds it under the manager's municipality and
        // its number, and the form shows what was saved.
        EscolheNaConsultaAoAbrir(QStringLiteral("3550302077345"));
        QTest::mouseClick(f.suiBtnAlt, Qt::LeftButton);
        EXPECT_EQ(f.OperacaoAtual(), 2) << str(textos().join(u'|'));
        vistos = QStringList{f.edtNoVolk->text(),           f.edtRazaoSocial->text(),
                             f.edtNomeFantasia->text(),     f.edtLogradouro->text(),
                             f.edtNoLogradouro->text(),     f.edtBairro->text(),
                             f.edtCdMun->text(),            f.edtNomeMun->text(),
                             f.cmbTpUnidade->currentText(), f.cmbEsferaAdm->currentText(),
                             f.cmbAtivEnsino->currentText(), f.cmbNatOrg->currentText(),
                             f.cmbRetTributos->currentText(), f.cmbNivelHierarquia->currentText()};
        QTest::mouseClick(f.suiBtnCancelar, Qt::LeftButton);
        f.close();
    };
    const TResultadoInicio r = inicia(e);
    EXPECT_EQ(r.fim, TFimInicio::Encerrado);
    EXPECT_EQ(paginas, QList<int>({0, 1, 2, 3, 4, 5, 6})) << "the municipal type passes the postal code's page";
    EXPECT_TRUE(roteiro.janelaPrincipal);
    EXPECT_EQ(Valor(e.volk(), QStringLiteral("select indgestor || '|' || cod_mun from PRAXGEST")), "3|355030");
    EXPECT_EQ(vistos, QStringList({QStringLiteral("2077345"), QStringLiteral("PREFEITURA DO MUNICIPIO DE SAO PAULO"),
                                   QStringLiteral("HOSPITAL MUNICIPAL PERDIZES"), QStringLiteral("RUA CAIUBI"),
                                   QStringLiteral("100"), QStringLiteral("PERDIZES"), QStringLiteral("355030"),
                                   QStringLiteral("SAO PAULO"), QStringLiteral("05-HOSPITAL GERAL"),
                                   QStringLiteral("03-MUNICIPAL"), QStringLiteral("04-UNIDADE SEM ATIVIDADE DE ENSINO"),
                                   QStringLiteral("01-ADMINISTRACAO DIRETA DA SAUDE (QZ,SES E SMS)"),
                                   QStringLiteral("10-ESTABELECIMENTO PUBLICO"), QStringLiteral("07-MEDIA M3")}));
    EXPECT_EQ(Valor(e.volk(), QStringLiteral("select unidade_id || '|' || cod_esfadm || '|' || cod_ativ || '|' || "
                                             "cod_natorg || '|' || tp_unid_id || '|' || cod_cep || '|' || reten_trib "
                                             "|| '|' || codnivhier from lprax004")),
              "3550302077345|03|04|01|05|05010000|10|07");
}
