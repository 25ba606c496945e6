// Settings of the installation: INSTALACAO.INI in the program folder, read by
// both deliverables. It holds what the system keeps out of the code (the
// pass phrase of the string cipher, the tag of signed files, the station key
// when the machine's own cannot serve). Every value has a fixed default, so
// the file is optional; all parties that exchange enciphered values or signed
// files must use the same pass phrase and tag.
//
//   [Cifra]
//   FraseSenha=<12-character pass phrase>
//   EtiquetaAssinatura=<10-character tag of signed files>
//   Resumo=MD5            ; digest that turns the pass phrase into the key
//   [Estacao]
//   Chave=<8 hexadecimal digits>   ; replaces the station key
#pragma once

#include "IniFile.h"

#include <QString>

namespace platform {

inline constexpr char kInstallSettingsFile[] = "INSTALACAO.INI";
inline constexpr char kDefaultPassPhrase[] = "PraxZarvo#15";
inline constexpr char kDefaultSignatureTag[] = "ASSINAVOLK";
inline constexpr char kDefaultKeyDigest[] = "MD5";

struct InstallSettings {
    QString passPhrase = QString::fromLatin1(kDefaultPassPhrase);
    QString signatureTag = QString::fromLatin1(kDefaultSignatureTag);
    QString keyDigest = QString::fromLatin1(kDefaultKeyDigest);
    QString stationKey; // empty: the machine's own
    IniFile file;       // the whole file, for the keys other modules read
    // False when the file exists but could not be read (readError says
    // why): the defaults then stand in for values the installation may have
    // meant otherwise, and the start stops.
    bool readable = true;
    QString readError;
};

// The settings of INSTALACAO.INI in the current program folder; read on
// first use and again when the program folder changes.
InstallSettings installSettings();

// Reads the file again on the next call (after it was written).
void reloadInstallSettings();

QString installSettingsPath();

} // namespace platform
