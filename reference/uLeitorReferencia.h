// The reading of the national reference files: a line is cut into fields by
// column and width and each field converted as its layout says; one table of
// fields per file drives the one loop that loads every file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <span>

namespace db {
class Query;
}

namespace referencia {

// How a cut field becomes the value of its column.
enum class Conversao {
    Cortado,            // the cut text, blanks kept
    Aparado,            // trimmed of blanks and control characters
    DataOuVazio,        // DD/MM/YYYY, anything else null
    Decifrado,          // the program's string cipher; " " when it does not open
    SoLetras,           // letters and blanks only, accents off
    SoLetrasMaiusculas, // the same, upper case
    Hoje,               // the station's date (no column read)
    Fixo,               // the literal of the field (no column read)
    Nulo,               // null (no column read)
};

// One field: first column counted from 1, width, target column.
struct TCampo {
    int inicio;
    int largura;
    const char *coluna;
    Conversao conversao = Conversao::Cortado;
    const char *fixo = nullptr;
};

// A file's layout: the target table and its fields.
struct TLayout {
    const char *tabela;
    std::span<const TCampo> campos;
};

// The text of the field; cut short past the end of the line, empty when it
// starts after it.
QString Corta(const QString &linha, int inicio, int largura);

// The insert of one line of the layout, a parameter per column.
QString SqlInsercao(const TLayout &layout);

// The parameter names of the layout's insert, in the order of its fields.
QStringList NomesParametros(const TLayout &layout);

// Sets every parameter of the layout's insert from the line; `nomes` are the
// layout's parameter names, made once per file.
void DefineParametros(db::Query &q, const TLayout &layout, const QStringList &nomes, const QString &linha);

// The decipherable value, or a single blank.
QString Decifra(const QString &valor);

// A reference file read whole: its lines in the Windows code page, each
// ended by CR LF, CR or LF, the last one also without an end.
class TArquivoTexto {
public:
    // False when the file is missing or cannot be read.
    bool Abre(const QString &caminho);
    bool Proxima(QString &linha);
    static int ContaLinhas(const QByteArray &bytes);

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

} // namespace referencia
