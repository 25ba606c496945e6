/*
 * Edits one territorial view: a description, a type picked from a radio group, and a tree of
 * member establishments or municipalities. The constructor loads the types the current manager may
 * keep and holds their codes in FCodigosTipo, parallel to the radio items, so loading and saving
 * translate between index and code through that list. A search leaves its result in
 * FCodigoEscolhido until the include button turns it into a tree node. The tree is the working
 * list of members. GravaRegistro gathers the screen into a copy of the loaded record and hands
 * that to dmCadastros.
 */
#include "uFrmCadMapTerritorial.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDlgSelVar.h"
#include "uDmCadastros.h"
#include "uFormularios.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTagMapeamento = 4002000;
constexpr int kTagEstabelecimentos = 1001000;
constexpr int kTagMunicipios = 1001110;

const QString kSemListaTipos = QStringLiteral("A lista de tipos de mapeamento territorial não está instalada nesta "
                                              "base: nenhum mapeamento pode ser incluído.");

// Which view types a manager may keep: the regional ones only the state
// manager, the sanitary district also the municipal kinds.
bool TipoPermitido(int tipo, const QString &indGestor)
{
    // Manager "1" passes for types 1, 2, 3 and 6, manager "3" for type 6 alone, and manager "2"
    // for none. A code that is not a number arrives here as 0 and is refused.
    if (tipo == 1 || tipo == 2 || tipo == 3)
        return indGestor == QLatin1String("1");
    if (tipo == 6)
        return QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("8"),
                           QStringLiteral("0")}
            .contains(indGestor);
    return false;
}

} // namespace

TfrmCadMapTerritorial::TfrmCadMapTerritorial(QWidget *parent) : TfrmPadrao(parent)
{
    setObjectName(QStringLiteral("frmCadMapTerritorial"));
    setWindowTitle(QStringLiteral("Mapeamento territorial"));
    DefineTag(kTagMapeamento);
    paInfoConsist->setVisible(false);

    auto *layout = new QVBoxLayout(paCliente);
    auto *linhaDs = new QHBoxLayout;
    lblDsMap = new QLabel(QStringLiteral("Descrição"), paCliente);
    lblDsMap->setObjectName(QStringLiteral("lblDsMap"));
    edtDsMap = new QLineEdit(paCliente);
    edtDsMap->setObjectName(QStringLiteral("edtDsMap"));
    edtDsMap->setMaxLength(60);
    lblDsMap->setBuddy(edtDsMap);
    linhaDs->addWidget(lblDsMap);
    linhaDs->addWidget(edtDsMap, 1);
    layout->addLayout(linhaDs);
    rdgTpMap = new TRadioGroup(QStringLiteral("Tipo"), {}, paCliente);
    rdgTpMap->setObjectName(QStringLiteral("rdgTpMap"));
    layout->addWidget(rdgTpMap);
    grpItensMapeamento = new QGroupBox(QStringLiteral("Estabelecimento"), paCliente);
    grpItensMapeamento->setObjectName(QStringLiteral("grpItensMapeamento"));
    auto *itens = new QHBoxLayout(grpItensMapeamento);
    btnPesqDados = new QPushButton(QStringLiteral("Pesquisar"), grpItensMapeamento);
    btnPesqDados->setObjectName(QStringLiteral("btnPesqDados"));
    edtDsInfoMap = new QLineEdit(grpItensMapeamento);
    edtDsInfoMap->setObjectName(QStringLiteral("edtDsInfoMap"));
    edtDsInfoMap->setReadOnly(true);
    btnIncluiInfoMap = new QPushButton(QStringLiteral("Incluir"), grpItensMapeamento);
    btnIncluiInfoMap->setObjectName(QStringLiteral("btnIncluiInfoMap"));
    btnExcluiInfoMap = new QPushButton(QStringLiteral("Excluir seleção"), grpItensMapeamento);
    btnExcluiInfoMap->setObjectName(QStringLiteral("btnExcluiInfoMap"));
    itens->addWidget(btnPesqDados);
    itens->addWidget(edtDsInfoMap, 1);
    itens->addWidget(btnIncluiInfoMap);
    itens->addWidget(btnExcluiInfoMap);
    layout->addWidget(grpItensMapeamento);
    paItensMapeamento = new QGroupBox(QStringLiteral("Dados do mapeamento"), paCliente);
    paItensMapeamento->setObjectName(QStringLiteral("paItensMapeamento"));
    auto *lista = new QVBoxLayout(paItensMapeamento);
    vstDadosMapeamento = CriaArvoreItens<TInfoMap>(
        paItensMapeamento, QStringLiteral("vstDadosMapeamento"),
        {{QStringLiteral("Descrição"), 500, [](const TInfoMap &m) { return m.descricao; }}});
    lista->addWidget(vstDadosMapeamento);
    layout->addWidget(paItensMapeamento, 1);

    // Without dmConsultas the group stays empty but FSemListaTipos keeps its false, so neither the
    // warning label nor the block on including appears.
    if (dmConsultas) {
        dmConsultas->RetornaGestor(FGestor);
        QStringList codigos, nomes;
        dmConsultas->CarregaCombo(kTagMapeamento, codigos, nomes);
        QStringList oferecidos;
        for (int k = 0; k < codigos.size(); ++k) {
            if (!TipoPermitido(codigos[k].trimmed().toInt(), FGestor.indgestor.trimmed()))
                continue;
            // Codes and names are added in the same pass, so the radio index is also the index in
            // FCodigosTipo. If the list holds 1, 2 and 6 and the manager is "3", FCodigosTipo is
            // just "6" and that type sits at index 0.
            FCodigosTipo << codigos[k].trimmed();
            oferecidos << (k < nomes.size() ? nomes[k] : QString());
        }
        rdgTpMap->DefineItens(oferecidos);
        // Taken from the unfiltered list: a manager who is permitted none of the existing types
        // gets an empty group without the message that the list is not installed.
        FSemListaTipos = codigos.isEmpty();
    }
    lblTiposAusentes = new QLabel(kSemListaTipos, paCliente);
    lblTiposAusentes->setObjectName(QStringLiteral("lblTiposAusentes"));
    lblTiposAusentes->setWordWrap(true);
    lblTiposAusentes->setVisible(FSemListaTipos);
    // The label is created after the list is read, when its visibility is known, so it has to be
    // inserted just below the type group rather than appended at the end.
    layout->insertWidget(layout->indexOf(rdgTpMap) + 1, lblTiposAusentes);
    connect(rdgTpMap, &TRadioGroup::Click, this, [this](int) { rdgTpMapClick(); });
    connect(btnPesqDados, &QPushButton::clicked, this, [this] { btnPesqDadosClick(); });
    connect(btnIncluiInfoMap, &QPushButton::clicked, this, [this] { btnIncluiInfoMapClick(); });
    connect(btnExcluiInfoMap, &QPushButton::clicked, this, [this] { btnExcluiInfoMapClick(); });
}

TfrmCadMapTerritorial::~TfrmCadMapTerritorial() = default;

void TfrmCadMapTerritorial::FormActivate()
{
    TfrmPadrao::FormActivate();
    // Runs after the base activation and again at every activation, so the button stays hidden
    // even if the base step shows it.
    suiBtnVisRl->setVisible(false);
}

void TfrmCadMapTerritorial::suiBtnIncClick(QToolButton *Sender)
{
    // Without any view type a new view could never be saved: say why before
    // the user fills it in.
    if (Sender == suiBtnInc && FSemListaTipos) {
        MensagemPadrao(3, QStringLiteral("ATENÇÃO : \r") + kSemListaTipos);
        return;
    }
    TfrmPadrao::suiBtnIncClick(Sender);
}

QList<TInfoMap> TfrmCadMapTerritorial::Membros() const
{
    return RegistrosArvore<TInfoMap>(vstDadosMapeamento);
}

void TfrmCadMapTerritorial::rdgTpMapClick()
{
    // The members belong to the type they were searched under, so choosing a type starts an empty
    // list.
    ArvoreItens(vstDadosMapeamento)->Clear();
    const bool estabelecimentos = rdgTpMap->ItemIndex() == 0;
    paItensMapeamento->setTitle(estabelecimentos ? QStringLiteral("Estabelecimentos") : QStringLiteral("Municípios"));
    grpItensMapeamento->setTitle(estabelecimentos ? QStringLiteral("Estabelecimento") : QStringLiteral("Município"));
    if (rdgTpMap->ItemIndex() >= 0)
        DefineFoco(edtDsMap);
}

void TfrmCadMapTerritorial::btnPesqDadosClick()
{
    // The earlier choice is dropped before the dialog opens; a cancelled search therefore leaves
    // nothing for btnIncluiInfoMapClick to add.
    FCodigoEscolhido.clear();
    edtDsInfoMap->clear();
    if (!frmDlgSelVar)
        return;
    frmDlgSelVar->PreparaConsulta(rdgTpMap->ItemIndex() == 0 ? kTagEstabelecimentos : kTagMunicipios);
    if (frmDlgSelVar->exec() != mrOk)
        return;
    QString codigo, nome;
    frmDlgSelVar->CodigoSelecionado(codigo);
    frmDlgSelVar->NomeSelecionado(nome);
    FCodigoEscolhido = codigo.trimmed();
    edtDsInfoMap->setText(nome.trimmed());
}

void TfrmCadMapTerritorial::btnIncluiInfoMapClick()
{
    const QString nome = edtDsInfoMap->text();
    if (!FCodigoEscolhido.isEmpty() && !nome.isEmpty()) {
        // Duplicates are recognised by code, not by name, so two members with the same name can
        // stand side by side.
        bool repetido = false;
        for (const TInfoMap &m : Membros())
            repetido = repetido || m.codigo == FCodigoEscolhido;
        if (!repetido)
            AdicionaNo(vstDadosMapeamento, TInfoMap{FCodigoEscolhido, nome}, false);
    }
    // Cleared even when the member was a repeat, so the next inclusion needs a new search.
    FCodigoEscolhido.clear();
    edtDsInfoMap->clear();
}

void TfrmCadMapTerritorial::btnExcluiInfoMapClick()
{
    ExcluiNosMarcados(vstDadosMapeamento);
}

void TfrmCadMapTerritorial::IncluiRegistro()
{
    TfrmPadrao::IncluiRegistro();
    // A fresh record keeps the code and members of the previously loaded view out of the new one.
    FMap = TMapTerritorial();
    ArvoreItens(vstDadosMapeamento)->Clear();
    DefineFoco(rdgTpMap);
}

void TfrmCadMapTerritorial::AlteraRegistro()
{
    TfrmPadrao::AlteraRegistro();
    // A filled description is the sign that a record was really loaded for alteration.
    if (OperacaoAtual() == 2 && !edtDsMap->text().isEmpty())
        DefineFoco(edtDsMap);
}

void TfrmCadMapTerritorial::CarregaRegistro()
{
    TfrmPadrao::CarregaRegistro();
    ArvoreItens(vstDadosMapeamento)->Clear();
    QString chave;
    RetiraChave(chave);
    if (!dmConsultas)
        return;
    FMap = dmConsultas->CarregaMapTerritorial(chave);
    // The type is set before the members go in, because rdgTpMapClick empties the tree. A type
    // this manager is not offered gives index -1: with only "6" in FCodigosTipo, a view of type 2
    // shows no type, and ValidaRegistro then refuses to save it until one is chosen.
    rdgTpMap->DefineItemIndex(FCodigosTipo.indexOf(QString::number(FMap.tp_visao)));
    edtDsMap->setText(FMap.descricao);
    AdicionaNos(vstDadosMapeamento, FMap.Membros);
}

bool TfrmCadMapTerritorial::ValidaRegistro()
{
    if (edtDsMap->text().trimmed().isEmpty()) {
        MensagemPadrao(3, QStringLiteral("ATENÇÃO : \rDescrição do mapeamento não informada."));
        return false;
    }
    // The upper bound keeps the index usable in FCodigosTipo, which GravaRegistro reads to get the
    // type.
    if (rdgTpMap->ItemIndex() < 0 || rdgTpMap->ItemIndex() >= FCodigosTipo.size()) {
        MensagemPadrao(3, QStringLiteral("ATENÇÃO : \rTipo do mapeamento não informado."));
        return false;
    }
    return true;
}

bool TfrmCadMapTerritorial::GravaRegistro(bool)
{
    // Works on a copy, so a failed write leaves FMap as it was loaded.
    TMapTerritorial m = FMap;
    m.descricao = edtDsMap->text();
    const int indice = rdgTpMap->ItemIndex();
    m.tp_visao = indice >= 0 && indice < FCodigosTipo.size() ? FCodigosTipo[indice].toInt() : 0;
    m.Membros = Membros();
    // An inclusion goes out with code 0, whatever the copied record held.
    if (OperacaoAtual() == 1)
        m.cod_visao = 0;
    if (dmCadastros && dmCadastros->GravaDadosMapTerritorial(OperacaoAtual(), m)) {
        MensagemPadrao(1, QStringLiteral("Gravação efetuada."));
        return true;
    }
    MensagemPadrao(2, QStringLiteral("Erro ao gravar dados."));
    return false;
}
