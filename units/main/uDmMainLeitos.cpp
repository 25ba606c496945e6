// TdmMain: the beds that the public health system pays for, kept in line
// with the habilitations of an establishment. Each valid habilitation (its
// cmpt_final not before the open competence) writes the WUX beds of its bed
// code in lprax002, creating the bed row when missing; a bed code whose
// habilitation is no longer valid goes back to no WUX beds. Bed code 65 is
// rewritten from its fix table. The import of habilitations and the upgrade
// run them.
#include "uDmMainCorrecoes.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTime>

#include <iterator>
#include <span>

using correcoes::Abre;
using correcoes::Corrige;
using correcoes::Executa;

namespace {

// A habilitation and the bed code (with the bed type of a row created for
// it) whose WUX beds it gives.
struct HabilitacaoLeito {
    const char *habilitacao;
    const char *leito;
    const char *tipo;
};

constexpr HabilitacaoLeito kHabilitacaoLeito[] = {
    {"2601", "75", "3"}, {"2603", "78", "3"}, {"2604", "76", "3"}, {"2606", "79", "3"},
    {"2607", "83", "3"}, {"2608", "85", "3"}, {"2609", "86", "3"}, {"2802", "92", "3"},
    {"2803", "93", "3"}, {"0636", "87", "2"},
};

// Only rows of bed type '3' are read or changed for these.
constexpr HabilitacaoLeito kHabilitacaoLeitoTipo3[] = {
    {"2696", "74", "3"},
    {"2697", "80", "3"},
    {"2698", "77", "3"},
};

const std::span<const HabilitacaoLeito> kTodasHabilitacoes[] = {kHabilitacaoLeito, kHabilitacaoLeitoTipo3};

// Two habilitations whose beds are summed into one bed code.
struct SomaLeito {
    const char *habilitacao1;
    const char *habilitacao2;
    const char *leito;
};

constexpr SomaLeito kSomaLeito[] = {
    {"2602", "2610", "81"},
    {"2605", "2611", "82"},
};

// The habilitations whose beds reduce the starting count of bed code 65.
constexpr SomaLeito kLeito65 = {"2802", "2803", "65"};

const QString kTipo3 = QStringLiteral("3");
const QString kUsuario = QStringLiteral("PRAX");

QDateTime Hoje()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

// The open competence: that of the volkhist row without dt_geracao; the
// empty text when there is none (every habilitation then counts as valid).
QString CompetenciaAberta(db::Query &q)
{
    Abre(q, QStringLiteral("select first 1 competencia from volkhist where dt_geracao is null"));
    const QString competencia = q.eof() ? QString() : q.asString(0).trimmed();
    q.close();
    return competencia;
}

const HabilitacaoLeito *BuscaHabilitacao(const QString &habilitacao)
{
    for (const std::span<const HabilitacaoLeito> lista : kTodasHabilitacoes) {
        for (const HabilitacaoLeito &h : lista) {
            if (habilitacao == QLatin1String(h.habilitacao))
                return &h;
        }
    }
    return nullptr;
}

// Writes `quantidade` WUX beds to the bed code of the establishment: on
// every row of that code (of type '3' only when `soTipo3`), or on a new row
// of type `tipo` when there is none. The look-up runs in the update
// transaction, which sees a row this run created for an earlier
// habilitation of the same establishment.
void GravaLeitosWux(TdmMain &dm, const QString &unidadeId, const QString &leito, const QString &tipo,
                    int quantidade, bool soTipo3)
{
    const QString tipo3 = soTipo3 ? QStringLiteral(" and codtpleito = :tipo3") : QString();
    db::Query &q = dm.qryUpdates2;
    correcoes::Prepara(q, QStringLiteral("select count(*) from lprax002 where unidade_id = :unidade_id "
                                         "and cod_leito = :cod_leito") + tipo3, {});
    q.setText(QStringLiteral("unidade_id"), unidadeId);
    q.setText(QStringLiteral("cod_leito"), leito);
    if (soTipo3)
        q.setText(QStringLiteral("tipo3"), kTipo3);
    q.open();
    const bool existe = q.asInt(0) > 0;
    q.close();
    if (existe) {
        correcoes::Prepara(dm.qryUpdates,
                           QStringLiteral("update lprax002 set qtde_wux = :qtde_wux where unidade_id = :unidade_id "
                                          "and cod_leito = :cod_leito") + tipo3, {});
        dm.qryUpdates.setInt(QStringLiteral("qtde_wux"), quantidade);
        dm.qryUpdates.setText(QStringLiteral("unidade_id"), unidadeId);
        dm.qryUpdates.setText(QStringLiteral("cod_leito"), leito);
        if (soTipo3)
            dm.qryUpdates.setText(QStringLiteral("tipo3"), kTipo3);
        dm.qryUpdates.exec();
        dm.qryUpdates.close();
        return;
    }
    Executa(dm.qryUpdates,
            QStringLiteral("insert into lprax002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_contr, "
                           "qtde_wux, data_atu, usuario) values (:unidade_id, :cod_leito, :codtpleito, :zero, :zero, "
                           ":qtde_wux, :data_atu, :usuario)"),
            {{"unidade_id", unidadeId},
             {"zero", 0},
             {"cod_leito", leito},
             {"codtpleito", tipo},
             {"qtde_wux", quantidade},
             {"data_atu", Hoje()},
             {"usuario", kUsuario}});
}

// The valid habilitations of one list, each written to its bed code; the one
// read last decides when an establishment has two rows of a habilitation.
void AtualizaPorHabilitacao(TdmMain &dm, const HabilitacaoLeito *lista, qsizetype tamanho, bool soTipo3)
{
    const QString competencia = CompetenciaAberta(dm.qryConsulta1);
    QStringList marcas;
    for (qsizetype i = 0; i < tamanho; ++i)
        marcas << QStringLiteral(":h%1").arg(i);
    correcoes::Prepara(dm.qryConsulta1,
                       QStringLiteral("select unidade_id, co_habilitacao, cmpt_final, qt_leitos from lprax045 "
                                      "where co_habilitacao in (%1) and cmpt_final >= :competencia")
                           .arg(marcas.join(QStringLiteral(", "))),
                       {{"competencia", competencia}});
    for (qsizetype i = 0; i < tamanho; ++i)
        dm.qryConsulta1.setText(QStringLiteral("h%1").arg(i), QLatin1String(lista[i].habilitacao));
    struct Linha {
        QString unidade_id, co_habilitacao;
        int qt_leitos;
    };
    QList<Linha> linhas;
    dm.qryConsulta1.open();
    while (!dm.qryConsulta1.eof()) {
        linhas << Linha{dm.qryConsulta1.asString(QStringLiteral("unidade_id")),
                        dm.qryConsulta1.asString(QStringLiteral("co_habilitacao")).trimmed(),
                        dm.qryConsulta1.asInt(QStringLiteral("qt_leitos"))};
        dm.qryConsulta1.next();
    }
    dm.qryConsulta1.close();
    for (const Linha &l : linhas) {
        const HabilitacaoLeito *h = BuscaHabilitacao(l.co_habilitacao);
        if (!h)
            continue;
        GravaLeitosWux(dm, l.unidade_id, QLatin1String(h->leito), QLatin1String(h->tipo), l.qt_leitos, soTipo3);
    }
}

// Sets no WUX beds on every row (of any type) of the bed code of the
// establishment.
void ZeraLeitosWux(TdmMain &dm, const QString &unidadeId, const QString &leito)
{
    correcoes::Prepara(dm.qryUpdates,
                       QStringLiteral("update lprax002 set qtde_wux = :zero where unidade_id = :unidade_id "
                                      "and cod_leito = :cod_leito"),
                       {{"zero", 0}, {"unidade_id", unidadeId}, {"cod_leito", leito}});
    dm.qryUpdates.exec();
    dm.qryUpdates.close();
}

struct LinhaLeito {
    QString unidade_id, cod_leito;
};

// The bed rows of the codes with WUX beds, read whole before any change.
QList<LinhaLeito> LeitosComWux(db::Query &q, const QStringList &leitos)
{
    QStringList marcas;
    for (qsizetype i = 0; i < leitos.size(); ++i)
        marcas << QStringLiteral(":l%1").arg(i);
    correcoes::Prepara(q,
                       QStringLiteral("select unidade_id, cod_leito from lprax002 where cod_leito in (%1) "
                                      "and qtde_wux <> :zero")
                           .arg(marcas.join(QStringLiteral(", "))),
                       {{"zero", 0}});
    for (qsizetype i = 0; i < leitos.size(); ++i)
        q.setText(QStringLiteral("l%1").arg(i), leitos[i]);
    QList<LinhaLeito> lista;
    q.open();
    while (!q.eof()) {
        lista << LinhaLeito{q.asString(QStringLiteral("unidade_id")), q.asString(QStringLiteral("cod_leito")).trimmed()};
        q.next();
    }
    q.close();
    return lista;
}

// Whether the establishment has a valid row of one of the habilitations.
bool TemHabilitacaoValida(db::Query &q, const QString &unidadeId, const QString &competencia,
                          const QString &habilitacao1, const QString &habilitacao2)
{
    Abre(q,
         QStringLiteral("select count(*) from lprax045 where unidade_id = :unidade_id "
                        "and co_habilitacao in (:h1, :h2) and cmpt_final >= :competencia"),
         {{"unidade_id", unidadeId}, {"h1", habilitacao1}, {"h2", habilitacao2}, {"competencia", competencia}});
    const bool tem = q.asInt(0) > 0;
    q.close();
    return tem;
}

struct TotalLeitos {
    QString unidade_id;
    int total;
};

// Per establishment, ordered by key, the beds of its valid rows of the two
// habilitations summed.
QList<TotalLeitos> SomaHabilitacoes(db::Query &q, const SomaLeito &s, const QString &competencia)
{
    Abre(q,
         QStringLiteral("select unidade_id, sum(qt_leitos) as TotLeitos from lprax045 "
                        "where co_habilitacao in (:h1, :h2) and cmpt_final >= :competencia "
                        "group by unidade_id order by unidade_id"),
         {{"h1", QLatin1String(s.habilitacao1)}, {"h2", QLatin1String(s.habilitacao2)}, {"competencia", competencia}});
    QList<TotalLeitos> lista;
    while (!q.eof()) {
        lista << TotalLeitos{q.asString(QStringLiteral("unidade_id")), q.asInt(QStringLiteral("TotLeitos"))};
        q.next();
    }
    q.close();
    return lista;
}

} // namespace

bool TdmMain::AtualizaLeitosWuxHabilitacao()
{
    return Corrige(*this, QStringLiteral("uDmMain 12061 "), [&] {
        AtualizaPorHabilitacao(*this, kHabilitacaoLeito, std::size(kHabilitacaoLeito), false);
    });
}

bool TdmMain::AtualizaLeitosWuxSomaHabilitacao()
{
    return Corrige(*this, QStringLiteral("uDmMain 12061 "), [&] {
        const QString competencia = CompetenciaAberta(qryConsulta1);
        for (const SomaLeito &s : kSomaLeito) {
            for (const TotalLeitos &t : SomaHabilitacoes(qryConsulta1, s, competencia))
                GravaLeitosWux(*this, t.unidade_id, QLatin1String(s.leito), kTipo3, t.total, false);
        }
    });
}

bool TdmMain::AtualizaLeitosWuxHabilitacaoTipo3()
{
    return Corrige(*this, QStringLiteral("uDmMain 12145 "), [&] {
        AtualizaPorHabilitacao(*this, kHabilitacaoLeitoTipo3, std::size(kHabilitacaoLeitoTipo3), true);
    });
}

bool TdmMain::ZeraLeitosWuxSemHabilitacao()
{
    return Corrige(*this, QStringLiteral("uDmMain 12237 "), [&] {
        const QString competencia = CompetenciaAberta(qryConsulta1);
        // The bed codes of the habilitations, and back.
        QStringList leitos;
        QHash<QString, QString> habilitacaoDoLeito;
        for (const std::span<const HabilitacaoLeito> lista : kTodasHabilitacoes) {
            for (const HabilitacaoLeito &h : lista) {
                leitos << QLatin1String(h.leito);
                habilitacaoDoLeito.insert(QLatin1String(h.leito), QLatin1String(h.habilitacao));
            }
        }
        for (const LinhaLeito &l : LeitosComWux(qryConsulta1, leitos)) {
            const QString habilitacao = habilitacaoDoLeito.value(l.cod_leito);
            if (!TemHabilitacaoValida(qryConsulta2, l.unidade_id, competencia, habilitacao, habilitacao))
                ZeraLeitosWux(*this, l.unidade_id, l.cod_leito);
        }
    });
}

bool TdmMain::ZeraLeitosWuxSomaSemHabilitacao()
{
    return Corrige(*this, QStringLiteral("uDmMain 12237 "), [&] {
        const QString competencia = CompetenciaAberta(qryConsulta1);
        for (const SomaLeito &s : kSomaLeito) {
            for (const LinhaLeito &l : LeitosComWux(qryConsulta1, {QLatin1String(s.leito)})) {
                if (!TemHabilitacaoValida(qryConsulta2, l.unidade_id, competencia, QLatin1String(s.habilitacao1),
                                          QLatin1String(s.habilitacao2)))
                    ZeraLeitosWux(*this, l.unidade_id, l.cod_leito);
            }
        }
    });
}

bool TdmMain::AcertaLeito65_LPRAX002()
{
    return Corrige(*this, QStringLiteral("uDmMain 9896 "), [&] {
        QList<TotalLeitos> fixos;
        Abre(qryConsulta1, QStringLiteral("select a.unidade_id, a.qtde_wux from acerto_leito65 a "
                                          "where exists (select 1 from lprax004 e where e.unidade_id = a.unidade_id)"));
        while (!qryConsulta1.eof()) {
            fixos << TotalLeitos{qryConsulta1.asString(QStringLiteral("unidade_id")),
                                 qryConsulta1.asInt(QStringLiteral("qtde_wux"))};
            qryConsulta1.next();
        }
        qryConsulta1.close();
        const QString leito = QLatin1String(kLeito65.leito);
        for (const TotalLeitos &f : fixos) {
            Executa(qryUpdates,
                    QStringLiteral("delete from lprax002 where unidade_id = :unidade_id and cod_leito = :cod_leito"),
                    {{"unidade_id", f.unidade_id}, {"cod_leito", leito}});
            Executa(qryUpdates,
                    QStringLiteral("insert into lprax002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_contr, "
                                   "qtde_wux, data_atu, usuario) values (:unidade_id, :cod_leito, :codtpleito, "
                                   ":qtde_exist, :zero, :qtde_wux, :data_atu, :usuario)"),
                    {{"unidade_id", f.unidade_id},
                     {"zero", 0},
                     {"cod_leito", leito},
                     {"codtpleito", kTipo3},
                     {"qtde_exist", f.total},
                     {"qtde_wux", f.total},
                     {"data_atu", Hoje()},
                     {"usuario", QStringLiteral("VERSAO_2840")}});
        }
    });
}

bool TdmMain::AcertaLeito65()
{
    return Corrige(*this, QStringLiteral("uDmMain 9981 "), [&] {
        const QString competencia = CompetenciaAberta(qryConsulta1);
        const QString leito = QLatin1String(kLeito65.leito);
        for (const TotalLeitos &t : SomaHabilitacoes(qryConsulta1, kLeito65, competencia)) {
            Abre(qryConsulta2,
                 QStringLiteral("select a.qtde_wux as Qtde_Original from acerto_leito65 a "
                                "where a.unidade_id = :unidade_id and exists (select 1 from lprax002 l "
                                "where l.unidade_id = a.unidade_id and l.cod_leito = :cod_leito)"),
                 {{"unidade_id", t.unidade_id}, {"cod_leito", leito}});
            if (qryConsulta2.eof()) {
                qryConsulta2.close();
                continue;
            }
            // A count that is no whole number fails the routine.
            const int restante = qryConsulta2.asInt(QStringLiteral("Qtde_Original")) - t.total;
            qryConsulta2.close();
            if (restante < 1) {
                Executa(qryUpdates,
                        QStringLiteral("delete from lprax002 where unidade_id = :unidade_id and cod_leito = :cod_leito"),
                        {{"unidade_id", t.unidade_id}, {"cod_leito", leito}});
            } else {
                Executa(qryUpdates,
                        QStringLiteral("update lprax002 set qtde_wux = :quantidade, qtde_exist = :quantidade "
                                       "where unidade_id = :unidade_id and cod_leito = :cod_leito"),
                        {{"quantidade", restante}, {"unidade_id", t.unidade_id}, {"cod_leito", leito}});
            }
        }
    });
}
