// The referenced services of the haemotherapy, chemotherapy/radiotherapy and
// dialysis modules: one include for the three lists chosen by the button's
// Tag, the entry tidied in place before its checks, CPF or CNPJ by the
// number of digits.
#include "InstalacoesFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Runs the include and alter buttons of three lists through one set of steps. A Lista bundles one
// module's tree, buttons and edits with the codes its items carry, so Hemo, Quimio and Dialise
// differ in data alone. Entra fills an entry and empties the message log as its last step, Clica
// presses a button, and the test then reads the boxes through textos() and the stored items
// through Itens. That order matters: a message left over from the filling would be counted as an
// answer to the click.
struct Lista {
    QTreeView *arvore;
    QPushButton *incluir, *alterar;
    QLineEdit *servico, *razao, *municipio, *nomeMunicipio, *cnpj;
    // codservcom goes into the form through Entra and is expected back in the item, while
    // indservcom is only expected: nothing here sets it, so the include has to derive it from the
    // button. For dialysis the pair is "1" and "01".
    const char *indservcom, *codservcom;
};

} // namespace

class ReferenciadosTest : public InstalacoesTest {
protected:
    Lista Hemo() const
    {
        return {f->vstSrvRefHemo,   f->btnIncluiSrvRefHemo, f->btnAlteraSrvRefHemo, f->edtDsSrvRefHemo,
                f->edtNmRazaoSrvRefHemo, f->edtCdMunSrvRefHemo, f->edtNmMunSrvRefHemo, f->edtCnpjSrvRefHemo,
                "3", "03"};
    }
    Lista Quimio() const
    {
        return {f->vstSrvRefQuimio,   f->btnIncluiSrvRefQui, f->btnAlteraSrvRefQui, f->edtDsSrvRefQuimio,
                f->edtNmRazaoSrvRefQuimio, f->edtCdMunSrvRefQuimio, f->edtNmMunSrvRefQuimio,
                f->edtCnpjSrvRefQuimio, "2", "02"};
    }
    Lista Dialise() const
    {
        return {f->vstSrvRefDialise,   f->btnIncluiSrvRefDialise, f->btnAlteraSrvRefDialise, f->edtDsSrvRefDialise,
                f->edtNmRazaoSrvRefDialise, f->edtCdMunSrvRefDialise, f->edtNmMunSrvRefDialise,
                f->edtCnpjSrvRefDialise, "1", "01"};
    }
    void Entra(const Lista &l, const char *cnpj, const char *razao = " CLINICA ", const char *municipio = "355030",
               bool servico = true)
    {
        // With servico false the code is empty while the service edit still shows its text, so the
        // "no service" case proves that the check reads FCodServico and not the edit.
        f->FCodServico = servico ? QString::fromLatin1(l.codservcom) : QString();
        l.servico->setText(QString::fromLatin1(l.codservcom) + QStringLiteral("-SERVICO"));
        Digita(l.cnpj, QString::fromLatin1(cnpj));
        Digita(l.razao, QString::fromLatin1(razao));
        Digita(l.municipio, QString::fromLatin1(municipio));
        l.nomeMunicipio->setText(QStringLiteral("SAO PAULO"));
        mensagens.clear();
    }
    QList<TSrvReferenciado> Itens(const Lista &l) const { return RegistrosArvore<TSrvReferenciado>(l.arvore); }
};

TEST_F(ReferenciadosTest, ChecksInTheirOrder)
{
    const struct Caso {
        const char *nome;
        const char *cnpj, *razao, *municipio;
        bool servico;
        QStringList caixas;
        // The edit's text after the click, digits alone even when the entry is refused:
        // "11.222.333/0001-00" is left as "11222333000100".
        const char *cnpjMostrado;
    } casos[] = {
        {"no number", "", "X", "355030", true, {Atencao("campo CNPJ/CPF não informado.")}, ""},
        {"bad CPF", "52998224700", "X", "355030", true, {Atencao("CPF inválido.")}, "52998224700"},
        {"bad CNPJ", "11.222.333/0001-00", "X", "355030", true, {Atencao("CNPJ inválido.")}, "11222333000100"},
        {"12 digits", "112223330001", "X", "355030", true, {Atencao("CPF inválido.")}, "112223330001"},
        // The edit shows the digits also when a later check fails.
        {"no name", "11.222.333/0001-81", "  ", "355030", true,
         {Atencao("Nome / Nome Empresarial não informado.")}, "11222333000181"},
        {"default municipality unknown", "11222333000181", "X", "999999", true,
         {Atencao("Código de município inválido ou não informado.")}, "11222333000181"},
        {"no service", "52998224725", "X", " 355030 ", false, {Atencao("Serviço não informado.")}, "52998224725"},
    };
    const Lista l = Hemo();
    // Every row is refused, so the list stays empty and no row can run into the check for
    // duplicates.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Entra(l, c.cnpj, c.razao, c.municipio, c.servico);
        Clica(l.incluir);
        EXPECT_EQ(textos(), c.caixas);
        EXPECT_EQ(l.cnpj->text(), QString::fromLatin1(c.cnpjMostrado));
        EXPECT_TRUE(Itens(l).isEmpty());
    }
}

TEST_F(ReferenciadosTest, OneIncludeForThreeListsByTheButtonsTag)
{
    for (const Lista &l : {Hemo(), Quimio(), Dialise()}) {
        SCOPED_TRACE(l.indservcom);
        Entra(l, "11.222.333/0001-81");
        Clica(l.incluir);
        EXPECT_TRUE(textos().isEmpty()) << textos().join(u'|').toStdString();
        ASSERT_EQ(Itens(l).size(), 1);
        // A copy, because Itens builds a new list at each call and a reference into that temporary
        // would dangle.
        const TSrvReferenciado r = Itens(l).first();
        EXPECT_EQ(r.cnpj, QStringLiteral("11222333000181"));
        EXPECT_EQ(r.indservcom, QString::fromLatin1(l.indservcom));
        EXPECT_EQ(r.codservcom, QString::fromLatin1(l.codservcom));
        EXPECT_EQ(r.r_social, QStringLiteral("CLINICA"));
        EXPECT_EQ(r.cod_mun, QStringLiteral("355030"));
        EXPECT_EQ(r.nome_mun, QStringLiteral("SAO PAULO"));
        EXPECT_TRUE(f->ListaAlterada(l.arvore));
    }
    // The same provider and service again in one list: refused.
    const Lista h = Hemo();
    // The loop has already put 11.222.333/0001-81 in this list. Bare digits still match it, since
    // the item holds the number without punctuation.
    Entra(h, "11222333000181");
    Clica(h.incluir);
    EXPECT_EQ(textos(), QStringList{Atencao("Dados já cadastrados.")});
    // A CPF provider is another item.
    Entra(h, "529.982.247-25");
    Clica(h.incluir);
    EXPECT_TRUE(textos().isEmpty());
    // One item from the loop and the CPF one; the refused duplicate added nothing.
    EXPECT_EQ(Itens(h).size(), 2);
}

TEST_F(ReferenciadosTest, AlterCopiesBackAndTheChemotherapyWarningHasNoPeriod)
{
    const Lista q = Quimio();
    // Nothing is checked in the tree, so the click only warns. The two texts differ in their final
    // period, without it here and with it for dialysis, and are compared exactly.
    Clica(q.alterar);
    EXPECT_EQ(textos(), QStringList{Atencao("Selecione o registro que deseja alterar")});
    const Lista d = Dialise();
    mensagens.clear();
    Clica(d.alterar);
    EXPECT_EQ(textos(), QStringList{Atencao("Selecione o registro que deseja alterar.")});

    Entra(q, "11222333000181");
    Clica(q.incluir);
    ASSERT_EQ(Itens(q).size(), 1);
    Marca(q.arvore, 0);
    // The first click on alter copies the checked item into the entry and sets FCodigoAlteracao;
    // the second one writes the entry back and returns it to 0.
    Clica(q.alterar);
    EXPECT_EQ(f->FCodigoAlteracao, 1001220);
    EXPECT_EQ(f->FCodServico, QStringLiteral("02"));
    EXPECT_EQ(q.cnpj->text(), QStringLiteral("11222333000181"));
    EXPECT_EQ(q.razao->text(), QStringLiteral("CLINICA"));
    Digita(q.razao, QStringLiteral("OUTRA CLINICA"));
    Clica(q.alterar);
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    // Read at index 0, where the old item was: the alteration replaces the item in its place.
    EXPECT_EQ(Itens(q).at(0).r_social, QStringLiteral("OUTRA CLINICA"));
}

// Each referenced-service entry starts on the default municipality code: on
// a new establishment and again once an item went into its list.
TEST_F(ReferenciadosTest, TheMunicipalityEntriesStartOnTheDefaultCode)
{
    for (const Lista &l : {Hemo(), Quimio(), Dialise()})
        EXPECT_EQ(l.municipio->text(), QStringLiteral("999999")) << l.indservcom;
    const Lista l = Dialise();
    // Entra writes 355030 over the default, so finding 999999 after the include shows a real reset
    // and not a value that was never touched.
    Entra(l, "11.222.333/0001-81");
    Clica(l.incluir);
    ASSERT_EQ(Itens(l).size(), 1);
    EXPECT_EQ(l.municipio->text(), QStringLiteral("999999"));
    EXPECT_TRUE(l.razao->text().isEmpty());
}
