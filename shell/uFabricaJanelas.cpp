/*
 * Keeps one table for the whole run, from a command's code and a class or routine name to the
 * function that serves it. Registering fills the table, the queries look into it without adding to
 * it, and CriaJanelaFuncao and ExecutaRotinaFuncao call what they find or tell the user that there
 * is nothing. An entry must therefore be registered before its command is used.
 */
#include "uFabricaJanelas.h"

#include "uDlgPadrao.h"

#include <QHash>
#include <QPair>

namespace {

// Holds a factory or a routine, not both: each registration empties the other, and the filled one
// tells the entry's kind.
struct TEntrada {
    TFabricaJanela fabrica;
    TRotinaFuncao rotina;
    TPosseJanela posse = TPosseJanela::Propria;
};

using TChave = QPair<int, QString>;

QHash<TChave, TEntrada> &Tabela()
{
    // Made at first use, so the order in which other statics are built does not matter.
    static QHash<TChave, TEntrada> tabela;
    return tabela;
}

} // namespace

void RegistraJanela(int codigo, const QString &classe, TFabricaJanela fabrica, TPosseJanela posse)
{
    // operator[] creates a missing entry and returns an existing one, so registering again
    // replaces it, even when the pair held a routine.
    TEntrada &entrada = Tabela()[TChave(codigo, classe)];
    entrada.fabrica = std::move(fabrica);
    entrada.rotina = nullptr;
    entrada.posse = posse;
}

void RegistraRotina(int codigo, const QString &nome, TRotinaFuncao rotina)
{
    TEntrada &entrada = Tabela()[TChave(codigo, nome)];
    entrada.fabrica = nullptr;
    entrada.rotina = std::move(rotina);
    entrada.posse = TPosseJanela::Propria;
}

void RemoveRegistro(int codigo, const QString &nome)
{
    Tabela().remove(TChave(codigo, nome));
}

bool JanelaRegistrada(int codigo, const QString &classe)
{
    // constFind, unlike operator[], leaves no empty entry behind for an unknown pair.
    const auto it = Tabela().constFind(TChave(codigo, classe));
    return it != Tabela().constEnd() && it->fabrica;
}

bool RotinaRegistrada(int codigo, const QString &nome)
{
    const auto it = Tabela().constFind(TChave(codigo, nome));
    return it != Tabela().constEnd() && it->rotina;
}

TPosseJanela PosseJanela(int codigo, const QString &classe)
{
    const auto it = Tabela().constFind(TChave(codigo, classe));
    if (it == Tabela().constEnd() || !it->fabrica)
        return TPosseJanela::Propria;
    return it->posse;
}

void AvisaSemRegistro(int codigo, const QString &nome)
{
    TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro,
                                  QStringLiteral("ATENÇÃO : \rEsta função não está disponível nesta instalação: \"")
                                      + nome + QStringLiteral("\" (código ") + QString::number(codigo)
                                      + QStringLiteral(")."));
}

QWidget *CriaJanelaFuncao(int codigo, const QString &classe, QWidget *dono)
{
    const auto it = Tabela().constFind(TChave(codigo, classe));
    if (it != Tabela().constEnd() && it->fabrica) {
        // A copy: the factory may register further entries.
        const TFabricaJanela fabrica = it->fabrica;
        return fabrica(dono);
    }
    AvisaSemRegistro(codigo, classe);
    return nullptr;
}

bool ExecutaRotinaFuncao(int codigo, const QString &nome, const QStringList &argumentos)
{
    const auto it = Tabela().constFind(TChave(codigo, nome));
    if (it == Tabela().constEnd() || !it->rotina) {
        AvisaSemRegistro(codigo, nome);
        return false;
    }
    // Copied as in CriaJanelaFuncao: a routine that registers entries could move the table's
    // contents and leave `it` invalid.
    const TRotinaFuncao rotina = it->rotina;
    // The routine's own False looks the same to the caller as a missing entry; only the latter
    // shows the message.
    return rotina(codigo, argumentos);
}

