// The location dialog of the establishment editor and the upload of the
// coordinates: the page written into the program folder, the map from the
// station's own files without network, its map types, the address sought
// through a geocoding service the test starts on 127.0.0.1, the marker and
// the edits under it, the read-back of the page's result, what a
// confirmation refuses, asks and writes, and the call of the central
// coordinates service against a service the test starts on 127.0.0.1.
#include "GravacaoFixture.h"
#include "ServidorCoordenadas.h"

#include "InstallSettings.h"
#include "uCriptografia.h"
#include "uDlgCoordenadas.h"
#include "uDlgPadrao.h"

#include <QDate>
#include <QElapsedTimer>
#include <QDir>
#include <QUrlQuery>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QXmlStreamReader>

#include <functional>

namespace {

const QString kVolk = QStringLiteral("2077345");
const QString kChave = QStringLiteral("3550302077345");
const QString kInvalida = QStringLiteral("Latitude e longitude não informadas ou inválidas.");
const QString kPergunta = QStringLiteral(
    "ATENÇÃO : Para o ORVANE, a localização geográfica informada e confirmada é a que passará a prevalecer "
    "na base Federal e, que será utilizada para ações em saúde no nível Federal, Estadual, Municipal e "
    "Distrito Federal. Confirma essa alteração ?");
// The last line of the box tells how far the position got: this text when just the local base was
// written, the next one when the federal service accepted it too. The upload tests tell the
// outcomes apart by it.
const QString kLocal = QStringLiteral("Localização geográfica gravada com sucesso.");
const QString kFederal = QStringLiteral("Localização geográfica gravada com sucesso na base LOCAL e na base FEDERAL.");

// The box separates its lines with a bare carriage return, and the coordinates appear in it
// exactly as they were given.
QString Informacao(const QString &lat, const QString &lng, const QString &fim)
{
    return QStringLiteral("Latitude: ") + lat + QStringLiteral("\rLongitude: ") + lng + QStringLiteral("\r\r") + fim;
}

// Runs a script in the dialog's page and waits for its value.
QVariant Js(TfrmDlgCoordenadas *d, const QString &codigo)
{
    // runJavaScript() returns at once and delivers the value later through the event loop, so the
    // loop is kept running until the callback has come. If it does not come within 20 seconds, the
    // test fails with the script's text and an invalid value is returned.
    QVariant valor;
    bool pronto = false;
    d->wbMapa->page()->runJavaScript(codigo, [&](const QVariant &v) {
        valor = v;
        pronto = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return pronto; }, 20000)) << codigo.toStdString();
    return valor;
}

// What a confirmation reads: the page's "getCoord()", then its result.
QString Resultado(TfrmDlgCoordenadas *d)
{
    // getCoord() leaves the position in the page, where LeResultadoMapa() picks it up, so the
    // script must have finished before the read. The closing 1 gives the script a plain value to
    // hand back. The result is "latitude,longitude", or empty when nothing was placed or typed.
    Js(d, QStringLiteral("getCoord(); 1"));
    return d->LeResultadoMapa();
}

bool TemMarcador(TfrmDlgCoordenadas *d)
{
    // The page keeps markerNaTela at null until a marker is placed.
    return Js(d, QStringLiteral("markerNaTela !== null")).toBool();
}

// What the user types over an edit's text: all of it selected and deleted
// first (so an empty text is typed too), then one key per character.
void Escreve(QLineEdit *e, const QString &texto)
{
    // Real key presses make the edit emit textEdited(), which setText() does not, so the edit
    // behaves as it does under the user's hands.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    Digita(e, texto);
}

// The geocoding service of the tests in `modo` (encontrado, nenhum, falha,
// lixo), answering after `atraso` seconds.
std::unique_ptr<ServidorCoordenadas> Geocodificador(const char *modo, double atraso = 0)
{
    // The third argument has the class run the geocoding script in place of its default service;
    // the delay goes to it as a command-line option.
    return std::make_unique<ServidorCoordenadas>(QString::fromLatin1(modo),
                                                 QStringList{QStringLiteral("--atraso"), QString::number(atraso)},
                                                 "servidor_geocodificacao.py");
}

// The address the service was asked for (the q of each search).
QStringList Buscas(const ServidorCoordenadas &s)
{
    // The recorded path still carries the query, so it is parsed as a URL and q is decoded in
    // full. Accents, quotes and blanks can then be compared as plain text.
    QStringList lista;
    for (const QJsonObject &p : s.pedidos())
        lista << QUrlQuery(QUrl(p.value(QStringLiteral("path")).toString()).query())
                     .queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
    return lista;
}

} // namespace

// Opens the location dialog from a real establishment form with every outside server replaced. A
// test usually sets the servers with rede(), saves and opens an establishment with abreExemplo(),
// works in the dialog through noMapa() and reads the table with colunas(). rede() may come before
// or after abreExemplo(), but has to come before noMapa() for the dialog to see its settings.
class Mapa : public GravacaoTest {
protected:
    void SetUp() override
    {
        GravacaoTest::SetUp();
        // No network here: tiles and addresses go to a port where nothing
        // listens.
        rede(QString());
    }
    void TearDown() override
    {
        GravacaoTest::TearDown();
        // The settings read from this test's INSTALACAO.INI outlive the fixture, so they are read
        // again once the base has cleaned up. Otherwise the next test could start with the servers
        // of this one.
        platform::reloadInstallSettings();
    }
    // The [Rede] lines of INSTALACAO.INI, beside the station key, after the
    // servers of no network (which later lines of the same key replace).
    void rede(const QString &linhas)
    {
        // One port where nothing listens stands for all the servers the test does not set, so a
        // forgotten one fails at once instead of reaching the network.
        const QString fechado = QStringLiteral("http://127.0.0.1:%1").arg(PortaFechada());
        QString todas;
        // A default is written just for the keys that linhas does not set. A test that gives
        // ServicoGeocodificacao alone still gets the three tile servers on the closed port. The
        // {z}, {x} and {y} are left for the map to fill with zoom, column and row.
        for (const char *chave : {"ServidorMapas", "ServidorSatelite", "ServidorNomesSatelite"})
            if (!linhas.contains(QLatin1String(chave) + QLatin1Char('=')))
                todas += QLatin1String(chave) + QStringLiteral("=%1/{z}/{x}/{y}.png\r\n").arg(fechado);
        if (!linhas.contains(QLatin1String("ServicoGeocodificacao=")))
            todas += QStringLiteral("ServicoGeocodificacao=%1/search\r\n").arg(fechado);
        QFile ini(pasta() + QStringLiteral("INSTALACAO.INI"));
        // The file is written anew at each call, so nothing set by an earlier rede() remains. A
        // test that needs two settings together must pass both in one call.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[Estacao]\r\nChave=1A2B3C4D\r\n[Rede]\r\n" + (todas + linhas).toUtf8());
        // Closing writes out what is still buffered; reloading before that could read an
        // incomplete file.
        ini.close();
        platform::reloadInstallSettings();
    }
    // The establishment of the tests opened for Alterar.
    void abreExemplo(const QString &volk = kVolk, const QString &chave = QString())
    {
        // m_chave is kept for the whole test, because coluna() and the direct updates of the table
        // find the row by it.
        m_chave = gravaEstabelecimento(volk, QStringLiteral("UBS CONSOLACAO"), chave);
        abre(f->suiBtnAlt, m_chave);
        ASSERT_EQ(f->FEstabelecimento.unidade_id, m_chave);
    }
    // "Localização" with `acao` run on the dialog once its map is made.
    void noMapa(std::function<void(TfrmDlgCoordenadas *)> acao)
    {
        // The click does not return until the modal dialog has closed, so the action has to be
        // registered beforehand and runs inside the dialog's own event loop. It starts only when
        // the map page is ready. A dialog the action leaves open is closed here, or the click
        // would never return. The count of dialogs seen must rise by exactly one.
        const int antes = vistos;
        aoAbrirModal([acao](QWidget *w) {
            auto *d = dynamic_cast<TfrmDlgCoordenadas *>(w);
            ASSERT_TRUE(d) << "not the location dialog: " << w->objectName().toStdString();
            ASSERT_TRUE(QTest::qWaitFor([d] { return d->MapaPronto(); }, 30000)) << "the map page never started";
            acao(d);
            if (d->isVisible())
                d->close();
        });
        QTest::mouseClick(f->toolBtnAux5, Qt::LeftButton);
        EXPECT_EQ(vistos, antes + 1);
    }
    QString coluna(const char *nome)
    {
        // A column name cannot be a bound parameter, so it is put into the statement as text,
        // while the key is bound. A column without a value comes back as an empty text, which
        // compares equal to QString().
        return valor1(QStringLiteral("select %1 from lprax004 where unidade_id = :p").arg(QLatin1String(nome)), m_chave)
            .trimmed();
    }
    QStringList colunas()
    {
        // Latitude, longitude, date and user, in this order; the lists the tests compare with must
        // keep to it.
        return {coluna("nu_latitude"), coluna("nu_longitude"), coluna("dt_atu_geo"), coluna("no_usuario_geo")};
    }
    // The address the page seeks for the establishment of the tests.
    QString endereco() const
    {
        // Street, number, municipality and state, without the district, although the dialog's
        // address panel does show one.
        return QStringLiteral("RUA DA CONSOLACAO 100 ") + f->edtNomeMun->text() + QStringLiteral(" SP");
    }
    QString m_chave;
};

// ---- The map ---------------------------------------------------------------------

TEST_F(Mapa, TheDialogShowsItsCaptionsAndTheMapFromTheStationsFilesWithoutNetwork)
{
    abreExemplo();
    noMapa([this](TfrmDlgCoordenadas *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Localização geográfica"));
        EXPECT_EQ(d->size(), QSize(788, 598));
        EXPECT_EQ(d->pnlVolk->text(), QStringLiteral("VOLK: 2077345 - UBS CONSOLACAO"));
        // The panel shows the district, CERQUEIRA CESAR, which endereco() leaves out: what the
        // user reads and what is sought are two different texts.
        EXPECT_EQ(d->pnlEndereco->text(), QStringLiteral("Endereço: RUA DA CONSOLACAO 100 CERQUEIRA CESAR ")
                                              + f->edtNomeMun->text() + QStringLiteral(" SP"));
        EXPECT_EQ(d->lblConfirma->text(),
                  QStringLiteral("A localização  do  Estabelecimento está \ncorreta? Clique no botão para confirmar : "));
        EXPECT_EQ(d->lblArraste->text(),
                  QStringLiteral("Se não, clique no balão e arráste-o para\na localização correta do Estabelecimento."));
        EXPECT_EQ(d->btnConfirmaEndereco->text(), QStringLiteral("Gravar localização"));
        EXPECT_EQ(d->lblLatitude->text(), QStringLiteral("Latitude:"));
        EXPECT_EQ(d->lblLongitude->text(), QStringLiteral("Longitude:"));
        // The page is the program folder's Padrao.html; the library came
        // from the package's files; no script from elsewhere.
        EXPECT_EQ(d->wbMapa->url(), QUrl::fromLocalFile(pasta() + QStringLiteral("Padrao.html")));
        EXPECT_EQ(Js(d, QStringLiteral("document.title")).toString(),
                  QStringLiteral("VOLKGeo - Ajuste de coordenadas geográfica dos estabelecimentos"));
        EXPECT_EQ(Js(d, QStringLiteral("typeof L")).toString(), QStringLiteral("object"));
        // Counts the scripts loaded from anywhere but the system's Leaflet folder. Scripts written
        // into the page itself have an empty src and are passed over.
        EXPECT_EQ(Js(d, QStringLiteral("Array.from(document.scripts).filter(s => s.src && "
                                       "!s.src.startsWith('file:///usr/share/javascript/leaflet/')).length"))
                      .toInt(),
                  0);
        // No stored coordinates and no geocoder reachable: the map at the
        // country's centre, no marker, nothing to confirm.
        EXPECT_TRUE(QTest::qWaitFor([d] { return d->BuscasRespondidas() == 1; }, 20000));
        // A refused connection also counts as an answered search. With the search over, a missing
        // marker means that none is still to come.
        EXPECT_FALSE(TemMarcador(d));
        // At the whole-world zoom one pixel is about a third of a degree.
        EXPECT_EQ(Js(d, QStringLiteral("map.getZoom()")).toInt(), 2);
        // At zoom 2 the world is 256 * 4 = 1024 pixels wide, and 360 / 1024 is about 0.35 degree.
        // The centre can therefore be off by about a pixel, and half a degree allows for it.
        EXPECT_NEAR(Js(d, QStringLiteral("map.getCenter().lat")).toDouble(), -15.78, 0.5);
        EXPECT_NEAR(Js(d, QStringLiteral("map.getCenter().lng")).toDouble(), -47.93, 0.5);
        EXPECT_TRUE(d->edtLatitude->text().isEmpty());
        EXPECT_TRUE(d->edtLongitude->text().isEmpty());
        EXPECT_TRUE(Resultado(d).isEmpty());
        // The map types: a street map and the satellite picture with names,
        // the latter shown first.
        EXPECT_EQ(Js(d, QStringLiteral("Array.from(document.querySelectorAll('.leaflet-control-layers-base label'))"
                                       ".map(l => l.textContent.trim()).join('|')"))
                      .toString(),
                  QStringLiteral("Mapa|Satélite"));
        EXPECT_EQ(Js(d, QStringLiteral("document.querySelector('.leaflet-control-layers-base input:checked')"
                                       ".parentNode.textContent.trim()"))
                      .toString(),
                  QStringLiteral("Satélite"));
        // No tile loads: the map area says so.
        EXPECT_TRUE(QTest::qWaitFor([d] { return d->AvisoMapa(); }, 20000));
        // The page is asked as well as the dialog, because the text of a hidden element can be
        // read too: the notice has to be displayed, not merely present.
        EXPECT_EQ(Js(d, QStringLiteral("getComputedStyle(document.getElementById('aviso')).display")).toString(),
                  QStringLiteral("block"));
        EXPECT_EQ(Js(d, QStringLiteral("document.getElementById('aviso').textContent")).toString(),
                  QStringLiteral("Mapa indisponível: verifique o acesso à internet."));
        // A picture of the dialog as the user sees it, when asked for.
        const QString capturas = qEnvironmentVariable("ZARVO_CAPTURAS");
        // Runs only when the variable names a folder. It comes after the checks of the empty map,
        // because typing the coordinates places a marker. The half second gives the page time to
        // draw it before the picture is taken.
        if (!capturas.isEmpty()) {
            Escreve(d->edtLatitude, QStringLiteral("-23.5611"));
            Escreve(d->edtLongitude, QStringLiteral("-46.6559"));
            QTest::qWait(500);
            EXPECT_TRUE(d->grab().save(capturas + QStringLiteral("/localizacao-mapa.png")));
        }
    });
    EXPECT_TRUE(mensagens.isEmpty());
    // Looking at the map, and even typing into it, must leave the four columns empty as long as
    // nothing is confirmed.
    EXPECT_EQ(colunas(), QStringList({QString(), QString(), QString(), QString()}));
}

TEST_F(Mapa, ThePageIsWrittenIntoTheProgramFolderWithTheValuesAsScriptTexts)
{
    abreExemplo();
    // Opening the dialog is enough to have the page written, so the action is empty. The file
    // stays after the dialog closes and is read from the disk below.
    noMapa([](TfrmDlgCoordenadas *) {});
    QFile pagina(pasta() + QStringLiteral("Padrao.html"));
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
    const QByteArray bytes = pagina.readAll();
    EXPECT_TRUE(bytes.startsWith("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\""));
    EXPECT_TRUE(bytes.endsWith("</html>\r\n"));
    // Every line feed must belong to a CR LF pair: a single bare one would make the first count
    // larger than the second.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line ends with CR LF";
    const QString texto = QString::fromUtf8(bytes);
    // Bytes that are not valid UTF-8 would be decoded to replacement characters and come out
    // different when encoded again, so equality shows that the file was valid.
    EXPECT_EQ(texto.toUtf8(), bytes) << "UTF-8 throughout";
    // The values stand in the page as script literals. Latitude is empty because no position is
    // stored. Bairro is empty although the establishment has a district, which keeps the district
    // out of the search.
    for (const char *parte : {"xmlns:v=\"urn:schemas-microsoft-com:vml\"",
                              "content=\"text/html; charset=utf-8\"",
                              "<title>VOLKGeo - Ajuste de coordenadas geogr&aacute;fica dos estabelecimentos</title>",
                              "onload=\"init()\" onunload=\"GUnload()\"", "<form name=\"FrmVolk\"",
                              "<input type=\"hidden\" name=\"returnCode\" size=\"10\"/>",
                              "<div id=\"map\" style=\"width: 759px; height: 464px\"></div>",
                              "<input type=\"hidden\" id=\"result\" value=\"\"/>", "function getCoord()",
                              "  Logradouro = 'RUA DA CONSOLACAO';\r\n", "  NoLogradouro = '100';\r\n",
                              "  Bairro = '';\r\n", "  Uf = 'SP';\r\n", "  Latitude = '';\r\n"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte;
    // The letter ç is U+00E7, which UTF-8 writes as the two bytes C3 A7; in a single-byte encoding
    // it would be one byte.
    EXPECT_TRUE(bytes.contains("Clique e arraste para o endere\xc3\xa7o desejado."));
}

TEST_F(Mapa, ValuesWithQuotesBackslashesAndScriptEndsReachTheScriptAsTheirTexts)
{
    // Holds the characters that could end the text too early: an apostrophe, a backslash, double
    // quotes, and a closing script tag followed by markup.
    const QString rua = QStringLiteral("RUA D'ÁGUA \\ \"X\" </script><b>");
    // Each written into its literal is read back by the script as it was.
    for (const QString &t : {rua, QStringLiteral("linha\r\noutra"), QString(QChar(0x2028))}) {
        // The HTML parser ends a script at its closing tag even inside a quoted text, so "</" must
        // not appear in a literal. A raw line break is not allowed in one either, and U+2028
        // counted as a line break in older versions of JavaScript.
        const QString literal = TfrmDlgCoordenadas::LiteralScript(t);
        EXPECT_FALSE(literal.contains(QLatin1String("</"))) << literal.toStdString();
        EXPECT_FALSE(literal.contains(QLatin1Char('\n')));
    }
    auto servico = Geocodificador("nenhum");
    rede(QStringLiteral("ServicoGeocodificacao=%1/search\r\n").arg(servico->endereco()));
    abreExemplo();
    // The dialog is built here and not through noMapa(), so that the test can pass its own street.
    // Since show() does not block, the test goes on by itself and has to wait for the page.
    // Without coordinates given, the page seeks the address.
    TfrmDlgCoordenadas d(f.get());
    d.MostraLocalizacao(QString(), QString(), kVolk, QStringLiteral("UBS"), rua, QStringLiteral("10"),
                        QStringLiteral("BAIRRO"), QStringLiteral("SÃO PAULO"), QStringLiteral("SP"), m_chave);
    d.show();
    ASSERT_TRUE(QTest::qWaitFor([&d] { return d.MapaPronto(); }, 30000)) << "the page broke";
    EXPECT_EQ(Js(&d, QStringLiteral("Logradouro")).toString(), rua);
    // Had the tag inside the street ended the script, the rest would have been read as markup and
    // its <b> would count as an element.
    EXPECT_EQ(Js(&d, QStringLiteral("document.getElementsByTagName('b').length")).toInt(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&d] { return d.BuscasRespondidas() == 1; }, 20000));
    // The street arrives at the service whole, with accent, quotes and backslash, and BAIRRO is
    // missing from the search.
    EXPECT_EQ(Buscas(*servico), QStringList{rua + QStringLiteral(" 10 SÃO PAULO SP")});
}

TEST_F(Mapa, TilesOfTheConfiguredServersAreShownForBothMapTypes)
{
    ServidorCoordenadas servidor;
    // The tipo parameter has no use for the tiles; it lets the test tell from the recorded paths
    // which layer asked for each one.
    rede(QStringLiteral("ServidorMapas=%1/ladrilhos/{z}/{x}/{y}.png?tipo=mapa\r\n"
                        "ServidorSatelite=%1/ladrilhos/{z}/{x}/{y}.png?tipo=satelite\r\n"
                        "ServidorNomesSatelite=%1/ladrilhos/{z}/{x}/{y}.png?tipo=nomes\r\n")
             .arg(servidor.endereco()));
    abreExemplo();
    // Counts the requests of one layer at zoom level 2, the zoom of a map without a position. A
    // match is a true value and adds 1 to n.
    auto pedidos = [&servidor](const char *tipo) {
        int n = 0;
        for (const QJsonObject &p : servidor.pedidos()) {
            const QString caminho = p.value(QStringLiteral("path")).toString();
            n += caminho.startsWith(QLatin1String("/ladrilhos/2/")) && caminho.endsWith(QLatin1String(tipo));
        }
        return n;
    };
    noMapa([&pedidos](TfrmDlgCoordenadas *d) {
        // The notice is looked at only after a tile has loaded. Before that it could be absent
        // simply because nothing had failed yet.
        EXPECT_TRUE(QTest::qWaitFor([d] { return Js(d, QStringLiteral("ladrilhosCarregados")).toInt() > 0; }, 20000));
        EXPECT_FALSE(d->AvisoMapa());
        EXPECT_TRUE(QTest::qWaitFor([&] { return pedidos("=satelite") > 0 && pedidos("=nomes") > 0; }, 20000));
        // A layer asks for tiles once it is shown, so the street map must have asked for none
        // while the satellite picture is the chosen type.
        EXPECT_EQ(pedidos("=mapa"), 0);
        // The street map, chosen in the map-type menu.
        Js(d, QStringLiteral("document.querySelectorAll('.leaflet-control-layers-base input')[0].click(); 1"));
        // Input 0 of the control is "Mapa", the first of the two types, and choosing it must bring
        // its first requests.
        EXPECT_TRUE(QTest::qWaitFor([&] { return pedidos("=mapa") > 0; }, 20000));
    });
}

TEST_F(Mapa, TheAddressIsSoughtAndTheFirstPlaceFoundTakesTheMarker)
{
    auto servico = Geocodificador("encontrado");
    // A key of the installation goes with the search, encoded.
    rede(QStringLiteral("ServicoGeocodificacao=%1/search?countrycodes=br\r\nChaveGeocodificacao=ab&c=d\r\n")
             .arg(servico->endereco()));
    abreExemplo();
    noMapa([](TfrmDlgCoordenadas *d) {
        // The edits are filled from the answer of the service, so text in the latitude edit shows
        // that the search is over and a place was found.
        ASSERT_TRUE(QTest::qWaitFor([d] { return !d->edtLatitude->text().isEmpty(); }, 20000));
        EXPECT_EQ(d->edtLatitude->text(), QStringLiteral("-23.5558"));
        EXPECT_EQ(d->edtLongitude->text(), QStringLiteral("-46.6623"));
        EXPECT_EQ(Resultado(d), QStringLiteral("-23.5558,-46.6623"));
        EXPECT_TRUE(TemMarcador(d));
        EXPECT_NEAR(Js(d, QStringLiteral("markerNaTela.getLatLng().lat")).toDouble(), -23.5558, 1e-9);
        // A found place is shown close up at zoom 17, while a map without a position stays at 2.
        EXPECT_EQ(Js(d, QStringLiteral("map.getZoom()")).toInt(), 17);
    });
    // Street, number, municipality and state: the district is not sought.
    EXPECT_EQ(Buscas(*servico), QStringList{endereco()});
    // The configured address already has a query, so the search has to add its own parameters to
    // it instead of starting a second one. The key contains "&" and "="; sent without encoding, it
    // would break into two parameters and arrive cut short.
    const QUrlQuery consulta(QUrl(servico->pedidos().value(0).value(QStringLiteral("path")).toString()).query());
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("countrycodes")), QStringLiteral("br"));
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("format")), QStringLiteral("json"));
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded), QStringLiteral("ab&c=d"));
    // The key never reaches the error log.
    EXPECT_FALSE(log().contains(QLatin1String("ab&c=d")));
}

TEST_F(Mapa, NoPlaceAFailureOrAnAnswerThatIsNoListLeavesTheMapWithoutMarker)
{
    // One establishment serves all three modes, because no round stores a position. The service is
    // set again before each dialog opens.
    abreExemplo();
    for (const char *modo : {"nenhum", "falha", "lixo"}) {
        SCOPED_TRACE(modo);
        auto servico = Geocodificador(modo);
        rede(QStringLiteral("ServicoGeocodificacao=%1/search\r\n").arg(servico->endereco()));
        noMapa([](TfrmDlgCoordenadas *d) {
            ASSERT_TRUE(QTest::qWaitFor([d] { return d->BuscasRespondidas() == 1; }, 20000));
            // The answer is counted before the page has necessarily finished with it. The short
            // wait gives a wrongly placed marker the time to show up.
            QTest::qWait(200);
            EXPECT_FALSE(TemMarcador(d));
            EXPECT_EQ(Js(d, QStringLiteral("map.getZoom()")).toInt(), 2);
            EXPECT_TRUE(d->edtLatitude->text().isEmpty());
            EXPECT_TRUE(Resultado(d).isEmpty());
        });
        // One search for each opening: an empty, failed or unreadable answer is not followed by
        // another try.
        EXPECT_EQ(Buscas(*servico).size(), 1);
    }
}

TEST_F(Mapa, ASlowServiceKeepsTheDialogAtHandAndIsGivenUpAfterItsTimeLimit)
{
    abreExemplo();
    {
        SCOPED_TRACE("answer within the limit, after the user typed a position");
        // The two seconds leave time to type a position before the answer comes, which is the
        // order of events this part is about.
        auto servico = Geocodificador("encontrado", 2);
        rede(QStringLiteral("ServicoGeocodificacao=%1/search\r\n").arg(servico->endereco()));
        noMapa([](TfrmDlgCoordenadas *d) {
            // While the service thinks, the dialog takes typed coordinates.
            EXPECT_EQ(d->BuscasRespondidas(), 0);
            Escreve(d->edtLatitude, QStringLiteral("-22.9"));
            Escreve(d->edtLongitude, QStringLiteral("-43.2"));
            EXPECT_EQ(Resultado(d), QStringLiteral("-22.9,-43.2"));
            EXPECT_TRUE(TemMarcador(d));
            // The service finds a place here too, so the answer really competes with the typed
            // position and has to be dropped in favour of it.
            ASSERT_TRUE(QTest::qWaitFor([d] { return d->BuscasRespondidas() == 1; }, 20000));
            QTest::qWait(200);
            // The late answer does not move what the user gave.
            EXPECT_EQ(d->edtLatitude->text(), QStringLiteral("-22.9"));
            EXPECT_EQ(Resultado(d), QStringLiteral("-22.9,-43.2"));
        });
    }
    {
        SCOPED_TRACE("slower than the limit");
        // The service needs 4 seconds and the limit is 500 milliseconds, so the search ends
        // without a place although the service would have found one.
        auto servico = Geocodificador("encontrado", 4);
        rede(QStringLiteral("ServicoGeocodificacao=%1/search\r\nTempoLimiteGeocodificacao=500\r\n")
                 .arg(servico->endereco()));
        noMapa([](TfrmDlgCoordenadas *d) {
            QElapsedTimer t;
            t.start();
            ASSERT_TRUE(QTest::qWaitFor([d] { return d->BuscasRespondidas() == 1; }, 20000));
            // The bound lies below the 4 seconds of the service, so that the wait ends through the
            // limit and not through the answer, with room left for a slow machine.
            EXPECT_LT(t.elapsed(), 3500);
            EXPECT_FALSE(TemMarcador(d));
            EXPECT_TRUE(Resultado(d).isEmpty());
        });
        // Giving up shows the user no marker and no result, but it leaves an entry in the error
        // log under the name of the search.
        EXPECT_TRUE(log().contains(QLatin1String("uDlgCoordenadas - BuscaEndereco - 001 - "))) << log().toStdString();
    }
}

// Follows the position in both directions, from the edits to the marker and from the marker to the
// edits. Both pass through the page, so the marker and the edits may agree only a moment later,
// hence the waits.
TEST_F(Mapa, TheMarkerGivesItsPositionToTheEditsAndTheEditsMoveIt)
{
    abreExemplo();
    noMapa([](TfrmDlgCoordenadas *d) {
        // Typed without a marker: the marker comes there, "," counting as
        // the decimal point.
        Escreve(d->edtLatitude, QStringLiteral("-22,9068"));
        Escreve(d->edtLongitude, QStringLiteral("-43.1729"));
        // The comma is replaced in the edit itself, not just in the value sent to the page. The
        // result joins the two numbers with a comma, so one inside a number would make it
        // ambiguous.
        EXPECT_EQ(d->edtLatitude->text(), QStringLiteral("-22.9068"));
        EXPECT_EQ(Resultado(d), QStringLiteral("-22.9068,-43.1729"));
        ASSERT_TRUE(TemMarcador(d));
        EXPECT_NEAR(Js(d, QStringLiteral("markerNaTela.getLatLng().lat")).toDouble(), -22.9068, 1e-9);
        EXPECT_NEAR(Js(d, QStringLiteral("markerNaTela.getLatLng().lng")).toDouble(), -43.1729, 1e-9);
        // A drop of the marker, as the user's drag ends.
        Js(d, QStringLiteral("markerNaTela.setLatLng([-23.5611, -46.6559]); markerNaTela.fire('dragend'); 1"));
        // Firing dragend by script tells the page that a drag is over, as Leaflet does after a
        // real one. The edits are filled from there, so the test waits for the first and then
        // reads the second.
        ASSERT_TRUE(QTest::qWaitFor([d] { return d->edtLatitude->text() == QLatin1String("-23.5611"); }, 10000));
        EXPECT_EQ(d->edtLongitude->text(), QStringLiteral("-46.6559"));
        EXPECT_EQ(Resultado(d), QStringLiteral("-23.5611,-46.6559"));
        // Typed again: the marker follows.
        Escreve(d->edtLongitude, QStringLiteral("-43.1729"));
        EXPECT_TRUE(QTest::qWaitFor(
            [d] { return qAbs(Js(d, QStringLiteral("markerNaTela.getLatLng().lng")).toDouble() + 43.1729) < 1e-9; },
            10000));
        // A value that is no coordinate leaves the marker where it was.
        Escreve(d->edtLongitude, QStringLiteral("abc"));
        // The result takes the edits as they stand, valid or not, and so no longer matches the
        // marker. Refusing such a pair is left to the confirmation.
        EXPECT_EQ(Resultado(d), QStringLiteral("-23.5611,abc"));
        EXPECT_NEAR(Js(d, QStringLiteral("markerNaTela.getLatLng().lng")).toDouble(), -43.1729, 1e-9);
    });
}

TEST_F(Mapa, StoredCoordinatesPlaceTheMarkerCloseUpAndFillTheEdits)
{
    auto servico = Geocodificador("encontrado");
    rede(QStringLiteral("ServicoGeocodificacao=%1/search\r\n").arg(servico->endereco()));
    abreExemplo();
    // The position is written straight into the table, behind the form's back. The form still
    // holds the record as it was read before, so the establishment is opened again below; without
    // that the dialog would get no coordinates.
    executa(QStringLiteral("update lprax004 set nu_latitude = '-23.5489', nu_longitude = '-46.6388' "
                           "where unidade_id = '%1'")
                .arg(m_chave));
    abre(f->suiBtnAlt, m_chave);
    noMapa([](TfrmDlgCoordenadas *d) {
        EXPECT_EQ(d->edtLatitude->text(), QStringLiteral("-23.5489"));
        EXPECT_EQ(d->edtLongitude->text(), QStringLiteral("-46.6388"));
        EXPECT_EQ(Resultado(d), QStringLiteral("-23.5489,-46.6388"));
        EXPECT_NEAR(Js(d, QStringLiteral("markerNaTela.getLatLng().lat")).toDouble(), -23.5489, 1e-9);
        // A stored position gets the same close-up as a found address.
        EXPECT_EQ(Js(d, QStringLiteral("map.getZoom()")).toInt(), 17);
    });
    // A stored position is not sought.
    EXPECT_TRUE(servico->pedidos().isEmpty());
}

TEST_F(Mapa, AnEstablishmentNeverSavedOpensNoDialog)
{
    // The form is in the state of a new establishment, so there is no saved row a position could
    // belong to.
    abre(f->suiBtnInc, QString());
    const int antes = vistos;
    QTest::mouseClick(f->toolBtnAux5, Qt::LeftButton);
    // Gives a dialog that opens with a delay the time to appear, since the check is about
    // something that must not happen.
    QTest::qWait(100);
    EXPECT_EQ(vistos, antes);
    // Looks for the dialog object itself: one created but never shown would not raise the count of
    // dialogs seen.
    EXPECT_TRUE(f->findChildren<TfrmDlgCoordenadas *>().isEmpty());
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(Mapa, APageThatIsNoHtmlOrHasNoBodyIsAnErrorAndNothingIsWritten)
{
    abreExemplo();
    // A well-formed document that the view can load but that is not HTML, for the second of the
    // two errors.
    QFile svg(pasta() + QStringLiteral("figura.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>");
    svg.close();
    noMapa([this](TfrmDlgCoordenadas *d) {
        Escreve(d->edtLatitude, QStringLiteral("-23.5611"));
        Escreve(d->edtLongitude, QStringLiteral("-46.6559"));
        // The page without its body.
        Js(d, QStringLiteral("document.body.remove(); 1"));
        // The messages are emptied right before the click, so the comparison sees what this
        // confirmation brought up and nothing else.
        mensagens.clear();
        d->btnConfirmaEndereco->click();
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Can't find <body> element")});
        EXPECT_EQ(mensagens.value(0).first, TfrmDlgPadrao::MsgErro);
        EXPECT_TRUE(d->isVisible());
        // A document that is no HTML.
        bool carregou = false;
        // Connected before load() is called, so that the signal cannot be missed. The wait is
        // needed because until then the view may still hold the old page, which would give the
        // other error.
        QObject::connect(d->wbMapa, &QWebEngineView::loadFinished, d, [&carregou](bool) { carregou = true; });
        d->wbMapa->load(QUrl::fromLocalFile(pasta() + QStringLiteral("figura.svg")));
        ASSERT_TRUE(QTest::qWaitFor([&carregou] { return carregou; }, 20000));
        mensagens.clear();
        d->btnConfirmaEndereco->click();
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Invalid HTML document")});
        EXPECT_TRUE(d->isVisible());
        // An error must leave the dialog open and unconfirmed, so that the caller does not take it
        // for an accepted position.
        EXPECT_FALSE(d->FConfirmado);
    });
    EXPECT_EQ(colunas(), QStringList({QString(), QString(), QString(), QString()}));
}

TEST_F(Mapa, APairThatIsNoPositionIsRefusedAndTheDialogStaysOpen)
{
    abreExemplo();
    noMapa([this](TfrmDlgCoordenadas *d) {
        // Nothing placed nor typed yet.
        d->btnConfirmaEndereco->click();
        EXPECT_EQ(textos(), QStringList{kInvalida});
        EXPECT_TRUE(d->isVisible());
        // Latitude runs from -90 to 90 and longitude from -180 to 180, and 90.0001 is already
        // outside. "-23,5" is a valid latitude, because its comma counts as a decimal point, but
        // "4,6,7" becomes 4.6.7, which is no number. One bad or missing half is enough to refuse
        // the pair.
        const struct {
            const char *lat, *lng;
        } casos[] = {{"", ""},        {"abc", "-46.6"}, {"-23.5", ""},      {"-23.5", "abc"}, {"90.0001", "0"},
                     {"-91", "0"},     {"0", "180.5"},   {"0", "-181"},      {"1e2", "0"},     {"-23.5.1", "0"},
                     {"-23,5", "4,6,7"}};
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.lat) + " / " + c.lng);
            Escreve(d->edtLatitude, QString::fromLatin1(c.lat));
            Escreve(d->edtLongitude, QString::fromLatin1(c.lng));
            mensagens.clear();
            d->btnConfirmaEndereco->click();
            EXPECT_EQ(textos(), QStringList{kInvalida});
            // The refusal is a warning and comes in place of the question, so an invalid pair
            // never gets as far as being confirmed.
            EXPECT_EQ(mensagens.value(0).first, TfrmDlgPadrao::MsgAviso);
            EXPECT_TRUE(d->isVisible());
            EXPECT_FALSE(d->FConfirmado);
        }
        // The limits themselves are positions.
        Escreve(d->edtLatitude, QStringLiteral("-90"));
        Escreve(d->edtLongitude, QStringLiteral("180"));
        mensagens.clear();
        // The question appearing is what shows that -90 and 180 were accepted. Answering it with
        // cancel keeps the columns empty for the checks after the dialog.
        respostas = {mrCancel};
        d->btnConfirmaEndereco->click();
        EXPECT_EQ(textos(), QStringList{kPergunta});
    });
    EXPECT_EQ(colunas(), QStringList({QString(), QString(), QString(), QString()}));
    // The record held by the form has to stay untouched as well; otherwise a later save of the
    // establishment would write the refused position.
    EXPECT_TRUE(f->FEstabelecimento.nu_latitude.isEmpty());
}

TEST_F(Mapa, CancelarWritesNothingAndTheDialogCloses)
{
    abreExemplo();
    bool fechou = false;
    noMapa([this, &fechou](TfrmDlgCoordenadas *d) {
        Escreve(d->edtLatitude, QStringLiteral("-23.5611"));
        Escreve(d->edtLongitude, QStringLiteral("-46.6559"));
        mensagens.clear();
        respostas = {mrCancel};
        d->btnConfirmaEndereco->click();
        EXPECT_EQ(textos(), QStringList{kPergunta});
        EXPECT_EQ(mensagens.value(0).first, TfrmDlgPadrao::MsgPergunta);
        // Read inside the action, because noMapa() closes a dialog that is still open, and
        // afterwards it would be invisible in either case.
        fechou = !d->isVisible();
    });
    EXPECT_TRUE(fechou);
    EXPECT_EQ(colunas(), QStringList({QString(), QString(), QString(), QString()}));
    EXPECT_TRUE(f->FEstabelecimento.nu_latitude.isEmpty());
}

TEST_F(Mapa, ClosingTheDialogWritesNothing)
{
    abreExemplo();
    noMapa([](TfrmDlgCoordenadas *d) {
        Escreve(d->edtLatitude, QStringLiteral("-23.5611"));
        Escreve(d->edtLongitude, QStringLiteral("-46.6559"));
        // Escape rejects a QDialog, so the typed position is dropped without a question.
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(colunas(), QStringList({QString(), QString(), QString(), QString()}));
}

TEST_F(Mapa, OkWritesTheFourColumnsAndALaterSaveKeepsThem)
{
    auto servico = Geocodificador("encontrado");
    rede(QStringLiteral("ServicoGeocodificacao=%1/search\r\n").arg(servico->endereco()));
    abreExemplo();
    int resultado = -1;
    noMapa([&resultado](TfrmDlgCoordenadas *d) {
        // The search has to be over and its marker placed before the script can move it. An answer
        // still under way could also meet the new position.
        ASSERT_TRUE(QTest::qWaitFor([d] { return d->BuscasRespondidas() == 1; }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([d] { return TemMarcador(d); }, 10000));
        Js(d, QStringLiteral("markerNaTela.setLatLng([-23.5611, -46.6559]); markerNaTela.fire('dragend'); 1"));
        ASSERT_TRUE(QTest::qWaitFor([d] { return d->edtLatitude->text() == QLatin1String("-23.5611"); }, 10000));
        // finished() carries the result code of the dialog. It is connected before the click,
        // because the click itself closes the dialog.
        QObject::connect(d, &QDialog::finished, d, [&resultado](int r) { resultado = r; });
        d->btnConfirmaEndereco->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(resultado, mrOk);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // In the order of colunas(): the two coordinates, today's date and the user of the test.
    const QStringList esperadas{QStringLiteral("-23.5611"), QStringLiteral("-46.6559"), hoje,
                                QString::fromLatin1(kUsuarioTeste)};
    EXPECT_EQ(colunas(), esperadas) << log().toStdString();
    // No service is set here: the local text.
    EXPECT_EQ(textos(), QStringList({kPergunta, Informacao(esperadas[0], esperadas[1], kLocal)}));
    EXPECT_EQ(f->FEstabelecimento.nu_latitude, esperadas[0]);
    EXPECT_EQ(f->FEstabelecimento.dt_atu_geo, hoje);
    // The establishment's own save writes the columns from the record: its
    // path past the pre-save checks (which other tests cover), the
    // gathering of the form and the write layer.
    respostas.assign(60, mrCancel);
    // The checks may ask several questions, and the answers queued above are far more than they
    // need. Those left over are cleared afterwards, so that they do not answer a question of a
    // later step.
    f->ValidaRegistro();
    respostas.clear();
    ASSERT_TRUE(f->PreencheRegistro());
    // Gathering the form must keep the position in the record, since the four columns are written
    // from it and not from edits of the form.
    EXPECT_EQ(f->FEstabelecimento.nu_longitude, esperadas[1]);
    ASSERT_TRUE(cad->GravaDadosEstabelecimento(f->OperacaoAtual(), f->FEstabelecimento, false, nullptr, false,
                                               QString(), false))
        << log().toStdString();
    EXPECT_EQ(colunas(), esperadas);
}

// ---- The upload --------------------------------------------------------------------

using Envio = Mapa;

namespace {

// The text of the first element `nome` of an XML body.
QString Elemento(const QString &corpo, const QString &nome, QString *tipo = nullptr, QString *ns = nullptr)
{
    // Elements are compared by their local name, so the prefix the sender chose does not matter. A
    // body that is malformed or lacks the element gives an empty text, as the reader also reports
    // its end after an error.
    QXmlStreamReader xml(corpo);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == nome) {
            // The attribute and the namespace belong to the start tag, so they are taken before
            // readElementText() moves the reader on to the end of the element.
            if (tipo)
                *tipo = xml.attributes().value(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                                               QStringLiteral("type")).toString();
            if (ns)
                *ns = xml.namespaceUri().toString();
            // Child elements are included because the call element wraps its parameter; without
            // this option the reader would treat the child as an error.
            return xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    return {};
}

} // namespace

TEST_F(Envio, TheAcceptedCallSendsTheEncipheredPositionAndTellsBothBases)
{
    ServidorCoordenadas servidor;
    rede(QStringLiteral("ServicoCoordenadas=%1\r\n").arg(servidor.endereco()));
    abreExemplo();
    // Calls the writing step directly with a position, so the map and its dialog play no part in
    // the upload tests.
    f->GravaLocalizacao(QStringLiteral("-23.5611"), QStringLiteral("-46.6559"));
    EXPECT_EQ(textos(), QStringList({kPergunta, Informacao(QStringLiteral("-23.5611"), QStringLiteral("-46.6559"), kFederal)}));
    EXPECT_FALSE(log().contains(QLatin1String("IAtlzCrd1"))) << log().toStdString();
    const QList<QJsonObject> pedidos = servidor.pedidos();
    // An upload takes two requests: the description of the service is fetched first, and the call
    // goes to the address for it afterwards. The checks below rely on this order.
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0].value(QStringLiteral("method")).toString(), QStringLiteral("GET"));
    EXPECT_EQ(pedidos[0].value(QStringLiteral("path")).toString(), QStringLiteral("/ws/AtlzCrd.exe/wsdl/IAtlzCrd"));
    const QJsonObject chamada = pedidos[1];
    EXPECT_EQ(chamada.value(QStringLiteral("path")).toString(), QStringLiteral("/ws/AtlzCrd.exe/soap/IAtlzCrd"));
    const QJsonObject cabecalhos = chamada.value(QStringLiteral("headers")).toObject();
    EXPECT_EQ(cabecalhos.value(QStringLiteral("SOAPAction")).toString(),
              QStringLiteral("\"urn:uAtlzCrdIntf-IAtlzCrd#atlz\""));
    EXPECT_EQ(cabecalhos.value(QStringLiteral("Content-Type")).toString(), QStringLiteral("text/xml; charset=utf-8"));
    const QString corpo = chamada.value(QStringLiteral("body")).toString();
    QString tipo, ns;
    Elemento(corpo, QStringLiteral("atlz"), nullptr, &ns);
    EXPECT_EQ(ns, QStringLiteral("urn:uAtlzCrdIntf-IAtlzCrd"));
    const QString params = Elemento(corpo, QStringLiteral("params"), &tipo);
    EXPECT_EQ(tipo, QStringLiteral("xsd:string"));
    bool ok = false;
    // The parameter travels enciphered, so it is deciphered before the comparison. Every field is
    // a name, a colon and a value closed by a semicolon, the last one included.
    EXPECT_EQ(DescriptografaTexto(params, &ok), QStringLiteral("VOLK:2077345;LAT:-23.5611;LNG:-46.6559;"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(coluna("nu_latitude"), QStringLiteral("-23.5611"));
    EXPECT_EQ(f->FEstabelecimento.nu_longitude, QStringLiteral("-46.6559"));
}

TEST_F(Envio, AnyOtherOutcomeGivesTheLocalTextAndAnErrorLogEntry)
{
    // Whatever goes wrong with the service, the local write stands and the user sees the local
    // text. The upper-case "OK" is among the failures: the answer is not taken as an acceptance in
    // that spelling. A fault is recognised whether or not the status is 200.
    const struct {
        const char *caso;
        const char *resposta; // of the service; nullptr: none started
        int porta;            // -1: the service's; 0: a closed one; -2: no setting
    } casos[] = {
        {"upper-case OK", "OK", -1},          {"fault", "falha", -1},
        {"fault with 200", "falha200", -1},   {"status 500", "erro500", -1},
        {"no address", "semendereco", -1},    {"redirect to FTP", "ftp", -1},
        {"closed port", nullptr, 0},          {"empty setting", nullptr, -2},
    };
    abreExemplo();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        std::unique_ptr<ServidorCoordenadas> servidor;
        QString endereco;
        if (c.resposta) {
            servidor = std::make_unique<ServidorCoordenadas>(QString::fromLatin1(c.resposta));
            endereco = servidor->endereco();
        } else if (c.porta == 0) {
            endereco = QStringLiteral("http://127.0.0.1:%1").arg(PortaFechada());
        }
        rede(QStringLiteral("ServicoCoordenadas=%1\r\n").arg(endereco));
        // The log is removed for every case, so that an entry found afterwards was written by this
        // one.
        QFile::remove(pasta() + QStringLiteral("zarvo_erro.log"));
        mensagens.clear();
        f->GravaLocalizacao(QStringLiteral("-23.5611"), QStringLiteral("-46.6559"));
        EXPECT_EQ(textos(),
                  QStringList({kPergunta, Informacao(QStringLiteral("-23.5611"), QStringLiteral("-46.6559"), kLocal)}));
        const QString erros = log();
        // The failure may be logged by the call itself or by the step around it, depending on
        // where it occurs, so either entry will do.
        EXPECT_TRUE(erros.contains(QLatin1String("IAtlzCrd1 - atlz"))
                    || erros.contains(QLatin1String("GravaLocalizacao - 001")))
            << erros.toStdString();
        // The log names the failure, never the enciphered position.
        EXPECT_FALSE(erros.contains(CriptografaTexto(QStringLiteral("VOLK:2077345;LAT:-23.5611;LNG:-46.6559;"))));
        EXPECT_EQ(coluna("nu_latitude"), QStringLiteral("-23.5611"));
        EXPECT_EQ(f->FEstabelecimento.nu_latitude, QStringLiteral("-23.5611"));
        if (servidor && QLatin1String(c.resposta) == QLatin1String("ftp")) {
            EXPECT_TRUE(servidor->chamadas().isEmpty()) << "the redirect to FTP was not followed";
        }
        // Takes the latitude out of the table again. Otherwise the check in the next round would
        // pass on the value of this one, even if nothing had been written.
        executa(QStringLiteral("update lprax004 set nu_latitude = null where unidade_id = '%1'").arg(m_chave));
    }
}

TEST_F(Envio, WithoutARegistryNumberNothingIsSent)
{
    // A working service is running and set, so an empty list of requests shows that the call was
    // held back and not that it failed.
    ServidorCoordenadas servidor;
    rede(QStringLiteral("ServicoCoordenadas=%1\r\n").arg(servidor.endereco()));
    abreExemplo(QString(), QStringLiteral("3550300000001"));
    f->GravaLocalizacao(QStringLiteral("-23.5611"), QStringLiteral("-46.6559"));
    // The missing number stops just the upload: the question is asked, the local write is made and
    // the box shows the local text.
    EXPECT_EQ(textos(), QStringList({kPergunta, Informacao(QStringLiteral("-23.5611"), QStringLiteral("-46.6559"), kLocal)}));
    EXPECT_TRUE(servidor.pedidos().isEmpty());
    EXPECT_EQ(coluna("nu_latitude"), QStringLiteral("-23.5611"));
}

// The local write comes first, and the upload, the box and the update of the record all depend on
// it. The failure is brought about with a second connection that holds the same row.
TEST_F(Envio, AFailedLocalWriteSendsNothingShowsNoBoxAndKeepsTheRecord)
{
    ServidorCoordenadas servidor;
    rede(QStringLiteral("ServicoCoordenadas=%1\r\n").arg(servidor.endereco()));
    abreExemplo();
    // Another station holds an update of the row, not yet committed.
    db::Database outra;
    // A connection of its own is needed, since the conflict arises between two transactions that
    // do not belong to the same station.
    outra.setDatabaseName(dm->ibDbMain.databaseName());
    outra.setUser(dm->ibDbMain.user());
    outra.setPassword(SenhaContaBanco());
    outra.open();
    {
        db::Transaction tr(&outra);
        tr.start();
        db::Query q(&outra, &tr);
        q.setSql(QStringLiteral("update lprax004 set nu_latitude = '1' where unidade_id = :unidade_id"));
        q.setText(QStringLiteral("unidade_id"), m_chave);
        q.exec();
        // Has to run between the update and the rollback, while the row is still held by the other
        // transaction; after the rollback the write would succeed.
        f->GravaLocalizacao(QStringLiteral("-23.5611"), QStringLiteral("-46.6559"));
        // Undoes the other station's value, so the empty column checked at the end shows that
        // neither of the two writes got through.
        tr.rollback();
    }
    // The inner block ends the query and the transaction before the connection they use is closed.
    outra.close();
    // The question comes before the write, so it is still seen; the box that would report a stored
    // position is not.
    EXPECT_EQ(textos(), QStringList{kPergunta});
    EXPECT_TRUE(servidor.pedidos().isEmpty());
    EXPECT_FALSE(log().isEmpty());
    // The record takes over the position and its date only after the write has succeeded, so the
    // form does not show what the table lacks.
    EXPECT_TRUE(f->FEstabelecimento.nu_latitude.isEmpty());
    EXPECT_TRUE(f->FEstabelecimento.dt_atu_geo.isEmpty());
    EXPECT_TRUE(coluna("nu_latitude").isEmpty());
}
