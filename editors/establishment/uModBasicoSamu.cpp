// The decentralised bases of a medical emergency regulation centre and the
// vehicles of a mobile pre-hospital emergency unit, each tied to a base of a
// regulation centre.
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDmConsultas.h"
#include "uModBasicoEnderecoItens.h"
#include "uFormularios.h"
#include "uModBasicoListas.h"
#include "uModBasicoMontagem.h"
#include "uValidacao.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Parses a dd/MM/yyyy text. A text that does not fit gives an invalid QDate, which Qt orders
// before any valid one, so the checks ask DataValida first and compare dates afterwards.
QDate Data(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// The 1 in the second field keeps the slashes in the entry's text, and the dd/MM/yyyy parse in
// Data needs them. The vessel mask further down has 0 there and drops its separators.
const QString kMascaraData = QStringLiteral("!99/99/9999;1;_");

} // namespace

// ---- Entries ------------------------------------------------------------------

void TfrmModBasico::MontaEntradaBaseDescentralizada(TMontadorPagina &m)
{
    EdtNome_CentralReg = m.Edit("EdtNome_CentralReg", QStringLiteral("Nome da Base"));
    EdtLogradouro_CentralReg = m.Edit("EdtLogradouro_CentralReg", QStringLiteral("Logradouro"));
    EdtNumero_CentralReg = m.Edit("EdtNumero_CentralReg", QStringLiteral("Número"));
    EdtComplemento_CentralReg = m.Edit("EdtComplemento_CentralReg", QStringLiteral("Complemento"));
    EdtBairro_CentralReg = m.Edit("EdtBairro_CentralReg", QStringLiteral("Bairro"));
    edtDDDTel_CentralReg = m.Edit("edtDDDTel_CentralReg", QStringLiteral("DDD"));
    edtTelefone_CentralReg = m.Edit("edtTelefone_CentralReg", QStringLiteral("Telefone"));
    edtDDDFax_CentralReg = m.Edit("edtDDDFax_CentralReg", QStringLiteral("DDD"));
    edtFax_CentralReg = m.Edit("edtFax_CentralReg", QStringLiteral("Fax"));
    edtEmail_CentralReg = m.Edit("edtEmail_CentralReg", QStringLiteral("E-mail"));
    edtNo_Url_CentralReg = m.Edit("edtNo_Url_CentralReg", QStringLiteral("URL"));
    EdtAtivacao_CentralReg = m.Edit("EdtAtivacao_CentralReg", QStringLiteral("Data de Ativação"));
    EdtDesativacao_CentralReg = m.Edit("EdtDesativacao_CentralReg", QStringLiteral("Data de Desativação"));
    // Most of these entries are created just above, but EdtCod_Mun_CentralReg and
    // edtCep_CentralReg are not. They must exist before this method runs, because the loop
    // dereferences each pointer.
    const struct {
        QLineEdit *e;
        int tamanho;
    } limites[] = {{EdtNome_CentralReg, 60},   {EdtLogradouro_CentralReg, 50}, {EdtNumero_CentralReg, 10},
                   {EdtComplemento_CentralReg, 20}, {EdtBairro_CentralReg, 40}, {EdtCod_Mun_CentralReg, 6},
                   {edtCep_CentralReg, 8},     {edtDDDTel_CentralReg, 3},     {edtTelefone_CentralReg, 8},
                   {edtDDDFax_CentralReg, 3},  {edtFax_CentralReg, 8},        {edtEmail_CentralReg, 60},
                   {edtNo_Url_CentralReg, 60}};
    for (const auto &l : limites)
        l.e->setMaxLength(l.tamanho);
    // Name and address parts are stored in capitals; e-mail and URL are left out, so their case
    // stays as typed.
    for (QLineEdit *e : {EdtNome_CentralReg, EdtLogradouro_CentralReg, EdtNumero_CentralReg, EdtComplemento_CentralReg,
                         EdtBairro_CentralReg})
        DefineMaiusculas(e);
    DefineMascara(EdtAtivacao_CentralReg, kMascaraData);
    DefineMascara(EdtDesativacao_CentralReg, kMascaraData);
    // Municipality name and state follow from the municipality code, and the alter action looks
    // them up again from it. Typing here is blocked so that they cannot drift from the code that
    // is stored.
    edtNome_Mun_CentralReg->setReadOnly(true);
    edtUf_CentralReg->setReadOnly(true);
}

void TfrmModBasico::MontaEntradaSamu(TMontadorPagina &m)
{
    edtPlacaSamu = m.Edit("edtPlacaSamu", QStringLiteral("Placa"));
    edtChassiSamu = m.Edit("edtChassiSamu", QStringLiteral("Chassi"));
    edtCo_Prefixo_Aeronave = m.Edit("edtCo_Prefixo_Aeronave", QStringLiteral("Prefixo da Aeronave"));
    EdtAtivacao_Samu = m.Edit("EdtAtivacao_Samu", QStringLiteral("Data de Ativação"));
    EdtDesativacao_Samu = m.Edit("EdtDesativacao_Samu", QStringLiteral("Data de Desativação"));
    cmbCd_Desativacao_Samu = m.Combo("cmbCd_Desativacao_Samu", QStringLiteral("Motivo da Desativação"));
    cmbCd_Desativacao_Samu->setEditable(false);
    // The position in this list is what a vehicle stores as its reason: IncluiSamu writes the
    // index, so "03-PERDA TOTAL DE UNIDADE MÓVEL" is kept as "2", not "03". Inserting or
    // reordering items would change the meaning of vehicles already stored.
    cmbCd_Desativacao_Samu->addItems({QStringLiteral("01-RENOVAÇÃO DE FROTA"),
                                      QStringLiteral("02-UNIDADE MÓVEL EM MANUTENÇÃO"),
                                      QStringLiteral("03-PERDA TOTAL DE UNIDADE MÓVEL"),
                                      QStringLiteral("04-DEPRECIAÇÃO DA FROTA")});
    // Qt selects the first item when an empty combo is filled. Without this reset a new vehicle
    // would start with reason 0, which IncluiSamu takes as a given reason and then demands a
    // deactivation date.
    cmbCd_Desativacao_Samu->setCurrentIndex(-1);
    // Seven characters hold the plate form IncluiSamu accepts: three letters and four digits.
    edtPlacaSamu->setMaxLength(7);
    edtChassiSamu->setMaxLength(30);
    edtCo_Prefixo_Aeronave->setMaxLength(10);
    for (QLineEdit *e : {edtPlacaSamu, edtChassiSamu, edtCo_Prefixo_Aeronave})
        DefineMaiusculas(e);
    DefineMascara(EdtAtivacao_Samu, kMascaraData);
    DefineMascara(EdtDesativacao_Samu, kMascaraData);
    // The vessel identifier keeps its ten digits without the separators.
    DefineMascara(edtNu_Embarca_Marinha, QStringLiteral("999-999999-9;0;_"));
    // The link to the base is held in FUnidadeIdCentral and FSeqBaseCentral; these two entries
    // merely show it. Letting the user type here would part the shown name from the keys that are
    // saved.
    edtBaseSamu->setReadOnly(true);
    edtNoMunBaseSamu->setReadOnly(true);
}

// ---- Decentralised bases ------------------------------------------------------

bool TfrmModBasico::ExisteSeqBaseDescentralizada(int sequencia) const
{
    // Sequences are kept as text and compared as text, so the number is formatted once here; a
    // stored "01" would not match 1.
    const QString s = QString::number(sequencia);
    for (const TCentralRegulacao &c : RegistrosArvore<TCentralRegulacao>(vstCentraisRegulacao))
        if (c.seq_base == s)
            return true;
    return false;
}

// The key handed to ItemUnico is the base's name alone. Two bases that differ in address but share
// ds_base are therefore duplicates, and IncluiBaseDescentralizada refuses the second.
bool TfrmModBasico::ItemUnicoBaseDescentralizada(const TCentralRegulacao &registro, bool Altera) const
{
    return ItemUnico(vstCentraisRegulacao, registro, Altera, [](const TCentralRegulacao &c) { return c.ds_base; });
}

bool TfrmModBasico::AdicionaNoBaseDescentralizada(const TCentralRegulacao &registro, bool Altera)
{
    return AdicionaNo(vstCentraisRegulacao, registro, Altera);
}

// Brings the base page back to its empty state and leaves alteration mode. It also runs at the end
// of a successful IncluiBaseDescentralizada, so the record must be complete and in the list before
// this call.
void TfrmModBasico::LimpaCamposBaseDescentralizada()
{
    InterrompeAlteracao();
    DefineModoAlteracao(0);
    // The sequence of an altered base lives outside the visible entries, so it has to be dropped
    // separately; otherwise it would outlast the base it belongs to.
    FSeqBase.clear();
    for (QLineEdit *e : {EdtNome_CentralReg, EdtLogradouro_CentralReg, EdtNumero_CentralReg, EdtComplemento_CentralReg,
                         EdtBairro_CentralReg, EdtCod_Mun_CentralReg, edtNome_Mun_CentralReg, edtUf_CentralReg,
                         edtCep_CentralReg, edtDDDTel_CentralReg, edtTelefone_CentralReg, edtDDDFax_CentralReg,
                         edtFax_CentralReg, edtEmail_CentralReg, edtNo_Url_CentralReg, EdtAtivacao_CentralReg,
                         EdtDesativacao_CentralReg})
        e->clear();
    cmbCd_Tp_Logr_CentralReg->setCurrentIndex(-1);
}

// Stores the entries as a base, new or altered. It validates, settles the sequence, builds the
// record, checks its name and then puts it in the list. Each refusal returns false before the
// entries are cleared, so the user can correct them and try again.
bool TfrmModBasico::IncluiBaseDescentralizada(bool Altera)
{
    const QString ativacao = EdtAtivacao_CentralReg->text();
    const QString desativacao = EdtDesativacao_CentralReg->text();
    // Returns the text of the first failure, or an empty string when all is well, so one attempt
    // shows one box at most. Later checks rely on earlier ones having passed.
    auto verifica = [&]() -> QString {
        // Each base record carries the establishment's sub-type code, so the sub-type must be
        // chosen first. The extra test for an empty text covers a list that holds an empty item,
        // which findText would match.
        if (cmbSubTipoUnidade->findText(cmbSubTipoUnidade->currentText(), Qt::MatchExactly) < 0 ||
            cmbSubTipoUnidade->currentText().isEmpty())
            return QStringLiteral("Antes de cadastrar a(s) base(s) descentralizada(s), você deve informar o subtipo "
                                  "do estabelecimento.");
        if (EdtNome_CentralReg->text().trimmed().isEmpty())
            return QStringLiteral("Nome da Base descentralizada não informado.");
        const QString tipo = cmbCd_Tp_Logr_CentralReg->currentText();
        // The street type is optional, but a typed text must match an item exactly; a blank one
        // passes and is not looked up.
        if (!tipo.trimmed().isEmpty() && cmbCd_Tp_Logr_CentralReg->findText(tipo, Qt::MatchExactly) < 0)
            return QStringLiteral("Tipo de logradouro inválido.");
        QString falha = VerificaLogradouroItem(EdtLogradouro_CentralReg->text().trimmed(),
                                               EdtNumero_CentralReg->text().trimmed(),
                                               EdtBairro_CentralReg->text().trimmed());
        if (!falha.isEmpty())
            return falha;
        const QString mun = EdtCod_Mun_CentralReg->text().trimmed();
        if (mun.isEmpty())
            return QStringLiteral("Município não informado.");
        falha = VerificaMunicipioCepItem(mun, edtNome_Mun_CentralReg, edtCep_CentralReg->text().trimmed());
        if (!falha.isEmpty())
            return falha;
        falha = VerificaTelefoneFaxItem(edtDDDTel_CentralReg->text().trimmed(),
                                        edtTelefone_CentralReg->text().trimmed(),
                                        edtDDDFax_CentralReg->text().trimmed(), edtFax_CentralReg->text().trimmed());
        if (!falha.isEmpty())
            return falha;
        const QDate hoje = QDate::currentDate();
        // The order matters: Data gives an invalid date for a blank or malformed text, and that
        // counts as earlier than today, so the future-date test alone would let it through.
        if (DataVazia(ativacao))
            return QStringLiteral("Data de Ativação da Base descentralizada não informada.");
        if (!DataValida(ativacao))
            return QStringLiteral("Data de Ativação da Base descentralizada inválida.");
        // Today itself is accepted; from tomorrow on the date is refused.
        if (Data(ativacao) > hoje)
            return QStringLiteral("Data de ativação da Base descentralizada não pode ser maior que a Data Atual.");
        if (!DataVazia(desativacao)) {
            if (!DataValida(desativacao))
                return QStringLiteral("Data de Desativação da Base descentralizada inválida.");
            if (Data(desativacao) > hoje)
                return QStringLiteral("Data de Desativação da Base descentralizada não pode ser maior que a Data "
                                      "Atual.");
            // Deactivation on the activation day is allowed, since equal dates pass. Both texts
            // are known to be valid dates at this point.
            if (Data(desativacao) < Data(ativacao))
                return QStringLiteral("Data de desativação da Base descentralizada não pode ser menor que a Data de "
                                      "ativação.");
        }
        return QString();
    };
    const QString falha = verifica();
    if (!falha.isEmpty()) {
        Atencao(falha);
        return false;
    }

    // An altered base keeps the sequence loaded into FSeqBase. Vehicles point to a base by centre
    // and sequence, so a new number would break that link.
    QString sequencia = FSeqBase;
    if (!Altera) {
        // The callback answers whether a candidate number is already taken in the list, so the
        // sequence of a new base is settled against the bases present.
        const int seq = ProximaSequenciaLista<TCentralRegulacao>(
            vstCentraisRegulacao, [this](int n) { return ExisteSeqBaseDescentralizada(n); });
        sequencia = QString::number(seq);
    }
    TCentralRegulacao c;
    c.seq_base = sequencia;
    c.ds_base = EdtNome_CentralReg->text();
    c.cd_subtipo = CodigoCombo(cmbSubTipoUnidade);
    c.cd_tp_logr = CodigoCombo(cmbCd_Tp_Logr_CentralReg);
    c.logradouro = EdtLogradouro_CentralReg->text();
    c.numero = EdtNumero_CentralReg->text();
    c.complemento = EdtComplemento_CentralReg->text();
    c.bairro = EdtBairro_CentralReg->text();
    c.cod_mun = EdtCod_Mun_CentralReg->text().trimmed();
    c.cod_cep = edtCep_CentralReg->text().trimmed();
    c.ddd_tel = edtDDDTel_CentralReg->text();
    c.telefone = edtTelefone_CentralReg->text();
    c.ddd_fax = edtDDDFax_CentralReg->text();
    c.fax = edtFax_CentralReg->text();
    c.e_mail = edtEmail_CentralReg->text();
    c.no_url = edtNo_Url_CentralReg->text();
    c.data_ativ = ativacao;
    // A blank entry leaves data_desativ empty instead of storing what remains of the mask, so an
    // empty field keeps meaning that the base is still active.
    if (!DataVazia(desativacao))
        c.data_desativ = desativacao;
    c.usuario = FUsuario;
    c.Inalterado = false;
    // Tested on the finished record and before the list is touched, so a duplicate leaves the tree
    // as it was.
    if (!ItemUnicoBaseDescentralizada(c, Altera)) {
        Atencao(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    if (!AdicionaNoBaseDescentralizada(c, Altera))
        return false;
    // Marking and clearing wait for AdicionaNoBaseDescentralizada to succeed. After a refusal the
    // list is not flagged and the entries stay filled.
    MarcaListaAlterada(vstCentraisRegulacao);
    LimpaCamposBaseDescentralizada();
    LimpaCamposItens();
    return true;
}

// Includes with Altera false, so a new sequence is drawn even when the entries were loaded from an
// existing base. A running alteration is interrupted first.
void TfrmModBasico::btnIncluiCentralRegClick()
{
    InterrompeAlteracao();
    IncluiBaseDescentralizada(false);
}

// Hands AlteraItemLista two steps: the first spreads the chosen record over the entries, the
// second stores the entries again through IncluiBaseDescentralizada.
void TfrmModBasico::btnAlteraCentralRegClick()
{
    AlteraItemLista<TCentralRegulacao>(
        *this, vstCentraisRegulacao, 1001550,
        [this](const TCentralRegulacao &c) {
            // Kept aside because no entry shows it; IncluiBaseDescentralizada reads it back when
            // Altera is true.
            FSeqBase = c.seq_base;
            EdtNome_CentralReg->setText(c.ds_base);
            cmbCd_Tp_Logr_CentralReg->setCurrentIndex(-1);
            // The record holds the street type's code, so its position is searched in the combo's
            // codes. An unknown code gives -1 and the text is emptied, which the validation
            // accepts because the street type is optional.
            const int i = CodigosCombo(cmbCd_Tp_Logr_CentralReg).indexOf(c.cd_tp_logr);
            if (i >= 0 && i < cmbCd_Tp_Logr_CentralReg->count())
                cmbCd_Tp_Logr_CentralReg->setCurrentIndex(i);
            else
                cmbCd_Tp_Logr_CentralReg->setEditText(QString());
            EdtLogradouro_CentralReg->setText(c.logradouro);
            EdtNumero_CentralReg->setText(c.numero);
            EdtComplemento_CentralReg->setText(c.complemento);
            EdtBairro_CentralReg->setText(c.bairro);
            EdtCod_Mun_CentralReg->setText(c.cod_mun);
            QString nome, uf;
            // The record keeps the municipality code only. Without the query module both strings
            // stay empty and the two read-only entries are shown blank.
            if (dmConsultas) {
                dmConsultas->BuscaNomeMunicipio(c.cod_mun, nome);
                dmConsultas->BuscaUfMunicipio(c.cod_mun, uf);
            }
            edtNome_Mun_CentralReg->setText(nome);
            edtUf_CentralReg->setText(uf);
            edtCep_CentralReg->setText(c.cod_cep);
            edtDDDTel_CentralReg->setText(c.ddd_tel);
            edtTelefone_CentralReg->setText(c.telefone);
            edtDDDFax_CentralReg->setText(c.ddd_fax);
            edtFax_CentralReg->setText(c.fax);
            edtEmail_CentralReg->setText(c.e_mail);
            edtNo_Url_CentralReg->setText(c.no_url);
            EdtAtivacao_CentralReg->setText(c.data_ativ);
            EdtDesativacao_CentralReg->setText(c.data_desativ);
        },
        [this](bool altera) { IncluiBaseDescentralizada(altera); });
}

void TfrmModBasico::btnExcluiCentralRegClick()
{
    ExcluiItensMarcados(vstCentraisRegulacao);
}

// ---- Mobile units ---------------------------------------------------------------

bool TfrmModBasico::ExisteSamuAtivo() const
{
    // A vehicle is active while data_desativ is an empty string. This holds because IncluiSamu
    // leaves the field untouched when the date entry is blank.
    for (const TSamu &s : RegistrosArvore<TSamu>(vstSamu))
        if (s.data_desativ.isEmpty())
            return true;
    return false;
}

// Tells whether another vehicle has this activation date. exceto names a sequence to pass over,
// and an empty one passes over nothing: with exceto "2", vehicle 2 on that date is ignored but
// vehicle 3 on it gives true. Dates are compared as text, so the caller trims them as the stored
// ones are.
bool TfrmModBasico::ExisteSamuNaData(const QString &data, const QString &exceto) const
{
    for (const TSamu &s : RegistrosArvore<TSamu>(vstSamu))
        if (s.data_ativ == data && (exceto.isEmpty() || s.Sequencia != exceto))
            return true;
    return false;
}

// Here the key is the vehicle's sequence. The rule of one vehicle per activation date is kept
// apart, by ExisteSamuNaData inside IncluiSamu.
bool TfrmModBasico::CheckNoSamu(const TSamu &registro, bool Altera) const
{
    return ItemUnico(vstSamu, registro, Altera, [](const TSamu &s) { return s.Sequencia; });
}

bool TfrmModBasico::AdicionaNoSamu(const TSamu &registro, bool Altera)
{
    return AdicionaNo(vstSamu, registro, Altera, true);
}

// Empties the vehicle page and leaves alteration mode. A successful IncluiSamu calls it last,
// since it also wipes the keys that the record was built from.
void TfrmModBasico::LimpaCamposSamu()
{
    InterrompeAlteracao();
    DefineModoAlteracao(0);
    // These hidden values tie the page to a base and to the vehicle being altered. Left behind,
    // they would attach the next vehicle to the former base.
    for (QString *p : {&FUnidadeIdCentral, &FVolkCentral, &FSeqBaseCentral, &FMunBaseCentral, &FSequenciaSamu})
        p->clear();
    for (QLineEdit *e : {edtBaseSamu, edtNoMunBaseSamu, edtPlacaSamu, edtChassiSamu, edtCo_Prefixo_Aeronave,
                         edtNu_Embarca_Marinha, EdtAtivacao_Samu, EdtDesativacao_Samu})
        e->clear();
    cmbCd_Desativacao_Samu->setCurrentIndex(-1);
}

// Stores the entries as a vehicle, new or altered: checks, a confirmation when it is being
// deactivated, the sequence, the record, the list. It returns true once the vehicle is in the
// list; a refusal or a declined confirmation leaves the entries filled.
bool TfrmModBasico::IncluiSamu(bool Altera)
{
    const QString placa = edtPlacaSamu->text().trimmed();
    const QString chassi = edtChassiSamu->text().trimmed();
    const QString prefixo = edtCo_Prefixo_Aeronave->text().trimmed();
    const QString embarcacao = TextoEdit(edtNu_Embarca_Marinha);
    const QString ativacao = EdtAtivacao_Samu->text();
    const QString desativacao = EdtDesativacao_Samu->text();
    // Serves both as the flag for a given reason, where -1 is none and 0 already counts as one,
    // and as the value stored in co_desativ.
    const int motivo = cmbCd_Desativacao_Samu->currentIndex();
    auto verifica = [&]() -> QString {
        // Concerns new vehicles without a deactivation date. An altered vehicle is exempt because
        // it may itself be the active one, and a vehicle entered as already deactivated does not
        // compete with it.
        if (!Altera && DataVazia(desativacao) && ExisteSamuAtivo())
            return QStringLiteral("O Estabelecimento só pode possuir uma única Unidade Móvel SAMU ativa.");
        if (edtBaseSamu->text().trimmed().isEmpty())
            return QStringLiteral("Nome da Base descentralizada não informado.");
        // Exactly one of the three identifiers must be given. A plate together with an aircraft
        // prefix gives 2 and is refused, and all three blank gives 0, with its own message.
        const int informados = int(!placa.isEmpty()) + int(!prefixo.isEmpty()) + int(!embarcacao.isEmpty());
        if (informados == 0)
            return QStringLiteral("Você deve informar a Placa, ou Prefixo da Aeronave, ou N° Identificador da "
                                  "Embarcação na Marinha do Brasil.");
        if (informados > 1)
            return QStringLiteral("Informe somente : a Placa, ou Prefixo da Aeronave, ou N° Identificador da "
                                  "Embarcação na Marinha do Brasil.");
        // Accepts three letters followed by four digits: "ABC1234" splits into "ABC" and "1234".
        // The length is tested first, so both parts are complete when they are examined.
        if (!placa.isEmpty() && (placa.size() != 7 || !SomenteLetras(placa.left(3)) || !EhInteiro(placa.mid(3, 4))))
            return QStringLiteral("Placa do veículo inválida.");
        // Plate and chassis go together: this test refuses a plate without chassis, the next one a
        // chassis without plate. Aircraft and vessels therefore carry no chassis.
        if (!placa.isEmpty() && chassi.isEmpty())
            return QStringLiteral("Número do chassi do veículo deve ser informado.");
        if (placa.isEmpty() && !chassi.isEmpty())
            return QStringLiteral("Número do chassi do veículo informado sem placa informada.");
        const QDate hoje = QDate::currentDate();
        if (!DataValida(ativacao))
            return QStringLiteral("Data de Ativação do veículo inválida.");
        if (Data(ativacao) > hoje)
            return QStringLiteral("Data de ativação do veículo não pode ser maior que a Data Atual.");
        // Deactivation date and reason are required as a pair; the else branch refuses a reason
        // that comes without a date.
        if (!DataVazia(desativacao)) {
            if (!DataValida(desativacao))
                return QStringLiteral("Data de Desativação do veículo inválida.");
            if (Data(desativacao) > hoje)
                return QStringLiteral("Data de Desativação do veículo não pode ser maior que a Data Atual.");
            if (Data(desativacao) < Data(ativacao))
                return QStringLiteral("Data de desativação do veículo não pode ser menor que a Data de ativação.");
            if (motivo < 0)
                return QStringLiteral("Se a data de desativação for informada, o Motivo é obrigatório.");
        } else if (motivo >= 0) {
            return QStringLiteral("Se o motivo da desativação for informado, a Data de desativação é obrigatória.");
        }
        // One vehicle per activation date: the key of the stored vehicles
        // is the establishment and the activation date, so an altered
        // vehicle may not take another one's date either (it keeps its own).
        if (ExisteSamuNaData(ativacao.trimmed(), Altera ? FSequenciaSamu : QString()))
            return QStringLiteral("Já existe Unidade Móvel SAMU cadastrada com essa data de ativação.");
        return QString();
    };
    const QString falha = verifica();
    if (!falha.isEmpty()) {
        Atencao(falha);
        return false;
    }
    // By now a reason implies a valid deactivation date. The user is asked because
    // btnAlteraSamuClick turns away deactivated vehicles; an answer other than 1 stores nothing
    // and returns to the date.
    if (motivo >= 0 &&
        MensagemPadrao(4, QStringLiteral("ATENÇÃO : \rFoi informada Data de Desativação, essa Unidade Móvel SAMU não "
                                         "poderá ser mais alterada.\rConfirma ? ")) != 1) {
        DefineFoco(EdtDesativacao_Samu);
        return false;
    }

    QString numero = FSequenciaSamu;
    if (!Altera) {
        const QList<TSamu> veiculos = RegistrosArvore<TSamu>(vstSamu);
        // Starts one past the number of vehicles and moves up while the number is taken. With
        // vehicles 2 and 3 left after 1 was removed, it starts at 3, finds it used and settles on
        // 4.
        int n = static_cast<int>(veiculos.size()) + 1;
        auto usado = [&veiculos](int k) {
            for (const TSamu &s : veiculos)
                if (s.Sequencia == QString::number(k))
                    return true;
            return false;
        };
        while (usado(n))
            ++n;
        numero = QString::number(n);
    }
    TSamu s;
    s.Sequencia = numero;
    // Two establishments meet in the record: unidade_id is the one being edited,
    // unidade_id_central the regulation centre that owns the base.
    s.unidade_id = FChaveAtual;
    s.unidade_id_central = FUnidadeIdCentral;
    s.seq_base_central = FSeqBaseCentral;
    s.co_placa = placa;
    s.nu_chassi = chassi;
    s.co_prefixo_aeronave = prefixo;
    s.nu_embarca_marinha = embarcacao;
    s.data_ativ = ativacao.trimmed();
    if (!DataVazia(desativacao))
        s.data_desativ = desativacao.trimmed();
    // Written even without a reason, as "-1"; btnAlteraSamuClick turns that back into an empty
    // combo.
    s.co_desativ = QString::number(motivo);
    s.usuario = FUsuario;
    s.Inalterado = false;
    if (!CheckNoSamu(s, Altera)) {
        Atencao(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    if (!AdicionaNoSamu(s, Altera))
        return false;
    MarcaListaAlterada(vstSamu);
    LimpaCamposSamu();
    LimpaCamposItens();
    return true;
}

void TfrmModBasico::btnIncluiSamuClick()
{
    InterrompeAlteracao();
    IncluiSamu(false);
}

void TfrmModBasico::btnAlteraSamuClick()
{
    if (FCodigoAlteracao == 0) {
        // A deactivated vehicle is not altered any more.
        int marcados = 0;
        // Counts the marked nodes and returns one of them. The refusal applies when exactly one is
        // marked; other counts go on to AlteraItemLista.
        const int no = UltimoNoMarcado(vstSamu, marcados);
        if (marcados == 1 && !RegistroNo<TSamu>(vstSamu, no).data_desativ.isEmpty()) {
            Atencao(QStringLiteral("Essa Unidade Móvel encontra-se desativada, não pode ser mais alterada !"));
            return;
        }
    }
    AlteraItemLista<TSamu>(
        *this, vstSamu, 1001560,
        [this](const TSamu &s) {
            FSequenciaSamu = s.Sequencia;
            QString base, mun, nomeMun;
            // The record holds keys, not names, so the base's description and municipality code
            // are fetched first and the code then gives the name. If no description comes back,
            // edtBaseSamu stays blank and IncluiSamu will refuse to store.
            if (dmConsultas) {
                dmConsultas->BuscaDescricaoBaseSamu(s.unidade_id_central, s.seq_base_central, base);
                dmConsultas->BuscaMunicipioBaseSamu(s.unidade_id_central, s.seq_base_central, mun);
                dmConsultas->BuscaNomeMunicipio(mun, nomeMun);
            }
            edtBaseSamu->setText(base);
            edtNoMunBaseSamu->setText(nomeMun);
            edtPlacaSamu->setText(s.co_placa);
            edtChassiSamu->setText(s.nu_chassi);
            edtCo_Prefixo_Aeronave->setText(s.co_prefixo_aeronave);
            edtNu_Embarca_Marinha->setText(s.nu_embarca_marinha);
            EdtAtivacao_Samu->setText(s.data_ativ);
            EdtDesativacao_Samu->setText(s.data_desativ);
            // Accepts the stored reason only as a number inside the combo's range: "2" selects the
            // third item, while "-1", a text or a number past the end selects none.
            bool ok = false;
            const int motivo = s.co_desativ.trimmed().toInt(&ok);
            cmbCd_Desativacao_Samu->setCurrentIndex(ok && motivo >= 0 && motivo < cmbCd_Desativacao_Samu->count()
                                                        ? motivo
                                                        : -1);
            // Restores the link to the base, since IncluiSamu takes the centre's key and the
            // base's sequence from these members and not from the entries.
            FUnidadeIdCentral = s.unidade_id_central;
            // Takes seven characters starting at the seventh one of the centre's key: from
            // "1234567890123" it keeps "7890123".
            FVolkCentral = s.unidade_id_central.mid(6, 7);
            FSeqBaseCentral = s.seq_base_central;
        },
        [this](bool altera) { IncluiSamu(altera); });
}

void TfrmModBasico::btnExcluiSamuClick()
{
    ExcluiItensMarcados(vstSamu);
}
