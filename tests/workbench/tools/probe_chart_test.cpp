// The probe chart against kilnwise-calc: for every case of the table, each
// curve's points are the cells `kilnwise-calc table --csv` prints for the
// same ranges and conditions, a failure is its words and marks its range,
// and the current reading is marked at the single calculation's carbon
// potential; hovering reads off, and the exports draw.

#include "support/number_formats.h"
#include "calc/number_text.h"
#include "workbench/chart/chart_model_view.h"
#include "workbench/tools/chart_agreement.h"
#include "workbench/tools/panel_texts.h"
#include "workbench/tools/probe_chart_panel.h"
#include "workbench/tools/probe_chart_run.h"
#include "workbench/tools/probe_tools_view.h"
#include "workbench/tools/tool_field.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <tuple>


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
    {"temperatures beyond the model in degrees F", "1000:1100:50", "2000:2200:100", With("0.2"), {true, false}},
};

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

        const std::optional<std::string> disagreement = ChartDisagreement(view, c.units, c.format);
        QVERIFY2(!disagreement, disagreement ? disagreement->c_str() : "");
        // A refusal marks the range it concerns, unless it is the CO's.
        if (panel->chart()->model().series.empty()) {
            QVERIFY(panel->probeRange()->failed() || panel->temperatureRange()->failed() ||
                    panel->messagesText().startsWith(QLatin1String("CO:")));
        } else {
            QVERIFY(!panel->probeRange()->failed() && !panel->temperatureRange()->failed());
        }
    }

    // A range's first value beyond the model's is said as typed, with the
    // model's bounds in the range's unit and the user's decimal symbol.
    void aRangeBeyondTheModelIsSaidInItsUnit_data() {
        QTest::addColumn<QString>("temperatures");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("said");
        QTest::newRow("degrees F") << "2000:2200:100" << false
                                   << "warning: Temperatures: 2100 °F lies outside 1292 to 2012 °F where the probe "
                                      "and the carbon potential model hold";
        QTest::newRow("degrees F, comma decimals")
            << "2000:2200:100,5" << true
            << "warning: Temperatures: 2100,5 °F lies outside 1292 to 2012 °F where the probe and the carbon "
               "potential model hold";
    }
    void aRangeBeyondTheModelIsSaidInItsUnit() {
        QFETCH(QString, temperatures);
        QFETCH(bool, comma);
        QFETCH(QString, said);
        const NumberFormat format = comma ? Comma : Point;
        ProbeToolsView view(UnitsPreference{true, false}, format);
        Enter(view, comma ? With("0,2", 0, "0,15") : With("0.2"));
        ProbeChartPanel* panel = view.probeChartPanel();
        panel->probeRange()->edit()->setText(QStringLiteral("1000:1100:50"));
        panel->temperatureRange()->edit()->setText(temperatures);
        QCOMPARE(panel->messagesText(), said);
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

    // The subtitle writes the CO as a person does: read in percent, it is
    // the fraction it stands for ("0.2"), not the conversion's "20E-2".
    void subtitleWritesTheCoAsAFraction() {
        ConditionFields fields;
        fields.percent = "0.15";
        fields.probe = "1049";
        fields.temperature = "800";
        for (const auto& [co, units, subtitle] :
             {std::tuple{"20", UnitsPreference{false, true}, "CO partial pressure 0.2, alloy (None)"},
              std::tuple{"0.2", UnitsPreference{}, "CO partial pressure 0.2, alloy (None)"},
              std::tuple{".315", UnitsPreference{}, "CO partial pressure .315, alloy (None)"},
              std::tuple{"31.5", UnitsPreference{true, true}, "CO partial pressure 0.315, alloy (None)"}}) {
            fields.co = co;
            const ProbeChartOutcome outcome = RunProbeChart(fields, "1000:1100:50", "800", units, Point);
            QVERIFY2(outcome.model, co);
            QCOMPARE(QString::fromStdString(outcome.model->subtitle), QString::fromUtf8(subtitle));
        }
    }
};

QTEST_MAIN(ProbeChartTest)
#include "probe_chart_test.moc"
