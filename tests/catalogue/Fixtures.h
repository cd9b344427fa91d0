#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <gtest/gtest.h>

namespace lumo::test {

/// A sample reply from tests/catalogue/fixtures.
inline QByteArray catalogueFixture(const char *name)
{
    QFile file(QStringLiteral(LUMO_TEST_DATA_DIR "/catalogue/fixtures/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << name;
        return {};
    }
    return file.readAll();
}

} // namespace lumo::test
