// A station for the calls to the shared library: a program folder with
// fresh copies of the template databases, its settings files and a copy
// of the calling program, which the tests start there.
#pragma once

#include "FbDatabase.h"
#include "TestSupport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

inline constexpr char kChaveEstacao[] = "1A2B3C4D";

// What the calling program wrote.
struct Saida {
    int status = -1;
    QStringList resultados;  // "R ..." lines without the "R "
    QStringList mensagens;   // "M ..." lines: caption TAB text
    QStringList janelas;     // "J ..." captions
    QString versao;
    bool fimPelaBiblioteca = false;
    QString tudo;            // the whole output, for failure messages
};

class Estacao {
public:
    // A server station (the databases in its own folder, opened embedded),
    // or a client station whose databases the private server serves.
    explicit Estacao(bool cliente = false);

    QString pasta() const { return m_pasta.path(); }
    // The name the registry database is reached by.
    QString base() const;
    void executa(const QStringList &sqls) const;
    void executa(const QString &sql) const { executa(QStringList{sql}); }
    QStringList coluna(const QString &sql) const;
    QString valor(const QString &sql) const;
    int conta(const QString &tabelaCondicao) const;

    // Both markers of this version; warnings marker only; none.
    void marcadores(bool advertencia, bool consistencia) const;
    // Records every row inserted into logconsist in logconsist_teste.
    void registraInsercoesLogConsist() const;

    // Starts the calling program in the folder with these calls.
    Saida chama(const QString &chamadas) const;

    void remove(const QString &arquivo) const;

private:
    bool m_cliente;
    testsupport::ProgramFolder m_pasta;
};
