// The management goals, the non-network incentives and the unit sub-type of
// the establishment editor: the checks of the two lists in their order, the
// federal items that cannot be checked, the incentive that may only be
// altered, and what a change of type or sub-type does to the editor.
#include "AtendimentoFixture.h"

#include "uModBasico.h"

#include <QDate>

namespace {

struct CasoMeta {
    const char *nome;
    const char *codigo;     // pending goal code
    const char *descricao;  // edtGestaoMetas
    const char *inicial, *final_, *portaria;
    const char *ensino;     // teaching activity code chosen
    const char *caixa;      // expected box, nullptr when accepted
    const char *finalDepois; // the final competence after the include
};

// GoogleTest finds PrintTo through the namespace of its argument, so it must stay in the same one
// as CasoMeta. Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoMeta &c, std::ostream *os) { *os << c.nome; }

// The parameter is added here and not to AtendimentoTest, which the plain TEST_F cases further
// down use without one.
class GestaoMetasTest : public AtendimentoTest, public ::testing::WithParamInterface<CasoMeta> {};

TEST_P(GestaoMetasTest, EntradaDaCaixaOuDoItem)
{
    abreAlterar();
    const CasoMeta c = GetParam();
    Escolhe(f->cmbAtivEnsino, QString::fromLatin1(c.ensino));
    f->FCodGestaoMetas = QString::fromLatin1(c.codigo);
    f->edtGestaoMetas->setText(QString::fromUtf8(c.descricao));
    f->EdtCmptInicialGestaoMetas->setText(QString::fromLatin1(c.inicial));
    f->EdtCmptFinalGestaoMetas->setText(QString::fromLatin1(c.final_));
    f->edtPortariaGestaoMetas->setText(QString::fromLatin1(c.portaria));
    clica(f->btnIncluiGestaoMetas);
    if (c.caixa) {
        EXPECT_EQ(caixas(), QStringList{atencao(QString::fromUtf8(c.caixa))});
        EXPECT_EQ(nos(f->vstGestaoMetas), 0);
        // The final competence is checked on refused entries too, because the form fills it in
        // before most of the checks. "SemDescricao" leaves it empty, is refused, and still ends
        // with 99/9999 in the field.
        EXPECT_EQ(f->EdtCmptFinalGestaoMetas->text(), QString::fromLatin1(c.finalDepois));
        return;
    }
    EXPECT_TRUE(caixas().isEmpty());
    ASSERT_EQ(nos(f->vstGestaoMetas), 1);
    const TGestaoMetas m = RegistroNo<TGestaoMetas>(f->vstGestaoMetas, 0);
    EXPECT_EQ(m.unidade_id, QStringLiteral("3550302077345"));
    EXPECT_EQ(m.co_gestao, QString::fromLatin1(c.codigo));
    EXPECT_EQ(m.ds_gestao, QString::fromUtf8(c.descricao));
    EXPECT_EQ(m.tp_gestao, QStringLiteral("2"));
    EXPECT_EQ(m.cmpt_inicial, QString::fromLatin1(c.inicial));
    EXPECT_EQ(m.cmpt_final, QString::fromLatin1(c.finalDepois));
    // One accepted case types " PT 10 " with blanks around it, so this fixed value also shows that
    // the text is trimmed before it is stored. The same trimming fits the refusal of the case that
    // types two blanks.
    EXPECT_EQ(m.nu_portaria, QStringLiteral("PT 10"));
    EXPECT_EQ(m.dt_lancamento, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(m.usuario, QString::fromLatin1(kUsuarioTeste));
    EXPECT_EQ(celula(f->vstGestaoMetas, 0, 6), QStringLiteral("Local"));
    // An accepted include empties both the shown text and the pending code. If the code stayed
    // behind, the next include could store a goal that the user no longer sees.
    EXPECT_TRUE(f->edtGestaoMetas->text().isEmpty());
    EXPECT_TRUE(f->FCodGestaoMetas.isEmpty());
}

// The leading space belongs to the message. The boxes are compared character by character, so
// removing it here would fail the case.
const char kEnsino[] = " Para cadastrar esse Contrato de Gestão / Meta, o estabelecimento deve possuir a Atividade de "
                       "Ensino e Pesquisa : \"05-Hospital de Ensino\".";

// Goal 7001 depends on the teaching activity. With activity 04 it is refused for a final
// competence of 12/2099, but accepted for 12/2000, which is past, and for one left empty; with
// activity 05 the 12/2099 is accepted too. The nome of each case becomes part of the test's name,
// so it must be unique and made of ASCII letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Verificacoes, GestaoMetasTest,
    ::testing::Values(
        // The open final competence is given after the first check, whatever it found.
        CasoMeta{"SemDescricao", "7002", "", "01/2015", "", "PT 10", "04", " Contrato de Gestão / Metas não informado.",
                 "99/9999"},
        CasoMeta{"EnsinoVigente", "7001", "META ENSINO", "01/2015", "12/2099", "PT 10", "04", kEnsino, "12/2099"},
        CasoMeta{"EnsinoEncerrada", "7001", "META ENSINO", "01/2000", "12/2000", " PT 10 ", "04", nullptr, "12/2000"},
        CasoMeta{"EnsinoSemFinal", "7001", "META ENSINO", "01/2015", "", "PT 10", "04", nullptr, "99/9999"},
        CasoMeta{"EnsinoComAtividade", "7001", "META ENSINO", "01/2015", "12/2099", "PT 10", "05", nullptr, "12/2099"},
        CasoMeta{"InicialVazia", "7002", "META", "", "", "PT 10", "04",
                 "Competência inicial inválida. Formato: MM/AAAA.", "99/9999"},
        CasoMeta{"FinalMenor", "7002", "META", "05/2015", "04/2015", "PT 10", "04",
                 "Competência final menor do que a inicial.", "04/2015"},
        CasoMeta{"SemPortaria", "7002", "META", "01/2015", "", "  ", "04", "Portaria não informada.", "99/9999"}),
    [](const ::testing::TestParamInfo<CasoMeta> &i) { return std::string(i.param.nome); });

// There is no column for the final competence after the include, as there is for the goals: the
// accepted case leaves it empty and the test expects 99/9999 outright. An accepted case with a
// final competence of its own would need that column.
struct CasoIncentivo {
    const char *nome;
    const char *codigo, *descricao, *inicial, *final_, *portaria;
    const char *caixa;
};

void PrintTo(const CasoIncentivo &c, std::ostream *os) { *os << c.nome; }

class IncentivoTest : public AtendimentoTest, public ::testing::WithParamInterface<CasoIncentivo> {};

TEST_P(IncentivoTest, EntradaDaCaixaOuDoItem)
{
    abreAlterar();
    const CasoIncentivo c = GetParam();
    f->FCodIncentivo = QString::fromLatin1(c.codigo);
    f->edtIncentivos->setText(QString::fromUtf8(c.descricao));
    f->edtCmptIniIncentivos->setText(QString::fromLatin1(c.inicial));
    f->edtCmptFinIncentivos->setText(QString::fromLatin1(c.final_));
    f->edtPortariaIncentivos->setText(QString::fromLatin1(c.portaria));
    clica(f->btnIncluiIncentivos);
    if (c.caixa) {
        EXPECT_EQ(caixas(), QStringList{atencao(QString::fromUtf8(c.caixa))});
        EXPECT_EQ(nos(f->vstIncentivos_NaoRedes), 0);
        return;
    }
    EXPECT_TRUE(caixas().isEmpty());
    ASSERT_EQ(nos(f->vstIncentivos_NaoRedes), 1);
    const TIncentivos i = RegistroNo<TIncentivos>(f->vstIncentivos_NaoRedes, 0);
    EXPECT_EQ(i.co_integrawux, QString::fromLatin1(c.codigo));
    EXPECT_EQ(i.tp_IntegraWux, QStringLiteral("2"));
    EXPECT_EQ(i.cmpt_final, QStringLiteral("99/9999"));
    // The entry gives no number of beds, and the item gets "0" instead of an empty value.
    EXPECT_EQ(i.nu_leitos, QStringLiteral("0"));
    EXPECT_EQ(i.usuario, QString::fromLatin1(kUsuarioTeste));
    EXPECT_EQ(celula(f->vstIncentivos_NaoRedes, 0, 6), QStringLiteral("Local"));
}

// "FinalInvalida" fails on month 13. "Encerrado" starts in 01/2012, before the incentive's end in
// 11/2013, and is refused all the same, so an early initial competence does not let it in. Its box
// joins the pending code and the typed description.
INSTANTIATE_TEST_SUITE_P(
    Verificacoes, IncentivoTest,
    ::testing::Values(
        CasoIncentivo{"SemDescricao", "8101", "", "01/2015", "", "PT", "Incentivo não informado."},
        CasoIncentivo{"FinalInvalida", "8101", "INCENTIVO", "01/2015", "13/2015", "PT",
                      "Competência final inválida. Formato: MM/AAAA."},
        CasoIncentivo{"SemPortaria", "8101", "INCENTIVO", "01/2015", "", "", "Portaria não informada."},
        CasoIncentivo{"Encerrado", "8106", "SAUDE DO TRABALHADOR", "01/2012", "", "PT",
                      "O Incentivo \"8106-SAUDE DO TRABALHADOR\" foi encerrado na competência 11/2013, não pode ser "
                      "mais incluído."},
        CasoIncentivo{"Aceito", "8101", "INCENTIVO", "01/2015", "", "PT", nullptr}),
    [](const ::testing::TestParamInfo<CasoIncentivo> &i) { return std::string(i.param.nome); });

// A goal and an incentive of each kind, federal ("1") and local ("2").
TEstabelecimento ComFederais()
{
    TEstabelecimento e = AtendimentoTest::Base();
    // The federal record is added first, so it is row 0 and the local one row 1 in both trees. The
    // tests below mark items by these positions.
    for (const char *tipo : {"1", "2"}) {
        TGestaoMetas m;
        m.unidade_id = e.unidade_id;
        // The goal's type is its code's in the goals' table.
        m.co_gestao = tipo == QLatin1String("1") ? QStringLiteral("0301") : QStringLiteral("7002");
        m.ds_gestao = QStringLiteral("META ") + QLatin1String(tipo);
        m.tp_gestao = QLatin1String(tipo);
        m.cmpt_inicial = QStringLiteral("01/2015");
        m.cmpt_final = QStringLiteral("99/9999");
        m.nu_portaria = QStringLiteral("PT");
        m.dt_lancamento = QStringLiteral("01/03/2015");
        e.GestoesMetas << m;
        TIncentivos i;
        i.unidade_id = e.unidade_id;
        // The local incentive is 8106, the one that the include refuses as ended, which gives the
        // alter test an item that could not be entered by hand.
        i.co_integrawux = tipo == QLatin1String("1") ? QStringLiteral("8101") : QStringLiteral("8106");
        i.ds_IntegraWux = QStringLiteral("INCENTIVO ") + QLatin1String(tipo);
        i.tp_IntegraWux = QLatin1String(tipo);
        i.cmpt_inicial = QStringLiteral("01/2012");
        i.cmpt_final = QStringLiteral("99/9999");
        i.nu_portaria = QStringLiteral("PT");
        i.nu_leitos = QStringLiteral("0");
        i.dt_lancamento = QStringLiteral("01/03/2012");
        e.Incentivos81 << i;
    }
    return e;
}

TEST_F(AtendimentoTest, ItensFederaisNaoSaoMarcados)
{
    abreAlterar(ComFederais());
    ASSERT_EQ(nos(f->vstGestaoMetas), 2);
    ASSERT_EQ(nos(f->vstIncentivos_NaoRedes), 2);
    EXPECT_EQ(celula(f->vstGestaoMetas, 0, 6), QStringLiteral("Federal"));
    EXPECT_EQ(celula(f->vstIncentivos_NaoRedes, 0, 6), QStringLiteral("Federal"));
    // Both rows are tried in each tree, so the local item shows that marking works at all and the
    // federal one that it is refused. At the end the local mark is taken off and the federal row
    // tried once more, which leaves nothing marked for the clicks below.
    for (QTreeView *t : {f->vstGestaoMetas, f->vstIncentivos_NaoRedes}) {
        marca(t, 0);
        marca(t, 1);
        EXPECT_FALSE(marcado(t, 0)) << t->objectName().toStdString();
        EXPECT_TRUE(marcado(t, 1)) << t->objectName().toStdString();
        marca(t, 1, false);
        marca(t, 0);
    }
    // Nothing checked: neither altered nor deleted.
    clica(f->btnAlteraGestaoMetas);
    clica(f->btnExcluiIncentivos);
    EXPECT_EQ(caixas(), (QStringList{atencao(QStringLiteral("Selecione o registro que deseja alterar.")),
                                     atencao(QStringLiteral("Selecione o(s) registro(s) que deseja excluir."))}));
    // The exclusion list feeds the deletions, so it must stay empty after a refused delete, not
    // merely leave the rows on screen.
    EXPECT_TRUE(f->FListaExclusao.isEmpty());
}

TEST_F(AtendimentoTest, Incentivo8106AlteradoNaoIncluido)
{
    abreAlterar(ComFederais());
    marca(f->vstIncentivos_NaoRedes, 1);
    clica(f->btnAlteraIncentivos);
    EXPECT_EQ(f->FCodigoAlteracao, 1003011);
    EXPECT_EQ(f->FCodIncentivo, QStringLiteral("8106"));
    EXPECT_EQ(f->edtCmptIniIncentivos->text(), QStringLiteral("01/2012"));
    f->edtPortariaIncentivos->setText(QStringLiteral("PT 2"));
    clica(f->btnAlteraIncentivos);
    // The confirmation is the one box: the rule that an ended incentive cannot be entered is not
    // applied on alter, even though 8106 is stored again.
    EXPECT_EQ(caixas(), QStringList{QStringLiteral("Confirma alteração ?")});
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    EXPECT_EQ(RegistroNo<TIncentivos>(f->vstIncentivos_NaoRedes, 1).nu_portaria, QStringLiteral("PT 2"));
    EXPECT_TRUE(f->ListaAlterada(f->vstIncentivos_NaoRedes));

    // A duplicate key after alter keeps the alteration.
    marca(f->vstGestaoMetas, 1);
    clica(f->btnAlteraGestaoMetas);
    EXPECT_EQ(f->FCodigoAlteracao, 1003007);
    EXPECT_EQ(f->EdtCmptFinalGestaoMetas->text(), QStringLiteral("99/9999"));
    f->FCodGestaoMetas = QStringLiteral("0301");
    clica(f->btnAlteraGestaoMetas);
    // The confirmation already read after the incentive's alter is not expected again here, so
    // each reading of caixas() covers the boxes since the one before.
    EXPECT_EQ(caixas(), (QStringList{QStringLiteral("Confirma alteração ?"), atencao(QStringLiteral("Dados já cadastrados."))}));
    EXPECT_EQ(f->FCodigoAlteracao, 1003007);
}

TEST_F(AtendimentoTest, TipoESubTipo)
{
    TEstabelecimento e = Base();
    TSubTipoUnidade s;
    s.unidade_id = e.unidade_id;
    s.tp_unid_id = QStringLiteral("05");
    s.cd_subtipo = QStringLiteral("001");
    s.ds_subtipo = QStringLiteral("HOSPITAL DE PORTE I");
    e.SubTiposUnidade << s;
    abreAlterar(e);
    ASSERT_EQ(nos(f->vstSubTipoUnidade), 1);
    // The loaded sub-type comes up marked and its text is in the combo, although nothing was
    // clicked.
    EXPECT_TRUE(marcado(f->vstSubTipoUnidade, 0));
    EXPECT_EQ(celula(f->vstSubTipoUnidade, 0, 0), QStringLiteral("001"));
    EXPECT_EQ(f->cmbSubTipoUnidade->currentText(), QStringLiteral("001-HOSPITAL DE PORTE I"));

    // Another type: no sub-type, the stored one queued for the journal.
    Escolhe(f->cmbTpUnidade, QStringLiteral("72"));
    EXPECT_TRUE(caixas().isEmpty());
    EXPECT_EQ(nos(f->vstSubTipoUnidade), 0);
    EXPECT_TRUE(f->cmbSubTipoUnidade->currentText().isEmpty());
    EXPECT_EQ(f->FTipoUnidade, QStringLiteral("72"));
    ASSERT_EQ(f->FListaExclusao.size(), 1);
    const TInfoExclusao x = f->FListaExclusao.first();
    EXPECT_EQ(x.no_tabela, QStringLiteral("LPRAX052"));
    // The key is taken from the stored record: it has the old type 05, not the 72 just chosen.
    // Using the new type would point to a record that was not stored.
    EXPECT_EQ(QStringList({x.comp_chv1, x.comp_chv2, x.comp_chv3}),
              (QStringList{"3550302077345", "05", "001"}));
    QStringList itens;
    for (int i = 0; i < f->cmbSubTipoUnidade->count(); ++i)
        itens << f->cmbSubTipoUnidade->itemText(i);
    EXPECT_EQ(itens, (QStringList{"003-POLO BASE", "001-UBS INDIGENA"}));
    // Type 72 enables the panel, but it stays hidden until a sub-type is chosen. In Qt isVisible()
    // is also false while a parent is hidden, so the checks for true further down need the form
    // itself to be on screen.
    EXPECT_FALSE(f->pnlSaudeIndigena->isVisible());
    EXPECT_TRUE(f->pnlSaudeIndigena->isEnabled());

    // The polo sub-type shows the polo look-up.
    Escolhe(f->cmbSubTipoUnidade, QStringLiteral("003"));
    ASSERT_EQ(nos(f->vstSubTipoUnidade), 1);
    const TSubTipoUnidade novo = RegistroNo<TSubTipoUnidade>(f->vstSubTipoUnidade, 0);
    EXPECT_EQ(QStringList({novo.tp_unid_id, novo.cd_subtipo, novo.ds_subtipo, novo.usuario}),
              (QStringList{"72", "003", "POLO BASE", kUsuarioTeste}));
    EXPECT_TRUE(marcado(f->vstSubTipoUnidade, 0));
    EXPECT_EQ(f->FSubTipoUnidade, QStringLiteral("003"));
    EXPECT_EQ(f->cmbSubTipoUnidade->currentText(), QStringLiteral("003-POLO BASE"));
    EXPECT_TRUE(f->pnlSaudeIndigena->isVisible());
    EXPECT_TRUE(f->btnPesqPoloBase->isVisible());
    EXPECT_FALSE(f->btnPesqAldeia->isVisible());

    // The village sub-type the village look-up; the sub-type's chosen mapping
    // is emptied.
    f->FCodPoloBase = QStringLiteral("0000000002");
    // The polo is filled in by hand so that there is something to lose; otherwise the two checks
    // for emptiness after the change would pass without proving anything.
    f->edtPoloBase->setText(QStringLiteral("POLO"));
    Escolhe(f->cmbSubTipoUnidade, QStringLiteral("001"));
    EXPECT_TRUE(f->FCodPoloBase.isEmpty());
    EXPECT_TRUE(f->edtPoloBase->text().isEmpty());
    EXPECT_TRUE(f->btnPesqAldeia->isVisible());
    EXPECT_FALSE(f->btnPesqPoloBase->isVisible());
    // Choosing again replaces the sub-type instead of adding a second. The replaced 72/003 joins
    // the stored 05/001 in the exclusion list, which makes the two entries counted below.
    EXPECT_EQ(nos(f->vstSubTipoUnidade), 1);
    EXPECT_EQ(RegistroNo<TSubTipoUnidade>(f->vstSubTipoUnidade, 0).cd_subtipo, QStringLiteral("001"));
    // Every sub-type taken out is queued: the list has no loaded mark.
    EXPECT_EQ(f->FListaExclusao.size(), 2);

    // Any other type hides the mapping and empties it.
    f->edtAldeia->setText(QStringLiteral("ALDEIA"));
    Escolhe(f->cmbTpUnidade, QStringLiteral("22"));
    EXPECT_FALSE(f->pnlSaudeIndigena->isVisible());
    EXPECT_FALSE(f->pnlSaudeIndigena->isEnabled());
    EXPECT_TRUE(f->edtAldeia->text().isEmpty());
    EXPECT_EQ(nos(f->vstSubTipoUnidade), 0);
    // Type 22 offers no sub-types, so the combo is emptied of the items of type 72 instead of
    // keeping choices that do not belong to it.
    EXPECT_EQ(f->cmbSubTipoUnidade->count(), 0);
    EXPECT_TRUE(caixas().isEmpty());
}

} // namespace
