// The complementary addresses of the establishment editor: the checks of the
// entry in their order (with the two that also run after a failure), the
// numbering of new addresses, the deactivation refused while the address is
// in use, the reactivation and the list of services by address.
#include "AtendimentoFixture.h"

#include "uModBasico.h"
#include "uValidacao.h"

#include <functional>

namespace {

// A valid entry of the establishment's own municipality.
void Preenche(TfrmModBasico &f)
{
    // The fax fields and the deactivation date are left alone, so the base entry is an active
    // address without fax. The rows of the table below start from it and spoil what they want to
    // test.
    f.edtIdentificacao_EndComp->setText(QStringLiteral("ANEXO"));
    Escolhe(f.cmbTpLogradouro, QStringLiteral("081"));
    f.edtLogradouro_EndComp->setText(QStringLiteral("RUA AUGUSTA"));
    f.edtNumero_EndComp->setText(QStringLiteral("10"));
    f.edtComplemento_EndComp->setText(QStringLiteral("FUNDOS"));
    f.edtBairro_EndComp->setText(QStringLiteral("CONSOLACAO"));
    // This must be the municipality of the establishment from Base(), since an address in another
    // one is refused.
    f.edtCodMun_EndComp->setText(QStringLiteral("355030"));
    f.edtCep_EndComp->setText(QStringLiteral("01301-000"));
    f.edtDDDTel_EndComp->setText(QStringLiteral("11"));
    f.edtNu_Telefone_EndComp->setText(QStringLiteral("33334444"));
    f.edtemail_EndComp->setText(QStringLiteral("anexo@saude.sp.gov.br"));
    // The row DesativacaoAntesDaAtivacao depends on this date: its 31/01/2015 is exactly one day
    // earlier.
    f.edtDtAtivacao_EndComp->setText(QStringLiteral("01/02/2015"));
}

// The date is worked out from the clock because a fixed one would sooner or later stop being in
// the future. The rows call this inside their lambdas, so the day is read when the row runs and
// not when the table is built.
QString Amanha()
{
    return QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
}

// One row of the address checks: a change made to the valid entry and the boxes it must cause. The
// change is a function on the form, not a set of field values, so a row can touch several
// controls, even one outside the address entry.
struct CasoEndereco {
    const char *nome;
    std::function<void(TfrmModBasico &)> muda;
    QStringList caixas; // texts after "ATENÇÃO : \r", in order; empty when accepted
};

// Without this GoogleTest would fall back to dumping the bytes of a struct that holds a
// std::function, which says nothing in a failure message.
void PrintTo(const CasoEndereco &c, std::ostream *os) { *os << c.nome; }

class EnderecoTest : public AtendimentoTest, public ::testing::WithParamInterface<CasoEndereco> {};

TEST_P(EnderecoTest, EntradaDasCaixasOuDoItem)
{
    abreAlterar();
    const CasoEndereco c = GetParam();
    // The valid entry goes in first and the row's change on top of it; the other way round
    // Preenche would overwrite most of the changes.
    Preenche(*f);
    c.muda(*f);
    clica(f->btnIncluiEndComp);
    QStringList esperadas;
    for (const QString &t : c.caixas)
        esperadas << atencao(t);
    // Both the texts and their order are compared. For an accepted row the expected list is empty,
    // so this line also proves that no box was shown.
    EXPECT_EQ(caixas(), esperadas);
    if (!c.caixas.isEmpty()) {
        EXPECT_EQ(nos(f->vstEnderecoComplementar), 0);
        // A refused entry keeps what was typed, so the user can correct it. The number stands for
        // the whole entry here: it must still be filled, except in the row that cleared it itself.
        EXPECT_EQ(f->edtNumero_EndComp->text().isEmpty(), QString::fromLatin1(c.nome) == "SemNumero");
        return;
    }
    ASSERT_EQ(nos(f->vstEnderecoComplementar), 1);
    const TEnderecoComplementar e = RegistroNo<TEnderecoComplementar>(f->vstEnderecoComplementar, 0);
    // The list was empty, so numbering starts at 1.
    EXPECT_EQ(e.Cod_EndCompl, QStringLiteral("1"));
    EXPECT_EQ(e.identificacao, QStringLiteral("ANEXO"));
    // The type of street may be left out and is then stored empty. A text that is no item is
    // another matter: the row TipoLogradouroDigitado expects a box for it.
    EXPECT_EQ(e.cd_tp_logr, QString::fromLatin1(c.nome) == "SemTipoLogradouro" ? QString() : QStringLiteral("081"));
    EXPECT_EQ(e.cod_mun, QStringLiteral("355030"));
    EXPECT_EQ(e.dt_ativacao, QStringLiteral("01/02/2015"));
    EXPECT_TRUE(e.dt_desativacao.isEmpty());
    EXPECT_EQ(e.usuario, QString::fromLatin1(kUsuarioTeste));
    EXPECT_FALSE(e.Inalterado);
    EXPECT_EQ(celula(f->vstEnderecoComplementar, 0, 0), QStringLiteral("ANEXO"));
    EXPECT_EQ(celula(f->vstEnderecoComplementar, 0, 4), QStringLiteral("01/02/2015"));
    // The new address may be chosen for a specialised service.
    EXPECT_EQ(f->cmbEnderecoComp->itemText(f->cmbEnderecoComp->count() - 1), QStringLiteral("1-ANEXO"));
    // The combo shows "1-ANEXO" while its code is kept in a separate list. The two must grow
    // together, or a chosen position would give the code of another address.
    EXPECT_EQ(f->CodigosCombo(f->cmbEnderecoComp).last(), QStringLiteral("1"));
    EXPECT_TRUE(f->edtIdentificacao_EndComp->text().isEmpty());
    EXPECT_TRUE(f->ListaAlterada(f->vstEnderecoComplementar));
}

using F = TfrmModBasico;

// Most rows spoil one thing and expect one box. The rows that spoil two things fix the order of
// the boxes, and show that the area code and number pairs are still checked after an earlier check
// has failed.
INSTANTIATE_TEST_SUITE_P(
    Verificacoes, EnderecoTest,
    ::testing::Values(
        CasoEndereco{"Aceito", [](F &) {}, {}},
        // Blank fax fields are allowed as blank telephone fields are.
        CasoEndereco{"SemTelefoneNemFax", [](F &f) { f.edtDDDTel_EndComp->clear(); f.edtNu_Telefone_EndComp->clear(); }, {}},
        CasoEndereco{"SemIdentificacao", [](F &f) { f.edtIdentificacao_EndComp->setText(QStringLiteral("  ")); },
                     {QStringLiteral("Identificação do Endereço Complementar não informada.")}},
        CasoEndereco{"TipoLogradouroDigitado", [](F &f) { f.cmbTpLogradouro->setEditText(QStringLiteral("082-AV")); },
                     {QStringLiteral("Tipo de logradouro inválido.")}},
        CasoEndereco{"SemTipoLogradouro", [](F &f) { f.cmbTpLogradouro->setCurrentIndex(-1); }, {}},
        CasoEndereco{"SemLogradouro", [](F &f) { f.edtLogradouro_EndComp->clear(); },
                     {QStringLiteral("Logradouro não informado.")}},
        CasoEndereco{"SemNumero", [](F &f) { f.edtNumero_EndComp->clear(); },
                     {QStringLiteral("Número do Logradouro não informado.")}},
        CasoEndereco{"SemBairro", [](F &f) { f.edtBairro_EndComp->clear(); }, {QStringLiteral("Bairro não informado.")}},
        CasoEndereco{"SemMunicipio", [](F &f) { f.edtCodMun_EndComp->clear(); },
                     {QStringLiteral("Município não informado.")}},
        CasoEndereco{"OutroMunicipio", [](F &f) {
                         // The postal code changes along with the municipality, so that what the
                         // row tests is the difference from the establishment and not a postal
                         // code that fits neither.
                         f.edtCodMun_EndComp->setText(QStringLiteral("350950"));
                         f.edtCep_EndComp->setText(QStringLiteral("13010000"));
                     },
                     {QStringLiteral("O Município do Endereço Complementar não pode ser diferente do Município do "
                                     "Estabelecimento.")}},
        CasoEndereco{"MunicipioInexistente", [](F &f) {
                         // The establishment's own field gets the same unknown code. With the
                         // address alone changed, the two would differ and the box of the row
                         // above would come up instead.
                         f.edtCdMun->setText(QStringLiteral("359999"));
                         f.edtCodMun_EndComp->setText(QStringLiteral("359999"));
                     },
                     {QStringLiteral("Município inválido.")}},
        CasoEndereco{"SemCep", [](F &f) { f.edtCep_EndComp->clear(); }, {QStringLiteral("CEP não informado.")}},
        CasoEndereco{"CepDeOutroMunicipio", [](F &f) { f.edtCep_EndComp->setText(QStringLiteral("13010000")); },
                     {QStringLiteral("CEP inválido ou incompatível com o município informado.")}},
        CasoEndereco{"DddInvalido", [](F &f) { f.edtDDDTel_EndComp->setText(QStringLiteral("1A")); },
                     {QStringLiteral("DDD do telefone inválido.")}},
        CasoEndereco{"TelefoneInvalido", [](F &f) { f.edtNu_Telefone_EndComp->setText(QStringLiteral("3333-4444")); },
                     {QStringLiteral("Telefone inválido.")}},
        CasoEndereco{"DddSemTelefone", [](F &f) { f.edtNu_Telefone_EndComp->clear(); },
                     {QStringLiteral("Você deve informar também o telefone.")}},
        // The telephone's pair is checked after any failure: two boxes.
        CasoEndereco{"SemBairroEDddSemTelefone", [](F &f) {
                         // The area code 11 stays from Preenche while the number is cleared, so
                         // the pair is incomplete besides the missing district.
                         f.edtBairro_EndComp->clear();
                         f.edtNu_Telefone_EndComp->clear();
                     },
                     {QStringLiteral("Bairro não informado."), QStringLiteral("Você deve informar também o telefone.")}},
        CasoEndereco{"DddInvalidoSemTelefone", [](F &f) {
                         // Here both boxes concern the telephone: the area code has a letter in
                         // it, and it still counts as filled when the pair is checked, so the
                         // missing number is reported too.
                         f.edtDDDTel_EndComp->setText(QStringLiteral("X1"));
                         f.edtNu_Telefone_EndComp->clear();
                     },
                     {QStringLiteral("DDD do telefone inválido."), QStringLiteral("Você deve informar também o telefone.")}},
        CasoEndereco{"DddFaxInvalido", [](F &f) {
                         // A valid number is given with the bad area code; without it the
                         // incomplete pair would add a second box.
                         f.edtDDDFax_EndComp->setText(QStringLiteral("X"));
                         f.edtNu_Fax_EndComp->setText(QStringLiteral("33335555"));
                     },
                     {QStringLiteral("DDD do Fax inválido.")}},
        CasoEndereco{"FaxInvalido", [](F &f) { f.edtNu_Fax_EndComp->setText(QStringLiteral("FAX")); },
                     {QStringLiteral("Fax inválido.")}},
        CasoEndereco{"DddFaxSemFax", [](F &f) { f.edtDDDFax_EndComp->setText(QStringLiteral("11")); },
                     {QStringLiteral("Você deve informar também o Fax.")}},
        CasoEndereco{"SemLogradouroEDddSemFax", [](F &f) {
                         f.edtLogradouro_EndComp->clear();
                         f.edtDDDFax_EndComp->setText(QStringLiteral("11"));
                     },
                     {QStringLiteral("Logradouro não informado."), QStringLiteral("Você deve informar também o Fax.")}},
        CasoEndereco{"DddsSemNumeros", [](F &f) {
                         // Neither pair stops the other: with both numbers missing there are two
                         // boxes, the telephone before the fax.
                         f.edtNu_Telefone_EndComp->clear();
                         f.edtDDDFax_EndComp->setText(QStringLiteral("11"));
                     },
                     {QStringLiteral("Você deve informar também o telefone."),
                      QStringLiteral("Você deve informar também o Fax.")}},
        CasoEndereco{"SemAtivacao", [](F &f) { f.edtDtAtivacao_EndComp->clear(); },
                     {QStringLiteral("Data de Ativação do Endereço Complementar não informada.")}},
        CasoEndereco{"AtivacaoInvalida", [](F &f) { f.edtDtAtivacao_EndComp->setText(QStringLiteral("31/02/2015")); },
                     {QStringLiteral("Data de Ativação inválida.")}},
        CasoEndereco{"AtivacaoFutura", [](F &f) { f.edtDtAtivacao_EndComp->setText(Amanha()); },
                     {QStringLiteral("Data de ativação não pode ser maior que a Data Atual.")}},
        CasoEndereco{"DesativacaoInvalida", [](F &f) { f.edtDtDesativacao_EndComp->setText(QStringLiteral("32/01/2016")); },
                     {QStringLiteral("Data de Desativação inválida.")}},
        CasoEndereco{"DesativacaoFutura", [](F &f) { f.edtDtDesativacao_EndComp->setText(Amanha()); },
                     {QStringLiteral("Data de Desativação não pode ser maior que a Data Atual.")}},
        CasoEndereco{"DesativacaoAntesDaAtivacao",
                     [](F &f) { f.edtDtDesativacao_EndComp->setText(QStringLiteral("31/01/2015")); },
                     {QStringLiteral("Data de desativação não pode ser menor que a data de ativação.")}}),
    [](const ::testing::TestParamInfo<CasoEndereco> &i) { return std::string(i.param.nome); });

// Builds an address record to be written with the establishment, without passing through the entry
// and its checks. The key must be that of Base(). Left at its default, desativacao gives an active
// address; with a date the address is loaded as deactivated.
TEnderecoComplementar Endereco(const QString &codigo, const QString &identificacao, const QString &desativacao = {})
{
    TEnderecoComplementar e;
    e.unidade_id = QStringLiteral("3550302077345");
    e.Cod_EndCompl = codigo;
    e.identificacao = identificacao;
    e.cd_tp_logr = QStringLiteral("081");
    e.logradouro = QStringLiteral("RUA ") + identificacao;
    e.numero = QStringLiteral("1");
    e.bairro = QStringLiteral("CENTRO");
    e.cod_mun = QStringLiteral("355030");
    e.cod_cep = QStringLiteral("01301000");
    e.dt_ativacao = QStringLiteral("01/02/2015");
    e.dt_desativacao = desativacao;
    e.usuario = QStringLiteral("TESTE");
    return e;
}

// The same establishment is written twice, with different address codes, to cover both ways a new
// code is found.
TEST_F(AtendimentoTest, EnderecoNumeracaoEIdentificacaoRepetida)
{
    // With codes 1 and 2 stored, the count gives 2 + 1 = 3, which is free. With 1 and 3 stored it
    // gives 3 again, but that is taken, so the new address must get 4.
    for (const auto &codigos : {QStringList{"1", "2"}, QStringList{"1", "3"}}) {
        TEstabelecimento e = Base();
        for (const QString &c : codigos)
            e.EnderecosComplementares << Endereco(c, QStringLiteral("PREDIO ") + c);
        // Both rounds write the same key as a new establishment, so the row of the round before
        // has to go first. The two nodes asserted below also show that no address of the earlier
        // round was loaded along.
        executa(QStringLiteral("delete from lprax004"));
        abreAlterar(e);
        ASSERT_EQ(nos(f->vstEnderecoComplementar), 2);
        // The saved addresses and the main one in the services' combo.
        EXPECT_EQ(f->cmbEnderecoComp->count(), 3);
        Preenche(*f);
        // The blanks around the name are deliberate: " PREDIO 2 " must be recognised as the stored
        // "PREDIO 2".
        f->edtIdentificacao_EndComp->setText(QStringLiteral(" PREDIO ") + codigos.last() + u' ');
        clica(f->btnIncluiEndComp);
        EXPECT_EQ(caixas(), QStringList{atencao(QStringLiteral("Já existe um Endereço Complementar cadastrado com essa "
                                                              "identificação. Favor informar outra identificação."))});
        // Filling the entry again puts ANEXO in place of the repeated name, which neither stored
        // address uses.
        Preenche(*f);
        clica(f->btnIncluiEndComp);
        ASSERT_EQ(nos(f->vstEnderecoComplementar), 3);
        // The count plus one, raised while taken.
        EXPECT_EQ(RegistroNo<TEnderecoComplementar>(f->vstEnderecoComplementar, 2).Cod_EndCompl,
                  codigos.last() == QLatin1String("2") ? QStringLiteral("3") : QStringLiteral("4"));
        // The edit is left without saving, so that the next round can open the establishment with
        // Alterar again.
        f->suiBtnCancelarClick();
        mensagens.clear();
    }
}

// Two addresses are in use for different reasons: the first by a specialised service in the
// editor's list, the second by a team's row in the database. Neither may be deactivated until its
// use ends, which is then tried for the first.
TEST_F(AtendimentoTest, EnderecoEmUsoNaoDesativado)
{
    TEstabelecimento e = Base();
    e.EnderecosComplementares << Endereco(QStringLiteral("1"), QStringLiteral("ANEXO"))
                              << Endereco(QStringLiteral("2"), QStringLiteral("POSTO"));
    // Written directly and not with abreAlterar, because the rows of the team go in between the
    // write and the opening.
    ASSERT_TRUE(cad->GravaDadosEstabelecimento(1, e, false, nullptr, false, QString(), false));
    // A riverside team's support unit at the second address.
    insere("nprax046", {{"tp_equipe", "01"}});
    // The team and its support row share the key 355030, 0001, 00000001, and cod_endcompl 2 in the
    // second row is what ties the team to the address POSTO.
    insere("lprax037", {{"cod_mun", "355030"}, {"cod_area", "0001"}, {"seq_equipe", "00000001"},
                        {"tp_equipe", "01"}, {"unidade_id", "3550302077345"}});
    insere("lprax095", {{"cod_mun", "355030"}, {"cod_area", "0001"}, {"seq_equipe", "00000001"},
                        {"cod_endcompl", "2"}, {"unidade_id", "3550302077345"}});
    abre(f->suiBtnAlt, e.unidade_id);
    mensagens.clear();
    // A specialised service at the first address.
    TSrvEspecializado s;
    s.codservico = QStringLiteral("120");
    // The blanks at both ends are there to be removed: the list by address must show the text
    // without them.
    s.DescricaoServico = QStringLiteral("  SERVICO DE DIAGNOSTICO  ");
    s.cod_class = QStringLiteral("001");
    s.DescricaoClassificacao = QStringLiteral("CLASSIFICACAO");
    s.Cod_EndCompl = QStringLiteral("1");
    s.IdentificacaoEndCompl = QStringLiteral("1-ANEXO");
    // The service is added straight to the list and never saved, so the refusal below has to come
    // from the list as it stands in the editor.
    AdicionaNo(f->vstSrvEsp, s, false);

    // The services by address: the first address's service only.
    TSrvEspecializado proprio = s;
    // Code 0 is the establishment's main address. This copy differs from the first service in that
    // code alone, so it shows that the list by address leaves such services out.
    proprio.Cod_EndCompl = QStringLiteral("0");
    AdicionaNo(f->vstSrvEsp, proprio, false);
    // The page is brought up after both services are in the list, and the list by address is read
    // after that.
    f->pgCtrlModBas->setCurrentWidget(f->tbsEnderecoComplementar);
    ASSERT_EQ(nos(f->vstEnderecoCompXServico), 1);
    EXPECT_EQ(celula(f->vstEnderecoCompXServico, 0, 0), QStringLiteral("SERVICO DE DIAGNOSTICO"));
    EXPECT_EQ(celula(f->vstEnderecoCompXServico, 0, 1), QStringLiteral("CLASSIFICACAO"));
    EXPECT_EQ(celula(f->vstEnderecoCompXServico, 0, 2), QStringLiteral("Próprio"));
    EXPECT_EQ(celula(f->vstEnderecoCompXServico, 0, 3), QStringLiteral("1-ANEXO"));

    // Both passes run the same steps and differ in the reason for the refusal: the service for
    // node 0, the support unit for node 1.
    for (int no : {0, 1}) {
        marca(f->vstEnderecoComplementar, no);
        clica(f->btnAlteraEndComp);
        EXPECT_EQ(f->FCodigoAlteracao, 1001460);
        // The group with the deactivation date belongs to the alteration of an address; it is
        // hidden again once the alteration is taken.
        EXPECT_TRUE(f->gpbDtDesat_EndComp->isVisibleTo(f->tbsEnderecoComplementar));
        // The stored record carries just the code 355030, so the name and the state shown here
        // were looked up when the item came back into the entry.
        EXPECT_EQ(f->edtNm_mun_EndComp->text(), QStringLiteral("SAO PAULO"));
        EXPECT_EQ(f->edtUF_EndComp->text(), QStringLiteral("SP"));
        EXPECT_EQ(f->cmbTpLogradouro->currentText(), QStringLiteral("081-RUA"));
        f->edtDtDesativacao_EndComp->setText(QStringLiteral("01/03/2016"));
        clica(f->btnAlteraEndComp);
        EXPECT_EQ(caixas(),
                  (QStringList{QStringLiteral("Confirma alteração ?"),
                               atencao(no == 0 ? QStringLiteral("Esse endereço complementar não pode ser desativado "
                                                                "pois existe(m) serviço(s) especializado(s) "
                                                                "associado(s) a ele.")
                                               : QStringLiteral("Esse endereço complementar não pode ser desativado "
                                                                "pois está vinculado a unidade de apoio (Cadastro de "
                                                                "Equipes / Aba Apoio a População Ribeirinha."))}));
        // The refusal leaves the alteration open, so the user can correct the date.
        EXPECT_EQ(f->FCodigoAlteracao, 1001460);
        // A widget has focus only in the active window. On a desktop that does not activate the
        // form the second half lets the check pass.
        EXPECT_TRUE(f->edtDtDesativacao_EndComp->hasFocus() || !f->isActiveWindow());
        // The open alteration is dropped and the node unchecked before the next pass. Otherwise
        // the next click would try to confirm this alteration, or find two nodes checked and
        // refuse.
        f->DefineModoAlteracao(0);
        marca(f->vstEnderecoComplementar, no, false);
    }

    // The service moved to the main address: the deactivation is taken.
    TSrvEspecializado movido = s;
    movido.Cod_EndCompl = QStringLiteral("0");
    // Node 0 is the service at address 1, the first one added. It is checked so that AdicionaNo,
    // now called with true, replaces it instead of adding a third.
    marca(f->vstSrvEsp, 0);
    AdicionaNo(f->vstSrvEsp, movido, true);
    marca(f->vstEnderecoComplementar, 0);
    clica(f->btnAlteraEndComp);
    f->edtDtDesativacao_EndComp->setText(QStringLiteral("01/03/2016"));
    clica(f->btnAlteraEndComp);
    // The question alone, with no refusal after it: the service was the one thing holding this
    // address.
    EXPECT_EQ(caixas(), QStringList{QStringLiteral("Confirma alteração ?")});
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    EXPECT_FALSE(f->gpbDtDesat_EndComp->isVisibleTo(f->tbsEnderecoComplementar));
    const TEnderecoComplementar d = RegistroNo<TEnderecoComplementar>(f->vstEnderecoComplementar, 0);
    EXPECT_EQ(d.dt_desativacao, QStringLiteral("01/03/2016"));
    EXPECT_EQ(d.Cod_EndCompl, QStringLiteral("1"));
    // An altered address keeps its loaded mark and its text in the combo.
    EXPECT_TRUE(d.Inalterado);
    // The main address and the two others. An address deactivated during the edit stays in the
    // combo, unlike one loaded as deactivated, which the next test finds missing.
    EXPECT_EQ(f->cmbEnderecoComp->count(), 3);
}

// A deactivated address is followed through the refused reactivation, the locked entry, the
// reactivation itself and the new activation date.
TEST_F(AtendimentoTest, EnderecoReativado)
{
    TEstabelecimento e = Base();
    e.EnderecosComplementares << Endereco(QStringLiteral("1"), QStringLiteral("ANEXO"), QStringLiteral("01/03/2016"));
    abreAlterar(e);
    // Only active addresses are offered to the services.
    EXPECT_EQ(f->cmbEnderecoComp->count(), 1);
    marca(f->vstEnderecoComplementar, 0);

    // Not reactivating leaves everything as it was.
    respostas = {2};
    clica(f->btnAlteraEndComp);
    const QString pergunta = atencao(QStringLiteral("Esse endereço está desativado, não poderá ser alterado enquanto "
                                                    "não for reativado. Deseja reativar o endereço ?"));
    EXPECT_EQ(caixas(), QStringList{pergunta});
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    EXPECT_TRUE(f->edtIdentificacao_EndComp->text().isEmpty());
    // The panel must not be locked by a reactivation that was turned down, or no new address could
    // be typed.
    EXPECT_TRUE(f->pnlEndCompl_Dados->isEnabled());

    clica(f->btnAlteraEndComp);
    EXPECT_EQ(caixas(), QStringList{pergunta});
    EXPECT_EQ(f->FCodigoAlteracao, 1001460);
    // Accepting the question loads the address but keeps both panels locked. The fields can be
    // read, and the button for reactivating is the way on.
    EXPECT_FALSE(f->pnlEndCompl_Dados->isEnabled());
    EXPECT_FALSE(f->pnlEndCompl_Datas->isEnabled());
    EXPECT_TRUE(f->btnReativarEndereco->isVisibleTo(f->tbsEnderecoComplementar));
    EXPECT_EQ(f->edtIdentificacao_EndComp->text(), QStringLiteral("ANEXO"));

    // This step reopens the dates and empties the deactivation date, but stores nothing yet; the
    // record changes with the confirmed alteration below.
    clica(f->btnReativarEndereco);
    EXPECT_EQ(caixas(), (QStringList{QStringLiteral("Confirma reativação do endereço ? "),
                                     atencao(QStringLiteral("Você deve informar a data de ativação para reativar a "
                                                            "equipe."))}));
    EXPECT_TRUE(f->pnlEndCompl_Datas->isEnabled());
    EXPECT_FALSE(f->btnReativarEndereco->isVisibleTo(f->tbsEnderecoComplementar));
    EXPECT_FALSE(f->gpbDtDesat_EndComp->isVisibleTo(f->tbsEnderecoComplementar));
    EXPECT_TRUE(DataVazia(f->edtDtDesativacao_EndComp->text()));
    // The new activation falls after the old deactivation of 01/03/2016.
    f->edtDtAtivacao_EndComp->setText(QStringLiteral("02/04/2016"));
    clica(f->btnAlteraEndComp);
    EXPECT_EQ(caixas(), QStringList{QStringLiteral("Confirma alteração ?")});
    const TEnderecoComplementar r = RegistroNo<TEnderecoComplementar>(f->vstEnderecoComplementar, 0);
    EXPECT_EQ(r.dt_ativacao, QStringLiteral("02/04/2016"));
    EXPECT_TRUE(r.dt_desativacao.isEmpty());
    // Listed again for the services; the entry open for the next address.
    EXPECT_EQ(f->cmbEnderecoComp->count(), 2);
    // Position 0 is the main address, so the reactivated one comes right after it.
    EXPECT_EQ(f->cmbEnderecoComp->itemText(1), QStringLiteral("1-ANEXO"));
    EXPECT_TRUE(f->pnlEndCompl_Dados->isEnabled());
}

// The locked entry is state of the form and not of the establishment, so it would outlast the edit
// if cancelling did not undo it.
TEST_F(AtendimentoTest, EnderecoDesativadoAbandonadoComAEdicao)
{
    TEstabelecimento e = Base();
    e.EnderecosComplementares << Endereco(QStringLiteral("1"), QStringLiteral("ANEXO"), QStringLiteral("01/03/2016"));
    abreAlterar(e);
    marca(f->vstEnderecoComplementar, 0);
    clica(f->btnAlteraEndComp);
    // The test depends on this: were the panel not locked here, the checks after the cancelling
    // would pass without proving anything.
    ASSERT_FALSE(f->pnlEndCompl_Dados->isEnabled());
    // Cancelling the edit leaves the next edit an open entry.
    f->CancelaEdicao();
    EXPECT_TRUE(f->pnlEndCompl_Dados->isEnabled());
    EXPECT_TRUE(f->pnlEndCompl_Datas->isEnabled());
    EXPECT_FALSE(f->btnReativarEndereco->isVisibleTo(f->tbsEnderecoComplementar));
    // The code of the abandoned address must not stay behind either, or the next edit would begin
    // with an address of the last one.
    EXPECT_TRUE(f->FCodEndComp.isEmpty());
    EXPECT_EQ(f->FCodigoAlteracao, 0);
}

} // namespace
