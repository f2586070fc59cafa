// What the probe tools keep between runs, read back from settings files the
// test writes: every value is checked (a file edited by hand holds
// anything), the texts come back meaning what they meant whatever the
// decimal symbol and the units of either run, the chart's temperatures
// included, and a change of units in the View menu reaches the tools at
// once.

#include "support/number_formats.h"
#include "workbench/chart/chart_model_view.h"
#include "workbench/settings/units_preference.h"
#include "workbench/tools/conditions_box.h"
#include "workbench/tools/oxygen_panel.h"
#include "workbench/tools/panel_texts.h"
#include "workbench/tools/probe_chart_panel.h"
#include "workbench/tools/probe_tools_view.h"
#include "workbench/tools/setpoint_panel.h"
#include "workbench/tools/tool_field.h"
#include "workbench/window/workbench_window.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace kilnwise;
using namespace kilnwise::workbench;
using namespace kilnwise::workbench::test_support;

namespace {

QLineEdit* Edit(const ProbeToolsView& view, const char* input) {
    return view.findChild<QLineEdit*>(QLatin1String(input));
}

QString TextOf(const ProbeToolsView& view, const char* input) { return Edit(view, input)->text(); }

// The label that names a field, with its unit.
QString LabelOf(const ProbeToolsView& view, const char* input) {
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        if (label->buddy() == Edit(view, input)) return label->text();
    }
    return {};
}

QString InSymbol(QString text, NumberFormat format) {
    return text.replace(QLatin1Char('.'), QLatin1Char(format.decimalSymbol));
}

// The names of the probe chart's temperature curves ("900 °C").
QStringList CurveNames(const ProbeToolsView& view) {
    QStringList names;
    for (const auto& series : view.probeChartPanel()->chart()->model().series) {
        const QString name = QString::fromStdString(series.name);
        if (name.endsWith(QStringLiteral("°C")) || name.endsWith(QStringLiteral("°F"))) names << name;
    }
    return names;
}

} // namespace

class ProbeToolsSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCoreApplication::setOrganizationName(QStringLiteral("KilnwiseTest"));
        QCoreApplication::setApplicationName(QStringLiteral("probe_tools_settings_test"));
        // A settings file of the test's own, which it writes by hand.
        QVERIFY(settingsFolder_.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
    }
    void init() { QSettings().clear(); }

    // Each value as a settings file may hold it; one that is not a value
    // the program writes is the default, the same for every part that reads
    // it: the preference, the labels and the texts' conversion agree.
    void everyStoredValueIsCheckedOnReading_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<int>("alloy");
        QTest::addColumn<int>("oxygenUnit");
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("temperature");

        QTest::newRow("fahrenheit=2 in both places")
            << QByteArray("[units]\nfahrenheit=2\n[probeTools]\nfahrenheit=2\ntemp=925\n") << false << 0 << 0 << 0
            << "925";
        QTest::newRow("fahrenheit=2 for the texts, a valid preference")
            << QByteArray("[units]\nfahrenheit=true\n[probeTools]\nfahrenheit=2\ntemp=925\n") << true << 0 << 0 << 0
            << "1697";
        QTest::newRow("indices past the lists") << QByteArray("[probeTools]\nalloy=99\no2-unit=3\npanel=5\n") << false
                                                << 0 << 0 << 0 << "800";
        QTest::newRow("negative, fraction, text")
            << QByteArray("[probeTools]\nalloy=-1\no2-unit=1.5\npanel=x\n") << false << 0 << 0 << 0 << "800";
        QTest::newRow("values as written are read")
            << QByteArray("[units]\nfahrenheit=true\n[probeTools]\nalloy=8\no2-unit=2\npanel=4\nfahrenheit=false\n"
                          "temp=925\n")
            << true << 8 << 2 << 4 << "1697";
        QTest::newRow("1 and 0") << QByteArray("[units]\nfahrenheit=1\n[probeTools]\nfahrenheit=0\ntemp=925\n")
                                 << true << 0 << 0 << 0 << "1697";
    }
    void everyStoredValueIsCheckedOnReading() {
        QFETCH(QByteArray, file);
        QFETCH(bool, fahrenheit);
        QFETCH(int, alloy);
        QFETCH(int, oxygenUnit);
        QFETCH(int, panel);
        QFETCH(QString, temperature);
        writeSettingsFile(file);
        if (QTest::currentTestFailed()) return;

        QCOMPARE(LoadUnitsPreference().fahrenheit, fahrenheit);
        ProbeToolsView view(LoadUnitsPreference(), Point);
        QCOMPARE(view.units().fahrenheit, fahrenheit);
        QVERIFY2(LabelOf(view, "temp").contains(fahrenheit ? QStringLiteral("°F") : QStringLiteral("°C")),
                 qPrintable(LabelOf(view, "temp")));
        QCOMPARE(TextOf(view, "temp"), temperature);
        QCOMPARE(view.conditions()->alloy()->currentIndex(), alloy);
        QCOMPARE(view.oxygenPanel()->unit()->currentIndex(), oxygenUnit);
        QCOMPARE(view.panels()->currentIndex(), panel);
    }

    // Kept under one decimal symbol, read under the other: the same values
    // in the symbol of the day, and the same results.
    void keptTextsComeBackInTheOtherDecimalSymbol_data() {
        QTest::addColumn<bool>("keptUnderComma");
        QTest::newRow("kept under '.', read under ','") << false;
        QTest::newRow("kept under ',', read under '.'") << true;
    }
    void keptTextsComeBackInTheOtherDecimalSymbol() {
        QFETCH(bool, keptUnderComma);
        const NumberFormat kept = keptUnderComma ? Comma : Point;
        const NumberFormat read = keptUnderComma ? Point : Comma;
        QString result;
        {
            ProbeToolsView first(UnitsPreference{}, kept);
            first.conditions()->alloy()->setCurrentIndex(3);
            Edit(first, "percent")->setText(InSymbol(QStringLiteral("1.1"), kept));
            Edit(first, "co")->setText(InSymbol(QStringLiteral("0.25"), kept));
            Edit(first, "target")->setText(InSymbol(QStringLiteral("0.9"), kept));
            Edit(first, "chart-probe")->setText(InSymbol(QStringLiteral("1000.5:1250:5"), kept));
            Edit(first, "temp")->setText(InSymbol(QStringLiteral("1200.5K"), kept));
            // Kept as typed, as it converts in no symbol.
            Edit(first, "measured")->setText(QStringLiteral("1,2,3"));
            result = first.setpointPanel()->resultText();
            QVERIFY(!result.isEmpty());
        }
        ProbeToolsView second(UnitsPreference{}, read);
        QCOMPARE(TextOf(second, "percent"), InSymbol(QStringLiteral("1.1"), read));
        QCOMPARE(TextOf(second, "co"), InSymbol(QStringLiteral("0.25"), read));
        QCOMPARE(TextOf(second, "target"), InSymbol(QStringLiteral("0.9"), read));
        QCOMPARE(TextOf(second, "chart-probe"), InSymbol(QStringLiteral("1000.5:1250:5"), read));
        QCOMPARE(TextOf(second, "temp"), InSymbol(QStringLiteral("1200.5K"), read));
        QCOMPARE(TextOf(second, "measured"), QStringLiteral("1,2,3"));
        QCOMPARE(second.setpointPanel()->resultText(),
                 result.replace(QLatin1Char(kept.decimalSymbol), QLatin1Char(read.decimalSymbol)));
        QVERIFY(!second.probeChartPanel()->probeRange()->failed());
    }

    // Settings of an earlier version: the texts in the user's symbol of
    // then, which may have been either, and in the units of then.
    void earlierSettingsAreReadWrittenEitherWay_data() {
        QTest::addColumn<bool>("writtenWithComma");
        QTest::addColumn<bool>("readWithComma");
        QTest::newRow("'.' read under ','") << false << true;
        QTest::newRow("',' read under ','") << true << true;
        QTest::newRow("',' read under '.'") << true << false;
        QTest::newRow("'.' read under '.'") << false << false;
    }
    void earlierSettingsAreReadWrittenEitherWay() {
        QFETCH(bool, writtenWithComma);
        QFETCH(bool, readWithComma);
        const NumberFormat written = writtenWithComma ? Comma : Point;
        const NumberFormat read = readWithComma ? Comma : Point;
        {
            // As the earlier version wrote them, in °F.
            QSettings settings;
            settings.beginGroup(QStringLiteral("probeTools"));
            settings.setValue(QStringLiteral("fahrenheit"), true);
            settings.setValue(QStringLiteral("coPercent"), false);
            settings.setValue(QStringLiteral("temp"), InSymbol(QStringLiteral("1697.5"), written));
            settings.setValue(QStringLiteral("co"), InSymbol(QStringLiteral("0.25"), written));
            settings.setValue(QStringLiteral("percent"), InSymbol(QStringLiteral("1.1"), written));
            settings.setValue(QStringLiteral("chart-temp"), InSymbol(QStringLiteral("1562:1742:90"), written));
            // The dew point it read in °C whatever the preference.
            settings.setValue(QStringLiteral("dew-point"), InSymbol(QStringLiteral("-3.48"), written));
        }
        ProbeToolsView view(UnitsPreference{}, read);
        QCOMPARE(TextOf(view, "temp"), InSymbol(QStringLiteral("925.277777777778"), read));
        QCOMPARE(TextOf(view, "co"), InSymbol(QStringLiteral("0.25"), read));
        QCOMPARE(TextOf(view, "percent"), InSymbol(QStringLiteral("1.1"), read));
        QCOMPARE(TextOf(view, "chart-temp"), QStringLiteral("850:950:50"));
        QCOMPARE(TextOf(view, "dew-point"), InSymbol(QStringLiteral("-3.48"), read));
        QVERIFY(!view.setpointPanel()->resultText().isEmpty());
        for (const char* input : {"temp", "co", "percent"}) {
            QVERIFY2(!view.conditions()->field(QLatin1String(input))->failed(), input);
        }
    }

    // The chart's temperatures are the same temperatures after a change of
    // units, while running and between runs: the same curves, and the
    // reading marked on them.
    void chartRangesKeepTheirTemperatures() {
        {
            ProbeToolsView first(UnitsPreference{}, Point);
            Edit(first, "chart-temp")->setText(QStringLiteral("900:1000:50"));
            Edit(first, "temp")->setText(QStringLiteral("950"));
            QCOMPARE(CurveNames(first), (QStringList{"900 °C", "950 °C", "1000 °C"}));
            QCOMPARE(first.probeChartPanel()->chart()->model().marks.size(), std::size_t(1));
        }
        ProbeToolsView second(UnitsPreference{true, false}, Point);
        QCOMPARE(TextOf(second, "chart-temp"), QStringLiteral("1652:1832:90"));
        QCOMPARE(TextOf(second, "temp"), QStringLiteral("1742"));
        QCOMPARE(CurveNames(second), (QStringList{"1652 °F", "1742 °F", "1832 °F"}));
        QCOMPARE(second.probeChartPanel()->chart()->model().marks.size(), std::size_t(1));
        QVERIFY(!second.probeChartPanel()->temperatureRange()->failed());

        second.setUnits({});
        QCOMPARE(TextOf(second, "chart-temp"), QStringLiteral("900:1000:50"));
        QCOMPARE(CurveNames(second), (QStringList{"900 °C", "950 °C", "1000 °C"}));
        // One temperature is one temperature.
        Edit(second, "chart-temp")->setText(QStringLiteral("925"));
        second.setUnits({true, false});
        QCOMPARE(TextOf(second, "chart-temp"), QStringLiteral("1697"));
        QCOMPARE(second.probeChartPanel()->chart()->model().marks.size(), std::size_t(1));
    }

    // Each form of the chart's temperature range moves to °F as the same
    // temperatures, the step as a difference; a range that does not read
    // stays as typed. Back in °C, the range typed comes back.
    void everyFormOfTheRangeMovesWithTheUnits_data() {
        QTest::addColumn<QString>("celsius");
        QTest::addColumn<QString>("fahrenheit");
        QTest::newRow("from, to, step") << "900:1000:50" << "1652:1832:90";
        QTest::newRow("descending") << "950:900:-25" << "1742:1652:-45";
        QTest::newRow("one temperature") << "925" << "1697";
        QTest::newRow("a fraction") << "850.5:950:50" << "1562.9:1742:90";
        QTest::newRow("below zero") << "-40:0:20" << "-40:32:36";
        QTest::newRow("junk in a part") << "900:x:50" << "900:x:50";
        QTest::newRow("two parts") << "900:1000" << "900:1000";
    }
    void everyFormOfTheRangeMovesWithTheUnits() {
        QFETCH(QString, celsius);
        QFETCH(QString, fahrenheit);
        ProbeToolsView view(UnitsPreference{}, Point);
        Edit(view, "chart-temp")->setText(celsius);
        view.setUnits({true, false});
        QCOMPARE(TextOf(view, "chart-temp"), fahrenheit);
        view.setUnits({});
        QCOMPARE(TextOf(view, "chart-temp"), celsius);
    }

    // The View menu's units reach the probe tools at once: the labels, the
    // texts moved to them, the same results.
    void theViewMenuUnitsReachTheProbeToolsAtOnce() {
        WorkbenchWindow window;
        ProbeToolsView* view = window.probeToolsView();
        Edit(*view, "temp")->setText(QStringLiteral("925"));
        Edit(*view, "co")->setText(QStringLiteral("0.2"));
        const QString setpoint = view->setpointPanel()->resultText();
        QVERIFY(!setpoint.isEmpty());

        window.findChild<QAction*>(QStringLiteral("fahrenheitAction"))->trigger();
        window.findChild<QAction*>(QStringLiteral("coPercentAction"))->trigger();
        QCOMPARE(view->units(), (UnitsPreference{true, true}));
        QVERIFY2(LabelOf(*view, "temp").contains(QStringLiteral("°F")), qPrintable(LabelOf(*view, "temp")));
        QVERIFY2(LabelOf(*view, "co").contains(QStringLiteral("%")), qPrintable(LabelOf(*view, "co")));
        QCOMPARE(TextOf(*view, "temp"), QStringLiteral("1697"));
        QCOMPARE(TextOf(*view, "co"), QStringLiteral("20"));
        QCOMPARE(view->setpointPanel()->resultText(), setpoint);

        window.findChild<QAction*>(QStringLiteral("celsiusAction"))->trigger();
        QCOMPARE(view->units(), (UnitsPreference{false, true}));
        QCOMPARE(TextOf(*view, "temp"), QStringLiteral("925"));
        QCOMPARE(view->setpointPanel()->resultText(), setpoint);
    }

private:
    void writeSettingsFile(const QByteArray& content) {
        const QString path = QSettings().fileName();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
        QCOMPARE(file.write(content), content.size());
    }

    QTemporaryDir settingsFolder_;
};

QTEST_MAIN(ProbeToolsSettingsTest)
#include "probe_tools_settings_test.moc"
