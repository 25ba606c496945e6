// A round trip of the installation, service, equipment, bed, cooperative,
// referenced-service, rule and accreditation lists: filled through their
// entries, saved, loaded again; then one loaded item of each deleted.
#include "InstalacoesFixture.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The tables of these lists in the dump of an establishment.
const char *const kTabelas[] = {"lprax015", "lprax009", "lprax032", "lprax014", "lprax020", "lprax008",
                                "lprax002", "lprax034", "lprax019", "lprax045", "lprax046"};

// Keeps the dump's order, which the comparison with the expected rows relies on. The colon makes
// the whole table name match, so a longer name with the same beginning is left out.
QStringList Filtra(const QStringList &linhas)
{
    QStringList r;
    for (const QString &l : linhas)
        for (const char *t : kTabelas)
            if (l.startsWith(QLatin1String(t) + QLatin1Char(':')))
                r << l;
    return r;
}

// What the save writes for the items entered below (tests/fixtures/editors/
// instalacoes_gravacao.txt, one row a line; <hoje> the day of the save).
QStringList Esperado(const QString &hoje)
{
    QFile arquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/editors/instalacoes_gravacao.txt"));
    // A file that cannot be opened gives a line no filtered row can equal, so the test fails with
    // the cause in its output instead of comparing with an empty list.
    if (!arquivo.open(QIODevice::ReadOnly))
        return {QStringLiteral("no golden file")};
    QStringList linhas;
    // The loop takes each line by value because replace changes it in place. Blank lines and those
    // starting with # are skipped.
    for (QString l : QString::fromUtf8(arquivo.readAll()).split(u'\n'))
        if (!l.isEmpty() && !l.startsWith(u'#'))
            linhas << l.replace(QStringLiteral("<hoje>"), hoje);
    return linhas;
}

} // namespace

// Adds the steps both round-trip tests share: an establishment with these lists empty, one item
// entered in each list, and a reopening that shows what was really stored.
class GravacaoListasTest : public InstalacoesTest {
protected:
    // The fixture establishment without items in these lists, open in Alterar.
    QString abreVazio()
    {
        // The lists are emptied before the example is written, so every row found later in them
        // comes from preencheTodas, and each tree can be expected to hold exactly one.
        TEstabelecimento e = Exemplo();
        e.InstalacoesFisicas.clear();
        e.ServicosApoio.clear();
        e.ServicosEspecializados.clear();
        e.Comissoes.clear();
        e.Equipamentos.clear();
        e.Rejeitos.clear();
        e.Leitos.clear();
        e.Cooperativas.clear();
        e.SrvReferenciadosHemo.clear();
        e.SrvReferenciadosQuimio.clear();
        e.SrvReferenciadosDialise.clear();
        e.RegrasContratuais.clear();
        e.Habilitacoes.clear();
        const QString chave = gravaExemplo(e);
        reabre(chave);
        return chave;
    }
    void reabre(const QString &chave)
    {
        // The form is cancelled before it is opened again, so what it shows next is read from the
        // stored data and not left over from the entry. The messages are cleared last, to drop any
        // box raised on the way.
        QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
        abre(2, chave);
        mensagens.clear();
    }
    // Needs the lists empty and the form open for altering. It raises no box when all goes well,
    // so callers can take any message as a refused entry.
    void preencheTodas()
    {
        Clica(f->rdgTpInst->Botao(2));
        Escolhe(f->cmbSubTpInstFis, QStringLiteral("03"));
        Escolhe(f->cmbInstFisica, QStringLiteral("03"));
        Digita(f->edtQtdInstFis, QStringLiteral("2"));
        Digita(f->edtLeitosInstFis, QStringLiteral("6"));
        Clica(f->btnIncluiInstFis);

        Escolhe(f->cmbSrvApoio, QStringLiteral("002"));
        // With these two characteristics ticked, the deletion test expects "3" as the second part
        // of this item's key; changing the ticks means changing that row too.
        f->chkbCaractSrvApoio->DefineChecked(0, true);
        f->chkbCaractSrvApoio->DefineChecked(1, true);
        Clica(f->btnIncluiSrvApoio);

        // The codes go straight into the form's fields and the edits get only the text to show.
        // FCodServico is shared with the referenced services below, so it must be set just before
        // each include.
        f->FCodServico = QStringLiteral("121");
        f->FCodClassificacao = QStringLiteral("001");
        f->edtDsSrvEsp->setText(QStringLiteral("121-SERVICO DE REABILITACAO"));
        f->edtClassSrvEsp->setText(QStringLiteral("001-CLASSIFICACAO 121-001"));
        // This tick and the provider number below are part of the stored key: the deletion test
        // expects "2" and "2000008" among its parts.
        f->chkGrpTpProprioTerc->DefineChecked(1, true);
        f->chkGrpAmbulatorial->DefineChecked(0, true);
        f->edtVolkPrest->setText(QStringLiteral("2000008"));
        Clica(f->btnIncluiSrvEsp);

        Escolhe(f->cmbComissoesOutros, QStringLiteral("02"));
        Clica(f->btnIncluiComissao);

        // The type comes before the rest of the entry, since choosing it empties the equipment
        // fields.
        Escolhe(f->cmbTpEquip, QStringLiteral("1"));
        f->FCodEquip = QStringLiteral("02");
        f->edtDsEquipamento->setText(QStringLiteral("02-TOMOGRAFO"));
        Digita(f->edtQtEquipExist, QStringLiteral("3"));
        Digita(f->edtQtEquipUso, QStringLiteral("2"));
        f->rdgEquipWux->DefineItemIndex(1);
        Clica(f->btnIncluiEquip);

        Escolhe(f->cmbRejeitos, QStringLiteral("02"));
        Clica(f->btnIncluiRejeito);

        Escolhe(f->cmbTpLeitos, QStringLiteral("2"));
        f->FCodLeito = QStringLiteral("02");
        f->edtDsLeito->setText(QStringLiteral("02-CLINICO"));
        Digita(f->edtQtLeitosExist, QStringLiteral("8"));
        Digita(f->edtQtLeitosWux, QStringLiteral("3"));
        Clica(f->btnIncluiLeito);

        f->FVolkCoop = QStringLiteral("2000008");
        f->FCboCoop = QStringLiteral("225125");
        f->edtDsCooperativa->setText(QStringLiteral("2000008 - COOPERATIVA MEDICA"));
        f->edtCboCoop->setText(QStringLiteral("225125 - MEDICO CLINICO"));
        Clica(f->btnIncluiCoop);

        // The three referenced-service entries work alike and differ only in their widgets, so a
        // table of pointers to the form's own widgets drives one loop.
        const struct {
            QLineEdit *servico, *cnpj, *razao, *municipio;
            QLineEdit *nomeMunicipio;
            QPushButton *incluir;
            // The number is typed with or without punctuation, but the key holds digits only:
            // "529.982.247-25" becomes "52998224725" in the deletion test.
            const char *codigo, *descricao, *numero;
        } referenciados[] = {
        {f->edtDsSrvRefHemo, f->edtCnpjSrvRefHemo, f->edtNmRazaoSrvRefHemo, f->edtCdMunSrvRefHemo,
             f->edtNmMunSrvRefHemo, f->btnIncluiSrvRefHemo, "03", "03-SOROLOGIA", "11.222.333/0001-81"},
        {f->edtDsSrvRefQuimio, f->edtCnpjSrvRefQuimio, f->edtNmRazaoSrvRefQuimio, f->edtCdMunSrvRefQuimio,
             f->edtNmMunSrvRefQuimio, f->btnIncluiSrvRefQui, "02", "02-RADIOTERAPIA", "529.982.247-25"},
        {f->edtDsSrvRefDialise, f->edtCnpjSrvRefDialise, f->edtNmRazaoSrvRefDialise, f->edtCdMunSrvRefDialise,
             f->edtNmMunSrvRefDialise, f->btnIncluiSrvRefDialise, "01", "01-HEMODIALISE", "11222333000181"},
        };
        for (const auto &r : referenciados) {
            // What the two lookups of the entry leave in it.
            f->FCodServico = QString::fromLatin1(r.codigo);
            r.servico->setText(QString::fromLatin1(r.descricao));
            Digita(r.cnpj, QString::fromLatin1(r.numero));
            Digita(r.razao, QStringLiteral("CLINICA"));
            Digita(r.municipio, QStringLiteral("350950"));
            // The municipality's code is typed, while its name is set directly in the edit.
            r.nomeMunicipio->setText(QStringLiteral("CAMPINAS"));
            Clica(r.incluir);
        }

        f->FCodRegra = QStringLiteral("0202");
        f->EdtRegraContratual->setText(QStringLiteral("REGRA LOCAL"));
        Digita(f->EdtCmptInicial, QStringLiteral("01/2016"));
        Digita(f->EdtPortaria, QStringLiteral("PT 1"));
        Clica(f->btnIncluiRegraContratual);

        f->FCodHabilitacao = QStringLiteral("2801");
        f->EdtHabilitacao->setText(QStringLiteral("LEITOS DE UTI"));
        Digita(f->EdtCmptInicialHab, QStringLiteral("03/2016"));
        Digita(f->EdtCmptFinalHab, QStringLiteral("12/2020"));
        Digita(f->EdtPortariaHab, QStringLiteral("PT 2"));
        // A disabled edit takes no typing, and the code above was set without going through a
        // lookup, so the edit is opened by hand before the count is entered.
        f->edtQtLeitosHab->setEnabled(true);
        Digita(f->edtQtLeitosHab, QStringLiteral("10"));
        Clica(f->btnIncluiHabilitacao);
    }

    // The order is that of preencheTodas. The first test pairs the trees with the saved cells by
    // position, so both passes must go through this same list.
    QList<QTreeView *> listas() const
    {
        return {f->vstInstFisicas,  f->vstSrvApoio,   f->vstSrvEsp,        f->vstComissoes,
                f->vstEquipamentos, f->vstRejeitos,   f->vstLeitos,        f->vstCooperativas,
                f->vstSrvRefHemo,   f->vstSrvRefQuimio, f->vstSrvRefDialise, f->vstRegrasContratuais,
                f->vstHabilitacoes};
    }
};

// Checks the save and the load apart: first the stored rows against the golden file, then the
// reloaded trees against the cells shown before the save. An error made alike in both directions
// would still show in the first comparison.
TEST_F(GravacaoListasTest, FilledListsSurviveSaveAndLoad)
{
    const QString chave = abreVazio();
    ASSERT_EQ(f->OperacaoAtual(), 2);
    preencheTodas();
    // A box here means that an entry was refused, and the later failures would only hide that
    // cause; the texts are printed with the failure.
    ASSERT_TRUE(textos().isEmpty()) << textos().join(u'|').toStdString();
    QList<QStringList> mostrados;
    for (QTreeView *l : listas()) {
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_EQ(l->model()->rowCount(), 1);
        // Including an item must flag its list as changed.
        EXPECT_TRUE(f->ListaAlterada(l));
        QStringList celulas;
        for (int c = 0; c < l->model()->columnCount(); ++c)
            celulas << l->model()->index(0, c).data().toString();
        // One list of cells for each tree, in the order of listas(), kept for the comparison after
        // the load.
        mostrados << celulas;
    }
    ASSERT_TRUE(gravaFormulario()) << log().toStdString() << textos().join(u'|').toStdString();

    const QStringList gravado = Filtra(despejo(chave));
    // The golden file cannot hold a fixed day, so today's date is put in its place, written day
    // first as in "05/03/2024".
    const QStringList esperado = Esperado(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(gravado, esperado) << gravado.join(u'\n').toStdString();

    // Loaded again, the lists show the same items, now loaded ones.
    reabre(chave);
    const QList<QTreeView *> ls = listas();
    for (qsizetype i = 0; i < ls.size(); ++i) {
        QTreeView *l = ls[i];
        SCOPED_TRACE(l->objectName().toStdString());
        // An assertion, because the cells of row 0 are read next and a missing row would only give
        // a series of empty texts.
        ASSERT_EQ(l->model()->rowCount(), 1);
        QStringList celulas;
        for (int c = 0; c < l->model()->columnCount(); ++c)
            celulas << l->model()->index(0, c).data().toString();
        // A sub-type entered shows the combo's text, a loaded one its name.
        if (l == f->vstInstFisicas)
            mostrados[i][2] = QStringLiteral("OBSTETRICO");
        // For the installations, cell 2 was replaced just above by the name a loaded item shows;
        // all the other cells must be equal to those seen before the save.
        EXPECT_EQ(celulas, mostrados[i]);
    }
    // The total is worked out on load too: the single bed item has 8 existing.
    EXPECT_EQ(f->lblTotLeitosExist->text(), QStringLiteral("Existentes: 8"));
}

// The items are saved and loaded before they are deleted, because it is the deletion of a stored
// item that must leave an entry in FListaExclusao with its table and key.
TEST_F(GravacaoListasTest, DeletingALoadedItemQueuesItsTableAndKey)
{
    const QString chave = abreVazio();
    preencheTodas();
    ASSERT_TRUE(gravaFormulario()) << log().toStdString() << textos().join(u'|').toStdString();
    reabre(chave);

    const struct Caso {
        QTreeView *arvore;
        QPushButton *excluir;
        const char *tabela;
        // The parts of the key that follow the establishment's, in order from comp_chv2. Their
        // number varies: one for LPRAX015, five for LPRAX032.
        QStringList partes;
    } casos[] = {
        {f->vstInstFisicas, f->btnExcluiInstFis, "LPRAX015", {"03"}},
        {f->vstSrvApoio, f->btnExcluiSrvApoio, "LPRAX009", {"002", "3"}},
        {f->vstSrvEsp, f->btnExcluiSrvEsp, "LPRAX032", {"121", "2", "001", "2000008", "999"}},
        {f->vstComissoes, f->btnExcluiComissao, "LPRAX014", {"02"}},
        {f->vstEquipamentos, f->btnExcluiEquip, "LPRAX020", {"02"}},
        {f->vstRejeitos, f->btnExcluiRejeito, "LPRAX008", {"02"}},
        {f->vstLeitos, f->btnExcluiLeito, "LPRAX002", {"02", "2"}},
        {f->vstCooperativas, f->btnExcluiCoop, "LPRAX034", {"2000008", "225125"}},
        {f->vstSrvRefHemo, f->btnExcluiSrvRefHemo, "LPRAX019", {"03", "3", "11222333000181"}},
        {f->vstSrvRefQuimio, f->btnExcluiSrvRefQui, "LPRAX019", {"02", "2", "52998224725"}},
        {f->vstSrvRefDialise, f->btnExcluiSrvRefDialise, "LPRAX019", {"01", "1", "11222333000181"}},
        {f->vstRegrasContratuais, f->btnExcluiRegraContratual, "LPRAX046", {"0202"}},
        {f->vstHabilitacoes, f->btnExcluiHabilitacao, "LPRAX045", {"2801"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabela);
        // Emptied for each row, so that the single entry expected below belongs to this deletion.
        f->FListaExclusao.clear();
        Marca(c.arvore, 0);
        mensagens.clear();
        Clica(c.excluir);
        // The question must be the only box. The row is gone right after it, so the deletion went
        // through.
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirma exclusão ?")});
        EXPECT_EQ(c.arvore->model()->rowCount(), 0);
        ASSERT_EQ(f->FListaExclusao.size(), 1);
        const TInfoExclusao &i = f->FListaExclusao.first();
        EXPECT_EQ(i.no_tabela, QString::fromLatin1(c.tabela));
        // The first part of the key is the establishment itself in each of these tables.
        EXPECT_EQ(i.comp_chv1, chave);
        const QStringList partes = {i.comp_chv2, i.comp_chv3, i.comp_chv4, i.comp_chv5, i.comp_chv6};
        // Only as many parts as the row lists are compared; what the remaining ones hold is not
        // checked.
        EXPECT_EQ(partes.mid(0, c.partes.size()), c.partes);
    }
    // The only bed item, with 8 existing, was deleted in the loop, so the total must have followed
    // it down to 0.
    EXPECT_EQ(f->lblTotLeitosExist->text(), QStringLiteral("Existentes: 0"));
}

// Not a check: the pages of these lists filled and loaded, grabbed to PNG
// files in the folder ZARVO_TELAS names (run with
// --gtest_also_run_disabled_tests under a display).
TEST_F(GravacaoListasTest, DISABLED_Telas)
{
    const QString pasta = qEnvironmentVariable("ZARVO_TELAS");
    // Without a folder there is nowhere to write, so the run stops before any data is stored.
    ASSERT_FALSE(pasta.isEmpty());
    const QString chave = abreVazio();
    preencheTodas();
    ASSERT_TRUE(gravaFormulario()) << log().toStdString() << textos().join(u'|').toStdString();
    reabre(chave);
    // A fixed size keeps the pictures of different runs comparable.
    f->resize(1100, 800);
    // Each row gives the main tab, the inner tab control with its page, and the name of the
    // picture. Beds and cooperatives have null for the inner two, as only their main tab is given.
    GravaTelas(f.get(), pasta, "instalacoes", {
        {f->tbsModConjunto, f->pgCtrlModConj, f->tbsInstFisicas, "instalacoes"},
        {f->tbsModConjunto, f->pgCtrlModConj, f->tbsSrvApoio, "servicos-apoio"},
        {f->tbsModConjunto, f->pgCtrlModConj, f->tbsSrvEsp, "servicos-especializados"},
        {f->tbsModBasico, f->pgCtrlModBas, f->tbsComissoesAvaliacoes, "comissoes"},
        {f->tbsModEquip, f->pgCtrlModEquip, f->tbsEquipamentos, "equipamentos"},
        {f->tbsModEquip, f->pgCtrlModEquip, f->tbsRejeitos, "rejeitos"},
        {f->tbsModLeitos, nullptr, nullptr, "leitos"},
        {f->tbsModCoop, nullptr, nullptr, "cooperativas"},
        {f->tbsModHemo, f->pgCtrlModHemo, f->tbsHemoSrvRef, "referenciados-hemo"},
        {f->tbsModQuimio, f->pgCtrlModRadio, f->tbsQuimioSrvRef, "referenciados-quimio"},
        {f->tbsModDialise, f->pgCtrlModDialise, f->tbsDialiseCaract, "referenciados-dialise"},
        {f->tbsModBasico, f->pgCtrlModBas, f->tbsRegrasContratuais, "regras"},
        {f->tbsModBasico, f->pgCtrlModBas, f->tbsHabilitacoes, "habilitacoes"},
    });
}
