/*
 * Offers the blank sheets as radio buttons and prints the chosen one, or all of them, through
 * RvSystem1. The constructor wires the callbacks; the print button calls Execute, and the print
 * callback reads the checked index and passes it to ImprimeFolha, which picks the drawing method.
 * One number from 0 to 15 thus links an option's text, its button and its case in the switch, with
 * 15 for the full set. The drawing helpers place boxes and labels by page coordinates, and the
 * header, footer and TopoComum build the frame from them.
 */
#include "uDlgFichaBranco.h"

#include "CustomPreview.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kArial = QStringLiteral("Arial");
const QString kTimes = QStringLiteral("Times New Roman");
const QString kSmall = QStringLiteral("Small Fonts");

} // namespace

// Sixteen entries whose position is the button's id and the case in ImprimeFolha, so inserting or
// moving one means changing the switch, TitulosFolhas and the order list in ImprimeTodasFolhas
// too.
const QStringList &TfrmDlgFichaBranco::Opcoes()
{
    static const QStringList opcoes = {
        QStringLiteral("Folha 01/14 - Módulo Básico "),
        QStringLiteral("Folha 02/14 - Módulo Conjunto"),
        QStringLiteral("Folha 03/14 - Módulo Conjunto"),
        QStringLiteral("Folha 04/14 - Serviços Especializados"),
        QStringLiteral("Folha 05/14 - Serviços x Classificação"),
        QStringLiteral("Folha 06/14 - Equipamentos"),
        QStringLiteral("Folha 07/14 - Equipamentos e Rejeitos"),
        QStringLiteral("Folha 08/14 - Profissionais"),
        QStringLiteral("Folha 09/14 - Diálise"),
        QStringLiteral("Folha 10/14 - Rádio/Quimioterapia"),
        QStringLiteral("Folha 11/14 - Serviços de Trat.Referenciado ( Rádio/Quimioterapia)"),
        QStringLiteral("Folha 12/14 - Hemoterapia"),
        QStringLiteral("Folha 13/14 - Leitos"),
        QStringLiteral("Folha 14/14 - Mantenedora"),
        QStringLiteral("Profissionais não vinculados ao WUX, por CBO"),
        QStringLiteral("Todos"),
    };
    return opcoes;
}

const QStringList &TfrmDlgFichaBranco::TitulosFolhas()
{
    static const QStringList titulos = {
        QStringLiteral("Ficha 1/14 - Módulo Básico"),
        QStringLiteral("Folha 2/14 - Módulo Conjunto"),
        QStringLiteral("Folha 3/14 - Módulo Conjunto"),
        QStringLiteral("Folha 4/14 - Serviços Especializados"),
        QStringLiteral("Folha 5/14 - Serviços x Classificações"),
        QStringLiteral("Folha 6/14 - Módulo Equipamentos"),
        QStringLiteral("Folha 7/14 - Módulo Equipamentos"),
        QStringLiteral("Folha 8/14 - Módulo Profissionais"),
        QStringLiteral("Folha 9/14 - Diálise"),
        QStringLiteral("Folha 10/14 - Quimioterapia e Radioterapia"),
        QStringLiteral("Folha 11/14 - Quimioterapia e Radioterapia"),
        QStringLiteral("Folha 12/14 - Hemoterapia"),
        QStringLiteral("Folha 13/14 - Leitos"),
        QStringLiteral("Folha 14 - Mantenedoras"),
        QStringLiteral("Profissionais não WUX"),
    };
    return titulos;
}

TfrmDlgFichaBranco::TfrmDlgFichaBranco(QWidget *dono) : TfrmDlgPadrao(dono)
{
    setObjectName(QStringLiteral("frmDlgFichaBranco"));
    setWindowTitle(QStringLiteral("Impressão de fichas em branco"));
    auto *layout = new QVBoxLayout(paCliente);
    RadioGroup1 = new QGroupBox(QStringLiteral("Opções"), paCliente);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The selector names the object, so the white background stays on the group box and doesn't
    // spread to the widgets inside. It depends on the object name set just above.
    RadioGroup1->setStyleSheet(QStringLiteral("QGroupBox#RadioGroup1 { background: white; }"));
    RadioGroup1Botoes = new QButtonGroup(this);
    auto *opcoes = new QVBoxLayout(RadioGroup1);
    for (int k = 0; k < Opcoes().size(); ++k) {
        auto *r = new QRadioButton(Opcoes()[k], RadioGroup1);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(k));
        RadioGroup1Botoes->addButton(r, k);
        opcoes->addWidget(r);
    }
    // Starts with a sheet checked, so ItemIndex gives 0 and not -1 when the user prints at once.
    RadioGroup1Botoes->button(0)->setChecked(true);
    layout->addWidget(RadioGroup1);

    paOkCancel->setVisible(true);
    suiBtnGravar->setText(QStringLiteral("Imprimir"));
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });

    // The report system's settings; the rest keep its defaults (all nine
    // permissions, status shown, printing from a modal preview, preview as
    // the default destination, pages kept in memory).
    RvSystem1.TitleSetup = QStringLiteral("Opções de Impressão");
    RvSystem1.TitleStatus = QStringLiteral("Status");
    RvSystem1.TitlePreview = QStringLiteral("Visualização do Relatório");
    RvSystem1.SystemFiler.StatusFormat = QStringLiteral("Gerando a página %p");
    RvSystem1.SystemPrinter.StatusFormat = QStringLiteral("Imprimindo a página %p");
    RvSystem1.SystemPrinter.Title = QStringLiteral("Relatório");
    RvSystem1.SystemPrinter.MarginLeft = RvSystem1.SystemPrinter.MarginRight = 0.25;
    RvSystem1.SystemPrinter.MarginTop = RvSystem1.SystemPrinter.MarginBottom = 0.25;
    RvSystem1.SystemPrinter.ScaleX = RvSystem1.SystemPrinter.ScaleY = 100;
    RvSystem1.SystemPrinter.UnitsFactor = 1;
    RvSystem1.SystemPreview.FormState = Qt::WindowMaximized;
    RvSystem1.SystemPreview.ShadowDepth = 3;
    RvSystem1.SystemPreview.ZoomFactor = 100;
    RvSystem1.OnPrint = [this] { RvSystem1Print(); };
    RvSystem1.OnPrintHeader = [this] { RvSystem1PrintHeader(); };
    RvSystem1.OnPrintFooter = [this] { RvSystem1PrintFooter(); };
    RvSystem1.OverrideSetup = [this](TRvSystem &s, TOverrideMode m, QWidget *&j) { CustomOverrideSetup(this, s, m, j); };
    RvSystem1.OverrideStatus = [this](TRvSystem &s, TOverrideMode m, QWidget *&j) { CustomOverrideStatus(this, s, m, j); };
    RvSystem1.OverridePreview = [this](TRvSystem &s, TOverrideMode m, QWidget *&j) {
        CustomOverridePreview(this, s, m, j);
    };
    // The renderers register in the order they are made: PDF, then HTML.
    RvSystem1.RegistraRender(&RvRenderPDF1);
    RvSystem1.RegistraRender(&RvRenderHTML1);
}

TfrmDlgFichaBranco::~TfrmDlgFichaBranco() = default;

// Gives -1 when no button is checked, and ImprimeFolha then draws nothing.
int TfrmDlgFichaBranco::ItemIndex() const { return RadioGroup1Botoes->checkedId(); }

void TfrmDlgFichaBranco::DefineItemIndex(int indice)
{
    // An index with no button, such as 16, finds null and leaves the choice as it was.
    if (QAbstractButton *b = RadioGroup1Botoes->button(indice))
        b->setChecked(true);
}

void TfrmDlgFichaBranco::suiBtnGravarClick()
{
    // The dialog stays open: another choice can be printed after this one.
    RvSystem1.Execute();
}

void TfrmDlgFichaBranco::RvSystem1Print() { ImprimeFolha(ItemIndex()); }

void TfrmDlgFichaBranco::ImprimeFolha(int indice)
{
    // Case 15 comes back to this method once for each sheet, and since its list leaves out 15 the
    // recursion ends there.
    switch (indice) {
    case 0: ImprimeFolhaModBasico(); break;
    case 1: ImprimeFolhaModConjunto(); break;
    case 2: ImprimeFolhaModConjuntoCont(); break;
    case 3: ImprimeFolhaServEspecializados(); break;
    case 4: ImprimeFolhaServClassificacao(); break;
    case 5: ImprimeFolhaEquipamentos(); break;
    case 6: ImprimeFolhaEquipamentosRejeitos(); break;
    case 7: ImprimeFolhaProfissionais(); break;
    case 8: ImprimeFolhaDialise(); break;
    case 9: ImprimeFolhaQuimioRadio(); break;
    case 10: ImprimeFolhaQuimioRadioRef(); break;
    case 11: ImprimeFolhaHemoterapia(); break;
    case 12: ImprimeFolhaLeitos(); break;
    case 13: ImprimeFolhaMantenedora(); break;
    case 14: ImprimeFolhaProfNaoWux(); break;
    case 15: ImprimeTodasFolhas(); break;
    default: break;
    }
}

void TfrmDlgFichaBranco::ImprimeTodasFolhas()
{
    // The order of the paper forms as they are filled in, not their numbers.
    static const int ordem[] = {0, 1, 2, 3, 4, 5, 6, 8, 11, 9, 10, 12, 13, 7, 14};
    bool primeira = true;
    for (int folha : ordem) {
        // The break goes before each sheet but the first, so fifteen sheets take fourteen breaks
        // here and the run doesn't open with an empty page.
        if (!primeira)
            Canvas().NovaPagina();
        primeira = false;
        ImprimeFolha(folha);
    }
}

void TfrmDlgFichaBranco::RvSystem1PrintHeader() { ImprimeCabecalho(); }
void TfrmDlgFichaBranco::RvSystem1PrintFooter() { ImprimeRodape(); }

// ---- drawing helpers ------------------------------------------------------------

void TfrmDlgFichaBranco::ImprimeTexto(const QString &texto, const QString &fonte, double x, double y, int tamanho,
                                      bool negrito, bool italico, bool sublinhado)
{
    // Font, position and all three styles are set on each call, so a text doesn't inherit what the
    // one before it left behind.
    rb::TEscritorBranco &c = Canvas();
    c.DefineFonte(fonte, tamanho);
    c.MoveXY(x, y);
    c.DefineNegrito(negrito);
    c.DefineItalico(italico);
    c.DefineSublinhado(sublinhado);
    c.Imprime(texto);
}

// Centres on 4.0 and sets no height of its own, so the position must be right beforehand:
// TopoComum moves to y 1.0 first, and ImprimeCabecalho calls this just after a text at y 0.6.
void TfrmDlgFichaBranco::ImprimeTituloCentralizado(const QString &texto, const QString &fonte, int tamanho,
                                                   bool negrito)
{
    rb::TEscritorBranco &c = Canvas();
    c.DefineFonte(fonte, tamanho);
    c.DefineNegrito(negrito);
    c.ImprimeCentro(texto, 4.0);
}

// In the style names the digit is the size and the small letters are the flags: TNR8bi is Times at
// 8 in bold italic, and SF7 is plain Small Fonts at 7.
void TfrmDlgFichaBranco::Texto(const QString &texto, double x, double y, Estilo e)
{
    switch (e) {
    case TNR8: ImprimeTexto(texto, kTimes, x, y, 8, false, false, false); break;
    case TNR8b: ImprimeTexto(texto, kTimes, x, y, 8, true, false, false); break;
    case TNR8i: ImprimeTexto(texto, kTimes, x, y, 8, false, true, false); break;
    case TNR8bi: ImprimeTexto(texto, kTimes, x, y, 8, true, true, false); break;
    case TNR8bu: ImprimeTexto(texto, kTimes, x, y, 8, true, false, true); break;
    case SF7: ImprimeTexto(texto, kSmall, x, y, 7, false, false, false); break;
    case SF7i: ImprimeTexto(texto, kSmall, x, y, 7, false, true, false); break;
    case SF7b: ImprimeTexto(texto, kSmall, x, y, 7, true, false, false); break;
    case SF7bi: ImprimeTexto(texto, kSmall, x, y, 7, true, true, false); break;
    }
}

void TfrmDlgFichaBranco::Campo(double x1, double y1, double x2, double y2, const QString &rotulo, Estilo estilo,
                               double dx)
{
    // With x1 0.35, y1 1.95 and dx 0.01 the label goes to 0.36, 2.05. An empty label leaves a
    // plain box.
    Caixa(x1, y1, x2, y2);
    if (!rotulo.isEmpty())
        Texto(rotulo, x1 + dx, y1 + 0.1, estilo);
}

void TfrmDlgFichaBranco::LinhaCampos(double y1, double y2, std::initializer_list<TCampoLinha> campos, Estilo estilo,
                                     double dx)
{
    // One pair of y values serves the whole row, which keeps its boxes level. Labels are read as
    // UTF-8, so accented text must reach here in that encoding.
    for (const TCampoLinha &c : campos)
        Campo(c.x1, y1, c.x2, y2, QString::fromUtf8(c.rotulo), estilo, dx);
}

void TfrmDlgFichaBranco::Banda(double y1, double y2, const QString &titulo, double yTitulo)
{
    // Spans the same width as the header box. yTitulo is a height on the page, not an offset from
    // y1: the band at 1.3 has its title at 1.5.
    Caixa(0.25, y1, 8.1, y2);
    if (!titulo.isEmpty())
        Texto(titulo, 0.35, yTitulo, TNR8bu);
}

// ---- the page frame --------------------------------------------------------------

void TfrmDlgFichaBranco::ImprimeCabecalho()
{
    // The clock is read once, so the printed date and time belong to the same moment even around
    // midnight. A valid MomentoFixo replaces it and gives repeatable pages.
    const QDateTime agora = MomentoFixo.isValid() ? MomentoFixo : QDateTime::currentDateTime();
    Caixa(0.25, 0.3, 8.1, 1.2);
    ImprimeTexto(QStringLiteral("QZ / VUJ - GOLVEN"), kArial, 0.35, 0.6, 8, true, false, false);
    ImprimeTituloCentralizado(QStringLiteral("VOLK"), kTimes, 12, true);
    ImprimeTexto(QStringLiteral("Página: ") + QString::number(Canvas().PaginaAtual()), kArial, 7.0, 0.6, 8, true, false,
                 false);
    ImprimeTexto(CoordenacaoSistemas, kArial, 0.35, 0.8, 8, true, false, false);
    ImprimeTexto(QStringLiteral("TELMARO"), kArial, 0.35, 1.0, 8, true, false, false);
    ImprimeTexto(QStringLiteral("Data: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")), kArial, 7.0, 0.8, 8,
                 true, false, false);
    ImprimeTexto(QStringLiteral("Hora: ") + agora.time().toString(QStringLiteral("HH:mm")), kArial, 7.0, 1.0, 8, true,
                 false, false);
}

void TfrmDlgFichaBranco::ImprimeRodape()
{
    // The signature boxes take the page from 10.05 down to 10.95, so a sheet's own content has to
    // end above 10.05.
    Caixa(0.25, 10.05, 3.0, 10.4);
    Texto(QStringLiteral("Assinatura e Carimbo do(a) Cadastrador(a)"), 0.35, 10.15, SF7);
    Caixa(3.1, 10.05, 6.0, 10.4);
    Texto(QStringLiteral("Assinatura e Carimbo do Diretor do Estabelecimento"), 3.15, 10.15, SF7);
    Caixa(6.1, 10.05, 8.1, 10.4);
    Texto(QStringLiteral("Data"), 6.15, 10.15, SF7);
    Caixa(0.25, 10.5, 4.0, 10.95);
    Texto(QStringLiteral("Assinatura e Carimbo do Gestor Municipal do WUX"), 0.35, 10.6, SF7);
    Texto(QStringLiteral("Data"), 3.0, 10.6, SF7);
    Caixa(4.1, 10.5, 8.1, 10.95);
    Texto(QStringLiteral("Assinatura e Carimbo do Gestor Estadual do WUX"), 4.2, 10.6, SF7);
    Texto(QStringLiteral("Data"), 7.1, 10.6, SF7);
}

// Draws the title and the first two bands, down to 2.45, so a sheet that uses it continues below
// that. folha is the index from 0, not the sheet number, and must be 0 to 14 because it isn't
// checked against the titles.
void TfrmDlgFichaBranco::TopoComum(int folha)
{
    Canvas().MoveXY(0.35, 1.0);
    ImprimeTituloCentralizado(TitulosFolhas()[folha], kTimes, 8, true);
    Banda(1.3, 1.6, QStringLiteral("1 - DADOS OPERACIONAIS"), 1.5);
    Caixa(4.3, 1.4, 4.5, 1.5);
    Caixa(5.9, 1.4, 6.1, 1.5);
    Texto(QStringLiteral("INCLUSÃO"), 3.7, 1.5, SF7i);
    Texto(QStringLiteral("ALTERAÇÃO"), 5.2, 1.5, SF7i);
    Banda(1.7, 2.45, QStringLiteral("2 - IDENTIFICAÇÃO"), 1.85);
    Campo(0.35, 1.95, 1.55, 2.36, QStringLiteral("VOLK"), SF7i, 0.01);
    Campo(1.6, 1.95, 8.0, 2.36, QStringLiteral("Nome Fantasia do Estabelecimento"), SF7i, 0.1);
}
