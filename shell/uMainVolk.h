// The main window of ZARVO, created fifth by the program start and made the
// application's main window: the menu of function codes, the small toolbar,
// the current competence, the status bar and the news panel. Every coded
// command (a menu item or a tool button whose "Tag" property holds its
// seven-digit function code) goes through one dispatcher, ExecutaFuncao,
// which decides from the code which checks apply (minimum competence,
// access right, exclusive lock, server station, administrator) and what
// runs. Windows and routines of other folders are reached through the
// table of uFabricaJanelas.h.
//
// The methods are spread over several files: uMainVolk.cpp (window, menu,
// status bar, rights), uMainVolkFuncoes.cpp (the dispatcher),
// uMainVolkComandos.cpp (the window's own commands).
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class TfrmDlgSelVar;
class TMSNPopForm;
struct TPedidoRegistro;
class QColor;

class TfrmMainVolk : public QMainWindow {
public:
    explicit TfrmMainVolk(QWidget *parent = nullptr);
    ~TfrmMainVolk() override;

    // --- Components ---
    QMenuBar *suiMainMenu1 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QToolButton *toolBtnConsist = nullptr; // "Consistência", Tag 3003000
    QToolButton *toolBtnBackup = nullptr;  // "Backup", Tag 6000200
    QToolButton *ToolButton4 = nullptr;    // "Sair"
    QLabel *lblTituloCompetencia = nullptr; // "Competência Vigente:"
    QLabel *lblInfoCompetencia = nullptr;   // the current competence "MM/YYYY"
    QStatusBar *suiStatusBar1 = nullptr;
    QPushButton *PnlNoticias = nullptr;  // "Informe VOLK", hidden at first
    QLabel *lblDescompactacao = nullptr; // wait text while archives are unpacked
    QTimer *TmrNoticiasVOLK = nullptr;   // disabled, 300000 ms

    // The text of panel 0, 1 or 2 of the status bar.
    QString PainelStatus(int painel) const;
    void DefinePainelStatus(int painel, const QString &texto);

    // The menu items and submenus by their component name, and the item
    // that carries a function code (the first, for the tool buttons' codes:
    // the menu item).
    QAction *ItemMenu(const QString &nome) const;
    QAction *ItemFuncao(int codigo) const;
    // Every menu item and submenu that carries a code, in menu order.
    QList<QAction *> ItensComFuncao() const;

    // The one lookup dialog of the system, owned by this window (null until
    // the lookup dialog is built).
    TfrmDlgSelVar *DlgSelVar() const { return m_selVar; }

    // --- Dispatcher and rights ---
    // The click of every coded menu item and of the tool buttons
    // Consistência and Backup.
    void mnuitemCadEstabClick(QObject *Sender);
    // The click of the report items Desativados and VOLK não válidos.
    void mnuRlEstabDesativadosClick(QObject *Sender);
    void ExecutaFuncao(QObject *Sender);
    // Enables the menu items by the logged-in user's rights; an
    // administrator's menu is left as it is.
    void AplicaPermissoes();
    // The main window's message box: caption "ZARVO"; kind 4 a question
    // ("OK" 1, "Cancelar" 2), 3 warning, 2 stop, else information.
    int MensagemPadrao(int Tipo, const QString &Texto);
    // The current competence is at least 200801.
    bool CompetenciaMinimaAtingida();
    void AtualizaBarraStatus();
    // The login of another user (Ctrl+F1); any other end than OK ends the
    // program.
    void TrocaUsuario();
    // Assigns the function codes (the "Tag" property) of the menu items and
    // tool buttons.
    void DefineCodigosFuncao();
    // Enables or disables every top-level menu.
    void HabilitaMenus(bool habilita);
    // Asks "Confirma saída ?"; true when the answer was OK.
    bool ConfirmaSaida();
    // Shows the current competence in lblInfoCompetencia.
    void AtualizaCompetencia();

    // Test hook: while set, ending the program calls it instead of closing
    // the application.
    using TEncerraPrograma = std::function<void()>;
    static void DefineEncerraPrograma(TEncerraPrograma encerra);
    // Ends the program (the clock check, a failed user change).
    void EncerraPrograma();

    // --- Start-up checks and news ---
    void FormActivate();
    void VerificaVersaoBase();
    void MostraMensagensIniciais();
    void TmrNoticiasVOLKTimer();
    void PnlNoticiasClick();
    // The pop-up notices: the new mandatory version and the news.
    TMSNPopForm *suiMSNPopForm1 = nullptr;
    TMSNPopForm *suiMSNPopForm2 = nullptr;
    // Starts one reachability probe (TThrd) unless one is running; its
    // answer sets the connection flag and enables TmrNoticiasVOLK again.
    void IniciaSondagem();

    // --- Utility commands ---
    bool GeraCopiaSeguranca(bool Confirmar, bool EscolherArquivo);
    bool RestauraCopiaSeguranca(const QString &Arquivo);
    void ExcluiMunicipio();
    void ExcluiProfissionaisSemVinculo();
    void ExportaBase();
    void FechamentoCompetencia();
    void ConsultaHistorico();
    void CarregaBaseArquivo(int Codigo);
    bool ConfirmaArquivoCarga(int Codigo);
    void AtualizaArquivoUnico();
    void GeraArquivoTxtZoq(int Codigo);
    void GeraArquivoTxtDurn();
    void VisualizaRelatorioArquivo();
    void EmiteRlEquipesServicoClass();
    void MostraMensagensRozorovencia();
    void daWEB1Click(QObject *Sender);
    // The reference-file load of the reference bases, with the process code,
    // the title, the file offered, the dialog's file mask and the text file
    // inside (empty when none).
    void AtualizaArquivoReferencia(int Codigo, const QString &Titulo, const QString &Arquivo,
                                   const QString &Mascara, const QString &ArquivoTexto);

    // --- Start-up messages and the radio/chemotherapy warning ---
    // True when some establishment was listed with values over three digits.
    bool VerificaCamposQuimio();

    // --- Documents and outside programs ---
    // `Titulo`, when given, names the document in the message of a zip
    // that is not installed.
    bool DescompactaDocumento(const QString &Zip, const QString &Mascara, const QString &Titulo = QString());
    void AbreDocumento(const QString &Titulo, const QString &Mascara);
    void AbrePlanilha(const QString &Titulo, const QString &Filtro);
    void AbrePdf(const QString &Titulo, const QString &Mascara);
    // The click of the Documentos items (Sender: the item).
    void mnuDocumentosClick(QObject *Sender);
    // Utilitários / Leitura de Arquivos de Exportação (.bck): the Java reader.
    void LeituraArquivosExportacao();
    // Utilitários / Comparador de Arquivo bck X  Base Local: the Java comparator.
    void ComparadorArquivoBck();
    // Starts a Java tool of the installation; says what is missing (the
    // tool's file, the Java runtime) and gives False when it cannot.
    bool IniciaFerramentaJava(const QString &Ferramenta, const QString &Jar, const QStringList &Argumentos,
                              const QString &Pasta = QString());

    // --- About box ---
    void mnuSobreClick();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    // The window previews the keys of its controls (see keyPressEvent).
    bool eventFilter(QObject *obj, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void FormCreate();
    void MontaMenu();
    void MontaJanela();
    QAction *NovoItem(QMenu *menu, const QString &nome, const QString &texto, bool oculto = false);
    QMenu *NovoSubmenu(QMenu *menu, const QString &nome, const QString &texto);
    // The dispatcher's action of a code (step 12); false when the action
    // stopped early (steps 13 and 14 are skipped).
    bool ExecutaAcao(int codigo, const QString &competencia, const QString &uf);
    // Shows the window of the entry: an editor shows itself, a dialog is
    // shown modally and freed; a window nobody registered is said so.
    void AbreJanela(const TPedidoRegistro &pedido, bool modal, bool ignoraExcecao = false);
    // The report code's right: the submenu that holds it (2010000,
    // 2020000, 2030000), or 5001200 for the twelve reference items; 0 when
    // the item is open to every user.
    int DireitoDoItem(int codigo) const;
    // The lookup dialog prepared with `codigo`, shown modally.
    void AbreConsulta(int codigo);
    // The dialog that a command of this window opens (registered under code
    // 0 by the folder that builds it), shown modally and freed.
    void AbreDialogo(const TPedidoRegistro &pedido);
    // Runs the process `codigo` in the process dialog; true when it
    // succeeded.
    bool ExecutaProcesso(int codigo, const QStringList &parametros = {});

    TfrmDlgSelVar *m_selVar = nullptr;
    QLabel *m_painel[3] = {nullptr, nullptr, nullptr};
    bool m_primeiraAtivacao = true;
    bool m_verificacaoWeb = false;
    bool m_reinicio = false;
    bool m_historicoSincronizado = false;
    bool m_fechando = false;
    QString m_pastaTemporaria;

    // --- Start-up checks (uMainVolkInicio.cpp) ---
    void VerificacaoWeb();
    // "versao_atual.txt" from the central FTP server into the program
    // folder; true when it arrived.
    bool BaixaVersaoAtual();
    void SondagemConcluida(const QString &conexao);
    // The news panel's colour (also its "Color" property).
    void DefineCorNoticias(const QColor &cor);
    bool m_ativando = false;
    bool m_encerrado = false;
};

extern TfrmMainVolk *frmMainVolk;

// --- Utility commands ---
// The process routines of the backup and the restore (the main data
// module's), unless the program start registered others; idempotent.
void RegistraProcessosCopiaSeguranca();
