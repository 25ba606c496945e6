// "Consulta Histórico": the user picks a past competence and an
// establishment as the history holds it in that competence. One instance
// lives as long as its owner and is prepared again for every consultation.
//
// A search binds the query module to the history database and leaves it
// bound while the list is shown; whoever shows the dialog binds it back
// (AlternaBaseConsultas with 123) when it closes, whatever the result. On OK
// the chosen competence stays set in the main data module for the load of
// the chosen establishment; Cancel clears it.
#pragma once

#include "uDlgPadrao.h"
#include "uTipos.h"

#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QTabBar;
class QTableView;
class QWidget;

class TfrmDlgSelVarH : public TfrmDlgPadrao {
public:
    explicit TfrmDlgSelVarH(QWidget *parent = nullptr);

    void PreparaConsultaH(int codigo, const QString &competenciaReferencia);
    void CodigoSelecionadoH(QString &codigo) const { codigo = m_codigoSelecionado; }
    void NomeSelecionadoH(QString &nome) const { nome = m_nomeSelecionado; }
    bool ValidaCompetenciaH();
    void PesquisaH(int tipo, const QString &texto, const QString &competencia);
    void MontaColunasH();

    // Logs one consultation (VOLK code, competence as typed); set by the
    // owner, which holds the movement module. Its failure is ignored.
    std::function<bool(const QString &volk, const QString &competencia)> RegistraUtilizacao;

    QWidget *paPesquisa = nullptr;
    QLineEdit *edtCompetencia = nullptr;
    QTabBar *tbCtrlPesquisa = nullptr;
    QLineEdit *edtPesquisa = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *lblEstabelecimento = nullptr;

    void edtCompetenciaChange();
    void btnPesquisarClick();
    void DBGrid1DblClick();
    void suiBtnGravarClick();
    void suiBtnCancelarClick();

protected:
    bool FormKeyDown(QKeyEvent *tecla) override;
    void showEvent(QShowEvent *e) override;

private:
    // The typed competence as MMYYYY (the mask's slash left out).
    QString TextoCompetencia() const;
    int TipoPesquisa() const;

    int m_codigo = 0;
    QString m_competenciaReferencia; // MM/YYYY
    int m_tipoForcado = 0;
    QString m_codigoSelecionado, m_nomeSelecionado;
};

// The establishment `unidadeId` as the history holds it in the history
// competence set in the main data module: history mode on and the query
// module bound to the history database for this load only, then bound back
// and history mode off whatever the outcome. False when nothing was loaded.
bool CarregaEstabelecimentoHistorico(const QString &unidadeId, TEstabelecimento &estabelecimento);
