// The field rules before a save, one table of changes to a valid
// professional being included with a WUX link: the message each change
// gives (none: the rules pass) and the value a normalisation leaves.
#include "CadProfFixture.h"

#include "uArvoreItens.h"
#include "uComponentes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

// One row of the table. muda spoils or alters the valid professional, mensagem is the one warning
// expected, and lido with esperado checks what the validation left in a box. A row without lido
// skips that last check, because an empty std::function tests as false.
struct CasoCampo {
    const char *nome;
    // The fixture is passed in as a parameter, so the functions in the table capture nothing and
    // reach the window through b.f.
    std::function<void(CadProfBase &)> muda;
    QString mensagem; // empty: passes
    std::function<QString(CadProfBase &)> lido = {};
    QString esperado = {};
};

// Leaves every test with an inclusion in progress and one WUX link in the model, nothing saved.
// The WUX link matters: with such a link the personal data are required, as the row without it
// shows.
class CamposTest : public CadProfTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because it creates the window that opera works on.
        CadProfTest::SetUp();
        opera(1);
        preencheValido();
        incluiVinculo(LinkTeste{});
        // A fatal failure in SetUp keeps the test body from running, so the tests can read record
        // 0 without checking again.
        ASSERT_EQ(f->ModeloAtivos()->Quantidade(), 1) << textos().join(u'|').toStdString();
        mensagens.clear();
    }

public:
    // The professional's only link without health-system attendance.
    void SemWux()
    {
        // v is a copy of the record, so changing it alters nothing until Substitui puts it back
        // into the model.
        TVinculoProf v = f->ModeloAtivos()->Registro(0);
        v.tp_wux_nao_wux = QStringLiteral("N");
        f->ModeloAtivos()->Substitui(0, v);
    }
};

// The heading that the warnings expected in this table share, with its carriage return; the
// comparison is of the whole text.
const QString A = QStringLiteral("ATENÇÃO : \r");

} // namespace

TEST_F(CamposTest, TableOfFieldRules)
{
    const QString invalida = A + QStringLiteral("Data de nascimento inválida.");
    const std::vector<CasoCampo> casos = {
        {"valid fixture", [](CadProfBase &) {}, QString()},
        {"cpf empty", [](CadProfBase &b) { b.f->edtCpf->clear(); }, A + QStringLiteral("CPF não informado.")},
        {"cpf blanks", [](CadProfBase &b) { b.f->edtCpf->setText(QStringLiteral("   ")); },
         A + QStringLiteral("CPF inválido.")},
        {"cpf invalid", [](CadProfBase &b) { b.f->edtCpf->setText(QStringLiteral("52998224700")); },
         A + QStringLiteral("CPF inválido.")},
        {"cpf with letters", [](CadProfBase &b) { b.f->edtCpf->setText(QStringLiteral("5299822472A")); },
         A + QStringLiteral("CPF inválido.")},
        {"cpf in use", [](CadProfBase &b) { b.f->edtCpf->setText(QStringLiteral("11144477735")); },
         A + QStringLiteral("CPF já informado ao profissional MARIA DA SILVA.")},
        {"age 13", [](CadProfBase &b) { b.f->edtDtNasc->setText(CadProfBase::Nascimento(13)); }, invalida},
        {"age 14", [](CadProfBase &b) { b.f->edtDtNasc->setText(CadProfBase::Nascimento(14)); }, QString()},
        {"age 100", [](CadProfBase &b) { b.f->edtDtNasc->setText(CadProfBase::Nascimento(100)); }, QString()},
        {"age 101", [](CadProfBase &b) { b.f->edtDtNasc->setText(CadProfBase::Nascimento(101)); }, invalida},
        // The mask takes digits only: what is left unfinished is no date.
        {"birth date unfinished", [](CadProfBase &b) { b.f->edtDtNasc->setText(QStringLiteral("10/05/")); },
         invalida},
        {"birth date 31/02/2015", [](CadProfBase &b) { b.f->edtDtNasc->setText(QStringLiteral("31/02/2015")); },
         invalida},
        {"birth date blank", [](CadProfBase &b) { b.f->edtDtNasc->setText(QStringLiteral("  /  /    ")); }, QString()},
        {"pis of four digits", [](CadProfBase &b) { b.f->edtPis->setText(QStringLiteral("1236")); }, QString(),
         [](CadProfBase &b) { return b.f->edtPis->text(); }, QStringLiteral("00000001236")},
        {"pis wrong digit", [](CadProfBase &b) { b.f->edtPis->setText(QStringLiteral("1237")); },
         A + QStringLiteral("PIS/PASEP inválido.")},
        {"bank 104 any agency",
         [](CadProfBase &b) {
             // For bank 104 the agency is accepted without a test of its digits, so 9999 passes;
             // the validation only takes the blanks away.
             b.f->DefineComboCodigo(b.f->cmbBancos, QStringLiteral("104"));
             b.f->edtAgencia->setText(QStringLiteral(" 9999 "));
             b.f->edtContaCorrente->setText(QStringLiteral("1"));
         },
         QString(), [](CadProfBase &b) { return b.f->edtAgencia->text(); }, QStringLiteral("9999")},
        {"bank 001 wrong agency digit",
         [](CadProfBase &b) {
             // Bank 001 does have its agency tested. The account is filled in, so the refusal
             // cannot come from a missing account, which is the next row's case.
             b.f->DefineComboCodigo(b.f->cmbBancos, QStringLiteral("001"));
             b.f->edtAgencia->setText(QStringLiteral("1234"));
             b.f->edtContaCorrente->setText(QStringLiteral("0"));
         },
         A + QStringLiteral("Dados bancários preenchidos incorretamente.")},
        {"bank without account",
         [](CadProfBase &b) {
             // Agency without account: a bank chosen needs both, and the message is the same as
             // for a wrong agency.
             b.f->DefineComboCodigo(b.f->cmbBancos, QStringLiteral("104"));
             b.f->edtAgencia->setText(QStringLiteral("1"));
         },
         A + QStringLiteral("Dados bancários preenchidos incorretamente.")},
        {"cep with hyphen",
         [](CadProfBase &b) {
             // The hyphen is taken out before the look-up, so 01301-000 is found and stays in the
             // box as 01301000.
             b.f->edtCepRes->setText(QStringLiteral("01301-000"));
             b.f->edtCdMunRes->setText(QStringLiteral("355030"));
         },
         QString(), [](CadProfBase &b) { return b.f->edtCepRes->text(); }, QStringLiteral("01301000")},
        {"cep unknown",
         [](CadProfBase &b) {
             // Eight digits in the right form, but not a known code. The municipality is the same
             // as in the row above, so the CEP alone makes the difference.
             b.f->edtCepRes->setText(QStringLiteral("99999999"));
             b.f->edtCdMunRes->setText(QStringLiteral("355030"));
         },
         A + QStringLiteral("CEP residencial inválido.")},
        {"mother IGNORADA", [](CadProfBase &b) { b.f->edtNmMae->setText(QStringLiteral("IGNORADA")); }, QString()},
        {"mother ignorada typed",
         [](CadProfBase &b) {
             // The keys are pressed one by one, so the text passes through the box's handling of
             // input, which setText in the row above does not exercise.
             b.f->edtNmMae->clear();
             QTest::keyClicks(b.f->edtNmMae, QStringLiteral("ignorada"));
         },
         QString(), [](CadProfBase &b) { return b.f->edtNmMae->text(); }, QStringLiteral("IGNORADA")},
        {"mother of one word", [](CadProfBase &b) { b.f->edtNmMae->setText(QStringLiteral("MARIA")); },
         A + QStringLiteral("Nome da Mãe com uma palavra.")},
        {"mother empty", [](CadProfBase &b) { b.f->edtNmMae->clear(); },
         A + QStringLiteral("O nome da mãe deve ser informado. Caso o nome não seja conhecido, deve ser informado "
                            "\"IGNORADA\" no campo.")},
        {"foreign without country",
         [](CadProfBase &b) {
             // Index 1 is the foreign nationality. The municipality of birth is emptied as well,
             // so that the missing country is the only thing left to complain about.
             b.f->rdgNacionalidade->DefineItemIndex(1);
             b.f->edtCdMunNasc->clear();
         },
         A + QStringLiteral("País de origem não informado para Nacionalidade Estrangeira.")},
        {"foreign with country and entry",
         [](CadProfBase &b) {
             b.f->rdgNacionalidade->DefineItemIndex(1);
             b.f->edtCdMunNasc->clear();
             b.f->DefineComboCodigo(b.f->cmbPaisOrigem, QStringLiteral("045"));
             b.f->edtDtEntrada->setText(QStringLiteral("01/01/2000"));
         },
         QString()},
        {"entry date 31/02/2015 of a foreigner",
         [](CadProfBase &b) {
             // Same as the row above except for the date. The digits are complete, but February
             // has no 31st, so this tests the calendar and not the mask.
             b.f->rdgNacionalidade->DefineItemIndex(1);
             b.f->edtCdMunNasc->clear();
             b.f->DefineComboCodigo(b.f->cmbPaisOrigem, QStringLiteral("045"));
             b.f->edtDtEntrada->setText(QStringLiteral("31/02/2015"));
         },
         A + QStringLiteral("Data de Entrada no Brasil inválida.")},
        {"country not an item",
         [](CadProfBase &b) { b.f->cmbCO_PAIS_RESID->setEditText(QStringLiteral("XYZ")); },
         A + QStringLiteral("País de Residência inválido.")},
        {"links all N need no personal data",
         [](CadProfBase &b) {
             // The cast holds because only CamposTest runs this table. With the single link set to
             // N, the empty mother's name refused in an earlier row now passes, and so do sex and
             // nationality without a choice (-1).
             static_cast<CamposTest &>(b).SemWux();
             b.f->edtNmMae->clear();
             b.f->rdgSexo->DefineItemIndex(-1);
             b.f->rdgNacionalidade->DefineItemIndex(-1);
             b.f->edtCdMunNasc->clear();
         },
         QString()},
        {"identity without UF",
         [](CadProfBase &b) {
             // Number, issuer and date are given, so the state is the one part of the identity
             // missing.
             b.f->edtNoIdentidade->setText(QStringLiteral("123456"));
             b.f->DefineComboCodigo(b.f->cmbEmissorIdentidade, QStringLiteral("10"));
             b.f->edtDtEmissIdentidade->setText(QStringLiteral("01/01/2000"));
         },
         A + QStringLiteral("UF da Identidade não informada.")},
        {"ctps date unfinished", [](CadProfBase &b) { b.f->edtDtEmissaoCtps->setText(QStringLiteral("01/01/")); },
         A + QStringLiteral("Data de emissão da carteira profissional inválida.")},
    };
    // All rows share one window and one link, so each pass first undoes whatever an earlier row
    // may have changed. A new row that touches another box needs that box reset here too, or it
    // will upset the rows after it.
    for (const CasoCampo &c : casos) {
        SCOPED_TRACE(c.nome);
        preencheValido();
        f->edtNmMae->setText(QStringLiteral("ANA LUCIA PEREIRA"));
        // These boxes are empty in the valid professional. An agency left over from the bank rows,
        // for example, would have the next rows refused for the wrong reason.
        for (QLineEdit *e : {f->edtPis, f->edtAgencia, f->edtContaCorrente, f->edtCepRes, f->edtCdMunRes,
                             f->edtNoIdentidade, f->edtDtEmissIdentidade, f->edtDtEntrada, f->edtDtEmissaoCtps})
            e->clear();
        for (QComboBox *cb : {f->cmbBancos, f->cmbPaisOrigem, f->cmbCO_PAIS_RESID, f->cmbEmissorIdentidade}) {
            cb->setCurrentIndex(-1);
            // One row types a text that is no item of the list, so the typed text is cleared as
            // well as the selection.
            cb->clearEditText();
        }
        TVinculoProf v = f->ModeloAtivos()->Registro(0);
        // Back to a WUX link after SemWux, otherwise later rows would pass without personal data.
        v.tp_wux_nao_wux = QStringLiteral("S");
        f->ModeloAtivos()->Substitui(0, v);
        // Cleared after the reset and before the change, so the messages counted below belong to
        // this row alone.
        mensagens.clear();
        c.muda(*this);
        // The rules are run without a save, so no row of the table reaches the base and the same
        // inclusion serves them all.
        const bool ok = f->ValidaRegistro();
        EXPECT_EQ(ok, c.mensagem.isEmpty()) << textos().join(u'|').toStdString();
        if (!c.mensagem.isEmpty()) {
            // Exactly one message: a refused field must not be followed by further warnings. The
            // count is asserted because the next line reads element 0.
            ASSERT_EQ(mensagens.size(), 1) << textos().join(u'|').toStdString();
            EXPECT_EQ(mensagens[0], qMakePair(3, c.mensagem));
        } else {
            EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
        }
        if (c.lido) {
            // Read after the validation, which is what normalises: a PIS typed as 1236 comes back
            // with 11 digits as 00000001236.
            EXPECT_EQ(c.lido(*this), c.esperado);
        }
    }
}

// A refused field writes nothing; the normalised CPF is what is stored.
TEST_F(CamposTest, RefusedSaveWritesNothing)
{
    // The fixture already stores another professional, so the count is compared with its earlier
    // value and not with zero.
    const int antes = conta(QStringLiteral("select count(*) from lprax018"));
    f->edtDtNasc->setText(QStringLiteral("31/02/2015"));
    EXPECT_FALSE(grava());
    EXPECT_TRUE(mostrou(QStringLiteral("ATENÇÃO : \rData de nascimento inválida.")));
    // The refusal also brings the page with the faulty box to the front; the birth date is on the
    // second page, index 1.
    EXPECT_EQ(f->pgCtrlProf->currentIndex(), 1);
    // The date is put right so that the next refusal can only come from the fields changed after
    // it.
    f->edtDtNasc->setText(QStringLiteral("10/05/1980"));
    f->edtCargaHorAmb->setText(QStringLiteral("AB"));
    // A letter is refused and not dropped: read as 124 it might be padded with zeros and stored as
    // somebody else's number.
    f->edtPis->setText(QStringLiteral("12A4"));
    EXPECT_FALSE(grava());
    EXPECT_TRUE(mostrou(QStringLiteral("ATENÇÃO : \rPIS/PASEP inválido.")));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax018")), antes);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax021")), 0);
}
