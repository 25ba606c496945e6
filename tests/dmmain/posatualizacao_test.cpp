// The post-update routine on a restored or upgraded base: competence, locks,
// consistency markers, maintainers without a key, the movement status of
// every establishment and the version stamps, in one transaction.
#include "BaseMovimento.h"

#include "uCriptografia.h"
#include "uDmConsultas.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QLabel>

using movimento::Estabelecimento;
using movimento::Executa;
using movimento::Valor;

// The cases include 31 March, whose day does not exist in February, and January, which goes back
// to December of the year before: 2016-01-01 gives 201512.
TEST(CompetenciaMesAnterior, IsTheMonthBeforeWrittenYYYYMM)
{
    const struct {
        QDate data;
        const char *competencia;
    } casos[] = {
        {QDate(2016, 3, 15), "201602"}, {QDate(2016, 3, 31), "201602"}, {QDate(2016, 1, 1), "201512"},
        {QDate(2016, 1, 31), "201512"}, {QDate(2000, 12, 10), "200011"}, {QDate(2015, 10, 1), "201509"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CompetenciaMesAnterior(c.data), c.competencia) << str(c.data.toString(Qt::ISODate));
}

namespace {

// The texts a label showed when it was painted, in order.
class Pinturas : public QObject {
public:
    // The label is held by reference and must outlive this object. Qt drops the filter by itself
    // when this object is destroyed.
    explicit Pinturas(QLabel &label) : m_label(label) { label.installEventFilter(this); }
    QStringList textos;
protected:
    // Runs before the label handles the event, so the text read is the one about to be painted.
    // Empty texts and repaints of the last text are skipped. On an empty list, value(-1) gives an
    // empty string, so the first text is always recorded.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == &m_label && evento->type() == QEvent::Paint && !m_label.text().isEmpty()
            && textos.value(textos.size() - 1) != m_label.text())
            textos << m_label.text();
        // False passes the event on; true would keep the label from painting.
        return false;
    }
private:
    QLabel &m_label;
};

} // namespace

class PosAtualizacao : public DmMainTest {
protected:
    void SetUp() override
    {
        DmMainTest::SetUp();
        dm = conectaServidor(estacao);
        // A fatal failure here skips the test body, but TearDown still runs, so it has to cope
        // with members that were never set.
        ASSERT_TRUE(dm && dm->ibDbMain.connected());
        dm->DefineUsuario(QStringLiteral("TESTE"));
        consultas = std::make_unique<TdmConsultas>(*dm);
        // The global pointer refers to an object this fixture owns, so TearDown clears it before
        // that object is destroyed.
        dmConsultas = consultas.get();
        volk = estacao.pasta() + QStringLiteral("VOLK.GDB");

        // A base of an older version, restored with another station's
        // leftovers.
        Executa(volk, QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario, DtBloqueio) values (:f, :u, :d)"),
                {{"f", 3001000}, {"u", QStringLiteral("0000AAAA")}, {"d", QDate(2015, 5, 4)}});
        Executa(volk, QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario, DtBloqueio) values (:f, :u, :d)"),
                {{"f", 4003000}, {"u", QStringLiteral("0000BBBB")}, {"d", QDate(2015, 5, 4)}});
        // One marker is a plain station key and the other an enciphered version text; the routine
        // must remove both.
        for (const QString &marca : {QStringLiteral("0000AAAA"), CriptografaTexto(QStringLiteral("A3.1.60"))})
            Executa(volk, QStringLiteral("insert into LogConsist (versao) values (:v)"), {{"v", marca}});
        for (const QString &cnpj : {QStringLiteral(""), QStringLiteral("12345678000199")})
            Executa(volk, QStringLiteral("insert into lprax005 (cnpj_mant, r_social) values (:c, :r)"),
                    {{"c", cnpj}, {"r", QStringLiteral("MANTENEDORA")}});
        // The last two arguments are the movement status and the deactivation reason. An empty
        // reason means active, "01" means deactivated, and null, in the fourth row, is neither and
        // must keep its status 3.
        Estabelecimento(volk, QStringLiteral("3550308000001"), QStringLiteral("0000001"), QStringLiteral("3"),
                        QStringLiteral(""));
        Estabelecimento(volk, QStringLiteral("3550308000002"), QStringLiteral("0000002"), QStringLiteral("7"),
                        QStringLiteral(""));
        Estabelecimento(volk, QStringLiteral("3550308000003"), QStringLiteral("0000003"), QStringLiteral("1"),
                        QStringLiteral("01"));
        Estabelecimento(volk, QStringLiteral("3550308000004"), QStringLiteral("0000004"), QStringLiteral("3"),
                        QVariant());
        Executa(volk, QStringLiteral("update cprax000 set versao = :v, versao_ant = :a, dt_versao = :d"),
                {{"v", QStringLiteral("3.1.60")}, {"a", QStringLiteral("3.1.50")},
                 {"d", CriptografaTexto(QStringLiteral("01/02/2014"))}});
    }
    void TearDown() override
    {
        dmConsultas = nullptr;
        // consultas was built on *dm, so it goes first.
        consultas.reset();
        dm.reset();
        DmMainTest::TearDown();
    }
    // Gives the last digit of each 13-character unidade_id with its status, so "3=2" is
    // establishment 3550308000003 with status 2.
    QString estados() const
    {
        return Valor(volk, QStringLiteral("select list(x, ' ') from (select substring(unidade_id from 13 for 1) || '=' "
                                          "|| statusmov as x from lprax004 order by unidade_id)"));
    }
    // One string of everything the routine may change, to be compared before and after a failed
    // run. lprax005 is left out because the test that uses this drops it.
    QString retrato() const
    {
        QStringList partes;
        // The coalesce keeps an open competence visible: in SQL, text joined to a null is null,
        // and list() leaves nulls out.
        for (const char *sql :
             {"select list(competencia || ':' || coalesce(cast(dt_geracao as varchar(30)), '-')) from volkhist",
              "select list(CdFuncao || ':' || Usuario) from SemaforoFuncoes", "select list(versao) from LogConsist",
              "select versao || ':' || versao_ant || ':' || dt_versao || ':' || dt_ultima_atu_sist from cprax000",
              "select list(dt_ultima_atualizacao || cmpt_ultima_atualizacao) from cprax001"})
            partes << Valor(volk, QLatin1String(sql));
        return estados() + u'|' + partes.join(u'|');
    }

    Estacao estacao;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> consultas;
    QString volk;
};

TEST_F(PosAtualizacao, BringsAnOlderBaseToTheStateTheProgramExpectsShowingBothSteps)
{
    // With no competence at all, the routine has to open one itself.
    ASSERT_EQ(Valor(volk, QStringLiteral("select count(*) from volkhist")), "0");
    QLabel label;
    label.resize(400, 30);
    // A hidden widget gets no paint events, so the label must be on screen. Its first paint is
    // dealt with before the filter is installed.
    label.show();
    QApplication::processEvents();
    Pinturas pinturas(label);

    ASSERT_TRUE(dm->ProcessaPosAtualizacao(&label));
    // Each text was painted while the routine ran, in order.
    EXPECT_EQ(pinturas.textos, (QStringList{QStringLiteral("Verificando competência"),
                                            QStringLiteral("Atualizando estabelecimentos para consistência")}));
    EXPECT_FALSE(dm->ibtUpdates.active());

    // An open competence one month behind the calendar.
    EXPECT_EQ(Valor(volk, QStringLiteral("select list(competencia || ':' || coalesce(usuario, '-') || ':' || "
                                         "coalesce(cast(dt_geracao as varchar(30)), '-')) from volkhist")),
              CompetenciaMesAnterior(QDate::currentDate()) + QStringLiteral(":-:-"));
    // No locks or markers of any station; only the maintainer with an empty
    // key is gone.
    EXPECT_EQ(Valor(volk, QStringLiteral("select count(*) from SemaforoFuncoes")), "0");
    EXPECT_EQ(Valor(volk, QStringLiteral("select count(*) from LogConsist")), "0");
    EXPECT_EQ(Valor(volk, QStringLiteral("select list(cnpj_mant) from lprax005")), "12345678000199");
    // Active to check ('7' included), deactivated consistent, a null reason
    // left as it was.
    EXPECT_EQ(estados(), "1=1 2=1 3=2 4=3");
    // This version, with the one before; the dates of this version.
    EXPECT_EQ(Valor(volk, QStringLiteral("select versao || ':' || versao_ant from cprax000")), "3.1.70:3.1.60");
    // The dates are stored enciphered, so they are deciphered before the comparison.
    EXPECT_EQ(DescriptografaTexto(Valor(volk, QStringLiteral("select dt_versao from cprax000"))), "11/09/2015");
    EXPECT_EQ(DescriptografaTexto(Valor(volk, QStringLiteral("select dt_ultima_atu_sist from cprax000"))), "11/09/2015");
    EXPECT_EQ(DescriptografaTexto(Valor(volk, QStringLiteral("select max(cmpt_ultima_atualizacao) from cprax001"))),
              "201509");
    EXPECT_EQ(estacao.log(), "");
}

TEST_F(PosAtualizacao, ACurrentBaseKeepsItsCompetencesVersionBeforeAndStamps)
{
    // With the base already at 3.1.70, versao_ant must stay 3.1.50. Copying the current version
    // over it would lose the real version before.
    Executa(volk, QStringLiteral("update cprax000 set versao = :v, dt_versao = :d"),
            {{"v", QStringLiteral("3.1.70")}, {"d", CriptografaTexto(QStringLiteral("11/09/2015"))}});
    // Both competences are closed, and still no third one may be opened: existing history is left
    // alone.
    for (const char *competencia : {"201507", "201508"})
        Executa(volk, QStringLiteral("insert into volkhist (competencia, dt_geracao) values (:c, :d)"),
                {{"c", QString::fromLatin1(competencia)}, {"d", QDateTime(QDate(2015, 9, 1), QTime(10, 0))}});
    // The stored texts are compared as they are, without deciphering, so any rewriting that
    // changes them shows.
    const QString controle = Valor(volk, QStringLiteral("select versao_ant || dt_versao || dt_ultima_atu_sist from cprax000"));
    const QString catalogo = Valor(volk, QStringLiteral("select list(dt_ultima_atualizacao || cmpt_ultima_atualizacao) from cprax001"));

    // The label is optional.
    ASSERT_TRUE(dm->ProcessaPosAtualizacao(nullptr));
    EXPECT_EQ(Valor(volk, QStringLiteral("select list(competencia) from (select competencia from volkhist order by 1)")),
              "201507,201508");
    EXPECT_EQ(Valor(volk, QStringLiteral("select versao_ant || dt_versao || dt_ultima_atu_sist from cprax000")), controle);
    EXPECT_EQ(Valor(volk, QStringLiteral("select list(dt_ultima_atualizacao || cmpt_ultima_atualizacao) from cprax001")),
              catalogo);
    // The movement status is worked out again even when the version is current; only the stamps
    // are left alone.
    EXPECT_EQ(estados(), "1=1 2=1 3=2 4=3");

    // Without a control row there is nothing to stamp, and no error.
    Executa(volk, QStringLiteral("delete from cprax000"));
    ASSERT_TRUE(dm->ProcessaPosAtualizacao(nullptr));
    EXPECT_EQ(Valor(volk, QStringLiteral("select count(*) from cprax000")), "0");
    EXPECT_EQ(estacao.log(), "");
}

TEST_F(PosAtualizacao, AMissingTableLogsAndLeavesEveryRowAsItWas)
{
    // The routine fails when it reaches the maintainers. Changes it made before that must be
    // rolled back, which the equal snapshots show.
    Executa(volk, QStringLiteral("drop table lprax005"));
    const QString antes = retrato();
    QLabel label;
    EXPECT_FALSE(dm->ProcessaPosAtualizacao(&label));
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_EQ(retrato(), antes);
    const QString log = estacao.log();
    EXPECT_TRUE(log.contains(QStringLiteral("uDmMain 012 "))) << str(log);
    // The table name comes from the engine's own message, so its case is not relied on.
    EXPECT_TRUE(log.contains(QStringLiteral("LPRAX005"), Qt::CaseInsensitive)) << str(log);
    // The second text was never set, so the failure came before the establishments step.
    EXPECT_EQ(label.text(), "Verificando competência");
}
