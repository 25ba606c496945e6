// Equipment, waste, beds and cooperatives of the establishment editor: the
// checks of each entry with their boxes (and the messages that replace
// earlier ones), the items accepted, the bed totals through load, include,
// alter and delete.
#include "InstalacoesFixture.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// These helpers build a new list from the tree's rows on each call, so a test calls them again
// after each click instead of keeping an old result.
QList<TEquipamento> Equipamentos(TfrmModBasico *f) { return RegistrosArvore<TEquipamento>(f->vstEquipamentos); }
QList<TLeito> Leitos(TfrmModBasico *f) { return RegistrosArvore<TLeito>(f->vstLeitos); }
QList<TCooperativa> Cooperativas(TfrmModBasico *f) { return RegistrosArvore<TCooperativa>(f->vstCooperativas); }

// The three rows for code 75 share this text. It holds accented letters, so it is decoded with
// fromUtf8, as fromLatin1 would break them and the comparison with the box would fail.
const char kEquip75[] =
    "Atenção : Não é mais permitido cadastrar o equipamento \"75-Equipamento para Audiometria\". Favor readequar.";

} // namespace

// Each row fills a whole entry and presses include. A refused entry must leave the tree empty, and
// an accepted one must give a single record whose fields are then compared with what was typed.
TEST_F(InstalacoesTest, EquipmentChecksAndTheRetiredEquipment)
{
    const struct Caso {
        const char *nome;
        const char *tipo, *equipamento, *existentes, *emUso;
        // True picks radio index 1, stored as "2" and shown as "Não"; false picks index 0, stored
        // as "1" and shown as "Sim".
        bool naoWux;
        // The boxes expected, in order. An empty list marks the row as one that must be accepted.
        QStringList caixas;
    } casos[] = {
        {"no type", "", "01", "3", "1", false, {Atencao("Tipo de equipamento não informado.")}},
        {"no equipment", "1", "", "3", "1", false, {Atencao("Equipamento não informado.")}},
        {"more in use than existing", "1", "01", "3", "5", false, {Atencao("Quantidades inválidas.")}},
        {"existing not a number", "1", "01", "abc", "0", false, {Atencao("Quantidades inválidas.")}},
        {"existing 0", "1", "01", "0", "0", false, {Atencao("Quantidades inválidas.")}},
        // The retired equipment replaces any earlier message.
        {"75 without type", "", "75", "3", "1", false, {Atencao(QString::fromUtf8(kEquip75))}},
        {"75 with bad counts", "1", "75", "1", "5", false, {Atencao(QString::fromUtf8(kEquip75))}},
        {"75 otherwise right", "1", "75", "3", "1", false, {Atencao(QString::fromUtf8(kEquip75))}},
        {"3 existing, none in use", "1", "01", "3", "0", false, {}},
        {"not for the WUX", "1", "02", " 4 ", "2", true, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The rows are independent: without emptying the lists, the item accepted by the "3
        // existing, none in use" row would make the next accepted row count 2.
        f->LimpaListas();
        f->LimpaCamposItens();
        // The type has to be chosen first, because choosing it empties the equipment code, the
        // description, the counts and the WUX choice set below.
        Escolhe(f->cmbTpEquip, QString::fromLatin1(c.tipo));
        // The code lives in this field and the edit only shows text. In the "no equipment" row the
        // edit holds "-EQUIPAMENTO" and the code is empty, and the entry is still refused as not
        // informed.
        f->FCodEquip = QString::fromLatin1(c.equipamento);
        f->edtDsEquipamento->setText(f->FCodEquip + QStringLiteral("-EQUIPAMENTO"));
        Digita(f->edtQtEquipExist, QString::fromLatin1(c.existentes));
        Digita(f->edtQtEquipUso, QString::fromLatin1(c.emUso));
        f->rdgEquipWux->DefineItemIndex(c.naoWux ? 1 : 0);
        // Cleared after the filling, so that only the boxes raised by the include click are
        // compared.
        mensagens.clear();
        Clica(f->btnIncluiEquip);
        EXPECT_EQ(textos(), c.caixas);
        if (!c.caixas.isEmpty()) {
            EXPECT_TRUE(Equipamentos(f.get()).isEmpty());
            continue;
        }
        ASSERT_EQ(Equipamentos(f.get()).size(), 1);
        const TEquipamento e = Equipamentos(f.get()).first();
        EXPECT_EQ(e.cod_equip, QString::fromLatin1(c.equipamento));
        EXPECT_EQ(e.codTpEquip, QStringLiteral("1"));
        // The count is stored without its outer spaces: " 4 " typed in the last row is kept as
        // "4".
        EXPECT_EQ(e.qtde_exist, QString::fromLatin1(c.existentes).trimmed());
        EXPECT_EQ(e.qtde_uso, QString::fromLatin1(c.emUso));
        EXPECT_EQ(e.ind_wux, c.naoWux ? QStringLiteral("2") : QStringLiteral("1"));
        EXPECT_EQ(f->vstEquipamentos->model()->index(0, 4).data().toString(),
                  c.naoWux ? QStringLiteral("Não") : QStringLiteral("Sim"));
    }
}

// The alter button also sets the type while it brings the item back, but it must keep the other
// fields. A choice made in the combo must empty them.
TEST_F(InstalacoesTest, EquipmentTypeChangeEmptiesTheEntryButTheAlterDoesNot)
{
    Escolhe(f->cmbTpEquip, QStringLiteral("1"));
    f->FCodEquip = QStringLiteral("01");
    f->edtDsEquipamento->setText(QStringLiteral("01-RAIO X"));
    Digita(f->edtQtEquipExist, QStringLiteral("3"));
    Digita(f->edtQtEquipUso, QStringLiteral("1"));
    f->rdgEquipWux->DefineItemIndex(1);
    Clica(f->btnIncluiEquip);
    ASSERT_EQ(Equipamentos(f.get()).size(), 1);

    Marca(f->vstEquipamentos, 0);
    Clica(f->btnAlteraEquip);
    // This field tells which kind of item is being altered: 1001250 for equipment here, 1001230
    // for beds in the tests below, and 0 when no alteration is open.
    EXPECT_EQ(f->FCodigoAlteracao, 1001250);
    EXPECT_EQ(f->FCodEquip, QStringLiteral("01"));
    EXPECT_EQ(f->edtQtEquipExist->text(), QStringLiteral("3"));
    EXPECT_EQ(f->rdgEquipWux->ItemIndex(), 1);
    // The user's change of type empties the equipment entry.
    Escolhe(f->cmbTpEquip, QStringLiteral("1"));
    // The type chosen is again "1", the one the altered item already had, and the entry is emptied
    // all the same.
    EXPECT_TRUE(f->FCodEquip.isEmpty());
    EXPECT_TRUE(f->edtDsEquipamento->text().isEmpty());
    EXPECT_TRUE(f->edtQtEquipExist->text().isEmpty());
    EXPECT_EQ(f->rdgEquipWux->ItemIndex(), 0);
}

TEST_F(InstalacoesTest, WasteChecks)
{
    Escolhe(f->cmbRejeitos, QStringLiteral("?RESIDUO"));
    Clica(f->btnIncluiRejeito);
    EXPECT_EQ(textos(), QStringList{Atencao("Rejeito inválido.")});
    mensagens.clear();
    // The third choice repeats the first and is refused. The messages are not cleared inside the
    // loop, so the single box expected also proves that the first two were accepted silently.
    for (const char *c : {"01", "02", "01"}) {
        Escolhe(f->cmbRejeitos, QString::fromLatin1(c));
        Clica(f->btnIncluiRejeito);
    }
    EXPECT_EQ(textos(), QStringList{Atencao("Dados já cadastrados.")});
    const QList<TRejeito> itens = RegistrosArvore<TRejeito>(f->vstRejeitos);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[1].codrejeito, QStringLiteral("02"));
    EXPECT_EQ(itens[1].DescricaoRejeito, QStringLiteral("02-RESIDUO QUIMICO"));
}

TEST_F(InstalacoesTest, BedChecks)
{
    const QString wux = QStringLiteral("Quantidade de leitos WUX não pode ser maior que quantidade de leitos existentes.");
    // Here tipoLeito is the type of the bed and tipo the type of the establishment. The counts are
    // kept as text so that a row can type something that is not a number.
    const struct Caso {
        const char *nome;
        const char *tipoLeito, *leito, *descricao, *existentes, *wux, *tipo;
        QStringList caixas;
    } casos[] = {
        {"no bed type", "", "01", "01-CIRURGICO", "2", "1", "05", {Atencao("Tipo de leito não informado.")}},
        {"no bed", "1", "", "", "2", "1", "05", {Atencao("Leito não informado.")}},
        {"negative", "1", "01", "01-CIRURGICO", "-1", "0", "05", {Atencao("Quantidades inválidas.")}},
        {"both 0", "1", "01", "01-CIRURGICO", "0", "0", "05",
         {Atencao("Quantidade de leitos deve ser maior que zero.")}},
        {"not numbers count 0", "1", "01", "01-CIRURGICO", "x", "y", "05",
         {Atencao("Quantidade de leitos deve ser maior que zero.")}},
        {"more WUX than existing", "1", "01", "01-CIRURGICO", "2", "3", "05", {Atencao(wux)}},
        {"night shelter outside type 70", "1", "84", "84-ACOLHIMENTO NOTURNO", "2", "0", "05",
         {Atencao("Para cadastrar o leito \"84-ACOLHIMENTO NOTURNO\", o tipo do estabelecimento deve ser "
                  "\"70-CENTRO DE ATENCAO PSICOSSOCIAL\"")}},
        {"night shelter in type 70", "1", "84", "84-ACOLHIMENTO NOTURNO", "2", "0", "70", {}},
        {"retired 65", "1", "65", "65-UNIDADE INTERMEDIARIA NEONATAL", "2", "0", "05",
         {Atencao("Atenção : Não é mais permitido a inclusão dos leitos \"64-UNIDADE INTERMEDIARIA\" e "
                  "\"65-UNIDADE INTERMEDIARIA NEONATAL\".")}},
        {"accepted", "2", "02", "02-CLINICO", "4", "2", "05", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        f->LimpaListas();
        f->LimpaCamposItens();
        // The establishment type decides about bed 84: the same entry of 2 existing and 0 WUX is
        // refused under type 05 and accepted under type 70.
        Tipo(QString::fromLatin1(c.tipo));
        Escolhe(f->cmbTpLeitos, QString::fromLatin1(c.tipoLeito));
        f->FCodLeito = QString::fromLatin1(c.leito);
        f->edtDsLeito->setText(QString::fromLatin1(c.descricao));
        // Text that is not a number counts as 0 here, so "x" and "y" give the message about being
        // greater than zero, while "-1" gives the one about invalid quantities. The equipment
        // entry differs: "abc" is an invalid quantity there.
        Digita(f->edtQtLeitosExist, QString::fromLatin1(c.existentes));
        Digita(f->edtQtLeitosWux, QString::fromLatin1(c.wux));
        mensagens.clear();
        Clica(f->btnIncluiLeito);
        EXPECT_EQ(textos(), c.caixas);
        EXPECT_EQ(Leitos(f.get()).size(), c.caixas.isEmpty() ? 1 : 0);
        if (c.caixas.isEmpty()) {
            EXPECT_EQ(Leitos(f.get()).at(0).cod_leito, QString::fromLatin1(c.leito));
            EXPECT_EQ(Leitos(f.get()).at(0).codtpleito, QString::fromLatin1(c.tipoLeito));
            EXPECT_TRUE(Leitos(f.get()).at(0).d_altacomp.isEmpty());
        }
    }
}

TEST_F(InstalacoesTest, BedTotalsFollowLoadIncludeAlterAndDelete)
{
    TEstabelecimento e = Exemplo();
    // Copying a bed of the example keeps its other fields as they were, and only the code, the
    // type and the counts are set for the test.
    TLeito dez = e.Leitos.first();
    dez.cod_leito = QStringLiteral("01");
    dez.codtpleito = QStringLiteral("1");
    dez.qtde_exist = QStringLiteral("10");
    dez.qtde_wux = QStringLiteral("5");
    TLeito quatro = dez;
    quatro.cod_leito = QStringLiteral("02");
    quatro.qtde_exist = QStringLiteral("4");
    quatro.qtde_wux = QStringLiteral("0");
    // These two replace the example's beds, so the totals after the load are 10 + 4 = 14 existing
    // and 5 + 0 = 5 WUX.
    e.Leitos = {dez, quatro};
    const QString chave = gravaExemplo(e);
    abre(2, chave);
    ASSERT_EQ(Leitos(f.get()).size(), 2);
    // The labels are read anew at each call, so the same lambda serves after every step.
    auto totais = [&] { return QStringList{f->lblTotLeitosExist->text(), f->lblTotLeitosWux->text()}; };
    EXPECT_EQ(totais(), (QStringList{"Existentes: 14", "WUX: 5"}));
    // Below the list, the existing beds' total first.
    auto *caixa = qobject_cast<QBoxLayout *>(f->lblTotLeitosExist->parentWidget()->layout());
    ASSERT_NE(caixa, nullptr);
    // indexOf gives -1 for a widget outside this layout, so a label moved elsewhere fails the
    // comparison.
    EXPECT_EQ(caixa->indexOf(f->lblTotLeitosExist), caixa->indexOf(f->vstLeitos) + 1);
    EXPECT_EQ(caixa->indexOf(f->lblTotLeitosWux), caixa->indexOf(f->vstLeitos) + 2);

    // Include 84 in a type 70: 3/1 more.
    Tipo(QStringLiteral("70"));
    Escolhe(f->cmbTpLeitos, QStringLiteral("1"));
    f->FCodLeito = QStringLiteral("84");
    f->edtDsLeito->setText(QStringLiteral("84-ACOLHIMENTO NOTURNO"));
    Digita(f->edtQtLeitosExist, QStringLiteral("3"));
    Digita(f->edtQtLeitosWux, QStringLiteral("1"));
    mensagens.clear();
    Clica(f->btnIncluiLeito);
    ASSERT_TRUE(textos().isEmpty()) << textos().join(u'|').toStdString();
    // 14 + 3 = 17 existing and 5 + 1 = 6 WUX.
    EXPECT_EQ(totais(), (QStringList{"Existentes: 17", "WUX: 6"}));

    // Alter the 10/5 into 8/5.
    Marca(f->vstLeitos, 0);
    // The button works in two steps: the first click brings the marked bed into the entry and sets
    // FCodigoAlteracao, the second writes the entry back to the list and returns the field to 0.
    Clica(f->btnAlteraLeitos);
    ASSERT_EQ(f->FCodigoAlteracao, 1001230);
    // Only the existing count is typed again. The WUX count stays at the 5 brought from the row,
    // which still fits within 8.
    Digita(f->edtQtLeitosExist, QStringLiteral("8"));
    Clica(f->btnAlteraLeitos);
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    // The old count leaves the total before the new one enters: 17 - 10 + 8 = 15. WUX stays at 6,
    // as 5 is replaced by 5.
    EXPECT_EQ(totais(), (QStringList{"Existentes: 15", "WUX: 6"}));

    // Delete the 4/0.
    Marca(f->vstLeitos, 1);
    // The altered bed kept its place, so row 1 is still the 4/0 and the total falls from 15 to 11.
    Clica(f->btnExcluiLeito);
    EXPECT_EQ(totais(), (QStringList{"Existentes: 11", "WUX: 6"}));
}

TEST_F(InstalacoesTest, RetiredBedIsNotAltered)
{
    TLeito l;
    l.cod_leito = QStringLiteral("65");
    l.codtpleito = QStringLiteral("1");
    l.DescricaoLeito = QStringLiteral("65-UNIDADE INTERMEDIARIA NEONATAL");
    l.qtde_exist = QStringLiteral("2");
    l.qtde_wux = QStringLiteral("0");
    l.Inalterado = true;
    AdicionaNo(f->vstLeitos, l, false);
    // Only the code changes and the description still names bed 65. As this second bed can be
    // altered, the refusal must go by the code and not by the text.
    l.cod_leito = QStringLiteral("75");
    AdicionaNo(f->vstLeitos, l, false);
    Marca(f->vstLeitos, 0);
    Clica(f->btnAlteraLeitos);
    EXPECT_EQ(textos(), QStringList{Atencao("Não é mais permitido a alteração do leito \"65-UNIDADE INTERMEDIARIA "
                                            "NEONATAL\".")});
    // A refused alteration must not be left half open: no code of alteration is set and nothing is
    // brought into the entry.
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    EXPECT_TRUE(f->FCodLeito.isEmpty());
    // A bed without WUX count: its WUX edit is closed while it is altered.
    ArvoreItens(f->vstLeitos)->DefineMarcado(0, false);
    // Row 0 was unmarked just before, so that the bed to alter is the only one marked.
    Marca(f->vstLeitos, 1);
    Clica(f->btnAlteraLeitos);
    EXPECT_EQ(f->FCodigoAlteracao, 1001230);
    EXPECT_FALSE(f->edtQtLeitosWux->isEnabled());
}

// The rows build on one another, as the list is not emptied between them. Their order matters: the
// last row is a duplicate only because "accepted" ran before it.
TEST_F(InstalacoesTest, CooperativeChecks)
{
    const QString propria = QStringLiteral("Você não pode incluir o próprio estabelecimento como cooperativa !");
    const struct Caso {
        const char *nome;
        const char *cooperativa, *cbo;
        QStringList caixas;
        // The size of the list after the row, counting the items accepted by earlier rows.
        int itens;
    } casos[] = {
        {"no cooperative", "", "225125", {Atencao("Cooperativa não informada.")}, 0},
        {"no CBO", "2000008", "", {Atencao("CBO inválido.")}, 0},
        {"the establishment itself", "2077345", "225125", {Atencao(propria)}, 0},
        {"itself without CBO", "2077345", "", {Atencao(propria)}, 0},
        {"accepted", "2000008", "225125", {}, 1},
        {"same cooperative, other CBO", "2000008", "131205", {}, 2},
        {"same pair", "2000008", "225125", {Atencao("Dados já cadastrados.")}, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // With the establishment's own number the box is the same with or without a CBO, so that
        // check prevails over the one for an empty CBO.
        f->FVolkCoop = QString::fromLatin1(c.cooperativa);
        f->FCboCoop = QString::fromLatin1(c.cbo);
        f->edtDsCooperativa->setText(f->FVolkCoop + QStringLiteral(" - COOPERATIVA"));
        f->edtCboCoop->setText(f->FCboCoop + QStringLiteral(" - CBO"));
        mensagens.clear();
        Clica(f->btnIncluiCoop);
        EXPECT_EQ(textos(), c.caixas);
        EXPECT_EQ(Cooperativas(f.get()).size(), c.itens);
    }
    // Index 1 is the second pair accepted. A cooperative may repeat with another CBO; only the
    // pair must be unique.
    EXPECT_EQ(Cooperativas(f.get()).at(1).cbo, QStringLiteral("131205"));
    EXPECT_EQ(Cooperativas(f.get()).at(1).NomeCooperativa, QStringLiteral("2000008 - COOPERATIVA"));
}
