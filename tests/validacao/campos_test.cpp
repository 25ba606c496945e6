// The handlers that react as the user leaves or changes a field of the
// establishment editor, driven by real focus moves on the editor shown in
// Incluir: municipality and agency names, the residence capacities, the
// focus moves, the dental installation, the provider type and the
// philanthropy question, the changes that empty neighbouring fields, the
// internet connection, and the editor's own Gravar.
#include "CamposFixture.h"
#include "GravacaoFixture.h"

#include "uArvoreItens.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// A wrong name and a widget of another type both give null here. The failure noted is not fatal,
// since a function that returns a value can't use ASSERT, so callers must check the pointer before
// they use it.
QLineEdit *Edit(TfrmModBasico *f, const char *nome)
{
    auto *e = f->findChild<QLineEdit *>(QLatin1String(nome));
    EXPECT_NE(e, nullptr) << nome;
    return e;
}

} // namespace

// ---- Municipality codes ---------------------------------------------------------

TEST_F(CamposTest, MunicipalityCodeFillsNameAndStateOrEmptiesThemAndMovesTheFocusWhenFound)
{
    // One row for each group of the form: the code edit, the name and state edits its handler
    // fills, and the widget that takes the focus once the code is found. The widgets are looked up
    // by name, so a new group needs just a new row.
    const struct {
        const char *codigo, *nome, *uf, *foco;
    } edits[] = {
        {"edtCdMun", "edtNomeMun", "edtUf", "edtCep"},
        {"edtCdMunSrvRefDialise", "edtNmMunSrvRefDialise", "edtUfSrvRefDialise", "btnPesqSrvRefDialise"},
        {"edtCdMunSrvRefQuimio", "edtNmMunSrvRefQuimio", "edtUfSrvRefQuimio", "btnPesqSrvRefQuimio"},
        {"edtCdMunSrvRefHemo", "edtNmMunSrvRefHemo", "edtUfSrvRefHemo", "btnPesqSrvRefHemo"},
        {"edtCdMunResTer", "edtNomeMunResTer", "edtUfResTerap", "edtCepResTer"},
        {"edtCod_Mun_OrgParc", "edtNome_Mun_OrgParc", "edtUF_OrgParc", "edtCep_OrgParc"},
        {"edtCo_municipio_Unid_Acol", "edtNo_municipio_Unid_Acol", "edtUF_municipio_Unid_Acol",
         "edtCo_cep_Unid_Acol"},
        {"edtCodMun_EndComp", "edtNm_mun_EndComp", "edtUF_EndComp", "edtCep_EndComp"},
    };
    const struct {
        const char *codigo;
        bool achado;
    } codigos[] = {
        {"355030", true},  // a municipality
        {"999999", false}, // no such code
        {"350000", false}, // the state's own row
        {"", false},
    };
    // Eight groups by four codes make 32 moves on the same editor, so each pass sets up its own
    // starting values.
    for (const auto &e : edits) {
        for (const auto &c : codigos) {
            SCOPED_TRACE(std::string(e.codigo) + " " + c.codigo);
            QLineEdit *codigo = Edit(f.get(), e.codigo);
            QLineEdit *nome = Edit(f.get(), e.nome);
            QLineEdit *uf = Edit(f.get(), e.uf);
            auto *destino = f->findChild<QWidget *>(QLatin1String(e.foco));
            ASSERT_TRUE(codigo && nome && uf && destino);
            // Old values go in first. Without them a handler that did nothing would pass the cases
            // that expect empty fields.
            nome->setText(QStringLiteral("ANTERIOR"));
            uf->setText(QStringLiteral("XX"));
            Foca(codigo);
            codigo->setText(QString::fromLatin1(c.codigo));
            // The user moves on to the name edit beside the code.
            Sai(codigo, nome);
            EXPECT_EQ(codigo->text(), QString::fromLatin1(c.codigo));
            EXPECT_EQ(nome->text(), c.achado ? QStringLiteral("SAO PAULO") : QString());
            EXPECT_EQ(uf->text(), c.achado ? QStringLiteral("SP") : QString());
            // The move asked for the name edit. A code that was found must take the focus on from
            // there; one that was not found, 999999 for example, must leave it where the user put
            // it.
            EXPECT_TRUE(FocoEm(c.achado ? destino : nome)) << Foco()->objectName().toStdString();
        }
    }
    // An unknown code empties the fields without a word: no box may mention the municipality.
    // Boxes about other matters are not judged here.
    EXPECT_TRUE(Mensagens().filter(QStringLiteral("Município")).isEmpty());
}

TEST_F(CamposTest, RegulationCentreCodeSharesTheHandlerAndChangesNothing)
{
    f->edtNome_Mun_CentralReg->setText(QStringLiteral("ANTERIOR"));
    f->edtUf_CentralReg->setText(QStringLiteral("XX"));
    f->EdtCod_Mun_CentralReg->setText(QStringLiteral("355030"));
    // The handler is called directly with this edit as its sender. 355030 is a code that fills the
    // other groups, so the unchanged texts show that the handler leaves this edit out, not that
    // the code is unknown.
    f->edtCdMunExit(f->EdtCod_Mun_CentralReg);
    EXPECT_EQ(f->edtNome_Mun_CentralReg->text(), QStringLiteral("ANTERIOR"));
    EXPECT_EQ(f->edtUf_CentralReg->text(), QStringLiteral("XX"));
}

TEST_F(CamposTest, ChangingTheMunicipalityEmptiesVillagePoloAndDsei)
{
    // The hidden codes and the visible names are both filled, because a code left behind an empty
    // name would still belong to the old municipality.
    f->FCodAldeia = QStringLiteral("0000000001");
    f->FCodPoloBase = QStringLiteral("0000000002");
    f->edtAldeia->setText(QStringLiteral("ALDEIA"));
    f->edtPoloBase->setText(QStringLiteral("POLO"));
    f->edtDsei->setText(QStringLiteral("DSEI"));
    Foca(f->edtCdMun);
    // One typed digit is enough, and the edit is not left: the fields are emptied by the change
    // itself, before the new code is complete.
    QTest::keyClick(f->edtCdMun, Qt::Key_3);
    EXPECT_TRUE(f->FCodAldeia.isEmpty());
    EXPECT_TRUE(f->FCodPoloBase.isEmpty());
    for (QLineEdit *e : {f->edtAldeia, f->edtPoloBase, f->edtDsei})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
}

// ---- Agency ---------------------------------------------------------------------------

TEST_F(CamposTest, AgencyNameComesFromTheBankChosenAndTheNumberTyped)
{
    // The third case types the same number as the first, so its empty name comes from the missing
    // bank and not from an unknown agency.
    const struct {
        const char *banco, *agencia, *nome;
    } casos[] = {
        {"001", "1234", "AGENCIA CENTRO"},
        {"001", "9999", ""},
        {nullptr, "1234", ""}, // no bank chosen
    };
    // The combo needs its list before PosicionaCombo can find a bank in it.
    f->CarregaComboCodigos(f->cmbBancos, 1001380);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.agencia);
        // Drops the bank of the case before. Otherwise the case without a bank would still have
        // 001 chosen and find agency 1234.
        f->cmbBancos->setCurrentIndex(-1);
        if (c.banco) {
            ASSERT_TRUE(f->PosicionaCombo(f->cmbBancos, QString::fromLatin1(c.banco)));
        }
        f->edtNmAgencia->setText(QStringLiteral("ANTERIOR"));
        Foca(f->edtAgencia);
        f->edtAgencia->setText(QString::fromLatin1(c.agencia));
        Sai(f->edtAgencia, f->edtContaCorrente);
        EXPECT_EQ(f->edtNmAgencia->text(), QString::fromUtf8(c.nome));
    }
}

// ---- Therapeutic residence entry -------------------------------------------------

TEST_F(CamposTest, TotalCapacityIsTheSumOfTwoWholeNumbersElseEmpty)
{
    // Spaces around a number are accepted, so " 5" and "3 " give 8. An empty, non-numeric or
    // fractional value on either side empties the total, while two zeros are a real sum and give
    // 0.
    const struct {
        const char *masculina, *feminina, *total;
    } casos[] = {
        {"5", "3", "8"}, {"5", "", ""}, {"", "3", ""}, {"", "", ""}, {"5", "x", ""},
        {" 5", "3 ", "8"}, {"0", "0", "0"}, {"2.5", "1", ""},
    };
    // Leaving either capacity recomputes it, and so does leaving the other
    // edits that share the male capacity's handler.
    const QList<QPair<QLineEdit *, QLineEdit *>> saidas = {
        {f->edtCapResMasc, f->edtCapResFem},
        {f->edtCapResFem, f->edtDtAtivResTerap},
        {f->edtNu_vagas_Aten_Psico, f->edtCPF_prof_Aten_Psico},
        {f->edtnu_vagas_existentes_RegimeResid, f->edtnu_vagas_wux_RegimeResid},
        {f->edtnu_vagas_wux_RegimeResid, f->edtnu_vagas_existentes_RegimeResid},
        {f->edtNu_vagas_Unid_Acol, f->edtNu_CNPJ_Ong_Unid_Acol},
    };
    // Six ways out by eight pairs of values. The second edit of a pair is just where the focus
    // goes; the vacancy edits take no part in the sum, they merely set off the same calculation.
    for (const auto &[de, para] : saidas) {
        for (const auto &c : casos) {
            SCOPED_TRACE(de->objectName().toStdString() + " " + c.masculina + "+" + c.feminina);
            f->edtCapResMasc->setText(QString::fromLatin1(c.masculina));
            f->edtCapResFem->setText(QString::fromLatin1(c.feminina));
            // 99 is not the result of any case, so a total that was not recomputed shows up as a
            // failure, also where an empty one is expected.
            f->edtTotalCapac->setText(QStringLiteral("99"));
            Sai(de, para);
            EXPECT_EQ(f->edtTotalCapac->text(), QString::fromLatin1(c.total));
        }
    }
    Mensagens();
}

TEST_F(CamposTest, LeavingTheReferenceNameOrAPartnerNameKeepsTheTrimmedReferenceName)
{
    for (QLineEdit *de : {f->edtNmRefResTer, f->edtNome_Ong_ResTer, f->edtNome_Ong_Aten_Psico,
                          f->edtNome_Ong_Unid_Acol}) {
        SCOPED_TRACE(de->objectName().toStdString());
        // Emptied for each edit, or the name kept by the previous pass would satisfy the check
        // even if this edit's handler did nothing.
        f->FNmReferenciaNova.clear();
        // The text goes into the reference edit whichever edit is left: leaving a partner's name
        // must read this field, not its own. The spaces at both ends must be gone from the kept
        // name, while the inner ones stay.
        f->edtNmRefResTer->setText(QStringLiteral("  CASA DAS FLORES "));
        Sai(de, de == f->edtNome_Ong_Unid_Acol ? f->edtNu_vagas_Unid_Acol : f->edtNu_Residencia);
        EXPECT_EQ(f->FNmReferenciaNova, QStringLiteral("CASA DAS FLORES"));
    }
    Mensagens();
}

TEST_F(CamposTest, LeavingATelephoneMovesTheFocusToTheMaleCapacityOnlyFromTheResidencePage)
{
    // On the residence page the user is taken on to the capacities.
    Sai(f->edtTelefoneResTer, f->edtDDDTel);
    // The move asked for edtDDDTel, so the focus can be on the male capacity only because the
    // handler took it there.
    EXPECT_TRUE(FocoEm(f->edtCapResMasc)) << Foco()->objectName().toStdString();
    // The edits of other pages that share the handler keep the focus where
    // the user takes it (the pages of the regulation centres and of the
    // mobile units shown as their types would show them).
    f->pageCtrlModulos->setTabVisible(f->pageCtrlModulos->indexOf(f->tbsCentralSamu), true);
    f->pageCtrlModulos->setTabVisible(f->pageCtrlModulos->indexOf(f->tbsSamu192), true);
    // Here the second edit of a pair is both where the user goes and where the focus must remain,
    // the reverse of the check above.
    const struct {
        const char *de, *para;
    } outras[] = {
        {"edtTelefone_OrgParc", "edtDDDTel_OrgParc"},       {"edtNu_telefone_Unid_Acol", "edtCo_ddd_Unid_Acol"},
        {"edtNu_Telefone_EndComp", "edtDDDTel_EndComp"},    {"edtTelefone_CentralReg", "edtDDDTel_CentralReg"},
        {"edtChassiSamu", "edtPlacaSamu"},                  {"edtCo_Prefixo_Aeronave", "edtPlacaSamu"},
    };
    for (const auto &o : outras) {
        SCOPED_TRACE(o.de);
        QLineEdit *de = Edit(f.get(), o.de);
        QLineEdit *para = Edit(f.get(), o.para);
        ASSERT_TRUE(de && para);
        Sai(de, para);
        EXPECT_TRUE(FocoEm(para)) << Foco()->objectName().toStdString();
    }
    Mensagens();
}

TEST_F(CamposTest, LeavingTheResidencesDeleteButtonGoesToGravar)
{
    Sai(f->btnExcluiResTerap, f->btnAlteraResTerap);
    // The user's move was to the alter button; the handler overrides it.
    EXPECT_TRUE(FocoEm(f->suiBtnGravar)) << Foco()->objectName().toStdString();
}

// ---- Installations, specialised services, type and sphere -------------------------

TEST_F(CamposTest, OnlyTheExactDentalInstallationLocksAndEmptiesTheBeds)
{
    // The comparison is on the whole text, not on the number 23: another case or one extra space
    // at either end is already another installation.
    const struct {
        const char *texto;
        bool trava;
    } casos[] = {
        {"23-ODONTOLOGIA", true},   {"23-odontologia", false}, {" 23-ODONTOLOGIA", false},
        {"23-ODONTOLOGIA ", false}, {"22-OUTRA", false},       {"", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        // A locking case leaves the field read-only and empty, so both are put back before the
        // next one. The 4 is there to show whether the beds were emptied or kept.
        f->edtLeitosInstFis->setReadOnly(false);
        f->edtLeitosInstFis->setText(QStringLiteral("4"));
        Foca(f->cmbInstFisica);
        f->cmbInstFisica->setEditText(QString::fromUtf8(c.texto));
        Sai(f->cmbInstFisica, f->edtQtdInstFis);
        EXPECT_EQ(f->edtLeitosInstFis->isReadOnly(), c.trava);
        EXPECT_EQ(f->edtLeitosInstFis->text(), c.trava ? QString() : QStringLiteral("4"));
    }
    // Another installation afterwards opens the field again.
    f->cmbInstFisica->setEditText(QStringLiteral("23-ODONTOLOGIA"));
    // The loop above unlocks the field itself before each case and so can't show that the handler
    // does. From here on nothing but cmbInstFisicaExit touches the lock, first closing it and then
    // opening it again.
    f->cmbInstFisicaExit();
    ASSERT_TRUE(f->edtLeitosInstFis->isReadOnly());
    f->cmbInstFisica->setEditText(QStringLiteral("22-OUTRA"));
    f->cmbInstFisicaExit();
    EXPECT_FALSE(f->edtLeitosInstFis->isReadOnly());
}

TEST_F(CamposTest, SphereAndTypeDecideProviderTypeAndThePhilanthropyQuestion)
{
    // The provider type of sphere 03 with tax retention 10 is a philanthropic
    // entity; the question is open for a general hospital only.
    const struct {
        const char *esfera, *retencao, *prestador;
    } esferas[] = {
        {"03", "10", "FILANTROPICO COM CNAS VALIDO"},
        {"03", nullptr, ""},
        {nullptr, "10", ""},
    };
    // The type stays at 05 for all three cases, so a closed question can come from the sphere and
    // the retention alone.
    ASSERT_TRUE(f->PosicionaCombo(f->cmbTpUnidade, QStringLiteral("05")));
    for (const auto &e : esferas) {
        SCOPED_TRACE(std::string(e.esfera ? e.esfera : "-") + "/" + (e.retencao ? e.retencao : "-"));
        // Both combos are emptied first, because a case with nullptr sets nothing and would
        // otherwise keep the choice of the case before.
        f->cmbEsferaAdm->setCurrentIndex(-1);
        f->cmbRetTributos->setCurrentIndex(-1);
        if (e.esfera) {
            ASSERT_TRUE(f->PosicionaCombo(f->cmbEsferaAdm, QString::fromLatin1(e.esfera)));
        }
        if (e.retencao) {
            ASSERT_TRUE(f->PosicionaCombo(f->cmbRetTributos, QString::fromLatin1(e.retencao)));
        }
        // The starting state is an old provider with the question open and answered. A case that
        // closes it must therefore replace the text, disable the group and drop the answer; the
        // one that leaves it open must keep answer 0.
        f->pnlTipoPrestador->setText(QStringLiteral("ANTERIOR"));
        f->rdgFl_Adesao_Filantrop->setEnabled(true);
        f->rdgFl_Adesao_Filantrop->DefineItemIndex(0);
        Sai(f->cmbEsferaAdm, f->cmbNatOrg);
        EXPECT_EQ(f->pnlTipoPrestador->text(), QString::fromLatin1(e.prestador));
        // The question is expected open exactly when the case names a provider: 03 with 10 keeps
        // it enabled with item 0, and the two incomplete cases give disabled and -1.
        const bool aberta = *e.prestador != '\0';
        EXPECT_EQ(f->rdgFl_Adesao_Filantrop->isEnabled(), aberta);
        EXPECT_EQ(f->rdgFl_Adesao_Filantrop->ItemIndex(), aberta ? 0 : -1);
    }

    // The philanthropic provider stays; leaving the type decides alone.
    ASSERT_TRUE(f->PosicionaCombo(f->cmbEsferaAdm, QStringLiteral("03")));
    ASSERT_TRUE(f->PosicionaCombo(f->cmbRetTributos, QStringLiteral("10")));
    // The last case left no provider. Choosing 03 and 10 again and showing the provider restores
    // it, so that in the cases below the type is the one thing that varies.
    f->MostraTipoPrestador();
    const struct {
        const char *tipo;
        bool aberta;
    } tipos[] = {{"05", true}, {"22", false}, {"05", true}};
    // Type 05 comes back after 22 to show that the question opens again and is not closed for
    // good.
    for (const auto &t : tipos) {
        SCOPED_TRACE(t.tipo);
        ASSERT_TRUE(f->PosicionaCombo(f->cmbTpUnidade, QString::fromLatin1(t.tipo)));
        // Starts from the opposite of what is expected, so the check passes only if leaving the
        // type really changed the state.
        f->rdgFl_Adesao_Filantrop->setEnabled(!t.aberta);
        Sai(f->cmbTpUnidade, f->edtNoVolk);
        EXPECT_EQ(f->rdgFl_Adesao_Filantrop->isEnabled(), t.aberta);
    }
    Mensagens();
}

TEST_F(CamposTest, ChangingTheProvidersNumberEmptiesItsName)
{
    // The name has to be set before the number, since the change of the number is what empties it.
    // No focus move is involved.
    f->edtDsPrestSrvEsp->setText(QStringLiteral("TERCEIRO"));
    f->edtVolkPrest->setText(QStringLiteral("1234567"));
    EXPECT_TRUE(f->edtDsPrestSrvEsp->text().isEmpty());
}

// ---- Internet connection -------------------------------------------------------------

TEST_F(CamposTest, ConnectionKindOnlyWhileTheEstablishmentHasInternet)
{
    Mostra(f->rdgFL_ConexaoInternet);
    f->rdgFL_ConexaoInternet->Botao(0)->click();
    EXPECT_TRUE(f->rdgTP_ConexaoInternet->isEnabled());
    // A choice is made here so that the next answer has something to drop.
    f->rdgTP_ConexaoInternet->Botao(3)->click();
    ASSERT_EQ(f->rdgTP_ConexaoInternet->ItemIndex(), 3);
    f->rdgFL_ConexaoInternet->Botao(1)->click();
    EXPECT_FALSE(f->rdgTP_ConexaoInternet->isEnabled());
    EXPECT_EQ(f->rdgTP_ConexaoInternet->ItemIndex(), -1);
    // Going back to the first answer enables the kind again but doesn't bring item 3 back: the
    // choice was dropped, not just disabled, and the user has to choose anew.
    f->rdgFL_ConexaoInternet->Botao(0)->click();
    EXPECT_TRUE(f->rdgTP_ConexaoInternet->isEnabled());
    EXPECT_EQ(f->rdgTP_ConexaoInternet->ItemIndex(), -1);
}

// ---- Gravar ------------------------------------------------------------------------------

namespace {

// The sequence is the last character of the name, so "CASA 1" gets 1 and "CASA 2" gets 2. Names
// used together in a case should end in different characters.
TResidenciaTerapeutica Residencia(const QString &nome)
{
    TResidenciaTerapeutica r;
    r.sq_residencia = nome.right(1);
    r.nm_referencia = nome;
    return r;
}

// The residence's name is the one link between a carer and a residence here, so it is stored
// exactly as given; "casa 1" leaves "CASA 1" without a carer.
TProfResTerap Cuidador(const QString &residencia)
{
    TProfResTerap p;
    p.nm_referencia = residencia;
    p.cpf_prof = QStringLiteral("12345678909");
    p.cod_cbo = QStringLiteral("516220");
    return p;
}

} // namespace

TEST_F(CamposTest, GravarRefusesAResidenceWithoutCarersBeforeAnyCheck)
{
    const QString aviso = kAtencao + QStringLiteral("Primeiro informe o(s) profissional(is) cuidador(es) que "
                                                    "compõem a Residência Terapêutica.");
    // Every residence needs a carer of its own: two residences with one carer are refused, while
    // the order of the carers doesn't matter. Without residences there is nothing to ask for and
    // Gravar goes on.
    const struct {
        QStringList residencias, cuidadores;
        bool recusa;
    } casos[] = {
        {{QStringLiteral("CASA 1")}, {}, true},
        {{QStringLiteral("CASA 1"), QStringLiteral("CASA 2")}, {QStringLiteral("CASA 1")}, true},
        {{QStringLiteral("CASA 1")}, {QStringLiteral("casa 1")}, true}, // names compared exactly
        {{QStringLiteral("CASA 1"), QStringLiteral("CASA 2")},
         {QStringLiteral("CASA 2"), QStringLiteral("CASA 1")}, false},
        {{}, {}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.residencias.join(u',').toStdString() + " / " + c.cuidadores.join(u',').toStdString());
        // The same editor serves all cases, so residences and carers of the previous one must go
        // first.
        ArvoreItens(f->vstResidenciaTerapeutica)->Clear();
        ArvoreItens(f->vstProfResTerap)->Clear();
        for (const QString &r : c.residencias)
            AdicionaNo(f->vstResidenciaTerapeutica, Residencia(r), false);
        for (const QString &p : c.cuidadores)
            AdicionaNo(f->vstProfResTerap, Cuidador(p), false);
        mensagens.clear();
        // Nothing may be saved in any case: the form is empty. The answers
        // refuse every question the checks might ask.
        respostas = {2, 2, 2, 2, 2, 2, 2, 2};
        QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
        // Answers that no question used up are thrown away, so they can't answer a box of the next
        // case.
        respostas.clear();
        const QStringList vistas = Mensagens();
        if (c.recusa) {
            EXPECT_EQ(vistas, QStringList{aviso});
        } else {
            // The base editor's Gravar ran: its checks spoke first.
            ASSERT_FALSE(vistas.isEmpty());
            EXPECT_NE(vistas.first(), aviso);
        }
        EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004")), 0);
        // Whether the carers or the later checks stopped it, the editor must still be in the
        // inclusion it started in.
        EXPECT_EQ(f->OperacaoAtual(), 1);
    }
}

TEST_F(CamposTest, GravarSavesOnceEveryResidenceHasItsCarers)
{
    const QString chave = AbreValido();
    // The stored example must bring a residence, otherwise taking the carers away would stop
    // nothing and the refusal below could not appear.
    ASSERT_FALSE(RegistrosArvore<TResidenciaTerapeutica>(f->vstResidenciaTerapeutica).isEmpty());
    const QStringList antes = despejo(chave);

    // Without its carers the residence stops Gravar before any check or
    // question; nothing is written.
    const QList<TProfResTerap> cuidadores = RegistrosArvore<TProfResTerap>(f->vstProfResTerap);
    // The carers are copied out before the tree is cleared, because the second half of the test
    // puts these same records back.
    ASSERT_FALSE(cuidadores.isEmpty());
    ArvoreItens(f->vstProfResTerap)->Clear();
    // Typed before the refused Gravar and not again afterwards: the refusal must leave the form as
    // it was, and this same change is what the second Gravar stores.
    Digita(f->edtNomeFantasia, QStringLiteral("HOSPITAL NOVO"));
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(Mensagens(), QStringList{kAtencao + QStringLiteral("Primeiro informe o(s) profissional(is) "
                                                                 "cuidador(es) que compõem a Residência "
                                                                 "Terapêutica.")});
    // Compares the establishment's whole dump with the one taken before the change, so a partial
    // write would show as well.
    EXPECT_EQ(despejo(chave), antes);

    // With them the base editor's Gravar asks and saves.
    for (const TProfResTerap &p : cuidadores)
        AdicionaNo(f->vstProfResTerap, p, false);
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    const QStringList vistas = Mensagens();
    ASSERT_FALSE(vistas.isEmpty());
    // The first box is now the question instead of the notice about the carers, so the residence
    // check has let Gravar through.
    EXPECT_EQ(vistas.first(), QStringLiteral("Confirma ?")) << vistas.join(u'|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("select nome_fanta from lprax004 where unidade_id = '%1'").arg(chave)).trimmed(),
              QStringLiteral("HOSPITAL NOVO"))
        << vistas.join(u'|').toStdString() << log().toStdString();
}
