// The catalogue of the fourteen national reference bases that can be
// downloaded from the central FTP server and loaded into the local
// database: their names, paths on the server, the processes that load them
// and which of them the program checks for freshness.
#pragma once

#include <QList>
#include <QString>

#include <functional>

// One base of the catalogue; a blank field holds one blank character.
struct TBaseWeb {
    QString Nome;           // shown to the user
    QString Caminho;        // path on the server; its last segment names the saved file
    QString CodigoFuncao;   // process that loads the base
    QString Atualizar;      // "S": checked for freshness (the selection dialog puts the user's "S"/"N")
    QString CodigoBase;     // code of the freshness check, or a blank
};

inline constexpr int kTotalBasesWeb = 14;

// The program-wide catalogue, as the last MontaBasesWeb built it.
extern QList<TBaseWeb> BasesWeb;

// Builds BasesWeb for the manager's state sigla and the current competence
// (read through the reader that the query module registers; empty when
// none is registered or the read fails, as an empty competence).
void MontaBasesWeb(const QString &uf);

// Builds BasesWeb for the state sigla and a competence (YYYYMM).
void MontaBasesWeb(const QString &uf, const QString &competencia);

// The query module registers here its reader of the current competence
// (YYYYMM), which the one-argument MontaBasesWeb uses.
void setCurrentCompetenceReader(std::function<QString()> reader);

// The central FTP server of the reference bases: INSTALACAO.INI [Rede]
// ServidorFtp, kServidorFtpPadrao when the setting is absent.
inline constexpr char kServidorFtpPadrao[] = "ftp.volk.gov.br";
QString centralFtpServer();

// The central web server of the news file and the download page:
// INSTALACAO.INI [Rede] ServidorWeb ("host" or "host:port"),
// kServidorWebPadrao when the setting is absent.
inline constexpr char kServidorWebPadrao[] = "www.volk.gov.br";
QString centralWebServer();
