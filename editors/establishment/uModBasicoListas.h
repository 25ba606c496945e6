// The include and alter flows that every item list of the establishment
// editor shares. A list instantiates them with its record type, its tree,
// its checks and its key; its own routines (IncluiLeito, btnAlteraLeitosClick,
// ...) are thin calls of these.
#pragma once

#include "uArvoreItens.h"
#include "uModBasico.h"

#include <QString>
#include <QTreeView>

#include <functional>

// The number a new item of a numbered list takes (contracts, partner
// organisations, decentralised bases, therapeutic residences): one past the
// items listed, moved on while `Existe` finds that number already taken.
template <class T, class FExiste>
int ProximaSequenciaLista(QTreeView *arvore, FExiste Existe)
{
    int seq = static_cast<int>(RegistrosArvore<T>(arvore).size()) + 1;
    while (Existe(seq))
        ++seq;
    return seq;
}

// Includes an item (Inclui…): `Verifica` gives the text of the first failed
// check of the entry area (empty when all pass), `Monta` builds the record
// from the entry (codes, texts, usuario, loaded mark False), `Chave` the
// texts of the list's key. A failed check or a duplicate gives its warning
// and leaves list and entry as they are (the alter mode too). Otherwise the
// record goes into the tree (replacing the checked node with `Altera`), the
// list's changed mark is set and the entry is cleared, which ends the alter
// mode (`Residencia`: the residence module's entry). True when included.
template <class T, class FChave>
bool IncluiItemLista(TfrmModBasico &form, QTreeView *arvore, bool Altera, const std::function<QString()> &Verifica,
                     const std::function<T()> &Monta, FChave Chave, bool Residencia = false,
                     bool guardaUnidade = false)
{
    const QString falha = Verifica ? Verifica() : QString();
    if (!falha.isEmpty()) {
        form.Atencao(falha);
        return false;
    }
    T registro = Monta ? Monta() : T();
    if constexpr (requires { registro.usuario; })
        if (registro.usuario.isEmpty())
            registro.usuario = form.FUsuario;
    if (!ItemUnico(arvore, registro, Altera, Chave)) {
        form.Atencao(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    if (!AdicionaNo(arvore, registro, Altera, guardaUnidade))
        return false;
    form.MarcaListaAlterada(arvore);
    if (Residencia)
        form.LimpaCamposResidencia();
    else
        form.LimpaCamposItens();
    return true;
}

// The "Alterar" click of a list (btnAltera…Click). Out of alter mode: the
// one checked node's record goes back into the entry area (`Mostra`) and the
// alter mode of `Funcao` starts unless `Mostra` answers False (the record
// may not be altered now); two or more checked, or none, give their
// warnings. An error while the entry is filled is swallowed: no alter mode.
// In alter mode (of any list): "Confirma alteração ?" and, on OK, `Inclui`
// with the alter flag.
template <class T>
void AlteraItemListaSe(TfrmModBasico &form, QTreeView *arvore, int Funcao,
                       const std::function<bool(const T &)> &Mostra, const std::function<void(bool)> &Inclui)
{
    if (form.FCodigoAlteracao == 0) {
        int marcados = 0;
        const int no = UltimoNoMarcado(arvore, marcados);
        if (marcados > 1) {
            form.Atencao(QStringLiteral("Selecione apenas o registro que deseja alterar."));
            return;
        }
        if (marcados == 0 || no == NoNenhum) {
            form.Atencao(QStringLiteral("Selecione o registro que deseja alterar."));
            return;
        }
        try {
            if (Mostra && !Mostra(RegistroNo<T>(arvore, no)))
                return;
            form.DefineModoAlteracao(Funcao);
        } catch (...) {
        }
        return;
    }
    if (form.MensagemPadrao(4, QStringLiteral("Confirma alteração ?")) == 1 && Inclui)
        Inclui(true);
}

// The same, for a list whose every record may be altered.
template <class T>
void AlteraItemLista(TfrmModBasico &form, QTreeView *arvore, int Funcao, const std::function<void(const T &)> &Mostra,
                     const std::function<void(bool)> &Inclui)
{
    AlteraItemListaSe<T>(
        form, arvore, Funcao,
        [&Mostra](const T &registro) {
            if (Mostra)
                Mostra(registro);
            return true;
        },
        Inclui);
}
