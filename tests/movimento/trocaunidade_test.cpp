// The renumbering of an establishment key and the link checksums: on its own
// (committed, then the checksums) and joined to the caller's update
// transaction (nothing committed until the caller ends it).
#include "MovimentoFixture.h"

#include "uFuncoes.h"
#include "uTipos.h"

namespace {

const QString kAnterior = QStringLiteral("3550302077485");
const QString kNova = QStringLiteral("3550312077485");
const QString kOutro = QStringLiteral("3550301234567");
const QString kProf = QStringLiteral("1234567890100000");

// The checksum the link of the fixture must carry under a key.
QString ChecksumEsperado(const QString &unidadeId, const QString &profId = kProf)
{
    TVinculoProf v;
    v.unidade_id = unidadeId;
    v.prof_id = profId;
    v.cod_cbo = QStringLiteral("225125");
    v.tp_wux_nao_wux = QStringLiteral("P");
    v.ind_vinc = QStringLiteral("010101");
    v.cghoraoutr = QStringLiteral("10");
    v.cg_horaamb = QStringLiteral("20");
    v.cghorahosp = QStringLiteral("0");
    v.conselhoid = QStringLiteral("71");
    v.n_registro = QStringLiteral("123456");
    v.sg_uf_crm = QStringLiteral("SP");
    v.tp_preceptor = QStringLiteral("0");
    v.tp_residente = QStringLiteral("0");
    return ChecksumVinculo(v);
}

} // namespace

class TrocaUnidadeTest : public MovimentoTest {
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        conecta();
        estabelecimento(kAnterior, QStringLiteral("2077485"), QStringLiteral("355030"));
        estabelecimento(kOutro, QStringLiteral("1234567"), QStringLiteral("355030"));
        municipio(QStringLiteral("355031"));
        profissional(kProf);
        vinculo(kAnterior, kProf);
        executa({
            // Rows bound to lprax004 by a cascading key, and the two tables
            // bound by none.
            QStringLiteral("insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, "
                           "tp_wux_nao_wux, dt_desligamento) values ('%1', '%2', 1, '225125', '010101', 'P', "
                           "date '2014-05-01')")
                .arg(kAnterior, kProf),
            QStringLiteral("insert into lprax035 (no_tabela, comp_chv1, unidade_id) values ('LPRAX004', '2077485', "
                           "'%1')")
                .arg(kAnterior),
            QStringLiteral("insert into lprax055 (competencia, cod_mun_gestor, unidade_id, destino) values "
                           "('201508', '355030', '%1', '1')")
                .arg(kAnterior),
            // A mobile unit of another establishment whose regulation centre
            // is the renamed one.
            QStringLiteral("insert into lprax081 (unidade_id, unidade_id_central, seq_base_central, data_ativ) "
                           "values ('%1', '%2', '1', date '2015-01-01')")
                .arg(kOutro, kAnterior),
        });
    }

    // Where each row of the fixture sits, as another station sees it.
    QStringList Situacao()
    {
        return {valor(QStringLiteral("select unidade_id from lprax004 where volk = '2077485'")),
                valor(QStringLiteral("select unidade_id || '|' || checksum from lprax021")),
                valor(QStringLiteral("select unidade_id from lprax068")),
                valor(QStringLiteral("select unidade_id from lprax035")),
                valor(QStringLiteral("select unidade_id from lprax055")),
                valor(QStringLiteral("select unidade_id || '|' || unidade_id_central from lprax081"))};
    }
    QStringList SituacaoAnterior()
    {
        return {kAnterior, kAnterior + QStringLiteral("|x"), kAnterior, kAnterior, kAnterior,
                kOutro + u'|' + kAnterior};
    }
    QStringList SituacaoNova()
    {
        return {kNova, kNova + u'|' + ChecksumEsperado(kNova), kNova, kNova, kNova, kOutro + u'|' + kNova};
    }
};

TEST_F(TrocaUnidadeTest, OnItsOwnCommitsAndRewritesTheChecksums)
{
    ASSERT_TRUE(dm->TrocaUnidade(kAnterior, kNova));
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_FALSE(dm->ibtConsultas.active()) << "no read is left open";
    EXPECT_EQ(Situacao(), SituacaoNova());
    EXPECT_EQ(conta(QStringLiteral("lprax004")), 2);
}

TEST_F(TrocaUnidadeTest, JoinedCommitsNothingUntilTheCallerDoes)
{
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    ASSERT_TRUE(dm->TrocaUnidade(kAnterior, kNova, true));
    EXPECT_TRUE(dm->ibtUpdates.active());
    EXPECT_EQ(Situacao(), SituacaoAnterior()) << "another station sees nothing yet";
    dm->FinalizaTransacao(true);
    // The checksums were computed from the renamed links, which only the
    // update transaction saw.
    EXPECT_EQ(Situacao(), SituacaoNova());
}

TEST_F(TrocaUnidadeTest, JoinedAndRolledBackLeavesEverythingAsItWas)
{
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    ASSERT_TRUE(dm->TrocaUnidade(kAnterior, kNova, true));
    dm->FinalizaTransacao(false);
    EXPECT_EQ(Situacao(), SituacaoAnterior());
}

TEST_F(TrocaUnidadeTest, AFailingStatementIsLoggedAndLeavesTheTransactionOpenUncommitted)
{
    // The export control already has this row under the new key: renaming
    // the old one breaks its primary key, well after lprax004 was renamed.
    executa(QStringLiteral("insert into lprax055 (competencia, cod_mun_gestor, unidade_id, destino) values "
                           "('201508', '355030', '%1', '1')")
                .arg(kNova));
    for (const bool junta : {false, true}) {
        SCOPED_TRACE(junta ? "joined" : "on its own");
        QString usuario;
        if (junta) {
            ASSERT_TRUE(dm->IniciaTransacao(usuario));
        }
        EXPECT_FALSE(dm->TrocaUnidade(kAnterior, kNova, junta));
        EXPECT_TRUE(dm->ibtUpdates.active()) << "the caller ends it";
        EXPECT_TRUE(log().contains(QStringLiteral("udmMain 123 update lprax055 set unidade_id = :nova where "
                                                  "unidade_id = :anterior\r\n")))
            << log().toStdString();
        EXPECT_EQ(valor(QStringLiteral("select unidade_id from lprax004 where volk = '2077485'")), kAnterior);
        dm->FinalizaTransacao(false);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from lprax055 where unidade_id = '%1'").arg(kAnterior)),
                  QStringLiteral("1"));
        EXPECT_EQ(valor(QStringLiteral("select unidade_id || '|' || checksum from lprax021")),
                  kAnterior + QStringLiteral("|x"));
    }
}

TEST_F(TrocaUnidadeTest, OnItsOwnAChecksumRewriteThatFailsAfterTheCommitGivesFalse)
{
    // The renaming leaves the checksum as it is; its rewrite is refused.
    executa({QStringLiteral("create exception e_teste 'recusado'"),
             QStringLiteral("create trigger t_teste for lprax021 before update as begin "
                            "if (new.checksum is distinct from old.checksum) then exception e_teste; end")});
    EXPECT_FALSE(dm->TrocaUnidade(kAnterior, kNova));
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_FALSE(dm->ibtConsultas.active()) << "no read is left open";
    // The renaming is committed; the links keep the old key's checksum.
    QStringList esperado = SituacaoNova();
    esperado[1] = kNova + QStringLiteral("|x");
    EXPECT_EQ(Situacao(), esperado);
    EXPECT_TRUE(log().contains(QStringLiteral("uDmMain - GravaChecksum_LPRAX021 - 001 - "))) << log().toStdString();
}

TEST_F(TrocaUnidadeTest, ChecksumRewriteOfOneEstablishmentOrOfEveryLink)
{
    const QString outroProf = QStringLiteral("9876543210900000");
    profissional(outroProf, QStringLiteral("JOSE PEREIRA"));
    vinculo(kOutro, outroProf);
    const QString sql = QStringLiteral("select checksum from lprax021 order by unidade_id");
    ASSERT_TRUE(dm->GravaChecksum_LPRAX021(kOutro));
    EXPECT_EQ(linhas(sql), QStringList({ChecksumEsperado(kOutro, outroProf), QStringLiteral("x")}));
    ASSERT_TRUE(dm->GravaChecksum_LPRAX021(QStringLiteral("  ")));
    EXPECT_EQ(linhas(sql), QStringList({ChecksumEsperado(kOutro, outroProf), ChecksumEsperado(kAnterior)}));
}

// The checksum of a link: each field cut or zero-filled to its width, so
// texts that differ only beyond the width or in leading zeros agree.
TEST(ChecksumVinculoTest, FieldsCutAndFilledToTheirWidths)
{
    TVinculoProf base;
    base.unidade_id = kAnterior;
    base.prof_id = kProf;
    base.cod_cbo = QStringLiteral("225125");
    base.n_registro = QStringLiteral("1234567890123");
    base.cghoraoutr = QStringLiteral("40");
    const QString soma = ChecksumVinculo(base);

    struct Caso {
        const char *nome;
        void (*muda)(TVinculoProf &);
        bool igual;
    };
    const Caso casos[] = {
        {"registration beyond 13 characters", [](TVinculoProf &v) { v.n_registro += QStringLiteral("9"); }, true},
        {"hours with a leading zero", [](TVinculoProf &v) { v.cghoraoutr = QStringLiteral("040"); }, true},
        {"another registration", [](TVinculoProf &v) { v.n_registro = QStringLiteral("1234567890124"); }, false},
        {"another link code", [](TVinculoProf &v) { v.ind_vinc = QStringLiteral("010102"); }, false},
        {"another resident flag", [](TVinculoProf &v) { v.tp_residente = QStringLiteral("1"); }, false},
    };
    for (const Caso &c : casos) {
        TVinculoProf v = base;
        c.muda(v);
        EXPECT_EQ(ChecksumVinculo(v) == soma, c.igual) << c.nome;
    }
    // The text hashed is the 88 characters of the thirteen fields.
    const QString texto = QStringLiteral("000000000000000000") + kAnterior + kProf + QStringLiteral("225125") + u'0'
                          + QStringLiteral("000000") + QStringLiteral("040000000") + QStringLiteral("00")
                          + QStringLiteral("1234567890123") + QStringLiteral("0000");
    ASSERT_EQ(texto.size(), 88);
    bool ok = false;
    EXPECT_EQ(soma.toUInt(&ok), MurmurHash2(texto, SementeChecksum()));
    EXPECT_TRUE(ok) << "an unsigned decimal, never with a sign";
    QString saida;
    ChecksumVinculo(base, saida);
    EXPECT_EQ(saida, soma);
}
