// The library's establishment export runs the criticism rules: the fixture
// establishment that raises nothing, with one rule broken, through the
// calling program.
#include "ConsistentesSql.h"
#include "EstacaoDll.h"

namespace {

const QString kUnidade = QStringLiteral("3550302688573");

// The station's databases may already hold some shared reference rows.
void CarregaFixture(const Estacao &e, const QString &arquivo)
{
    consistentes::executaCada(consistentes::comandosArquivo(arquivo), [&](const QString &c) { e.executa(c); });
}

} // namespace

TEST(BibliotecaRegras, AnEstablishmentThatBreaksARuleComesBackCriticised)
{
    Estacao e;
    CarregaFixture(e, QStringLiteral(ZARVO_FIXTURES_DIR "/cadastros/referencia.sql"));
    CarregaFixture(e, QStringLiteral(ZARVO_FIXTURES_DIR "/consistencia/estabelecimento.sql"));
    e.marcadores(true, true);
    const QString chamada = QStringLiteral("estab:") + kUnidade;
    const QString situacao = QStringLiteral("select statusmov from lprax004 where unidade_id = '%1'").arg(kUnidade);
    const QString linhas = QStringLiteral("select nome_mod || '|' || ocorrencia || '|' || identifica from trprax02 "
                                          "where unidade_id = '%1'")
                               .arg(kUnidade);

    const Saida consistente = e.chama(chamada);
    ASSERT_EQ(consistente.status, 0) << consistente.tudo.toStdString();
    EXPECT_EQ(consistente.resultados, QStringList{chamada + QStringLiteral(" 1 1")}) << consistente.tudo.toStdString();
    EXPECT_EQ(e.valor(situacao), QStringLiteral("2"));

    // More equipment in use than the establishment has.
    e.executa(QStringLiteral("update lprax020 set qtde_uso = 5 where unidade_id = '%1'").arg(kUnidade));
    const Saida criticado = e.chama(chamada);
    ASSERT_EQ(criticado.status, 0) << criticado.tudo.toStdString();
    EXPECT_EQ(criticado.resultados, QStringList{chamada + QStringLiteral(" 0 1")}) << criticado.tudo.toStdString();
    EXPECT_EQ(e.coluna(linhas), QStringList{QStringLiteral("MOD_BAS|0178|01-RAIO X")});
    EXPECT_EQ(e.valor(situacao), QStringLiteral("1"));
}
