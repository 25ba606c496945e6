// The size a benchmark runs at: its default, or the positive number an
// environment variable gives instead.
#pragma once

#include <QtGlobal>

inline int TamanhoBench(const char *variavel, int padrao)
{
    const int n = qEnvironmentVariableIntValue(variavel);
    return n > 0 ? n : padrao;
}
