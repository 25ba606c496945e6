#include "uDlgCoordenadas.h"

#include "InstallSettings.h"
#include "uModBasico.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cmath>

// The page is a resource of this library, which is linked statically.
static void IniciaRecursoMapa()
{
    Q_INIT_RESOURCE(uDlgCoordenadas);
}

namespace {

// Where the map opens when no coordinates are stored: the state capital
// (the country's centre for letters that are no state).
struct TCapital {
    const char *uf;
    double latitude, longitude;
};
constexpr TCapital kCapitais[] = {
    {"AC", -9.9747, -67.8100},  {"AL", -9.6658, -35.7350},  {"AP", 0.0349, -51.0694},
    {"AM", -3.1190, -60.0217},  {"BA", -12.9714, -38.5014}, {"CE", -3.7319, -38.5267},
    {"DF", -15.7939, -47.8828}, {"ES", -20.3155, -40.3128}, {"GO", -16.6869, -49.2648},
    {"MA", -2.5307, -44.3068},  {"MT", -15.6014, -56.0979}, {"MS", -20.4697, -54.6201},
    {"MG", -19.9167, -43.9345}, {"PA", -1.4558, -48.4902},  {"PB", -7.1195, -34.8450},
    {"PR", -25.4284, -49.2733}, {"PE", -8.0476, -34.8770},  {"PI", -5.0920, -42.8038},
    {"RJ", -22.9068, -43.1729}, {"RN", -5.7945, -35.2110},  {"RS", -30.0346, -51.2177},
    {"RO", -8.7612, -63.9004},  {"RR", 2.8235, -60.6758},   {"SC", -27.5954, -48.5480},
    {"SP", -23.5505, -46.6333}, {"SE", -10.9472, -37.0731}, {"TO", -10.1840, -48.3336},
};
constexpr double kCentroLatitude = -15.78, kCentroLongitude = -47.93;
constexpr int kZoomPosicao = 17, kZoomCapital = 12, kZoomPais = 4;
// The widest coordinate the registry keeps.
constexpr int kTamanhoCoordenada = 200;

const QString kInvalida = QStringLiteral("Latitude e longitude não informadas ou inválidas.");

QString Coordenada(double valor)
{
    return QString::number(valor, 'f', 6);
}

// "," typed counts as the decimal point.
QString Normaliza(const QString &texto)
{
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
    emit mapaPronto();
}

void TPonteMapa::informaPosicao(double latitude, double longitude)
{
    emit posicaoInformada(latitude, longitude);
}

void TPonteMapa::informaAviso(bool visivel)
{
    emit avisoMapa(visivel);
}

// ---- The dialog -------------------------------------------------------------------

TfrmDlgCoordenadas::TfrmDlgCoordenadas(TfrmModBasico *editor)
    : TfrmDlgPadrao(editor), FEditor(editor), FPonte(new TPonteMapa(this)), FCanal(new QWebChannel(this))
{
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
    // The page is local (the library's folder) and its tiles come from the
    // tile server: a local page reaches no remote address unless allowed.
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
    wbMapa->page()->setWebChannel(FCanal);
    QFile canal(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (canal.open(QIODevice::ReadOnly)) {
        QWebEngineScript script;
        script.setName(QStringLiteral("qwebchannel"));
        script.setSourceCode(QString::fromUtf8(canal.readAll()));
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        wbMapa->page()->scripts().insert(script);
    }
    connect(FPonte, &TPonteMapa::mapaPronto, this, [this] { FMapaPronto = true; });
    connect(FPonte, &TPonteMapa::avisoMapa, this, [this](bool visivel) { FAvisoMapa = visivel; });
    connect(FPonte, &TPonteMapa::posicaoInformada, this, &TfrmDlgCoordenadas::PosicaoDoMapa);

    resize(788, 598);
}

TfrmDlgCoordenadas::~TfrmDlgCoordenadas()
{
    // The page goes before the channel it uses.
    delete wbMapa;
    wbMapa = nullptr;
}

QString TfrmDlgCoordenadas::ServidorMapas()
{
    const QString v = platform::installSettings()
                          .file.value(QStringLiteral("Rede"), QStringLiteral("ServidorMapas"))
                          .trimmed();
    return v.isEmpty() ? QString::fromLatin1(kServidorMapasPadrao) : v;
}

bool TfrmDlgCoordenadas::CoordenadaValida(const QString &texto, double limite)
{
    static const QRegularExpression numero(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (texto.size() > kTamanhoCoordenada || !numero.match(texto).hasMatch())
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(texto, &ok);
    return ok && std::isfinite(v) && v >= -limite && v <= limite;
}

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
    // edits; otherwise the map opens at the state capital with empty edits
    // and nothing to confirm until the marker is dropped or a pair typed.
    double latitude = kCentroLatitude, longitude = kCentroLongitude;
    int zoom = kZoomPais;
    const QString lat = Normaliza(FLatitude), lng = Normaliza(FLongitude);
    if (CoordenadaValida(lat, 90) && CoordenadaValida(lng, 180)) {
        latitude = QLocale::c().toDouble(lat);
        longitude = QLocale::c().toDouble(lng);
        zoom = kZoomPosicao;
        edtLatitude->setText(lat);
        edtLongitude->setText(lng);
        FResultado = lat + QLatin1Char(',') + lng;
    } else {
        edtLatitude->clear();
        edtLongitude->clear();
        FResultado.clear();
        const QString uf = FUf.trimmed().toUpper();
        for (const TCapital &c : kCapitais)
            if (uf == QLatin1String(c.uf)) {
                latitude = c.latitude;
                longitude = c.longitude;
                zoom = kZoomCapital;
            }
    }
    const QString servidor = ServidorMapas();
    FPonte->FInicio = {
        {QStringLiteral("latitude"), latitude},
        {QStringLiteral("longitude"), longitude},
        {QStringLiteral("zoom"), zoom},
        {QStringLiteral("servidorMapas"), servidor},
        // The tile server's terms ask for its name on the map.
        {QStringLiteral("atribuicao"), servidor == QLatin1String(kServidorMapasPadrao)
                                           ? QStringLiteral("&copy; colaboradores do OpenStreetMap")
                                           : QString()},
    };
}

void TfrmDlgCoordenadas::CarregaPaginaMapa()
{
    FMapaPronto = false;
    FAvisoMapa = false;
    QFile pagina(QStringLiteral(":/coordenadas/Mapa.html"));
    QString html;
    if (pagina.open(QIODevice::ReadOnly))
        html = QString::fromUtf8(pagina.readAll());
    // The page's library files are read from the station's package folder.
    wbMapa->setHtml(html, QUrl::fromLocalFile(QString::fromLatin1(kPastaLeaflet)));
}

void TfrmDlgCoordenadas::PosicaoDoMapa(double latitude, double longitude)
{
    const QString lat = Coordenada(latitude), lng = Coordenada(longitude);
    edtLatitude->setText(lat);
    edtLongitude->setText(lng);
    FResultado = lat + QLatin1Char(',') + lng;
}

void TfrmDlgCoordenadas::CoordenadaDigitada()
{
    for (QLineEdit *e : {edtLatitude, edtLongitude})
        if (e->text().contains(QLatin1Char(','))) {
            const int cursor = e->cursorPosition();
            QString t = e->text();
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            e->setText(t);
            e->setCursorPosition(cursor);
        }
    const QString lat = Normaliza(edtLatitude->text()), lng = Normaliza(edtLongitude->text());
    // What is typed is what a confirmation would store, valid or not.
    FResultado = lat.isEmpty() && lng.isEmpty() ? QString() : lat + QLatin1Char(',') + lng;
    if (CoordenadaValida(lat, 90) && CoordenadaValida(lng, 180))
        emit FPonte->moveMarcador(QLocale::c().toDouble(lat), QLocale::c().toDouble(lng));
}

void TfrmDlgCoordenadas::btnConfirmaEnderecoClick()
{
    const QString resultado = LeResultadoMapa();
    const qsizetype virgula = resultado.indexOf(QLatin1Char(','));
    const QString latitude = virgula < 0 ? resultado : resultado.left(virgula);
    const QString longitude = virgula < 0 ? QString() : resultado.mid(virgula + 1).left(kTamanhoCoordenada);
    // Only a pair of numbers is a position; the dialog stays open for another.
    if (!CoordenadaValida(latitude, 90) || !CoordenadaValida(longitude, 180)) {
        MensagemPadrao(MsgAviso, kInvalida);
        return;
    }
    FConfirmado = true;
    if (FEditor)
        FEditor->GravaLocalizacao(latitude, longitude);
    done(mrOk);
}
