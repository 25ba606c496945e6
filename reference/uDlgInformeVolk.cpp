/*
 * Builds the address of the start-up message page from the central server setting and loads it as
 * soon as the window is constructed, before it is shown.
 */
#include "uDlgInformeVolk.h"

#include "uBasesWeb.h"

#include <QVBoxLayout>
#include <QWebEngineView>

QUrl EnderecoInformeVolk()
{
    // A setting such as " srv// " is reduced to "srv" by the trim and the loop, so the page name
    // below is joined with exactly one slash.
    QString servidor = centralWebServer().trimmed();
    while (servidor.endsWith(QLatin1Char('/')))
        servidor.chop(1);
    if (!servidor.contains(QLatin1String("://")))
        servidor = QStringLiteral("http://") + servidor;
    return QUrl(servidor + QStringLiteral("/Mod_Mensagem_Abertura1.asp"));
}

TfrmDlgInformeVolk::TfrmDlgInformeVolk(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDlgInformeVolk"));
    setWindowTitle(QStringLiteral("Informe VOLK"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    layout->addWidget(WebBrowser1);
    resize(800, 600);
    FormCreate();
}

void TfrmDlgInformeVolk::FormCreate()
{
    // A page that cannot be loaded shows as the browser shows any failed
    // page.
    WebBrowser1->setUrl(EnderecoInformeVolk());
}
