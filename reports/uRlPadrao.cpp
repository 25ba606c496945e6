/*
 * Lays out the header common to every page, runs the preparation of a report and sends the
 * finished pages to a preview window or the default printer. ImprimeRelatorio starts Prepara,
 * which comes back through AntesImprimir to the virtual QuickRep1BeforePrint; that sets TemDados,
 * which ImprimeRelatorio then reads to decide whether to go on. The previews work on pages held by
 * the form, so the form counts them and, once closed, deletes itself only when none is left.
 */
#include "uRlPadrao.h"

#include "uDlgPadrao.h"
#include "uDlgPreviewRls.h"
#include "uDmConsultas.h"
#include "uLogErro.h"
#include "uProgressoRl.h"
#include "uRlSaida.h"

#include <QPrinter>
#include <QPrinterInfo>

using rl::TBandaRl;
using rl::TCampoRl;

namespace {

const QString kSemDados = QStringLiteral("ATENÇÃO : \rNão existem informações para a geração deste relatório.");

} // namespace

QString TfrmRlPadrao::MensagemFalha()
{
    return QStringLiteral("ATENÇÃO : \rNão foi possível ler as informações deste relatório.");
}

TfrmRlPadrao::TfrmRlPadrao(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRlPadrao"));
    // The common header of every page.
    PhbMBasico = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoPagina, QStringLiteral("PhbMBasico"), 88);
    // Read once: the labels placed from it do not follow a later change of paper or margins.
    const qreal w = QuickRep1.larguraUtil();
    // Hands back the field itself so that a call can go on to set `sistema`; the band keeps its
    // fields in a deque, where appending leaves earlier references valid.
    auto rotulo = [this](const char *nome, QRectF area, const QString &texto, bool negrito = false,
                         quint16 alinha = Qt::AlignLeft | Qt::AlignVCenter) -> TCampoRl & {
        TCampoRl &c = PhbMBasico->Campo(QString::fromLatin1(nome), area, texto);
        c.negrito = negrito;
        c.alinhamento = alinha;
        return c;
    };
    rotulo("QRLabel1", QRectF(0, 0, 300, 11), QStringLiteral("QZ / VUJ - GOLVEN"), true);
    rotulo("QRLabel22", QRectF(0, 11, 300, 11), QStringLiteral("SECRETARIA DE ATENÇÃO À SAÚDE"));
    rotulo("QRLabel35", QRectF(0, 22, 300, 11), QStringLiteral("TELMARO"));
    rotulo("QrsCabec", QRectF(w - 120, 0, 120, 11), QStringLiteral("ZARVO"), true, Qt::AlignRight | Qt::AlignVCenter);
    rotulo("QrsdData", QRectF(w - 120, 11, 120, 11), QStringLiteral("Página: "), false,
           Qt::AlignRight | Qt::AlignVCenter)
        .sistema = TCampoRl::NumeroPagina;
    rotulo("QRSysData1", QRectF(w - 120, 22, 120, 11), QStringLiteral("Data: "), false,
           Qt::AlignRight | Qt::AlignVCenter)
        .sistema = TCampoRl::Data;
    rotulo("QRSysData2", QRectF(w - 120, 33, 120, 11), QStringLiteral("Hora: "), false,
           Qt::AlignRight | Qt::AlignVCenter)
        .sistema = TCampoRl::Hora;
    TCampoRl &titulo = rotulo("qrlTituloRelat", QRectF(0, 46, w, 14), QString(), true, Qt::AlignCenter);
    titulo.tamanho = 10;
    rotulo("qrlInfoAdicional", QRectF(0, 62, w, 11), QString());
    rotulo("lblVersao", QRectF(0, 75, 150, 11), QStringLiteral("Versão: 3.1.70"));
    // A value of six characters is turned round, so 202403 prints as 03/2024; any other length
    // prints as it came, and without dmConsultas the caption stands alone.
    QString competencia;
    if (dmConsultas) {
        dmConsultas->BuscaCompetenciaAtual(false, competencia);
        // Stored as YYYYMM.
        if (competencia.size() == 6)
            competencia = competencia.mid(4, 2) + QLatin1Char('/') + competencia.left(4);
    }
    rotulo("lblCompetencia", QRectF(w - 150, 75, 150, 11), QStringLiteral("Competência: ") + competencia, false,
           Qt::AlignRight | Qt::AlignVCenter);
    // The virtual call is made when the preparation runs, not during construction, so a
    // descendant's override is reached. `imprime` starts true, so a form without an override
    // counts as having data.
    QuickRep1.AntesImprimir = [this] {
        bool imprime = true;
        QuickRep1BeforePrint(imprime);
        return imprime;
    };
}

TfrmRlPadrao::~TfrmRlPadrao() = default;

TCampoRl &TfrmRlPadrao::qrlTituloRelat()
{
    return *PhbMBasico->AchaCampo(QStringLiteral("qrlTituloRelat"));
}

TCampoRl &TfrmRlPadrao::qrlInfoAdicional()
{
    return *PhbMBasico->AchaCampo(QStringLiteral("qrlInfoAdicional"));
}

void TfrmRlPadrao::QuickRep1BeforePrint(bool &PrintReport)
{
    // A failed read wins over PrintReport: a descendant that left it true still prints nothing,
    // and the user gets the failure message, not the one for an empty report.
    TemDados = PrintReport && !FalhaDados;
    PrintReport = TemDados;
    if (FalhaDados)
        MensagemSimples(MensagemFalha());
    else if (!TemDados)
        MensagemSimples(kSemDados);
}

void TfrmRlPadrao::InformaFalhaDados(const QString &unidade, const QString &rotina, const QString &erro)
{
    FalhaDados = true;
    GravaLogErro(unidade + QStringLiteral(" - ") + rotina + QStringLiteral(" - 001 - ") + erro);
}

namespace {

// Reports preparing now: the reports read through shared cursors, so a
// second one started meanwhile (a click that reached the menu while the
// first was preparing) would read from under the first.
int preparando = 0;

// Counts by scope, so an early exit or an exception cannot leave the count raised and block later
// reports. A copy would lower it without having raised it, hence no copying.
struct Preparando {
    Preparando() { ++preparando; }
    ~Preparando() { --preparando; }
    Preparando(const Preparando &) = delete;
    Preparando &operator=(const Preparando &) = delete;
};

} // namespace

void TfrmRlPadrao::ImprimeRelatorio(bool Visualiza, bool permiteImprimir)
{
    if (preparando > 0)
        return;
    FalhaDados = false;
    TemDados = false;
    PermiteImprimir = permiteImprimir;
    QuickRep1.momento = QDateTime();
    bool preparado = false;
    {
        // The block ends the guard and the progress before anything is shown, so another report
        // can be prepared while a preview of this one is open.
        const Preparando emCurso;
        rl::TProgressoRl progresso(QStringLiteral("Preparando o relatório"));
        // Holds a reference to the local `progresso`, so the callback is emptied before that
        // object goes out of scope.
        QuickRep1.Progresso = [&progresso](int paginas) { return progresso.Avanca(paginas); };
        preparado = QuickRep1.Prepara(Paginas);
        QuickRep1.Progresso = {};
    }
    // A cancelled preparation ends here too, without a message, even with TemDados true.
    if (!TemDados || !preparado)
        return;
    if (Visualiza) {
        QuickRep1Preview();
        return;
    }
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, QStringLiteral("Verifique a impressora."));
        return;
    }
    QPrinter impressora(QPrinterInfo::defaultPrinter());
    rl::TProgressoRl progresso(QStringLiteral("Imprimindo"));
    rl::ImprimePaginas(Paginas, impressora, 1, Paginas.Quantidade(), progresso.Funcao());
}

bool TfrmRlPadrao::CarregaRelatorioSalvo(const QString &arquivo)
{
    QString erro;
    if (!rl::LeArquivoPaginas(arquivo, Paginas, erro)) {
        // One message serves every refusal, and Paginas still holds its earlier pages.
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro,
                                      QStringLiteral("O arquivo não é um relatório do ZARVO ou está danificado."));
        return false;
    }
    // No before-print ran for these pages, so the flag is set by hand.
    TemDados = true;
    QuickRep1Preview();
    return true;
}

TfrmDlgPreviewRls *TfrmRlPadrao::QuickRep1Preview()
{
    auto *preview = new TfrmDlgPreviewRls(this);
    ++m_previews;
    // Counted down on destruction, not on closing: a preview that is only hidden still keeps the
    // form alive.
    QObject::connect(preview, &QObject::destroyed, this, [this] { PreviewFechou(); });
    preview->Biblioteca = PreviewBiblioteca;
    preview->ConfiguraVisualizacao(this, PermiteImprimir);
    preview->show();
    return preview;
}

void TfrmRlPadrao::PreviewFechou()
{
    --m_previews;
    // Whichever comes last, Fecha or the end of the last preview, releases the form; deleteLater
    // because this runs inside a signal of the form's own child.
    if (m_previews == 0 && m_fechado)
        deleteLater();
}

void TfrmRlPadrao::Fecha()
{
    hide();
    m_fechado = true;
    if (m_previews == 0)
        deleteLater();
}
