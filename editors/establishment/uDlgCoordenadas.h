// The location dialog of the establishment editor: the establishment on a
// map, a marker the user drags to where it really stands, and the button
// that hands the marker's latitude and longitude to the editor
// (TfrmModBasico::GravaLocalizacao).
//
// The map is a page of the program (uDlgCoordenadas.qrc) shown in a web
// view; it draws with the Leaflet library of the station's own files and
// takes its tiles from the tile server of INSTALACAO.INI [Rede]
// ServidorMapas (an address template with {z}, {x} and {y}; default
// kServidorMapasPadrao). No script comes from the network. The page and the
// dialog talk through a web channel (TPonteMapa). The edits under the map
// show the marker's position and move it when typed into, so that
// coordinates can be given even when no tile loads.
#pragma once

#include "uDlgPadrao.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QPushButton;
class QWebChannel;
class QWebEngineView;
class QWidget;
class TfrmModBasico;

inline constexpr char kServidorMapasPadrao[] = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
// Where the station's package of the map library puts its files.
inline constexpr char kPastaLeaflet[] = "/usr/share/javascript/leaflet/";

// What the page and the dialog exchange: the start of the map (a property
// the page reads once), the marker's position after a drag (from the page)
// and the position typed into the edits (to the page).
class TPonteMapa : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap inicio READ inicio CONSTANT)
public:
    explicit TPonteMapa(QObject *parent = nullptr) : QObject(parent) {}
    QVariantMap inicio() const { return FInicio; }
    QVariantMap FInicio;

    // From the page: the map is made (pronto), the marker was dropped at a
    // position, the tiles could (not) be shown.
    Q_INVOKABLE void pronto();
    Q_INVOKABLE void informaPosicao(double latitude, double longitude);
    Q_INVOKABLE void informaAviso(bool visivel);

signals:
    void mapaPronto();
    void posicaoInformada(double latitude, double longitude);
    void avisoMapa(bool visivel);
    // To the page: put the marker there.
    void moveMarcador(double latitude, double longitude);
};

class TfrmDlgCoordenadas : public TfrmDlgPadrao {
    Q_OBJECT
public:
    explicit TfrmDlgCoordenadas(TfrmModBasico *editor);
    ~TfrmDlgCoordenadas() override;

    // Keeps the values, sets the two captions and opens the map page on the
    // stored position or, without one, on the capital of the state.
    void MostraLocalizacao(const QString &Latitude, const QString &Longitude, const QString &Volk,
                           const QString &NomeFantasia, const QString &Logradouro, const QString &NoLogradouro,
                           const QString &Bairro, const QString &NomeMun, const QString &Uf,
                           const QString &unidade_id);
    // "Gravar localização": a pair of valid numbers goes to the editor's
    // GravaLocalizacao and the dialog closes with mrOk; anything else is
    // refused and the dialog stays open.
    void btnConfirmaEnderecoClick();
    // The position to confirm as "latitude,longitude": the marker's after
    // a drag, or what the edits hold; empty until either gave one.
    QString LeResultadoMapa() const { return FResultado; }

    // A coordinate as the dialog stores it: a decimal number with "." from
    // -limite to limite.
    static bool CoordenadaValida(const QString &texto, double limite);
    // The tile server of the installation.
    static QString ServidorMapas();

    // State of the page (for the waits of whoever drives the dialog).
    bool MapaPronto() const { return FMapaPronto; }
    bool AvisoMapa() const { return FAvisoMapa; }

    // Components.
    QLabel *pnlVolk = nullptr;               // "VOLK: " ...
    QWebEngineView *wbMapa = nullptr;
    QWidget *pnlCoordenadas = nullptr;
    QLabel *lblLatitude = nullptr, *lblLongitude = nullptr;
    QLineEdit *edtLatitude = nullptr, *edtLongitude = nullptr;
    QLabel *pnlEndereco = nullptr;           // "Endereço: " ...
    QWidget *pnlBotoes = nullptr;
    QLabel *lblConfirma = nullptr, *lblArraste = nullptr;
    QPushButton *btnConfirmaEndereco = nullptr;

    // Values kept while the dialog is open.
    QString FVolk, FNomeFantasia, FLogradouro, FNoLogradouro, FBairro, FNomeMun, FUf, Funidade_id;
    QString FLatitude, FLongitude;
    bool FConfirmado = false;

private:
    // The map's start values for the page; the page itself into the view.
    void EscrevePaginaMapa();
    void CarregaPaginaMapa();
    void CoordenadaDigitada();
    void PosicaoDoMapa(double latitude, double longitude);

    TfrmModBasico *FEditor;
    TPonteMapa *FPonte;
    QWebChannel *FCanal;
    QString FResultado;
    bool FMapaPronto = false;
    bool FAvisoMapa = false;
};
