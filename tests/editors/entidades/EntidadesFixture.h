// Shared pieces of the tests of the maintainer, contract, segment, area,
// territorial-view and area-transfer editors: the record editors' fixture
// of the shell (program folder with fresh template databases, the modules,
// a logged-in administrator, scripted message answers) with the movement
// module, and a small base: municipalities and postal codes, banks and
// agencies, retention codes, maintainers with establishments, companies of
// nprax101, segments and areas with teams, and the view types.
#pragma once

#include "PadraoFixture.h"

#include "uDmHistorico.h"
#include "uDmMov.h"

#include <QString>
#include <QStringList>

#include <memory>

class QLineEdit;

// Valid CNPJs, a different one per seed (the maintainer of the base is
// 46395000000139).
QString CnpjValido(int semente);
// An agency of bank 001 whose check digit is right (or wrong).
QString AgenciaBB(bool correta);
// A current account of bank 001 whose check digit is right.
QString ContaBB();
void Digita(QLineEdit *e, const QString &texto);
QString Atencao(const char *texto);

class EntidadesBase : public PadraoBase {
public:
    void iniciaBase();
    void encerraBase();
    // The manager type (indgestor) of the manager row, read again.
    void defineGestor(const QString &tipo);
    // A trigger that refuses the statement on `tabela` (before `evento`,
    // "insert", "update" or "delete"), where `condicao` holds.
    void recusa(const QString &tabela, const QString &evento, const QString &condicao = QStringLiteral("1 = 1"));
    // The error log of the program folder.
    QString log() const;
    std::unique_ptr<TdmHistorico> hist;
    std::unique_ptr<TdmMov> mov;

private:
    int m_recusas = 0;
};

class EntidadesTest : public ::testing::Test, public EntidadesBase {
protected:
    void SetUp() override { iniciaBase(); }
    void TearDown() override { encerraBase(); }
};

// Closes the lookup dialog on the row whose CODIGO is `codigo` and, when
// given, whose INFO3 is `info3` (segments and areas repeat their codes in
// other municipalities).
void EscolheLinha(QWidget *dialogo, const QString &codigo, const QString &info3 = QString());
