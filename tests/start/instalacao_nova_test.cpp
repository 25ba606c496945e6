// The start of a new installation, laid out as scripts/layout lays one out
// (ZARVO.INI naming this station the server, the template databases in the
// program folder) with the reference rows scripts/run adds: the manager
// set-up wizard page by page, "Finalizar", the login of the administrator
// it made and the main window. A manager row that cannot be written ends
// the start as a cancelled wizard does, and the next start asks again.
// (Named to run after the dialog tests, as the other start tests do.)
#include "StartFixture.h"

#include "uDlgCadGestor.h"
#include "uDmMain.h"
#include "uMainVolk.h"
#include "uReferenciasIniciais.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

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

// The user in front of the wizard: one page at a time, noting each page
// shown, up to "Finalizar".
void Configura(TfrmDlgCadGestor &w, QList<int> &paginas)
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
    w.rbTiposGestor[0]->setChecked(true); // "Secretaria Estadual"
    avanca();
    w.edtIdentificador->setText(QStringLiteral("SECRETARIA DE ESTADO DA SAUDE"));
    w.edtLogradouro->setText(QStringLiteral("RUA CLAUDINO BARATA"));
    w.edtNumero->setText(QStringLiteral("10"));
    w.edtBairro->setText(QStringLiteral("REALENGO"));
    w.edtCep->setText(QStringLiteral("21770200"));
    w.edtTelefone->setText(QStringLiteral("2130000000"));
    w.edtEmail->setText(QStringLiteral("gestor@saude.rj"));
    avanca();
    w.edtUsuario->setText(QStringLiteral("gestor"));
    w.edtSenha->setText(QStringLiteral("senha1"));
    w.edtConfirmacao->setText(QStringLiteral("senha1"));
    avanca();
    avanca();
    EXPECT_EQ(w.suiBtnGravar->text(), QStringLiteral("Finalizar"));
    EXPECT_TRUE(w.mmResumo->toPlainText().contains(QStringLiteral("330455-RIO DE JANEIRO-RJ")));
    avanca();
    if (w.isVisible()) {
        ADD_FAILURE() << "the wizard stayed open on page " << w.PaginaAtual();
        w.reject();
    }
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
