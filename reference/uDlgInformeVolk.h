// The news window ("Informe VOLK"): the start-up message page of the
// central web server in an embedded browser. The main window opens it from
// its news panel and frees it after it closes.
#pragma once

#include <QDialog>
#include <QUrl>

class QWebEngineView;

// The page the window shows: Mod_Mensagem_Abertura1.asp on the central web
// server of the settings, over HTTP unless the setting names a scheme.
QUrl EnderecoInformeVolk();

class TfrmDlgInformeVolk : public QDialog {
public:
    explicit TfrmDlgInformeVolk(QWidget *parent = nullptr);

    QWebEngineView *WebBrowser1 = nullptr;

private:
    void FormCreate();
};
