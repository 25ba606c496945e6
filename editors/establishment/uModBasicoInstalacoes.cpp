// The physical installations, support services, specialised services and
// committees of the establishment.
#include "uModBasicoInstalacoes.h"

#include "uArvoreItens.h"
#include "uDmConsultas.h"
#include "uFormularios.h"
#include "uModBasico.h"
#include "uModBasicoListas.h"
#include "uValidacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QTreeView>

using namespace itens;

namespace {

// The four Inclui methods below show this text when their ItemUnico check refuses a record whose
// key is already in the list.
const QString kDuplicado = QStringLiteral("Dados já cadastrados.");

// The installation kinds of rdgTpInst, in their order.
const QStringList &TiposInstalacao()
{
    // The position in this list is the ItemIndex of rdgTpInst: 0, 1 and 2. IncluiInstFis stores
    // the same number in ind_tpinst and tests for 2 to handle subtypes, so reordering the texts
    // would change what stored records mean.
    static const QStringList tipos = {QStringLiteral("Urgência e Emergência"), QStringLiteral("Ambulatório"),
                                      QStringLiteral("Hospitalar")};
    return tipos;
}

// "A" found inside "B" the way the national rules list their codes
// ("121_122_123"): an empty code is never listed.
bool Consta(const QString &codigo, const char *lista)
{
    // This is a plain substring search, so it relies on callers passing whole codes: "122" is
    // found in "121_122_123", but so would "12" be. The empty test comes first because contains()
    // is true for an empty text.
    return !codigo.isEmpty() && QLatin1String(lista).contains(codigo);
}

// Classifications no longer accepted for new specialised services.
struct TClassificacaoRetirada {
    // One single service, compared for equality; a second service needs its own row.
    const char *servico;
    // Codes joined by "_", in the form Consta searches.
    const char *classificacoes;
    // Shown to the user as it stands; it is read back with fromUtf8 because of its accented
    // letters.
    const char *mensagem;
};

// IncluiSrvEsp reads this table only when Altera is false, so an item already in the list with one
// of these pairs can still be altered. Example: service 140 with classification 002 matches the
// first row and is refused as a new item, while 140 with 004 matches no row. The numbers are
// repeated in the message, so a change to a row has to be made in both texts.
const TClassificacaoRetirada kRetiradasInclusao[] = {
    {"140", "001_002_003", "Atenção : Não é mais permitido a inclusão das classificações 001, 002 e 003 para o serviço 140."},
    {"143", "001_002_003", "Atenção : Não é mais permitido a inclusão das classificações 001, 002 e 003 para o serviço 143."},
    {"131", "004", "Atenção : Não é mais permitido a inclusão da classificação 004 para o serviço 131."},
    {"123", "001_002_003_004_005_006_009_012",
     "Atenção : Não é mais permitido a inclusão das classificações 001, 002, 003, 004, 005, 006, 009 e 012 para o "
     "serviço 123."},
    {"107", "001_002_003_007",
     "Atenção : Não é mais permitido a inclusão das classificações 001, 002, 003 e 007 para o serviço 107."},
    {"103", "004_009", "Atenção : Não é mais permitido a inclusão das classificações 004 e 009 para o serviço 103."},
    {"135", "006", "Atenção : Não é mais permitido a inclusão da classificação 006 para o serviço 135."},
    {"156", "001_002", "Atenção : Não é mais permitido a inclusão das classificações 001 e 002 para o serviço 156."},
    {"108", "002", "Atenção : Não é mais permitido a inclusão da classificação 002 para o serviço 108."},
    {"104", "002_004_005",
     "Atenção : Não é mais permitido a inclusão das classificações 002, 004 e 005 para o serviço 104."},
};

// Classifications refused on include and on alter.
const TClassificacaoRetirada kRetiradasSempre[] = {
    {"130", "002", "Atenção : Não é mais permitido a inclusão/alteração da classificação 002 para o serviço 130."},
    {"165", "002_003_004_005",
     "Atenção : Não é mais permitido a inclusão/alteração das classificações 002, 003, 004 e 005 para o serviço 165."},
    {"109", "001_002_003_004",
     "Atenção : Não é mais permitido a inclusão/alteração das classificações 001, 002, 003 e 004 para o serviço 109."},
};

// The classifications an isolated office (type 22) may hold, by service.
const char *ClassificacoesConsultorio(const QString &servico)
{
    // Here the service column is itself a list searched with Consta, so services with the same
    // rule share a row. Example: service 124 is found in "119_124_133" and gets "001", so its
    // classification 002 is refused.
    static const struct {
        const char *servicos;
        const char *classificacoes;
    } regras[] = {
        {"114", "001_002_003_004_005_006"}, {"115", "002"}, {"119_124_133", "001"}, {"121_131", "001_002"},
        {"122_142", "001_002_003_004"},     {"134", "001_002_003_004_005_006_007"},
    };
    // The first row that lists the service decides; a service placed in two rows would follow the
    // earlier one.
    for (const auto &r : regras)
        if (Consta(servico, r.servicos))
            return r.classificacoes;
    // Consta finds no code in an empty list, so a service without a row has all its
    // classifications refused. IncluiSrvEsp keeps its own list of services for type 22; a service
    // added there needs a row here as well.
    return "";
}

} // namespace

// ---- Physical installations --------------------------------------------------

bool TfrmModBasico::AdicionaNoInstFis(const TInstFisAssist &Registro, bool Altera)
{
    return AdicionaNo(vstInstFisicas, Registro, Altera);
}

// The installation code alone is the key: the same code with another quantity, kind or subtype
// still counts as a duplicate.
bool TfrmModBasico::ItemUnicoInstFis(const TInstFisAssist &Registro, bool Altera)
{
    return ItemUnico(vstInstFisicas, Registro, Altera, [](const TInstFisAssist &r) { return r.cod_Instal; });
}

// Validates the fields, builds the record, checks its key and only then touches the list. Each
// failure returns false before LimpaCamposItens, so what the user typed stays in the fields for
// correction. Altera is handed on to the uniqueness check and to the tree, which have to agree on
// whether an item is being replaced or added.
bool TfrmModBasico::IncluiInstFis(bool Altera)
{
    // Returns the message of the first failed check; an empty text means that the fields passed.
    auto verifica = [this]() -> QString {
        if (cmbInstFisica->currentText().trimmed().isEmpty() || !TextoNoCombo(cmbInstFisica))
            return QStringLiteral("Instalação física não informada.");
        // Counts below zero are refused as well as texts that are no number.
        int n = 0;
        // The quantity is required, but zero is accepted: "0" passes, while "-1" and "abc" are
        // refused.
        if (!Inteiro(edtQtdInstFis->text(), n) || n < 0)
            return QStringLiteral("Quantidade de equipamentos inválida.");
        // Unlike the quantity, this number may be left empty; it is checked only when something
        // was typed.
        if (!edtLeitosInstFis->text().isEmpty() && (!Inteiro(edtLeitosInstFis->text(), n) || n < 0))
            return QStringLiteral("Número de Leitos/Equipos inválido.");
        return QString();
    };
    // Called only after verifica has passed, so it copies the fields without testing them again.
    auto monta = [this] {
        TInstFisAssist r;
        const int tipo = rdgTpInst->ItemIndex();
        // value() gives an empty text for an index outside the list, such as -1 when no kind is
        // chosen, where at() would fail.
        r.TipoInstalacao = TiposInstalacao().value(tipo);
        r.cod_Instal = CodigoCombo(cmbInstFisica);
        r.DescricaoInstalacao = cmbInstFisica->currentText();
        // The kind is kept as "0", "1" or "2"; an index outside that range is stored as "0".
        r.ind_tpinst = QString::number(tipo >= 0 && tipo <= 2 ? tipo : 0);
        // "99" stands for no subtype and is kept for kinds other than 2. btnAlteraInstFisClick
        // tests for the same text, so the two places must change together.
        r.codSubTipo = QStringLiteral("99");
        if (tipo == 2) {
            const int subTipo = cmbSubTpInstFis->findText(cmbSubTpInstFis->currentText(), Qt::MatchExactly);
            // The subtype is stored as its combo position plus one behind a zero: the first entry
            // gives "01", the third "03". A text that is not in the combo has position -1 and
            // gives "00". The order of the combo entries is therefore part of the stored data.
            r.codSubTipo = QStringLiteral("0") + QString::number(subTipo + 1);
            r.DescricaoSubTipo = cmbSubTpInstFis->currentText();
        }
        r.qtde_inst = edtQtdInstFis->text();
        r.num_leitos = edtLeitosInstFis->text();
        r.usuario = FUsuario;
        return r;
    };
    const QString falha = verifica();
    if (!falha.isEmpty()) {
        Atencao(falha);
        return false;
    }
    const TInstFisAssist registro = monta();
    // The key is checked before the tree is touched, so a duplicate leaves the list as it was.
    if (!ItemUnicoInstFis(registro, Altera)) {
        Atencao(kDuplicado);
        return false;
    }
    if (!AdicionaNoInstFis(registro, Altera))
        return false;
    // Reached only after the tree accepted the record, so a refused input does not mark the list
    // as changed.
    MarcaListaAlterada(vstInstFisicas);
    LimpaCamposItens();
    return true;
}

void TfrmModBasico::btnIncluiInstFisClick()
{
    // A running alteration is ended first, so that the input is treated as a new item and not as
    // the replacement of the one being altered. The support and specialised services do the same.
    InterrompeAlteracao();
    IncluiInstFis(false);
}

void TfrmModBasico::btnAlteraInstFisClick()
{
    // The first function copies the chosen record into the fields; the second stores the fields
    // through IncluiInstFis, so an alteration passes the same checks as an inclusion.
    AlteraItemLista<TInstFisAssist>(
        *this, vstInstFisicas, 1001290,
        [this](const TInstFisAssist &r) {
            // The kind is restored first because the line below reads it back to decide whether
            // the subtype combo is enabled; only kind 2 has subtypes.
            rdgTpInst->DefineItemIndex(r.ind_tpinst.toInt());
            cmbSubTpInstFis->setEnabled(rdgTpInst->ItemIndex() == 2);
            {
                // Keeps the combo silent while its index is reset and set again; the blocker ends
                // with this block, so later changes are signalled as usual.
                const QSignalBlocker b(cmbSubTpInstFis);
                // Clears what an earlier record left, so a record with "99" shows no subtype.
                // Otherwise the code is turned back into a position: "03" becomes 3 - 1 = 2, the
                // third entry, the reverse of the sum in IncluiInstFis.
                cmbSubTpInstFis->setCurrentIndex(-1);
                if (r.codSubTipo != QLatin1String("99"))
                    cmbSubTpInstFis->setCurrentIndex(r.codSubTipo.toInt() - 1);
            }
            // Runs after kind and subtype are in place and before the code is looked up, so that
            // PosicionaCombo searches the combo as this call leaves it.
            CarregaInstFisicas();
            PosicionaCombo(cmbInstFisica, r.cod_Instal);
            edtQtdInstFis->setText(r.qtde_inst);
            edtLeitosInstFis->setText(r.num_leitos);
        },
        [this](bool altera) { IncluiInstFis(altera); });
}

void TfrmModBasico::btnExcluiInstFisClick() { ExcluiItensMarcados(vstInstFisicas); }

// Runs when the user changes the subtype, not when btnAlteraInstFisClick sets it from a record, so
// the restored quantity and beds are not wiped by an alteration.
void TfrmModBasico::cmbSubTpInstFisChange()
{
    // Without a chosen kind the fields and the installation combo are left alone; the message for
    // that case comes from cmbSubTpInstFisClick.
    if (rdgTpInst->ItemIndex() < 0)
        return;
    edtQtdInstFis->clear();
    edtLeitosInstFis->clear();
    CarregaInstFisicas();
}

// Serves a choice in the installation combo as well as in the subtype combo. It only moves the
// focus on to the quantity, or asks for the kind when none is chosen.
void TfrmModBasico::cmbSubTpInstFisClick()
{
    if (rdgTpInst->ItemIndex() < 0) {
        Atencao(QStringLiteral("Tipo de Instalação não informado."));
        return;
    }
    DefineFoco(edtQtdInstFis);
}

// ---- Support services --------------------------------------------------------

bool TfrmModBasico::AdicionaNoSrvApoio(const TSrvApoio &Registro, bool Altera)
{
    return AdicionaNo(vstSrvApoio, Registro, Altera);
}

// One entry per service code: the same service with another characteristic is a duplicate and has
// to be altered instead.
bool TfrmModBasico::ItemUnicoSrvApoio(const TSrvApoio &Registro, bool Altera)
{
    return ItemUnico(vstSrvApoio, Registro, Altera, [](const TSrvApoio &r) { return r.codservico; });
}

// Follows the same order as IncluiInstFis: fields, key, tree, then the change mark and the
// clearing of the fields.
bool TfrmModBasico::IncluiSrvApoio(bool Altera)
{
    // The two checks are chained, so only one message appears: the characteristic is looked at
    // once the service is a known entry of the combo.
    QString falha;
    if (!TextoNoCombo(cmbSrvApoio))
        falha = QStringLiteral("Serviço de apoio inválido");
    else if (Caracteristica(chkbCaractSrvApoio).isEmpty())
        falha = QStringLiteral("Característica não informada");
    if (!falha.isEmpty()) {
        Atencao(falha);
        return false;
    }
    TSrvApoio r;
    r.codservico = CodigoCombo(cmbSrvApoio);
    r.DescricaoServico = cmbSrvApoio->currentText();
    r.cod_caract = Caracteristica(chkbCaractSrvApoio);
    r.usuario = FUsuario;
    if (!ItemUnicoSrvApoio(r, Altera)) {
        Atencao(kDuplicado);
        return false;
    }
    if (!AdicionaNoSrvApoio(r, Altera))
        return false;
    MarcaListaAlterada(vstSrvApoio);
    LimpaCamposItens();
    return true;
}

void TfrmModBasico::btnIncluiSrvApoioClick()
{
    InterrompeAlteracao();
    IncluiSrvApoio(false);
}

void TfrmModBasico::btnAlteraSrvApoioClick()
{
    // The copying function can abandon the alteration by throwing SemAlteracao, which leaves it
    // before the characteristic is shown.
    AlteraItemLista<TSrvApoio>(
        *this, vstSrvApoio, 1001310,
        [this](const TSrvApoio &r) {
            // A service no longer in the code list is not altered.
            if (!PosicionaCombo(cmbSrvApoio, r.codservico))
                throw SemAlteracao();
            MostraCaracteristica(chkbCaractSrvApoio, r.cod_caract);
        },
        [this](bool altera) { IncluiSrvApoio(altera); });
}

void TfrmModBasico::btnExcluiSrvApoioClick() { ExcluiItensMarcados(vstSrvApoio); }

// ---- Committees ---------------------------------------------------------------

bool TfrmModBasico::AdicionaNoComissao(const TComissao &Registro, bool Altera)
{
    return AdicionaNo(vstComissoes, Registro, Altera);
}

// The committee code is the only key, so each committee can be listed once.
bool TfrmModBasico::ItemUnicoComissao(const TComissao &Registro, bool Altera)
{
    return ItemUnico(vstComissoes, Registro, Altera, [](const TComissao &r) { return r.cod_comis; });
}

// The combo is the only input: both the code and the description come from its current text, which
// must match an entry.
bool TfrmModBasico::IncluiComissao(bool Altera)
{
    if (!TextoNoCombo(cmbComissoesOutros)) {
        Atencao(QStringLiteral("Comissão inválida."));
        return false;
    }
    TComissao r;
    r.cod_comis = CodigoCombo(cmbComissoesOutros);
    r.DescricaoComissao = cmbComissoesOutros->currentText();
    r.usuario = FUsuario;
    if (!ItemUnicoComissao(r, Altera)) {
        Atencao(kDuplicado);
        return false;
    }
    if (!AdicionaNoComissao(r, Altera))
        return false;
    MarcaListaAlterada(vstComissoes);
    LimpaCamposItens();
    return true;
}

// Unlike the other lists, the committees' Incluir leaves a running
// alteration alone.
void TfrmModBasico::btnIncluiComissaoClick() { IncluiComissao(false); }

void TfrmModBasico::btnAlteraComissaoClick()
{
    // The committee is restored by its description, not its code. IncluiComissao then takes the
    // code from that text, so a description that is no longer an entry of the combo is refused
    // there as an invalid committee.
    AlteraItemLista<TComissao>(
        *this, vstComissoes, 1001160,
        [this](const TComissao &r) { cmbComissoesOutros->setCurrentText(r.DescricaoComissao); },
        [this](bool altera) { IncluiComissao(altera); });
}

void TfrmModBasico::btnExcluiComissaoClick() { ExcluiItensMarcados(vstComissoes); }

// ---- Specialised services -------------------------------------------------------

bool TfrmModBasico::AdicionaNoSrvEsp(const TSrvEspecializado &Registro, bool Altera)
{
    return AdicionaNo(vstSrvEsp, Registro, Altera);
}

// The key has four parts, so the same service and classification may be listed again for another
// provider or another address. Items without a provider all hold "NAO INFORMADO" in cnpjcpf, so
// two of them with equal service, classification and address are duplicates.
bool TfrmModBasico::ItemUnicoSrvEsp(const TSrvEspecializado &Registro, bool Altera)
{
    return ItemUnico(vstSrvEsp, Registro, Altera, [](const TSrvEspecializado &r) {
        return QStringList{r.codservico, r.cod_class, r.cnpjcpf, r.Cod_EndCompl};
    });
}

// Checks in two stages and stores the record only if falhou is still false at the end. A failed
// first stage does not return at once: the address checks and the rule for service 147 still run
// and may show further messages. The list is touched only in the last block, and the result is
// true only when the tree accepted the record.
bool TfrmModBasico::IncluiSrvEsp(bool Altera)
{
    // The codes come from members, because the edits of this page hold only descriptions.
    // btnAlteraSrvEspClick fills the same members before an altered item is stored.
    const QString servico = FCodServico, classe = FCodClassificacao;
    const bool proprio = chkGrpTpProprioTerc->Checked(0);
    const bool terceiro = chkGrpTpProprioTerc->Checked(1);
    // True when either box of the group is ticked, WUX or not; the rules below do not tell the two
    // apart, only the stored record does.
    const bool hospitalar = chkGrpHospitalar->Checked(0) || chkGrpHospitalar->Checked(1);
    const bool ambulatorial = chkGrpAmbulatorial->Checked(0) || chkGrpAmbulatorial->Checked(1);

    // First stage: the first failed check gives its message.
    auto primeiraEtapa = [&]() -> QString {
        // The order matters: the later rules compare service, classification and establishment
        // type, so those three must be filled in first.
        if (servico.isEmpty())
            return QStringLiteral("Serviço especializado não informado.");
        if (classe.isEmpty())
            return QStringLiteral("Classificação do serviço não informada.");
        if (cmbTpUnidade->currentText().trimmed().isEmpty())
            return QStringLiteral("Primeiro você deve informar o Tipo de Estabelecimento, no Módulo Básico.");
        // Two refusals in one test: classification 000 for the listed services, and the single
        // pair 101 with 011. Service 121 with 000 is refused, while 101 with 000 passes this test.
        if ((Consta(servico, "121_122_123_128_131_140_143_145_146") && classe == QLatin1String("000")) ||
            (servico == QLatin1String("101") && classe == QLatin1String("011")))
            return QStringLiteral("Essa Classificação não pode ser informada para esse serviço.");
        // An establishment of type 22 must pass twice, first with the service and then with the
        // classification. Example: 115 is accepted as a service, but only together with 002.
        if (CodigoCombo(cmbTpUnidade) == QLatin1String("22")) {
            if (!Consta(servico, "114_115_119_121_122_124_131_133_134_142"))
                return QStringLiteral("Atenção : Serviço incompatível com o tipo de Estabelecimento.");
            if (!Consta(classe, ClassificacoesConsultorio(servico)))
                return QStringLiteral("Atenção : Classificação do Serviço incompatível com o tipo de Estabelecimento.");
        }
        // Only an outsourced service names a provider.
        if (!terceiro && (!FVolkPrestador.isEmpty() || !edtVolkPrest->text().isEmpty())) {
            // The checks also change state here: emptying the member makes the record built below
            // hold "NAO INFORMADO". An altered item that went from outsourced to own thus loses
            // its old provider.
            FVolkPrestador.clear();
            edtVolkPrest->clear();
            edtDsPrestSrvEsp->clear();
        }
        // Skipped on an alteration, so existing items with these classifications stay editable;
        // the next table has no such exception.
        if (!Altera)
            for (const auto &r : kRetiradasInclusao)
                if (servico == QLatin1String(r.servico) && Consta(classe, r.classificacoes))
                    return QString::fromUtf8(r.mensagem);
        for (const auto &r : kRetiradasSempre)
            if (servico == QLatin1String(r.servico) && Consta(classe, r.classificacoes))
                return QString::fromUtf8(r.mensagem);
        if (!proprio && !terceiro)
            return QStringLiteral("Característica Próprio ou Terceirizado do serviço não informada.");
        // Concerns only the pair 157 with 001; service 147 has its own refusal of hospital care
        // further down, whatever its classification.
        if (servico == QLatin1String("157") && classe == QLatin1String("001") && hospitalar)
            return QStringLiteral("Não é permitida a informação \"hospitalar\" para esse serviço/classificação, "
                                  "pois o mesmo só é realizado em ambulatório.");
        // The query stands last in the condition, so it runs only for the outsourced pair 149 with
        // 015. Without dmConsultas this rule is not applied.
        if (servico == QLatin1String("149") && classe == QLatin1String("015") && terceiro && dmConsultas &&
            dmConsultas->EstabelecimentoNotificante(edtNoVolk->text().trimmed()))
            return QStringLiteral("Estabelecimento Notificante não pode possuir o Serviço \"149-TRANSPLANTE / "
                                  "015-ACOES PARA DOACAO E CAPTACAO DE ORGAOS E TECIDOS\" como Terceirizado, "
                                  "somente como próprio.");
        return QString();
    };

    // The stage runs once, here; its text is kept because it both gives the message and decides
    // whether the second stage runs.
    const QString falhaPrimeira = primeiraEtapa();
    bool falhou = !falhaPrimeira.isEmpty();
    if (falhou)
        Atencao(falhaPrimeira);
    // An address belongs to the establishment's own services only.
    if (!proprio && !cmbEnderecoComp->currentText().isEmpty())
        cmbEnderecoComp->setCurrentIndex(-1), cmbEnderecoComp->setEditText(QString());

    // Second stage: every failed check shows its own box.
    if (!falhou) {
        // Read from the edit, since the provider may have been typed after FVolkPrestador was last
        // set. An empty one is left for the separate check below.
        const QString prestador = edtVolkPrest->text().trimmed();
        if (terceiro && !prestador.isEmpty()) {
            // The establishment cannot be its own provider. This failure only sets falhou, so the
            // missing care type can still be reported in the same attempt.
            if (prestador == edtNoVolk->text().trimmed() || !ValidaCodigoVolk(prestador)) {
                Atencao(QStringLiteral("VOLK inválido."));
                falhou = true;
            } else {
                // From here on the member holds the typed provider, which is what the record takes
                // as cnpjcpf.
                FVolkPrestador = prestador;
                QString nome;
                if (dmConsultas)
                    dmConsultas->BuscaNomeEstabTerceiro(prestador, nome);
                // Shows the name even when the next check refuses the provider; it is blank when
                // the lookup gave none.
                edtDsPrestSrvEsp->setText(nome);
                // The provider must be registered for this very service and classification.
                // Without dmConsultas that cannot be confirmed, so the item is refused, unlike the
                // 149 rule above, which is then skipped.
                if (!dmConsultas || !dmConsultas->ExisteServicoTerceiro(prestador, servico, classe)) {
                    Atencao(QStringLiteral("O VOLK de Terceiro que foi informado não consta como terceiro para "
                                           "esse serviço / classificação. "));
                    DefineFoco(edtVolkPrest);
                    // Leaves at once, so no other message covers this one and the focus stays on
                    // the provider. The list is unchanged at this point.
                    return false;
                }
            }
        }
        // At least one of the four care boxes must be ticked. The codes are joined to test one
        // exempt pair: "125" + "002" = "125002".
        if (!ambulatorial && !hospitalar && servico + classe != QLatin1String("125002")) {
            Atencao(QStringLiteral("Ambulatorial WUX/Não WUX e Hospitalar WUX/Não WUX não informado."));
            falhou = true;
        }
    }
    // A purely own service with no address gets this default. It is not exempt from the next
    // check, which looks the text up in the combo like a typed one. A service that is both own and
    // outsourced gets no default and must name an address.
    if (proprio && !terceiro && cmbEnderecoComp->currentText().isEmpty())
        cmbEnderecoComp->setEditText(QStringLiteral("0-PROPRIO"));
    if (proprio && !TextoNoCombo(cmbEnderecoComp)) {
        Atencao(QStringLiteral("Endereço onde o serviço é realizado não informado ou inválido."));
        falhou = true;
    }
    // Asked only when nothing has failed so far, so the code is taken from an address text that
    // was accepted above.
    if (!falhou && !cmbEnderecoComp->currentText().isEmpty() &&
        EnderecoCompDesativado(CodigoCombo(cmbEnderecoComp))) {
        Atencao(QStringLiteral("Esse endereço encontra-se desativado !"));
        DefineFoco(edtDtDesativacao_EndComp);
        falhou = true;
    }
    // Completes the provider test of the second stage, which passes over an empty edit. A service
    // marked as both own and outsourced needs the provider too.
    if (!falhou && terceiro && edtVolkPrest->text().trimmed().isEmpty()) {
        Atencao(QStringLiteral("VOLK do prestador deve ser informado."));
        falhou = true;
    }
    // Not tied to falhou, so this message can follow one from an earlier check.
    if (servico == QLatin1String("147") && hospitalar) {
        Atencao(QStringLiteral("Informação Hospitalar não permitida para esse Serviço."));
        DefineFoco(chkGrpHospitalar);
        falhou = true;
    }

    // Stays false for a failed check, a duplicate and a record the tree refused; callers cannot
    // tell these apart by the result.
    bool incluido = false;
    if (!falhou) {
        TSrvEspecializado r;
        r.codservico = servico;
        r.cod_class = classe;
        r.DescricaoServico = edtDsSrvEsp->text().trimmed();
        r.DescricaoClassificacao = classe.isEmpty() ? QString() : edtClassSrvEsp->text();
        // The fixed text takes the place of an empty provider and is part of the key compared by
        // ItemUnicoSrvEsp. btnAlteraSrvEspClick recognises the same text, so it must stay equal in
        // both places.
        r.cnpjcpf = FVolkPrestador.isEmpty() ? QStringLiteral("NAO INFORMADO") : FVolkPrestador;
        r.cod_caract = Caracteristica(chkGrpTpProprioTerc);
        // The four care boxes are stored one by one, position 0 of each group being the WUX one.
        // The alteration reads them back from the same positions.
        r.d_ambwux = Marca(chkGrpAmbulatorial->Checked(0));
        r.d_amb = Marca(chkGrpAmbulatorial->Checked(1));
        r.d_hospwux = Marca(chkGrpHospitalar->Checked(0));
        r.d_hosp = Marca(chkGrpHospitalar->Checked(1));
        // Without an address both the code and the identification stay empty. That is the case for
        // a service that is not own, since its address was cleared above.
        if (!cmbEnderecoComp->currentText().isEmpty())
            r.Cod_EndCompl = CodigoCombo(cmbEnderecoComp);
        r.IdentificacaoEndCompl = r.Cod_EndCompl.isEmpty() ? QString() : cmbEnderecoComp->currentText();
        r.usuario = FUsuario;
        if (!ItemUnicoSrvEsp(r, Altera)) {
            Atencao(kDuplicado);
        } else if (AdicionaNoSrvEsp(r, Altera)) {
            MarcaListaAlterada(vstSrvEsp);
            LimpaCamposItens();
            incluido = true;
        }
    }
    // The telehealth pages follow the specialised service 160.
    AtualizaPaginasTelessaude();
    // The pages are refreshed just before this whether or not the item was stored, so after a
    // refused input they are simply brought in line with the unchanged list.
    return incluido;
}

void TfrmModBasico::btnIncluiSrvEspClick()
{
    InterrompeAlteracao();
    IncluiSrvEsp(false);
}

void TfrmModBasico::btnAlteraSrvEspClick()
{
    AlteraItemLista<TSrvEspecializado>(
        *this, vstSrvEsp, 1001270,
        [this](const TSrvEspecializado &r) {
            // Set together with the descriptions, because IncluiSrvEsp reads the codes from these
            // members and would otherwise store those of an earlier choice.
            FCodServico = r.codservico;
            FCodClassificacao = r.cod_class;
            // May be "NAO INFORMADO" when the record names no provider. For a service that is not
            // outsourced, IncluiSrvEsp clears it again and stores the same text, so the key does
            // not change.
            FVolkPrestador = r.cnpjcpf;
            edtDsSrvEsp->setText(r.DescricaoServico);
            edtClassSrvEsp->setText(r.DescricaoClassificacao);
            edtVolkPrest->setText(r.cnpjcpf);
            QString nome;
            if (dmConsultas)
                dmConsultas->BuscaNomeEstabTerceiro(r.cnpjcpf, nome);
            // No name can be expected for the fixed text, so it is repeated in the name field
            // instead of leaving it blank.
            if (nome.isEmpty() && r.cnpjcpf == QLatin1String("NAO INFORMADO"))
                nome = r.cnpjcpf;
            edtDsPrestSrvEsp->setText(nome);
            MostraCaracteristica(chkGrpTpProprioTerc, r.cod_caract);
            chkGrpAmbulatorial->DefineChecked(0, r.d_ambwux == QLatin1String("1"));
            chkGrpAmbulatorial->DefineChecked(1, r.d_amb == QLatin1String("1"));
            chkGrpHospitalar->DefineChecked(0, r.d_hospwux == QLatin1String("1"));
            chkGrpHospitalar->DefineChecked(1, r.d_hosp == QLatin1String("1"));
            // Emptied before the lookup, so a record without an address does not show the one left
            // from an earlier item.
            cmbEnderecoComp->setCurrentIndex(-1);
            cmbEnderecoComp->setEditText(QString());
            if (!r.Cod_EndCompl.isEmpty())
                PosicionaCombo(cmbEnderecoComp, r.Cod_EndCompl);
        },
        [this](bool altera) { IncluiSrvEsp(altera); });
}

void TfrmModBasico::btnExcluiSrvEspClick()
{
    // The deletion comes first, because the telehealth pages depend on the services left in the
    // list; deleting service 160 has to reach them at once.
    ExcluiItensMarcados(vstSrvEsp);
    AtualizaPaginasTelessaude();
}

// ---- Handlers of the lists of these pages -----------------------------------------

void TfrmModBasico::LigaEventosInstalacoes()
{
    // Each row ties a button to a method without parameters. A new button of that kind needs only
    // a row here. Call this method once per form: a second call would connect the buttons again
    // and run each handler twice per click.
    const struct {
        QPushButton *botao;
        void (TfrmModBasico::*handler)();
    } botoes[] = {
        {btnIncluiInstFis, &TfrmModBasico::btnIncluiInstFisClick},
        {btnAlteraInstFis, &TfrmModBasico::btnAlteraInstFisClick},
        {btnExcluiInstFis, &TfrmModBasico::btnExcluiInstFisClick},
        {btnIncluiSrvApoio, &TfrmModBasico::btnIncluiSrvApoioClick},
        {btnAlteraSrvApoio, &TfrmModBasico::btnAlteraSrvApoioClick},
        {btnExcluiSrvApoio, &TfrmModBasico::btnExcluiSrvApoioClick},
        {btnIncluiSrvEsp, &TfrmModBasico::btnIncluiSrvEspClick},
        {btnAlteraSrvEsp, &TfrmModBasico::btnAlteraSrvEspClick},
        {btnExcluiSrvEsp, &TfrmModBasico::btnExcluiSrvEspClick},
        {btnIncluiComissao, &TfrmModBasico::btnIncluiComissaoClick},
        {btnAlteraComissao, &TfrmModBasico::btnAlteraComissaoClick},
        {btnExcluiComissao, &TfrmModBasico::btnExcluiComissaoClick},
        {btnIncluiEquip, &TfrmModBasico::btnIncluiEquipClick},
        {btnAlteraEquip, &TfrmModBasico::btnAlteraEquipClick},
        {btnExcluiEquip, &TfrmModBasico::btnExcluiEquipClick},
        {btnIncluiRejeito, &TfrmModBasico::btnIncluiRejeitoClick},
        {btnAlteraRej, &TfrmModBasico::btnAlteraRejClick},
        {btnExcluiRejeito, &TfrmModBasico::btnExcluiRejeitoClick},
        {btnIncluiLeito, &TfrmModBasico::btnIncluiLeitoClick},
        {btnAlteraLeitos, &TfrmModBasico::btnAlteraLeitosClick},
        {btnExcluiLeito, &TfrmModBasico::btnExcluiLeitoClick},
        {btnIncluiCoop, &TfrmModBasico::btnIncluiCoopClick},
        {btnAlteraCoop, &TfrmModBasico::btnAlteraCoopClick},
        {btnExcluiCoop, &TfrmModBasico::btnExcluiCoopClick},
        {btnAlteraSrvRefHemo, &TfrmModBasico::btnAlteraSrvRefHemoClick},
        {btnAlteraSrvRefQui, &TfrmModBasico::btnAlteraSrvRefQuiClick},
        {btnAlteraSrvRefDialise, &TfrmModBasico::btnAlteraSrvRefDialiseClick},
        {btnExcluiSrvRefHemo, &TfrmModBasico::btnExcluiSrvRefHemoClick},
        {btnExcluiSrvRefQui, &TfrmModBasico::btnExcluiSrvRefQuiClick},
        {btnExcluiSrvRefDialise, &TfrmModBasico::btnExcluiSrvRefDialiseClick},
        {btnIncluiRegraContratual, &TfrmModBasico::btnIncluiRegraContratualClick},
        {btnAlteraRegraContratual, &TfrmModBasico::btnAlteraRegraContratualClick},
        {btnExcluiRegraContratual, &TfrmModBasico::btnExcluiRegraContratualClick},
        {btnIncluiHabilitacao, &TfrmModBasico::btnIncluiHabilitacaoClick},
        {btnAlteraHabilitacao, &TfrmModBasico::btnAlteraHabilitacaoClick},
        {btnExcluiHabilitacao, &TfrmModBasico::btnExcluiHabilitacaoClick},
    };
    // The handler is copied into the lambda because the table is local and gone when a click
    // arrives. The lambda takes no argument, so the checked state sent by clicked is dropped.
    for (const auto &b : botoes)
        connect(b.botao, &QPushButton::clicked, this, [this, h = b.handler] { (this->*h)(); });
    // The three Incluir buttons of the referenced services share one handler.
    for (QPushButton *b : {btnIncluiSrvRefHemo, btnIncluiSrvRefQui, btnIncluiSrvRefDialise})
        connect(b, &QPushButton::clicked, this, [this, b] { btnIncluiSrvRefHemoClick(b); });

    // The changes a user makes to these combos (not the texts the alter
    // copies back).
    auto aoMudar = [this](QComboBox *combo, void (TfrmModBasico::*handler)()) {
        // activated and textEdited are sent for user actions only, so setCurrentIndex and setText
        // from the program do not start these handlers. A combo that is not editable has no line
        // edit and gets only the first connection.
        connect(combo, &QComboBox::activated, this, [this, handler] { (this->*handler)(); });
        if (combo->lineEdit())
            connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, handler] { (this->*handler)(); });
    };
    // Connected before cmbSubTpInstFisClick, and Qt calls slots in the order of their connection.
    // Choosing a subtype thus first clears quantity and beds, and then puts the focus on the
    // quantity.
    aoMudar(cmbSubTpInstFis, &TfrmModBasico::cmbSubTpInstFisChange);
    aoMudar(cmbTpEquip, &TfrmModBasico::cmbTpEquipChange);
    aoMudar(cmbTpLeitos, &TfrmModBasico::cmbTpLeitosChange);
    for (QComboBox *c : {cmbInstFisica, cmbSubTpInstFis})
        connect(c, &QComboBox::activated, this, [this] { cmbSubTpInstFisClick(); });

    // Competences are typed as MM/AAAA; an empty one reads "/", which the
    // competence checks refuse as a text of the wrong format.
    for (QLineEdit *e : {EdtCmptInicial, EdtCmptFinal, EdtCmptInicialHab, EdtCmptFinalHab})
        DefineMascara(e, QStringLiteral("!99/9999;1;_"));
    // Federal rules and accreditations cannot be checked.
    if (auto *m = ModeloItens<TRegraContratual>(vstRegrasContratuais))
        m->DefinePodeMarcar([this](const TRegraContratual &r) { return vstRegrasContratuaisChecking(r); });
    // The check is installed on the model and asked for each record, so the list's own items
    // decide, not the button handlers. A list without a model of this record type is passed over.
    if (auto *m = ModeloItens<THabilitacao>(vstHabilitacoes))
        m->DefinePodeMarcar([this](const THabilitacao &r) { return vstHabilitacoesChecking(r); });
}
