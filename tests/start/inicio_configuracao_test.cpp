// The start on the station's settings files: a ZARVO.INI or INSTALACAO.INI
// that does not serve ends it with a message naming the file, before any
// login; a file saved by another editor starts as the usual one does.
// (Named to run after the dialog tests, as the other start tests do: the
// start applies the skin to the whole application.)
#include "StartFixture.h"

#include "uDmMain.h"
#include "uMainVolk.h"

#include "Cp1252.h"

using Configuracao = InicioTest;

TEST_F(Configuracao, SettingsThatDoNotServeEndTheStartWithAMessageNamingTheFile)
{
    const QByteArray chave = QByteArray("[Estacao]\r\nChave=") + kChaveEstacao + "\r\n";
    struct Caso {
        const char *nome;
        const char *arquivo;  // the file written over the station's own
        QByteArray texto;
        const char *motivo;   // what the message says of it
    };
    const QList<Caso> casos = {
        {"an empty ZARVO.INI", "ZARVO.INI", "", "está vazio"},
        {"a key before any section", "ZARVO.INI", "Maquina=localhost\r\n[Web]\r\nAcesso=NAO\r\n",
         "A linha 1 (\"Maquina=localhost\") está antes de qualquer seção."},
        {"a line without =", "ZARVO.INI", "[Servidor]\r\nMaquina localhost\r\n",
         "A linha 2 (\"Maquina localhost\") não tem \"=\"."},
        {"a pass phrase of another length", "INSTALACAO.INI", chave + "[Cifra]\r\nFraseSenha=curta\r\n",
         "[Cifra] FraseSenha deve ter 12 caracteres e tem 5."},
        {"a signature tag of another length", "INSTALACAO.INI",
         chave + "[Cifra]\r\nEtiquetaAssinatura=ETIQUETA_LONGA\r\n",
         "[Cifra] EtiquetaAssinatura deve ter 10 caracteres e tem 14."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Estacao e;
        e.servidor();
        GravaGestor(e.volk());
        e.escreve(QLatin1String(c.arquivo), c.texto);
        Roteiro roteiro;
        mensagens.clear();
        const TResultadoInicio r = inicia(e);
        EXPECT_EQ(r.fim, TFimInicio::ModuloPrincipal);
        ASSERT_EQ(mensagens.size(), 1) << str(textos().join(u'|'));
        const QString &texto = mensagens[0].texto;
        EXPECT_TRUE(texto.contains(QLatin1Char('"') + e.pasta() + QLatin1String(c.arquivo) + QLatin1Char('"')))
            << str(texto);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.motivo))) << str(texto);
        EXPECT_EQ(roteiro.loginsVistos, 0);
        EXPECT_EQ(dmMain, nullptr);
    }
}

TEST_F(Configuracao, AFileSavedAsUtf8WithCrLineEndsStartsAsTheUsualOne)
{
    Estacao e;
    e.servidor();
    GravaGestor(e.volk());
    GravaUsuarios(e, {{QStringLiteral("ADMIN"), QStringLiteral("segredo1"), true, {}}});
    // As another editor saves it: a byte-order mark, UTF-8, lone CRs, and
    // the backup folder left empty.
    e.escreve(QStringLiteral("ZARVO.INI"),
              "\xEF\xBB\xBF" + QStringLiteral("[Servidor]\rMaquina=localhost\r[PastaBD]\rPasta=%1\r[PastaBackup]\r"
                                              "Pasta=\r[PastaTransferencia]\rPasta=%1transferência\r")
                                   .arg(e.pasta())
                                   .toUtf8());
    Roteiro roteiro;
    roteiro.login(QStringLiteral("admin"), QStringLiteral("segredo1"));
    bool visto = false;
    roteiro.naJanelaPrincipal = [&](TfrmMainVolk &) {
        visto = true;
        ASSERT_NE(dmMain, nullptr);
        EXPECT_TRUE(dmMain->EhServidor());
        EXPECT_EQ(dmMain->RetornaPastaBackup(), e.pasta());
        EXPECT_EQ(dmMain->RetornaPastaTransferencia(), e.pasta() + QStringLiteral("transferência"));
    };
    const TResultadoInicio r = inicia(e);
    EXPECT_EQ(r.fim, TFimInicio::Encerrado);
    EXPECT_TRUE(visto);
    EXPECT_TRUE(mensagens.isEmpty()) << str(textos().join(u'|'));
}
