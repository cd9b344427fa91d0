#include <QtCore/QTextStream>
#include <QtWidgets/QApplication>

#include <clocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // libmpv refuses to start under a locale whose decimal separator is not ".".
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Lumo Dorudu"));
    QApplication::setOrganizationName(QStringLiteral("Lumo Dorudu"));
    QApplication::setApplicationVersion(QStringLiteral(LUMO_APP_VERSION));
    QTextStream(stdout) << "Lumo Dorudu " << LUMO_APP_VERSION << " started\n";
    return 0;
}
