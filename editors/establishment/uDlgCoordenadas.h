// The location dialog of the establishment editor: the establishment on a
// map, a marker the user drags to where it really stands, and the button
// that hands the marker's latitude and longitude to the editor
// (TfrmModBasico::GravaLocalizacao).
//
// The map is the page "Padrao.html" that the dialog writes into the program
// folder at every opening, with the establishment's values in its script.
// It draws with the Leaflet library of the station's own files (no script
// comes from the network) on tiles of the servers of INSTALACAO.INI [Rede]:
// ServidorMapas (the street map), ServidorSatelite and
// ServidorNomesSatelite (the satellite picture and the names over it), each
// an address template with {z}, {x} and {y}. Without stored coordinates the
// page seeks the establishment's address through the geocoding service of
// [Rede] ServicoGeocodificacao (a search address answering a list of places
// with "lat" and "lon", as Nominatim does; [Rede] ChaveGeocodificacao is
// sent as its "key" when the service needs one; [Rede]
// TempoLimiteGeocodificacao the milliseconds it may take), which the dialog
// asks for the page. The page and the dialog talk through a web channel
// (TPonteMapa), and the dialog reads the position back from the page's
// hidden input "result" after running its "getCoord()". The edits under the
// map show the marker's position and move it when typed into, so that
// coordinates can be given even when no tile loads.
#pragma once

#include "uDlgPadrao.h"

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWebChannel;
class QWebEngineView;
class QWidget;
class TfrmModBasico;
namespace platform {
class HttpGet;
}

inline constexpr char kServidorMapasPadrao[] = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
inline constexpr char kServidorSatelitePadrao[] =
    "https://server.arcgisonline.com/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}";
inline constexpr char kServidorNomesSatelitePadrao[] =
    "https://server.arcgisonline.com/ArcGIS/rest/services/Reference/World_Boundaries_and_Places/MapServer/tile/{z}/{y}/{x}";
inline constexpr char kServicoGeocodificacaoPadrao[] = "https://nominatim.openstreetmap.org/search";
inline constexpr int kTempoLimiteGeocodificacaoPadrao = 15000;
// Where the station's package of the map library puts its files.
inline constexpr char kPastaLeaflet[] = "/usr/share/javascript/leaflet/";

// What the page and the dialog exchange: the page says it is made, where
// the marker was dropped and whether its tiles can be shown, and asks for
// an address; the dialog answers the address with the first place found.
class TPonteMapa : public QObject {
    Q_OBJECT
public:
    explicit TPonteMapa(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE void pronto();
    Q_INVOKABLE void informaPosicao(const QString &latitude, const QString &longitude);
    Q_INVOKABLE void informaAviso(bool visivel);
    Q_INVOKABLE void buscaEndereco(const QString &endereco);

signals:
    void mapaPronto();
    void posicaoInformada(const QString &latitude, const QString &longitude);
    void avisoMapa(bool visivel);
    void enderecoPedido(const QString &endereco);
    // To the page: the geocoder's answer (achou false: no answer, a
    // failure or no place).
    void respostaEndereco(bool achou, const QString &latitude, const QString &longitude);
};

class TfrmDlgCoordenadas : public TfrmDlgPadrao {
    Q_OBJECT
public:
    explicit TfrmDlgCoordenadas(TfrmModBasico *editor);
    ~TfrmDlgCoordenadas() override;

    // Keeps the values, sets the two captions, writes the map page and lets
    // the browser open it.
    void MostraLocalizacao(const QString &Latitude, const QString &Longitude, const QString &Volk,
                           const QString &NomeFantasia, const QString &Logradouro, const QString &NoLogradouro,
                           const QString &Bairro, const QString &NomeMun, const QString &Uf,
                           const QString &unidade_id);
    // "Gravar localização": runs the page's "getCoord()", reads the result
    // back; a pair of valid numbers goes to the editor's GravaLocalizacao and
    // the dialog closes with mrOk; anything else is refused and the dialog
    // stays open.
    void btnConfirmaEnderecoClick();
    // The value of the page's input "result" ("latitude,longitude" once the
    // page has a position). Raises std::runtime_error "Invalid HTML
    // document" or "Can't find <body> element" when the browser holds no
    // HTML page or no body.
    QString LeResultadoMapa();
    // The attribute of the body's element of tag `tag` (compared in upper
    // case) whose id is `id`; empty when there is none. Raises as above.
    QString LeAtributoElementoHtml(const QString &tag, const QString &id, const QString &atributo);

    // A coordinate as the dialog stores it: a decimal number with "." from
    // -limite to limite.
    static bool CoordenadaValida(const QString &texto, double limite);
    // The tile servers and the geocoding service of the installation.
    static QString ServidorMapas();
    static QString ServidorSatelite();
    static QString ServidorNomesSatelite();
    static QString ServicoGeocodificacao();
    // The page's file in the program folder.
    static QString ArquivoPaginaMapa();
    // A text as a script string literal: between single quotes, with
    // quotes, backslashes, line ends and "<" escaped.
    static QString LiteralScript(const QString &texto);
    // The search address of the geocoding service for `endereco`.
    static QString EnderecoBusca(const QString &endereco);
    // The first place of the service's answer; false when there is none.
    static bool PrimeiroLugar(const QByteArray &resposta, QString &latitude, QString &longitude);

    // State of the page (for the waits of whoever drives the dialog).
    bool MapaPronto() const { return FMapaPronto; }
    bool AvisoMapa() const { return FAvisoMapa; }
    // The geocoder was asked and has answered (or failed).
    int BuscasRespondidas() const { return FBuscasRespondidas; }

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
    // The page "Padrao.html" with the dialog's values; the page into the view.
    void EscrevePaginaMapa();
    void CarregaPaginaMapa();
    void CoordenadaDigitada();
    void PosicaoDoMapa(const QString &latitude, const QString &longitude);
    void BuscaEndereco(const QString &endereco);
    void EnderecoRespondido(bool ok, long status, const QByteArray &corpo, const QString &erro);

    TfrmModBasico *FEditor;
    TPonteMapa *FPonte;
    QWebChannel *FCanal;
    platform::HttpGet *FGeocodificador;
    QString FPagina;
    bool FPaginaGravada = false;
    bool FMapaPronto = false;
    bool FAvisoMapa = false;
    int FBuscasRespondidas = 0;
};
