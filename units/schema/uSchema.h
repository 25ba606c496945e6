// The database schema of the three databases as code: every table with its
// columns declared once (name, type, width, the version that added it where
// the upgrade knows it, and the evidence behind the choice), the copies that
// the history database keeps, and the definition statements that build new
// empty databases from it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <span>

namespace db {
class Database;
}

namespace schema {

enum class Tipo : unsigned char {
    Texto,    // VARCHAR(tamanho) CHARACTER SET WIN1252
    Inteiro,  // INTEGER
    Data,     // DATE
    DataHora  // TIMESTAMP
};

struct Coluna {
    const char *nome;      // as the program spells it
    Tipo tipo;
    short tamanho;         // characters of a text column; 0 otherwise
    const char *desde;     // version that added the column; "" when every known version has it
    const char *origem;    // why this type and width
    bool opcional = false; // left out of the import list of a dBase table
};

// Characters of the text that the string cipher writes for a value of
// `caracteres` characters: an initial block, the whole 8-byte blocks of the
// value and a final block (16 + 8 * (caracteres / 8) bytes), in Base64 with
// its padding. A column that holds enciphered values is as wide as the
// cipher text of the longest value written to it.
constexpr short LarguraCifrada(int caracteres)
{
    return short((16 + 8 * (caracteres / 8) + 2) / 3 * 4);
}

// The width of a column that holds enciphered values: the cipher text of the
// longest value written to it, and never less than 64 characters, the width
// of the enciphered columns of older bases, so that a row copied from one of
// them still fits.
constexpr short LarguraColunaCifrada(int caracteres)
{
    return LarguraCifrada(caracteres) > 64 ? LarguraCifrada(caracteres) : short(64);
}

// The families of tables.
enum class Grupo : unsigned char {
    Registro,      // lprax registry tables
    BaseNacional,  // national bases held as registry tables
    Referencia,    // nprax national reference and domain tables
    Territorial,   // gprax territorial views
    Controle,      // cprax control tables
    Trabalho,      // work and result tables
    Usuarios,      // users, locks, manager, messages and competences
    Temporaria,    // temporary work tables
    SoChaves,      // tables named only by their keys and indexes
    Leitura,       // further tables that the program only reads
    Atualizacao,   // conversion tables of the database upgrade
    Cep            // the postal-code table (CEP.GDB only)
};

// What the history database keeps of a table.
enum class Historico : unsigned char {
    Nenhum,          // nothing
    CopiaRegistro,   // the row versions: the columns plus status, cmpt_ini, cmpt_fim, dt_hist
    CopiaReferencia, // a plain copy of a reference table
    CopiaSimples     // the same columns, no history columns (the exclusion journal)
};

struct Tabela {
    const char *nome;
    Grupo grupo;
    Historico historico;
    std::span<const Coluna> colunas;
    int importacao;              // leading columns that form the import column list; 0: not importable
    const char *chavePrimaria;   // "a, b" in key order; "" when the table has none
    const char *chaveImportacao; // import key columns; nullptr: not known to the key list
    const char *desde;           // version that added the table; "" when every known version has it
};

enum class Base { Principal, Historico, Cep };

// Every table of the catalogue, in catalogue order.
std::span<const Tabela> Tabelas();

// The table of that name, compared whole and without regard to letter case;
// nullptr when the catalogue has none.
const Tabela *BuscaTabela(const QString &nome);

// "a, b" -> {"a", "b"}
QStringList SeparaColunas(const char *lista);

// Whether the table exists in that database.
bool TabelaNaBase(const Tabela &tabela, Base base);

// The columns the table has in that database, in order: in the history
// database the registry copies leave out the columns that the history does
// not keep (st_volkgerado_transmissor of lprax004, checksum of lprax021) and
// end with status (where the table has none), cmpt_ini, cmpt_fim and dt_hist.
// With `versao` ("2.8.40"), only the columns that a base of that version
// holds: those whose version is that one or older.
QList<Coluna> ColunasNaBase(const Tabela &tabela, Base base, const char *versao = nullptr);

// Whether a base of `versao` holds a table or column added in `desde`
// (versions compare as their texts, all of one form "d.d.dd").
bool ExisteNaVersao(const char *desde, const char *versao);

// SQL type of a column: "VARCHAR(31) CHARACTER SET WIN1252", "INTEGER" ...
QString TipoSql(const Coluna &coluna);

// The CREATE TABLE statement of one table in one database (upper-case names;
// the primary-key columns of that database are NOT NULL; keys themselves are
// added by the key routines).
QString DdlTabela(const Tabela &tabela, Base base, const char *versao = nullptr);

// The CREATE TABLE statements of every table of that database (of a base
// of `versao`, when given: the upgrade's tests build older bases so).
QStringList DdlBase(Base base, const char *versao = nullptr);

// Runs the CREATE TABLE statements of `base` on the open connection `bd`,
// each committed as it runs. False with the failing statement and the
// server's message in `erro` at the first failure.
bool CriaTabelas(db::Database &bd, Base base, QString *erro = nullptr, const char *versao = nullptr);

// Writes the rows that a new main database holds from its creation: the
// single CPRAX000 row (version "3.1.70") and the reference-file catalogue
// rows of CPRAX001, in one transaction.
bool GravaLinhasIniciais(db::Database &bd, QString *erro = nullptr);

// Constants of this build.
inline constexpr const char *VersaoPrograma = "3.1.70";
inline constexpr const char *DataVersao = "11/09/2015";
inline constexpr const char *CompetenciaVersao = "201509";

// The catalogue's parts (one per source file).
std::span<const Tabela> TabelasRegistro();
std::span<const Tabela> TabelasRegistro2();
std::span<const Tabela> TabelasReferencia();
std::span<const Tabela> TabelasControle();

} // namespace schema
