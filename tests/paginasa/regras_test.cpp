// Contractual rules and accreditations: local items entered with their
// period, federal items shown but never checked, altered or deleted.
#include "InstalacoesFixture.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Checks how the form treats items of type "1", shown as Federal, against those entered locally,
// which get type "2". The federal ones are built here and put straight into the trees, because the
// include buttons give type "2". EntraRegra and EntraHabilitacao fill an entry and empty the
// messages last, so that textos() holds just the boxes of the next click. Regras and Habilitacoes
// then read the items back from the trees.
TRegraContratual RegraFederal()
{
    TRegraContratual r;
    r.co_regra = QStringLiteral("0201");
    r.ds_regra = QStringLiteral("REGRA CONTRATUAL");
    r.tp_regra = QStringLiteral("1");
    r.cmpt_inicial = QStringLiteral("02/2015");
    r.cmpt_final = QStringLiteral("12/2015");
    return r;
}

// Its final competence is the open one, "99/9999", the same value the form gives a local item
// whose final competence is left empty.
THabilitacao HabilitacaoFederal()
{
    THabilitacao h;
    h.co_habilitacao = QStringLiteral("0101");
    h.ds_habilitacao = QStringLiteral("HABILITACAO");
    h.tp_habilitacao = QStringLiteral("1");
    h.cmpt_inicial = QStringLiteral("01/2015");
    h.cmpt_final = QStringLiteral("99/9999");
    return h;
}

} // namespace

class RegrasTest : public InstalacoesTest {
protected:
    void EntraRegra(const char *codigo, const char *inicial, const char *final_, const char *portaria)
    {
        // The code is set directly, as if a rule had been chosen, and the shown text is made from
        // it. An empty code empties both, which is what the "no rule" case needs.
        f->FCodRegra = QString::fromLatin1(codigo);
        f->EdtRegraContratual->setText(f->FCodRegra.isEmpty() ? QString() : QStringLiteral("REGRA ") + f->FCodRegra);
        Digita(f->EdtCmptInicial, QString::fromLatin1(inicial));
        Digita(f->EdtCmptFinal, QString::fromLatin1(final_));
        Digita(f->EdtPortaria, QString::fromLatin1(portaria));
        mensagens.clear();
    }
    void EntraHabilitacao(const char *codigo, const char *leitos)
    {
        f->FCodHabilitacao = QString::fromLatin1(codigo);
        f->EdtHabilitacao->setText(QStringLiteral("HABILITACAO ") + f->FCodHabilitacao);
        Digita(f->EdtCmptInicialHab, QStringLiteral("01/2016"));
        // Left empty on purpose: an accepted accreditation must come out with "99/9999".
        Digita(f->EdtCmptFinalHab, QString());
        Digita(f->EdtPortariaHab, QStringLiteral("PT 10"));
        // Opened by hand, since the form can hold this edit shut for a code other than 2801 and
        // the bed cases type a number for 0102 too.
        f->edtQtLeitosHab->setEnabled(true);
        Digita(f->edtQtLeitosHab, QString::fromLatin1(leitos));
        mensagens.clear();
    }
    QList<TRegraContratual> Regras() const { return RegistrosArvore<TRegraContratual>(f->vstRegrasContratuais); }
    QList<THabilitacao> Habilitacoes() const { return RegistrosArvore<THabilitacao>(f->vstHabilitacoes); }
};

TEST_F(RegrasTest, RuleChecksAndTheOpenFinalCompetence)
{
    const struct Caso {
        const char *nome;
        const char *codigo, *inicial, *final_, *portaria;
        // An empty list means the entry is accepted; the expected number of items, 1 or 0, is
        // worked out from it.
        QStringList caixas;
    } casos[] = {
        {"no rule", "", "01/2016", "", "PT 1", {Atencao(" Regra Contratual não informada.")}},
        // The empty mask reads "/", a competence of the wrong format.
        {"no initial competence", "0202", "", "", "PT 1", {Atencao("Competência inicial inválida. Formato: MM/AAAA.")}},
        {"initial competence typed in part", "0202", "01", "", "PT 1",
         {Atencao("Competência inicial inválida. Formato: MM/AAAA.")}},
        {"final before initial", "0202", "05/2016", "01/2016", "PT 1",
         {Atencao("Competência final menor do que a inicial.")}},
        {"no ordinance", "0202", "01/2016", "", "  ", {Atencao("Portaria não informada.")}},
        {"accepted open", "0202", "01/2016", "", " PT 1 ", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this an item accepted in one row would still be counted in the next, or refuse
        // it as a duplicate.
        f->LimpaListas();
        EntraRegra(c.codigo, c.inicial, c.final_, c.portaria);
        Clica(f->btnIncluiRegraContratual);
        EXPECT_EQ(textos(), c.caixas);
        EXPECT_EQ(Regras().size(), c.caixas.isEmpty() ? 1 : 0);
    }
    // This item comes from the last row, the accepted one. The lists are emptied before each row,
    // so with a refused row at the end first() would be called on an empty list.
    const TRegraContratual r = Regras().first();
    EXPECT_EQ(r.co_regra, QStringLiteral("0202"));
    EXPECT_EQ(r.cmpt_final, QStringLiteral("99/9999"));
    EXPECT_EQ(r.nu_portaria, QStringLiteral("PT 1"));
    // Type "2" is what column 6 shows as "Local" below.
    EXPECT_EQ(r.tp_regra, QStringLiteral("2"));
    EXPECT_EQ(r.dt_lancamento, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f->vstRegrasContratuais->model()->index(0, 3).data().toString(), QStringLiteral("99/9999"));
    EXPECT_EQ(f->vstRegrasContratuais->model()->index(0, 6).data().toString(), QStringLiteral("Local"));
}

TEST_F(RegrasTest, CompetenceEditsAreMaskedAsMonthAndYear)
{
    for (QLineEdit *e : {f->EdtCmptInicial, f->EdtCmptFinal, f->EdtCmptInicialHab, f->EdtCmptFinalHab}) {
        SCOPED_TRACE(e->objectName().toStdString());
        Digita(e, QString());
        EXPECT_EQ(e->text(), QStringLiteral("/"));
        // Seven digits for a mask that holds six: "012016" fills it as 01/2016 and the last 5 is
        // dropped.
        Digita(e, QStringLiteral("0120165"));
        EXPECT_EQ(e->text(), QStringLiteral("01/2016"));
    }
    // An accreditation with no initial competence: the same message as a rule.
    EntraHabilitacao("0102", "7");
    // The helper has just entered 01/2016, so the initial competence is emptied afterwards, and
    // the messages once more.
    Digita(f->EdtCmptInicialHab, QString());
    mensagens.clear();
    Clica(f->btnIncluiHabilitacao);
    EXPECT_EQ(textos(), QStringList{Atencao("Competência inicial inválida. Formato: MM/AAAA.")});
    EXPECT_TRUE(Habilitacoes().isEmpty());
    // The empty final one was opened before the check.
    EXPECT_EQ(f->EdtCmptFinalHab->text(), QStringLiteral("99/9999"));
}

TEST_F(RegrasTest, FederalItemsStayUncheckedAndAreNotCopiedLocally)
{
    AdicionaNo(f->vstRegrasContratuais, RegraFederal(), false, true);
    AdicionaNo(f->vstHabilitacoes, HabilitacaoFederal(), false, true);
    // The tree refuses this mark on a federal item, which is why both checks below expect it
    // unset.
    Marca(f->vstRegrasContratuais, 0);
    Marca(f->vstHabilitacoes, 0);
    EXPECT_FALSE(Marcado(f->vstRegrasContratuais, 0));
    EXPECT_FALSE(Marcado(f->vstHabilitacoes, 0));
    EXPECT_EQ(f->vstRegrasContratuais->model()->index(0, 6).data().toString(), QStringLiteral("Federal"));
    // As the mark was refused, nothing is selected and the ordinary warning comes, not the one
    // about federal items.
    Clica(f->btnAlteraRegraContratual);
    EXPECT_EQ(textos(), QStringList{Atencao("Selecione o registro que deseja alterar.")});
    EXPECT_EQ(f->FCodigoAlteracao, 0);

    // A local copy of the federal rule's code is a duplicate.
    EntraRegra("0201", "01/2016", "", "PT 2");
    // Period and ordinance differ from those of the federal item, so the code 0201 alone decides
    // that this is a duplicate.
    Clica(f->btnIncluiRegraContratual);
    EXPECT_EQ(textos(), QStringList{Atencao("Dados já cadastrados.")});

    // Set by code, a federal accreditation is still neither altered nor deleted.
    ArvoreItens(f->vstHabilitacoes)->DefineMarcado(0, true);
    mensagens.clear();
    // DefineMarcado got past the tree's refusal, so the click now reaches the button's own test of
    // the type. Alter and delete each have their own text.
    Clica(f->btnAlteraHabilitacao);
    EXPECT_EQ(textos(), QStringList{Atencao("Essa Habilitação é do tipo Federal, não pode ser alterada !")});
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    mensagens.clear();
    Clica(f->btnExcluiHabilitacao);
    EXPECT_EQ(textos(), QStringList{Atencao("Habilitação do tipo Federal não pode ser excluída !")});
    EXPECT_EQ(Habilitacoes().size(), 1);
}

TEST_F(RegrasTest, AccreditationBeds)
{
    // For 2801 the beds must be a number above zero: an empty text and " 0 " count as not given,
    // "-3" and "x" as invalid. For 0102 no box comes, and "x" is stored as "0".
    const struct Caso {
        const char *nome;
        const char *codigo, *leitos;
        QStringList caixas;
        // The beds expected in the stored item. Refused rows keep the default, which is not read
        // for them.
        const char *guardados = "";
    } casos[] = {
        {"2801 without beds", "2801", "", {Atencao("Quantidade de Leitos não informada.")}},
        {"2801 with 0", "2801", " 0 ", {Atencao("Quantidade de Leitos não informada.")}},
        {"2801 negative", "2801", "-3", {Atencao("Quantidade de Leitos inválida.")}},
        {"2801 not a number", "2801", "x", {Atencao("Quantidade de Leitos inválida.")}},
        {"2801 with 10", "2801", "10", {}, "10"},
        {"another with a number", "0102", "7", {}, "7"},
        {"another with text", "0102", "x", {}, "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        f->LimpaListas();
        EntraHabilitacao(c.codigo, c.leitos);
        Clica(f->btnIncluiHabilitacao);
        EXPECT_EQ(textos(), c.caixas);
        // Fatal, because first() below needs an item to be there.
        ASSERT_EQ(Habilitacoes().size(), c.caixas.isEmpty() ? 1 : 0);
        if (c.caixas.isEmpty()) {
            EXPECT_EQ(Habilitacoes().first().qt_leitos, QString::fromLatin1(c.guardados));
            EXPECT_EQ(Habilitacoes().first().cmpt_final, QStringLiteral("99/9999"));
            EXPECT_EQ(Habilitacoes().first().tp_habilitacao, QStringLiteral("2"));
        }
    }
    // Altering a local one: its bed edit open only for 2801.
    Marca(f->vstHabilitacoes, 0);
    // The list holds the item of the last row, code 0102, so its bed edit must be closed although
    // EntraHabilitacao had opened it.
    Clica(f->btnAlteraHabilitacao);
    EXPECT_EQ(f->FCodigoAlteracao, 1003002);
    EXPECT_FALSE(f->edtQtLeitosHab->isEnabled());
    EXPECT_EQ(f->EdtPortariaHab->text(), QStringLiteral("PT 10"));
}

TEST_F(RegrasTest, DeletingRulesQueuesEveryItem)
{
    f->FEstabelecimento.unidade_id = QStringLiteral("3550302077345");
    EntraRegra("0202", "01/2016", "", "PT 1");
    Clica(f->btnIncluiRegraContratual);
    ASSERT_EQ(Regras().size(), 1);
    Marca(f->vstRegrasContratuais, 0);
    Clica(f->btnExcluiRegraContratual);
    EXPECT_TRUE(Regras().isEmpty());
    // A rule has no loaded mark: the new item is journalled too.
    ASSERT_EQ(f->FListaExclusao.size(), 1);
    // The entry names the rule's table, with the rule code as the second part of the key.
    EXPECT_EQ(f->FListaExclusao[0].no_tabela, QStringLiteral("LPRAX046"));
    EXPECT_EQ(f->FListaExclusao[0].comp_chv2, QStringLiteral("0202"));
}
