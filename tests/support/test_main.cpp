#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Data, cache and settings of this test process go to folders of its own, so that test
    // processes running side by side never see each other's files (nor the user's).
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/lumo-test-XXXXXX"));
    if (home.isValid()) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    }
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The application's shared network managers live for the whole process, and so do their Qt
    // network threads: tearing the application down under them lets a late socket event (a
    // connection the scripted service closed) find no application. The process ends here instead.
    home.remove();
    std::fflush(nullptr);
    std::_Exit(result);
}
