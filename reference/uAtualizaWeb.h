// The load of a reference base that came as an archive from the central FTP
// server or out of the single all-bases archive: each archive is unpacked
// into an empty folder of its own, its files get the checks of an archive
// the user chose (signatures; for the list bases the header competence and
// the generation stamp) and the base's import routine reads that folder.
// The two web-update dialogs share here their download and their walk over
// the catalogue of web bases.
#pragma once

#include "uDlgPadrao.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QKeyEvent;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QTemporaryDir;
struct TBaseWeb;

// The archive's file name: what follows the last "/" of its address,
// trimmed.
QString NomeArquivoBaseWeb(const QString &caminho);

// One base's archive on its way into the database.
class TCargaReferencia {
public:
    TCargaReferencia();
    ~TCargaReferencia();

    // Unpacks the archive into a new empty folder under the temporary
    // folder; false when it cannot be unpacked.
    bool Descompacta(const QString &arquivo);
    // The checks of the unpacked files for the base of `codigo`; false with
    // the warning (its lines parted by "\r") in `aviso`.
    bool Valida(int codigo, QString &aviso) const;
    // Runs the import routine of `codigo` on the unpacked folder; false when
    // it failed or when this version has no routine for the base (`erro`
    // then says so; a routine that failed has logged its own error). A null `gaugeGeral` keeps the
    // routine off the overall gauge.
    bool Importa(int codigo, QLabel *label, QProgressBar *gauge, QProgressBar *gaugeGeral, QString &erro) const;

private:
    std::unique_ptr<QTemporaryDir> m_pasta;
};

// The dialogs' walk of the catalogue: download, unpack, check and import of
// every ticked base, in the catalogue's order.
class TfrmDlgAtualizaWeb : public TfrmDlgPadrao {
public:
    explicit TfrmDlgAtualizaWeb(QWidget *parent = nullptr);
    ~TfrmDlgAtualizaWeb() override;

    QPlainTextEdit *suiMemo1 = nullptr;
    QListWidget *suiCheckListBox1 = nullptr;
    QLabel *Label1 = nullptr;
    QProgressBar *Gauge1 = nullptr; // the file gauge, handed to the routines
    QProgressBar *Gauge2 = nullptr; // the overall gauge

    // Whether a run is under way.
    bool EmExecucao() const { return m_executando; }

protected:
    // The notice's lines on the length of the run, shared by both dialogs.
    static QStringList AvisoDemora();
    // Esc asks as the cancel button does.
    bool FormKeyDown(QKeyEvent *tecla) override;
    virtual void suiBtnCancelarClick() = 0;
    // The memo's notice: each line padded with blanks to 85 characters but
    // those of `semPreenchimento` (counted from 1).
    void EscreveAviso(const QStringList &linhas, const QList<int> &semPreenchimento = {});
    // Adds the catalogue entry `indice` to the list.
    void AdicionaBase(int indice, bool marcada);
    int Marcadas() const;

    // The walk; the result flag of the run. Before each chosen base
    // `continua` says whether the walk goes on.
    bool Executa(const std::function<bool(bool resultado)> &continua);

    void Adiciona(const QString &linha);
    void TrocaUltima(const QString &linha);

    bool m_executando = false;

private:
    bool BaixaBase(const TBaseWeb &base, int total, int &feitos);
};

// The windows of the web update and of the single archive for the main
// window's commands; idempotent.
void RegistraAtualizacaoWeb();
