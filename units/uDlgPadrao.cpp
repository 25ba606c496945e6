#include "uDlgPadrao.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdio>

namespace {

TfrmDlgPadrao::TManipuladorMensagem &manipulador()
{
    static TfrmDlgPadrao::TManipuladorMensagem m;
    return m;
}

QString &tituloAplicacao()
{
    static QString t;
    return t;
}

TManipuladorMensagemSimples &manipuladorSimples()
{
    static TManipuladorMensagemSimples m;
    return m;
}

bool ComJanelas()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// Message texts break their lines with a carriage return alone; the box
// breaks on line feeds.
QString TextoExibido(const QString &texto)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Room for a window manager's title bar above a window's client area.
constexpr int kBarraTitulo = 32;

// The message box of the base dialog: fixed buttons, centred on the window
// it speaks for.
class TCaixaMensagem : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *e) override
    {
        QMessageBox::showEvent(e);
        CentreOnOwner(this);
    }
};

} // namespace

// ---- placement ----------------------------------------------------------

QWidget *OwnerWindow(const QWidget *janela)
{
    if (QWidget *pai = janela->parentWidget())
        return pai->window();
    // A window opened from a modal dialog belongs over that dialog.
    QWidget *ativa = QApplication::activeModalWidget();
    if (!ativa || ativa == janela)
        ativa = QApplication::activeWindow();
    if (!ativa || ativa == janela || !ativa->isVisible())
        return nullptr;
    return ativa;
}

QRect OwnerArea(const QWidget *janela)
{
    const QWidget *dona = OwnerWindow(janela);
    QScreen *tela = dona ? dona->screen() : janela->screen();
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (!tela)
        return {};
    const QRect area = tela->availableGeometry();
    if (!dona)
        return area;
    const QRect sobre = dona->frameGeometry() & area;
    return sobre.isEmpty() ? area : sobre;
}

void CentreOnOwner(QWidget *janela)
{
    const QWidget *dona = OwnerWindow(janela);
    QScreen *tela = dona ? dona->screen() : janela->screen();
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    const QRect alvo = OwnerArea(janela);
    const QSize tamanho = janela->frameGeometry().size();
    QPoint canto = alvo.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2);
    // Inside the screen, its top-left corner first.
    canto.setX(qMax(area.left(), qMin(canto.x(), area.right() + 1 - tamanho.width())));
    canto.setY(qMax(area.top(), qMin(canto.y(), area.bottom() + 1 - tamanho.height())));
    janela->move(canto);
}

QSize FitToScreen(const QWidget *janela, const QSize &tamanho)
{
    QScreen *tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return tamanho;
    const QRect area = tela->availableGeometry();
    return tamanho.boundedTo(QSize(area.width(), area.height() - kBarraTitulo));
}

// ---- message boxes ------------------------------------------------------

void TfrmDlgPadrao::DefineManipuladorMensagem(TManipuladorMensagem m)
{
    manipulador() = std::move(m);
}

int TfrmDlgPadrao::MensagemPadrao(int tipo, const QString &texto)
{
    if (manipulador())
        return manipulador()(tipo, texto);

    // Without a window system (a library call of a command-line host) the
    // text still reaches the user, on the error stream.
    if (!ComJanelas()) {
        std::fprintf(stderr, "ZARVO: %s\n", texto.toLocal8Bit().constData());
        return mrOk;
    }

    QMessageBox::Icon icone = QMessageBox::Information;
    switch (tipo) {
    case MsgErro: icone = QMessageBox::Critical; break;
    case MsgAviso: icone = QMessageBox::Warning; break;
    case MsgPergunta: icone = QMessageBox::Question; break;
    default: break;
    }
    TCaixaMensagem caixa(icone, QStringLiteral("ZARVO"), TextoExibido(texto));
    caixa.setObjectName(QStringLiteral("suiMessageDialog1"));
    QPushButton *ok = caixa.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton *cancela = nullptr;
    if (tipo == MsgPergunta)
        cancela = caixa.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    caixa.setDefaultButton(ok);
    caixa.setEscapeButton(cancela ? static_cast<QAbstractButton *>(cancela) : ok);
    caixa.exec();
    if (caixa.clickedButton() == ok)
        return mrOk;
    return cancela ? mrCancel : mrOk;
}

int TfrmDlgPadrao::PerguntaSimNao(const QString &texto)
{
    if (manipulador())
        return manipulador()(MsgSimNao, texto);
    if (!ComJanelas()) {
        std::fprintf(stderr, "ZARVO: %s\n", texto.toLocal8Bit().constData());
        return mrNo;
    }
    TCaixaMensagem caixa(QMessageBox::Question, QStringLiteral("ZARVO"), TextoExibido(texto));
    caixa.setObjectName(QStringLiteral("suiMessageDialog1"));
    QPushButton *sim = caixa.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton *nao = caixa.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
    caixa.setDefaultButton(sim);
    caixa.setEscapeButton(nao);
    caixa.exec();
    return caixa.clickedButton() == sim ? mrYes : mrNo;
}

void DefineManipuladorMensagemSimples(TManipuladorMensagemSimples m)
{
    manipuladorSimples() = std::move(m);
}

void MensagemSimples(const QString &texto)
{
    if (manipuladorSimples()) {
        manipuladorSimples()(texto);
        return;
    }
    if (!ComJanelas()) {
        std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
        return;
    }
    TCaixaMensagem caixa(QMessageBox::NoIcon, TituloAplicacao(), TextoExibido(texto));
    caixa.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    caixa.exec();
}

void DefineTituloAplicacao(const QString &titulo)
{
    tituloAplicacao() = titulo;
}

QString TituloAplicacao()
{
    if (!tituloAplicacao().isEmpty())
        return tituloAplicacao();
    // As the system names its program: ZARVO.
    return QCoreApplication::instance() ? QCoreApplication::applicationName().toUpper() : QString();
}

// ---- the dialog ---------------------------------------------------------

TfrmDlgPadrao::TfrmDlgPadrao(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // FormCreate: LiberaAoFechar and the two lists are members, set above.
    setObjectName(QStringLiteral("frmDlgPadrao"));
    setMinimumSize(130, 32);
    setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    paCliente = new QWidget(this);
    paCliente->setObjectName(QStringLiteral("paCliente"));
    layout->addWidget(paCliente, 1);

    paOkCancel = new QFrame(this);
    paOkCancel->setObjectName(QStringLiteral("paOkCancel"));
    paOkCancel->setFrameShape(QFrame::Box);
    paOkCancel->setFrameShadow(QFrame::Plain);
    auto *barra = new QHBoxLayout(paOkCancel);
    barra->setContentsMargins(6, 6, 6, 6);
    paBtns = new QWidget(paOkCancel);
    paBtns->setObjectName(QStringLiteral("paBtns"));
    auto *botoes = new QHBoxLayout(paBtns);
    botoes->setContentsMargins(0, 0, 0, 0);
    suiBtnGravar = new QPushButton(QStringLiteral("Gravar"), paBtns);
    suiBtnGravar->setObjectName(QStringLiteral("suiBtnGravar"));
    suiBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), paBtns);
    suiBtnCancelar->setObjectName(QStringLiteral("suiBtnCancelar"));
    botoes->addWidget(suiBtnGravar);
    botoes->addWidget(suiBtnCancelar);
    // The buttons sit in the middle of the bar.
    barra->addStretch(1);
    barra->addWidget(paBtns);
    barra->addStretch(1);
    layout->addWidget(paOkCancel);
    paOkCancel->setVisible(false);
}

TfrmDlgPadrao::~TfrmDlgPadrao()
{
    // FormDestroy: the lists go with the members.
    if (m_filtroInstalado && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

int TfrmDlgPadrao::exec()
{
    m_modal = true;
    const int resultado = QDialog::exec();
    m_modal = false;
    return resultado;
}

void TfrmDlgPadrao::accept()
{
    done(mrOk);
}

void TfrmDlgPadrao::reject()
{
    done(mrCancel);
}

bool TfrmDlgPadrao::FormKeyDown(QKeyEvent *tecla)
{
    if (tecla->key() == Qt::Key_Escape && tecla->modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    return false;
}

void TfrmDlgPadrao::FormClose()
{
    // A modal dialog belongs to the caller that showed it; a modeless one
    // is freed here or kept hidden for reuse.
    if (LiberaAoFechar && !m_modal)
        deleteLater();
}

void TfrmDlgPadrao::done(int resultado)
{
    // Closing by the title bar or by close() rejects, which ends here too.
    QDialog::done(resultado);
    FormClose();
}

void TfrmDlgPadrao::showEvent(QShowEvent *e)
{
    // Key preview: the form sees the keys of all its controls first.
    if (!m_filtroInstalado) {
        QCoreApplication::instance()->installEventFilter(this);
        m_filtroInstalado = true;
    }
    QDialog::showEvent(e);
    if (!m_tamanhoFixo) {
        // The designed size, never resized afterwards.
        const QSize tamanho = size().expandedTo(minimumSizeHint()).expandedTo(QSize(130, 32));
        setFixedSize(tamanho);
        m_tamanhoFixo = true;
    }
    Centraliza();
}

void TfrmDlgPadrao::hideEvent(QHideEvent *e)
{
    if (m_filtroInstalado) {
        QCoreApplication::instance()->removeEventFilter(this);
        m_filtroInstalado = false;
    }
    QDialog::hideEvent(e);
}

bool TfrmDlgPadrao::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() != QEvent::KeyPress || !obj->isWidgetType())
        return QDialog::eventFilter(obj, e);
    // A key is delivered first to the focused control (or to the dialog when
    // none has the focus) and then up to its parents: the form looks at it
    // once, at the first of them.
    auto *w = static_cast<QWidget *>(obj);
    QWidget *primeiro = QApplication::focusWidget();
    if (!primeiro || primeiro->window() != this)
        primeiro = this;
    if (w != primeiro || w->window() != this)
        return QDialog::eventFilter(obj, e);
    return FormKeyDown(static_cast<QKeyEvent *>(e));
}

void TfrmDlgPadrao::Centraliza()
{
    CentreOnOwner(this);
}
