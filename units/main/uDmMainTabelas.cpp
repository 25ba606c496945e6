// Tables as such: the column and key lists of the movement import, and the
// wipe of a work table.
#include "uDmMain.h"

#include "uLogErro.h"
#include "uSchema.h"

namespace {

// The table of the import lists whose name is exactly this one, letter case
// aside; a name with blanks around it is no table.
const schema::Tabela *TabelaImportavel(const QString &tabela)
{
    const schema::Tabela *t = schema::BuscaTabela(tabela);
    return (t && t->importacao > 0) ? t : nullptr;
}

} // namespace

void TdmMain::ListaCamposTabela(const QString &tabela, QStringList &campos, bool semOpcionais)
{
    campos.clear();
    const schema::Tabela *t = TabelaImportavel(tabela);
    if (!t)
        return;
    for (int i = 0; i < t->importacao; ++i) {
        const schema::Coluna &c = t->colunas[i];
        // A dBase table carries neither the hospital hours of a link nor the
        // change date of banks and agencies.
        if (semOpcionais && c.opcional)
            continue;
        campos << QString::fromLatin1(c.nome);
    }
}

void TdmMain::ListaCamposChave(const QString &tabela, QStringList &campos)
{
    campos.clear();
    const schema::Tabela *t = TabelaImportavel(tabela);
    if (!t || !t->chaveImportacao)
        return;
    campos = schema::SeparaColunas(t->chaveImportacao);
}

bool TdmMain::LimpaTabela(const QString &tabela)
{
    // Only a table of the main database's own catalogue is ever named in the
    // statement, spelled as the catalogue spells it.
    const schema::Tabela *t = schema::BuscaTabela(tabela);
    if (!t || !schema::TabelaNaBase(*t, schema::Base::Principal)) {
        GravaLogErro(QStringLiteral("uDmMain 003 Tabela desconhecida no banco de dados: ") + tabela);
        return false;
    }

    // The work tables are the registry's, whatever the history mode.
    const ModoCadastro cadastro(*this);
    QString usuario;
    if (!IniciaTransacao(usuario))
        return false;
    // Nobody to write as counts as a write that never began: the
    // transaction just begun is ended, not left open for the next begin.
    if (usuario.isEmpty()) {
        try {
            FinalizaTransacao(false);
        } catch (const db::Error &) {
            // Left to the next begin, which discards it.
        }
        return false;
    }
    try {
        qryUpdates.close();
        qryUpdates.setSql(QStringLiteral("delete from ") + QString::fromLatin1(t->nome));
        qryUpdates.exec();
        qryUpdates.close();
    } catch (const db::Error &e) {
        return DesfazGravacao(QStringLiteral("uDmMain 003 "), e);
    }
    // A commit that fails leaves the rows in place: reported as the failure
    // it is.
    return EncerraGravacao(true, QStringLiteral("uDmMain 003 "));
}
