// Paired, interleaved measurement: a run under test and its reference run
// one after the other, the order switched at every pair, each pair giving
// the ratio of its two times. The machine is shared, so the load changes
// from one second to the next; two runs taken side by side see about the
// same load and their ratio holds where the means of separate series do
// not. What is reported is the median of the ratios with their least and
// greatest, each side's median time and the machine's load average (from
// /proc/loadavg) at the start and at the end.
#pragma once

#include "TamanhoBench.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

struct MedidaPares {
    std::vector<double> a, b, razoes; // seconds of each side, a / b of each pair
    double mediana = 0, minimo = 0, maximo = 0;
    double medianaA = 0, medianaB = 0;
    QString cargaInicio, cargaFim;
};

// The load averages of the last 1, 5 and 15 minutes.
inline QString CargaMaquina()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    const QList<QByteArray> partes = f.readAll().split(' ');
    return partes.size() >= 3 ? QString::fromLatin1(partes[0] + ' ' + partes[1] + ' ' + partes[2])
                              : QStringLiteral("?");
}

// How many pairs: ZARVO_BENCH_PARES, at least 5.
inline int QuantosPares(int padrao = 5) { return std::max(5, TamanhoBench("ZARVO_BENCH_PARES", padrao)); }

inline double Mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// `pares` pairs of `a` (under test) and `b` (reference); `prepara`, when
// given, runs untimed before each side (a clean-up of the last run's rows).
inline MedidaPares MedePares(int pares, const std::function<void()> &a, const std::function<void()> &b,
                             const std::function<void()> &prepara = {})
{
    MedidaPares m;
    m.cargaInicio = CargaMaquina();
    auto mede = [&prepara](const std::function<void()> &lado) {
        if (prepara)
            prepara();
        QElapsedTimer t;
        t.start();
        lado();
        return double(t.nsecsElapsed()) / 1e9;
    };
    for (int i = 0; i < pares; ++i) {
        double ta, tb;
        if (i % 2 == 0) {
            ta = mede(a);
            tb = mede(b);
        } else {
            tb = mede(b);
            ta = mede(a);
        }
        m.a.push_back(ta);
        m.b.push_back(tb);
        m.razoes.push_back(tb > 0 ? ta / tb : 0);
    }
    m.cargaFim = CargaMaquina();
    m.mediana = Mediana(m.razoes);
    m.minimo = *std::min_element(m.razoes.begin(), m.razoes.end());
    m.maximo = *std::max_element(m.razoes.begin(), m.razoes.end());
    m.medianaA = Mediana(m.a);
    m.medianaB = Mediana(m.b);
    return m;
}

// The measure as the benchmark's counters and as one line of its own,
// against the goal (the greatest ratio allowed).
inline void RelataPares(benchmark::State &state, const char *nome, const MedidaPares &m, double meta)
{
    state.counters["ratio_median"] = m.mediana;
    state.counters["ratio_min"] = m.minimo;
    state.counters["ratio_max"] = m.maximo;
    state.counters["pairs"] = double(m.razoes.size());
    state.counters["run_ms"] = m.medianaA * 1e3;
    state.counters["ref_ms"] = m.medianaB * 1e3;
    std::printf("%s: %zu pairs, ratio median %.3f (min %.3f, max %.3f), goal at most %.2f: %s; "
                "run %.1f ms, reference %.1f ms (medians); load %s -> %s\n",
                nome, m.razoes.size(), m.mediana, m.minimo, m.maximo, meta, m.mediana <= meta ? "met" : "NOT met",
                m.medianaA * 1e3, m.medianaB * 1e3, qPrintable(m.cargaInicio), qPrintable(m.cargaFim));
    std::fflush(stdout);
}
