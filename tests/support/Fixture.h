#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <gtest/gtest.h>

namespace lumo::test {

/// The bytes of a fixture file, named from the tests folder ("catalogue/fixtures/tv.json").
/// Fixtures sit next to the tests that use them. A missing file fails the test.
inline QByteArray fixture(const QString &pathUnderTests)
{
    QFile file(QStringLiteral(LUMO_TEST_DATA_DIR "/") + pathUnderTests);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << file.fileName().toStdString();
        return {};
    }
    return file.readAll();
}

} // namespace lumo::test
