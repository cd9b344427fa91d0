#pragma once

#include <QtCore/QString>

namespace lumo::test {

/// An address on 127.0.0.1 where nothing listens: a connection there is refused at once, so
/// failures are tested without waiting and without leaving this machine. The port stays bound
/// (never listening) for the whole test process, so no test running beside this one can take it.
QString closedLocalUrl();

} // namespace lumo::test
