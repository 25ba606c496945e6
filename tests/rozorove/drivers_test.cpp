// The consistency drivers on fresh bases: the movement status they write,
// the scopes of the two batches and the rows they delete, their counts
// memo, cancellation, the duration texts and the team run.
#include "RozoroveFixture.h"

#include "uControleRozorove.h"
#include "uRozoroveBase.h"

#include "Cp1252.h"
#include "Folders.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace {

// The batches take the municipality in this six-digit form, and the consistent establishment is
// managed by it from the start. An establishment counts as another municipality's only after
// municipio() has rewritten its codmungest.
const QString kMun = QStringLiteral("355030");
// Of the manager's state too, whose establishments the rules accept.
const QString kOutroMun = QStringLiteral("350950");

// Pads n with zeros to eight digits after a five-digit prefix: id(1) is "3550300000001" and
// id(300) is "3550300000300". The fixed width of 13 makes text order equal to numeric order, on
// which the expected strings built over "order by 1" rely, and lets right(7) cut a key to its last
// seven digits.
QString id(int n)
{
    return QStringLiteral("35503%1").arg(n, 8, 10, QLatin1Char('0'));
}

} // namespace

// Base of the driver tests. A test first fills the base with rows, then calls conecta(), runs a
// driver and compares the tables, read back as one line of text, with what it expects. The widgets
// the batches write to live here, so that after a run the memo can be read through linhas().
class DriversTest : public RozoroveTest {
protected:
    void SetUp() override
    {
        RozoroveTest::SetUp();
        ocupacao(QStringLiteral("225125"));
        // "update or insert ... matching" overwrites a row that already has the key, so these
        // codes get the expected descriptions whether or not the base comes with them. A plain
        // insert would fail on a key already present.
        executa(QStringList{
            QStringLiteral("update or insert into nprax005 (cod_mun, nome_mun, uf) values ('350950', 'CAMPINAS', "
                           "'SP') matching (cod_mun)"),
            QStringLiteral("update or insert into nprax003 (cod_conven, descricao) values ('01', 'WUX') matching (cod_conven)"),
            QStringLiteral("update or insert into nprax003 (cod_conven, descricao) values ('02', 'PARTICULAR') "
                           "matching (cod_conven)"),
            QStringLiteral("update or insert into nprax004 (codatprest, descricao) values ('01', 'INTERNACAO') "
                           "matching (codatprest)")});
        referenciasConsistentes();
    }
    void TearDown() override
    {
        // Some tests hand the drivers a QDialog that lives on the test's own stack. It is
        // destroyed by the time this runs, so the pointer is cleared here; otherwise the next test
        // would start with the address of a dead window.
        DefineJanelaRozorovencia(nullptr);
        RozoroveTest::TearDown();
    }

    // A consistent professional with a link to the establishment, which the
    // rules ask of every establishment.
    void comProfissional(const QString &unidadeId)
    {
        profissionalConsistente(QStringLiteral("P1"), QStringLiteral("1"));
        vinculo(unidadeId, QStringLiteral("P1"), QStringLiteral("225125"), QStringLiteral("1"));
    }
    // The consistent establishment gives its care to the public system
    // (WUX); this one gives it to a private agreement instead.
    static QStringList comandosSemWux(const QString &unidadeId)
    {
        // Returned rather than run, so that callers can join the commands of several
        // establishments into one list for executa(). Both tables have to change: the agreement of
        // the care given and the quantity counted for WUX.
        return {QStringLiteral("update lprax006 set cod_conven = '02' where unidade_id = '%1'").arg(unidadeId),
                QStringLiteral("update lprax002 set qtde_wux = 0 where unidade_id = '%1'").arg(unidadeId)};
    }
    void municipio(const QString &unidadeId, const QString &codMun)
    {
        // The numbered markers are filled by number and not by position: %1 is the establishment
        // although %2 comes first in the text.
        executa(QStringLiteral("update lprax004 set codmungest = '%2' where unidade_id = '%1'").arg(unidadeId, codMun));
    }
    void critica(const QString &unidadeId, const QString &nomeMod, const QString &unidadeNo = QString())
    {
        // Stores a row left by some earlier run, with the fixed occurrence 0001 that tells it from
        // the rows the rules raise in these tests (0500, 0518). Without the last argument
        // unidade_no is stored as an empty string, not as null.
        executa(QStringLiteral("insert into trprax02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, "
                               "unidade_no) values ('%1', '%2', 'X', '1', '0001', 'X', '%3')")
                    .arg(unidadeId, nomeMod, unidadeNo));
    }
    // Gives the status of the whole table as "key=status" pairs parted by blanks, such as "P1=2
    // P3=2". The sort is on the joined text, and an empty table gives an empty string.
    QString estados(const char *tabela, const char *chave)
    {
        return coluna(QStringLiteral("select %2 || '=' || statusmov from %1 order by 1")
                          .arg(QLatin1String(tabela), QLatin1String(chave)))
            .join(u' ');
    }
    QString vinculos()
    {
        return coluna(QStringLiteral("select unidade_id || ':' || prof_id || '=' || statusmov from lprax021 order by 1"))
            .join(u' ');
    }
    // One item per row, as establishment:module:occurrence:unidade_no. The coalesce is needed
    // because in SQL joining a null makes the whole text null, which would hide a row that has no
    // unidade_no.
    QString criticas()
    {
        return coluna(QStringLiteral("select unidade_id || ':' || nome_mod || ':' || ocorrencia || ':' || "
                                     "coalesce(unidade_no, '') from trprax02 order by 1"))
            .join(u' ');
    }

    // Runs one batch, of establishments when the first argument is true and of professionals
    // otherwise, and returns the driver's own answer. The default start is evaluated at each call,
    // so it is the moment of that call. Both batches write to the same memo, which afterwards
    // shows the latest run: a test that wants the establishment counts reads them before it starts
    // the professionals.
    bool lote(bool estabelecimentos, int escopo, const QString &codMun = QString(),
              const QDateTime &inicio = QDateTime::currentDateTime())
    {
        return estabelecimentos ? RozoroveEstabelecimentos(&barra, &previsao, &memo, codMun, inicio, escopo)
                                : RozoroveProfissionais(&barra, &previsao, &memo, codMun, inicio, escopo);
    }
    // An empty memo gives a list with one empty string, not an empty list. Tests that use value(n)
    // get an empty string for a missing line, while at(n) needs the size asserted first.
    QStringList linhas() const { return memo.toPlainText().split(u'\n'); }

    QProgressBar barra;
    QLineEdit previsao;
    QPlainTextEdit memo;
};

TEST_F(DriversTest, MovementStatusOfOneEstablishmentAndOneProfessional)
{
    estabelecimentoConsistente(id(1), QStringLiteral("3"));
    estabelecimentoConsistente(id(2), QStringLiteral("1"));
    estabelecimentoConsistente(id(3), QStringLiteral("1"), QStringLiteral("01"));
    // The status is the last character of the key: P1 starts changed, P3 exported and P7 new,
    // which lets one loop set up the three cases.
    for (const char *p : {"P1", "P3", "P7"})
        profissionalConsistente(QString::fromLatin1(p), QString::fromLatin1(p).right(1));
    vinculo(id(1), QStringLiteral("P1"), QStringLiteral("225125"), QStringLiteral("1"));
    vinculo(id(1), QStringLiteral("P3"), QStringLiteral("225125"), QStringLiteral("3"));
    vinculo(id(2), QStringLiteral("P7"), QStringLiteral("225125"), QStringLiteral("7"));
    vinculo(id(3), QStringLiteral("P1"), QStringLiteral("225125"), QStringLiteral("1"));
    conecta();

    // The establishments go first because their outcome decides that of the professionals. P7
    // works at id(2) alone, and a professional whose only link is at an establishment in '1' is
    // criticised; once id(2) has become '2' he can be found consistent.
    for (int n : {1, 2, 3}) {
        TEstabelecimento e = cons->BuscaEstabelecimento(id(n));
        EXPECT_TRUE(RozoroveEstabelecimento(e, false, TEquipe()));
    }
    // An exported establishment keeps '3' while its links become '2'; a
    // deactivated one is not written, its links are.
    EXPECT_EQ(estados("lprax004", "unidade_id"),
              QStringLiteral("%1=3 %2=2 %3=1").arg(id(1), id(2), id(3)));
    EXPECT_EQ(vinculos(), QStringLiteral("%1:P1=2 %1:P3=2 %2:P7=2 %3:P1=2").arg(id(1), id(2), id(3)));

    for (const char *p : {"P1", "P3", "P7"}) {
        // Loaded only now, after the establishments were checked, so that the object carries the
        // links as the first loop left them.
        TProfissional prof = cons->CarregaProfissional(QString::fromLatin1(p), QString(), true, false);
        EXPECT_TRUE(RozoroveProfissional(prof, false, QString()));
    }
    // An exported professional found consistent becomes '2'.
    EXPECT_EQ(estados("lprax018", "prof_id"), QStringLiteral("P1=2 P3=2 P7=2"));
    EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(DriversTest, ACriticisedProfessionalsStatusAndRowsAreStoredTogether)
{
    // P2's rows cannot be inserted; id(3) cannot be held back, so P3's
    // status cannot be written.
    for (int n = 1; n <= 3; ++n) {
        // The establishments and professionals start at '2', so a '1' found afterwards was written
        // by the run, and a '2' means that the write did not stay. Each professional has an
        // establishment of his own, which keeps the three cases apart on one base.
        estabelecimentoConsistente(id(n), QStringLiteral("2"));
        const QString prof = QStringLiteral("P%1").arg(n);
        profissional(prof, QStringLiteral("2"));
        vinculo(id(n), prof, QStringLiteral("225125"), QStringLiteral("2"));
    }
    // The triggers make single writes fail while the tables stay usable. The first refuses rows of
    // P2 alone. The second refuses only the step of id(3) to '1', so the other updates of lprax004
    // still pass.
    executa(QStringList{
        QStringLiteral("create exception e_recusa_teste 'recusado'"),
        QStringLiteral("create trigger t_recusa_linhas for trprax02 before insert as begin "
                       "if (new.unidade_no = 'P2') then exception e_recusa_teste; end"),
        QStringLiteral("create trigger t_recusa_status for lprax004 before update as begin "
                       "if (new.unidade_id = '%1' and new.statusmov = '1') then exception e_recusa_teste; end")
            .arg(id(3))});
    conecta();
    const struct {
        int n;
        bool linhas;
        const char *status; // of the professional and of his establishment
        QStringList mensagens;
    } casos[] = {
        {1, true, "1", {}},
        // No row stored: he is still held back, and so is his establishment.
        {2, false, "1", {QStringLiteral("Problemas na Atualização de Erros")}},
        // His status could not be written: none of his rows stays either.
        {3, false, "2",
         {QStringLiteral("Problemas na atualização statusmov 1"), QStringLiteral("Problemas na Atualização de Erros")}},
    };
    // The three outcomes differ in what survives. P1 keeps his rows and the '1'. P2 loses the rows
    // but keeps the '1', so he is not taken for consistent. P3 keeps neither: rows left behind
    // under a status of '2' would contradict it.
    for (const auto &c : casos) {
        exibidas.clear();
        IniciaChamada();
        const QString prof = QStringLiteral("P%1").arg(c.n);
        const TProfissional p = cons->CarregaProfissional(prof, QString(), true, false);
        ASSERT_EQ(p.prof_id, prof);
        EXPECT_FALSE(RozoroveProfissional(p, true, id(c.n))) << c.n;
        const int linhas = conta(QStringLiteral("trprax02 where unidade_no = '%1'").arg(prof));
        EXPECT_EQ(linhas > 0, c.linhas) << c.n << ": " << linhas;
        // Every row raised for him must carry the establishment passed to the call; a row under
        // another key would be counted here.
        EXPECT_EQ(conta(QStringLiteral("trprax02 where unidade_no = '%1' and unidade_id <> '%2'").arg(prof, id(c.n))), 0)
            << c.n;
        EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax018 where prof_id = '%1'").arg(prof)),
                  QLatin1String(c.status))
            << c.n;
        EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax004 where unidade_id = '%1'").arg(id(c.n))),
                  QLatin1String(c.status))
            << c.n;
        EXPECT_EQ(textos(), c.mensagens) << c.n;
        // A store that failed also asks for the end of the run, which is expected for P2 and P3
        // but not for P1, whose criticism was stored in full.
        EXPECT_EQ(TerminoSolicitado(), !c.linhas) << c.n;
    }
}

// A criticised professional gets '1', and so does every active
// establishment he works in that is not held back yet; one whose links are
// all at establishments held back already is criticised without a row.
TEST_F(DriversTest, ACriticisedProfessionalHoldsBackWhatIsNotHeldBackYet)
{
    // One establishment for each way of being treated: id(1) is held back already, id(2) is
    // consistent, id(3) is consistent but deactivated, and id(4) is exported.
    estabelecimentoConsistente(id(1), QStringLiteral("1"));
    estabelecimentoConsistente(id(2), QStringLiteral("2"));
    estabelecimentoConsistente(id(3), QStringLiteral("2"), QStringLiteral("01"));
    estabelecimentoConsistente(id(4), QStringLiteral("3"));
    const struct {
        const char *prof;
        const char *status;
        bool comLinhas; // his personal data raise rows
        QList<int> estabelecimentos;
    } casos[] = {
        {"P1", "2", false, {1}},
        {"P2", "1", true, {2, 3, 4}},
        {"P3", "1", false, {1}},
        {"P4", "7", false, {1}},
    };
    // Professionals and links go in after the establishments they refer to. The plain
    // profissional() leaves personal data that the rules criticise, so only P2 can raise rows; the
    // others are criticised for their links alone.
    for (const auto &c : casos) {
        const QString prof = QString::fromLatin1(c.prof);
        if (c.comLinhas)
            profissional(prof, QString::fromLatin1(c.status));
        else
            profissionalConsistente(prof, QString::fromLatin1(c.status));
        for (int n : c.estabelecimentos)
            vinculo(id(n), prof, QStringLiteral("225125"), QStringLiteral("1"));
    }
    conecta();
    for (const auto &c : casos) {
        const TProfissional p = cons->CarregaProfissional(QString::fromLatin1(c.prof), QString(), true, false);
        // Makes sure the links were read in full. With a list cut short the professional would
        // also be criticised, but for another reason than the one under test.
        ASSERT_EQ(p.Vinculos.size(), c.estabelecimentos.size()) << c.prof;
        EXPECT_FALSE(RozoroveProfissional(p, false, QString())) << c.prof;
    }
    // The starting statuses '2', '1' and '7' all end in '1'. Of P2's three establishments, id(2)
    // goes from '2' to '1' and id(4) from '3' to '1', while the deactivated id(3) stays at '2'.
    // P1, P3 and P4 work only at id(1), which was at '1' before.
    EXPECT_EQ(estados("lprax018", "prof_id"), QStringLiteral("P1=1 P2=1 P3=1 P4=1"));
    // The deactivated establishment keeps its status.
    EXPECT_EQ(estados("lprax004", "unidade_id"),
              QStringLiteral("%1=1 %2=1 %3=2 %4=1").arg(id(1), id(2), id(3), id(4)));
    EXPECT_GT(conta(QStringLiteral("trprax02 where unidade_no = 'P2'")), 0);
    EXPECT_EQ(conta(QStringLiteral("trprax02 where unidade_no <> 'P2'")), 0);
    EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(DriversTest, ScopesOfTheBatches)
{
    // 1: changed with WUX; 2: new without; 3: exported with WUX; 4: changed
    // but deactivated. Each has a professional of the same status with a
    // changed link: a check of the establishment makes the link '2', a
    // check of the professional makes him '2'. A professional whose every
    // link is at an establishment still to be checked is criticised: the one
    // of 4 also works at a fifth establishment, consistent and without WUX.
    const char *situacoes[] = {"1", "7", "3", "1"};
    for (int n = 1; n <= 4; ++n) {
        estabelecimentoConsistente(id(n), QString::fromLatin1(situacoes[n - 1]), n == 4 ? QStringLiteral("01") : QString());
        const QString prof = QStringLiteral("P%1").arg(n);
        profissionalConsistente(prof, QString::fromLatin1(situacoes[n - 1]));
        vinculo(id(n), prof, QStringLiteral("225125"), QStringLiteral("1"));
    }
    estabelecimentoConsistente(id(5), QStringLiteral("2"));
    // Without this second link P4 would work only at id(4), which is deactivated and therefore
    // stays at '1' in every scope, and he would be criticised even when the batch reached him.
    vinculo(id(5), QStringLiteral("P4"), QStringLiteral("225125"), QStringLiteral("1"));
    executa(comandosSemWux(id(2)) + comandosSemWux(id(4)) + comandosSemWux(id(5)));
    conecta();
    // The digits are the n of the establishments and professionals reached. Scope 0 takes the
    // changed and new ones, 1 narrows that to those with WUX, 2 to those without, and 3 adds the
    // exported ones. The 4 shows only among the professionals: his deactivated establishment is
    // not checked, but he is.
    const struct {
        int escopo;
        const char *estabelecimentos;
        const char *profissionais;
    } casos[] = {
        {0, "12", "124"},
        {1, "1", "1"},
        {2, "2", "24"},
        {3, "123", "1234"},
    };
    for (const auto &c : casos) {
        // Each scope starts from the same statuses; otherwise the '2' written in one round would
        // count as a result of the next. The fifth establishment goes back to '2', since P4 needs
        // one link at an establishment that is not waiting for a check.
        executa(QStringList{QStringLiteral("update lprax021 set statusmov = '1'"),
                            QStringLiteral("update lprax004 set statusmov = case unidade_id when '%1' then '7' "
                                           "when '%2' then '3' when '%3' then '2' else '1' end")
                                .arg(id(2), id(3), id(5)),
                            QStringLiteral("update lprax018 set statusmov = case prof_id when 'P2' then '7' "
                                           "when 'P3' then '3' else '1' end")});
        // The establishments run first on purpose. In scope 0, id(1) goes from '1' to '2' here,
        // and only then can P1, who works nowhere else, be found consistent by the batch below.
        EXPECT_TRUE(lote(true, c.escopo)) << c.escopo;
        EXPECT_TRUE(lote(false, c.escopo)) << c.escopo;
        QString checados, consistentes;
        for (int n = 1; n <= 4; ++n) {
            // The link is read instead of the establishment because an exported establishment
            // keeps its '3' after a successful check, while its links do become '2'. Each of the
            // four has exactly one link, so the query gives one value.
            if (valor(QStringLiteral("select statusmov from lprax021 where unidade_id = '%1'").arg(id(n))) == u"2")
                checados += QString::number(n);
            if (valor(QStringLiteral("select statusmov from lprax018 where prof_id = 'P%1'").arg(n)) == u"2")
                consistentes += QString::number(n);
        }
        EXPECT_EQ(checados, QLatin1String(c.estabelecimentos)) << c.escopo;
        EXPECT_EQ(consistentes, QLatin1String(c.profissionais)) << c.escopo;
        // The count to check must equal the number of professionals listed for the scope: "124"
        // has length 3, right-aligned in six places.
        EXPECT_EQ(linhas().value(2), QStringLiteral(" Profissionais a Consistir         %1")
                                         .arg(int(qstrlen(c.profissionais)), 6))
            << c.escopo;
    }
    EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(DriversTest, AProfessionalBatchThatIsTheRunsFirstWriteChecksEveryProfessional)
{
    // The first write of a run ends the read that was running: the batch's
    // cursor must not be the one it ends.
    estabelecimentoConsistente(id(1), QStringLiteral("2"));
    // Two professionals come out consistent and P3 is criticised, so the batch has rows and
    // statuses to write between one professional and the next. A cursor ended by the first of
    // these writes would leave the later ones at '1' unchecked and the count below 3.
    profissionalConsistente(QStringLiteral("P1"), QStringLiteral("1"));
    profissionalConsistente(QStringLiteral("P2"), QStringLiteral("1"));
    profissional(QStringLiteral("P3"), QStringLiteral("1"));
    for (const char *p : {"P1", "P2", "P3"})
        vinculo(id(1), QString::fromLatin1(p), QStringLiteral("225125"), QStringLiteral("1"));
    conecta();
    EXPECT_TRUE(lote(false, 0));
    EXPECT_EQ(estados("lprax018", "prof_id"), QStringLiteral("P1=2 P2=2 P3=1"));
    EXPECT_GT(conta(QStringLiteral("trprax02 where nome_mod = 'MOD_PROF' and unidade_no = 'P3'")), 0);
    // The count covers those checked, whatever the outcome: P3 was criticised and is still one of
    // the three.
    EXPECT_EQ(linhas().value(4), QStringLiteral(" Profissionais Consistidos              3"));
}

TEST_F(DriversTest, MunicipalityFilterDeletesEveryEstablishmentRowButChecksOnlyItsOwn)
{
    estabelecimentoConsistente(id(1), QStringLiteral("1"));
    estabelecimentoConsistente(id(2), QStringLiteral("1"));
    municipio(id(2), kOutroMun);
    profissionalConsistente(QStringLiteral("P1"), QStringLiteral("1"));
    profissionalConsistente(QStringLiteral("P2"), QStringLiteral("1"));
    vinculo(id(1), QStringLiteral("P1"), QStringLiteral("225125"), QStringLiteral("1"));
    vinculo(id(2), QStringLiteral("P2"), QStringLiteral("225125"), QStringLiteral("1"));
    // One row for each kind of owner: the two establishments' own rows, a second module of id(2),
    // a professional's row at id(2), and a professional's row without any establishment.
    critica(id(1), QStringLiteral("MOD_BAS"));
    critica(id(2), QStringLiteral("MOD_BAS"));
    critica(id(2), QStringLiteral("MOD_EQUIP"));
    critica(id(2), QStringLiteral("MOD_PROF"), QStringLiteral("P2"));
    critica(QString(), QStringLiteral("MOD_PROF"), QStringLiteral("P9"));
    conecta();

    EXPECT_TRUE(lote(true, 0, kMun));
    // Although the filter names only the municipality of id(1), the MOD_BAS and MOD_EQUIP rows of
    // id(2) are deleted as well, and so is the row without an establishment, even though it is a
    // MOD_PROF one. P2's row stays for the professional batch, which removes it further down.
    EXPECT_EQ(criticas(), QStringLiteral("%1:MOD_PROF:0001:P2").arg(id(2)));
    // The row deletion reached id(2), the check did not: it is still at '1'.
    EXPECT_EQ(estados("lprax004", "unidade_id"), QStringLiteral("%1=2 %2=1").arg(id(1), id(2)));
    // The registered count is that of the whole base, 2, while the count to check follows the
    // filter, 1.
    EXPECT_EQ(linhas().mid(0, 5),
              QStringList({QStringLiteral(" Estabelecimentos Cadastrados              2"), QStringLiteral(" "),
                           QStringLiteral(" Estabelecimentos a Consistir              1"), QStringLiteral(" "),
                           QStringLiteral(" Estabelecimentos Consistidos              1")}));

    // Professionals: only those linked to the municipality are checked; the
    // count to check is not narrowed.
    EXPECT_TRUE(lote(false, 0, kMun));
    EXPECT_EQ(criticas(), QString());
    EXPECT_EQ(estados("lprax018", "prof_id"), QStringLiteral("P1=2 P2=1"));
    EXPECT_EQ(linhas().value(2), QStringLiteral(" Profissionais a Consistir              2"));
    EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(DriversTest, EmptyBatches)
{
    estabelecimentoConsistente(id(1), QStringLiteral("2"));
    conecta();
    // Nothing to check: the establishment batch answers False, the
    // professional batch True after one pass over nobody.
    EXPECT_FALSE(lote(true, 0));
    // The establishment batch returns before it writes to the memo, so not even the counts of zero
    // appear.
    EXPECT_EQ(memo.toPlainText(), QString());
    EXPECT_TRUE(lote(false, 0));
    const QStringList l = linhas();
    // The size is asserted because at(6) below would abort on a shorter list. The seven lines are
    // three counts, each followed by a blank one, and the start with the duration in a single
    // line.
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l.mid(0, 6), QStringList({QStringLiteral(" Profissionais Cadastrados              0"), QStringLiteral(" "),
                                        QStringLiteral(" Profissionais a Consistir              0"), QStringLiteral(" "),
                                        QStringLiteral(" Profissionais Consistidos              0"), QStringLiteral(" ")}));
    EXPECT_TRUE(l.at(6).startsWith(QStringLiteral(" Início:"))) << l.at(6).toStdString();
    EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(DriversTest, CancelStopsAfterTheCurrentObject)
{
    for (int n = 1; n <= 3; ++n) {
        estabelecimentoConsistente(id(n), QStringLiteral("1"));
        profissionalConsistente(QStringLiteral("P%1").arg(n), QStringLiteral("1"));
        vinculo(id(n), QStringLiteral("P%1").arg(n), QStringLiteral("225125"), QStringLiteral("1"));
    }
    conecta();
    QDialog janela;
    DefineJanelaRozorovencia(&janela);
    // The batches read the window's result while they run; the dialog is never shown, so setting
    // the result before the call stands for a cancel already pending. The object in hand is still
    // finished, hence one establishment at '2' and two at '1'.
    janela.setResult(5);
    EXPECT_FALSE(lote(true, 0));
    EXPECT_EQ(conta(QStringLiteral("lprax004 where statusmov = '2' and cd_motivo_desab = ''")), 1);
    EXPECT_EQ(conta(QStringLiteral("lprax004 where statusmov = '1'")), 2);
    EXPECT_FALSE(lote(false, 0));
    // One professional is checked and found consistent, which also needs his establishment to be
    // the one checked just before; at one still in '1' he would have been criticised.
    EXPECT_EQ(conta(QStringLiteral("lprax018 where statusmov = '2'")), 1);

    // Another result goes on to the end.
    janela.setResult(QDialog::Rejected);
    // Continues from the state left by the cancelled runs: the two establishments and two
    // professionals still at '1' are now finished. Neither batch asks for the window to close,
    // since a cancel is not such a request.
    EXPECT_TRUE(lote(true, 0));
    EXPECT_TRUE(lote(false, 0));
    EXPECT_EQ(estados("lprax018", "prof_id"), QStringLiteral("P1=2 P2=2 P3=2"));
    EXPECT_FALSE(FechamentoJanelaSolicitado());
}

TEST_F(DriversTest, FailedDeletionAsksTheWindowToCloseAndTheBatchGoesOn)
{
    estabelecimentoConsistente(id(1), QStringLiteral("1"));
    comProfissional(id(1));
    // With the criticism table gone the deletion at the start of the batch fails. The only
    // establishment is consistent and raises no rows, so the failure gives just the one message
    // and the establishment still reaches '2'.
    executa(QStringLiteral("drop table trprax02"));
    conecta();
    QDialog janela;
    DefineJanelaRozorovencia(&janela);
    EXPECT_TRUE(lote(true, 0));
    EXPECT_TRUE(FechamentoJanelaSolicitado());
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Problemas para deletar Tabela de Críticas")});
    EXPECT_EQ(estados("lprax004", "unidade_id"), QStringLiteral("%1=2").arg(id(1)));
    // A window set afresh starts without the request.
    DefineJanelaRozorovencia(&janela);
    EXPECT_FALSE(FechamentoJanelaSolicitado());
}

TEST_F(DriversTest, ProfessionalWhoseLinksCannotBeReadStopsTheBatchAndHoldsBackHisEstablishments)
{
    estabelecimentoConsistente(id(1), QStringLiteral("2"));
    estabelecimentoConsistente(id(2), QStringLiteral("2"), QStringLiteral("01"));
    profissionalConsistente(QStringLiteral("P1"), QStringLiteral("1"));
    vinculo(id(1), QStringLiteral("P1"), QStringLiteral("225125"), QStringLiteral("2"));
    vinculo(id(2), QStringLiteral("P1"), QStringLiteral("225125"), QStringLiteral("2"));
    // The council table of the link list is gone: the list breaks off.
    executa(QStringLiteral("drop table nprax033"));
    conecta();
    // The batch stops at P1, yet his failure is not left silent: he stays at '1', and the active
    // establishment he works in goes from '2' to '1', so neither passes for consistent.
    EXPECT_FALSE(lote(false, 0));
    EXPECT_EQ(estados("lprax018", "prof_id"), QStringLiteral("P1=1"));
    // Only an active establishment is held back.
    EXPECT_EQ(estados("lprax004", "unidade_id"), QStringLiteral("%1=1 %2=2").arg(id(1), id(2)));
    ASSERT_FALSE(exibidas.isEmpty());
    EXPECT_EQ(exibidas.last().titulo, QStringLiteral("AVISO IMPORTANTE"));
    // The whole memo is this one line, without the counts, and the key follows the text with no
    // blank between.
    EXPECT_EQ(memo.toPlainText(), QStringLiteral(" Problemas Na Rozorovencia de ProfissionaisProf_idP1"));
}

// A check that a conversion or a look-up stops says why: the object's key
// and what failed go to the error log, and the run shows them where it
// reports (the individual run in a message, the batch in its memo).
TEST_F(DriversTest, ACheckThatCannotBeCompletedLogsAndShowsTheKeyAndWhatFailed)
{
    // Reads the log anew at each call, so it sees what the latest run appended, and decodes it
    // from CP1252 so that the accented texts compare equal. A log that cannot be opened gives an
    // empty string, which makes the contains() checks fail.
    const auto registro = [this] {
        QFile f(platform::programDir() + QStringLiteral("zarvo_erro.log"));
        return f.open(QIODevice::ReadOnly) ? platform::fromCp1252(f.readAll()) : QString();
    };
    profissionalConsistente(QStringLiteral("P1"), QStringLiteral("2"));
    conecta();
    TProfissional p = cons->CarregaProfissional(QStringLiteral("P1"), QString(), true, false);
    ASSERT_EQ(p.prof_id.trimmed(), QStringLiteral("P1"));
    // The dates are changed in the loaded object, not in the base. The birth date is a valid one,
    // so that the check gets as far as data_entra, whose 31 February cannot be converted.
    p.data_nasc = QStringLiteral("01/01/1980");
    p.data_entra = QStringLiteral("31/02/2020");
    EXPECT_FALSE(RozoroveProfIndividual(p));
    EXPECT_EQ(estados("lprax018", "prof_id"), QStringLiteral("P1=1"));
    const QString prof = QStringLiteral("Consistência não concluída - profissional P1: data inválida em data_entra");
    EXPECT_TRUE(textos().contains(prof)) << textos().join(u'\n').toStdString();
    EXPECT_TRUE(registro().contains(prof)) << registro().toStdString();

    // The telehealth point's look-up cannot be opened: the batch stops.
    desconecta();
    estabelecimentoConsistente(id(1), QStringLiteral("1"));
    vinculo(id(1), QStringLiteral("P1"), QStringLiteral("225125"), QStringLiteral("2"));
    executa({QStringLiteral("insert into lprax078 (unidade_id, volk, nome_fanta, cod_mun) values ('%1', '2688573', "
                            "'HOSPITAL MUNICIPAL SAO JOSE', '355030')")
                 .arg(id(1)),
             QStringLiteral("drop table nprax082")});
    conecta();
    EXPECT_FALSE(lote(true, 3));
    EXPECT_EQ(estados("lprax004", "unidade_id"), id(1) + QStringLiteral("=1"));
    const QStringList memoria = linhas();
    // Guards the at(size - 2) below, which would abort on a memo of a single line.
    ASSERT_GE(memoria.size(), 2) << memo.toPlainText().toStdString();
    EXPECT_EQ(memoria.at(memoria.size() - 2), QStringLiteral(" Problemas Na Rozorovencia "));
    const QString estab = QStringLiteral("Consistência não concluída - estabelecimento %1: ").arg(id(1));
    EXPECT_TRUE(memoria.last().startsWith(u' ' + estab)) << memo.toPlainText().toStdString();
    // The memo puts a blank before each line, which the log does not have, so the first character
    // is dropped before the comparison.
    EXPECT_TRUE(registro().contains(memoria.last().mid(1))) << registro().toStdString();
}

TEST_F(DriversTest, ProfessionalsThatCannotBeSelectedAreNoSuccess)
{
    profissionalConsistente(QStringLiteral("P1"), QStringLiteral("1"));
    executa(QStringLiteral("alter table lprax018 alter column statusmov to statusmov_fora"));
    conecta();
    EXPECT_FALSE(lote(false, 0));
    // Both queries of the batch fail and each shows its own message. The answer is false here,
    // unlike that of a batch that simply finds no professionals, which is true.
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Não Abriu Tabela Principal2"),
                                     QStringLiteral("Não Abriu Tabela Principal5")}));
}

TEST_F(DriversTest, TeamRunAnswersForItsTeamAlone)
{
    // The establishment's consistent team holds a minimum-team member bound
    // to a team of another establishment that has no team with him: the
    // team cross-check criticises this establishment's team.
    const QString outro = id(2);
    estabelecimentoConsistente(id(1), QStringLiteral("1"));
    comProfissional(id(1));
    estabelecimentoConsistente(outro, QStringLiteral("2"));
    ocupacao(QStringLiteral("223293"));
    // The member's other team is named by the last seven digits of the establishment's key: id(2),
    // "3550300000002", gives "0000002". There is no team of id(2) in the base, so the cross-check
    // cannot find him there.
    executa(QStringList{
        QStringLiteral("insert into lprax018 (prof_id, nome_prof, statusmov) values ('P2', 'AGENTE', '2')"),
        QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, co_equipe, unidade_id, nm_referencia, "
                       "statusmov) values ('3550308', '0001', '1', '0000001015', '%1', 'ESF CENTRO', '2')")
            .arg(id(1)),
        QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                       "fl_equipeminima, volk_outraequipe) values ('3550308', '0001', '1', 'P2', '%1', "
                       "'223293', '1', '%2')")
            .arg(id(1), outro.right(7))});
    conecta();
    const struct {
        const char *caso;
        const char *seqEquipe; // empty: no team run
        bool resultado;
    } casos[] = {
        {"the establishment's own run", "", false},
        {"a team without rows, the establishment criticised", "9", true},
        {"the criticised team", "1", false},
    };
    // The row expected is the same in the three rounds; only the answer changes. A run for team 9
    // finds the establishment criticised but nothing against its own team, and answers true. One
    // row after each round also shows that a run replaces the rows of the one before.
    for (const auto &c : casos) {
        // The cross-check marks the criticised team changed: it starts
        // consistent each time.
        executa(QStringLiteral("update lprax037 set statusmov = '2'"));
        TEstabelecimento e = cons->BuscaEstabelecimento(id(1));
        TEquipe equipe;
        // For the first case the team stays default-constructed, which is how the driver is told
        // to answer for the establishment itself.
        if (*c.seqEquipe) {
            equipe.unidade_id = id(1);
            equipe.cod_mun = QStringLiteral("3550308");
            equipe.cod_area = QStringLiteral("0001");
            equipe.seq_equipe = QString::fromLatin1(c.seqEquipe);
        }
        EXPECT_EQ(RozoroveEstabIndividual(e, nullptr, nullptr, equipe), c.resultado) << c.caso;
        EXPECT_EQ(criticas(), QStringLiteral("%1:MOD_BAS:0500:P2").arg(id(1))) << c.caso;
    }
}

// A plain TEST, as the function needs no base. Hours are shown only from 3600 seconds on, and days
// are never split off: 50 * 3600 + 61 seconds gives 50 hours, 1 minute and 1 second. Each text is
// also kept as the latest duration.
TEST(FormataDuracao, Texts)
{
    const QDateTime inicio(QDate(2026, 3, 4), QTime(5, 6, 7));
    const struct {
        qint64 segundos;
        const char *duracao;
    } casos[] = {
        {59 * 60 + 10, " Duração: 59 Minuto(s) 10 Segundo(s) "},
        {3600, " Duração: 1 Horas(s) 0 Minuto(s) 0 Segundo(s) "},
        {25 * 3600, " Duração: 25 Horas(s) 0 Minuto(s) 0 Segundo(s) "},
        {50 * 3600 + 61, " Duração: 50 Horas(s) 1 Minuto(s) 1 Segundo(s) "},
        // From three days on the days stay in the hours.
        {75 * 3600, " Duração: 75 Horas(s) 0 Minuto(s) 0 Segundo(s) "},
    };
    for (const auto &c : casos) {
        const QString texto = FormataDuracaoAte(inicio, inicio.addSecs(c.segundos));
        EXPECT_EQ(texto, QStringLiteral("Início:04/03/2026 05:06:07") + QString::fromUtf8(c.duracao));
        EXPECT_EQ(UltimaDuracao(), texto);
    }
}

TEST_F(DriversTest, MemoShowsStartAndDurationOnOneOrTwoLines)
{
    estabelecimentoConsistente(id(1), QStringLiteral("1"));
    comProfissional(id(1));
    conecta();
    const QDateTime agora = QDateTime::currentDateTime();
    // A start set in the past stands for a long run. With 59 minutes and 10 seconds, 50 seconds
    // remain for the batch itself before the text would turn to one hour; the seconds are left out
    // of the comparison because they depend on the run.
    EXPECT_TRUE(lote(true, 0, QString(), agora.addSecs(-(59 * 60 + 10))));
    QStringList l = linhas();
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l.at(5), QStringLiteral(" "));
    EXPECT_TRUE(l.at(6).startsWith(QStringLiteral(" Início:") + agora.addSecs(-(59 * 60 + 10)).toString(
                                       QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" Duração: 59 Minuto(s) ")))
        << l.at(6).toStdString();
    EXPECT_EQ(UltimaDuracao(), l.at(6).mid(1));

    // Puts the establishment back to '1', since a batch in scope 0 with nothing to check answers
    // false and leaves the memo alone.
    executa(QStringLiteral("update lprax004 set statusmov = '1'"));
    const QDateTime umaHora = QDateTime::currentDateTime().addSecs(-3600);
    EXPECT_TRUE(lote(true, 0, QString(), umaHora));
    l = linhas();
    ASSERT_EQ(l.size(), 7);
    // From one hour on, the start takes the line that was blank before and the duration stands
    // alone on the last one, so the memo keeps seven lines in both forms.
    EXPECT_EQ(l.at(5), QStringLiteral(" Início:") + umaHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + u' ');
    EXPECT_TRUE(l.at(6).startsWith(QStringLiteral(" Duração: 1 Horas(s) 0 Minuto(s) "))) << l.at(6).toStdString();
}

TEST_F(DriversTest, ASecondRunOfABatchChangesNothing)
{
    const char *situacoes[] = {"1", "2", "3", "7"};
    QStringList sqls;
    for (int n = 1; n <= 300; ++n) {
        // The status follows n in a cycle of four: n = 1 gives '2', 2 gives '3', 3 gives '7' and 4
        // gives '1'. Each 25th establishment is deactivated, 12 of the 300, which leaves 288 to
        // check.
        const QString s = QString::fromLatin1(situacoes[n % 4]);
        sqls << comandosEstabelecimentoConsistente(id(n), s, n % 25 == 0 ? QStringLiteral("01") : QString());
        if (n % 3 == 0)
            sqls << QStringLiteral("update lprax004 set codmungest = '%2' where unidade_id = '%1'").arg(id(n), kOutroMun);
        // Every establishment has a link; every other one that of a
        // professional of its own.
        if (n % 2)
            sqls << comandoProfissionalConsistente(QStringLiteral("P%1").arg(n), s);
        // An even n links to the professional of the n before it, so P1 works at id(1) and id(2),
        // and 150 professionals have two links each. The link's status is taken one step further
        // in the cycle than the establishment's, so the two differ at the start.
        sqls << QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, "
                               "statusmov) values ('%1', 'P%2', '225125', '010101', 'S', '%3')")
                    .arg(id(n))
                    .arg(n % 2 ? n : n - 1)
                    .arg(QString::fromLatin1(situacoes[(n + 1) % 4]));
        if (n % 5)
            sqls << comandosSemWux(id(n));
        if (n % 7 == 0)
            sqls << QStringLiteral("insert into trprax02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, "
                                   "unidade_no) values ('%1', 'MOD_PROF', 'X', '1', '0001', 'X', 'P%2')")
                        .arg(id(n))
                        .arg(n);
    }
    executa(sqls);
    conecta();

    // Only the first five memo lines are compared: the later ones carry the start and the
    // duration, which differ from run to run.
    const auto estado = [&] {
        return QStringList{memo.toPlainText().section(u'\n', 0, 4), estados("lprax004", "unidade_id"),
                           estados("lprax018", "prof_id"), vinculos(), criticas()};
    };
    EXPECT_TRUE(lote(true, 3));
    // Scope 3 also takes those already at '2': the count is that of all the active establishments,
    // 300 - 12.
    EXPECT_EQ(memo.toPlainText().section(u'\n', 4, 4), QStringLiteral(" Estabelecimentos Consistidos            288"));
    // The professionals' rows are not the establishment batch's.
    EXPECT_EQ(conta(QStringLiteral("trprax02 where nome_mod = 'MOD_PROF'")), 300 / 7);
    EXPECT_TRUE(lote(false, 3));
    const QStringList primeira = estado();
    // Exported establishments keep '3', so they are subtracted. They are those with n % 4 equal to
    // 2, which are 75, less the deactivated 50, 150 and 250: 72, leaving 216 at '2'.
    EXPECT_EQ(conta(QStringLiteral("lprax004 where statusmov = '2' and cd_motivo_desab = ''")),
              288 - conta(QStringLiteral("lprax004 where statusmov = '3' and cd_motivo_desab = ''")));
    EXPECT_EQ(conta(QStringLiteral("lprax018 where statusmov <> '2'")), 0);
    EXPECT_TRUE(lote(true, 3));
    EXPECT_TRUE(lote(false, 3));
    EXPECT_EQ(estado(), primeira);
    EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(DriversTest, SpecialOccupationListOfTheWholeBaseOrOfOneEstablishment)
{
    ocupacao(QStringLiteral("223150"));
    for (int n = 1; n <= 3; ++n)
        estabelecimentoConsistente(id(n), QStringLiteral("2"));
    profissionalConsistente(QStringLiteral("P1"), QStringLiteral("2"));
    vinculo(id(1), QStringLiteral("P1"), QStringLiteral("223150"), QStringLiteral("2"));
    vinculo(id(2), QStringLiteral("P1"), QStringLiteral("225125"), QStringLiteral("2"));
    vinculo(id(3), QStringLiteral("P1"), QStringLiteral("223150"), QStringLiteral("2"));
    conecta();
    // The establishment batch stores the list of the whole base, even with
    // nothing to check.
    EXPECT_FALSE(lote(true, 0));
    // The list puts a '-' before each key, so splitting it gives an empty first item, which the
    // expected list includes. It is sorted because the order of the keys is not part of what is
    // checked.
    QStringList lista = ListaEstabCBOsEspeciais().split(u'-');
    lista.sort();
    EXPECT_EQ(lista, QStringList({QString(), id(1), id(3)}));
    // An individual run keeps only its own establishment.
    EXPECT_TRUE(RozoroveEstabIndividual(cons->BuscaEstabelecimento(id(2)), nullptr, nullptr, TEquipe()));
    // id(2) has no link of the special occupation, so its run replaces the list of the whole base
    // with an empty one instead of adding to it.
    EXPECT_EQ(ListaEstabCBOsEspeciais(), QString());
    // Whose link of a special occupation its rules criticise.
    EXPECT_FALSE(RozoroveEstabIndividual(cons->BuscaEstabelecimento(id(3)), nullptr, nullptr, TEquipe()));
    EXPECT_EQ(criticas(), QStringLiteral("%1:MOD_BAS:0518:").arg(id(3)));
    EXPECT_EQ(ListaEstabCBOsEspeciais(), u'-' + id(3));
}
