// The station's settings file ZARVO.INI in the program folder: a Windows
// settings file ("[Secao]" lines and "Chave=Valor" lines) in Windows-1252.
// It is read the way Windows reads such files (see platform::IniFile) and
// written the way Windows writes them: a key keeps its line, a new key goes
// at the end of its section, a new section at the end of the file, and every
// other line stays as it was. The file is written aside and renamed; a
// read-only file is left alone and the write fails.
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
inline constexpr char PastaOutrosSistemas[] = "PastaOutrosSistemas";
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

// A folder of the settings with its trailing separator. A text that is
// empty or only blanks names no folder and comes back empty: with a
// separator it would name the root of the file system.
QString PastaComSeparador(const QString &pasta);

// Lengths the string cipher needs of the installation settings: the pass
// phrase and the tag that starts the chain of a signed file. Every party
// that exchanges enciphered values or signed files uses texts of these
// lengths, in Windows-1252.
inline constexpr int kTamanhoFraseSenha = 12;
inline constexpr int kTamanhoEtiquetaAssinatura = 10;

// Checks INSTALACAO.INI before anything is enciphered or connected: a file
// that exists but cannot be read, or a [Cifra] FraseSenha or
// EtiquetaAssinatura of another length or with characters that
// Windows-1252 cannot hold. Empty when the settings serve; otherwise the
// message that names the file and the problem.
QString ProblemaInstalacao();

class TZarvoIni {
public:
    // Reads the file; false when it cannot be opened or read (the reader is
    // then empty).
    bool Carrega(const QString &arquivo);
    // Reads settings text already in memory (Windows-1252, or UTF-8 after a
    // byte-order mark).
    void Interpreta(const QByteArray &texto);

    // Messages of the start when the file does not serve it, naming the
    // file and the problem: it could not be read (after a failed Carrega),
    // or it names no server ([Servidor] Maquina), with the first line the
    // reader skipped, when there is one, as the likely cause.
    QString MensagemIlegivel(const QString &arquivo) const;
    QString MensagemSemServidor(const QString &arquivo) const;

    // The section holds at least one key.
    bool TemValores(const QString &secao) const;
    // The key's value; empty when the key or its section is missing.
    QString Valor(const QString &secao, const QString &chave) const;

    // Sets the key's value. A line break in the value would start a line of
    // its own in the file, so it is written as a blank.
    void DefineValor(const QString &secao, const QString &chave, const QString &valor);

    // Writes every line, in Windows-1252 with CR LF line ends; false when the
    // file could not be written (the old file then stays as it was), with
    // the message for the user in `erro`. A file the user made read-only
    // is not replaced.
    bool Grava(const QString &arquivo, QString *erro = nullptr) const;

private:
    void Releitura();

    QStringList m_linhas;
    platform::IniFile m_leitor;
    QString m_erroLeitura;
};
