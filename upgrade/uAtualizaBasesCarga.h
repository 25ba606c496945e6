// The load files of the database upgrade: the catalogue of their columns,
// their text format, the dump of an old base into them, their check and
// conversion, and their reload into the new empty bases.
#pragma once

#include "uSchema.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>

class QLabel;
class QProgressBar;

namespace db {
class Database;
class Transaction;
} // namespace db

namespace carga {

// --- Catalogue ---
struct TColunaCarga {
    const char *nome;
    const char *constante; // what stands for the column in a base that lacks it: nullptr for empty, or "2"
};

struct TTabelaCarga {
    const char *nome;                       // as the file names it (upper case)
    std::span<const TColunaCarga> colunas;  // file order
    const char *ordem;                      // ORDER BY of the dump; "" for the database's own order
    int desdePrincipal;                     // first stored index whose main dump writes the table
    int desdeHistorico;                     // the same for the history dump; -1: not in the history list
};

// The main list (86 tables) in the order that the dump, the check and the
// reload walk; the history list (64 names) in its own order.
std::span<const TTabelaCarga> TabelasCarga();
std::span<const char *const> NomesHistorico();
const TTabelaCarga *BuscaTabelaCarga(const QString &nome);

struct TColunaArquivo {
    QString nome;
    schema::Coluna coluna;    // type and the version that added it, from the schema
    QString constante;        // for a base that lacks the column
};
// The columns of a table's main or history load file, in file order; empty
// when the table has no file in that database.
QList<TColunaArquivo> ColunasArquivo(const QString &tabela, schema::Base base);
QString OrdemArquivo(const QString &tabela, schema::Base base);

// --- Format ---
// One value as the file holds it: Windows-1252 bytes, the escape character
// (backslash), TAB, CR and LF written as two characters, so that any text,
// multi-line justifications included, comes back byte for byte. False when
// a character has no Windows-1252 byte.
bool EscreveValor(QByteArray &linha, const QString &valor);

// Writes a load file aside and puts it in place only when it is whole.
class TEscritorCarga {
public:
    explicit TEscritorCarga(const QString &caminho);
    bool abre(QString *erro);
    bool escreve(const QStringList &valores, QString *erro);
    bool conclui(QString *erro);
    void cancela();
    int linhas() const { return m_linhas; }

private:
    QSaveFile m_arquivo;
    int m_linhas = 0;
};

// Reads a load file line by line, refusing what the upgrade did not write:
// a line without its CR LF, a line with another count of values, a CR or LF
// alone, an unknown escape, a byte that Windows-1252 leaves undefined. Each
// error names the file and the line.
class TLeitorCarga {
public:
    TLeitorCarga(const QString &caminho, int colunas);
    bool abre(QString *erro);
    // False at the end of the file (erro empty) or on a damaged line (erro set).
    bool proxima(QStringList &valores, QString *erro);
    int linha() const { return m_linha; }

private:
    QString falha(const QString &motivo) const;
    QFile m_arquivo;
    int m_colunas;
    int m_linha = 0;
    QByteArray m_valor; // the value being read, kept for its room
};

// --- Dump, check and reload over one base ---
// The folder ends with a path separator, as the temporary folder does.
bool GeraArquivos(db::Database &bd, db::Transaction &tr, schema::Base base, int indice, const QString &pasta,
                  QLabel *label, QProgressBar *gauge);

// The key sets that the main check fills and reads.
struct TListaChavesCarga {
    QSet<QString> estabelecimentos, profissionais, segmentos;
    void limpa() { estabelecimentos.clear(); profissionais.clear(); segmentos.clear(); }
};

// Checks and converts the load files of `base` into the files the reload
// takes; `dominio` are the banks and agencies the new main base already
// holds ("LPRAX023" + bank, "LPRAX024" + bank + agency). The rows dropped
// per table are written to the error log.
bool VerificaArquivos(schema::Base base, int indice, const QString &pasta, const QSet<QString> &dominio,
                      TListaChavesCarga &chaves, QLabel *label, QProgressBar *gauge);
// The banks and agencies of the new main base.
bool LeChavesDominio(db::Database &bd, db::Transaction &tr, QSet<QString> &dominio);

bool CarregaArquivos(db::Database &bd, db::Transaction &tr, schema::Base base, int indice, const QString &pasta,
                     QLabel *label, QProgressBar *gauge);

// The table's converted line (values trimmed) or an empty list when the
// check drops it; the key of the line goes to `chave`. Exposed for the
// check's tests.
struct TResultadoVerificacao {
    bool descartada = false;
    bool reescrita = false;
    QStringList valores;
    QString chave;
};
TResultadoVerificacao VerificaLinha(const QString &tabela, schema::Base base, int indice,
                                    const QStringList &valores, const QString &chaveAnterior,
                                    const QSet<QString> &dominio, TListaChavesCarga &chaves);

} // namespace carga

// The upgrade's routines over the main data module's connections.
bool GeraArquivoCarga(QLabel *label, QProgressBar *gauge);
bool GeraArquivoCargaHistorico(QLabel *label, QProgressBar *gauge);
bool VerificaArquivoCarga(QLabel *label, QProgressBar *gauge);
bool VerificaArquivoCargaHistorico(QLabel *label, QProgressBar *gauge);
bool Carrega_VOLK(QLabel *label, QProgressBar *gauge);
bool Carrega_VOLKH(QLabel *label, QProgressBar *gauge);
