// The export request dialog: a wizard that asks the destination, the type
// of export, the management of the establishments to take, for some
// destinations the establishments, groups or municipalities, and the folder
// of the archive. On "Finalizar" it closes with mrOk and the main window
// takes the request with PegaInfoExport.
#pragma once

#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uTipos.h"

#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

class TfrmDlgInfoExport : public TfrmDlgPadrao {
public:
    explicit TfrmDlgInfoExport(QWidget *parent = nullptr);
    ~TfrmDlgInfoExport() override;

    // Fields 1, 2, 3, 4, 6, 7 and 10 of the request; the destination code is
    // empty unless the wizard ended with "Finalizar".
    void PegaInfoExport(TInfoExport &info) const;

    void suiBtnGravarClick();
    void btnAnteriorClick();
    void suiBtnCancelarClick();
    void btnAdicionarClick();
    void btnExcluirSelClick();
    void btnLocalizaPastaClick();
    void rdgOpcaoExportClick();
    // Adds a chosen entry (code and name) unless its code is listed already.
    void AdicionaEntrada(const QString &codigo, const QString &nome);

    // State, readable by tests.
    int Pagina() const { return m_pagina; }
    bool SelecaoVisivel() const { return m_selecao; }
    QStringList CodigosDestino() const { return m_codigos; }
    QStringList Chaves() const { return m_chaves; }

    // Test hook of the folder browser: returns the chosen folder (empty:
    // cancelled) instead of showing the dialog.
    using TEscolhePasta = std::function<QString(const QString &inicio)>;
    static void DefineEscolhePasta(TEscolhePasta escolhe);

    // Components.
    QStackedWidget *pgPaginas = nullptr;
    QWidget *paPagina0 = nullptr, *paPagina1 = nullptr, *paPagina2 = nullptr, *paPagina3 = nullptr,
            *paPagina4 = nullptr, *paSelecao = nullptr;
    QGroupBox *rdgGestor = nullptr;                 // "Gestor"
    QList<QRadioButton *> rdbGestores;
    QGroupBox *rdgOpcaoExport = nullptr;
    QRadioButton *rdbMovimento = nullptr, *rdbSelecao = nullptr, *rdbCompleta = nullptr;
    QGroupBox *grpGestao = nullptr;                 // "Gestão dos estabelecimentos"
    QCheckBox *chkEstadual = nullptr, *chkMunicipal = nullptr, *chkDupla = nullptr, *chkTodos = nullptr;
    QLineEdit *edtPasta = nullptr;
    QPushButton *btnLocalizaPasta = nullptr;        // "Pesquisar"
    QLabel *lblGestor = nullptr, *lblExportacao = nullptr, *lblGestao = nullptr, *lblPastaResumo = nullptr;
    QLabel *lblSelecao = nullptr;
    QTreeWidget *vstInfoAdicional = nullptr;
    QPushButton *btnAdicionar = nullptr, *btnExcluirSel = nullptr;
    QPushButton *btnAnterior = nullptr;             // "Anterior"

private:
    void PreencheDestinos();
    void MostraPagina();
    void MostraSelecao();
    bool VerificaPagina();
    void AjustaGestao();
    void MontaResumo();
    QString CodigoDestino() const;
    QString NomeDestino() const;
    QString TipoExportacao() const;
    void Aviso(const QString &texto);

    int m_pagina = 0;
    bool m_selecao = false;
    bool m_finalizado = false;
    TGestor m_gestor;
    QStringList m_codigos;
    QStringList m_chaves;
    QString m_codDestino;
    QString m_filtroGestao;
    QButtonGroup *m_grupoGestor = nullptr;
};
