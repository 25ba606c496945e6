// The template databases that the build makes, read through the databases'
// own catalogue and compared with the schema code: every table and column
// with its type, width and character set, the keys and indexes, and the
// fixed rows of a new registry database.
#include "SchemaFixture.h"
#include "uCriptografia.h"
#include "uSchemaChaves.h"

#include <QFile>

namespace {

struct Modelo {
    const char *arquivo;
    schema::Base base;
};

class TemplateDatabase : public testing::TestWithParam<Modelo> {
protected:
    void SetUp() override
    {
        const QString origem = QStringLiteral(ZARVO_BINARY_DIR "/templates/") + QString::fromLatin1(GetParam().arquivo);
        ASSERT_TRUE(QFile::exists(origem)) << qPrintable(origem);
        ASSERT_TRUE(dir.isValid());
        // A copy: the build's file stays as the build made it.
        copia = dir.filePath(QString::fromLatin1(GetParam().arquivo));
        ASSERT_TRUE(QFile::copy(origem, copia));
        QFile(copia).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        testsupport::databaseAt(copia).configure(bd);
        bd.open();
    }
    void TearDown() override
    {
        if (bd.connected())
            bd.close();
    }
    testsupport::TempDir dir;
    QString copia;
    db::Database bd;
};

} // namespace

TEST_P(TemplateDatabase, HoldsEveryTableAndColumnOfTheSchemaCode)
{
    const schema::Base base = GetParam().base;
    QStringList esperadas;
    for (const schema::Tabela &t : schema::Tabelas())
        if (schema::TabelaNaBase(t, base))
            esperadas << QString::fromLatin1(t.nome).toUpper();
    esperadas.sort();
    ASSERT_EQ(TabelasNoBanco(bd), esperadas);

    for (const schema::Tabela &t : schema::Tabelas()) {
        if (!schema::TabelaNaBase(t, base))
            continue;
        SCOPED_TRACE(t.nome);
        const QList<schema::Coluna> codigo = schema::ColunasNaBase(t, base);
        const QList<ColunaNoBanco> banco = ColunasNoBanco(bd, QString::fromLatin1(t.nome));
        ASSERT_EQ(banco.size(), codigo.size());
        for (int i = 0; i < codigo.size(); ++i) {
            const schema::Coluna &c = codigo[i];
            const ColunaNoBanco &b = banco[i];
            EXPECT_EQ(b.nome, QString::fromLatin1(c.nome).toUpper());
            EXPECT_EQ(b.tipo, TipoEsperado(c.tipo)) << c.nome;
            if (c.tipo == schema::Tipo::Texto) {
                EXPECT_EQ(b.tamanho, c.tamanho) << c.nome;
                EXPECT_EQ(b.charset, 53) << c.nome << " is not WIN1252";
            }
        }
    }
}

TEST_P(TemplateDatabase, CarriesItsKeysAndIndexes)
{
    const schema::Base base = GetParam().base;
    QStringList pks = RestricoesNoBanco(bd, QStringLiteral("PRIMARY KEY"));
    QStringList fks = RestricoesNoBanco(bd, QStringLiteral("FOREIGN KEY"));
    QStringList ixs = IndicesNoBanco(bd);
    auto nomesDe = [](auto lista) {
        QStringList out;
        for (const auto &k : lista)
            out << QString::fromLatin1(k.name).toUpper();
        out.sort();
        return out;
    };
    pks.sort();
    fks.sort();
    ixs.sort();
    if (base == schema::Base::Principal) {
        EXPECT_EQ(pks, nomesDe(keys::primaryKeys()));
        EXPECT_EQ(fks, nomesDe(keys::foreignKeys()));
        EXPECT_EQ(ixs, nomesDe(keys::indexes()));
    } else if (base == schema::Base::Historico) {
        EXPECT_EQ(pks, nomesDe(keys::historyPrimaryKeys()));
        EXPECT_TRUE(fks.isEmpty());
        EXPECT_EQ(ixs, nomesDe(keys::historyIndexes()));
    } else {
        EXPECT_TRUE(pks.isEmpty());
        EXPECT_TRUE(fks.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateDatabase,
                         testing::Values(Modelo{"VOLK.GDB", schema::Base::Principal},
                                         Modelo{"VOLKH.GDB", schema::Base::Historico},
                                         Modelo{"CEP.GDB", schema::Base::Cep}),
                         [](const testing::TestParamInfo<Modelo> &i) {
                             return std::string(i.param.arquivo).substr(0, std::string(i.param.arquivo).find('.'));
                         });

class TemplateRows : public TemplateDatabase {};

TEST_P(TemplateRows, NewRegistryHoldsItsVersionRowAndReferenceFileCatalogue)
{
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(QStringLiteral("select versao, versao_ant, dt_versao, dt_ultima_atu_sist, fl_exigir_consistencia "
                            "from cprax000"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asString(QStringLiteral("versao")), QStringLiteral("3.1.70"));
    EXPECT_TRUE(q.isNull(QStringLiteral("versao_ant")));
    // The control dates are kept enciphered and read back as the version date.
    bool ok = false;
    EXPECT_EQ(DescriptografaTexto(q.asString(QStringLiteral("dt_versao")), &ok), QStringLiteral("11/09/2015"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(DescriptografaTexto(q.asString(QStringLiteral("dt_ultima_atu_sist")), &ok),
              QStringLiteral("11/09/2015"));
    EXPECT_EQ(q.asString(QStringLiteral("fl_exigir_consistencia")), QStringLiteral("N"));
    q.next();
    EXPECT_TRUE(q.eof()) << "cprax000 holds more than one row";
    q.close();

    q.setSql(QStringLiteral("select codigo_arquivo, nome_arquivo, periodicidade, cmpt_ultima_atualizacao "
                            "from cprax001 order by codigo_arquivo"));
    q.open();
    QStringList codigos;
    for (; !q.eof(); q.next()) {
        codigos << q.asString(0);
        EXPECT_FALSE(q.asString(1).isEmpty());
        EXPECT_GT(q.asInt(2), 0);
        EXPECT_EQ(DescriptografaTexto(q.asString(3)), QStringLiteral("201509"));
    }
    q.close();
    EXPECT_EQ(codigos, (QStringList{"01", "02", "03", "04", "05", "06", "07"}));

    // Nothing else: the manager, users and competences come with the first
    // configuration; the message table is the consistency library's.
    for (const char *t : {"praxgest", "usuarios", "acessosusuario", "volkhist", "mensagem", "lprax004"}) {
        q.setSql(QStringLiteral("select count(*) from ") + QString::fromLatin1(t));
        q.open();
        EXPECT_EQ(q.asInt(0), 0) << t;
        q.close();
    }
    tr.commit();
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateRows, testing::Values(Modelo{"VOLK.GDB", schema::Base::Principal}),
                         [](const testing::TestParamInfo<Modelo> &) { return std::string("VOLK"); });
