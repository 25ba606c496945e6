// Users and access codes over their enciphered rows: the login, the rights,
// the users editor's writes and the base load's replacement.
#include "DmMainFixture.h"

#include "uCriptografia.h"

#include <QSet>

class Usuarios : public DmMainTest {
protected:
    void SetUp() override
    {
        DmMainTest::SetUp();
        dm = conectaServidor(estacao);
        ASSERT_TRUE(dm && dm->ibDbMain.connected());
        // The first configuration writes as the account.
        dm->DefineUsuario(QStringLiteral("PRAX"));
    }
    void TearDown() override
    {
        dm.reset();
        DmMainTest::TearDown();
    }
    QString volk() const { return estacao.pasta() + QStringLiteral("VOLK.GDB"); }
    // The values of one column, deciphered, as a set.
    QSet<QString> decifrados(const QString &sql)
    {
        db::Database bd;
        bd.setDatabaseName(volk());
        bd.setUser(QStringLiteral("PRAX"));
        bd.open();
        db::Transaction tr(&bd);
        tr.start();
        db::Query q(&bd, &tr);
        q.setSql(sql);
        q.open();
        QSet<QString> s;
        for (; !q.eof(); q.next()) {
            EXPECT_NE(DescriptografaTexto(q.asString(0)), q.asString(0));
            s << DescriptografaTexto(q.asString(0));
        }
        return s;
    }
    // A second module on the same databases: what the next start sees.
    std::unique_ptr<TdmMain> outraSessao()
    {
        auto outro = std::make_unique<TdmMain>();
        EXPECT_TRUE(outro->DataModuleCreate());
        return outro;
    }

    Estacao estacao;
    std::unique_ptr<TdmMain> dm;
};

namespace {

TUsuario usuario(const char *nome, const char *senha, const char *adm, QStringList acessos = {},
                 const char *anterior = "")
{
    return TUsuario{QString::fromUtf8(nome), QString::fromUtf8(senha), QString::fromLatin1(adm),
                    QString::fromUtf8(anterior), acessos};
}

} // namespace

TEST_F(Usuarios, LoginChecksTheEncipheredPasswordAndLoadsTheRights)
{
    ASSERT_TRUE(dm->GravaUsuario(1, usuario("Maria", "segredo1", "N", {"1001001", "2001000"})));
    ASSERT_TRUE(dm->GravaUsuario(1, usuario("chefe", "Senha-Chefe", "S", {"1001001"})));

    // Every stored value is enciphered; the codes hang on the stored name;
    // an administrator's codes are not stored.
    EXPECT_EQ(decifrados(QStringLiteral("select a from usuarios")), (QSet<QString>{"Maria", "chefe"}));
    EXPECT_EQ(decifrados(QStringLiteral("select c from usuarios")), (QSet<QString>{"N", "S"}));
    EXPECT_EQ(decifrados(QStringLiteral("select b from AcessosUsuario")), (QSet<QString>{"1001001", "2001000"}));
    EXPECT_EQ(decifrados(QStringLiteral("select distinct a from AcessosUsuario")), (QSet<QString>{"Maria"}));

    std::unique_ptr<TdmMain> s = outraSessao();
    struct Caso {
        const char *nome, *senha;
        bool valido, administrador;
        QList<int> com, sem;
    };
    // The rights follow the stored row only when the password matches; a
    // refused password or a name without a row has none.
    const QList<Caso> casos = {
        {"maria", "segredo1", true, false, {1001001, 2001000}, {3001000, 1001000}},
        {"Maria", "Segredo1", false, false, {}, {1001001, 3001000}},
        {"ninguem", "segredo1", false, false, {}, {1001001}},
        {"CHEFE", "Senha-Chefe", true, true, {1001001, 9999999, 0}, {}},
        {"chefe", "senha-chefe", false, false, {}, {1001001, 9999999}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.nome) + "/" + c.senha);
        EXPECT_EQ(s->ValidaUsuario(QString::fromLatin1(c.nome), QString::fromLatin1(c.senha)), c.valido);
        EXPECT_EQ(s->RetornaUsuario(), QString::fromLatin1(c.nome));
        EXPECT_EQ(s->EhAdministrador(), c.administrador);
        for (int f : c.com)
            EXPECT_TRUE(s->TemAcesso(f)) << f;
        for (int f : c.sem)
            EXPECT_FALSE(s->TemAcesso(f)) << f;
    }

    QString gravado, plano;
    s->ConverteNomeUsuario(QStringLiteral("MARIA"), false, gravado);
    EXPECT_EQ(DescriptografaTexto(gravado), "Maria");
    s->ConverteNomeUsuario(gravado, true, plano);
    EXPECT_EQ(plano, "Maria");
    s->ConverteNomeUsuario(QStringLiteral("Maria"), true, plano);
    EXPECT_EQ(plano, "");
    QStringList lista{QStringLiteral("lixo")};
    s->ListaUsuarios(lista);
    EXPECT_EQ(QSet<QString>(lista.begin(), lista.end()), (QSet<QString>{"Maria", "chefe"}));

    TUsuario lido = usuario("mAria", "", "");
    ASSERT_TRUE(s->LeUsuario(lido));
    EXPECT_EQ(lido.Nome, "Maria");
    EXPECT_EQ(lido.Senha, "segredo1");
    EXPECT_EQ(lido.Administrador, "N");
    EXPECT_EQ(QSet<QString>(lido.Acessos.begin(), lido.Acessos.end()), (QSet<QString>{"1001001", "2001000"}));
    TUsuario nenhum = usuario("ninguem", "x", "S", {"1"});
    EXPECT_FALSE(s->LeUsuario(nenhum));
    EXPECT_TRUE(nenhum.Senha.isEmpty() && nenhum.Administrador.isEmpty() && nenhum.Acessos.isEmpty());
}

TEST_F(Usuarios, RenameReplaceAndDeleteRewriteTheRows)
{
    ASSERT_TRUE(dm->GravaUsuario(1, usuario("Maria", "segredo1", "N", {"1001001"})));
    // A rename writes what the editor passes under the new name.
    ASSERT_TRUE(dm->GravaUsuario(2, usuario("Joana", "segredo2", "N", {"5001000"}, "maria")));
    EXPECT_EQ(decifrados(QStringLiteral("select a from usuarios")), (QSet<QString>{"Joana"}));
    EXPECT_EQ(decifrados(QStringLiteral("select b from AcessosUsuario")), (QSet<QString>{"5001000"}));
    EXPECT_FALSE(dm->ValidaUsuario(QStringLiteral("Maria"), QStringLiteral("segredo1")));
    EXPECT_TRUE(dm->ValidaUsuario(QStringLiteral("Joana"), QStringLiteral("segredo2")));
    EXPECT_TRUE(dm->TemAcesso(5001000));
    EXPECT_FALSE(dm->TemAcesso(1001001));

    // Including a name already stored is refused: a name is unique.
    dm->DefineUsuario(QStringLiteral("PRAX"));
    EXPECT_FALSE(dm->GravaUsuario(1, usuario("JOANA", "segredo3", "S")));
    EXPECT_EQ(conta(volk(), QStringLiteral("usuarios")), 1);
    EXPECT_TRUE(outraSessao()->ValidaUsuario(QStringLiteral("joana"), QStringLiteral("segredo2")));
    // An alteration of the user under its own name replaces its rows.
    ASSERT_TRUE(dm->GravaUsuario(2, usuario("JOANA", "segredo3", "S", {}, "joana")));
    EXPECT_EQ(decifrados(QStringLiteral("select a from usuarios")), (QSet<QString>{"JOANA"}));
    EXPECT_EQ(conta(volk(), QStringLiteral("AcessosUsuario")), 0);
    EXPECT_TRUE(outraSessao()->ValidaUsuario(QStringLiteral("joana"), QStringLiteral("segredo3")));

    dm->DefineUsuario(QStringLiteral("PRAX"));
    ASSERT_TRUE(dm->GravaUsuario(3, usuario("joana", "", "")));
    EXPECT_EQ(conta(volk(), QStringLiteral("usuarios")), 0);
    QStringList lista;
    dm->ListaUsuarios(lista);
    EXPECT_TRUE(lista.isEmpty());
}

TEST_F(Usuarios, AWriteThatFailsOrNeverBeganReportsFailureAndChangesNothing)
{
    ASSERT_TRUE(dm->GravaUsuario(1, usuario("Maria", "segredo1", "N", {"1001001"})));

    // No user to write as: the write never began.
    dm->DefineUsuario(QString());
    EXPECT_FALSE(dm->GravaUsuario(1, usuario("Pedro", "segredo9", "N")));
    EXPECT_EQ(conta(volk(), QStringLiteral("usuarios")), 1);
    EXPECT_FALSE(dm->ibtUpdates.active());

    // A name too long for its column: the rename's deletions roll back with
    // the failed insert, and the user keeps his name in this run too.
    dm->DefineUsuario(QStringLiteral("PRAX"));
    EXPECT_FALSE(dm->GravaUsuario(2, usuario("Um nome comprido demais para caber na coluna", "segredo1", "N",
                                             {"1001001"}, "Maria")));
    EXPECT_TRUE(estacao.log().contains(QStringLiteral("uDmMain 002 ")));
    EXPECT_EQ(decifrados(QStringLiteral("select a from usuarios")), (QSet<QString>{"Maria"}));
    EXPECT_EQ(conta(volk(), QStringLiteral("AcessosUsuario")), 1);
    QStringList lista;
    dm->ListaUsuarios(lista);
    EXPECT_EQ(lista, QStringList{"Maria"});
    EXPECT_TRUE(dm->ValidaUsuario(QStringLiteral("Maria"), QStringLiteral("segredo1")));

    // Disconnected: nothing can begin.
    dm->DefineUsuario(QStringLiteral("PRAX"));
    dm->DesconectaBd();
    EXPECT_FALSE(dm->GravaUsuario(1, usuario("Pedro", "segredo9", "N")));
    dm->ListaUsuarios(lista);
    EXPECT_EQ(lista, QStringList{"Maria"});
}

TEST_F(Usuarios, TheBaseLoadStoresTheEncipheredValuesExactlyAsTheyCome)
{
    ASSERT_TRUE(dm->GravaUsuario(1, usuario("Antigo", "segredo1", "N", {"1001001"})));
    // As read from a loaded base: enciphered elsewhere, with an empty
    // administrator flag on one of them.
    const QString ana = CriptografaTexto(QStringLiteral("Ana")), senha = CriptografaTexto(QStringLiteral("pass-ana"));
    const QString n = CriptografaTexto(QStringLiteral("N")), codigo = CriptografaTexto(QStringLiteral("2001000"));
    const QString rui = CriptografaTexto(QStringLiteral("Rui")), senhaRui = CriptografaTexto(QStringLiteral("pass-rui"));
    const QList<TUsuario> carga = {
        TUsuario{ana, senha, n, QString(), {codigo}},
        TUsuario{rui, senhaRui, QString(), QString(), {codigo}},
    };
    ASSERT_TRUE(dm->SubstituiUsuarios(carga));
    EXPECT_EQ(valor(volk(), QStringLiteral("select list(b) from usuarios where a = '%1'").arg(ana)), senha);
    EXPECT_EQ(valor(volk(), QStringLiteral("select list(b) from AcessosUsuario where a = '%1'").arg(ana)), codigo);
    EXPECT_EQ(conta(volk(), QStringLiteral("usuarios")), 2);

    // The lists of this run are not refreshed; the next start's are.
    QString gravado;
    dm->ConverteNomeUsuario(QStringLiteral("Ana"), false, gravado);
    EXPECT_EQ(gravado, "");
    std::unique_ptr<TdmMain> s = outraSessao();
    EXPECT_TRUE(s->ValidaUsuario(QStringLiteral("ana"), QStringLiteral("pass-ana")));
    EXPECT_TRUE(s->TemAcesso(2001000));
    // An empty flag is no administrator: the codes load at login, but the
    // editor's reader loads them only for "N".
    EXPECT_TRUE(s->ValidaUsuario(QStringLiteral("Rui"), QStringLiteral("pass-rui")));
    EXPECT_FALSE(s->EhAdministrador());
    EXPECT_TRUE(s->TemAcesso(2001000));
    TUsuario lido{QStringLiteral("Rui"), {}, {}, {}, {}};
    ASSERT_TRUE(s->LeUsuario(lido));
    EXPECT_TRUE(lido.Acessos.isEmpty());

    // A failing statement rolls the whole replacement back.
    const QList<TUsuario> repetidos = {TUsuario{ana, senha, n, {}, {}}, TUsuario{ana, senha, n, {}, {}}};
    EXPECT_FALSE(dm->SubstituiUsuarios(repetidos));
    EXPECT_TRUE(estacao.log().contains(QStringLiteral("uDmMain 013 ")));
    EXPECT_EQ(conta(volk(), QStringLiteral("usuarios")), 2);
}

namespace {

// A value enciphered from `texto` (under 8 characters) whose final block was
// altered to claim `contagem` text bytes: it deciphers, if at all, to the
// first `contagem` characters with the rest of the text left as filler.
QString Adulterado(const char *texto, int contagem)
{
    QByteArray b = QByteArray::fromBase64(CriptografaTexto(QString::fromLatin1(texto)).toLatin1());
    // The final block is chained with the initial one: flipping a bit of the
    // initial block flips the same bit of the deciphered final block.
    b[7] = char(b[7] ^ char(qstrlen(texto) ^ contagem));
    return QString::fromLatin1(b.toBase64());
}

} // namespace

TEST_F(Usuarios, StoredValuesThatDoNotDecipherNeverLogInNorGrantRights)
{
    const QString nome = CriptografaTexto(QStringLiteral("chefe")), senha = CriptografaTexto(QStringLiteral("Senha-Chefe"));
    const QString s = CriptografaTexto(QStringLiteral("S")), codigo = CriptografaTexto(QStringLiteral("1001001"));
    // Values that are no cipher text of this installation: empty, text in
    // clear, Base64 of no whole cipher blocks, and cipher texts altered so
    // that they would read as the empty text or as "S".
    const struct {
        const char *como;
        QString valor;
    } ruins[] = {
        {"vazio", QString()},
        {"em claro", QStringLiteral("Senha em claro")},
        {"sem blocos inteiros", QStringLiteral("QUJDRA==")},
        {"adulterado", Adulterado("ABCDEFG", 0)},
    };
    enum Campo { Nome, Senha, Administrador };
    for (Campo campo : {Nome, Senha, Administrador}) {
        for (const auto &ruim : ruins) {
            SCOPED_TRACE(std::string("campo ") + "abc"[campo] + ", " + ruim.como);
            // An administrator with one access code stored, beside a sound
            // user; the one value under test does not decipher.
            TUsuario chefe{nome, senha, s, {}, {codigo}};
            if (campo == Nome)
                chefe.Nome = ruim.valor;
            else if (campo == Senha)
                chefe.Senha = ruim.valor;
            else
                chefe.Administrador = ruim.como == std::string("adulterado") ? Adulterado("SX", 1) : ruim.valor;
            const TUsuario maria{CriptografaTexto(QStringLiteral("Maria")), CriptografaTexto(QStringLiteral("segredo1")),
                                 CriptografaTexto(QStringLiteral("N")), {}, {}};
            ASSERT_TRUE(dm->SubstituiUsuarios({maria, chefe}));
            std::unique_ptr<TdmMain> sessao = outraSessao();

            // The right password logs in only when the password deciphers
            // and the name can be found; the flag never makes an
            // administrator unless it deciphers to "S".
            const bool entra = campo == Administrador;
            const QString digitado = campo == Nome ? QString() : QStringLiteral("chefe");
            for (const QString &tentativa : {QStringLiteral("Senha-Chefe"), QString()}) {
                SCOPED_TRACE("senha \"" + str(tentativa) + "\"");
                const bool valido = sessao->ValidaUsuario(digitado, tentativa);
                EXPECT_EQ(valido, entra && !tentativa.isEmpty());
                EXPECT_FALSE(sessao->EhAdministrador());
                EXPECT_FALSE(sessao->TemAcesso(9999999));
                // A flag read as missing is no administrator: the user's
                // own codes are his rights, as for an empty flag.
                EXPECT_EQ(sessao->TemAcesso(1001001), valido);
            }
            QStringList lista;
            sessao->ListaUsuarios(lista);
            EXPECT_EQ(lista.contains(QStringLiteral("chefe")), campo != Nome);
            EXPECT_FALSE(lista.contains(QString()));
            // The sound user is untouched by the other's row.
            EXPECT_TRUE(sessao->ValidaUsuario(QStringLiteral("maria"), QStringLiteral("segredo1")));
            EXPECT_FALSE(sessao->TemAcesso(1001001));
        }
    }
}

// Two stations managing the users of one installation, each with the lists
// it read when it connected: every write works on the rows as they stand.
TEST_F(Usuarios, TwoStationsManagingOneUserWorkOnTheStoredRows)
{
    std::unique_ptr<TdmMain> outra = outraSessao();
    outra->DefineUsuario(QStringLiteral("PRAX"));

    // Included here after the other station read its lists: its include of
    // the same name is refused and no second row is written.
    ASSERT_TRUE(dm->GravaUsuario(1, usuario("Maria", "segredo1", "N", {"1001001"})));
    EXPECT_FALSE(outra->GravaUsuario(1, usuario("MARIA", "outra-senha", "S")));
    EXPECT_EQ(conta(volk(), QStringLiteral("usuarios")), 1);
    EXPECT_EQ(decifrados(QStringLiteral("select b from usuarios")), (QSet<QString>{"segredo1"}));
    EXPECT_TRUE(estacao.log().contains(QStringLiteral("uDmMain 002 Usuário já cadastrado: MARIA")));

    // Deleted on the other station, which never listed her: her rows go,
    // and she no longer logs in on this station either.
    outra->DefineUsuario(QStringLiteral("PRAX"));
    ASSERT_TRUE(outra->GravaUsuario(3, usuario("maria", "", "")));
    EXPECT_EQ(conta(volk(), QStringLiteral("usuarios")), 0);
    EXPECT_EQ(conta(volk(), QStringLiteral("AcessosUsuario")), 0);
    EXPECT_FALSE(dm->ValidaUsuario(QStringLiteral("Maria"), QStringLiteral("segredo1")));
    QStringList lista;
    outra->ListaUsuarios(lista);
    EXPECT_TRUE(lista.isEmpty());

    // Rows that two stations once wrote under one name are all replaced.
    const QString a1 = CriptografaTexto(QStringLiteral("Pedro")), a2 = CriptografaTexto(QStringLiteral("PEDRO"));
    for (const QString &a : {a1, a2})
        executa(volk(), QStringLiteral("insert into usuarios (a, b, c) values ('%1', '%2', '%3')")
                            .arg(a, CriptografaTexto(QStringLiteral("velha")), CriptografaTexto(QStringLiteral("S"))));
    dm->DefineUsuario(QStringLiteral("PRAX"));
    ASSERT_TRUE(dm->GravaUsuario(2, usuario("Pedro", "segredo9", "S", {}, "Pedro")));
    EXPECT_EQ(conta(volk(), QStringLiteral("usuarios")), 1);
    EXPECT_TRUE(outraSessao()->ValidaUsuario(QStringLiteral("pedro"), QStringLiteral("segredo9")));
}
