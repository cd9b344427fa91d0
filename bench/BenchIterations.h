#pragma once

// How many times a benchmark with a set count runs: `count`, unless LUMO_BENCH_ITERATIONS asks for
// another (the suite runs each benchmark once, to see that it still works, not to measure).

#include <QtCore/QtGlobal>

inline qint64 benchIterations(qint64 count)
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("LUMO_BENCH_ITERATIONS", &ok);
    return ok && asked > 0 ? asked : count;
}
