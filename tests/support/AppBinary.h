#pragma once

// Header only, and kept apart from AppLaunches: LUMO_APP_BIN is defined for the test targets that
// launch the application (tests/CMakeLists.txt), never for the shared test kit.

#include <QtCore/QString>

namespace lumo::test {

/// The application's binary, or empty where this test target is built without it.
inline QString appBinary()
{
#ifdef LUMO_APP_BIN
    return QStringLiteral(LUMO_APP_BIN);
#else
    return {};
#endif
}

} // namespace lumo::test
