// The run's limits in the window: a band typed or around a setpoint
// column gives the statistics of the processed log in the panel, the rows
// out of band shaded on the chart; a band that does not read says why;
// File > Report... writes the PDF with the figures the command line's
// report gives for the same choices.

#include "workbench/window/workbench_window.h"

#include "atmosphere/files/checked_file_source.h"
#include "atmosphere/files/input_file.h"
#include "atmosphere/run_report/band.h"
#include "atmosphere/run_report/run_report.h"
#include "workbench/chart/log_chart_view.h"
#include "workbench/mapping/mapping_panel.h"
#include "workbench/report/limits_panel.h"
#include "workbench/report/run_report_controller.h"
#include "workbench/window/log_view.h"
#include "workbench/window/processing_controller.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kilnwise::workbench;
namespace atmosphere = kilnwise::atmosphere;

namespace {

// 08:00 to 10:15: 1100 mV (about 0.68 %C) for an hour, 1150 mV (about
// 1.39 %C) from 09:00 for an hour, a failed row, and a setpoint column.
const char HandLog[] =
    "time,probe_mv,temp_c,CP SP\n"
    "2026-03-04 08:00:00,1100,925,0.7\n"
    "2026-03-04 08:30:00,1100,925,0.7\n"
    "2026-03-04 09:00:00,1150,925,0.7\n"
    "2026-03-04 10:00:00,n/a,925,0.7\n"
    "2026-03-04 10:15:00,1100,925,1.4\n";

} // namespace

class RunReportViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aTypedBandGivesTheFiguresAndShadesTheRowsOutOfIt();
    void aBandAroundTheSetpointColumn();
    void aBandThatDoesNotReadSaysWhy();
    void theReportHoldsTheCommandLinesFigures();
    void theBandsExamplesUseTheDecimalSymbolTheFieldsRead_data();
    void theBandsExamplesUseTheDecimalSymbolTheFieldsRead();
    void theFiguresTableShowsTemperaturesInTheUnitTheUserReads();
    void markedRowsAreSaidAsTakenOrLeftOut();

private:
    QString writeLog(const QByteArray& bytes = HandLog) {
        const QString path = folder_.filePath(QStringLiteral("hand.csv"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
        return path;
    }
    bool openAndProcess(WorkbenchWindow& window, const QByteArray& bytes = HandLog) {
        if (!window.openLog(writeLog(bytes))) return false;
        QSignalSpy made(window.logView()->runReport(), &RunReportController::reportMade);
        window.logView()->process();
        return made.wait(20000);
    }
    // The statistics of the band typed, once made.
    bool countWith(WorkbenchWindow& window, const QString& carbonBand) {
        LimitsPanel* panel = window.logView()->runReport()->panel();
        panel->carbonBand()->setText(carbonBand);
        QSignalSpy made(window.logView()->runReport(), &RunReportController::reportMade);
        QTest::keyClick(panel->carbonBand(), Qt::Key_Return);
        return made.wait(20000);
    }

    QTemporaryDir settings_;
    QTemporaryDir folder_;
};

void RunReportViewTest::initTestCase() {
    QVERIFY(settings_.isValid());
    QVERIFY(folder_.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
}

void RunReportViewTest::aTypedBandGivesTheFiguresAndShadesTheRowsOutOfIt() {
    WorkbenchWindow window;
    QVERIFY(openAndProcess(window));
    // Without a band: the figures of the run, no shading.
    LimitsPanel* panel = window.logView()->runReport()->panel();
    QVERIFY2(panel->summaryText().contains(QStringLiteral("duration 2 h 15 min")), qPrintable(panel->summaryText()));
    QVERIFY(window.logView()->chartView()->model().regions.empty());

    QVERIFY(countWith(window, QStringLiteral("0.6:1.0")));
    QVERIFY2(panel->summaryText().contains(QStringLiteral("in band 1 h")), qPrintable(panel->summaryText()));
    QVERIFY(panel->summaryText().contains(QStringLiteral("out of band 1 h")));
    // Row 3 (09:00, 1.39 %C) is out until row 4's 10:00: shaded from 1 h
    // to 2 h after the first row; row 4 failed, rows 1, 2 and 5 are in.
    const atmosphere::ChartModel& model = window.logView()->chartView()->model();
    QCOMPARE(model.regions.size(), std::size_t{1});
    const atmosphere::ChartRegion& region = model.regions.front();
    QCOMPARE(QString::fromStdString(region.name), QStringLiteral("Carbon potential out of band"));
    std::vector<std::pair<double, double>> shaded;
    for (std::size_t i = 0; i + 1 < region.boundary.size(); ++i) {
        if (region.boundary[i].y == model.left.scale.low && region.boundary[i + 1].y == model.left.scale.low) {
            shaded.push_back({static_cast<double>(region.boundary[i].x), static_cast<double>(region.boundary[i + 1].x)});
        }
    }
    const std::vector<std::pair<double, double>> expected = {{3600, 7200}};
    QCOMPARE(shaded, expected);

    // Other choices forget the figures and the shading, as they do the output.
    QComboBox* decimal = window.logView()->mappingPanel()->decimalBox();
    QVERIFY(decimal->count() > 1);
    const int before = decimal->currentIndex();
    QTest::keyClick(decimal, before + 1 < decimal->count() ? Qt::Key_Down : Qt::Key_Up);
    QVERIFY(decimal->currentIndex() != before);
    QVERIFY(panel->summaryText().isEmpty());
    QVERIFY(window.logView()->chartView()->model().regions.empty());

    // So does another log.
    QVERIFY(openAndProcess(window));
    QVERIFY(countWith(window, QStringLiteral("0.6:1.0")));
    QVERIFY(!window.logView()->chartView()->model().regions.empty());
    QVERIFY(window.openLog(writeLog()));
    QVERIFY(panel->summaryText().isEmpty());
    QVERIFY(window.logView()->chartView()->model().regions.empty());
}

void RunReportViewTest::aBandAroundTheSetpointColumn() {
    WorkbenchWindow window;
    QVERIFY(openAndProcess(window));
    LimitsPanel* panel = window.logView()->runReport()->panel();
    const int column = panel->carbonSource()->findText(QStringLiteral("CP SP"));
    QVERIFY(column > 0);
    panel->carbonSource()->setCurrentIndex(column);
    // 0.7 ± 0.05: the hour at 0.68 %C in band, the hour at 1.39 %C out.
    QVERIFY(countWith(window, QStringLiteral("0.05")));
    QVERIFY2(panel->summaryText().contains(QStringLiteral("in band 1 h")), qPrintable(panel->summaryText()));
    QVERIFY(panel->summaryText().contains(QStringLiteral("out of band 1 h")));
}

void RunReportViewTest::aBandThatDoesNotReadSaysWhy() {
    WorkbenchWindow window;
    QVERIFY(openAndProcess(window));
    LimitsPanel* panel = window.logView()->runReport()->panel();
    panel->carbonBand()->setText(QStringLiteral("1.0:0.6"));
    QTest::keyClick(panel->carbonBand(), Qt::Key_Return);
    QVERIFY2(panel->summaryText().contains(QStringLiteral("low limit lies above its high limit")),
             qPrintable(panel->summaryText()));
}

// The statistics line says how many marked rows its figures took and how
// many it left out as probe faults; a run without any says nothing of them.
void RunReportViewTest::markedRowsAreSaidAsTakenOrLeftOut() {
    WorkbenchWindow window;
    QVERIFY(openAndProcess(window));
    LimitsPanel* panel = window.logView()->runReport()->panel();
    QVERIFY2(!panel->summaryText().contains(QStringLiteral("marked")), qPrintable(panel->summaryText()));
    QVERIFY(openAndProcess(window, "time,probe_mv,temp_c\n08:00,1100,925\n08:30,-999,925\n09:00,1100,650\n"
                                   "09:30,1150,925\n"));
    QVERIFY2(panel->summaryText().contains(QStringLiteral("marked rows taken 1")), qPrintable(panel->summaryText()));
    QVERIFY2(panel->summaryText().contains(QStringLiteral("probe faults left out 1")), qPrintable(panel->summaryText()));
}

void RunReportViewTest::theReportHoldsTheCommandLinesFigures() {
    WorkbenchWindow window;
    QVERIFY(openAndProcess(window));
    QVERIFY(countWith(window, QStringLiteral("0.6:1.0")));
    QAction* report = window.findChild<QAction*>(QStringLiteral("reportAction"));
    QVERIFY(report != nullptr);
    QVERIFY(report->isEnabled());

    const QString pdf = folder_.filePath(QStringLiteral("hand-report.pdf"));
    QSignalSpy written(window.logView()->runReport(), &RunReportController::reportWritten);
    window.logView()->runReport()->writeReport(pdf);
    QVERIFY(written.wait(20000));

    // The command line's report of the same log with the same choices.
    const QString log = window.logView()->logPath();
    atmosphere::RunReportRequest request;
    request.logName = "hand.csv";
    request.options.columns = window.logView()->mappingPanel()->choices().columns;
    request.statistics.carbonBand =
        std::get<atmosphere::BandChoice>(atmosphere::ReadBand(atmosphere::BandQuantity::Carbon, "0.6:1.0", {}));
    const int fd = atmosphere::OpenInputFile(log.toStdString());
    QVERIFY(fd >= 0);
    atmosphere::RunReport expected;
    {
        atmosphere::CheckedFileSource source(fd, "hand.csv");
        expected = atmosphere::RunLogReport(source, request);
    }
    atmosphere::CloseInputFile(fd);
    const auto made = window.logView()->runReport()->lastReport();
    QVERIFY(made != nullptr);
    QCOMPARE(made->figures.size(), expected.figures.size());
    for (std::size_t i = 0; i < expected.figures.size(); ++i) {
        QCOMPARE(made->figures[i].quantity, expected.figures[i].quantity);
        QCOMPARE(made->figures[i].value, expected.figures[i].value);
    }
    QCOMPARE(made->checksum, expected.checksum);

    QVERIFY(QFile(pdf).size() > 0);
#ifdef Q_OS_WIN
    QSKIP("pdftotext is a program of the Linux host; the PDF's text is read on Linux");
#endif
    // The PDF's text holds them, and the failed row with its line.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY2(text.waitForFinished(20000), "pdftotext (poppler-utils) is needed");
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    for (const atmosphere::ReportFigure& figure : expected.figures) {
        QVERIFY2(shown.contains(QString::fromStdString(figure.quantity)), figure.quantity.c_str());
        QVERIFY2(shown.contains(QString::fromStdString(figure.value)), figure.value.c_str());
    }
    QVERIFY(shown.contains(QStringLiteral("line 5: probe: 'n/a'")));
    QVERIFY(shown.contains(QString::fromStdString(expected.checksum)));
}

void RunReportViewTest::theBandsExamplesUseTheDecimalSymbolTheFieldsRead_data() {
    QTest::addColumn<char>("decimal");
    QTest::addColumn<QString>("example");  // the band's placeholder
    QTest::addColumn<QString>("band");     // a band typed as the example writes it
    QTest::newRow("point") << '.' << QStringLiteral("none; or 0.75:0.85 or 0.80±0.05") << QStringLiteral("0.75:0.85");
    QTest::newRow("comma") << ',' << QStringLiteral("none; or 0,75:0,85 or 0,80±0,05") << QStringLiteral("0,75:0,85");
}

// The examples a band field shows are written as the field reads them: a
// band typed after the example is read.
void RunReportViewTest::theBandsExamplesUseTheDecimalSymbolTheFieldsRead() {
    QFETCH(char, decimal);
    QFETCH(QString, example);
    QFETCH(QString, band);
    LimitsPanel panel;
    panel.setNumberFormat(kilnwise::NumberFormat{decimal});
    QCOMPARE(panel.carbonBand()->placeholderText(), example);
    QVERIFY(panel.carbonBand()->toolTip().contains(example.mid(9, 9)));
    panel.carbonBand()->setText(band);
    kilnwise::atmosphere::StatisticsChoice choice;
    QString error;
    QVERIFY2(panel.statisticsChoice(choice, error), qPrintable(error));
    QVERIFY(choice.carbonBand.has_value());
}

// The run's figures as the table shows them: a temperature in the unit of
// the View menu, the others as the report writes them.
void RunReportViewTest::theFiguresTableShowsTemperaturesInTheUnitTheUserReads() {
    struct Case {
        kilnwise::atmosphere::ReportFigure figure;
        bool fahrenheit;
        char decimal;
        QString value, unit;
    };
    const Case cases[] = {
        {{"min_temp", "925", "degC"}, false, '.', QStringLiteral("925"), QStringLiteral("°C")},
        {{"min_temp", "925", "degC"}, true, '.', QStringLiteral("1697"), QStringLiteral("°F")},
        {{"max_temp", "925,5", "degC"}, true, ',', QStringLiteral("1697,9"), QStringLiteral("°F")},
        {{"min_carbon", "0,812", "%C"}, true, ',', QStringLiteral("0,812"), QStringLiteral("%C")},
        {{"rows", "17", ""}, true, '.', QStringLiteral("17"), QString()},
    };
    for (const Case& c : cases) {
        const auto [value, unit] = FigureInUnits(c.figure, UnitsPreference{c.fahrenheit, false}, kilnwise::NumberFormat{c.decimal});
        QCOMPARE(value, c.value);
        QCOMPARE(unit, c.unit);
    }
}

QTEST_MAIN(RunReportViewTest)
#include "run_report_view_test.moc"
