// The set-up that the data module fixtures share: a program folder with the
// template databases and the two settings files of a station, and the
// three databases of the main data module opened from it.
#pragma once

#include "TestSupport.h"
#include "uDmMain.h"

#include <QByteArray>
#include <QString>

namespace testsupport {

// Copies the template databases into `pasta`, writes a ZARVO.INI naming the
// local server and an INSTALACAO.INI with the station key `chave`, and makes
// it the program folder.
inline void preparaPastaPrograma(ProgramFolder &pasta, const QByteArray &chave)
{
    pasta.copyDatabases(QStringLiteral(ZARVO_BINARY_DIR "/templates/"));
    pasta.write(QStringLiteral("ZARVO.INI"), "[Servidor]\r\nMaquina=localhost\r\n");
    pasta.write(QStringLiteral("INSTALACAO.INI"), "[Estacao]\r\nChave=" + chave + "\r\n");
    pasta.activate();
}

// Opens VOLK.GDB, VOLKH.GDB and CEP.GDB of the folder `pasta` (ending in a
// separator) on the main data module: through the private server with its
// account, or embedded with the database account.
inline void abreBasesPrograma(TdmMain &dm, const QString &pasta, Engine motor = Engine::Embedded)
{
    const struct {
        db::Database *bd;
        const char *arquivo;
    } bases[] = {{&dm.ibDbMain, "VOLK.GDB"}, {&dm.ibDbHistorico, "VOLKH.GDB"}, {&dm.ibDbCep, "CEP.GDB"}};
    for (const auto &b : bases) {
        const QString arquivo = pasta + QLatin1String(b.arquivo);
        if (motor == Engine::Server) {
            FbServer &servidor = FbServer::instance();
            b.bd->setDatabaseName(servidor.databaseName(arquivo));
            b.bd->setUser(servidor.user());
            b.bd->setPassword(servidor.password());
        } else {
            b.bd->setDatabaseName(arquivo);
            b.bd->setUser(QString::fromLatin1(kContaBanco));
            b.bd->setPassword(SenhaContaBanco());
        }
        b.bd->open();
    }
}

} // namespace testsupport
