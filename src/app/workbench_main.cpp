// Kilnwise Workbench: furnace logs, probe setpoints and cross-checks in a
// window, on the same engine as kilnwise-calc.

#include "calc/floating_point_environment.h"
#include "workbench/window/workbench_window.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    kilnwise::ResetFloatingPointEnvironment();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kilnwise"));
    QApplication::setApplicationName(QStringLiteral("Kilnwise Workbench"));
    QApplication::setApplicationVersion(QStringLiteral(KILNWISE_VERSION));
    kilnwise::workbench::WorkbenchWindow window;
    window.show();
    if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1) window.openLog(arguments.at(1));
    return QApplication::exec();
}
