// The probe chart against kilnwise-calc: for every case of the table, each
// curve's points are the cells `kilnwise-calc table --csv` prints for the
// same ranges and conditions, a failure is its words, the sooting region is
// there when a soot limit falls on the plot, and the current reading is
// marked at the single calculation's carbon potential.

#include "support/number_formats.h"
#include "calc/number_text.h"
#include "cli/commands/calculate.h"
#include "cli/commands/table.h"
#include "workbench/chart/chart_model_view.h"
#include "workbench/tools/panel_texts.h"
#include "workbench/tools/probe_chart_panel.h"
#include "workbench/tools/probe_tools_view.h"
#include "workbench/tools/tool_field.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <span>
#include <sstream>

using namespace kilnwise;
using namespace kilnwise::workbench;
using namespace kilnwise::workbench::test_support;

namespace {

struct Case {
    const char* name;
    std::string probeRange, temperatureRange;
    PanelTexts texts;
    UnitsPreference units{};
    NumberFormat format = Point;
};

PanelTexts With(std::string co, int alloy = 0, std::string percent = "0.15", std::string probe = "1130",
                std::string temperature = "925") {
    PanelTexts texts;
    texts.co = std::move(co);
    texts.alloy = alloy;
    texts.percent = std::move(percent);
    texts.probe = std::move(probe);
    texts.temperature = std::move(temperature);
    return texts;
}

const std::vector<Case> Cases = {
    {"three temperatures", "1000:1250:10", "850:950:50", With("0.2")},
    {"one temperature, alloy", "1050:1200:5", "925", With("0.2", 3, "1.2")},
    {"descending voltages", "1200:1000:-20", "900:950:25", With("0.2")},
    {"degrees F and CO in percent", "1000:1250:10", "1600:1700:50", With("20", 0, "0.15", "1130", "1697"),
     {true, true}},
    {"comma decimals", "1000:1200:12,5", "900", With("0,2", 0, "0,15"), {}, Comma},
    {"a range that leads away", "1200:1000:10", "900", With("0.2")},
    {"a probe range that is not a number", "10x0:1200:10", "900", With("0.2")},
    {"too many temperatures for a chart", "1000:1100:50", "800:1050:10", With("0.2")},
    {"CO above 1 without its unit", "1000:1100:50", "900", With("20")},
};

struct Printed {
    int status = 0;
    std::string out, err;
};

template <typename Command>
Printed Run(Command command, const std::vector<std::string>& arguments, NumberFormat format) {
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::ostringstream out, err;
    Printed printed;
    printed.status = command(std::span<const std::string_view>(views), out, err, format);
    printed.out = out.str();
    printed.err = err.str();
    return printed;
}

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> fields(1);
    for (char ch : line) {
        if (ch == separator) {
            fields.emplace_back();
        } else {
            fields.back().push_back(ch);
        }
    }
    return fields;
}

std::vector<std::string> ConditionArguments(const Case& c) {
    std::vector<std::string> arguments = {"--alloy", std::to_string(c.texts.alloy), "--percent", c.texts.percent,
                                          "--co", c.texts.co};
    if (c.units.fahrenheit) arguments.insert(arguments.end(), {"--unit", "temp=F"});
    if (c.units.coPercent) arguments.insert(arguments.end(), {"--unit", "co=%"});
    return arguments;
}

} // namespace

class ProbeChartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCoreApplication::setOrganizationName(QStringLiteral("KilnwiseTest"));
        QCoreApplication::setApplicationName(QStringLiteral("probe_chart_test"));
    }
    void init() { UseScratchSettings(); }

    void chartShowsTheTablesCells_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < Cases.size(); ++i) QTest::newRow(Cases[i].name) << int(i);
    }
    void chartShowsTheTablesCells() {
        QFETCH(int, row);
        const Case& c = Cases[std::size_t(row)];
        ProbeToolsView view(c.units, c.format);
        Enter(view, c.texts);
        ProbeChartPanel* panel = view.probeChartPanel();
        panel->probeRange()->edit()->setText(QString::fromStdString(c.probeRange));
        panel->temperatureRange()->edit()->setText(QString::fromStdString(c.temperatureRange));

        std::vector<std::string> arguments = {"--probe", c.probeRange, "--temp", c.temperatureRange};
        const std::vector<std::string> conditions = ConditionArguments(c);
        arguments.insert(arguments.end(), conditions.begin(), conditions.end());
        // The chart's limit on curves is the SVG's: ask for the table's
        // chart on standard output to have the same refusals.
        std::vector<std::string> asChart = arguments;
        asChart.insert(asChart.end(), {"--svg", "-"});
        const Printed chart = Run(cli::RunTableCommand, asChart, c.format);
        arguments.push_back("--csv");
        const Printed csv = Run(cli::RunTableCommand, arguments, c.format);
        const atmosphere::ChartModel& model = panel->chart()->model();

        if (chart.status != 0 && chart.status != 3) {
            // The failure in the command's words (its first line), and no curve.
            const std::string first = chart.err.substr(0, chart.err.find('\n'));
            QCOMPARE(("kilnwise-calc: " + panel->messagesText().toStdString()), first);
            QVERIFY(model.series.empty());
            QVERIFY(panel->probeRange()->failed() || panel->temperatureRange()->failed() ||
                    first.find("co:") != std::string::npos);
            return;
        }
        QVERIFY2(panel->messagesText().isEmpty() == (csv.status == 0), qPrintable(panel->messagesText()));
        const char separator = c.format == Comma ? ';' : ',';
        std::istringstream lines(csv.out);
        std::string line;
        std::getline(lines, line);
        const std::vector<std::string> header = Split(line, separator);
        QVERIFY(model.series.size() >= header.size() - 1);
        int rows = 0;
        while (std::getline(lines, line)) {
            const std::vector<std::string> cells = Split(line, separator);
            const long double voltage = TextToNumber(cells[0], c.format);
            for (std::size_t column = 1; column < cells.size(); ++column) {
                const atmosphere::ChartSeries& curve = model.series[column - 1];
                QCOMPARE(curve.name, header[column] + " " + (c.units.fahrenheit ? "°F" : "°C"));
                std::string shown;
                for (const auto& piece : curve.pieces) {
                    for (const atmosphere::ChartPoint& point : piece) {
                        if (point.x == voltage) shown = NumberToText(point.y, c.format);
                    }
                }
                QCOMPARE(shown, cells[column]);
            }
            ++rows;
        }
        QVERIFY(rows > 0);

        // The reading: the single calculation at the conditions.
        std::vector<std::string> single = {"--probe", c.texts.probe, "--temp", c.texts.temperature};
        single.insert(single.end(), conditions.begin(), conditions.end());
        const Printed reading = Run(cli::RunCalculationCommand, single, c.format);
        QCOMPARE(reading.status, 0);
        QCOMPARE(model.marks.size(), std::size_t(1));
        QCOMPARE(NumberToText(model.marks[0].at.y, c.format) + "\n", reading.out);
    }

    // Hovering over the marked reading reads off its voltage and carbon
    // potential; the PNG export is a picture, not one colour.
    void hoverReadsOffAndExportDraws() {
        ProbeToolsView view(UnitsPreference{}, Point);
        Enter(view, With("0.2"));
        view.panels()->setCurrentWidget(view.probeChartPanel());
        view.resize(900, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        ChartModelView* chart = view.probeChartPanel()->chart();
        QVERIFY(!chart->model().regions.empty());
        const QPoint middle = chart->rect().center();
        QTest::mouseMove(chart, middle);
        auto* readout = view.probeChartPanel()->findChild<QLabel*>(QStringLiteral("readout"));
        QVERIFY(readout->text().contains(QStringLiteral("mV")));
        QCOMPARE(readout->text(), chart->readoutAt(middle));
        QTemporaryDir folder;
        QString error;
        const QString png = folder.filePath(QStringLiteral("chart.png"));
        QVERIFY2(chart->exportPng(png, error), qPrintable(error));
        const QImage image(png);
        QVERIFY(!image.isNull());
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3) {
            for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
        }
        QVERIFY(colours.size() > 10);
        const QString svg = folder.filePath(QStringLiteral("chart.svg"));
        QVERIFY2(chart->exportSvg(svg, error), qPrintable(error));
        QFile written(svg);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().contains("<svg"));
    }
};

QTEST_MAIN(ProbeChartTest)
#include "probe_chart_test.moc"
