// Link-field changes carried into every copy of a link, the one-statement
// updates and the counter of web updates of the station.
#include "CadastrosFixture.h"

#include "uComputador.h"

namespace {

// The link whose fields change: its professional's key holds a quote.
constexpr char kProf[] = "98'7654321";
// Holds the same link fields as kProf's rows under another key, so a change that failed to filter
// by professional would show up in these rows.
constexpr char kOutro[] = "1234567890";

// The eight tables that copy a link, with the names of their link columns.
struct Copia {
    // extra is pasted as is before the unidade_id column, so it is either empty or a column list
    // ending in a comma and a space. It holds the key columns a table needs besides the link's
    // own.
    const char *tabela, *prof, *cbo, *vinc, *extra;
};
const Copia kCopias[] = {
    {"lprax021", "prof_id", "cod_cbo", "ind_vinc", ""},
    {"lprax038", "prof_id", "cod_cbo", "ind_vinc", "cod_mun, cod_area, seq_equipe, "},
    {"lprax039", "prof_id", "cod_cbo", "ind_vinc", "sq_residencia, "},
    {"lprax047", "prof_id", "cod_cbo", "ind_vinc", "sq_residencia, "},
    {"lprax068", "prof_id", "cod_cbo", "ind_vinc", "seq_profdesvinc, "},
    {"lprax082", "co_profissional_wux", "co_cbo", "ind_vinculacao", "sq_acolhimento, "},
    {"lprax084", "co_profissional_wux", "co_cbo", "ind_vinculacao", ""},
    {"lprax086", "co_profissional_wux", "co_cbo", "ind_vinculacao", ""},
};

// Doubles the quotes inside the value and wraps it in quotes: 98'7654321 becomes '98''7654321'.
// replace() works in place, hence the copy of the const argument.
QString Literal(const QString &s) { return QLatin1Char('\'') + QString(s).replace(u'\'', QLatin1String("''")) + u'\''; }

class VinculacaoTest : public CadastrosTest {
protected:
    // A copy of the link (prof, ind_vinc "010101", tp "1") in every table,
    // and, where the table's key allows a second row, one of another
    // professional with the same fields, which must stay as it is.
    void copias()
    {
        // The copies are inserted without the team, residence or professional rows they refer to,
        // so the foreign keys have to go first.
        ASSERT_TRUE(dm->ExcluiFKs());
        QStringList sqls;
        for (const Copia &c : kCopias) {
            // These two tables take a single row for the establishment, so only kProf is written
            // there. The checks on kOutro must leave out the same two tables.
            const bool umaPorUnidade = QLatin1String(c.tabela) == QLatin1String("lprax084")
                                       || QLatin1String(c.tabela) == QLatin1String("lprax086");
            const QStringList profs = umaPorUnidade ? QStringList{QString::fromLatin1(kProf)}
                                                    : QStringList{QString::fromLatin1(kProf), QString::fromLatin1(kOutro)};
            // Numbers the rows within one table: 1 for kProf and 2 for kOutro. It goes into the
            // extra key columns, so the two rows do not share those values.
            int n = 0;
            for (const QString &p : profs) {
                ++n;
                QString extra;
                const QString e = QLatin1String(c.extra);
                // The team's key needs three values, the other extra keys just one. The values
                // must match the columns in extra in number and order, trailing comma included.
                if (e.startsWith(QLatin1String("cod_mun")))
                    extra = QStringLiteral("'355030', '0001', '%1', ").arg(n);
                else if (!e.isEmpty())
                    extra = QStringLiteral("'%1', ").arg(n);
                // For lprax038 and kProf this gives the columns cod_mun, cod_area, seq_equipe,
                // unidade_id, prof_id and so on, with the values '355030', '0001', '1', the
                // establishment, '98''7654321', '225125', '010101', '1'. %8 stands without quotes
                // because Literal adds them.
                sqls << QStringLiteral("insert into %1 (%2unidade_id, %3, %4, %5, tp_wux_nao_wux) values "
                                       "(%6'%7', %8, '225125', '010101', '1')")
                            .arg(QLatin1String(c.tabela), e, QLatin1String(c.prof), QLatin1String(c.cbo),
                                 QLatin1String(c.vinc), extra, QLatin1String(kUnidade), Literal(p));
            }
        }
        executa(sqls);
        // A marker no calculation would produce, so that a checksum left untouched can be told
        // from a rewritten one.
        executa(QStringLiteral("update lprax021 set checksum = 'ANTIGO'"));
    }
    // Returns both changeable fields in one string, "010101/1" before the change. It relies on the
    // professional having a single row in the table.
    QString campos(const Copia &c, const char *prof)
    {
        return valor(QStringLiteral("select %1 || '/' || tp_wux_nao_wux from %2 where %3 = %4")
                         .arg(QLatin1String(c.vinc), QLatin1String(c.tabela), QLatin1String(c.prof),
                              Literal(QString::fromLatin1(prof))));
    }
};

TEST_F(VinculacaoTest, ChangesTheLinkInEveryCopyAndRewritesItsChecksum)
{
    copias();
    // Starts at '2' so that the '1' expected at the end can only come from the call.
    executa(QStringLiteral("insert into lprax004 (unidade_id, statusmov, cd_motivo_desab) values ('%1', '2', '')").arg(QLatin1String(kUnidade)));
    // After the establishment, professional and cod_cbo come the old and new ind_vinc, then the
    // old and new tp_wux_nao_wux: 010101 becomes 020202 and 1 becomes 2.
    ASSERT_TRUE(cad->AlteraCampos_Vinculacao_TpWuxNaoWux(QString::fromLatin1(kUnidade), QString::fromLatin1(kProf),
                                                         QStringLiteral("225125"), QStringLiteral("010101"),
                                                         QStringLiteral("020202"), QStringLiteral("1"),
                                                         QStringLiteral("2")))
        << log().toStdString();
    for (const Copia &c : kCopias) {
        SCOPED_TRACE(c.tabela);
        EXPECT_EQ(campos(c, kProf), QStringLiteral("020202/2"));
        // kOutro has no row in these two tables, so there is nothing to compare.
        if (QLatin1String(c.tabela) != QLatin1String("lprax084") && QLatin1String(c.tabela) != QLatin1String("lprax086")) {
            EXPECT_EQ(campos(c, kOutro), QStringLiteral("010101/1"));
        }
    }
    // The changed link's checksum is the one of its new fields.
    const QString checksum = valor(QStringLiteral("select checksum from lprax021 where prof_id = %1")
                                       .arg(Literal(QString::fromLatin1(kProf))));
    EXPECT_NE(checksum, QStringLiteral("ANTIGO"));
    // Recalculates the checksums from the stored rows. Getting the same value again shows that the
    // change had already calculated it from the new fields, not from the old ones.
    ASSERT_TRUE(dm->GravaChecksum_LPRAX021(QString::fromLatin1(kUnidade)));
    EXPECT_EQ(valor(QStringLiteral("select checksum from lprax021 where prof_id = %1")
                        .arg(Literal(QString::fromLatin1(kProf)))),
              checksum);
    EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax004 where unidade_id = '%1'").arg(QLatin1String(kUnidade))),
              QStringLiteral("1"));
}

TEST_F(VinculacaoTest, ALinkFoundNowhereStillMarksTheEstablishment)
{
    executa(QStringLiteral("insert into lprax004 (unidade_id, statusmov, cd_motivo_desab) values ('%1', '2', '')").arg(QLatin1String(kUnidade)));
    // No copy of a link was inserted, so the updates match no row, yet the call must succeed. The
    // quote in the key must not break the statements either.
    ASSERT_TRUE(cad->AlteraCampos_Vinculacao_TpWuxNaoWux(QString::fromLatin1(kUnidade), QStringLiteral("x'"),
                                                         QStringLiteral("225125"), QStringLiteral("010101"),
                                                         QStringLiteral("020202"), QStringLiteral("1"),
                                                         QStringLiteral("2")));
    EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax004 where unidade_id = '%1'").arg(QLatin1String(kUnidade))),
              QStringLiteral("1"));
}

TEST_F(VinculacaoTest, OneStatementUpdates)
{
    // One professional has an empty name and the other a null one; both must count as nameless,
    // which gives the 2 expected below.
    executa({QStringLiteral("update praxgest set indgestor = '3'"),
             QStringLiteral("insert into lprax018 (prof_id, nome_prof, cpf_prof) values ('5550000000000001', '', '1')"),
             QStringLiteral("insert into lprax018 (prof_id, cpf_prof) values ('5550000000000002', '2')"),
             QStringLiteral("update cprax000 set FL_LEU_MSG_VERSAO = 'N'")});
    // With no XXX beforehand, the later count comes from the call alone.
    const QString nomeAntes = valor(QStringLiteral("select count(*) from lprax018 where nome_prof = 'XXX'"));
    EXPECT_EQ(nomeAntes, QStringLiteral("0"));
    // The cases run in order on the same data: the second naming call finds nothing left to change
    // and must still return true with the count at 2. A null esperado means that every row of
    // cprax000 must match.
    const struct {
        const char *nome;
        bool (TDmCadastros::*escritor)();
        const char *consulta, *esperado;
    } casos[] = {
        {"manager type zeroed", &TDmCadastros::ZeraIndGestor, "select indgestor from praxgest", "0"},
        {"nameless professionals named", &TDmCadastros::PreencheNomeProfVazio,
         "select count(*) from lprax018 where nome_prof = 'XXX'", "2"},
        {"nothing left to name", &TDmCadastros::PreencheNomeProfVazio,
         "select count(*) from lprax018 where nome_prof = 'XXX'", "2"},
        {"version message read", &TDmCadastros::GravaCprax000_FL_LEU_MSG_VERSAO,
         "select count(*) from cprax000 where FL_LEU_MSG_VERSAO = 'S'",
         nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // unique_ptr has no ->* operator, so the member pointer is called through the raw pointer.
        EXPECT_TRUE((cad.get()->*c.escritor)()) << log().toStdString();
        if (c.esperado)
            EXPECT_EQ(valor(QString::fromLatin1(c.consulta)), QString::fromLatin1(c.esperado));
        else
            EXPECT_EQ(valor(QString::fromLatin1(c.consulta)), valor(QStringLiteral("select count(*) from cprax000")));
    }
}

TEST_F(VinculacaoTest, HealthCardAndNameOfAProfessional)
{
    executa(QStringLiteral("insert into lprax018 (prof_id, nome_prof, cpf_prof, statusmov) values (%1, 'ANA', '1', '3')")
                .arg(Literal(QString::fromLatin1(kProf))));
    // The arguments carry stray spaces: the key must still find the row, and the values must be
    // stored without them. The user is not passed but comes out as TESTE, and statusmov keeps its
    // 3.
    ASSERT_TRUE(cad->Atualiza_CNS_NomeProf(QString::fromLatin1(kProf) + u' ', QStringLiteral(" 700000000000005 "),
                                           QStringLiteral(" ANA SOUZA "), QStringLiteral("S "), QStringLiteral(" N")));
    EXPECT_EQ(valor(QStringLiteral("select cod_cns || '|' || nome_prof || '|' || st_nmprof_cadwux || '|' || "
                                   "st_cns_corrigido || '|' || usuario || '|' || statusmov from lprax018 where prof_id = %1")
                        .arg(Literal(QString::fromLatin1(kProf)))),
              QStringLiteral("700000000000005|ANA SOUZA|S|N|TESTE|3"));
}

TEST_F(VinculacaoTest, WebCounterCountsOneThenTwo)
{
    TComputador computador;
    ObtemDadosComputador(computador);
    // The counter's row is looked up by MAC address, so without one there is nothing to check.
    if (computador.nu_mac.trimmed().isEmpty())
        GTEST_SKIP() << "this machine has no MAC address";
    // The second round shows that the call adds to the stored value instead of writing a fixed 1.
    for (int esperado : {1, 2}) {
        ASSERT_TRUE(cad->IncrementaAtualizacoesWeb()) << log().toStdString();
        EXPECT_EQ(valor(QStringLiteral("select nu_arq_atua_viaweb from lprax000 where nu_mac = %1")
                            .arg(Literal(computador.nu_mac))),
                  QString::number(esperado));
    }
}

TEST_F(VinculacaoTest, AFailingCounterReadKeepsTheCounter)
{
    TComputador computador;
    ObtemDadosComputador(computador);
    if (computador.nu_mac.trimmed().isEmpty())
        GTEST_SKIP() << "this machine has no MAC address";
    ASSERT_TRUE(cad->IncrementaAtualizacoesWeb());
    // The counter column gone: the read fails, and the update is not made
    // with a counter of 0.
    executa(QStringLiteral("alter table lprax000 alter column nu_arq_atua_viaweb to nu_antigo"));
    // The old object is destroyed before the new one is built, and the global pointer is then set
    // again, since it would otherwise point to the destroyed object.
    cad.reset(); // statements prepared before the change are not reused
    cad = std::make_unique<TDmCadastros>(*dm);
    dmCadastros = cad.get();
    EXPECT_FALSE(cad->IncrementaAtualizacoesWeb());
    EXPECT_TRUE(log().contains(QStringLiteral("uDmCadastros 6561 ")));
    // Read under the column's new name: the 1 from the first call is still there, neither zeroed
    // nor raised.
    EXPECT_EQ(valor(QStringLiteral("select nu_antigo from lprax000 where nu_mac = %1").arg(Literal(computador.nu_mac))),
              QStringLiteral("1"));
}

TEST_F(VinculacaoTest, ContractAdministratorAndHistoryConsultation)
{
    ASSERT_TRUE(dm->ExcluiFKs());
    THistoricoContratos contrato;
    contrato.nu_cnpj_adm = QStringLiteral("12345678000199");
    contrato.unidade_id = QString::fromLatin1(kUnidade);
    contrato.dt_vigencia_inicial = QStringLiteral("01/02/2015");
    contrato.dt_vigencia_final = QStringLiteral("31/12/2016");
    contrato.fl_tipo_contrato = QStringLiteral("1");
    contrato.usuario = QStringLiteral("JOSE");
    ASSERT_TRUE(cad->GravaDadosContratoAdm(contrato)) << log().toStdString();
    // Month 2 shows that 01/02/2015 was read day first; read month first it would give 1.
    EXPECT_EQ(valor(QStringLiteral("select extract(month from dt_vigencia_inicial) || '|' || usuario from lprax092")),
              QStringLiteral("2|JOSE"));
    // 31 February does not exist, so the save must return false and log the error.
    contrato.dt_vigencia_inicial = QStringLiteral("31/02/2015");
    EXPECT_FALSE(cad->GravaDadosContratoAdm(contrato));
    EXPECT_TRUE(log().contains(QStringLiteral("uDmCadastros 6185 ")));

    const TTPRAX002 consulta{QStringLiteral("355030"), QStringLiteral("2077345"), QStringLiteral("201508"),
                             QStringLiteral("05/09/2015 10:11:12"), QStringLiteral("3.1.70"), QStringLiteral("TESTE")};
    ASSERT_TRUE(cad->GravaDadosTPRAX002(consulta, false)) << log().toStdString();
    // The seconds of 10:11:12 show that the time was stored along with the date; Firebird extracts
    // seconds with four decimals, hence 12.0000.
    EXPECT_EQ(valor(QStringLiteral("select volk_consulta || '|' || extract(second from dt_hr_consulta) from tprax002")),
              QStringLiteral("2077345|12.0000"));
}

} // namespace
