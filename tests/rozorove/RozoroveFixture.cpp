#include "RozoroveFixture.h"

#include "PastaPrograma.h"
#include "uDlgPadrao.h"
#include "uRozoroveBase.h"

#include <QFile>

void RozoroveTest::SetUp()
{
    ASSERT_TRUE(m_pasta.isValid());
    testsupport::preparaPastaPrograma(m_pasta, kChave);
    // The municipality and the link type that the fixtures' rows name.
    executa(QStringList{
        QStringLiteral("update or insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SAO PAULO', 'SP') "
                       "matching (cod_mun)"),
        QStringLiteral("update or insert into nprax058 (ind_vinc, st_habilitado) values ('010101', 'S') "
                       "matching (ind_vinc)")});
    TfrmDlgPadrao::DefineManipuladorMensagem([this](int, const QString &texto) {
        exibidas << Exibida{QStringLiteral("ZARVO"), texto};
        return mrOk;
    });
    DefineManipuladorMensagemSimples([this](const QString &texto) { exibidas << Exibida{QString(), texto}; });
    DefineManipuladorDialogo([this](const QString &titulo, const QString &texto) { exibidas << Exibida{titulo, texto}; });
}

void RozoroveTest::TearDown()
{
    desconecta();
    TfrmDlgPadrao::DefineManipuladorMensagem({});
    DefineManipuladorMensagemSimples({});
    DefineManipuladorDialogo({});
    testsupport::ProgramFolder::deactivate();
}

void RozoroveTest::conecta()
{
    dm = std::make_unique<TdmMain>(TdmMain::TCriacao::Biblioteca);
    dmMain = dm.get();
    ASSERT_TRUE(dm->DataModuleCreate());
    cons = std::make_unique<TdmConsultas>(*dm);
    dmConsultas = cons.get();
    cons->DataModuleCreate();
}

void RozoroveTest::desconecta()
{
    cons.reset();
    dm.reset();
}

namespace {

void abre(db::Database &bd, const QString &nome)
{
    bd.setDatabaseName(nome);
    bd.setUser(QString::fromLatin1(kContaBanco));
    bd.setPassword(SenhaContaBanco());
    bd.open();
}

} // namespace

void RozoroveTest::executa(const QStringList &sqls)
{
    db::Database bd;
    abre(bd, base());
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    for (const QString &sql : sqls) {
        q.setSql(sql);
        q.exec();
    }
    tr.commit();
}

QStringList RozoroveTest::coluna(const QString &sql)
{
    db::Database bd;
    abre(bd, base());
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    q.open();
    QStringList valores;
    for (; !q.eof(); q.next())
        valores << (q.isNull(0) ? QStringLiteral("<null>") : q.asString(0));
    return valores;
}

QString RozoroveTest::valor(const QString &sql)
{
    const QStringList v = coluna(sql);
    return v.isEmpty() ? QStringLiteral("<nenhuma>") : v.first();
}

int RozoroveTest::conta(const QString &tabelaCondicao)
{
    return valor(QStringLiteral("select count(*) from ") + tabelaCondicao).toInt();
}

void RozoroveTest::estabelecimento(const QString &unidadeId, const QString &statusmov, const QString &motivo)
{
    executa(QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, statusmov, cd_motivo_desab) "
                           "values ('%1', '%2', 'POSTO %1', '355030', '%3', '%4')")
                .arg(unidadeId, unidadeId.right(7), statusmov, motivo));
}

void RozoroveTest::profissional(const QString &profId, const QString &statusmov)
{
    executa(QStringLiteral("insert into lprax018 (prof_id, nome_prof, statusmov) values ('%1', 'PROFISSIONAL %1', '%2')")
                .arg(profId, statusmov));
}

void RozoroveTest::ocupacao(const QString &cbo)
{
    executa(QStringLiteral("insert into nprax026 (cod_cbo, descricao, tp_cbo_saude) values ('%1', 'OCUPACAO %1', '1')")
                .arg(cbo));
}

namespace {

const QString kUnidadeFixture = QStringLiteral("'3550302688573'");
const QString kVolkFixture = QStringLiteral("'2688573'");

// The statements of a fixture file, one per line, without comments.
QStringList comandosArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << arquivo.toStdString();
        return {};
    }
    QStringList comandos;
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(u'\n')) {
        QString comando = linha.trimmed();
        if (comando.isEmpty() || comando.startsWith(QLatin1String("--")))
            continue;
        if (comando.endsWith(u';'))
            comando.chop(1);
        comandos << comando;
    }
    return comandos;
}

QString arquivoEstabelecimento()
{
    return QStringLiteral(ZARVO_FIXTURES_DIR "/consistencia/estabelecimento.sql");
}

// The two check digits of a CPF over its first nine digits.
QString cpf(int n)
{
    QString d = QStringLiteral("%1").arg(200000000 + n, 9, 10, QLatin1Char('0'));
    for (int tamanho = 9; tamanho <= 10; ++tamanho) {
        int soma = 0;
        for (int i = 0; i < tamanho; ++i)
            soma += d.at(i).digitValue() * (tamanho + 1 - i);
        const int resto = soma * 10 % 11;
        d += QString::number(resto == 10 ? 0 : resto);
    }
    return d;
}

} // namespace

void RozoroveTest::executaArquivo(const QString &arquivo)
{
    for (const QString &comando : comandosArquivo(arquivo)) {
        try {
            executa(comando);
        } catch (const std::exception &e) {
            // Some reference rows are shared by several fixtures (the
            // municipality, the link type).
            if (!QString::fromUtf8(e.what()).contains(QLatin1String("PRIMARY or UNIQUE")))
                throw;
        }
    }
}

void RozoroveTest::referenciasConsistentes()
{
    QStringList comandos;
    for (const QString &c : comandosArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/cadastros/referencia.sql"))) {
        if (!c.startsWith(QLatin1String("insert into lprax018 "), Qt::CaseInsensitive))
            comandos << c;
    }
    for (const QString &c : comandosArquivo(arquivoEstabelecimento())) {
        if (!c.contains(kUnidadeFixture))
            comandos << c;
    }
    for (const QString &comando : comandos) {
        try {
            executa(comando);
        } catch (const std::exception &e) {
            if (!QString::fromUtf8(e.what()).contains(QLatin1String("PRIMARY or UNIQUE")))
                throw;
        }
    }
}

QStringList RozoroveTest::comandosEstabelecimentoConsistente(const QString &unidadeId, const QString &statusmov,
                                                            const QString &motivo)
{
    QStringList comandos;
    for (QString c : comandosArquivo(arquivoEstabelecimento())) {
        if (!c.contains(kUnidadeFixture) || c.startsWith(QLatin1String("insert into lprax021 "), Qt::CaseInsensitive))
            continue;
        c.replace(kUnidadeFixture, u'\'' + unidadeId + u'\'');
        c.replace(kVolkFixture, u'\'' + unidadeId.right(7) + u'\'');
        comandos << c;
    }
    comandos << QStringLiteral("update lprax004 set statusmov = '%2', cd_motivo_desab = '%3' where unidade_id = '%1'")
                    .arg(unidadeId, statusmov, motivo);
    return comandos;
}

QString RozoroveTest::comandoProfissionalConsistente(const QString &profId, const QString &statusmov)
{
    return QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, nome_mae, data_nasc, cod_mun, sexo, "
                          "num_ident, sigla_est, codorgemis, dtemiident, logradouro, numero, complement, bairrodist, "
                          "cod_cep, codescolar, ind_nacio, status, statusmov, usuario) values ('%1', '%2', "
                          "'JOAO CARLOS PEREIRA', 'ANA LUCIA PEREIRA', '1980-05-10', '355030', 'M', '123456789', "
                          "'SP', '10', '2000-01-15', 'RUA DA CONSOLACAO', '100', 'APTO 12', 'CERQUEIRA CESAR', "
                          "'01301000', '08', '1', '1', '%3', 'TESTE')")
        .arg(profId, cpf(++m_cpfs), statusmov);
}

void RozoroveTest::vinculo(const QString &unidadeId, const QString &profId, const QString &cbo, const QString &statusmov)
{
    executa(QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, statusmov) "
                           "values ('%1', '%2', '%3', '010101', 'S', '%4')")
                .arg(unidadeId, profId, cbo, statusmov));
}

QStringList RozoroveTest::textos() const
{
    QStringList t;
    for (const Exibida &e : exibidas)
        t << (e.titulo.isEmpty() ? e.texto : e.titulo + QLatin1Char('|') + e.texto);
    return t;
}
