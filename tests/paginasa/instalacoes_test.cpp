// The physical installations, support services, committees and specialised
// services of the establishment editor, driven as a user drives them: the
// checks of each entry in their order with their boxes, the items accepted,
// and the rules that differ between include and alter.
#include "InstalacoesFixture.h"

#include "uDmConsultas.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Both helpers return a list by value, a snapshot of the tree at the moment of the call, so the
// tests ask again after each click instead of keeping one list. The records follow the rows, so
// at(0) and at(1) below are the first and second item.
QList<TInstFisAssist> Instalacoes(TfrmModBasico *f) { return RegistrosArvore<TInstFisAssist>(f->vstInstFisicas); }
QList<TSrvEspecializado> Servicos(TfrmModBasico *f) { return RegistrosArvore<TSrvEspecializado>(f->vstSrvEsp); }

// The text a tree shows in a cell.
QString Celula(QTreeView *arvore, int no, int coluna)
{
    // The index is asked for without a parent, so this reaches top-level rows. In Qt's own models
    // a row or column out of range gives an invalid index, whose data reads as an empty string. A
    // caller that expects an empty cell must therefore first assert that the row exists.
    return arvore->model()->index(no, coluna).data().toString();
}

} // namespace

TEST_F(InstalacoesTest, InstallationChecksAndAcceptedItems)
{
    // An empty caixas means the entry must be accepted; otherwise it holds the exact boxes
    // expected and no item may be added. The refused rows stop before the last three members,
    // which is why those have defaults.
    const struct Caso {
        const char *nome;
        int tipo;              // rdgTpInst, -1 none
        const char *subTipo;   // cmbSubTpInstFis code
        const char *instalacao;
        const char *quantidade, *leitos;
        QStringList caixas;
        const char *codSubTipo = "", *indTpInst = "", *subTipoMostrado = "";
    } casos[] = {
        {"no installation", -1, "", "", "2", "", {Atencao("Instalação física não informada.")}},
        {"typed text is no item", 1, "", "?CONSULTORIO", "2", "", {Atencao("Instalação física não informada.")}},
        {"count not a number", 1, "", "02", "abc", "", {Atencao("Quantidade de equipamentos inválida.")}},
        {"count empty", 1, "", "02", "", "", {Atencao("Quantidade de equipamentos inválida.")}},
        {"count -1", 1, "", "02", "-1", "", {Atencao("Quantidade de equipamentos inválida.")}},
        {"count -5", 1, "", "02", "-5", "", {Atencao("Quantidade de equipamentos inválida.")}},
        {"beds not a number", 1, "", "02", "2", "x", {Atencao("Número de Leitos/Equipos inválido.")}},
        {"beds -5", 1, "", "02", "2", "-5", {Atencao("Número de Leitos/Equipos inválido.")}},
        {"ambulatory, beds left empty", 1, "", "02", "2", "", {}, "99", "1", ""},
        {"emergency", 0, "", "04", "0", "3", {}, "99", "0", ""},
        {"third hospital sub-type", 2, "03", "03", "1", "4", {}, "03", "2", "03-OBSTETRICO"},
    };
    // The rows share one form, so the lists, the entry fields and the collected boxes are emptied
    // before each. Without the first of these, the item of "ambulatory, beds left empty" would
    // still be in the tree at "emergency", and the size check of 1 would fail.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        f->LimpaListas();
        f->LimpaCamposItens();
        mensagens.clear();
        // A tipo of -1 clicks no radio button and relies on the clearing above to leave no kind
        // chosen. The kind goes before the installation because activating cmbInstFisica without
        // one gives a warning of its own, which would join the boxes compared below.
        if (c.tipo >= 0)
            Clica(f->rdgTpInst->Botao(c.tipo));
        Escolhe(f->cmbSubTpInstFis, QString::fromLatin1(c.subTipo));
        Escolhe(f->cmbInstFisica, QString::fromLatin1(c.instalacao));
        Digita(f->edtQtdInstFis, QString::fromLatin1(c.quantidade));
        Digita(f->edtLeitosInstFis, QString::fromLatin1(c.leitos));
        Clica(f->btnIncluiInstFis);
        // The whole list is compared, so a second, unexpected box fails the row just as an absent
        // one does.
        EXPECT_EQ(textos(), c.caixas);
        if (!c.caixas.isEmpty()) {
            EXPECT_TRUE(Instalacoes(f.get()).isEmpty());
            continue;
        }
        // This must be an assertion that leaves the test: first() on an empty QList is undefined.
        // It also ends the remaining rows, not just this one.
        ASSERT_EQ(Instalacoes(f.get()).size(), 1);
        const TInstFisAssist r = Instalacoes(f.get()).first();
        EXPECT_EQ(r.cod_Instal, QString::fromLatin1(c.instalacao));
        // The sub-type is stored as "99" for the two rows that choose none, and column 2 then
        // stays blank. The hospital row stores "03" and shows "03-OBSTETRICO". The stored kind is
        // the index of the radio button as text: 1 for ambulatory gives "1".
        EXPECT_EQ(r.codSubTipo, QString::fromLatin1(c.codSubTipo));
        EXPECT_EQ(r.ind_tpinst, QString::fromLatin1(c.indTpInst));
        // Zero is an accepted count, as the "emergency" row shows with "0", while "-1" is refused.
        // Empty is refused for the count but accepted for the beds, which are then stored empty.
        EXPECT_EQ(r.qtde_inst, QString::fromLatin1(c.quantidade));
        EXPECT_EQ(r.num_leitos, QString::fromLatin1(c.leitos));
        EXPECT_EQ(r.usuario, f->FUsuario);
        // An item entered by hand does not count as Inalterado. A loaded one carries true until an
        // accepted alter turns it to false, as the retired classifications test further down
        // checks.
        EXPECT_FALSE(r.Inalterado);
        EXPECT_EQ(Celula(f->vstInstFisicas, 0, 0), f->rdgTpInst->Itens().value(c.tipo));
        EXPECT_EQ(Celula(f->vstInstFisicas, 0, 2), QString::fromLatin1(c.subTipoMostrado));
    }
}

TEST_F(InstalacoesTest, InstallationAlterCopiesBackAndRefusesADuplicate)
{
    // The two items differ in kind as well as in installation: 02 is entered under button 1 and 04
    // under button 0. They land in rows 0 and 1 in that order, and the steps below depend on it.
    for (const char *instalacao : {"02", "04"}) {
        Clica(f->rdgTpInst->Botao(QLatin1String(instalacao) == QLatin1String("02") ? 1 : 0));
        Escolhe(f->cmbInstFisica, QString::fromLatin1(instalacao));
        Digita(f->edtQtdInstFis, QStringLiteral("2"));
        Clica(f->btnIncluiInstFis);
    }
    ASSERT_EQ(Instalacoes(f.get()).size(), 2);
    // The same installation again.
    Clica(f->rdgTpInst->Botao(1));
    Escolhe(f->cmbInstFisica, QStringLiteral("02"));
    // The count 7 differs from the stored 2 and the include is still refused, so the count takes
    // no part in deciding whether two items are the same.
    Digita(f->edtQtdInstFis, QStringLiteral("7"));
    Clica(f->btnIncluiInstFis);
    EXPECT_EQ(textos(), QStringList{Atencao("Dados já cadastrados.")});
    // The refused entry left the same kind and installation in the fields as row 0 has. Unless
    // they are emptied here, the checks after the alter click could pass on those leftovers
    // without anything having been copied back.
    f->LimpaCamposItens();

    Marca(f->vstInstFisicas, 0);
    // The alter button works in two clicks. The first copies the marked item into the fields and
    // sets FCodigoAlteracao to this list's number; the second, with that number set, asks for
    // confirmation and tries to store the entry. The number goes back to 0 once the alter is
    // accepted.
    Clica(f->btnAlteraInstFis);
    EXPECT_EQ(f->FCodigoAlteracao, 1001290);
    EXPECT_EQ(f->rdgTpInst->ItemIndex(), 1);
    EXPECT_EQ(f->cmbInstFisica->currentText(), QStringLiteral("02-CONSULTORIO"));
    EXPECT_EQ(f->edtQtdInstFis->text(), QStringLiteral("2"));
    // Changing its key to the other item's: refused, the alter goes on.
    mensagens.clear();
    Clica(f->rdgTpInst->Botao(0));
    Escolhe(f->cmbInstFisica, QStringLiteral("04"));
    Digita(f->edtQtdInstFis, QStringLiteral("5"));
    Clica(f->btnAlteraInstFis);
    // The order matters: the user confirms first and the duplicate check runs afterwards. The
    // confirmation is a plain question, so its text is compared without the Atencao wrapper.
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma alteração ?"), Atencao("Dados já cadastrados.")}));
    EXPECT_EQ(f->FCodigoAlteracao, 1001290);
    // Back to its own key with another count: the item is replaced.
    Clica(f->rdgTpInst->Botao(1));
    Escolhe(f->cmbInstFisica, QStringLiteral("02"));
    Digita(f->edtQtdInstFis, QStringLiteral("5"));
    Clica(f->btnAlteraInstFis);
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    // The altered item keeps its place in row 0, and its own unchanged key 02 is not taken for a
    // duplicate of itself.
    EXPECT_EQ(Instalacoes(f.get()).at(0).qtde_inst, QStringLiteral("5"));
}

TEST_F(InstalacoesTest, InstallationComboWithoutKindWarns)
{
    // The signal is emitted directly, with no kind clicked yet, so that the handler runs on its
    // own and the warning cannot come from an include.
    emit f->cmbInstFisica->activated(0);
    EXPECT_EQ(textos(), QStringList{Atencao("Tipo de Instalação não informado.")});
    mensagens.clear();
    Clica(f->rdgTpInst->Botao(1));
    Digita(f->edtQtdInstFis, QStringLiteral("3"));
    Escolhe(f->cmbInstFisica, QStringLiteral("02"));
    EXPECT_TRUE(textos().isEmpty());
}

TEST_F(InstalacoesTest, SupportServiceChecksAndCharacteristic)
{
    const struct Caso {
        const char *nome;
        const char *servico;
        bool proprio, terceiro;
        QStringList caixas;
        // The two boxes are folded into one code: own alone gives "1", outsourced alone "2", and
        // both together "3". With neither ticked there is no code to store and the include is
        // refused.
        const char *caracteristica = "", *mostrada = "";
    } casos[] = {
        {"no service", "", true, false, {Atencao("Serviço de apoio inválido")}},
        {"typed text", "?LAVANDERIA", true, false, {Atencao("Serviço de apoio inválido")}},
        {"no characteristic", "002", false, false, {Atencao("Característica não informada")}},
        {"own", "002", true, false, {}, "1", "Próprio"},
        {"outsourced", "002", false, true, {}, "2", "Terceirizado"},
        {"both", "002", true, true, {}, "3", "Próprio e Terceirizado"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        f->LimpaListas();
        // The entry fields are not cleared here, unlike in the installation test, because each row
        // sets the combo and both boxes itself, including the ones it wants unticked.
        mensagens.clear();
        Escolhe(f->cmbSrvApoio, QString::fromLatin1(c.servico));
        f->chkbCaractSrvApoio->DefineChecked(0, c.proprio);
        f->chkbCaractSrvApoio->DefineChecked(1, c.terceiro);
        Clica(f->btnIncluiSrvApoio);
        EXPECT_EQ(textos(), c.caixas);
        const QList<TSrvApoio> itens = RegistrosArvore<TSrvApoio>(f->vstSrvApoio);
        if (!c.caixas.isEmpty()) {
            EXPECT_TRUE(itens.isEmpty());
            continue;
        }
        ASSERT_EQ(itens.size(), 1);
        EXPECT_EQ(itens[0].codservico, QStringLiteral("002"));
        EXPECT_EQ(itens[0].cod_caract, QString::fromLatin1(c.caracteristica));
        // The expected text has accented letters, which take two bytes each in UTF-8. Reading it
        // as Latin-1 would turn "Próprio" into a string one character too long; the codes are
        // plain ASCII, so either reading suits them.
        EXPECT_EQ(Celula(f->vstSrvApoio, 0, 1), QString::fromUtf8(c.mostrada));
    }
    // Altering copies the two boxes back.
    Marca(f->vstSrvApoio, 0);
    Clica(f->btnAlteraSrvApoio);
    EXPECT_EQ(f->FCodigoAlteracao, 1001310);
    EXPECT_TRUE(f->chkbCaractSrvApoio->Checked(0));
    EXPECT_TRUE(f->chkbCaractSrvApoio->Checked(1));
    EXPECT_EQ(f->cmbSrvApoio->currentText(), QStringLiteral("002-LAVANDERIA"));
}

TEST_F(InstalacoesTest, CommitteeIncludeLeavesARunningAlterAlone)
{
    Clica(f->btnIncluiComissao);
    EXPECT_EQ(textos(), QStringList{Atencao("Comissão inválida.")});
    for (const char *c : {"01", "02"}) {
        Escolhe(f->cmbComissoesOutros, QString::fromLatin1(c));
        Clica(f->btnIncluiComissao);
    }
    // Two different committees are both accepted, and at(1) below needs the second to exist, hence
    // an assertion that stops the test.
    ASSERT_EQ(RegistrosArvore<TComissao>(f->vstComissoes).size(), 2);
    EXPECT_EQ(RegistrosArvore<TComissao>(f->vstComissoes).at(1).cod_comis, QStringLiteral("02"));
    mensagens.clear();
    Escolhe(f->cmbComissoesOutros, QStringLiteral("01"));
    Clica(f->btnIncluiComissao);
    EXPECT_EQ(textos(), QStringList{Atencao("Dados já cadastrados.")});

    // An alter of another list goes on through a refused committee include;
    // the Incluir of the other lists ends it.
    f->DefineModoAlteracao(1001250);
    // Qt ignores a click on a disabled button, so the include buttons are enabled by hand to make
    // sure that their handlers run while an alter is going on. Otherwise the mode could stay
    // unchanged simply because nothing happened.
    f->btnIncluiComissao->setEnabled(true);
    Clica(f->btnIncluiComissao);
    EXPECT_EQ(f->FCodigoAlteracao, 1001250);
    f->btnIncluiSrvApoio->setEnabled(true);
    Clica(f->btnIncluiSrvApoio);
    EXPECT_EQ(f->FCodigoAlteracao, 0);
}

// ---- Specialised services ---------------------------------------------------------

class ServicoEspecializadoTest : public InstalacoesTest {
protected:
    // The defaults make an entry that is accepted as it stands: service 121, classification 001,
    // type 05, own, with one outpatient box. A case names just the fields that matter to it.
    // Designated initialisers must follow the order of declaration, so moving a member here can
    // stop the tables below from compiling.
    struct Entrada {
        const char *servico = "121", *classe = "001", *tipo = "05";
        bool proprio = true, terceiro = false;
        bool ambWux = true, ambNaoWux = false, hospWux = false, hospNaoWux = false;
        const char *prestador = "";
        const char *endereco = nullptr; // nullptr: left as the entry has it
    };
    // The clearing comes first, since it would otherwise wipe the entry. The service and
    // classification codes are written straight into the form's pending fields, in place of a
    // look-up, and the care boxes are set one by one, so nothing carries over from an earlier
    // entry.
    void Entra(const Entrada &e)
    {
        f->LimpaCamposItens();
        Tipo(QString::fromLatin1(e.tipo));
        f->FCodServico = QString::fromLatin1(e.servico);
        f->FCodClassificacao = QString::fromLatin1(e.classe);
        // The shown text is built even from an empty code, so the "no service" row has "-SERVICO"
        // in the field and still expects the box. That box has to come from the empty code, not
        // from an empty field.
        f->edtDsSrvEsp->setText(f->FCodServico + QStringLiteral("-SERVICO"));
        f->edtClassSrvEsp->setText(f->FCodClassificacao + QStringLiteral("-CLASSE"));
        f->chkGrpTpProprioTerc->DefineChecked(0, e.proprio);
        f->chkGrpTpProprioTerc->DefineChecked(1, e.terceiro);
        f->chkGrpAmbulatorial->DefineChecked(0, e.ambWux);
        f->chkGrpAmbulatorial->DefineChecked(1, e.ambNaoWux);
        f->chkGrpHospitalar->DefineChecked(0, e.hospWux);
        f->chkGrpHospitalar->DefineChecked(1, e.hospNaoWux);
        f->edtVolkPrest->setText(QString::fromLatin1(e.prestador));
        // A null address leaves the combo as it is, while an empty string is written into it. The
        // "three boxes" row uses the empty string to get the address box.
        if (e.endereco)
            f->cmbEnderecoComp->setEditText(QString::fromLatin1(e.endereco));
        // Boxes raised while the fields were being filled are dropped, so that a test sees those
        // of its own click.
        mensagens.clear();
    }
};

TEST_F(ServicoEspecializadoTest, ChecksInTheirOrderWithTheirBoxes)
{
    const QString incompativel = QStringLiteral("Atenção : Serviço incompatível com o tipo de Estabelecimento.");
    const QString endereco = QStringLiteral("Endereço onde o serviço é realizado não informado ou inválido.");
    // Three rows separate the provider checks. 2077345 is the establishment itself and 2000009
    // differs from the accepted 2000008 in its last digit; both give the same box. 2000016 gets
    // past these and fails for not being listed. That row also leaves every care box unticked,
    // which would show if the checks went on.
    const struct Caso {
        const char *nome;
        Entrada e;
        QStringList caixas;
    } casos[] = {
        {"no service", {.servico = ""}, {Atencao("Serviço especializado não informado.")}},
        {"no classification", {.classe = ""}, {Atencao("Classificação do serviço não informada.")}},
        {"no establishment type", {.tipo = ""},
         {Atencao("Primeiro você deve informar o Tipo de Estabelecimento, no Módulo Básico.")}},
        {"classification 000", {.classe = "000"}, {Atencao("Essa Classificação não pode ser informada para esse serviço.")}},
        {"101 with 011", {.servico = "101", .classe = "011"},
         {Atencao("Essa Classificação não pode ser informada para esse serviço.")}},
        {"isolated office, service", {.servico = "100", .tipo = "22"}, {Atencao(incompativel)}},
        {"isolated office, classification", {.classe = "003", .tipo = "22"},
         {Atencao("Atenção : Classificação do Serviço incompatível com o tipo de Estabelecimento.")}},
        {"140/001 on include", {.servico = "140"},
         {Atencao("Atenção : Não é mais permitido a inclusão das classificações 001, 002 e 003 para o serviço 140.")}},
        {"130/002", {.servico = "130", .classe = "002"},
         {Atencao("Atenção : Não é mais permitido a inclusão/alteração da classificação 002 para o serviço 130.")}},
        {"no characteristic", {.proprio = false},
         {Atencao("Característica Próprio ou Terceirizado do serviço não informada.")}},
        {"157/001 in hospital", {.servico = "157", .hospWux = true},
         {Atencao("Não é permitida a informação \"hospitalar\" para esse serviço/classificação, pois o mesmo só é "
                  "realizado em ambulatório.")}},
        {"149/015 outsourced by a notifying establishment",
         {.servico = "149", .classe = "015", .proprio = false, .terceiro = true, .prestador = "2000008"},
         {Atencao("Estabelecimento Notificante não pode possuir o Serviço \"149-TRANSPLANTE / 015-ACOES PARA "
                  "DOACAO E CAPTACAO DE ORGAOS E TECIDOS\" como Terceirizado, somente como próprio.")}},
        {"provider is the establishment", {.proprio = false, .terceiro = true, .prestador = "2077345"},
         {Atencao("VOLK inválido.")}},
        {"provider check digit", {.proprio = false, .terceiro = true, .prestador = "2000009"},
         {Atencao("VOLK inválido.")}},
        // Step 12 ends the include at once: no further box.
        {"provider not listed", {.proprio = false, .terceiro = true, .ambWux = false, .prestador = "2000016"},
         {Atencao("O VOLK de Terceiro que foi informado não consta como terceiro para esse serviço / "
                  "classificação. ")}},
        {"no care box", {.ambWux = false},
         {Atencao("Ambulatorial WUX/Não WUX e Hospitalar WUX/Não WUX não informado.")}},
        {"outsourced without provider", {.proprio = false, .terceiro = true},
         {Atencao("VOLK do prestador deve ser informado.")}},
        {"147 in hospital", {.servico = "147", .hospWux = true},
         {Atencao("Informação Hospitalar não permitida para esse Serviço.")}},
        {"address not an item", {.endereco = "9-OUTRO"}, {Atencao(endereco)}},
        // Steps 15 and 18 follow a first-stage failure with boxes of their own.
        {"three boxes", {.servico = "147", .classe = "", .terceiro = true, .hospWux = true, .endereco = ""},
         {Atencao("Classificação do serviço não informada."), Atencao(endereco),
          Atencao("Informação Hospitalar não permitida para esse Serviço.")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        f->LimpaListas();
        Entra(c.e);
        Clica(f->btnIncluiSrvEsp);
        // The comparison includes the order of the boxes. For "three boxes" the classification
        // comes first, then the address, and the hospital box last.
        EXPECT_EQ(textos(), c.caixas);
        EXPECT_TRUE(Servicos(f.get()).isEmpty());
    }
}

TEST_F(ServicoEspecializadoTest, AcceptedItemsAndTheirFields)
{
    // Own service: the empty address becomes the establishment's own.
    Entra({.ambNaoWux = true, .hospWux = true});
    Clica(f->btnIncluiSrvEsp);
    EXPECT_TRUE(textos().isEmpty());
    ASSERT_EQ(Servicos(f.get()).size(), 1);
    TSrvEspecializado r = Servicos(f.get()).at(0);
    EXPECT_EQ(r.cod_caract, QStringLiteral("1"));
    EXPECT_EQ(r.cnpjcpf, QStringLiteral("NAO INFORMADO"));
    EXPECT_EQ(r.Cod_EndCompl, QStringLiteral("0"));
    EXPECT_EQ(r.IdentificacaoEndCompl, QStringLiteral("0-PROPRIO"));
    // A ticked box is stored as "1" and an unticked one as "2", not as an empty value. This entry
    // ticks three of the four, giving 1, 1, 1, 2, and the tree shows these as "Sim" and "Não".
    EXPECT_EQ(QStringList({r.d_ambwux, r.d_amb, r.d_hospwux, r.d_hosp}),
              QStringList({"1", "1", "1", "2"}));
    EXPECT_EQ(Celula(f->vstSrvEsp, 0, 3), QStringLiteral("Próprio"));
    EXPECT_EQ(Celula(f->vstSrvEsp, 0, 4), QStringLiteral("Sim"));
    EXPECT_EQ(Celula(f->vstSrvEsp, 0, 7), QStringLiteral("Não"));

    // Outsourced to the listed provider: its name comes with it.
    Entra({.proprio = false, .terceiro = true, .prestador = "2000008"});
    Clica(f->btnIncluiSrvEsp);
    EXPECT_TRUE(textos().isEmpty());
    // This is 121/001 again, the same service and classification as the first item, and yet it is
    // accepted. An outsourced entry with a provider is therefore no duplicate of the own one.
    ASSERT_EQ(Servicos(f.get()).size(), 2);
    r = Servicos(f.get()).at(1);
    EXPECT_EQ(r.cnpjcpf, QStringLiteral("2000008"));
    EXPECT_EQ(r.cod_caract, QStringLiteral("2"));
    // The establishment's own address is filled in for an own service; with outsourcing alone the
    // address stays empty and no box is shown.
    EXPECT_TRUE(r.Cod_EndCompl.isEmpty());

    // 125/002 needs no care box; the same own service again is a duplicate.
    Entra({.servico = "125", .classe = "002", .ambWux = false});
    Clica(f->btnIncluiSrvEsp);
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_EQ(Servicos(f.get()).size(), 3);
    // This entry ticks one care box where the first item had three, and it still counts as a
    // duplicate: the care boxes are no part of the key.
    Entra({});
    Clica(f->btnIncluiSrvEsp);
    EXPECT_EQ(textos(), QStringList{Atencao("Dados já cadastrados.")});

    // Without Terceirizado a provider typed is dropped.
    f->LimpaListas();
    // 2000008 is the provider accepted earlier as outsourced, so it is dropped here because of the
    // characteristic, not because the number fails a check.
    Entra({.prestador = "2000008"});
    Clica(f->btnIncluiSrvEsp);
    ASSERT_EQ(Servicos(f.get()).size(), 1);
    EXPECT_EQ(Servicos(f.get()).at(0).cnpjcpf, QStringLiteral("NAO INFORMADO"));
}

TEST_F(ServicoEspecializadoTest, RetiredClassificationsOnIncludeAndOnAlter)
{
    // Both pairs are refused by the include, as the table of checks above shows. They part on
    // alter: 140/001 may still be altered, 130/002 may not.
    const struct Caso {
        const char *servico, *classe;
        bool aceitoNaAlteracao;
        const char *mensagem;
    } casos[] = {
        {"140", "001", true, nullptr},
        {"130", "002", false, "Atenção : Não é mais permitido a inclusão/alteração da classificação 002 para o serviço 130."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.servico);
        f->LimpaListas();
        // The include button would refuse this item, so it is put straight into the tree, marked
        // Inalterado as if it had been loaded.
        TSrvEspecializado carregado;
        carregado.codservico = QString::fromLatin1(c.servico);
        carregado.cod_class = QString::fromLatin1(c.classe);
        carregado.cod_caract = QStringLiteral("1");
        carregado.d_ambwux = QStringLiteral("1");
        carregado.d_amb = carregado.d_hosp = carregado.d_hospwux = QStringLiteral("2");
        carregado.cnpjcpf = QStringLiteral("NAO INFORMADO");
        carregado.Cod_EndCompl = QStringLiteral("0");
        carregado.Inalterado = true;
        AdicionaNo(f->vstSrvEsp, carregado, false);
        // The item did not come through Entra, so the establishment type must be set here; without
        // it the checks would stop at the box that asks for the type.
        Tipo(QStringLiteral("05"));
        Marca(f->vstSrvEsp, 0);
        Clica(f->btnAlteraSrvEsp);
        // If the first click did not start the alter, the second would mean something else, so the
        // test stops and prints the boxes that came up instead.
        ASSERT_EQ(f->FCodigoAlteracao, 1001270) << textos().join(u'|').toStdString();
        EXPECT_EQ(f->FCodServico, carregado.codservico);
        EXPECT_EQ(f->cmbEnderecoComp->currentText(), QStringLiteral("0-PROPRIO"));
        EXPECT_EQ(f->edtDsPrestSrvEsp->text(), QStringLiteral("NAO INFORMADO"));
        mensagens.clear();
        Clica(f->btnAlteraSrvEsp);
        if (c.aceitoNaAlteracao) {
            EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirma alteração ?")});
            EXPECT_EQ(f->FCodigoAlteracao, 0);
            // No field was changed between the two clicks, and the accepted alter still takes the
            // item out of the Inalterado state.
            EXPECT_FALSE(Servicos(f.get()).at(0).Inalterado);
        } else {
            EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma alteração ?"),
                                             Atencao(QString::fromUtf8(c.mensagem))}));
            EXPECT_EQ(f->FCodigoAlteracao, 1001270);
            EXPECT_TRUE(Servicos(f.get()).at(0).Inalterado);
        }
        // A refused row leaves the form in alter mode. Ending it by hand lets the first click of a
        // following row copy its item instead of asking for confirmation.
        f->DefineModoAlteracao(0);
    }
}

TEST_F(ServicoEspecializadoTest, DuplicateAfterAlterKeepsTheAlterMode)
{
    Entra({});
    Clica(f->btnIncluiSrvEsp);
    Entra({.servico = "125", .classe = "002"});
    Clica(f->btnIncluiSrvEsp);
    ASSERT_EQ(Servicos(f.get()).size(), 2);
    Marca(f->vstSrvEsp, 1);
    Clica(f->btnAlteraSrvEsp);
    ASSERT_EQ(f->FCodigoAlteracao, 1001270);
    // The rest of the entry was copied from row 1, an own service like row 0, so changing these
    // two codes to 121 and 001 is enough to collide with the first item.
    f->FCodServico = QStringLiteral("121");
    f->FCodClassificacao = QStringLiteral("001");
    mensagens.clear();
    Clica(f->btnAlteraSrvEsp);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma alteração ?"), Atencao("Dados já cadastrados.")}));
    EXPECT_EQ(f->FCodigoAlteracao, 1001270);
    // The mark stays on the item along with the mode, so the alter can be tried again with another
    // key.
    EXPECT_TRUE(Marcado(f->vstSrvEsp, 1));
}

TEST_F(ServicoEspecializadoTest, DeactivatedAddressIsRefused)
{
    TEnderecoComplementar anexo;
    anexo.Cod_EndCompl = QStringLiteral("1");
    anexo.identificacao = QStringLiteral("ANEXO");
    anexo.dt_ativacao = QStringLiteral("01/01/2015");
    anexo.dt_desativacao = QStringLiteral("01/01/2020");
    AdicionaNo(f->vstEnderecoComplementar, anexo, false);
    f->cmbEnderecoComp->clear();
    // The codes given next pair with these texts by position: position 0 has code "1" and position
    // 1 has code "0". As the position differs from the code in both, a mix-up of the two would
    // pick the wrong address.
    f->cmbEnderecoComp->addItems({QStringLiteral("1-ANEXO"), QStringLiteral("0-PROPRIO")});
    f->DefineCodigosCombo(f->cmbEnderecoComp, {QStringLiteral("1"), QStringLiteral("0")});
    Entra({.endereco = "1-ANEXO"});
    Clica(f->btnIncluiSrvEsp);
    EXPECT_EQ(textos(), QStringList{Atencao("Esse endereço encontra-se desativado !")});
    EXPECT_TRUE(Servicos(f.get()).isEmpty());
    // The active own address is taken.
    Entra({.endereco = "0-PROPRIO"});
    Clica(f->btnIncluiSrvEsp);
    EXPECT_TRUE(textos().isEmpty());
    ASSERT_EQ(Servicos(f.get()).size(), 1);
    EXPECT_EQ(Servicos(f.get()).at(0).Cod_EndCompl, QStringLiteral("0"));
}
