#pragma once

#include "support/Fixture.h"

namespace lumo::test {

/// A sample reply from tests/catalogue/fixtures.
inline QByteArray catalogueFixture(const char *name)
{
    return fixture(QStringLiteral("catalogue/fixtures/") + QString::fromUtf8(name));
}

} // namespace lumo::test
