// The report options dialogs: the general one (filter items by report or
// text-generation code, the information line), the team and professional
// filters, and the choice of a specialised service and classification.
#pragma once

#include "uDlgPadrao.h"

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

// A radio group: items in a column, the index of the one checked.
class TRadioGroupRl : public QGroupBox {
public:
    TRadioGroupRl(const QString &nome, const QString &titulo, QWidget *parent);
    void Limpa();
    void Adiciona(const QString &item);
    QStringList Itens() const;
    int ItemIndex() const;
    void DefineItemIndex(int indice);
    std::function<void()> OnClick;

private:
    QButtonGroup *m_grupo;
    QList<QWidget *> m_botoes;
};

// The lookup dialog as the options dialogs use it: set up for a code (and
// the first filter), shown modally; on OK the chosen code, name and row.
// Tests replace it by a routine of their own.
struct TEscolhaSelVar {
    bool ok = false;
    QString codigo, nome;
    QStringList linha; // the chosen row's values (PegaSelecao: codigo, nome, info1 ...)
};
using TConsultaSelVar = std::function<TEscolhaSelVar(QWidget *dono, int codigo, const QString &filtro1)>;
void DefineConsultaSelVar(TConsultaSelVar consulta);
TEscolhaSelVar ConsultaSelVar(QWidget *dono, int codigo, const QString &filtro1 = QString());

// The common frame of the three filter dialogs.
class TfrmDlgOpcoesBaseRl : public TfrmDlgPadrao {
public:
    explicit TfrmDlgOpcoesBaseRl(QWidget *parent, const QString &marcaTotal);
    TRadioGroupRl *rdgFiltrosProf;
    TRadioGroupRl *rdgFiltrosRl;
    QLineEdit *edtInfoAdicional;
    QPushButton *btnPesq;
    QString CodigoEscolhido;

protected:
    void Adiciona(const QString &item, const QString &chave);
    QString ChaveEscolhida() const;
    virtual void btnPesqClick() = 0;
    void rdgFiltrosRlClick();
    QWidget *paSelecao;
    QString m_marcaTotal;
};

class TfrmDlgInfoRlOp : public TfrmDlgOpcoesBaseRl {
public:
    explicit TfrmDlgInfoRlOp(QWidget *parent = nullptr);
    void PreparaOpcoesRl(int C);
    void PegaOpcoesRl(QString &Chave, QString &Codigo, QString &Info, QString &FiltroProf, QString &IndiceFiltro,
                      QString &FiltroExtra) const;
    TRadioGroupRl *rdgFiltroGestao;
    QGroupBox *gbFiltroExtra;
    QCheckBox *ckbFiltroExtra;

protected:
    void btnPesqClick() override;
    void suiBtnGravarClick();

private:
    int m_codigo = 0;
};

class TfrmDlgRlEquipes : public TfrmDlgOpcoesBaseRl {
public:
    explicit TfrmDlgRlEquipes(QWidget *parent = nullptr);
    void PreparaOpcoesRl(int C);
    void PegaOpcoesRl(QString &Chave, QString &Codigo, QString &MunSegmento, QString &Info, QString &FiltroProf) const;

protected:
    void btnPesqClick() override;

private:
    QString m_munSegmento;
};

class TfrmDlgRlProfissional : public TfrmDlgOpcoesBaseRl {
public:
    explicit TfrmDlgRlProfissional(QWidget *parent = nullptr);
    void PreparaOpcoesRl(int C);
    void PegaOpcoesRl(QString &Chave, QString &ProfId, QString &Info) const;

protected:
    void btnPesqClick() override;
};

class TfrmDlgRlEquipesSrvClas : public TfrmDlgPadrao {
public:
    explicit TfrmDlgRlEquipesSrvClas(QWidget *parent = nullptr);
    int CodigoRelatorio = 0;
    QLineEdit *edtDsSrvEsp, *edtClassSrvEsp;
    QPushButton *btnPesqSrvEsp, *btnPesqClassSrvEsp;
    void PegaServicoClassificacao(QString &CodServ, QString &DsServ, QString &CodClass, QString &DsClass) const;
    void PesquisaServicoClassificacao(int codigoConsulta);

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString m_codServ, m_codClass;
};
