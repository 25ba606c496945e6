/*
 * Runs the two-sided window that moves whole areas from an origin segment to a destination
 * segment. A search fills the header fields of one side, and that side's list is then loaded from
 * those fields. The transfer moves the marked rows between the two lists on screen only and raises
 * FPendente. While that flag is up, searching and closing are refused, and the bottom panel offers
 * write and cancel instead of exit. Writing sends the area codes of the destination list to dmMov;
 * cancelling queries both lists again.
 */
#include "uTransfSegmentoEquipe.h"

#include "uArvoreItens.h"
#include "uDlgSelVar.h"
#include "uDmConsultas.h"
#include "uDmMov.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

// PesquisaSegmento hands this tag both to PreparaConsulta and to PegaSelecao; the two calls must
// use the same value so that the row read back belongs to the prepared query.
constexpr int kTagSegmentos = 1001370;
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
const QString kPendente =
    QStringLiteral("ATENÇÃO : \rPrimeiro você deve Gravar ou Cancelar a transferência efetuada !");

// Builds a display field that only code fills: read-only stops typing but not setText. The length
// limit still applies to setText, so with a limit of 2 a three-character code would lose its last
// character. A tamanho of 0 keeps Qt's default limit.
QLineEdit *Campo(QWidget *pai, const QString &nome, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    e->setReadOnly(true);
    return e;
}

// Each entry holds a title, a width and the getter that draws its text from the record. Both trees
// are built from this one set, so a row looks the same after it changes sides.
QList<TColunaItem<TEquipesSegmento>> Colunas()
{
    return {{QStringLiteral("Código"), 90, [](const TEquipesSegmento &r) { return r.cod_area; }},
            {QStringLiteral("Nome Área/Equipe"), 300, [](const TEquipesSegmento &r) { return r.ds_area; }},
            {QStringLiteral("Tipo Equipe"), 70, [](const TEquipesSegmento &r) { return r.tp_equipe; }},
            {QStringLiteral("VOLK"), 500, [](const TEquipesSegmento &r) { return r.VolkNomeFanta; }}};
}

} // namespace

TfrmTransfSegmentoEquipe::TfrmTransfSegmentoEquipe(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmTransfSegmentoEquipe"));
    setWindowTitle(QStringLiteral("ZARVO - Transferência de Equipes"));
    setWindowState(Qt::WindowMaximized);
    auto *layout = new QHBoxLayout(paCliente);
    // One pass builds each side, and the suffix makes the object names unique: "edtCodMun" becomes
    // "edtCodMun_Origem" or "edtCodMun_Destino". The local pointers are copied to the members of
    // the matching side at the end of the pass.
    for (const bool origem : {true, false}) {
        const QString lado = origem ? QStringLiteral("_Origem") : QStringLiteral("_Destino");
        auto *painel = new QWidget(paCliente);
        // mid(1) drops the underscore, which gives "paOrigem" and "paDestino"; the tree names
        // below are formed the same way.
        painel->setObjectName(QStringLiteral("pa") + lado.mid(1));
        auto *coluna = new QVBoxLayout(painel);
        auto *grupo = new QGroupBox(QStringLiteral("Segmento Territorial"), painel);
        grupo->setObjectName(QStringLiteral("grpSegmento") + lado);
        auto *campos = new QFormLayout(grupo);
        QLineEdit *codMun = Campo(grupo, QStringLiteral("edtCodMun") + lado, 6);
        QLineEdit *nmMun = Campo(grupo, QStringLiteral("edtNmMunicipio") + lado, 0);
        auto *linhaMun = new QHBoxLayout;
        linhaMun->addWidget(codMun);
        linhaMun->addWidget(nmMun, 1);
        campos->addRow(QStringLiteral("Cód. IBGE Município"), linhaMun);
        QLineEdit *cdSeg = Campo(grupo, QStringLiteral("edtCdSegmento") + lado, 2);
        campos->addRow(QStringLiteral("Código"), cdSeg);
        QLineEdit *dsSeg = Campo(grupo, QStringLiteral("edtDsSegmento") + lado, 30);
        campos->addRow(QStringLiteral("Descrição"), dsSeg);
        auto *pesquisa = new QPushButton(QStringLiteral("Pesquisar"), grupo);
        pesquisa->setObjectName(QStringLiteral("btnPesqSegmento") + lado);
        auto *botoes = new QHBoxLayout;
        botoes->addWidget(pesquisa);
        // There is a single transfer button for the window, so only the destination pass creates
        // it; the origin pass does the same with the button that marks all rows.
        if (!origem) {
            btnTransferir = new QPushButton(QStringLiteral("Transferir"), grupo);
            btnTransferir->setObjectName(QStringLiteral("btnTransferir"));
            botoes->addWidget(btnTransferir);
        }
        botoes->addStretch(1);
        campos->addRow(botoes);
        coluna->addWidget(grupo);
        // The members keep this tree as a plain QTreeView; ArvoreItens gives back the item tree
        // with its nodes and marks. The record type here must match the one RegistrosArvore asks
        // for in LinhasOrigem and LinhasDestino.
        TArvoreItens *arvore = CriaArvoreItens<TEquipesSegmento>(painel, QStringLiteral("vst") + lado.mid(1), Colunas());
        coluna->addWidget(arvore, 1);
        if (origem) {
            btnMarcarTodas = new QPushButton(QStringLiteral("Marcar todas"), painel);
            btnMarcarTodas->setObjectName(QStringLiteral("btnMarcarTodas"));
            coluna->addWidget(btnMarcarTodas, 0, Qt::AlignLeft);
            edtCodMun_Origem = codMun;
            edtNmMunicipio_Origem = nmMun;
            edtCdSegmento_Origem = cdSeg;
            edtDsSegmento_Origem = dsSeg;
            btnPesqSegmento_Origem = pesquisa;
            vstOrigem = arvore;
        } else {
            edtCodMun_Destino = codMun;
            edtNmMunicipio_Destino = nmMun;
            edtCdSegmento_Destino = cdSeg;
            edtDsSegmento_Destino = dsSeg;
            btnPesqSegmento_Destino = pesquisa;
            vstDestino = arvore;
        }
        layout->addWidget(painel, 1);
    }
    // The bottom panel: "Sair" while idle, "Gravar" and "Cancelar" while a
    // move waits.
    paOkCancel->setVisible(true);
    btnSair = new QPushButton(QStringLiteral("Sair"), paBtns);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    if (paBtns->layout())
        paBtns->layout()->addWidget(btnSair);

    // These connections come after the loop because the buttons they use are created inside it,
    // some in the first pass and some in the second.
    connect(btnPesqSegmento_Origem, &QPushButton::clicked, this, [this] { btnPesqSegmento_OrigemClick(); });
    connect(btnPesqSegmento_Destino, &QPushButton::clicked, this, [this] { btnPesqSegmento_DestinoClick(); });
    connect(btnTransferir, &QPushButton::clicked, this, [this] { btnTransferirClick(); });
    connect(btnMarcarTodas, &QPushButton::clicked, this, [this] { btnMarcarTodasClick(); });
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { suiBtnCancelarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
    MostraBotoes(false);
}

TfrmTransfSegmentoEquipe::~TfrmTransfSegmentoEquipe() = default;

int TfrmTransfSegmentoEquipe::Aviso(const QString &texto)
{
    return MensagemPadrao(MsgAviso, texto);
}

// Shows either the write and cancel pair or the exit button, never both. It changes only what is
// visible: callers set FPendente themselves, and the two must agree, or the user could be left
// with no button that works.
void TfrmTransfSegmentoEquipe::MostraBotoes(bool pendente)
{
    suiBtnGravar->setVisible(pendente);
    suiBtnCancelar->setVisible(pendente);
    btnSair->setVisible(!pendente);
}

QList<TEquipesSegmento> TfrmTransfSegmentoEquipe::LinhasOrigem() const
{
    return RegistrosArvore<TEquipesSegmento>(vstOrigem);
}

QList<TEquipesSegmento> TfrmTransfSegmentoEquipe::LinhasDestino() const
{
    return RegistrosArvore<TEquipesSegmento>(vstDestino);
}

// Reloads one side from the codes in its fields. The list is cleared first, so a blank code, an
// absent query module or a failed query leaves it empty and never showing the rows of another
// segment.
void TfrmTransfSegmentoEquipe::CarregaLista(bool origem)
{
    QTreeView *arvore = origem ? vstOrigem : vstDestino;
    ArvoreItens(arvore)->Clear();
    const QString codMun = (origem ? edtCodMun_Origem : edtCodMun_Destino)->text().trimmed();
    const QString segmento = (origem ? edtCdSegmento_Origem : edtCdSegmento_Destino)->text().trimmed();
    if (!dmConsultas || codMun.isEmpty() || segmento.isEmpty())
        return;
    TEquipe equipe;
    try {
        dmConsultas->CarregaEquipesSegmento(codMun, segmento, equipe);
    } catch (const std::exception &) {
        // The query module has logged it; the list stays empty.
        return;
    }
    AdicionaNos(arvore, equipe.EquipesSegmento);
}

// Lets the user pick a segment for one side and then loads its list. The selection row supplies
// all four fields: the municipality's code and name come from info1 and info2, the segment's from
// the selected code and name.
void TfrmTransfSegmentoEquipe::PesquisaSegmento(bool origem)
{
    // A new search would clear a list that holds the only trace of the rows moved but not yet
    // written.
    if (FPendente) {
        Aviso(kPendente);
        return;
    }
    MostraBotoes(false);
    ArvoreItens(origem ? vstOrigem : vstDestino)->Clear();
    if (frmDlgSelVar) {
        frmDlgSelVar->PreparaConsulta(kTagSegmentos);
        if (frmDlgSelVar->exec() == mrOk) {
            QString codigo, nome;
            frmDlgSelVar->CodigoSelecionado(codigo);
            frmDlgSelVar->NomeSelecionado(nome);
            // With no code chosen, none of the four fields is touched, so they go on describing
            // one and the same segment.
            if (!codigo.isEmpty()) {
                TInfoRl linha;
                frmDlgSelVar->PegaSelecao(kTagSegmentos, linha);
                (origem ? edtCodMun_Origem : edtCodMun_Destino)->setText(linha.info1.trimmed());
                (origem ? edtNmMunicipio_Origem : edtNmMunicipio_Destino)->setText(linha.info2.trimmed());
                (origem ? edtCdSegmento_Origem : edtCdSegmento_Destino)->setText(codigo.trimmed());
                (origem ? edtDsSegmento_Origem : edtDsSegmento_Destino)->setText(nome.trimmed());
            }
        }
    }
    // Runs after a cancelled selection too: the list was cleared above while the fields kept their
    // values, so the former segment is loaded again.
    CarregaLista(origem);
}

void TfrmTransfSegmentoEquipe::btnPesqSegmento_OrigemClick()
{
    PesquisaSegmento(true);
}

void TfrmTransfSegmentoEquipe::btnPesqSegmento_DestinoClick()
{
    PesquisaSegmento(false);
}

// Checks everything before touching either list, so each refusal leaves the screen as it was. A
// further transfer made before writing simply joins the one already pending.
void TfrmTransfSegmentoEquipe::btnTransferirClick()
{
    const QString munOrigem = edtCodMun_Origem->text().trimmed();
    const QString munDestino = edtCodMun_Destino->text().trimmed();
    const QString segOrigem = edtCdSegmento_Origem->text().trimmed();
    const QString segDestino = edtCdSegmento_Destino->text().trimmed();
    if (segOrigem.isEmpty()) {
        Aviso(kAtencao + QStringLiteral("Segmento Territorial de Origem não informado !"));
        return;
    }
    if (segDestino.isEmpty()) {
        Aviso(kAtencao + QStringLiteral("Segmento Territorial de Destino não informado !"));
        return;
    }
    // Segment codes are compared together with the municipality: code 01 in two municipalities
    // passes this test and is stopped by the next one.
    if (segOrigem == segDestino && munOrigem == munDestino) {
        Aviso(kAtencao + QStringLiteral("Segmento Territorial de Origem igual de Destino !"));
        return;
    }
    // Writing passes a single municipality code, the origin's, for both segments, so the two sides
    // must share it.
    if (munOrigem != munDestino) {
        Aviso(kAtencao + QStringLiteral("Segmento Territorial de Destino de Município diferente do Segmento "
                                        "Territorial de Origem !"));
        return;
    }
    int quantidade = 0;
    // Called for the count it leaves in quantidade; the node it returns is not needed here.
    UltimoNoMarcado(vstOrigem, quantidade);
    if (quantidade == 0) {
        Aviso(kAtencao + QStringLiteral("Selecione as Equipes que deseja Transferir !"));
        return;
    }
    QSet<QString> destino;
    for (const TEquipesSegmento &r : LinhasDestino())
        destino.insert(r.cod_area);
    TArvoreItens *origem = ArvoreItens(vstOrigem);
    QList<TEquipesSegmento> marcadas;
    const QList<TEquipesSegmento> linhas = LinhasOrigem();
    // Marks are read by node number and records by list position, so LinhasOrigem must return the
    // rows in the order of the tree's nodes.
    for (int no = 0; no < linhas.size(); ++no) {
        if (!origem->Marcado(no))
            continue;
        // One clash refuses the whole transfer. With three rows marked and the second already at
        // the destination, none moves, since marcadas is still just a local list.
        if (destino.contains(linhas[no].cod_area)) {
            Aviso(kAtencao + QStringLiteral("Já existe(m) Equipe(s) com esse código no Segmento Territorial de "
                                            "Destino. Favor Verificar !"));
            return;
        }
        marcadas.append(linhas[no]);
    }
    FPendente = true;
    MostraBotoes(true);
    // The marked records were copied into marcadas, so they can be added to the destination before
    // their nodes are removed from the origin.
    AdicionaNos(vstDestino, marcadas);
    ExcluiNosMarcados(vstOrigem);
}

void TfrmTransfSegmentoEquipe::btnMarcarTodasClick()
{
    TArvoreItens *origem = ArvoreItens(vstOrigem);
    for (int no = 0; no < origem->RootNodeCount(); ++no)
        origem->DefineMarcado(no, true);
}

void TfrmTransfSegmentoEquipe::suiBtnGravarClick()
{
    // Every area of the destination list; those that were there already
    // match nothing. An area moves whole: all its teams follow it.
    QStringList areas;
    // Several rows can carry one area code, and each code is sent once: rows 0001, 0001 and 0002
    // give two entries.
    for (const TEquipesSegmento &r : LinhasDestino())
        if (!areas.contains(r.cod_area))
            areas.append(r.cod_area);
    QString erro;
    // A missing dmMov counts as a failed write, and the short circuit keeps it from being called.
    if (!dmMov
        || !dmMov->TransfereAreasSegmento(edtCodMun_Origem->text().trimmed(), edtCdSegmento_Origem->text().trimmed(),
                                          edtCdSegmento_Destino->text().trimmed(), areas, erro)) {
        // Nothing moved: the move stays on screen to be written again or
        // cancelled.
        MensagemPadrao(MsgErro, QStringLiteral("Erro ao gravar dados."));
        return;
    }
    // Reached only after a successful write. The lists are not queried again, because they already
    // show the result of the move.
    FPendente = false;
    MostraBotoes(false);
    MensagemPadrao(MsgInformacao, QStringLiteral("Transferência realizada com sucesso !"));
}

// Undoes the move by querying both sides again. The header fields did not change while the move
// was pending, so they still name the right segments.
void TfrmTransfSegmentoEquipe::suiBtnCancelarClick()
{
    FPendente = false;
    MostraBotoes(false);
    CarregaLista(true);
    CarregaLista(false);
}

void TfrmTransfSegmentoEquipe::btnSairClick()
{
    // Goes through done(), so the pending test applies to this button as well.
    done(mrCancel);
}

bool TfrmTransfSegmentoEquipe::FormCloseQuery()
{
    if (FPendente) {
        Aviso(kPendente);
        return false;
    }
    return true;
}

// In a QDialog, accept(), reject(), Escape and the window's close button all end here, which makes
// this the one place where a pending move can hold the window open. Returning without calling the
// base leaves the dialog running.
void TfrmTransfSegmentoEquipe::done(int resultado)
{
    if (!FormCloseQuery())
        return;
    TfrmDlgPadrao::done(resultado);
}
