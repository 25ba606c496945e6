// The string cipher of the values the system stores or sends in a form users
// should not read (user names, passwords, access codes, control dates, the
// proxy password, the operation log, the coordinates text), and the line
// signature of the text files exchanged with other systems. Every party
// keys it with the pass phrase of the installation settings.
//
// Enciphered value: Blowfish (16 rounds, 16-byte key) in CBC, as Base64 on
// one line. The cipher bytes are
//   C0 = E(R)                 R: 8 random bytes, new on every call
//   Ci = E(Pi xor C(i-1))     Pi: the text's whole 8-byte blocks, i = 1..k
//   Cf = E(F xor Ck)          F: the 0-7 bytes left, zero-filled, whose last
//                             byte holds their count
// so the enciphered initial block C0 itself is the chaining value of the
// first block, and R is never needed to decipher. Each block's two 32-bit
// halves are taken as little-endian words, the first four bytes being the
// left half. The key is the digest (MD5 by default) of the pass phrase's
// Windows-1252 bytes. A text of n bytes gives 16 + 8 * floor(n / 8) bytes.
#pragma once

#include <QString>

QString CriptografaTexto(const QString &texto);

// The text that was enciphered. A value that is not one (a character outside
// "+" to "z", anything but standard Base64 with its padding as the cipher
// writes it, cipher bytes that are not an initial block and whole blocks, a
// final block with a count above 7) gives the empty text and, when asked,
// *ok = false; these routines never raise.
QString DescriptografaTexto(const QString &valor, bool *ok = nullptr);

// As CriptografaTexto, as a zero-terminated string that stays valid until
// the next call on the same thread.
const char *CriptografaTextoPChar(const QString &texto);

// Opens a line signature (the same operation as DescriptografaTexto).
QString DescriptografaAssinatura(const QString &assinatura, bool *ok = nullptr);

// The checksum of a line: trimmed of blanks and control characters, each
// character adds its code, blanks and control characters inside add 1.
qint64 SomaCaracteresLinha(const QString &texto);

// The checksum's decimal text, enciphered: 24 characters.
QString AssinaturaLinha(const QString &texto);

// Signs the file in place: its non-blank lines, each followed by the
// signature of the line joined to the chain value (the signature of the line
// before; for the first line the tag and the number of lines signed).
bool AssinaArquivo(const QString &arquivo);

// True when every line of the file carries its valid signature.
bool VerificaAssinaturaArquivo(const QString &arquivo);
