#include "uFuncoes.h"

#include "Cp1252.h"
#include "Folders.h"
#include "StationKey.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------
// Texts

using platform::trimBlanks;

namespace {

// Applied in this order to every occurrence.
const TChrAcentuado kAcentos[] = {
    {QStringLiteral("Á"), QStringLiteral("A")}, {QStringLiteral("É"), QStringLiteral("E")},
    {QStringLiteral("Í"), QStringLiteral("I")}, {QStringLiteral("Ó"), QStringLiteral("O")},
    {QStringLiteral("Ú"), QStringLiteral("U")}, {QStringLiteral("á"), QStringLiteral("a")},
    {QStringLiteral("é"), QStringLiteral("e")}, {QStringLiteral("í"), QStringLiteral("i")},
    {QStringLiteral("ó"), QStringLiteral("o")}, {QStringLiteral("ú"), QStringLiteral("u")},
    {QStringLiteral("Â"), QStringLiteral("A")}, {QStringLiteral("Ê"), QStringLiteral("E")},
    {QStringLiteral("Î"), QStringLiteral("I")}, {QStringLiteral("Ô"), QStringLiteral("O")},
    {QStringLiteral("Û"), QStringLiteral("U")}, {QStringLiteral("â"), QStringLiteral("a")},
    {QStringLiteral("ê"), QStringLiteral("e")}, {QStringLiteral("î"), QStringLiteral("i")},
    {QStringLiteral("ô"), QStringLiteral("o")}, {QStringLiteral("û"), QStringLiteral("u")},
    {QStringLiteral("À"), QStringLiteral("A")}, {QStringLiteral("È"), QStringLiteral("E")},
    {QStringLiteral("Ì"), QStringLiteral("I")}, {QStringLiteral("Ò"), QStringLiteral("O")},
    {QStringLiteral("Ù"), QStringLiteral("U")}, {QStringLiteral("à"), QStringLiteral("a")},
    {QStringLiteral("è"), QStringLiteral("e")}, {QStringLiteral("ì"), QStringLiteral("i")},
    {QStringLiteral("ò"), QStringLiteral("o")}, {QStringLiteral("ù"), QStringLiteral("u")},
    {QStringLiteral("Ã"), QStringLiteral("A")}, {QStringLiteral("Õ"), QStringLiteral("O")},
    {QStringLiteral("ã"), QStringLiteral("a")}, {QStringLiteral("õ"), QStringLiteral("o")},
    {QStringLiteral("Ç"), QStringLiteral("C")}, {QStringLiteral("ç"), QStringLiteral("c")},
    {QStringLiteral("ï"), QStringLiteral(" ")}, {QStringLiteral("`"), QString()},
    {QStringLiteral("^"), QString()},           {QStringLiteral("\""), QString()},
    {QStringLiteral("'"), QString()},
};

// A pair whose letter goes without a replacement.
constexpr char16_t kRetira = 0xFFFF;

bool ehLetra(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

} // namespace

QString RetiraAcentos(const QString &texto, int modo)
{
    // A letter typed or pasted with a combining accent is the accented
    // letter: composed first, it loses its accent like the others.
    // Below U+0300, the first combining mark, a text is composed already.
    const bool combinado = std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() >= 0x0300; });
    const QString composto = combinado ? texto.normalized(QString::NormalizationForm_C) : texto;
    // Every pair of the table is one letter for one letter or for none, and
    // no letter put in is one that a later pair takes out: one pass over the
    // text gives what the pairs applied in turn give.
    static const std::array<char16_t, 256> kTroca = [] {
        std::array<char16_t, 256> t{};
        for (const TChrAcentuado &par : kAcentos)
            t[par.de.at(0).unicode()] = par.para.isEmpty() ? kRetira : par.para.at(0).unicode();
        return t;
    }();
    QString s;
    s.reserve(composto.size());
    for (QChar c : composto) {
        const char16_t troca = c.unicode() < kTroca.size() ? kTroca[c.unicode()] : 0;
        if (troca == 0)
            s += c;
        else if (troca != kRetira)
            s += QChar(troca);
    }

    if (modo == 1) {
        QString letras;
        letras.reserve(s.size());
        for (QChar c : s) {
            if (c == QLatin1Char('.'))
                letras += QLatin1Char(' ');
            else if (ehLetra(c) || c == QLatin1Char(' '))
                letras += c;
        }
        s = letras;
    }

    QString reduzido;
    reduzido.reserve(s.size());
    for (QChar c : s) {
        if (c == QLatin1Char(' ') && reduzido.endsWith(QLatin1Char(' ')))
            continue;
        reduzido += c;
    }
    return trimBlanks(reduzido);
}

QString SomenteNumeros(const QString &texto)
{
    QString out;
    for (QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    }
    return out;
}

QString RetiraSeparadores(const QString &texto)
{
    static const QString separadores = QStringLiteral(" ,-./;_");
    QString out;
    for (QChar c : texto) {
        if (!separadores.contains(c))
            out += c;
    }
    return out;
}

QString TrocaVirgulaPorEspaco(const QString &texto)
{
    QString s = texto;
    return s.replace(QLatin1Char(','), QLatin1Char(' '));
}

QString PreencheTexto(const QString &texto, int largura, const QString &lado, const QString &preenche)
{
    const QString cortado = texto.left(qMax(largura, 0));
    QString enchimento;
    for (qsizetype i = cortado.size(); i < largura; ++i)
        enchimento += preenche;
    if (lado == QLatin1String("D"))
        return cortado + enchimento;
    if (lado == QLatin1String("E"))
        return enchimento + cortado;
    return enchimento;
}

QString CompletaZeros(const QString &texto, int largura)
{
    const QString s = trimBlanks(texto);
    const qsizetype faltam = qMin<qsizetype>(largura - s.size(), 37);
    if (faltam <= 0)
        return s;
    return QString(faltam, QLatin1Char('0')) + s;
}

QString FormataCNPJ(const QString &texto)
{
    const QString s = trimBlanks(texto);
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Separators go before the 3rd, 6th, 9th and 13th characters.
        if (i == 2 || i == 5)
            out += QLatin1Char('.');
        else if (i == 8)
            out += QLatin1Char('/');
        else if (i == 12)
            out += QLatin1Char('-');
        out += s[i];
    }
    return out;
}

quint32 MurmurHash2(const QString &texto, quint32 semente)
{
    const QByteArray bytes = platform::toCp1252(texto);
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    qsizetype len = bytes.size();
    const quint32 m = 0x5BD1E995;
    const int r = 24;
    quint32 h = semente ^ quint32(len);
    while (len >= 4) {
        quint32 k = quint32(data[0]) | quint32(data[1]) << 8 | quint32(data[2]) << 16
                    | quint32(data[3]) << 24;
        k *= m;
        k ^= k >> r;
        k *= m;
        h *= m;
        h ^= k;
        data += 4;
        len -= 4;
    }
    switch (len) {
    case 3:
        h ^= quint32(data[2]) << 16;
        [[fallthrough]];
    case 2:
        h ^= quint32(data[1]) << 8;
        [[fallthrough]];
    case 1:
        h ^= quint32(data[0]);
        h *= m;
    }
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

// ---------------------------------------------------------------------------
// Month and weekday names

QString NomeMes(int tipo, int mes)
{
    static const char *const nomes[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                          "Maio",    "Junho",     "Julho",    "Agosto",
                                          "Setembro", "Outubro",  "Novembro", "Dezembro"};
    static const char *const siglas[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                           "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    if (mes < 1 || mes > 12)
        return {};
    if (tipo == 1)
        return QString::fromUtf8(nomes[mes - 1]);
    if (tipo == 2)
        return QString::fromLatin1(siglas[mes - 1]);
    return {};
}

namespace {

const char *const kDiasSemana[7] = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                    "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};

} // namespace

QString NomeDiaSemana(const QString &numero)
{
    for (int i = 0; i < 7; ++i) {
        if (numero == QString::number(i + 1))
            return QString::fromUtf8(kDiasSemana[i]);
    }
    return {};
}

QString NumeroDiaSemana(const QString &nome)
{
    for (int i = 0; i < 7; ++i) {
        if (nome == QString::fromUtf8(kDiasSemana[i]))
            return QString::number(i + 1);
    }
    return {};
}

// ---------------------------------------------------------------------------
// Reference months

int ContaCompetencias(const QString &primeira, const QString &ultima, bool mmaaaa)
{
    auto meses = [mmaaaa](const QString &competencia, bool *ok) {
        const QString aaaamm = mmaaaa ? competencia.mid(2, 4) + competencia.left(2) : competencia;
        const int valor = aaaamm.toInt(ok);
        return (valor / 100) * 12 + valor % 100;
    };
    bool ok1 = false, ok2 = false;
    const int de = meses(primeira, &ok1);
    const int ate = meses(ultima, &ok2);
    if (!ok1 || !ok2 || de > ate)
        return 0;
    return ate - de + 1;
}

// ---------------------------------------------------------------------------
// Remaining time

namespace {

// One estimate for the whole program: only one process shows its remaining
// time at a time.
struct EstadoTempoRestante {
    double posicaoAnterior = 0;
    std::chrono::steady_clock::time_point horaAnterior{};
    double acumulado = 0; // days
};
EstadoTempoRestante g_tempo;

double agoraEmDias(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double>(t.time_since_epoch()).count() / 86400.0;
}

} // namespace

QString TempoRestanteValores(double maximo, double minimo, double passo, double posicao)
{
    const auto agora = std::chrono::steady_clock::now();
    if (posicao == minimo || posicao < g_tempo.posicaoAnterior || g_tempo.posicaoAnterior == 0
        || passo <= 0) {
        g_tempo.acumulado = 0;
        g_tempo.horaAnterior = agora;
        g_tempo.posicaoAnterior = posicao;
        return QStringLiteral("Tempo Restante Indefinido");
    }

    const double feitos = posicao / passo;
    g_tempo.acumulado += agoraEmDias(agora) - agoraEmDias(g_tempo.horaAnterior);
    g_tempo.horaAnterior = agora;
    double restante = g_tempo.acumulado / feitos * (maximo / passo - feitos);
    if (!(restante > 0))
        restante = 0;

    // Hours, minutes and seconds of the time of day; a second and a third
    // day add their hours, further whole days are dropped.
    const long long ms = std::llround(std::fmod(restante, 1.0) * 86400000.0);
    const int dias = int(std::floor(restante));
    long long horas = ms / 3600000;
    const long long minutos = (ms / 60000) % 60;
    const long long segundos = (ms / 1000) % 60;
    if (dias == 1)
        horas += 24;
    else if (dias == 2)
        horas += 48;

    g_tempo.posicaoAnterior = posicao;
    return QStringLiteral("%1 Minuto(s) %2 Segundo(s) Restante(s)")
        .arg(horas * 60 + minutos)
        .arg(segundos);
}

QString TempoRestante(const QObject *controle)
{
    if (const auto *barra = qobject_cast<const QProgressBar *>(controle))
        return TempoRestanteValores(barra->maximum(), barra->minimum(), 1, barra->value());
    return TempoRestanteValores(0, 0, 0, 0);
}

// ---------------------------------------------------------------------------
// Station, folders, programs

QString ChaveEstacao(const QString &drive)
{
    // Every caller asks for the system drive; this platform has one root.
    Q_UNUSED(drive);
    return platform::stationKey();
}

QString PastaTemporaria()
{
    return platform::tempDir();
}

bool JavaInstalado()
{
    if (!QStandardPaths::findExecutable(QStringLiteral("java")).isEmpty())
        return true;
    const QString javaHome = qEnvironmentVariable("JAVA_HOME");
    if (javaHome.isEmpty())
        return false;
    const QFileInfo java(QDir(javaHome).filePath(QStringLiteral("bin/java")));
    return java.isFile() && java.isExecutable();
}

// ---------------------------------------------------------------------------
// Query text

namespace {

// A text literal of the query: any quote is doubled, so that no registry
// number can change what the statement does.
QString literal(const QString &valor)
{
    QString s = valor;
    return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QStringList equipamentosDoServico(const QString &servico, const QString &classificacao)
{
    bool ok = false;
    const qlonglong chave = (QLatin1Char('1') + servico + classificacao).toLongLong(&ok);
    if (!ok)
        return {};
    switch (chave) {
    case 1114001: case 1114002: case 1114003: case 1114004: case 1114005: case 1114006:
        return {QStringLiteral("80")};
    case 1121001:
        return {QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"),
                QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10")};
    case 1121002:
        return {QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("17"), QStringLiteral("15")};
    case 1121003:
        return {QStringLiteral("11")};
    case 1121004:
        return {QStringLiteral("12")};
    case 1121012:
        return {QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("17")};
    case 1122001: case 1122002: case 1122003: case 1122005: case 1122007:
        return {QStringLiteral("41")};
    case 1122004: case 1122008:
        return {QStringLiteral("42")};
    default:
        return {};
    }
}

} // namespace

void MontaSqlEquipamentoServico(const QString &volk, const QString &servico,
                                const QString &classificacao, const QString &volk2,
                                QString &sql)
{
    sql.clear();
    const QStringList equipamentos = equipamentosDoServico(servico, classificacao);
    if (equipamentos.isEmpty())
        return;

    QStringList codigos;
    for (const QString &e : equipamentos)
        codigos << literal(e);
    const QString estabelecimento = trimBlanks(volk2).isEmpty()
        ? QStringLiteral("lprax004.volk = %1").arg(literal(volk))
        : QStringLiteral("lprax004.volk in (%1, %2)").arg(literal(volk), literal(volk2));

    sql = QStringLiteral("select 1 from lprax004"
                         " inner join lprax020 on lprax020.unidade_id = lprax004.unidade_id"
                         " where %1"
                         " and lprax020.cod_equip in (%2)"
                         " and lprax020.qtde_uso > 0")
              .arg(estabelecimento, codigos.join(QLatin1Char(',')));
}

// The equipment test of a service as MontaSqlEquipamentoServico writes it,
// with the registry numbers turned into parameters (:pVolk, :pVolk2): the
// numbers come from the base and never become part of the statement text.
QString TesteEquipamento(const QString &servico, const QString &classe, bool doisEstabelecimentos)
{
    // Stand-ins without quotes or blanks, which the builder quotes as they
    // are and which no statement text otherwise holds.
    static const QString kMarca1 = QStringLiteral("ZRVOVOLK1ZRVO");
    static const QString kMarca2 = QStringLiteral("ZRVOVOLK2ZRVO");
    QString sql;
    MontaSqlEquipamentoServico(kMarca1, servico, classe, doisEstabelecimentos ? kMarca2 : QString(), sql);
    sql.replace(u'\'' + kMarca1 + u'\'', QStringLiteral(":pVolk"));
    sql.replace(u'\'' + kMarca2 + u'\'', QStringLiteral(":pVolk2"));
    return sql;
}

// ---------------------------------------------------------------------------

QDate parseDate(const QString &texto)
{
    const QString limpo = trimBlanks(texto);
    // Most dates asked for are empty: no parser for those.
    if (limpo.isEmpty())
        return QDate();
    // The records carry their dates as dd/MM/yyyy: a valid date written so
    // is what the general parser reads from it; anything else goes to it.
    const QDate exata = DataDDMMAAAA(limpo);
    if (exata.isValid())
        return exata;
    return QDate::fromString(limpo, QStringLiteral("d/M/yyyy"));
}

QDate DataDDMMAAAA(const QString &texto)
{
    if (texto.size() != 10 || texto.at(2) != u'/' || texto.at(5) != u'/')
        return QDate();
    int partes[3] = {0, 0, 0};
    const int inicio[3] = {0, 3, 6};
    const int largura[3] = {2, 2, 4};
    for (int p = 0; p < 3; ++p) {
        for (int i = inicio[p]; i < inicio[p] + largura[p]; ++i) {
            const char16_t c = texto.at(i).unicode();
            if (c < u'0' || c > u'9')
                return QDate();
            partes[p] = partes[p] * 10 + int(c - u'0');
        }
    }
    return QDate(partes[2], partes[1], partes[0]);
}

QString TextoDDMMAAAA(const QDate &data)
{
    if (!data.isValid())
        return QString();
    const int ano = data.year();
    if (ano < 1000 || ano > 9999)
        return data.toString(QStringLiteral("dd/MM/yyyy"));
    const int dia = data.day(), mes = data.month();
    const char16_t texto[10] = {char16_t(u'0' + dia / 10), char16_t(u'0' + dia % 10), u'/',
                                char16_t(u'0' + mes / 10), char16_t(u'0' + mes % 10), u'/',
                                char16_t(u'0' + ano / 1000), char16_t(u'0' + ano / 100 % 10),
                                char16_t(u'0' + ano / 10 % 10), char16_t(u'0' + ano % 10)};
    return QString(reinterpret_cast<const QChar *>(texto), 10);
}

namespace {

// The local time of the current second of the clock, converted once per
// second. Offsets from UTC are whole seconds: the local time of any instant
// of a second reads as the one of its start.
struct TSegundoLocal {
    qint64 segundo = std::numeric_limits<qint64>::min();
    QDateTime local;
    QString texto; // its dd/MM/yyyy HH:mm:ss, built when first asked
};

TSegundoLocal &SegundoLocal()
{
    thread_local TSegundoLocal atual;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 s = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    if (s != atual.segundo) {
        atual.local = QDateTime::fromMSecsSinceEpoch(s * 1000);
        atual.texto.clear();
        atual.segundo = s;
    }
    return atual;
}

} // namespace

QString AgoraDDMMAAAAHHMMSS()
{
    TSegundoLocal &agora = SegundoLocal();
    if (agora.texto.isEmpty())
        agora.texto = agora.local.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return agora.texto;
}

QDate HojeLocal()
{
    return SegundoLocal().local.date();
}

bool IntervaloDecorrido(QElapsedTimer &ultima, qint64 intervalo)
{
    if (ultima.isValid() && ultima.elapsed() < intervalo)
        return false;
    ultima.start();
    return true;
}

void ProcessaEventosDevidos()
{
    static QElapsedTimer ultima;
    if (QCoreApplication::instance() && IntervaloDecorrido(ultima))
        QCoreApplication::processEvents();
}
