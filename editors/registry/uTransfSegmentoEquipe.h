// The transfer of areas, and with them their teams, from one territorial
// segment of a municipality to another segment of the same municipality.
// A plain window on the base dialog: the segment editor's "Transferência"
// shows it modally, and so does the main window for function code 1001450.
#pragma once

#include "uDlgPadrao.h"
#include "uTipos.h"

class QLineEdit;
class QPushButton;
class QTreeView;

class TfrmTransfSegmentoEquipe : public TfrmDlgPadrao {
    Q_OBJECT
public:
    explicit TfrmTransfSegmentoEquipe(QWidget *parent = nullptr);
    ~TfrmTransfSegmentoEquipe() override;

    void btnPesqSegmento_OrigemClick();
    void btnPesqSegmento_DestinoClick();
    void btnTransferirClick();
    void btnMarcarTodasClick();
    void suiBtnGravarClick();
    void suiBtnCancelarClick();
    void btnSairClick();
    // False (after the warning) while a move waits to be written or undone.
    bool FormCloseQuery();

    bool Pendente() const { return FPendente; }
    QList<TEquipesSegmento> LinhasOrigem() const;
    QList<TEquipesSegmento> LinhasDestino() const;

    void done(int resultado) override;

    QLineEdit *edtCodMun_Origem = nullptr, *edtCdSegmento_Origem = nullptr;
    QLineEdit *edtDsSegmento_Origem = nullptr, *edtNmMunicipio_Origem = nullptr;
    QLineEdit *edtCodMun_Destino = nullptr, *edtCdSegmento_Destino = nullptr;
    QLineEdit *edtDsSegmento_Destino = nullptr, *edtNmMunicipio_Destino = nullptr;
    QPushButton *btnPesqSegmento_Origem = nullptr, *btnPesqSegmento_Destino = nullptr;
    QPushButton *btnTransferir = nullptr, *btnMarcarTodas = nullptr, *btnSair = nullptr;
    QTreeView *vstOrigem = nullptr, *vstDestino = nullptr;

private:
    void PesquisaSegmento(bool origem);
    void CarregaLista(bool origem);
    void MostraBotoes(bool pendente);
    int Aviso(const QString &texto);
    bool FPendente = false;
};
