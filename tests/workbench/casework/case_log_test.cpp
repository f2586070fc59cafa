// The case view on the log in the log view: processed, its figures are
// those of `kilnwise-calc case LOG` with the same reading; followed while a
// test writer appends rows, the depth grows with each block, and the time
// it forecasts for the wanted depth at steady conditions is the time a
// log held that long reaches it.

#include "cli/commands/case.h"
#include "workbench/casework/case_runner.h"
#include "workbench/casework/case_view.h"
#include "workbench/casework/recipe_table.h"
#include "workbench/follow/follow_controller.h"
#include "workbench/tools/tool_field.h"
#include "workbench/window/log_view.h"
#include "workbench/window/processing_controller.h"
#include "workbench/window/workbench_window.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <sstream>

using namespace kilnwise;
using namespace kilnwise::workbench;

namespace {

struct Command {
    int status = 0;
    std::string out, err;
};

Command RunCommand(const std::vector<std::string>& words) {
    std::vector<std::string_view> views(words.begin(), words.end());
    std::ostringstream out, err;
    const int status = cli::RunCaseCommand(views, out, err, NumberFormat{'.'});
    return {status, out.str(), err.str()};
}

// Rows of a steady furnace, one a minute from 06:00 of a day, from row
// first to row last (excluded).
QByteArray SteadyRows(int first, int last) {
    QByteArray rows;
    for (int minute = first; minute < last; ++minute) {
        char line[96];
        const int at = 6 * 60 + minute;
        std::snprintf(line, sizeof line, "2026-12-%02d %02d:%02d:00,1100.0,925,0.20\n", 15 + at / 1440, at / 60 % 24, at % 60);
        rows += line;
    }
    return rows;
}

const QByteArray Header = "time,probe (mV),temp (°C),co (atm)\n";

bool Write(const QString& path, const QByteArray& text, QIODevice::OpenMode mode) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | mode) && file.write(text) == text.size() && file.flush();
}

void SetField(CaseView& view, const char* name, const QString& text) {
    QLineEdit* edit = view.field(QLatin1String(name))->edit();
    edit->setText(text);
    emit edit->textEdited(text);
}

bool Settle(CaseView& view) {
    for (int i = 0; i < 4000 && view.runner()->busy(); ++i) QTest::qWait(5);
    return !view.runner()->busy();
}

std::vector<std::string> LogWords(const QString& log) {
    return {log.toStdString(), "--steel", "0.20", "--beta", "1.2e-5cm/s", "--limit", "0.35", "--diffusivity",
            "tibbetts", "--depth", "0.3mm"};
}

// The figure of a --csv line ("case_depth,0.62,mm").
double CsvFigure(const std::string& csv, const std::string& quantity) {
    const auto at = csv.find("\n" + quantity + ",");
    if (at == std::string::npos) return -1;
    return std::stod(csv.substr(at + quantity.size() + 2));
}

} // namespace

class CaseLogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCoreApplication::setOrganizationName(QStringLiteral("KilnwiseCaseLogTest"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
    }

    void theProcessedLogsCaseIsTheCommandsAndItsForecastHolds() {
        const QString log = folder_.filePath("steady.csv");
        QVERIFY(Write(log, Header + SteadyRows(0, 121), QIODevice::Truncate));
        WorkbenchWindow window;
        CaseView& view = *window.caseView();
        SetField(view, "steel", "0.20");
        SetField(view, "beta", "1.2e-5");
        SetField(view, "limit", "0.35");
        SetField(view, "depth", "0.3");
        view.source()->setCurrentIndex(1);
        QVERIFY(Settle(view));
        QVERIFY(view.forecast()->text().contains("no log is processed"));
        // The recipe's inputs are greyed, the wanted depth is not.
        QVERIFY(!view.recipe()->isEnabled() && !view.field("boost")->isEnabled());
        QVERIFY(view.field("depth")->isEnabled());
        QVERIFY(window.openLog(log));
        QSignalSpy finished(window.logView()->controller(), &ProcessingController::finished);
        window.logView()->process();
        QVERIFY(finished.wait(60000));
        QVERIFY(Settle(view));
        QVERIFY(view.outcome() && view.outcome()->report);

        const Command command = RunCommand(LogWords(log));
        QCOMPARE(command.status, 0);
        QCOMPARE(view.figures()->text(), QString::fromStdString(command.out).trimmed());

        // Two hours at 925 °C give less than 0.3 mm: when, if it holds on?
        const auto& forecast = view.outcome()->forecast;
        QVERIFY(forecast && forecast->after);
        QVERIFY2(view.forecast()->text().contains(QString::fromStdString(view.outcome()->forecastClock)),
                 qPrintable(view.forecast()->text()));
        QVERIFY2(view.outcome()->forecastClock.starts_with("2026-12-1"), qPrintable(view.forecast()->text()));
        // A log that held the same conditions to that time (to the minute
        // past it) reaches the depth within a minute and the solver's error.
        const double reached = 7200 + *forecast->after;
        const int minutes = static_cast<int>(std::ceil(reached / 60)) + 1;
        const QString longer = folder_.filePath("longer.csv");
        QVERIFY(Write(longer, Header + SteadyRows(0, minutes + 1), QIODevice::Truncate));
        std::vector<std::string> words = LogWords(longer);
        words.push_back("--csv");
        const Command held = RunCommand(words);
        QCOMPARE(held.status, 0);
        const double heldReached = CsvFigure(held.out, "depth_reached_time") * 3600;
        QVERIFY2(std::abs(heldReached - reached) < 60 + 0.003 * reached,
                 qPrintable(QString("forecast %1 s, held log %2 s").arg(reached).arg(heldReached)));
    }

    void aFollowedLogsDepthGrowsWithEachBlock() {
        const QString log = folder_.filePath("growing.csv");
        QVERIFY(Write(log, Header + SteadyRows(0, 31), QIODevice::Truncate));
        WorkbenchWindow window;
        CaseView& view = *window.caseView();
        SetField(view, "steel", "0.20");
        SetField(view, "beta", "1.2e-5");
        SetField(view, "depth", "0.3");
        view.source()->setCurrentIndex(1);
        QVERIFY(window.openLog(log));
        window.logView()->setFollowing(true);
        QVERIFY(window.logView()->following());
        double before = 0;
        for (int block = 1; block <= 3; ++block) {
            const std::uint64_t rows = 31 + 30 * (block - 1);
            if (block > 1) QVERIFY(Write(log, SteadyRows(int(rows) - 30, int(rows)), QIODevice::Append));
            QTRY_VERIFY_WITH_TIMEOUT(view.outcome() && view.outcome()->report && view.outcome()->logRows == rows &&
                                         !view.runner()->busy(),
                                     20000);
            const double depth = view.outcome()->report->depth;
            QVERIFY2(depth > before, qPrintable(QString("block %1: %2 after %3").arg(block).arg(depth).arg(before)));
            before = depth;
            QVERIFY(view.forecast()->text().startsWith("Depth now"));
        }
        window.logView()->setFollowing(false);
        // The last block's case is the command's for the log as it stands.
        QCOMPARE(view.figures()->text(), QString::fromStdString(RunCommand(LogWords(log)).out).trimmed());
    }

    // The case tab opened only after the log view's run or followed block:
    // its case is that log's, as if it had been there to hear of it.
    void aCaseViewMadeLaterTakesUpTheLastLog_data() {
        QTest::addColumn<bool>("follow");
        QTest::newRow("processed") << false;
        QTest::newRow("followed") << true;
    }

    void aCaseViewMadeLaterTakesUpTheLastLog() {
        QFETCH(bool, follow);
        const QString log = folder_.filePath("later.csv");
        QVERIFY(Write(log, Header + SteadyRows(0, 61), QIODevice::Truncate));
        WorkbenchWindow window;
        QVERIFY(window.openLog(log));
        if (follow) {
            QSignalSpy block(window.logView()->followController(), &FollowController::progressed);
            window.logView()->setFollowing(true);
            QVERIFY(block.wait(20000));
        } else {
            QSignalSpy finished(window.logView()->controller(), &ProcessingController::finished);
            window.logView()->process();
            QVERIFY(finished.wait(60000));
        }
        QVERIFY2(window.findChild<CaseView*>() == nullptr, "the case view was made before its tab was opened");
        CaseView& view = *window.caseView();
        SetField(view, "steel", "0.20");
        SetField(view, "beta", "1.2e-5");
        SetField(view, "limit", "0.35");
        SetField(view, "depth", "0.3");
        view.source()->setCurrentIndex(1);
        QTRY_VERIFY_WITH_TIMEOUT(view.outcome() && view.outcome()->report && view.outcome()->logRows == 61 &&
                                     !view.runner()->busy(),
                                 20000);
        window.logView()->setFollowing(false);
        QCOMPARE(view.figures()->text(), QString::fromStdString(RunCommand(LogWords(log)).out).trimmed());
    }

private:
    QTemporaryDir settings_, folder_;
};

QTEST_MAIN(CaseLogTest)
#include "case_log_test.moc"
