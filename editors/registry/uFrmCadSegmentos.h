// The territorial segment editor (lprax040) and the area editor (lprax041):
// the municipality's territory, to whose areas the care teams are attached.
// The main window creates them for function codes 1001370 and 1001410;
// they free themselves when closed. Both read through the query module and
// write through the write module; each prints the list of all its records.
#pragma once

#include "uMainPadrao.h"
#include "uTipos.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

// A code typed as a number gets its leading zeros up to `largura`; any other
// entry is kept as typed (validation refuses it).
QString CompletaCodigo(const QString &codigo, int largura);
// Descriptions are kept without commas: each becomes a blank.
QString TrocaVirgulas(const QString &texto);

class TfrmCadSegmentos : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmCadSegmentos(QWidget *parent = nullptr);
    ~TfrmCadSegmentos() override;

    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ConsultaRegistro() override;
    void ExcluiRegistro() override;
    void CarregaRegistro() override;
    bool ValidaRegistro() override;
    bool GravaRegistro(bool Valor) override;
    void FormShow() override;

    void btnPesqMunClick();
    void edtCdSegmentoExit();
    void suiBtnVisRlClick();
    // "Transferência": the area transfer window, modal.
    void toolBtnAux1Click();

    bool MunicipioFixo() const { return FMunicipioFixo; }

    QWidget *paSegmento = nullptr;
    QLineEdit *edtCodMun = nullptr;
    QPushButton *btnPesqMun = nullptr;
    QLineEdit *edtNmMunicipio = nullptr;
    QLineEdit *edtCdSegmento = nullptr;
    QLineEdit *edtDsSegmento = nullptr;
    QRadioButton *rdbUrbano = nullptr;
    QRadioButton *rdbRural = nullptr;

private:
    void HabilitaMunicipio(bool habilita);
    QString FUsuario;
    bool FMunicipioFixo = false;
    TSegmento FSegmento;
};

class TfrmCadAreas : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmCadAreas(QWidget *parent = nullptr);
    ~TfrmCadAreas() override;

    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ConsultaRegistro() override;
    void ExcluiRegistro() override;
    void CarregaRegistro() override;
    bool ValidaRegistro() override;
    bool GravaRegistro(bool Valor) override;

    void btnPesqSegmentoClick();
    void edtCodAreaExit();
    void suiBtnVisRlClick();

    QWidget *paArea = nullptr;
    QLineEdit *edtCodMun = nullptr;
    QPushButton *btnPesqSegmento = nullptr;
    QLineEdit *edtCdSegmento = nullptr;
    QLineEdit *edtDsSegmento = nullptr;
    QLineEdit *edtNmMunicipio = nullptr;
    QLineEdit *edtCodArea = nullptr;
    QLineEdit *edtDsArea = nullptr;

private:
    QString FUsuario;
    // The area as it stood when the alteration began.
    QString FCodMunAnterior, FCodAreaAnterior, FDsAreaAnterior;
    TArea FArea;
};
