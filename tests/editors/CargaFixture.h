// The establishment editor's load and gathering tests: the record-editor
// fixture of the shell with the movement and history modules the editor
// reaches, the reference rows every code list of the editor needs, the
// editor itself shown offscreen, and a whole establishment written through
// the write layer with a row in every satellite table.
#pragma once

#include "PadraoFixture.h"
#include "uDmHistorico.h"
#include "uDmMov.h"
#include "uModBasico.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

// The write layer's fixture establishment (every list and module filled).
TEstabelecimento EstabelecimentoExemplo();

using Valores = std::initializer_list<std::pair<const char *, const char *>>;

// One row of a table of `bd`: the values given (a null pointer a null),
// every other column a value of its type (a text its name cut to its width).
void InsereLinha(db::Database &bd, const char *tabela, Valores valores);

// One page of the editor to grab: a module page and, when it has tabs, the
// tab shown.
struct Tela {
    QWidget *pagina;
    QTabWidget *abas;
    QWidget *aba;
    const char *nome;
};
// Grabs each page of the editor to `pasta`/`prefixo`-`nome`.png; `antes`
// runs once a page is shown, before its grab.
void GravaTelas(TfrmModBasico *f, const QString &pasta, const char *prefixo, std::initializer_list<Tela> telas,
                const std::function<void()> &antes = {});

class CargaBase : public PadraoBase {
public:
    void iniciaCarga(testsupport::Engine motor);
    void encerraCarga();

    // One row of a table of the registry database: the values given, every
    // other column a value of its type (a text its name cut to its width).
    void insere(const char *tabela, Valores valores);
    // The fixture establishment with values every control can show: the
    // code of every combo in its list, Sim/Não answers as "1" and "2", the
    // philanthropy question open (a philanthropic general hospital).
    static TEstabelecimento Exemplo();
    // Writes it through the write layer; its key.
    QString gravaExemplo(const TEstabelecimento &e);
    // The fixture establishment as it passes the editor's checks and as the
    // consistency library finds nothing in it: without the pages of types
    // other than its own general hospital, nor the modules and the
    // representative its services and sphere do not ask for.
    static TEstabelecimento ExemploValido();
    // The reference rows it needs beyond the editor's own code lists, and
    // its clinical director among the professionals (once a test).
    void referenciasValido();
    // Writes it with its clinical director working there; its key.
    QString gravaValido(const TEstabelecimento &e);
    // The rows of the establishment in lprax004 and every satellite table
    // the save writes, one line per row ("table: col=value|..."), sorted,
    // without the stamps a save renews (data_atu, usuario, status columns,
    // dt_validacao, the in-use mark).
    QStringList despejo(const QString &unidadeId);
    // The toolbar operation (2 Alterar, 3 Excluir, 4 Consultar) choosing
    // `chave` in the lookup dialog.
    void abre(int operacao, const QString &chave);
    // The save's own path without the question: the values the validation
    // works out, the gathering and the write layer.
    bool gravaFormulario();
    // The error log written so far.
    QString log() const;

    bool comReferenciasValido = false;
    std::unique_ptr<TdmMov> mov;
    std::unique_ptr<TdmHistorico> hist;
    std::unique_ptr<TfrmModBasico> f;
};

class CargaTest : public ::testing::Test, public CargaBase {
protected:
    void SetUp() override { iniciaCarga(testsupport::Engine::Embedded); }
    void TearDown() override { encerraCarga(); }
};
