// Shared pieces of the administration dialogs' tests (the manager set-up
// wizard, the station settings): a station's program folder with fresh
// copies of the template databases and the reference rows a new
// installation carries, the main, query and write modules over them, and
// the messages the dialogs show.
#pragma once

#include "TestSupport.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmMain.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// The folder of the reference rows of a new installation.
QString PastaReferencias();

class GestorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString pasta() const { return m_pasta.path(); }
    void escreve(const QString &nome, const QByteArray &texto) const { m_pasta.write(nome, texto); }
    // Statements on a database of the station (VOLK.GDB unless named),
    // committed, through a connection of the test's own.
    void executa(const QStringList &sqls, const QString &base = QStringLiteral("VOLK.GDB"));
    void executa(const QString &sql) { executa(QStringList{sql}); }
    QString valor(const QString &sql, const QString &base = QStringLiteral("VOLK.GDB"));

    // Every message shown, as (kind, text), answered OK.
    QList<QPair<int, QString>> mensagens;
    QStringList textos() const;

    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    std::unique_ptr<TDmCadastros> cad;

private:
    testsupport::ProgramFolder m_pasta;
};
