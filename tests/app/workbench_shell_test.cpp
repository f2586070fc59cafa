// Kilnwise Workbench's start-up, run on the application object as its
// main() makes it: its own icon, its settings store, its name on the error
// box, and the one log it takes from the command line.

#include "app/application.h"
#include "app/command_line_arguments.h"
#include "app/workbench_identity.h"
#include "message_box_watcher.h"

#include <QIcon>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <optional>
#include <stdexcept>

using OptionalPath = std::optional<QString>;
Q_DECLARE_METATYPE(OptionalPath)

class WorkbenchShellTest : public QObject {
    Q_OBJECT

private slots:
    void iconIsItsOwnInBothSizes();
    void settingsAreKeptUnderKilnwiseWorkbench();
    void errorBoxIsCaptionedKilnwiseWorkbench();
    void logFileToOpen_data();
    void logFileToOpen();
    void moreThanOneLogIsRefusedNamingEach();
};

void WorkbenchShellTest::iconIsItsOwnInBothSizes() {
    const QIcon icon = QApplication::windowIcon();
    const QIcon windowProgramIcon(QStringLiteral(":/icons/kilnwise-32.png"));
    for (int side : {16, 32}) {
        QVERIFY2(icon.availableSizes().contains(QSize(side, side)), "icon image is not compiled in");
        const QImage image = icon.pixmap(side, side).toImage();
        QCOMPARE(image.size(), QSize(side, side));
        // A drawn picture on a transparent ground.
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(image.pixelColor(side / 2, side / 2).alpha(), 255);
    }
    // Told apart from the Kilnwise window in a task bar.
    QVERIFY(!windowProgramIcon.isNull());
    QVERIFY(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32) !=
            windowProgramIcon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32));
}

void WorkbenchShellTest::settingsAreKeptUnderKilnwiseWorkbench() {
    // The last two parts of the store's path, a file on Linux, a registry
    // key on Windows, are what the manual page tells users to look for.
    const QSettings settings;
    QStringList parts = settings.fileName().split(QRegularExpression(QStringLiteral("[/\\\\]")));
    QVERIFY2(parts.size() >= 2, qPrintable(settings.fileName()));
    parts.last().remove(QRegularExpression(QStringLiteral("\\.conf$")));
    QCOMPARE(parts.mid(parts.size() - 2), (QStringList{QStringLiteral("Kilnwise"), QStringLiteral("Kilnwise Workbench")}));
}

void WorkbenchShellTest::errorBoxIsCaptionedKilnwiseWorkbench() {
    MessageBoxWatcher watcher;
    const int exitCode = kilnwise::app::RunMainWindow([]() -> std::unique_ptr<QWidget> {
        throw std::runtime_error("The log view could not be made.");
    });
    QCOMPARE(exitCode, 1);
    QVERIFY2(watcher.Seen().has_value(), "no error box was shown");
    QCOMPARE(watcher.Seen()->title, QStringLiteral("Kilnwise Workbench"));
    QCOMPARE(watcher.Seen()->text, QStringLiteral("The log view could not be made."));
}

void WorkbenchShellTest::logFileToOpen_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<OptionalPath>("expected");
    QTest::newRow("none") << QStringList() << OptionalPath();
    QTest::newRow("one") << QStringList{QStringLiteral("furnace-log.csv")} << OptionalPath(QStringLiteral("furnace-log.csv"));
    // Taken whole, whatever it holds: the log view reports a file it cannot open.
    QTest::newRow("spaces and letters beyond ASCII")
        << QStringList{QStringLiteral("Pec 2/zóna_č 1.csv")} << OptionalPath(QStringLiteral("Pec 2/zóna_č 1.csv"));
    QTest::newRow("looks like an option") << QStringList{QStringLiteral("-reverse")} << OptionalPath(QStringLiteral("-reverse"));
}

void WorkbenchShellTest::logFileToOpen() {
    QFETCH(QStringList, arguments);
    QFETCH(OptionalPath, expected);
    QCOMPARE(kilnwise::app::LogFileToOpen(arguments), expected);
}

void WorkbenchShellTest::moreThanOneLogIsRefusedNamingEach() {
    try {
        kilnwise::app::LogFileToOpen({QStringLiteral("a.csv"), QStringLiteral("zóna, 2.csv")});
        QFAIL("two logs were accepted");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("Kilnwise Workbench opens one log at a time; it was given 2: 'a.csv', 'zóna, 2.csv'."));
    }
}

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    kilnwise::app::KilnwiseApplication app(argc, argv, kilnwise::app::WorkbenchIdentity());
    WorkbenchShellTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "workbench_shell_test.moc"
