/*
 * Shows an establishment's position on a Leaflet map in a web view and hands a confirmed pair to
 * the editor. MostraLocalizacao keeps the texts, EscrevePaginaMapa builds an HTML page around them
 * and CarregaPaginaMapa loads it. From then on the page calls the TPonteMapa object, whose signals
 * fill the edits or start an address search, while typed text goes to the page as a script call.
 * Confirmation reads the page's hidden input and not the edits, so that input is the value that
 * counts.
 */
#include "uDlgCoordenadas.h"

#include "Folders.h"
#include "HttpGet.h"
#include "InstallSettings.h"
#include "uLogErro.h"
#include "uModBasico.h"

#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cmath>
#include <memory>
#include <stdexcept>

// The page's script is a resource of this library, which is linked statically.
static void IniciaRecursoMapa()
{
    // The macro declares an external function and so must expand outside any namespace. Without
    // this call the linker may drop the resource from a static library, and Mapa.js could not be
    // opened.
    Q_INIT_RESOURCE(uDlgCoordenadas);
}

namespace {

// The widest coordinate the registry keeps.
constexpr int kTamanhoCoordenada = 200;

const QString kInvalida = QStringLiteral("Latitude e longitude não informadas ou inválidas.");

// How long the dialog waits for the page to answer a read.
constexpr int kEsperaPagina = 10000;

// Reads one key of the [Rede] section. A blank value counts as missing and gives padrao, so
// clearing a server's setting selects the default server and does not switch it off.
QString Rede(const char *chave, const char *padrao)
{
    const QString v = platform::installSettings().file.value(QStringLiteral("Rede"), QLatin1String(chave)).trimmed();
    return v.isEmpty() ? QString::fromUtf8(padrao) : v;
}

// "," typed counts as the decimal point.
QString Normaliza(const QString &texto)
{
    // "-23,55" becomes "-23.55". A number with a thousands mark, "1.234,5", becomes "1.234.5",
    // which CoordenadaValida then refuses.
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

QLabel *Painel(const char *nome, QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    return l;
}

QLabel *Azul(const char *nome, const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->setStyleSheet(QStringLiteral("color: #0000ff;"));
    return l;
}

} // namespace

// ---- The page's bridge ----------------------------------------------------------

void TPonteMapa::pronto()
{
    // Like the other bridge methods, this is called by the page through the web channel and only
    // passes the call on as a signal, so the page never holds the dialog itself.
    emit mapaPronto();
}

void TPonteMapa::informaPosicao(const QString &latitude, const QString &longitude)
{
    emit posicaoInformada(latitude, longitude);
}

void TPonteMapa::informaAviso(bool visivel)
{
    emit avisoMapa(visivel);
}

void TPonteMapa::buscaEndereco(const QString &endereco)
{
    emit enderecoPedido(endereco);
}

// ---- The dialog -------------------------------------------------------------------

TfrmDlgCoordenadas::TfrmDlgCoordenadas(TfrmModBasico *editor)
    : TfrmDlgPadrao(editor), FEditor(editor), FPonte(new TPonteMapa(this)), FCanal(new QWebChannel(this)),
      FGeocodificador(new platform::HttpGet(this))
{
    // Has to come before EscrevePaginaMapa opens the script under ":/coordenadas".
    IniciaRecursoMapa();
    setObjectName(QStringLiteral("frmDlgCoordenadas"));
    setWindowTitle(QStringLiteral("Localização geográfica"));

    auto *layout = new QVBoxLayout(paCliente);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlVolk = Painel("pnlVolk", paCliente);
    pnlVolk->setFixedHeight(22);
    layout->addWidget(pnlVolk);

    wbMapa = new QWebEngineView(paCliente);
    wbMapa->setObjectName(QStringLiteral("wbMapa"));
    wbMapa->setContextMenuPolicy(Qt::NoContextMenu);
    // The page is a local file and its tiles come from the tile servers: a
    // local page reaches no remote address unless allowed.
    wbMapa->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    layout->addWidget(wbMapa, 1);

    pnlCoordenadas = new QWidget(paCliente);
    pnlCoordenadas->setObjectName(QStringLiteral("pnlCoordenadas"));
    auto *linha = new QHBoxLayout(pnlCoordenadas);
    linha->setContentsMargins(8, 4, 8, 4);
    lblLatitude = new QLabel(QStringLiteral("Latitude:"), pnlCoordenadas);
    lblLatitude->setObjectName(QStringLiteral("lblLatitude"));
    edtLatitude = new QLineEdit(pnlCoordenadas);
    edtLatitude->setObjectName(QStringLiteral("edtLatitude"));
    lblLongitude = new QLabel(QStringLiteral("Longitude:"), pnlCoordenadas);
    lblLongitude->setObjectName(QStringLiteral("lblLongitude"));
    edtLongitude = new QLineEdit(pnlCoordenadas);
    edtLongitude->setObjectName(QStringLiteral("edtLongitude"));
    for (QLineEdit *e : {edtLatitude, edtLongitude}) {
        e->setMaxLength(kTamanhoCoordenada);
        e->setFixedWidth(140);
        // textEdited fires for the user's typing only, not for setText. Positions written into the
        // edits by the program therefore don't go back to the page as if they had been typed.
        connect(e, &QLineEdit::textEdited, this, &TfrmDlgCoordenadas::CoordenadaDigitada);
    }
    lblLatitude->setBuddy(edtLatitude);
    lblLongitude->setBuddy(edtLongitude);
    linha->addWidget(lblLatitude);
    linha->addWidget(edtLatitude);
    linha->addSpacing(24);
    linha->addWidget(lblLongitude);
    linha->addWidget(edtLongitude);
    linha->addStretch(1);
    layout->addWidget(pnlCoordenadas);

    pnlEndereco = Painel("pnlEndereco", paCliente);
    // Replaces the centring that Painel gives its labels.
    pnlEndereco->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pnlEndereco->setFixedHeight(22);
    layout->addWidget(pnlEndereco);

    pnlBotoes = new QWidget(paCliente);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    pnlBotoes->setFixedHeight(52);
    auto *barra = new QHBoxLayout(pnlBotoes);
    barra->setContentsMargins(8, 4, 8, 4);
    lblConfirma = Azul("lblConfirma",
                       QStringLiteral("A localização  do  Estabelecimento está \ncorreta? Clique no botão para confirmar : "),
                       pnlBotoes);
    lblConfirma->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnConfirmaEndereco = new QPushButton(QStringLiteral("Gravar localização"), pnlBotoes);
    btnConfirmaEndereco->setObjectName(QStringLiteral("btnConfirmaEndereco"));
    lblArraste = Azul("lblArraste",
                      QStringLiteral("Se não, clique no balão e arráste-o para\na localização correta do Estabelecimento."),
                      pnlBotoes);
    barra->addWidget(lblConfirma, 1);
    barra->addWidget(btnConfirmaEndereco);
    barra->addWidget(lblArraste, 1);
    layout->addWidget(pnlBotoes);
    connect(btnConfirmaEndereco, &QPushButton::clicked, this, &TfrmDlgCoordenadas::btnConfirmaEnderecoClick);

    // The page reaches the dialog only through the channel's one object.
    FCanal->registerObject(QStringLiteral("ponte"), FPonte);
    // The channel must be on the page before a document loads, since the page looks up "ponte"
    // through it.
    wbMapa->page()->setWebChannel(FCanal);
    QFile canal(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (canal.open(QIODevice::ReadOnly)) {
        QWebEngineScript script;
        script.setName(QStringLiteral("qwebchannel"));
        script.setSourceCode(QString::fromUtf8(canal.readAll()));
        // At document creation the channel's script runs before those of the page, which can then
        // use QWebChannel at once. It also has to be in the main world: scripts in another world
        // don't share their variables with the page.
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        wbMapa->page()->scripts().insert(script);
    }
    connect(FPonte, &TPonteMapa::mapaPronto, this, [this] { FMapaPronto = true; });
    connect(FPonte, &TPonteMapa::avisoMapa, this, [this](bool visivel) { FAvisoMapa = visivel; });
    connect(FPonte, &TPonteMapa::posicaoInformada, this, &TfrmDlgCoordenadas::PosicaoDoMapa);
    connect(FPonte, &TPonteMapa::enderecoPedido, this, &TfrmDlgCoordenadas::BuscaEndereco);
    connect(FGeocodificador, &platform::HttpGet::finished, this, &TfrmDlgCoordenadas::EnderecoRespondido);

    resize(788, 598);
}

// Deletes the view by hand, as the order in which the base classes would delete the children is
// not one to rely on here.
TfrmDlgCoordenadas::~TfrmDlgCoordenadas()
{
    // The page goes before the channel it uses.
    delete wbMapa;
    wbMapa = nullptr;
}

QString TfrmDlgCoordenadas::ServidorMapas()
{
    return Rede("ServidorMapas", kServidorMapasPadrao);
}

QString TfrmDlgCoordenadas::ServidorSatelite()
{
    return Rede("ServidorSatelite", kServidorSatelitePadrao);
}

QString TfrmDlgCoordenadas::ServidorNomesSatelite()
{
    return Rede("ServidorNomesSatelite", kServidorNomesSatelitePadrao);
}

QString TfrmDlgCoordenadas::ServicoGeocodificacao()
{
    return Rede("ServicoGeocodificacao", kServicoGeocodificacaoPadrao);
}

QString TfrmDlgCoordenadas::ArquivoPaginaMapa()
{
    // The name is joined without a separator, so the folder has to end with its own.
    return platform::programDir() + QStringLiteral("Padrao.html");
}

// Builds a complete single-quoted script literal, quotes included, so callers insert it without
// adding any. The street D'Oeste becomes 'D\'Oeste', and an empty text becomes ''. Each text that
// goes into the page's script or into a script call must pass through here, or a quote in an
// address would end the literal early.
QString TfrmDlgCoordenadas::LiteralScript(const QString &texto)
{
    QString r = QStringLiteral("'");
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '\\': r += QStringLiteral("\\\\"); break;
        case '\'': r += QStringLiteral("\\'"); break;
        case '"': r += QStringLiteral("\\\""); break;
        case '\n': r += QStringLiteral("\\n"); break;
        case '\r': r += QStringLiteral("\\r"); break;
        // A "</script>" in a value would end the page's script.
        case '<': r += QStringLiteral("\\x3C"); break;
        // These two separators count as line ends in older script standards, where a bare one
        // inside a literal is a syntax error.
        case 0x2028: r += QStringLiteral("\\u2028"); break;
        case 0x2029: r += QStringLiteral("\\u2029"); break;
        default: r += c;
        }
    }
    return r + QLatin1Char('\'');
}

// Builds the search request: the address as q, a JSON answer and one result at most, plus the key
// when the installation has one.
QString TfrmDlgCoordenadas::EnderecoBusca(const QString &endereco)
{
    QList<QPair<QString, QString>> itens{{QStringLiteral("q"), endereco},
                                         {QStringLiteral("format"), QStringLiteral("json")},
                                         {QStringLiteral("limit"), QStringLiteral("1")}};
    const QString chave = platform::installSettings()
                              .file.value(QStringLiteral("Rede"), QStringLiteral("ChaveGeocodificacao"))
                              .trimmed();
    if (!chave.isEmpty())
        itens.append({QStringLiteral("key"), chave});
    // Every value goes percent-encoded after what the setting's address
    // already asks.
    QUrl url(ServicoGeocodificacao());
    // A query already in the setting is kept and the fields are added to it. With "lang=pt" set,
    // the address "Rua A&B" gives "lang=pt&q=Rua%20A%26B&format=json&limit=1"; encoding the value
    // keeps its "&" from starting a new field.
    QString consulta = url.query(QUrl::FullyEncoded);
    for (const auto &[nome, valor] : std::as_const(itens))
        consulta += (consulta.isEmpty() ? QString() : QStringLiteral("&")) + nome + QLatin1Char('=')
                    + QString::fromLatin1(QUrl::toPercentEncoding(valor));
    // The text is fully encoded by now, so it is set in strict mode, with no attempt to repair it.
    url.setQuery(consulta, QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

bool TfrmDlgCoordenadas::PrimeiroLugar(const QByteArray &resposta, QString &latitude, QString &longitude)
{
    // A body that is not JSON gives a null document, which is not an array, so it ends in false
    // like an empty list does.
    const QJsonDocument doc = QJsonDocument::fromJson(resposta);
    if (!doc.isArray() || doc.array().isEmpty() || !doc.array().first().isObject())
        return false;
    const QJsonObject lugar = doc.array().first().toObject();
    auto texto = [](const QJsonValue &v) {
        // Takes the coordinate as a JSON number or as a string. A field that is absent becomes an
        // empty text, which the check below refuses.
        return v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : v.toString().trimmed();
    };
    latitude = texto(lugar.value(QStringLiteral("lat")));
    longitude = texto(lugar.value(QStringLiteral("lon")));
    // The answer is outside input: only a position goes to the page.
    return CoordenadaValida(latitude, 90) && CoordenadaValida(longitude, 180);
}

// Says whether the text is a plain decimal within -limite to limite, both ends included: with 90,
// "90" passes and "90.01" does not. Callers pass 90 for a latitude and 180 for a longitude. The
// text must already have a point as its decimal mark, which is why typed and stored values go
// through Normaliza first.
bool TfrmDlgCoordenadas::CoordenadaValida(const QString &texto, double limite)
{
    // Accepts "-23.5", "5." and ".5"; refuses an empty text, a lone sign and exponents such as
    // "1e2".
    static const QRegularExpression numero(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (texto.size() > kTamanhoCoordenada || !numero.match(texto).hasMatch())
        return false;
    bool ok = false;
    // The C locale reads the point as the decimal mark whatever the station's regional settings
    // are.
    const double v = QLocale::c().toDouble(texto, &ok);
    return ok && std::isfinite(v) && v >= -limite && v <= limite;
}

// Entry point for each establishment. The order matters: EscrevePaginaMapa reads the fields set
// here, and CarregaPaginaMapa needs the page text and the saved flag that EscrevePaginaMapa leaves
// behind.
void TfrmDlgCoordenadas::MostraLocalizacao(const QString &Latitude, const QString &Longitude, const QString &Volk,
                                           const QString &NomeFantasia, const QString &Logradouro,
                                           const QString &NoLogradouro, const QString &Bairro,
                                           const QString &NomeMun, const QString &Uf, const QString &unidade_id)
{
    FLatitude = Latitude.trimmed();
    FLongitude = Longitude.trimmed();
    FVolk = Volk;
    FNomeFantasia = NomeFantasia;
    FLogradouro = Logradouro;
    FNoLogradouro = NoLogradouro;
    FBairro = Bairro;
    FNomeMun = NomeMun;
    FUf = Uf;
    Funidade_id = unidade_id;
    pnlVolk->setText(QStringLiteral("VOLK: ") + FVolk + QStringLiteral(" - ") + FNomeFantasia);
    pnlEndereco->setText(QStringLiteral("Endereço: ") + FLogradouro + QLatin1Char(' ') + FNoLogradouro
                         + QLatin1Char(' ') + FBairro + QLatin1Char(' ') + FNomeMun + QLatin1Char(' ') + FUf);
    EscrevePaginaMapa();
    CarregaPaginaMapa();
}

void TfrmDlgCoordenadas::EscrevePaginaMapa()
{
    // Stored coordinates that are a valid pair place the marker and fill the
    // edits; otherwise the page seeks the address, with empty edits and
    // nothing to confirm until the marker is placed or a pair typed.
    QString latitude = Normaliza(FLatitude), longitude = Normaliza(FLongitude);
    if (CoordenadaValida(latitude, 90) && CoordenadaValida(longitude, 180)) {
        edtLatitude->setText(latitude);
        edtLongitude->setText(longitude);
    } else {
        // One bad half empties both: a latitude of "-23.5" with no longitude is no position, and
        // the page gets two empty texts.
        latitude.clear();
        longitude.clear();
        edtLatitude->clear();
        edtLongitude->clear();
    }
    // A tile server other than the default one gets an empty attribution, as its terms are not
    // known here.
    const QString mapas = ServidorMapas(), satelite = ServidorSatelite();
    // The tile servers' terms ask for their names on the map.
    const QString atribuicaoMapas = mapas == QLatin1String(kServidorMapasPadrao)
                                        ? QStringLiteral("&copy; colaboradores do OpenStreetMap")
                                        : QString();
    const QString atribuicaoSatelite =
        satelite == QLatin1String(kServidorSatelitePadrao) ? QStringLiteral("&copy; Esri") : QString();
    // The file names are appended directly in the page's head, so kPastaLeaflet has to end with a
    // slash.
    const QString leaflet = QUrl::fromLocalFile(QString::fromLatin1(kPastaLeaflet)).toString();
    QString script;
    QFile recurso(QStringLiteral(":/coordenadas/Mapa.js"));
    if (recurso.open(QIODevice::ReadOnly))
        script = QString::fromUtf8(recurso.readAll());

    QStringList l;
    // The order inside the script element counts: servidores is defined first, then comes the text
    // of Mapa.js, then init, which sets the variables before it calls inicia. The server addresses
    // are filled in by one arg call with several values; separate calls would also replace a "%2"
    // that happened to stand inside an address already inserted.
    l << QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">")
      << QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:v=\"urn:schemas-microsoft-com:vml\">")
      << QStringLiteral("<head>")
      << QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"/>")
      << QStringLiteral("<title>VOLKGeo - Ajuste de coordenadas geogr&aacute;fica dos estabelecimentos</title>")
      << QStringLiteral("<link rel=\"stylesheet\" href=\"%1leaflet.css\"/>").arg(leaflet)
      << QStringLiteral("<script type=\"text/javascript\" src=\"%1leaflet.js\"></script>").arg(leaflet)
      << QStringLiteral("<style type=\"text/css\">")
      << QStringLiteral("#map { background: #dddddd; }")
      << QStringLiteral("#aviso { display: none; position: absolute; left: 60px; top: 12px; width: 520px; "
                        "z-index: 1000; padding: 10px; text-align: center; font: bold 14px sans-serif; "
                        "color: #a00000; background: rgba(255, 255, 255, 0.9); border: 1px solid #a00000; }")
      << QStringLiteral("</style>")
      << QStringLiteral("<script type=\"text/javascript\">")
      << QStringLiteral("var servidores = { mapas: %1, atribuicaoMapas: %2, satelite: %3, atribuicaoSatelite: %4, "
                        "nomes: %5 };")
             .arg(LiteralScript(mapas), LiteralScript(atribuicaoMapas), LiteralScript(satelite),
                  LiteralScript(atribuicaoSatelite), LiteralScript(ServidorNomesSatelite()));
    // The lines are joined with CR LF further down, so a CR left from the resource would be
    // doubled.
    for (const QString &linha : script.split(QLatin1Char('\n')))
        l << (linha.endsWith(QLatin1Char('\r')) ? linha.chopped(1) : linha);
    // The district is not part of the search.
    l << QStringLiteral("function init() {")
      << QStringLiteral("  Logradouro = %1;").arg(LiteralScript(FLogradouro.trimmed()))
      << QStringLiteral("  NoLogradouro = %1;").arg(LiteralScript(FNoLogradouro.trimmed()))
      << QStringLiteral("  Bairro = %1;").arg(LiteralScript(QString()))
      << QStringLiteral("  NomeMun = %1;").arg(LiteralScript(FNomeMun.trimmed()))
      << QStringLiteral("  Uf = %1;").arg(LiteralScript(FUf.trimmed()))
      << QStringLiteral("  Latitude = %1;").arg(LiteralScript(latitude))
      << QStringLiteral("  Longitude = %1;").arg(LiteralScript(longitude))
      << QStringLiteral("  inicia();")
      << QStringLiteral("}")
      << QStringLiteral("</script>")
      << QStringLiteral("</head>")
      << QStringLiteral("<body style=\"margin: 0; padding: 0; width: 100%; height: 70%;\" onload=\"init()\" "
                        "onunload=\"GUnload()\">")
      << QStringLiteral("<form name=\"FrmVolk\" action=\"#\">")
      << QStringLiteral("<div><input type=\"hidden\" name=\"returnCode\" size=\"10\"/></div>")
      << QStringLiteral("<div id=\"map\" style=\"width: 759px; height: 464px\"></div>")
      << QStringLiteral("<div><input type=\"hidden\" id=\"result\" value=\"\"/></div>")
      << QStringLiteral("</form>")
      << QStringLiteral("<div id=\"aviso\">Mapa indispon&iacute;vel: verifique o acesso &agrave; internet.</div>")
      << QStringLiteral("</body>")
      << QStringLiteral("</html>");
    FPagina = l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");

    // QSaveFile writes to a temporary file and replaces the old page only on commit, so a failed
    // write never leaves half a page in the folder.
    QSaveFile f(ArquivoPaginaMapa());
    // The chain stops at the first step that fails. The page text itself stays in FPagina, from
    // which CarregaPaginaMapa can still show it.
    FPaginaGravada = f.open(QIODevice::WriteOnly) && f.write(FPagina.toUtf8()) >= 0 && f.commit();
    if (!FPaginaGravada)
        GravaLogErro(QStringLiteral("uDlgCoordenadas - EscrevePaginaMapa - 001 - ") + ArquivoPaginaMapa()
                     + QStringLiteral(" - ") + f.errorString());
}

void TfrmDlgCoordenadas::CarregaPaginaMapa()
{
    // Both flags describe the page now on view. They are reset before loading, so a ready or
    // warning state from the previous page is not taken for the new one's.
    FMapaPronto = false;
    FAvisoMapa = false;
    const QString arquivo = ArquivoPaginaMapa();
    // A program folder that cannot be written still shows the map: the
    // page goes to the view directly, read as if from that folder.
    if (FPaginaGravada)
        wbMapa->load(QUrl::fromLocalFile(arquivo));
    else
        wbMapa->setHtml(FPagina, QUrl::fromLocalFile(arquivo));
}

void TfrmDlgCoordenadas::BuscaEndereco(const QString &endereco)
{
    bool ok = false;
    int limite = platform::installSettings()
                     .file.value(QStringLiteral("Rede"), QStringLiteral("TempoLimiteGeocodificacao"))
                     .trimmed()
                     .toInt(&ok);
    // A setting that is missing, not a number, zero or negative gives the default limit.
    if (!ok || limite <= 0)
        limite = kTempoLimiteGeocodificacaoPadrao;
    // The second argument is capped at 10000 and the third is the full limit: a setting of 30000
    // passes 10000 and 30000, one of 5000 passes 5000 twice.
    FGeocodificador->start(EnderecoBusca(endereco), qMin(limite, 10000), limite);
}

void TfrmDlgCoordenadas::EnderecoRespondido(bool ok, long status, const QByteArray &corpo, const QString &erro)
{
    QString latitude, longitude;
    // The body is parsed only after a 200. A good answer with no place in it is not an error:
    // nothing is logged and achou is simply false.
    const bool achou = ok && status == 200 && PrimeiroLugar(corpo, latitude, longitude);
    if (!ok || status != 200)
        GravaLogErro(QStringLiteral("uDlgCoordenadas - BuscaEndereco - 001 - ")
                     + (ok ? QStringLiteral("HTTP %1").arg(status) : erro));
    // Failed searches are counted too.
    ++FBuscasRespondidas;
    // Sent for failures as well, so the page learns that its search has ended and does not wait
    // on.
    emit FPonte->respostaEndereco(achou, latitude, longitude);
}

void TfrmDlgCoordenadas::PosicaoDoMapa(const QString &latitude, const QString &longitude)
{
    // Only the display changes here. The range check comes at confirmation, on the page's own
    // input.
    edtLatitude->setText(latitude);
    edtLongitude->setText(longitude);
}

void TfrmDlgCoordenadas::CoordenadaDigitada()
{
    for (QLineEdit *e : {edtLatitude, edtLongitude})
        if (e->text().contains(QLatin1Char(','))) {
            // setText moves the cursor to the end, which would disturb typing in the middle of a
            // number. One character replaces one, so the old position still fits the new text.
            const int cursor = e->cursorPosition();
            QString t = e->text();
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            e->setText(t);
            e->setCursorPosition(cursor);
        }
    // Trims only these copies; blanks typed in the edits stay visible there.
    const QString lat = Normaliza(edtLatitude->text()), lng = Normaliza(edtLongitude->text());
    // What is typed is what a confirmation would store, valid or not; the
    // marker moves only to a position.
    const bool posicao = CoordenadaValida(lat, 90) && CoordenadaValida(lng, 180);
    // The two texts go as quoted literals, the flag as a bare true or false, so the script
    // receives a real boolean.
    wbMapa->page()->runJavaScript(QStringLiteral("digitado(%1, %2, %3)")
                                      .arg(LiteralScript(lat), LiteralScript(lng),
                                           posicao ? QStringLiteral("true") : QStringLiteral("false")));
}

// Turns the view's asynchronous script call into a blocking read by running a local event loop
// until the answer or the time limit comes. The script prefers the element's property to its
// attribute, because an input's value attribute keeps the initial text while the property holds
// the current one. No matching element gives an empty text; no usable document, no body or no
// answer in time throws std::runtime_error, which callers must catch.
QString TfrmDlgCoordenadas::LeAtributoElementoHtml(const QString &tag, const QString &id, const QString &atributo)
{
    // Read in a world of its own, which the page's scripts cannot change.
    const QString script =
        QStringLiteral("(function (tag, id, atributo) {"
                       " if (!(document instanceof HTMLDocument)) return { erro: 1 };"
                       " var corpo = document.body;"
                       " if (!corpo) return { erro: 2 };"
                       " var lista = corpo.getElementsByTagName('*');"
                       " for (var i = 0; i < lista.length; ++i) {"
                       "  var e = lista[i];"
                       "  if (e.tagName.toUpperCase() === tag.toUpperCase() && e.id === id) {"
                       "   var v = (atributo in e) ? e[atributo] : e.getAttribute(atributo);"
                       "   return { valor: v === null || v === undefined ? '' : String(v) };"
                       "  }"
                       " }"
                       " return { valor: '' };"
                       "})(%1, %2, %3)")
            .arg(LiteralScript(tag), LiteralScript(id), LiteralScript(atributo));
    struct TLeitura {
        bool pronta = false;
        QVariant valor;
    };
    // The answer may come after the wait has timed out and this method has returned. The callback
    // shares ownership of this record, so a late write still has somewhere to go, and the guarded
    // pointer to the loop is null by then, so quit is skipped.
    auto leitura = std::make_shared<TLeitura>();
    QEventLoop espera;
    QPointer<QEventLoop> laco(&espera);
    wbMapa->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [leitura, laco](const QVariant &v) {
        leitura->pronta = true;
        leitura->valor = v;
        if (laco)
            laco->quit();
    });
    // Waits only when the answer is not there yet: a quit before exec has no effect, and the loop
    // would then run for the full time limit.
    if (!leitura->pronta) {
        // Bound to the loop, so the timer's call is dropped once the loop is gone.
        QTimer::singleShot(kEsperaPagina, &espera, &QEventLoop::quit);
        espera.exec();
    }
    // A script that failed, like a wait that timed out, leaves an invalid value here. It converts
    // to an empty map and is reported as an invalid document.
    const QVariantMap r = leitura->valor.toMap();
    if (!leitura->pronta || r.isEmpty() || r.value(QStringLiteral("erro")).toInt() == 1)
        throw std::runtime_error("Invalid HTML document");
    if (r.value(QStringLiteral("erro")).toInt() == 2)
        throw std::runtime_error("Can't find <body> element");
    return r.value(QStringLiteral("valor")).toString();
}

QString TfrmDlgCoordenadas::LeResultadoMapa()
{
    // The id is that of the hidden input EscrevePaginaMapa puts below the map, empty when the page
    // loads.
    return LeAtributoElementoHtml(QStringLiteral("input"), QStringLiteral("result"), QStringLiteral("value"));
}

// Asks the page to put its position in the hidden input, reads it back, checks it and stores it
// through the editor. A failed read or an invalid pair shows a message and returns before anything
// is stored.
void TfrmDlgCoordenadas::btnConfirmaEnderecoClick()
{
    // A script error here is ignored: the input keeps what it held.
    wbMapa->page()->runJavaScript(QStringLiteral("getCoord()"));
    QString resultado;
    try {
        resultado = LeResultadoMapa();
    } catch (const std::runtime_error &e) {
        MensagemPadrao(MsgErro, QString::fromUtf8(e.what()));
        return;
    }
    // Splits at the first comma: "-23.55,-46.63" gives "-23.55" and "-46.63". Without a comma the
    // longitude is empty and the check refuses the pair. Decimal commas fail too: "-23,5,-46,6"
    // leaves "5,-46,6" as the longitude.
    const qsizetype virgula = resultado.indexOf(QLatin1Char(','));
    const QString latitude = virgula < 0 ? resultado : resultado.left(virgula);
    const QString longitude = virgula < 0 ? QString() : resultado.mid(virgula + 1).left(kTamanhoCoordenada);
    // Only a pair of numbers is a position; the dialog stays open for another.
    if (!CoordenadaValida(latitude, 90) || !CoordenadaValida(longitude, 180)) {
        MensagemPadrao(MsgAviso, kInvalida);
        return;
    }
    // Set only after the pair has passed the check.
    FConfirmado = true;
    // Without an editor the pair is stored nowhere, yet the dialog still closes with mrOk.
    if (FEditor)
        FEditor->GravaLocalizacao(latitude, longitude);
    done(mrOk);
}
