// Activation and deactivation of an establishment with its entry in the
// user-operation log and the ending of its links; the links of
// establishments deactivated long ago; the log of history consultations.
#include "MovimentoFixture.h"

#include "uAtualizaBases.h"
#include "uCriptografia.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// The municipality 355030 followed by the VOLK number 2077485.
const QString kEstab = QStringLiteral("3550302077485");
const QString kProf1 = QStringLiteral("1000000000100000");
const QString kProf2 = QStringLiteral("2000000000200000");

QString Hoje(const char *formato = "dd/MM/yyyy")
{
    // The tests pass yyyy-MM-dd, the form Firebird gives a date cast to varchar.
    return QDate::currentDate().toString(QLatin1String(formato));
}

} // namespace

// One establishment with two current links, only one of which has an entry date on record. SetUp
// leaves the modules unconnected: each test connects by itself, after any rows it changes first
// and with the user it needs.
class AtivacaoTest : public MovimentoTest {
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        // The open competence, which the links ended by a deactivation must carry.
        competencia(QStringLiteral("201509"));
        estabelecimento(kEstab, QStringLiteral("2077485"), QStringLiteral("355030"));
        profissional(kProf1);
        profissional(kProf2, QStringLiteral("JOSE PEREIRA"));
        vinculo(kEstab, kProf1);
        vinculo(kEstab, kProf2, QStringLiteral("322205"));
        // The first link keeps its entry date in an open row; the second
        // professional already has an ended link elsewhere (sequence 4).
        executa({QStringLiteral("insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, "
                                "tp_wux_nao_wux, dt_entrada) values ('%1', '%2', 1, '225125', '010101', 'P', "
                                "date '2012-03-05')")
                     .arg(kEstab, kProf1),
                 QStringLiteral("insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, "
                                "tp_wux_nao_wux, dt_entrada, dt_desligamento, cd_motivo_deslig) values ('%1', '%2', "
                                "4, '322205', '010101', 'P', date '2009-01-01', date '2011-01-01', '01')")
                     .arg(kEstab, kProf2)});
    }
    // The user-operation log, its texts deciphered.
    QStringList Registro()
    {
        QStringList r;
        for (const QString &l : linhas(QStringLiteral("select tpop, cast(dtop as varchar(10)), dsop, maquina, usuario, "
                                                      "inicio, termino, infoadicional from HistoricoOpUsuario"))) {
            QStringList c = l.split(u'|');
            // Type and date, columns 0 and 1, are stored plain; the texts from column 2 on are
            // enciphered.
            for (int i = 2; i < c.size(); ++i)
                c[i] = DescriptografaTexto(c[i]);
            r << c.join(u'|');
        }
        return r;
    }
    // The row a history consultation writes, for a manager of this type.
    QString Consulta(const char *indgestor)
    {
        // The manager's row is written before the modules connect, so they find it from the start.
        gravaGestor(QLatin1String(indgestor), QStringLiteral("355030"));
        conecta();
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(mov->RegistraUtilizacaoHistorico(QStringLiteral("2077485"), QStringLiteral("201508")));
        // The last column is the fraction of a second; the tests expect 0.0, a moment stored in
        // whole seconds.
        return valor(QStringLiteral("select cod_mun_gestor, volk_consulta, comp_consulta, nu_versao, usuario, "
                                    "extract(millisecond from dt_hr_consulta) from TPRAX002"));
    }
};

TEST_F(AtivacaoTest, DeactivationWritesTheLogEntryAndEndsTheLinks)
{
    conecta();
    // Reason 05 ends the links at once; the next test shows that reason 01 does not.
    ASSERT_TRUE(mov->AtivaDesativaEstabelecimento(true, kEstab, QStringLiteral("05")));

    const QStringList registro = Registro();
    ASSERT_EQ(registro.size(), 1);
    const QStringList c = registro.first().split(u'|');
    // The first five columns are tpop, dtop, dsop, maquina and usuario. The machine is the key
    // SetUp prepared the folder with.
    EXPECT_EQ(c.mid(0, 5), QStringList({QStringLiteral("7000200"), Hoje("yyyy-MM-dd"),
                                        QStringLiteral("Desativação de estabelecimento"), QLatin1String(kChave),
                                        QStringLiteral("ANA")}));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")).match(c[5]).hasMatch())
        << c[5].toStdString();
    EXPECT_EQ(c[6], c[5]) << "start and end are one moment";
    EXPECT_EQ(c[7], QStringLiteral("2077485"));

    // Reads as reason 05, statusmov 2 and user ANA.
    EXPECT_EQ(valor(QStringLiteral("select cd_motivo_desab || statusmov || usuario from lprax004")),
              QStringLiteral("052ANA"));
    // Both dates come from the database, so the comparison does not depend on how the client
    // formats one.
    EXPECT_EQ(valor(QStringLiteral("select cast(data_atu as date) from lprax004")),
              valor(QStringLiteral("select current_date from rdb$database")));

    // Both links ended on the deactivation date, in the open competence: the
    // open row keeps its entry date, the other link gets the professional's
    // next sequence number and no entry date.
    EXPECT_EQ(conta(QStringLiteral("lprax021")), 0);
    const QString dia = valor(QStringLiteral("select current_date from rdb$database"));
    // After the day, the first 10 is the reason for the ending and the second is cghoraoutr,
    // followed by 20 and 0 for the other hours. The second professional's sequence goes from 4 to
    // 5. The where clause leaves out the link that ended in 2011.
    EXPECT_EQ(linhas(QStringLiteral("select prof_id, seq_profdesvinc, coalesce(cast(dt_entrada as varchar(10)), "
                                    "'<null>'), dt_desligamento, cd_motivo_deslig, cghoraoutr, cg_horaamb, cghorahosp, "
                                    "conselhoid, n_registro, competencia, usuario from lprax068 "
                                    "where dt_desligamento = current_date order by prof_id")),
              QStringList({kProf1 + QStringLiteral("|1|2012-03-05|") + dia + QStringLiteral("|10|10|20|0|71|123456|201509|PRAX_3.1.70"),
                           kProf2 + QStringLiteral("|5|<null>|") + dia + QStringLiteral("|10|10|20|0|71|123456|201509|PRAX_3.1.70")}));
    EXPECT_EQ(conta(QStringLiteral("lprax068 where dt_desligamento is null")), 0);
}

TEST_F(AtivacaoTest, DeactivationForAnotherReasonKeepsTheLinksUntilSixtyDaysHavePassed)
{
    conecta();
    ASSERT_TRUE(mov->AtivaDesativaEstabelecimento(true, kEstab, QStringLiteral("01")));
    EXPECT_EQ(valor(QStringLiteral("select cd_motivo_desab || statusmov from lprax004")), QStringLiteral("012"));
    EXPECT_EQ(conta(QStringLiteral("lprax021")), 2);

    // The upgrade's run over the whole base: exactly 60 days ago does not
    // count, 61 does; the ended links then carry no competence.
    const struct {
        int dias;
        // Links still current after the run. The order of the cases matters: 60 days must leave
        // both links in place for the 61-day case to end.
        int vinculos;
    } casos[] = {{60, 2}, {61, 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dias);
        // The age is set straight in the row, so the deactivation above counts as made that many
        // days ago.
        executa(QStringLiteral("update lprax004 set data_atu = current_date - %1").arg(c.dias));
        ASSERT_TRUE(DesligaVinculosProf_EstabDesativados(QString()));
        EXPECT_EQ(conta(QStringLiteral("lprax021")), c.vinculos);
    }
    // The difference of -61 shows that the links end on the establishment's date and not on the
    // day of the run. The coalesce would print <null>, so the empty first column means an empty
    // string is stored. Reason 10 leaves out the link ended earlier with 01.
    EXPECT_EQ(linhas(QStringLiteral("select coalesce(competencia, '<null>'), dt_desligamento - current_date "
                                    "from lprax068 where cd_motivo_deslig = '10'")),
              QStringList({QStringLiteral("|-61"), QStringLiteral("|-61")}));
}

TEST_F(AtivacaoTest, ActivationEmptiesTheReasonAndMarksTheEstablishmentChanged)
{
    executa(QStringLiteral("update lprax004 set cd_motivo_desab = '05', statusmov = '2'"));
    conecta();
    // A reason is passed here too, and the check below shows that activation stores none of it.
    ASSERT_TRUE(mov->AtivaDesativaEstabelecimento(false, kEstab, QStringLiteral("05")));
    // The brackets make an empty reason visible. A null one would turn the whole concatenation
    // null, so this also proves that the column holds an empty string.
    EXPECT_EQ(valor(QStringLiteral("select '[' || cd_motivo_desab || ']' || statusmov || usuario from lprax004")),
              QStringLiteral("[]1ANA"));
    ASSERT_EQ(Registro().size(), 1);
    // Section 2 is the third column, dsop.
    EXPECT_EQ(Registro().first().section(u'|', 2, 2), QStringLiteral("Ativação de estabelecimento"));
    EXPECT_EQ(conta(QStringLiteral("lprax021")), 2) << "activation ends no link";
}

TEST_F(AtivacaoTest, AFailedLogEntryLeavesTheEstablishmentAsItWas)
{
    // The log refuses the activation's entries.
    executa(QStringLiteral("alter table HistoricoOpUsuario add constraint ck_teste_oper check (tpop <> 7000200)"));
    conecta();
    // The whole row is kept as text, so a change in any column would show, not just in the reason
    // or the status.
    const QString antes = valor(QStringLiteral("select * from lprax004"));
    EXPECT_FALSE(mov->AtivaDesativaEstabelecimento(true, kEstab, QStringLiteral("05")));
    EXPECT_TRUE(log().contains(QStringLiteral("uDmCadastros 0029 ")));
    EXPECT_EQ(valor(QStringLiteral("select * from lprax004")), antes);
    EXPECT_EQ(conta(QStringLiteral("lprax021")), 2);
    EXPECT_EQ(conta(QStringLiteral("HistoricoOpUsuario")), 0);
    // A failure has to end the update transaction as well, or the half-made change would stay
    // pending on the module's connection.
    EXPECT_FALSE(dm->ibtUpdates.active());
}

TEST_F(AtivacaoTest, NobodyLoggedInChangesNothing)
{
    conecta(QString());
    const QString antes = valor(QStringLiteral("select * from lprax004"));
    EXPECT_FALSE(mov->AtivaDesativaEstabelecimento(true, kEstab, QStringLiteral("05")));
    EXPECT_FALSE(mov->RegistraUtilizacaoHistorico(QStringLiteral("2077485"), QStringLiteral("201508")));
    EXPECT_EQ(valor(QStringLiteral("select * from lprax004")), antes);
    EXPECT_EQ(conta(QStringLiteral("HistoricoOpUsuario")), 0);
    EXPECT_EQ(conta(QStringLiteral("TPRAX002")), 0);
}

TEST_F(AtivacaoTest, EntryDateOfACurrentLink)
{
    conecta();
    // Shared by all the cases, so a search that finds nothing must empty it: the third case would
    // otherwise still show the date found by the second.
    QString data;
    const struct {
        // An empty filtro accepts whatever date the link has; a filled one must equal it, so
        // 06/03/2012 finds nothing.
        QString prof, cbo, filtro, esperado;
    } casos[] = {
        {kProf1, QStringLiteral("225125"), QString(), QStringLiteral("05/03/2012")},
        {kProf1, QStringLiteral("225125"), QStringLiteral("05/03/2012"), QStringLiteral("05/03/2012")},
        {kProf1, QStringLiteral("225125"), QStringLiteral("06/03/2012"), QString()},
        // An ended link is no current link's entry date.
        {kProf2, QStringLiteral("322205"), QString(), QString()},
    };
    for (const auto &c : casos) {
        cons->BuscaDtEntradaVinculo(kEstab, c.prof, c.cbo, QStringLiteral("010101"), QStringLiteral("P"), c.filtro,
                                    data);
        EXPECT_EQ(data, c.esperado) << c.prof.toStdString() << ' ' << c.filtro.toStdString();
    }
    cons->BuscaDataAtuEstab(kEstab, data);
    // The data_atu that estabelecimento writes, 2015-01-10, shown day first.
    EXPECT_EQ(data, QStringLiteral("10/01/2015"));
    cons->BuscaDataAtuEstab(QStringLiteral("9999999999999"), data);
    EXPECT_TRUE(data.isEmpty());
}

TEST_F(AtivacaoTest, HistoryConsultationsOfAStateManagerAreLoggedUnderItsState)
{
    // A state manager is logged under the first two digits of its municipality and four zeros:
    // 355030 becomes 350000.
    EXPECT_EQ(Consulta("1"), QStringLiteral("350000|2077485|201508|3.1.70|ANA|0.0"));
}

TEST_F(AtivacaoTest, HistoryConsultationsOfAMunicipalManagerAreLoggedUnderItsMunicipality)
{
    EXPECT_EQ(Consulta("2"), QStringLiteral("355030|2077485|201508|3.1.70|ANA|0.0"));
}

TEST_F(AtivacaoTest, OperationLogEntryOnItsOwnIsStoredEnciphered)
{
    conecta();
    TOpUsuario op;
    op.tpOp = 5000300;
    // A date long past, so the check on the stored entry can tell it from today's.
    op.dtOp = QStringLiteral("01/01/2000");
    op.dsOp = QStringLiteral("Exclusão de profissionais sem vínculo");
    op.Maquina = QLatin1String(kChave);
    op.Usuario = QStringLiteral("ANA");
    op.Inicio = QStringLiteral("19/12/2026 10:00:00");
    op.Termino = QStringLiteral("19/12/2026 10:05:00");
    op.InfoAdicional = QStringLiteral("12 profissionais");
    // Called with false, the entry is committed on its own: no update transaction stays active,
    // and Registro can read it through another connection.
    ASSERT_TRUE(cad->GravaHistoricoOpUsuario(op, false));
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_EQ(Registro(), QStringList({QStringLiteral("5000300|%1|Exclusão de profissionais sem vínculo|1A2B3C4D|ANA|"
                                                      "19/12/2026 10:00:00|19/12/2026 10:05:00|12 profissionais")
                                           .arg(Hoje("yyyy-MM-dd"))}))
        << "the date is today's, not the entry's";
    // Read without Registro, which would decipher it.
    EXPECT_NE(valor(QStringLiteral("select dsop from HistoricoOpUsuario")), op.dsOp) << "stored enciphered";

    dm->DefineUsuario(QString());
    // Without a user the entry is refused, and the count stays at the one written above.
    EXPECT_FALSE(cad->GravaHistoricoOpUsuario(op, false));
    EXPECT_EQ(conta(QStringLiteral("HistoricoOpUsuario")), 1);
}
