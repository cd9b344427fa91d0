#include "platform/ui/assets/Assets.h"
#include "shell/launch/AppDelegate.h"
#include "shell/launch/Application.h"
#include "shell/launch/HomeFilledReport.h"
#include "shell/launch/SingleInstance.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QElapsedTimer>
#include <QtCore/QStandardPaths>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <clocale>
#include <memory>

#include <sys/stat.h>

int main(int argc, char *argv[])
{
    // First, so --report-home-filled can say how much of start-up was spent in main. Its main figure
    // counts from the process start in /proc/self/stat, which includes loading the libraries.
    QElapsedTimer sinceMain;
    sinceMain.start();
    // Whatever this process writes (caches made by Qt included) is the viewer's alone; the stores
    // set their modes themselves as well, so that they do not depend on this.
    ::umask(077);
    QApplication app(argc, argv);
    // libmpv refuses to start under a locale whose decimal separator is not ".".
    std::setlocale(LC_NUMERIC, "C");
    lumo::setApplicationIdentity();
    QApplication::setApplicationVersion(QStringLiteral(LUMO_APP_VERSION));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"),
                                       QStringLiteral("Quit after <seconds> (smoke tests)."), QStringLiteral("seconds"));
    parser.addOption(quitAfter);
    const QCommandLineOption reportHomeFilled(
        QStringLiteral("report-home-filled"),
        QStringLiteral("Print the time from process start to the home screen filled, then quit (benchmarks)."));
    parser.addOption(reportHomeFilled);
    parser.process(app);

    // One copy per data folder: a second one would sweep the first one's files as strays.
    lumo::SingleInstance instance(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    switch (instance.claim()) {
    case lumo::SingleInstance::Claim::first:
        break;
    case lumo::SingleInstance::Claim::forwarded:
        QTextStream(stdout) << "Lumo Dorudu is already running: its window was brought forward\n";
        return 0;
    case lumo::SingleInstance::Claim::refused: {
        QTextStream(stderr) << lumo::SingleInstance::alreadyRunningText() << '\n';
        QMessageBox box(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                        lumo::SingleInstance::alreadyRunningText(), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        if (parser.isSet(quitAfter))
            QTimer::singleShot(int(parser.value(quitAfter).toDouble() * 1000), &box, &QDialog::reject);
        box.exec();
        return 1;
    }
    }
    QObject::connect(&instance, &lumo::SingleInstance::activationRequested, &app, [] { lumo::bringWindowsForward(); });

    lumo::ui::registerFontNames();
    lumo::Application &application = lumo::Application::shared();
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &application, [&application](Qt::ApplicationState s) {
        if (s == Qt::ApplicationHidden || s == Qt::ApplicationSuspended)
            application.enterBackground();
    });
    // Leaving is the last chance to save; the windows go before the application object does.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &application, [&application] {
        application.enterBackground();
        application.tearDown();
    });

    // Watching starts before the launch so no paint of the home is missed.
    if (parser.isSet(reportHomeFilled)) {
        constexpr int kGiveUpMs = 60000;
        auto *report = new lumo::HomeFilledReport(sinceMain, kGiveUpMs, &app);
        report->start();
    }

    application.launch(std::make_unique<lumo::AppDelegate>());
    QTextStream(stdout) << "Lumo Dorudu " << LUMO_APP_VERSION << " started\n";

    if (parser.isSet(quitAfter)) {
        bool ok = false;
        const double seconds = parser.value(quitAfter).toDouble(&ok);
        if (!ok || seconds < 0) {
            QTextStream(stderr) << "--quit-after needs a number of seconds\n";
            return 2;
        }
        QTimer::singleShot(int(seconds * 1000), &app, &QCoreApplication::quit);
    }
    return app.exec();
}
