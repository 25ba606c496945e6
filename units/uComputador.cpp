#include "uComputador.h"

#include "platform/InstallSettings.h"
#include "platform/MachineInfo.h"

#include <QDate>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString kSim = QStringLiteral("SIM");
const QString kNao = QStringLiteral("NÃO");

// Runs one step of the inventory; a step that fails leaves its fields as
// they are and the next one runs.
template <typename F>
void guarded(F &&step)
{
    try {
        step();
    } catch (...) {
    }
}

QString sizeText(qint64 value)
{
    return value < 0 ? QString() : FormataMilhar(QString::number(value));
}

} // namespace

QString FormataMilhar(const QString &numero)
{
    if (numero.trimmed().isEmpty())
        return numero;
    QString out;
    const qsizetype n = numero.size();
    out.reserve(n + n / 3);
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.append(u'.');
        out.append(numero.at(i));
    }
    return out;
}

QString probeAddress(const QString &endereco, int modo)
{
    if (modo < 1 || modo > 4)
        return endereco;
    QStringList numbers = endereco.trimmed().split(u'.');
    for (qsizetype i = 0; i < numbers.size(); ++i)
        if (i + 1 >= modo)
            numbers[i] = QString::number(QRandomGenerator::global()->bounded(1, 255));
    return numbers.join(u'.');
}

QString probeHostSetting()
{
    const QString v = platform::installSettings()
                          .file.value(QStringLiteral("Rede"), QStringLiteral("EnderecoTesteInternet"))
                          .trimmed();
    return v.isEmpty() ? QString::fromLatin1(kEnderecoTestePadrao) : v;
}

bool TestaConexaoTcp(const QString &endereco, quint16 porta, int tempoLimite, int modo)
{
    try {
        switch (platform::tcpProbe(probeAddress(endereco, modo), porta, tempoLimite)) {
        case platform::ProbeResult::Connected:
        case platform::ProbeResult::Refused:
        case platform::ProbeResult::TimedOut:
            return true;
        case platform::ProbeResult::Unreachable:
        case platform::ProbeResult::Failed:
            return false;
        }
    } catch (...) {
    }
    return false;
}

QString EstadoServidorBanco()
{
    try {
        return platform::databaseServerRunning() ? QStringLiteral("F") : QStringLiteral("I");
    } catch (...) {
        return QStringLiteral("I");
    }
}

void ObtemDadosComputador(TComputador &computador)
{
    TComputador c;   // every field empty
    c.banco = QStringLiteral("I");

    guarded([&] { c.no_computador = platform::computerName(); });
    // Operating system: name, service pack, memory, version.
    guarded([&] {
        c.no_sist_oper = platform::operatingSystemName();
        c.nu_serv_pack = platform::servicePack();
        c.nu_memoria = sizeText(platform::totalMemoryKb());
        c.nu_versao = platform::operatingSystemVersion();
    });
    guarded([&] { c.nu_hd = sizeText(platform::totalDiskBytes()); });
    guarded([&] { c.in_cd = platform::hasRemovableDrive() ? kSim : kNao; });
    guarded([&] {
        c.tp_cpu = platform::processorName().trimmed();
        const int mhz = platform::processorMaxClockMhz();
        c.tp_clock = mhz > 0 ? QString::number(mhz) : QString();
    });
    guarded([&] { c.in_impressora = QPrinterInfo::availablePrinterNames().isEmpty() ? kNao : kSim; });
    guarded([&] { c.nu_mac = platform::firstMacAddress(); });
    guarded([&] {
        const platform::NetworkAlive net = platform::networkAlive();
        if (!net.ok || (!net.lan && !net.wan))
            c.tp_rede.clear();
        else if (net.lan && !net.wan)
            c.tp_rede = QStringLiteral("LAN");
        else if (net.wan && !net.lan)
            c.tp_rede = QStringLiteral("WAN");
        else
            c.tp_rede = QStringLiteral("LAN/WAN");
    });
    guarded([&] {
        c.in_internet = TestaConexaoTcp(probeHostSetting(), kPortaTeste, kTempoLimiteTeste, kModoEnderecoTeste)
                            ? QStringLiteral("CONECTADA")
                            : QStringLiteral("NÃO CONECTADA");
    });
    c.banco = EstadoServidorBanco();
    guarded([&] { c.no_usu_comp = platform::currentUserName(); });
    c.data_atu = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

    computador = c;
}
