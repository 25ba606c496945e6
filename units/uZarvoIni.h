// The station's settings file ZARVO.INI in the program folder: a Windows
// settings file ("[Secao]" lines and "Chave=Valor" lines) in Windows-1252.
// It is read the way Windows reads such files (see platform::IniFile) and
// written the way Windows writes them: a key keeps its line, a new key goes
// at the end of its section, a new section at the end of the file, and every
// other line stays as it was. The file is written aside and renamed.
#pragma once

#include "IniFile.h"

#include <QString>
#include <QStringList>

// Sections and keys of ZARVO.INI.
namespace zarvoini {
inline constexpr char Arquivo[] = "ZARVO.INI";
inline constexpr char Servidor[] = "Servidor";
inline constexpr char Maquina[] = "Maquina";
inline constexpr char PastaBD[] = "PastaBD";
inline constexpr char PastaBackup[] = "PastaBackup";
inline constexpr char PastaBackupCompetencia[] = "PastaBackupCompetencia";
inline constexpr char PastaExportacao[] = "PastaExportacao";
inline constexpr char PastaRelatorios[] = "PastaRelatorios";
inline constexpr char PastaTransferencia[] = "PastaTransferencia";
inline constexpr char Pasta[] = "Pasta";
inline constexpr char Web[] = "Web";
inline constexpr char Acesso[] = "Acesso";
inline constexpr char Proxy[] = "Proxy";
inline constexpr char ProxyEndereco[] = "Proxy_Endereco";
inline constexpr char ProxyPorta[] = "Proxy_Porta";
inline constexpr char ProxyUsuario[] = "Proxy_Usuario";
inline constexpr char ProxySenha[] = "Proxy_Senha";
} // namespace zarvoini

// The program folder's ZARVO.INI.
QString ArquivoZarvoIni();

class TZarvoIni {
public:
    // Reads the file; false when it cannot be opened or read (the reader is
    // then empty).
    bool Carrega(const QString &arquivo);
    // Reads settings text already in memory (Windows-1252).
    void Interpreta(const QByteArray &texto);

    // The section holds at least one key.
    bool TemValores(const QString &secao) const;
    // The key's value; empty when the key or its section is missing.
    QString Valor(const QString &secao, const QString &chave) const;

    // Sets the key's value. A line break in the value would start a line of
    // its own in the file, so it is written as a blank.
    void DefineValor(const QString &secao, const QString &chave, const QString &valor);

    // Writes every line, in Windows-1252 with CR LF line ends; false when the
    // file could not be written (the old file then stays as it was).
    bool Grava(const QString &arquivo) const;

private:
    void Releitura();

    QStringList m_linhas;
    platform::IniFile m_leitor;
};
