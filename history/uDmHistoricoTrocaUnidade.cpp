// TdmHistorico: the renumbering of an establishment in the history. When an
// establishment's key changes in the registry, every version of its rows in
// the history follows, or the history consultation and the next closing
// would take it for a new establishment.
#include "uDmHistorico.h"

#include "uDmMain.h"
#include "uLogErro.h"

#include <QStringList>
#include <iterator>

namespace {

const QString kTag = QStringLiteral("udmHistorico 2796 ");

// The history tables that carry the establishment key, in the order the
// renaming runs; the mobile units also name their regulation centre.
// Closed and open versions change alike: no competence applies.
struct ColunaChave {
    const char *tabela;
    const char *coluna;
};

constexpr ColunaChave kColunasChave[] = {
    {"LPRAX002", "unidade_id"}, {"LPRAX004", "unidade_id"}, {"LPRAX006", "unidade_id"},
    {"LPRAX007", "unidade_id"}, {"LPRAX008", "unidade_id"}, {"LPRAX009", "unidade_id"},
    {"LPRAX012", "unidade_id"}, {"LPRAX013", "unidade_id"}, {"LPRAX014", "unidade_id"},
    {"LPRAX015", "unidade_id"}, {"LPRAX019", "unidade_id"}, {"LPRAX020", "unidade_id"},
    {"LPRAX021", "unidade_id"}, {"LPRAX027", "unidade_id"}, {"LPRAX032", "unidade_id"},
    {"LPRAX034", "unidade_id"}, {"LPRAX037", "unidade_id"}, {"LPRAX038", "unidade_id"},
    {"LPRAX039", "unidade_id"}, {"LPRAX045", "unidade_id"}, {"LPRAX046", "unidade_id"},
    {"LPRAX047", "unidade_id"}, {"LPRAX051", "unidade_id"}, {"LPRAX052", "unidade_id"},
    {"LPRAX053", "unidade_id"}, {"LPRAX056", "unidade_id"}, {"LPRAX058", "unidade_id"},
    {"LPRAX059", "unidade_id"}, {"LPRAX065", "unidade_id"}, {"LPRAX066", "unidade_id"},
    {"LPRAX068", "unidade_id"}, {"LPRAX069", "unidade_id"}, {"LPRAX072", "unidade_id"},
    {"LPRAX073", "unidade_id"}, {"LPRAX074", "unidade_id"}, {"LPRAX075", "unidade_id"},
    {"LPRAX077", "unidade_id"}, {"LPRAX078", "unidade_id"}, {"LPRAX079", "unidade_id"},
    {"LPRAX080", "unidade_id"}, {"LPRAX081", "unidade_id"}, {"LPRAX081", "unidade_id_central"},
    {"LPRAX082", "unidade_id"}, {"LPRAX083", "unidade_id"}, {"LPRAX084", "unidade_id"},
    {"LPRAX085", "unidade_id"}, {"LPRAX086", "unidade_id"}, {"LPRAX087", "unidade_id"},
    {"LPRAX091", "unidade_id"}, {"LPRAX092", "unidade_id"}, {"LPRAX095", "unidade_id"},
    {"LPRAX098", "unidade_id"},
};
static_assert(std::size(kColunasChave) == 52);

} // namespace

bool TdmHistorico::TrocaUnidadeHistorico(const QString &anterior, const QString &nova)
{
    QStringList comandos;
    for (const ColunaChave &c : kColunasChave)
        comandos << QStringLiteral("update %1 set %2 = :nova where %2 = :anterior")
                        .arg(QLatin1String(c.tabela), QLatin1String(c.coluna));

    db::Transaction &atualizacao = m_main.ibtHistoricoUpd;
    bool ok = true;
    try {
        if (!atualizacao.active())
            atualizacao.start();
    } catch (const db::Error &e) {
        GravaLogErro(kTag + e.message());
        ok = false;
    }

    if (ok) {
        for (const QString &sql : comandos) {
            try {
                qryUpdate2.close();
                qryUpdate2.setSql(sql);
                qryUpdate2.setText(QStringLiteral("nova"), nova);
                qryUpdate2.setText(QStringLiteral("anterior"), anterior);
                qryUpdate2.exec();
                qryUpdate2.close();
            } catch (const db::Error &e) {
                qryUpdate2.close();
                // The others still run; the history changes completely or
                // not at all, decided at the end.
                GravaLogErro(kTag + sql + QLatin1Char('\r') + e.message());
                ok = false;
            }
        }
    }

    try {
        if (ok)
            atualizacao.commit();
        else
            atualizacao.rollback();
    } catch (const db::Error &e) {
        GravaLogErro(kTag + e.message());
        try {
            atualizacao.rollback();
        } catch (const db::Error &) {
            // Left to the next begin, which discards it.
        }
        ok = false;
    }

    // The registry's links under the new key get their checksums whatever
    // the history did.
    m_main.GravaChecksum_LPRAX021(nova);
    return ok;
}
