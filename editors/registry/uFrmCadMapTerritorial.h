// The territorial views (gprax001 with their members in gprax002): named
// groups of establishments or municipalities under a view type, which the
// movement export uses to choose what goes to a destination. The main
// window creates the editor for function code 4002000; it frees itself when
// closed.
#pragma once

#include "uDmConsultas.h"
#include "uMainPadrao.h"
#include "uTipos.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class TRadioGroup;

class TfrmCadMapTerritorial : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmCadMapTerritorial(QWidget *parent = nullptr);
    ~TfrmCadMapTerritorial() override;

    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void CarregaRegistro() override;
    bool ValidaRegistro() override;
    bool GravaRegistro(bool Valor) override;
    void FormActivate() override;
    void suiBtnIncClick(QToolButton *Sender) override;

    void rdgTpMapClick();
    void btnPesqDadosClick();
    void btnIncluiInfoMapClick();
    void btnExcluiInfoMapClick();

    // The view-type codes offered in "Tipo", in its order.
    QStringList TiposOferecidos() const { return FCodigosTipo; }
    QList<TInfoMap> Membros() const;
    const TMapTerritorial &MapTerritorial() const { return FMap; }

    QLabel *lblDsMap = nullptr;
    QLineEdit *edtDsMap = nullptr;
    // Shown in "Tipo" when the installation holds no view types at all.
    QLabel *lblTiposAusentes = nullptr;
    TRadioGroup *rdgTpMap = nullptr;
    QGroupBox *grpItensMapeamento = nullptr;
    QPushButton *btnPesqDados = nullptr;
    QLineEdit *edtDsInfoMap = nullptr;
    QPushButton *btnIncluiInfoMap = nullptr;
    QPushButton *btnExcluiInfoMap = nullptr;
    QGroupBox *paItensMapeamento = nullptr;
    QTreeView *vstDadosMapeamento = nullptr;

private:
    TGestor FGestor;
    QStringList FCodigosTipo;
    // nprax035 holds no row: no view can be given a type.
    bool FSemListaTipos = false;
    TMapTerritorial FMap;
    // The member chosen by the last search and not yet added.
    QString FCodigoEscolhido;
};
