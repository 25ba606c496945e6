// The import of professionals and links from a manager's other systems
// (command 5001400): the user picks the zip archive, which is unpacked into
// an empty folder of its own and must hold the text file of its own name;
// "Importar" runs the import and then saves and previews its reports (the
// rejected records when something was rejected, the imported professionals
// always).
#pragma once

#include "uDlgPadrao.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

class TfrmDlgImporta_Prof_OutrosSistemas : public TfrmDlgPadrao {
public:
    explicit TfrmDlgImporta_Prof_OutrosSistemas(QWidget *parent = nullptr);
    ~TfrmDlgImporta_Prof_OutrosSistemas() override;

    QPlainTextEdit *Memo1 = nullptr;
    QLineEdit *edtNmArquivo = nullptr;
    QPushButton *btnPesqArquivo = nullptr;
    QLabel *lblInfo1 = nullptr;
    QProgressBar *Gauge1 = nullptr;
    QLabel *Animate1 = nullptr;
    QPushButton *btnGerarTxt = nullptr;

    void btnPesqArquivoClick();
    void suiBtnGravarClick();
    // "Gerar TXT" (hidden): the file of this layout from the local base.
    void btnGerarTxtClick();

    // The archive the user picks in the open dialog; tests replace it.
    using TEscolheArquivo = std::function<QString(QWidget *pai)>;
    static void DefineEscolhaArquivo(TEscolheArquivo escolha);

    // The report files the last import saved (empty when not produced).
    const QString &ArquivoRlInconsistencias() const { return m_rlInconsistencias; }
    const QString &ArquivoRlProfissionais() const { return m_rlProfissionais; }

private:
    // Produces one report into the backup folder and previews it.
    template <class TRelatorio>
    QString GeraRelatorio(const QString &prefixo, const QString &texto);

    QString m_arquivoTexto;
    std::unique_ptr<QTemporaryDir> m_pasta;
    QDateTime m_dataHora;
    QString m_rlInconsistencias, m_rlProfissionais;
};
