#include "SchemaFixture.h"

#include "Folders.h"

testsupport::TempDir *BaseNova::s_dir = nullptr;
TdmMain *BaseNova::s_dm = nullptr;

namespace {

QStringList lista(db::Database &bd, const QString &sql, const QString &parametro = QString())
{
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    if (!parametro.isNull())
        q.setText(QStringLiteral("p"), parametro);
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.asString(0).trimmed();
    q.close();
    tr.commit();
    return out;
}

} // namespace

QStringList TabelasNoBanco(db::Database &bd)
{
    QStringList out = lista(bd, QStringLiteral(
        "select rdb$relation_name from rdb$relations "
        "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null"));
    out.sort();
    return out;
}

QList<ColunaNoBanco> ColunasNoBanco(db::Database &bd, const QString &tabela)
{
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(QStringLiteral(
        "select rf.rdb$field_name, f.rdb$field_type, f.rdb$character_length, f.rdb$character_set_id, "
        "coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0) "
        "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "where rf.rdb$relation_name = :t order by rf.rdb$field_position"));
    q.setText(QStringLiteral("t"), tabela.toUpper());
    q.open();
    QList<ColunaNoBanco> out;
    for (; !q.eof(); q.next()) {
        ColunaNoBanco c;
        c.nome = q.asString(0).trimmed();
        c.tipo = q.asInt(1);
        c.tamanho = q.isNull(2) ? 0 : q.asInt(2);
        c.charset = q.isNull(3) ? 0 : q.asInt(3);
        c.naoNulo = q.asInt(4) != 0;
        out << c;
    }
    q.close();
    tr.commit();
    return out;
}

QStringList RestricoesNoBanco(db::Database &bd, const QString &tipo)
{
    return lista(bd, QStringLiteral("select rdb$constraint_name from rdb$relation_constraints "
                                    "where rdb$constraint_type = :p"),
                 tipo);
}

QStringList IndicesNoBanco(db::Database &bd)
{
    return lista(bd, QStringLiteral(
        "select i.rdb$index_name from rdb$indices i "
        "where coalesce(i.rdb$system_flag, 0) = 0 and not exists "
        "(select 1 from rdb$relation_constraints c where c.rdb$index_name = i.rdb$index_name)"));
}

int TipoEsperado(schema::Tipo tipo)
{
    switch (tipo) {
    case schema::Tipo::Texto: return 37;
    case schema::Tipo::Inteiro: return 8;
    case schema::Tipo::Data: return 12;
    case schema::Tipo::DataHora: return 35;
    }
    return -1;
}

void BaseNova::SetUpTestSuite()
{
    s_dir = new testsupport::TempDir;
    ASSERT_TRUE(s_dir->isValid());
    platform::setProgramDir(s_dir->path());
    const testsupport::TestDatabase t = testsupport::createDatabase(*s_dir);
    s_dm = new TdmMain;
    t.configure(s_dm->ibDbMain);
    s_dm->ibDbMain.open();
    QString erro;
    ASSERT_TRUE(schema::CriaTabelas(s_dm->ibDbMain, schema::Base::Principal, &erro)) << qPrintable(erro);
    ASSERT_TRUE(schema::GravaLinhasIniciais(s_dm->ibDbMain, &erro)) << qPrintable(erro);
    s_dm->DefineUsuarioAtual(QStringLiteral("TESTE"));
}

void BaseNova::TearDownTestSuite()
{
    delete s_dm;
    s_dm = nullptr;
    platform::setProgramDir(QString());
    delete s_dir;
    s_dir = nullptr;
}

void BaseNova::SetUp()
{
    ASSERT_NE(s_dm, nullptr);
    ASSERT_TRUE(s_dm->ibDbMain.connected());
}

void BaseNova::executa(const QString &sql)
{
    db::Transaction tr(&s_dm->ibDbMain);
    tr.start();
    db::Query q(&s_dm->ibDbMain, &tr);
    q.setSql(sql);
    q.exec();
    tr.commit();
}

int BaseNova::conta(const QString &tabela)
{
    db::Transaction tr(&s_dm->ibDbMain);
    tr.start();
    db::Query q(&s_dm->ibDbMain, &tr);
    q.setSql(QStringLiteral("select count(*) from ") + tabela);
    q.open();
    const int n = q.asInt(0);
    q.close();
    tr.commit();
    return n;
}
