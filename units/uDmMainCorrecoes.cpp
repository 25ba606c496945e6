// TdmMain: data corrections of the registry. The renumbering of an
// establishment whose key changed, which the establishment save runs inside
// its own update transaction and the key correction of the upgrade runs
// pair by pair, each with its commit.
#include "uDmMain.h"

#include "uLogErro.h"

namespace {

// Every column that carries an establishment key, in the order the renaming
// runs. Where the foreign keys are in place the satellite rows follow the
// rename of their lprax004 row by cascade; they are renamed here as well for
// a base without keys (the upgrade drops them while it corrects). lprax035
// and lprax055 are bound to lprax004 by no key and rely on this list alone.
struct ColunaChave {
    const char *tabela;
    const char *coluna;
};

constexpr ColunaChave kColunasChave[] = {
    {"lprax002", "unidade_id"}, {"lprax004", "unidade_id"}, {"lprax006", "unidade_id"},
    {"lprax007", "unidade_id"}, {"lprax008", "unidade_id"}, {"lprax009", "unidade_id"},
    {"lprax012", "unidade_id"}, {"lprax013", "unidade_id"}, {"lprax014", "unidade_id"},
    {"lprax015", "unidade_id"}, {"lprax019", "unidade_id"}, {"lprax020", "unidade_id"},
    {"lprax021", "unidade_id"}, {"lprax027", "unidade_id"}, {"lprax032", "unidade_id"},
    {"lprax034", "unidade_id"}, {"lprax035", "unidade_id"}, {"lprax037", "unidade_id"},
    {"lprax038", "unidade_id"}, {"lprax039", "unidade_id"}, {"lprax045", "unidade_id"},
    {"lprax046", "unidade_id"}, {"lprax047", "unidade_id"}, {"lprax051", "unidade_id"},
    {"lprax052", "unidade_id"}, {"lprax053", "unidade_id"}, {"lprax055", "unidade_id"},
    {"lprax056", "unidade_id"}, {"lprax058", "unidade_id"}, {"lprax059", "unidade_id"},
    {"lprax065", "unidade_id"}, {"lprax066", "unidade_id"}, {"lprax068", "unidade_id"},
    {"lprax069", "unidade_id"}, {"lprax072", "unidade_id"}, {"lprax073", "unidade_id"},
    {"lprax074", "unidade_id"}, {"lprax075", "unidade_id"}, {"lprax078", "unidade_id"},
    {"lprax079", "unidade_id"}, {"lprax080", "unidade_id"}, {"lprax081", "unidade_id"},
    {"lprax081", "unidade_id_central"}, {"lprax082", "unidade_id"}, {"lprax083", "unidade_id"},
    {"lprax084", "unidade_id"}, {"lprax085", "unidade_id"}, {"lprax086", "unidade_id"},
    {"lprax087", "unidade_id"}, {"lprax091", "unidade_id"}, {"lprax092", "unidade_id"},
    {"lprax095", "unidade_id"}, {"lprax097", "unidade_id"}, {"lprax098", "unidade_id"},
};

} // namespace

bool TdmMain::TrocaUnidade(const QString &anterior, const QString &nova, bool emTransacao)
{
    // The keys live in the registry, whatever the history mode.
    const ModoCadastro cadastro(*this);
    if (!emTransacao && !ibtUpdates.active()) {
        QString usuario;
        if (!IniciaTransacao(usuario)) {
            GravaLogErro(QStringLiteral("udmMain 123 ") + m_erroInicio);
            return false;
        }
    }

    for (const ColunaChave &c : kColunasChave) {
        const QString sql = QStringLiteral("update %1 set %2 = :nova where %2 = :anterior")
                                .arg(QLatin1String(c.tabela), QLatin1String(c.coluna));
        try {
            qryUpdates.close();
            qryUpdates.setSql(sql);
            qryUpdates.setText(QStringLiteral("nova"), nova);
            qryUpdates.setText(QStringLiteral("anterior"), anterior);
            qryUpdates.exec();
            qryUpdates.close();
        } catch (const db::Error &e) {
            qryUpdates.close();
            // What ran so far stays in the open transaction: the caller
            // rolls it back.
            GravaLogErro(QStringLiteral("udmMain 123 ") + sql + QLatin1Char('\r') + e.message());
            return false;
        }
    }

    if (emTransacao) {
        // The caller commits the renaming with the rest of its write; the
        // checksums are rewritten in the same transaction.
        return GravaChecksum_LPRAX021(nova, true);
    }

    try {
        FinalizaTransacao(true);
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("udmMain 123 ") + e.message());
        return false;
    }
    // The renaming is committed; a checksum that could not be rewritten is
    // logged by the rewrite and does not undo it.
    GravaChecksum_LPRAX021(nova, false);
    return true;
}
