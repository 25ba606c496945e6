// The process dialog: the one window in which every long process of the
// program runs (exports, loads, upgrades, history synchronisation, backups
// and restores, deletions, reference-file loads, extracts, the closing of a
// competence). The caller creates it, prepares it with a process code (a
// function code of the menu) and up to four texts, shows it modally and,
// when it ends with mrOk, reads the outcome; any other result means that the
// user closed it without running the process. "Ok" runs the routine of the
// code (uRotinasProcesso.h) once and the dialog then closes itself with
// mrOk; while it runs, nothing closes the dialog.
#pragma once

#include "uDlgPadrao.h"
#include "uTipos.h"

#include <QString>

class QCloseEvent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
struct TExecucaoProcesso;

class TfrmDlgExecProcessos : public TfrmDlgPadrao {
public:
    explicit TfrmDlgExecProcessos(QWidget *parent = nullptr);
    ~TfrmDlgExecProcessos() override;

    // Stores the code and the four texts, writes the notice and sets the
    // caption (the first text for a code without a caption of its own).
    void PreparaProcesso(int Codigo, const QString &Parametro1, const QString &Parametro2,
                         const QString &Parametro3, const QString &Parametro4);
    // The export: keeps a copy of the request and sets the code to 3001000.
    void DefineInfoExport(const TInfoExport &Info);
    // The request as the export left it.
    void ObtemInfoExport(TInfoExport &Info) const;
    // Texto := the error text of the last run; True when the run ended
    // without one and succeeded.
    bool ObtemErro(QString &Texto) const;
    // The success flag of the last run (False also when it set an error text).
    bool ProcessoConcluido() const;
    // Texto := first, second and third text, each two parted by "|" (after
    // an extract the first holds the count of records written).
    void ObtemParametros(QString &Texto) const;

    // Whether the code has a routine to run (a reference file's load, run
    // by its own loader, counts as one); and the caption of its run.
    static bool ProcessoDisponivel(int Codigo);
    static QString LegendaProcesso(int Codigo);

    // "Ok": runs the process with the button disabled.
    void suiBtnGravarClick();
    // Runs the routine of the code and closes the dialog with mrOk.
    void ExecutaProcesso();
    // Whether a routine is running now.
    bool EmExecucao() const { return m_executando; }

    // Components. The base's suiBtnGravar ("Ok") and suiBtnCancelar
    // ("Cancelar") are the buttons of the dialog.
    QGroupBox *grpAviso = nullptr;     // "Aviso"
    QPlainTextEdit *Memo1 = nullptr;   // the notice, read-only
    QGroupBox *grpStatus = nullptr;    // "Status"
    QLabel *lblInfo1 = nullptr;
    QProgressBar *Gauge1 = nullptr;
    QLabel *lblInfo2 = nullptr;
    QProgressBar *Gauge2 = nullptr;    // hidden
    QProgressBar *Animate1 = nullptr;  // the busy sign, shown while the routine runs

    void done(int resultado) override;

protected:
    bool FormKeyDown(QKeyEvent *tecla) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void RodaProcesso(TExecucaoProcesso &execucao);
    void RodaExtrato(TExecucaoProcesso &execucao);
    void CopiaConfiguracao();

    int m_codigo = 0;
    bool m_concluido = true;
    QString m_erro;
    QString m_parametros[4];
    TInfoExport m_infoExport;
    bool m_executando = false;
};
