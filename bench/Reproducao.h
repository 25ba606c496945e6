// The database work of a traced run, kept to be run again on its own: the
// side of a benchmark that issues the same statements with the same values
// in the same transactions, without the code under test. Each statement
// text of a database is prepared once.
#pragma once

#include "FbDatabase.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct Passo {
    db::TraceEvent::Kind tipo;
    db::Transaction *transacao;
    db::Query *consulta;
    bool selecao;  // read to its last row, not executed
    bool naOrdem;  // a selection read only as far as the run's own moves (Fetch steps) took it
    QList<std::pair<QString, QVariant>> valores;
};

using ConsultasBrutas = std::map<std::pair<db::Database *, QString>, std::unique_ptr<db::Query>>;

namespace reproducao {
inline std::vector<Passo> Passos(const std::vector<db::TraceEvent> &eventos, ConsultasBrutas &brutos, bool leitura,
                                 bool naOrdem, const std::function<db::Transaction *(const db::TraceEvent &)> &transacao)
{
    std::vector<Passo> passos;
    passos.reserve(eventos.size());
    for (const db::TraceEvent &e : eventos) {
        if (e.kind == db::TraceEvent::Kind::Fetch && !naOrdem)
            continue;
        db::Transaction *t = transacao ? transacao(e) : e.transaction;
        Passo p{e.kind, t, nullptr, false, naOrdem, e.params};
        if (e.kind == db::TraceEvent::Kind::Execute || e.kind == db::TraceEvent::Kind::Fetch) {
            auto &bruto = brutos[{e.database, e.sql}];
            if (!bruto) {
                bruto = std::make_unique<db::Query>(e.database, t);
                bruto->setSql(e.sql);
            }
            p.consulta = bruto.get();
            p.selecao = leitura || e.sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive);
        }
        passos.push_back(std::move(p));
    }
    return passos;
}
} // namespace reproducao

// The steps of the traced events, each selection read to its last row when
// it is executed (the moves of its cursor are left out). `leitura`: every
// statement is read as a selection (the run only reads). `transacao`, when
// given, names the transaction a step runs in instead of the traced one.
inline std::vector<Passo> PassosDoTrace(const std::vector<db::TraceEvent> &eventos, ConsultasBrutas &brutos,
                                        bool leitura = false,
                                        const std::function<db::Transaction *(const db::TraceEvent &)> &transacao = {})
{
    return reproducao::Passos(eventos, brutos, leitura, false, transacao);
}

// The steps of a run that only reads, in the run's own order: a selection
// is opened where it was executed and moved row by row where the run moved
// it, so that look-ups the run made between two rows of a cursor fall
// between the same two rows again; each row reached is read whole.
inline std::vector<Passo> PassosDoTraceNaOrdem(const std::vector<db::TraceEvent> &eventos, ConsultasBrutas &brutos)
{
    return reproducao::Passos(eventos, brutos, true, true, {});
}

// How many statements the steps execute.
inline qsizetype Execucoes(const std::vector<Passo> &passos)
{
    qsizetype n = 0;
    for (const Passo &p : passos)
        n += p.tipo == db::TraceEvent::Kind::Execute;
    return n;
}

// Runs the steps; gives the characters of every column read, which the
// caller hands to the benchmark so that no read is left out.
inline qint64 Reproduz(const std::vector<Passo> &passos)
{
    qint64 colunas = 0;
    auto leLinha = [&colunas](db::Query &q) {
        for (int c = 0; c < q.fieldCount(); ++c)
            colunas += q.asString(c).size();
    };
    std::vector<db::Query *> abertas; // selections in the run's order, closed at the end
    for (const Passo &p : passos) {
        switch (p.tipo) {
        case db::TraceEvent::Kind::Start:
            p.transacao->start();
            break;
        case db::TraceEvent::Kind::Commit:
            p.transacao->commit();
            break;
        case db::TraceEvent::Kind::Rollback:
            p.transacao->rollback();
            break;
        case db::TraceEvent::Kind::Fetch:
            if (p.consulta->isOpen() && !p.consulta->eof()) {
                p.consulta->next();
                if (!p.consulta->eof())
                    leLinha(*p.consulta);
            }
            break;
        case db::TraceEvent::Kind::Execute: {
            db::Query &q = *p.consulta;
            q.setTransaction(p.transacao);
            for (const auto &[nome, valor] : p.valores)
                q.setValue(nome, valor);
            if (p.selecao && p.naOrdem) {
                q.close();
                q.open();
                if (!q.eof())
                    leLinha(q);
                if (std::find(abertas.begin(), abertas.end(), &q) == abertas.end())
                    abertas.push_back(&q);
            } else if (p.selecao) {
                q.open();
                for (; !q.eof(); q.next())
                    leLinha(q);
                q.close();
            } else {
                q.exec();
            }
            break;
        }
        }
    }
    for (db::Query *q : abertas)
        q->close();
    return colunas;
}
