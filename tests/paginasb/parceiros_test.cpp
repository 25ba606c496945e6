// The partner organisations and the telehealth points of the establishment
// editor: the checks of both entries, the question of a partner's registry
// number, the two sub-pages shown by establishment type, and the round trip
// of both lists through a save and a reload.
#include "ResidenciasFixture.h"

#include "uDlgSelVar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

#include <functional>

namespace {

// Drives the form through its own widgets, as a user would, and reads the results from the trees
// and from the messages collected. The entry helpers only fill fields; each test presses the
// include button itself, so it can spoil a value in between.
class ParceirosTest : public ResidenciasBase {
protected:
    void SetUp() override
    {
        ResidenciasBase::SetUp();
        // A tab widget shows only its current page, and a hidden field cannot take the focus that
        // the Tab key tests depend on.
        f->pgCtrlModBas->setCurrentWidget(f->tbsOrganizacoesParceiras);
        // Messages raised while the form was being set up must not count in the first comparison
        // of a test.
        mensagens.clear();
    }

    // Fills an entry that passes the checks, so that a test can then break a single value. The
    // registry number, complement, fax and web address are left as they stand: whatever a caller
    // puts there stays until the entry is cleared.
    void EntraOrganizacao(const QString &nome)
    {
        Digita(f->edtCNPJ_OrgParc, QStringLiteral("46395000000139"));
        Digita(f->edtNome_OrgParc, nome);
        // Needs a filled list: on an empty combo box the index would stay at -1, which is the "no
        // street type" case.
        f->cmbCd_Tp_Logr_OrgParc->setCurrentIndex(0);
        f->edtLogradouro_OrgParc->setText(QStringLiteral("RUA DIREITA"));
        f->edtNumero_OrgParc->setText(QStringLiteral("7"));
        f->edtBairro_OrgParc->setText(QStringLiteral("SE"));
        // The municipality and the CEP below must agree. 355030 goes with 01002000, while 13010000
        // is refused for it.
        f->edtCod_Mun_OrgParc->setText(QStringLiteral("355030"));
        f->edtCep_OrgParc->setText(QStringLiteral("01002000"));
        f->edtDDDTel_OrgParc->setText(QStringLiteral("11"));
        f->edtTelefone_OrgParc->setText(QStringLiteral("31112222"));
        f->edtEmail_OrgParc->setText(QStringLiteral("parceira@ong.org"));
    }
    QList<TOrganizacaoParceira> Organizacoes() const
    {
        return RegistrosArvore<TOrganizacaoParceira>(f->vstOrganizacaoParceira);
    }
    QList<TPontoTelessaude> Pontos() const { return RegistrosArvore<TPontoTelessaude>(f->vstPontoTelessaude); }
    // Both a hidden page and one missing from the tab widget give false, since indexOf then
    // returns -1 and no tab has that index.
    bool AbaVisivel(QWidget *aba) const { return f->pgCtrlModBas->isTabVisible(f->pgCtrlModBas->indexOf(aba)); }
    // A telehealth point as its lookup leaves it.
    void EntraPonto(const QString &volk)
    {
        // setText also works on a read-only field, which this one is, so a point can be entered
        // without going through the lookup.
        f->edtVOLK_PontoTelessaude->setText(volk);
        f->edtNomeFanta_PontoTelessaude->setText(QStringLiteral("PONTO ") + volk);
        f->edtCodMun_PontoTelessaude->setText(QStringLiteral("355030"));
    }
};

TEST_F(ParceirosTest, PartnerEntryChecks)
{
    ASSERT_GT(f->cmbCd_Tp_Logr_OrgParc->count(), 0) << "the street types of the fixture";
    struct Caso {
        const char *nome;
        // Runs on an entry that is already complete and valid, so the warning expected can only
        // come from what this function changes.
        std::function<void(TfrmModBasico *)> muda;
        QString aviso; // empty: the organisation goes in
    };
    // The fixture already lists ONG VIDA, which the duplicate case relies on. The CNPJ case
    // changes only the last check digit: 46395000000139 is right, 46395000000138 is not. The
    // single accepted entry stands at the end, because the checks after the loop read the last
    // item of the list.
    const QList<Caso> casos = {
        {"no CNPJ", [](TfrmModBasico *f) { f->edtCNPJ_OrgParc->clear(); }, QStringLiteral("CNPJ não informado.")},
        {"a wrong CNPJ", [](TfrmModBasico *f) { f->edtCNPJ_OrgParc->setText(QStringLiteral("46395000000138")); },
         QStringLiteral("CNPJ inválido.")},
        {"a wrong registry number", [](TfrmModBasico *f) { f->edtVOLK_OrgParc->setText(QStringLiteral("2077340")); },
         QStringLiteral("VOLK informado é inválido.")},
        {"no name", [](TfrmModBasico *f) { f->edtNome_OrgParc->clear(); },
         QStringLiteral("Nome da Organização Parceira não informado.")},
        {"no street type", [](TfrmModBasico *f) { f->cmbCd_Tp_Logr_OrgParc->setCurrentIndex(-1); },
         QStringLiteral("O Tipo de logradouro deve ser informado.")},
        {"a street type not in the list", [](TfrmModBasico *f) { f->cmbCd_Tp_Logr_OrgParc->setEditText(QStringLiteral("BECO")); },
         QStringLiteral("Tipo de logradouro inválido.")},
        {"no street", [](TfrmModBasico *f) { f->edtLogradouro_OrgParc->clear(); }, QStringLiteral("Logradouro não informado.")},
        {"no number", [](TfrmModBasico *f) { f->edtNumero_OrgParc->clear(); },
         QStringLiteral("Número do Logradouro não informado.")},
        {"no district", [](TfrmModBasico *f) { f->edtBairro_OrgParc->clear(); }, QStringLiteral("Bairro não informado.")},
        {"no municipality", [](TfrmModBasico *f) { f->edtCod_Mun_OrgParc->clear(); }, QStringLiteral("Município não informado.")},
        {"an unknown municipality", [](TfrmModBasico *f) { f->edtCod_Mun_OrgParc->setText(QStringLiteral("999999")); },
         QStringLiteral("Município inválido.")},
        {"no CEP", [](TfrmModBasico *f) { f->edtCep_OrgParc->clear(); }, QStringLiteral("CEP não informado.")},
        {"a CEP of another municipality", [](TfrmModBasico *f) { f->edtCep_OrgParc->setText(QStringLiteral("13010000")); },
         QStringLiteral("CEP inválido ou incompatível com o município informado.")},
        {"an area code not a number", [](TfrmModBasico *f) { f->edtDDDTel_OrgParc->setText(QStringLiteral("1x")); },
         QStringLiteral("DDD do telefone inválido.")},
        {"a telephone not a number", [](TfrmModBasico *f) { f->edtTelefone_OrgParc->setText(QStringLiteral("3111-222")); },
         QStringLiteral("Telefone inválido.")},
        {"an area code without telephone", [](TfrmModBasico *f) { f->edtTelefone_OrgParc->clear(); },
         QStringLiteral("Você também deve informar o telefone.")},
        {"a fax area code not a number", [](TfrmModBasico *f) { f->edtDDDFax_OrgParc->setText(QStringLiteral("x")); },
         QStringLiteral("DDD do Fax inválido.")},
        {"a fax not a number",
         [](TfrmModBasico *f) {
             // A good area code goes in first, so that the refusal is about the fax itself and not
             // about the area code.
             f->edtDDDFax_OrgParc->setText(QStringLiteral("11"));
             f->edtFax_OrgParc->setText(QStringLiteral("fax"));
         },
         QStringLiteral("Fax inválido.")},
        {"a fax area code without fax", [](TfrmModBasico *f) { f->edtDDDFax_OrgParc->setText(QStringLiteral("11")); },
         QStringLiteral("Você também deve informar o Fax.")},
        {"the name of a listed organisation", [](TfrmModBasico *f) { f->edtNome_OrgParc->setText(QStringLiteral("ONG VIDA")); },
         QStringLiteral("Dados já cadastrados.")},
        {"a good one with a right registry number",
         [](TfrmModBasico *f) { f->edtVOLK_OrgParc->setText(QStringLiteral("2077345")); }, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Counted again for each case: a refused entry must leave the list as it was, an accepted
        // one must add exactly one item.
        const qsizetype antes = Organizacoes().size();
        EntraOrganizacao(QStringLiteral("ONG NOVA"));
        c.muda(f.get());
        // Drops whatever filling the fields may have raised; only the messages of the button are
        // compared.
        mensagens.clear();
        Clica(f->btnIncluiOrgParceira);
        // The whole list is compared, so a second warning after the first would fail the case too.
        EXPECT_EQ(Avisos(), c.aviso.isEmpty() ? QStringList() : QStringList{kAtencao + c.aviso});
        EXPECT_EQ(Organizacoes().size(), antes + (c.aviso.isEmpty() ? 1 : 0));
        // The next fill does not touch the registry number or the fax. Without this, the wrong
        // 2077340 of the third case would still be there in the fourth and hide the warning about
        // the name.
        f->LimpaCamposOrgParceira();
    }
    const TOrganizacaoParceira o = Organizacoes().constLast();
    // Numbered after the listed one; the street type by its code.
    EXPECT_EQ(o.cod_OrgParceira, QStringLiteral("2"));
    // The codes run parallel to the items of the combo box, and the entry chose item 0. value(0)
    // gives an empty string on an empty list instead of failing.
    EXPECT_EQ(o.cd_tp_logr, f->CodigosCombo(f->cmbCd_Tp_Logr_OrgParc).value(0));
    EXPECT_EQ(o.volk, QStringLiteral("2077345"));
    // Row 1 is the new organisation, after the listed one in row 0. Only the code 355030 was
    // entered, so the name and the state shown here were looked up from it.
    EXPECT_EQ(f->vstOrganizacaoParceira->model()->index(1, 4).data().toString(), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(f->vstOrganizacaoParceira->model()->index(1, 5).data().toString(), QStringLiteral("SP"));
}

TEST_F(ParceirosTest, ARegistryNumberOfAnEstablishmentOffersItsName)
{
    // 2077345 is the establishment itself: no question.
    // The user leaves the field (Tab): its exit runs once.
    Digita(f->edtVOLK_OrgParc, QStringLiteral("2077345"));
    QTest::keyClick(f->edtVOLK_OrgParc, Qt::Key_Tab);
    EXPECT_TRUE(Avisos().isEmpty());
    // Another establishment with that registry number.
    TEstabelecimento outro = Exemplo();
    // The key is the municipality code followed by the registry number, 355030 and 2077353, so
    // both fields change together. The rest stays as in the example establishment.
    outro.unidade_id = QStringLiteral("3550302077353");
    outro.volk = QStringLiteral("2077353");
    outro.nome_fanta = QStringLiteral("UBS VILA");
    gravaExemplo(outro);
    struct Caso {
        int resposta;
        QString nome;
    };
    // Answer 2 declines and leaves the name empty; answer 1 copies the trade name into it.
    for (const Caso &c : {Caso{2, QString()}, Caso{1, QStringLiteral("UBS VILA")}}) {
        // Emptied in each pass, so that a name found afterwards was put there by this answer.
        f->edtNome_OrgParc->clear();
        Digita(f->edtVOLK_OrgParc, QStringLiteral("2077353"));
        // Must be set before the key press: the question is asked and answered while the field is
        // being left.
        respostas = {c.resposta};
        QTest::keyClick(f->edtVOLK_OrgParc, Qt::Key_Tab);
        EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Esse VOLK pertence ao estabelecimento : UBS VILA. Deseja "
                                                       "incluir o nome fantasia no campo \"Nome da Organização "
                                                       "Parceira\" ?")});
        EXPECT_EQ(f->edtNome_OrgParc->text(), c.nome);
    }
}

TEST_F(ParceirosTest, TelehealthPointChecks)
{
    struct Caso {
        QString volk, aviso;
    };
    // 2077345 is the establishment being edited and 2077346 is already in the list when the form
    // loads. Only 2077353 is new, and it comes last because the checks after the loop look at the
    // last item.
    const Caso casos[] = {
        {QString(), QStringLiteral("Ponto de Telessaúde não informado.")},
        {QStringLiteral("2077345"), QStringLiteral("O próprio estabelecimento não pode ser incluído como Ponto de Telessaúde.")},
        {QStringLiteral("2077346"), QStringLiteral("Dados já cadastrados.")},
        {QStringLiteral("2077353"), QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.volk.toStdString());
        const qsizetype antes = Pontos().size();
        // Overwrites all three fields it uses, so no clearing is needed between cases. With an
        // empty number the name still reads "PONTO ", which shows that the number is what the
        // check looks at.
        EntraPonto(c.volk);
        Clica(f->btnIncluiPontoTelessaude);
        // The messages are not cleared in this loop, so it relies on each call of Avisos() giving
        // only those raised since the one before.
        EXPECT_EQ(Avisos(), c.aviso.isEmpty() ? QStringList() : QStringList{kAtencao + c.aviso});
        EXPECT_EQ(Pontos().size(), antes + (c.aviso.isEmpty() ? 1 : 0));
    }
    EXPECT_EQ(Pontos().constLast().volk, QStringLiteral("2077353"));
    // An accepted point leaves the number empty for the next one, and still closed to typing: a
    // user can fill it only through the lookup.
    EXPECT_TRUE(f->edtVOLK_PontoTelessaude->text().isEmpty());
    EXPECT_TRUE(f->edtVOLK_PontoTelessaude->isReadOnly());
}

TEST_F(ParceirosTest, ThePointsLookupFillsTheEntry)
{
    f->pgCtrlModBas->setCurrentWidget(f->tbsPontosTelessaude);
    // The handler has to be in place before the click, because the dialog opens and closes inside
    // it.
    aoAbrirModal([](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("2077353")); });
    const int antes = vistos;
    Clica(f->btnPesqPontoTelessaude);
    // Exactly one dialog came up for the click.
    EXPECT_EQ(vistos, antes + 1);
    EXPECT_EQ(f->edtVOLK_PontoTelessaude->text(), QStringLiteral("2077353"));
    EXPECT_EQ(f->edtNomeFanta_PontoTelessaude->text(), QStringLiteral("UBS VILA NOVA"));
    // The chosen establishment lies in another municipality than the edited one, so these values
    // can only come from the lookup.
    EXPECT_EQ(f->edtCodMun_PontoTelessaude->text(), QStringLiteral("350950"));
    EXPECT_EQ(f->edtNomeMun_PontoTelessaude->text(), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(f->edtUF_PontoTelessaude->text(), QStringLiteral("SP"));
    Clica(f->btnIncluiPontoTelessaude);
    EXPECT_TRUE(Avisos().isEmpty());
    EXPECT_EQ(Pontos().constLast().nome_fanta, QStringLiteral("UBS VILA NOVA"));
    // Nothing chosen leaves the entry empty.
    EntraPonto(QStringLiteral("2077399"));
    aoAbrirModal([](QWidget *d) { CancelaConsulta(d); });
    Clica(f->btnPesqPontoTelessaude);
    EXPECT_TRUE(f->edtVOLK_PontoTelessaude->text().isEmpty());
    EXPECT_TRUE(f->edtNomeFanta_PontoTelessaude->text().isEmpty());
}

TEST_F(ParceirosTest, TabsByType)
{
    struct Caso {
        const char *nome;
        const char *tipo;
        bool servico160, esvazia, visiveis;
    };
    // The order of the rows matters, since a list once emptied stays empty. Type 22 keeps the
    // pages in the second row only because the lists still hold items, and loses them in the
    // fourth. Type 05 shows them in the third row through service 160 alone, and hides them in the
    // fifth without it.
    const Caso casos[] = {
        {"telehealth centre", "75", false, false, true},
        {"another type while the lists hold items", "22", false, false, true},
        {"general hospital with telehealth service", "05", true, true, true},
        {"another type with both lists empty", "22", false, true, false},
        {"general hospital without the service", "05", false, true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.esvazia) {
            ArvoreItens(f->vstPontoTelessaude)->Clear();
            ArvoreItens(f->vstOrganizacaoParceira)->Clear();
        }
        // The service code alone is enough for the pages to appear; no other field of the service
        // is filled.
        if (c.servico160) {
            TSrvEspecializado s;
            s.codservico = QStringLiteral("160");
            AdicionaNo(f->vstSrvEsp, s, false);
        }
        // Starts from a page other than the expected one, so the check of the current page proves
        // that the update itself moves to the main identification page, whether the two pages are
        // shown or hidden.
        f->pgCtrlModBas->setCurrentWidget(f->tbsAdesao);
        f->FTipoUnidade = QString::fromLatin1(c.tipo);
        f->AtualizaPaginasTelessaude();
        EXPECT_EQ(AbaVisivel(f->tbsPontosTelessaude), c.visiveis);
        EXPECT_EQ(AbaVisivel(f->tbsOrganizacoesParceiras), c.visiveis);
        EXPECT_EQ(f->pgCtrlModBas->currentWidget(), f->tbsIdentPrincipal);
        // Left in place, the service would keep the pages visible in the rows that expect them
        // hidden.
        if (c.servico160)
            ArvoreItens(f->vstSrvEsp)->Clear();
    }
}

TEST_F(ParceirosTest, RoundTripOfPartnersAndTelehealthPoints)
{
    EntraOrganizacao(QStringLiteral("ONG NOVA"));
    Clica(f->btnIncluiOrgParceira);
    EntraPonto(QStringLiteral("2077353"));
    Clica(f->btnIncluiPontoTelessaude);
    // Stops here if either entry was refused, as the rows compared below would then say nothing
    // about the save.
    ASSERT_TRUE(Avisos().isEmpty());
    const QString tipoLogr = f->CodigosCombo(f->cmbCd_Tp_Logr_OrgParc).value(0);
    GravaERecarrega();

    const QString k = chave;
    // The loaded organisation must come back unchanged, with its code 001 and its mixed-case
    // street, beside the new one with the unpadded code 2. Fields never entered are saved empty.
    EXPECT_EQ(Linhas("lprax079"),
              (QStringList{QStringLiteral("lprax079: unidade_id=") + k +
                               QStringLiteral("|cod_orgparceira=001|cnpj=11222333000181|volk=|nome=ONG VIDA|"
                                              "cd_tp_logr=081|logradouro=Rua Direita|numero=5|complemento=|bairro=Se|"
                                              "cod_cep=01002000|cod_mun=355030|ddd_tel=11|telefone=31110000|ddd_fax=|"
                                              "fax=|e_mail=ong@vida.org|no_url=www.vida.org"),
                           QStringLiteral("lprax079: unidade_id=") + k +
                               QStringLiteral("|cod_orgparceira=2|cnpj=46395000000139|volk=|nome=ONG NOVA|cd_tp_logr=") +
                               tipoLogr +
                               QStringLiteral("|logradouro=RUA DIREITA|numero=7|complemento=|bairro=SE|cod_cep=01002000|"
                                              "cod_mun=355030|ddd_tel=11|telefone=31112222|ddd_fax=|fax=|"
                                              "e_mail=parceira@ong.org|no_url=")}))
        << Linhas("lprax079").join(u'\n').toStdString();
    // The name "PONTO 2077353" is the one EntraPonto built. The name and state of the municipality
    // are not in the row, only its code.
    EXPECT_EQ(Linhas("lprax078"),
              (QStringList{QStringLiteral("lprax078: unidade_id=") + k +
                               QStringLiteral("|volk=2077346|nome_fanta=UBS CENTRO|cod_mun=355030"),
                           QStringLiteral("lprax078: unidade_id=") + k +
                               QStringLiteral("|volk=2077353|nome_fanta=PONTO 2077353|cod_mun=355030")}))
        << Linhas("lprax078").join(u'\n').toStdString();

    // Deleting loaded items queues their journal entries.
    ASSERT_EQ(Organizacoes().size(), 2);
    ASSERT_EQ(Pontos().size(), 2);
    // The load lists them in its own order: the new ones are found by key.
    for (int no = 0; no < Organizacoes().size(); ++no)
        ArvoreItens(f->vstOrganizacaoParceira)->DefineMarcado(no, Organizacoes()[no].nome == QLatin1String("ONG NOVA"));
    // Answers the question of the deletion with yes. It is set anew before each of the two clicks.
    respostas = {1};
    Clica(f->btnExcluiOrgParceira);
    for (int no = 0; no < Pontos().size(); ++no)
        ArvoreItens(f->vstPontoTelessaude)->DefineMarcado(no, Pontos()[no].volk == QLatin1String("2077353"));
    respostas = {1};
    Clica(f->btnExcluiPontoTelessaude);
    // The entries follow the order of the deletions and carry the key of the item within its list:
    // the organisation's code 2 and the point's registry number. The unticked items, 001 and
    // 2077346, must not appear.
    EXPECT_EQ(Exclusoes(), (QStringList{QStringLiteral("LPRAX079:2|"), QStringLiteral("LPRAX078:2077353|")}));
}

} // namespace
