// The single all-bases archive: for a station without FTP access, one
// archive holding the per-base archives of the web catalogue under their
// server names. Every base but the postal codes is unpacked in turn, checked
// as an archive the user chose and handed to its import routine; a base that
// fails is reported and the others still load.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

class TfrmDlgAtuArquivoUnico : public QDialog {
public:
    explicit TfrmDlgAtuArquivoUnico(QWidget *parent = nullptr);

    // The chosen archive and the folder its per-base archives were unpacked
    // into.
    void DefineArquivo(const QString &arquivo, const QString &pasta);
    void FormCreate();
    // "Atualizar": the run.
    void suiBtnAtualizarClick();
    void suiBtnCancelarClick();

    bool EmExecucao() const { return m_executando; }

    QPlainTextEdit *suiMemo1 = nullptr;
    QLabel *Label1 = nullptr;
    QProgressBar *Gauge1 = nullptr; // the file gauge
    QProgressBar *Gauge2 = nullptr; // the overall gauge
    QPushButton *suiBtnAtualizar = nullptr;
    QPushButton *suiBtnCancelar = nullptr;

private:
    void Adiciona(const QString &linha);
    void TrocaUltima(const QString &linha);

    QString m_arquivo;
    QString m_pasta;
    bool m_executando = false;
};

// The main window's command: the choice of the archive, its unpacking into a
// folder of its own, the competence it must be of, the confirmation and the
// dialog.
void AtualizaArquivoUnico(QWidget *dono);
