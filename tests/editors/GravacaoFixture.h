// Shared pieces of the establishment editor's save tests: the record-editor
// fixture of the shell (program folder with fresh template databases, the
// modules, a logged-in administrator, scripted message answers) plus the
// movement and history modules the editor's save and in-use mark go
// through, the reference rows an establishment needs, and the editor itself.
#pragma once

#include "Controles.h"
#include "PadraoFixture.h"
#include "uDmHistorico.h"
#include "uDmMov.h"
#include "uModBasico.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include <memory>

class GravacaoBase : public PadraoBase {
public:
    void iniciaEditor(testsupport::Engine motor);
    void encerraEditor();

    // The identification of an establishment of São Paulo (a municipal
    // general hospital at Rua da Consolação), for the tests to add to.
    static TEstabelecimento EstabelecimentoSaoPaulo(const QString &unidadeId, const QString &volk, const QString &nome);
    // An establishment of São Paulo written through the write layer under
    // 355030 + volk (a blank volk: under `chave`); its key.
    QString gravaEstabelecimento(const QString &volk, const QString &nome, const QString &chave = QString());
    // Statements on the history database, committed.
    void executaHistorico(const QStringList &sqls);
    QString valorHistorico(const QString &sql);
    // A statement with one parameter :p.
    QString valor1(const QString &sql, const QString &p, bool historico = false);

    // The toolbar operations as a user runs them; Alterar, Excluir and
    // Consultar choose `chave` in the lookup dialog.
    void abre(QToolButton *botao, const QString &chave);
    void grava();
    // The error log of the program folder (Windows-1252 read as Latin-1).
    QString log() const;
    // The in-use mark of a registry number (empty when none).
    QString emUso(const QString &volk);

    std::unique_ptr<TdmMov> mov;
    std::unique_ptr<TdmHistorico> hist;
    std::unique_ptr<TfrmModBasico> f;
};

class GravacaoTest : public ::testing::Test, public GravacaoBase {
protected:
    void SetUp() override { iniciaEditor(testsupport::Engine::Embedded); }
    void TearDown() override { encerraEditor(); }
};

// The insert statements of a fixture script of tests/fixtures (one a line,
// without their closing semicolon); none, with a failure added, when the
// file cannot be read.
QStringList ComandosDoArquivo(const QString &arquivo);
