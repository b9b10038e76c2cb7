// The database password of the benchmarks' homes, for the processes they start too.
#pragma once

#include <QByteArray>

namespace bench {

inline const QByteArray kKey = "bench-key";

} // namespace bench
