#include "uDlgPadrao.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace {

TfrmDlgPadrao::TManipuladorMensagem &manipulador()
{
    static TfrmDlgPadrao::TManipuladorMensagem m;
    return m;
}

} // namespace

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
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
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
    QMessageBox caixa(icone, QStringLiteral("ZARVO"), texto);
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
