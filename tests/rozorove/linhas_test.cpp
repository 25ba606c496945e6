// Criticism and warning rows as the library builds and stores them, and
// the deletion of the rows of a scope.
#include "RozoroveFixture.h"

#include "uControleAdvert.h"
#include "uControleConsist.h"
#include "uControleRozorove.h"
#include "uFuncoesConsist.h"
#include "uLoteConsist.h"

#include <QPlainTextEdit>

namespace {

// Exactly 70 characters, ten over the 60 that the stored identification keeps. The cut falls just
// after the space that follows CARACTERES, so the expected left(60) ends in a blank and the digits
// are gone.
const QString kSetenta = QStringLiteral("IDENTIFICACAO MUITO LONGA QUE PASSA DOS SESSENTA CARACTERES 1234567890");

} // namespace

// A code with a section of its own gives that section's text. 0001 and 0500 have none and give an
// empty string; for such codes MontaCritica keeps the section its caller passed.
TEST(CampoPorCodigoMensagem, SectionOfTheCodesGroup)
{
    const struct {
        const char *codigo, *campo;
    } casos[] = {
        {"0215", "ENTRADA/DESLIGAMENTO"},  {"0263", "DATA DE DESLIGAMENTO"}, {"0211", "IDENTIF/CARACTERIZAÇÃO"},
        {"0213", "MICROÁREA"},             {"0214", "ATIVAÇÃO/DESATIVAÇÃO"}, {"0207", "ESTAB/M.EQUIPAMENTO"},
        {"0277", "TIPO DE ESTAB."},        {"0204", "COMPOSIÇÃO DE EQUIPE"}, {"0185", "MOD.CONJ/IDENTIFICAÇÃO"},
        {"0251", "C. HOR. DIFERENCIADA"},  {"0260", "C. HOR. SEMANAL"},      {"0001", ""},
        {"0500", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CampoPorCodigoMensagem(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.campo)) << c.codigo;
}

TEST(MontaCritica, FillsTheRowInMemory)
{
    TTRPRAX02 c;
    MontaCritica(QStringLiteral("U1"), QStringLiteral("MOD_BAS"), QStringLiteral("Equipe"), QStringLiteral("0204"),
                 kSetenta, QString(), c);
    // The code's own section wins; the identification is cut only when stored.
    EXPECT_EQ(c.campo, QStringLiteral("COMPOSIÇÃO DE EQUIPE"));
    EXPECT_EQ(c.status, QStringLiteral("1"));
    EXPECT_EQ(c.identifica, kSetenta);
    MontaCritica(QStringLiteral("U1"), QStringLiteral("MOD_BAS"), QStringLiteral("Serviço"), QStringLiteral("0552"),
                 QStringLiteral("X"), QString(), c);
    EXPECT_EQ(c.campo, QStringLiteral("Serviço"));
}

class LinhasTest : public RozoroveTest {};

// GravaCriticaEquipe both fills and stores the row, while MontaCritica only fills it and needs
// InsereCritica to write it. The calls share c, so nothing may linger from the previous row: the
// empty team key of the second call has to give status 1, not the first call's key.
TEST_F(LinhasTest, StoredRows)
{
    conecta();
    TTRPRAX02 c;
    // Team rows: module "MOD_EQUIP" whatever the rule says, the team key or "1".
    GravaCriticaEquipe(QStringLiteral("U1"), QStringLiteral("MOD_BAS"), QStringLiteral("Equipe"), QStringLiteral("0500"),
                       QStringLiteral("EQUIPE D'ÁGUA"), QString(), QStringLiteral("3550300001000001"), c);
    GravaCriticaEquipe(QStringLiteral("U1"), QStringLiteral("MOD_BAS"), QStringLiteral("Equipe"), QStringLiteral("0204"),
                       kSetenta, QString(), QString(), c);
    // Establishment and professional rows.
    MontaCritica(QStringLiteral("U2"), QStringLiteral("MOD_PROF"), QStringLiteral("Vínculo"), QStringLiteral("0091"),
                 QStringLiteral("JOSÉ D'ÁVILA"), QStringLiteral("P1"), c);
    ASSERT_TRUE(InsereCritica(c));
    // Firebird makes a concatenation null when one operand is null, so these joined texts also
    // show that the empty unidade_no was stored as an empty string. Ordering by code puts 0091
    // first although it was written last.
    const QStringList linhas = coluna(QStringLiteral(
        "select unidade_id || '|' || nome_mod || '|' || campo || '|' || status || '|' || ocorrencia || '|' || "
        "identifica || '|' || unidade_no from trprax02 order by ocorrencia"));
    EXPECT_EQ(linhas, (QStringList{
                          QStringLiteral("U2|MOD_PROF|Vínculo|1|0091|JOSÉ D'ÁVILA|P1"),
                          QStringLiteral("U1|MOD_EQUIP|COMPOSIÇÃO DE EQUIPE|1|0204|") + kSetenta.left(60)
                              + QLatin1Char('|'),
                          QStringLiteral("U1|MOD_EQUIP|Equipe|3550300001000001|0500|EQUIPE D'ÁGUA|"),
                      }));

    // Warning rows: the rule's section as given, the same cut.
    TTRPRAX05 a;
    // Code 0204 turns the section into COMPOSIÇÃO DE EQUIPE in a criticism row, but here Equipe
    // stays. The apostrophe is character 71, so it falls in the part that is cut.
    MontaAdvertencia(QStringLiteral("U1"), QStringLiteral("MOD_BAS"), QStringLiteral("Equipe"), QStringLiteral("0204"),
                     kSetenta + QStringLiteral("'"), QString(), a);
    ASSERT_TRUE(InsereAdvertencia(a));
    EXPECT_EQ(valor(QStringLiteral("select campo || '|' || status || '|' || identifica from trprax05")),
              QStringLiteral("Equipe|1|") + kSetenta.left(60));
}

// The trigger makes the database itself refuse code 0002, placed in the middle of the second list.
// 0004 comes before the refusal and must be undone with it: a plain stop would leave 0001 0003
// 0004, and skipping the bad row would leave 0005 as well.
TEST_F(LinhasTest, AnObjectsRowsAreStoredTogetherOrNotAtAll)
{
    executa(QStringList{QStringLiteral("create exception e_recusa_teste 'recusado'"),
                        QStringLiteral("create trigger t_recusa_teste for trprax02 before insert as begin "
                                       "if (new.ocorrencia = '0002') then exception e_recusa_teste; end")});
    conecta();
    const auto linha = [](const char *ocorrencia) {
        TTRPRAX02 c;
        MontaCritica(QStringLiteral("U1"), QStringLiteral("MOD_BAS"), QStringLiteral("Equipe"),
                     QString::fromLatin1(ocorrencia), QStringLiteral("X"), QString(), c);
        return c;
    };
    EXPECT_TRUE(InsereLinhasConsist("trprax02", QList<TTRPRAX02>{linha("0001"), linha("0003")}));
    EXPECT_FALSE(InsereLinhasConsist("trprax02", QList<TTRPRAX02>{linha("0004"), linha("0002"), linha("0005")}));
    EXPECT_EQ(coluna(QStringLiteral("select ocorrencia from trprax02 order by ocorrencia")).join(u' '),
              QStringLiteral("0001 0003"));
}

// The last argument marks the final counts and forces the rewrite. A rewrite replaces the whole
// memo, so the end result is 3 alone and not a list of counts. The second call has no check of its
// own because its text is allowed to be held back.
TEST(EscreveContagemLote, TheLastCountsAreAlwaysShown)
{
    QPlainTextEdit memo;
    EscreveContagemLote(&memo, {QStringLiteral("1")}, false);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("1"));
    // Counts in between may wait for the next rewrite; the batch's last
    // ones never do.
    EscreveContagemLote(&memo, {QStringLiteral("2")}, false);
    EscreveContagemLote(&memo, {QStringLiteral("3")}, true);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("3"));
}

// Each case names a scope and the codes that must survive it. Without um, the establishment scope
// takes 0001, 0002 and 0006 but also 0005, a professional row with an empty unit, and spares 0003
// and 0004. With um and U1 it takes every U1 row, the professional 0003 included. For
// professionals a given profId outweighs the unit: U1 with P1 also removes 0004, which belongs to
// U2.
TEST_F(LinhasTest, DeletionScopes)
{
    conecta();
    // Every case needs the full six rows back, since an earlier one may have deleted some. The
    // ocorrencia value serves as a row label here, so the surviving codes name the surviving rows.
    const auto semeia = [this] {
        executa(QStringList{
            QStringLiteral("delete from trprax02"),
            QStringLiteral("insert into trprax02 (unidade_id, nome_mod, ocorrencia, unidade_no) values ('U1', 'MOD_BAS', '0001', '')"),
            QStringLiteral("insert into trprax02 (unidade_id, nome_mod, ocorrencia, unidade_no) values ('U1', 'MOD_EQUIP', '0002', '')"),
            QStringLiteral("insert into trprax02 (unidade_id, nome_mod, ocorrencia, unidade_no) values ('U1', 'MOD_PROF', '0003', 'P1')"),
            QStringLiteral("insert into trprax02 (unidade_id, nome_mod, ocorrencia, unidade_no) values ('U2', 'MOD_PROF', '0004', 'P1')"),
            QStringLiteral("insert into trprax02 (unidade_id, nome_mod, ocorrencia, unidade_no) values ('', 'MOD_PROF', '0005', 'P2')"),
            QStringLiteral("insert into trprax02 (unidade_id, nome_mod, ocorrencia, unidade_no) values ('U2', 'MOD_BAS', '0006', '')"),
        });
    };
    const struct {
        bool estab, prof, um;
        const char *unidade, *profId;
        const char *restam;
    } casos[] = {
        {true, false, false, "", "", "0003 0004"},
        {false, true, false, "", "", "0001 0002 0006"},
        {true, false, true, "U1", "", "0004 0005 0006"},
        {false, true, true, "U1", "", "0001 0002 0004 0005 0006"},
        {false, true, true, "", "P1", "0001 0002 0005 0006"},
        {false, true, true, "U1", "P1", "0001 0002 0005 0006"},
        {true, false, true, "U1'", "", "0001 0002 0003 0004 0005 0006"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.estab << c.prof << c.um << " " << c.unidade << " " << c.profId);
        semeia();
        ExcluiCriticasPorEscopo(c.estab, c.prof, c.um, QString::fromLatin1(c.unidade), QString::fromLatin1(c.profId));
        EXPECT_EQ(coluna(QStringLiteral("select ocorrencia from trprax02 order by ocorrencia")).join(u' '),
                  QString::fromLatin1(c.restam));
    }
    // The unit U1' must be treated as a plain value that matches no row, so all six stay and no
    // message is displayed in any of the cases.
    EXPECT_TRUE(exibidas.isEmpty());
}

// Both scopes together without um empty the table, the row with no unit included. With um and U2
// they remove 0004 and 0006, the rows of that unit in both modules, and leave 0005 alone.
TEST_F(LinhasTest, WarningDeletionScopes)
{
    conecta();
    const auto semeia = [this] {
        executa(QStringList{
            QStringLiteral("delete from trprax05"),
            QStringLiteral("insert into trprax05 (unidade_id, nome_mod, ocorrencia, unidade_no) values ('U1', 'MOD_BAS', '0001', '')"),
            QStringLiteral("insert into trprax05 (unidade_id, nome_mod, ocorrencia, unidade_no) values ('U1', 'MOD_PROF', '0003', 'P1')"),
            QStringLiteral("insert into trprax05 (unidade_id, nome_mod, ocorrencia, unidade_no) values ('U2', 'MOD_PROF', '0004', 'P1')"),
            QStringLiteral("insert into trprax05 (unidade_id, nome_mod, ocorrencia, unidade_no) values ('', 'MOD_PROF', '0005', 'P2')"),
            QStringLiteral("insert into trprax05 (unidade_id, nome_mod, ocorrencia, unidade_no) values ('U2', 'MOD_BAS', '0006', '')"),
        });
    };
    const struct {
        bool estab, prof, um;
        // The two strings come in the reverse order of the criticism test:
        // ExcluiAdvertenciasPorEscopo takes the professional before the unit. Both are passed as
        // QString, so a swap still compiles and selects another scope.
        const char *profId, *unidade;
        const char *restam;
    } casos[] = {
        {true, true, false, "", "", ""},
        {true, false, false, "", "", "0003 0004"},
        {false, true, false, "", "", "0001 0006"},
        {true, false, true, "", "U1", "0004 0005 0006"},
        {false, true, true, "", "U1", "0001 0004 0005 0006"},
        {false, true, true, "P1", "", "0001 0005 0006"},
        {true, true, true, "", "U2", "0001 0003 0005"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.estab << c.prof << c.um << " " << c.profId << " " << c.unidade);
        semeia();
        ExcluiAdvertenciasPorEscopo(c.estab, c.prof, c.um, QString::fromLatin1(c.profId), QString::fromLatin1(c.unidade));
        EXPECT_EQ(coluna(QStringLiteral("select ocorrencia from trprax05 order by ocorrencia")).join(u' '),
                  QString::fromLatin1(c.restam));
    }
}
