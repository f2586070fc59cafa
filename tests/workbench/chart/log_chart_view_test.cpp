// The log chart as the view shows it: its scales, the decimation for the
// plot's width, zoom and pan by keys, wheel and drag, the readout of the
// row under the pointer or the keyboard cursor, and the exported files.

#include "workbench/chart/log_chart_view.h"

#include "atmosphere/chart/chart_palette.h"
#include "calc/number_text.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace kilnwise;
using namespace kilnwise::atmosphere;
using kilnwise::workbench::LogChartView;
using kilnwise::workbench::UnitsPreference;

namespace {

constexpr double Gap = std::numeric_limits<double>::quiet_NaN();
constexpr NumberFormat Point{'.'};

// rows rows numbered from 1: a slow wave of carbon potential with one
// spike, a failed row every 1000th, a temperature rising from 900 °C.
std::shared_ptr<LogChartData> Log(std::size_t rows, std::size_t spikeRow = 0) {
    auto data = std::make_shared<LogChartData>();
    data->xTitle = "Row";
    for (std::size_t i = 1; i <= rows; ++i) {
        data->x.push_back(static_cast<double>(i));
        double potential = 0.8 + 0.1 * std::sin(static_cast<double>(i) / 50);
        if (i == spikeRow) potential = 1.9;
        data->potential.push_back(i % 1000 == 0 ? Gap : potential);
        data->temperature.push_back(900 + static_cast<double>(i % 100));
    }
    return data;
}

std::size_t PointCount(const ChartSeries& series) {
    std::size_t count = 0;
    for (const auto& piece : series.pieces) count += piece.size();
    return count;
}

double Span(const ChartRange& range) { return range.high - range.low; }

} // namespace

class LogChartViewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<LogChartView> Shown(std::shared_ptr<LogChartData> data) {
        auto view = std::make_unique<LogChartView>();
        view->setNumberFormat(Point);
        view->resize(900, 500);
        view->setData(std::move(data));
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get())) return nullptr;
        return view;
    }

private slots:
    void axesCoverTheVisibleRowsInTheUnitsOfThePreference() {
        const auto data = Log(500);
        auto view = Shown(data);
        QVERIFY(view);
        const ChartModel& model = view->model();
        QVERIFY(model.x.scale.low <= 1 && model.x.scale.high >= 500);
        QVERIFY(model.right.has_value());
        QVERIFY(QString::fromStdString(model.right->title).contains(QStringLiteral("°C")));
        QCOMPARE(model.right->scale.low <= 900 && model.right->scale.high >= 999, true);
        for (std::size_t row = 0; row < data->rows(); ++row) {
            if (std::isnan(data->potential[row])) continue;
            QVERIFY(model.left.scale.low <= data->potential[row] && data->potential[row] <= model.left.scale.high);
        }
        view->setUnits(UnitsPreference{true, false});
        const ChartModel& fahrenheit = view->model();
        QVERIFY(QString::fromStdString(fahrenheit.right->title).contains(QStringLiteral("°F")));
        QVERIFY(fahrenheit.right->scale.low <= 1652 && fahrenheit.right->scale.high >= 1830.2);
        QCOMPARE(fahrenheit.right->tickLabels.size(), fahrenheit.right->scale.ticks.size());
    }

    void millionRowsAreDrawnFromAFewPointsPerPixelColumnKeepingTheSpike() {
        auto view = Shown(Log(1000000, 654321));
        QVERIFY(view);
        const ChartModel& model = view->model();
        const ChartSeries& potential = model.series.front();
        // Decimated for the widget's width, which the plot's never exceeds.
        const auto columns = static_cast<std::size_t>(view->width());
        QVERIFY(PointCount(potential) <= 6 * columns + 2);
        QVERIFY(PointCount(potential) >= static_cast<std::size_t>(view->plotRect().width()));
        bool spike = false;
        for (const auto& piece : potential.pieces) {
            for (const ChartPoint& p : piece) spike = spike || p.y == static_cast<long double>(1.9);
        }
        QVERIFY(spike);
        QCOMPARE(potential.pieces.size(), std::size_t{1000});  // the 1000 failed rows break it, the last one ends it
    }

    void zoomAndPanByKeysKeepTheViewWithinTheLog() {
        auto view = Shown(Log(10000));
        QVERIFY(view);
        view->setFocus();
        const ChartRange full{1, 10000};
        QCOMPARE(*view->visibleRange(), full);
        QTest::keyClick(view.get(), Qt::Key_Plus);
        const ChartRange zoomed = *view->visibleRange();
        QCOMPARE(Span(zoomed), Span(full) / 2);
        QTest::keyClick(view.get(), Qt::Key_Right);
        const ChartRange panned = *view->visibleRange();
        QCOMPARE(panned.low, zoomed.low + Span(zoomed) / 10);
        QCOMPARE(Span(panned), Span(zoomed));
        for (int i = 0; i < 30; ++i) QTest::keyClick(view.get(), Qt::Key_Right);
        QCOMPARE(view->visibleRange()->high, full.high);  // stops at the log's end
        QTest::keyClick(view.get(), Qt::Key_Minus);
        QTest::keyClick(view.get(), Qt::Key_Minus);
        QCOMPARE(*view->visibleRange(), full);  // never wider than the log
        for (int i = 0; i < 30; ++i) QTest::keyClick(view.get(), Qt::Key_Plus);
        QVERIFY(Span(*view->visibleRange()) >= 3.99);  // never narrower than a few rows
        QTest::keyClick(view.get(), Qt::Key_Home);
        QCOMPARE(*view->visibleRange(), full);
    }

    void wheelZoomsAroundThePointerAndDraggingPans() {
        auto view = Shown(Log(10000));
        QVERIFY(view);
        const QRectF plot = view->plotRect();
        const QPointF at(plot.left() + plot.width() * 0.25, plot.center().y());
        auto valueAt = [&](qreal px) {
            const ChartRange r = *view->visibleRange();
            return r.low + (px - view->plotRect().left()) / view->plotRect().width() * Span(r);
        };
        const double before = valueAt(at.x());
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &wheel);
        const ChartRange zoomed = *view->visibleRange();
        QVERIFY(Span(zoomed) < 9999 / 1.5);
        QVERIFY(std::abs(valueAt(at.x()) - before) < 1e-6 * Span(zoomed));

        const double perPixel = Span(zoomed) / view->plotRect().width();
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, plot.center().toPoint());
        QTest::mouseMove(view.get(), (plot.center() - QPointF(100, 0)).toPoint());
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, (plot.center() - QPointF(100, 0)).toPoint());
        const ChartRange dragged = *view->visibleRange();
        // Dragged to the left, the view moves on in the log by as much.
        QVERIFY2(std::abs((dragged.low - zoomed.low) - 100 * perPixel) < 1.5 * perPixel,
                 qPrintable(QString::number(dragged.low - zoomed.low) + " for " + QString::number(100 * perPixel)));
    }

    void newRowsKeepTheZoomAndALogThatStartedOverShowsWhole() {
        auto view = Shown(Log(1000));
        QVERIFY(view);
        view->setVisibleRange({100, 200});
        view->setData(Log(2000));
        QCOMPARE(*view->visibleRange(), (ChartRange{100, 200}));
        view->setData(Log(50));
        QCOMPARE(*view->visibleRange(), (ChartRange{1, 50}));
    }

    // Rows that keep coming are shown once their model, made aside, is
    // ready: until then the rows shown stay; a snapshot that comes while
    // one is being made is not lost; a model made aside for older rows
    // never replaces data set since.
    void growingRowsAreShownOnceMadeAsideAndNeverOverNewerData() {
        auto view = Shown(Log(1000));
        QVERIFY(view);
        view->setGrowingData(Log(200000));
        view->setGrowingData(Log(300000));
        QCOMPARE(*view->visibleRange(), (ChartRange{1, 1000}));
        QTRY_COMPARE(*view->visibleRange(), (ChartRange{1, 300000}));

        view->setGrowingData(Log(400000));
        view->setData(Log(50));
        QTest::qWait(500);
        QCOMPARE(*view->visibleRange(), (ChartRange{1, 50}));
    }

    void readsOutTheRowUnderThePointerAndTheKeyboardCursor() {
        const auto data = Log(100);
        auto view = Shown(data);
        QVERIFY(view);
        QSignalSpy changed(view.get(), &LogChartView::readoutChanged);
        const QRectF plot = view->plotRect();
        const ChartRange range = *view->visibleRange();
        const qreal x17 = plot.left() + (17 - range.low) / Span(range) * plot.width();
        QTest::mouseMove(view.get(), QPointF(x17 + 1, plot.center().y()).toPoint());
        QCOMPARE(view->cursorRow(), std::optional<std::size_t>(16));
        const QString expected = QStringLiteral("row 17: ") +
                                 QString::fromStdString(NumberToText(data->potential[16], Point)) +
                                 QStringLiteral(" %C, 917 °C");
        QCOMPARE(view->readout(), expected);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().first().toString(), expected);

        view->setFocus();
        QTest::keyClick(view.get(), Qt::Key_Period);
        QCOMPARE(view->cursorRow(), std::optional<std::size_t>(17));
        QVERIFY(view->readout().startsWith(QStringLiteral("row 18: ")));
        QTest::keyClick(view.get(), Qt::Key_Comma);
        QTest::keyClick(view.get(), Qt::Key_Comma);
        QCOMPARE(view->cursorRow(), std::optional<std::size_t>(15));
        view->setUnits(UnitsPreference{true, false});
        QVERIFY2(view->readout().endsWith(QStringLiteral(", 1680.8 °F")), qPrintable(view->readout()));  // row 16: 916 °C
    }

    void readoutOfAFailedRowSaysSo() {
        auto view = Shown(Log(2000));
        QVERIFY(view);
        view->setVisibleRange({990, 1010});
        const QRectF plot = view->plotRect();
        view->setCursorAt(plot.left() + (1000 - 990) / 20.0 * plot.width());
        QCOMPARE(view->cursorRow(), std::optional<std::size_t>(999));
        QVERIFY(view->readout().startsWith(QStringLiteral("row 1000: failed")));
    }

    void exportsAPngWithTheCurveAndAnSvgThatParses() {
        auto view = Shown(Log(5000));
        QVERIFY(view);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QString error;
        const QString png = folder.filePath(QStringLiteral("chart.png"));
        QVERIFY2(view->exportPng(png, error), qPrintable(error));
        const QImage image(png);
        QVERIFY(!image.isNull());
        const QColor curve(QString::fromLatin1(CurveColours[0].data(), static_cast<qsizetype>(CurveColours[0].size())));
        std::size_t curvePixels = 0;
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                colours.insert(pixel);
                if (pixel == curve.rgb()) ++curvePixels;
            }
        }
        QVERIFY(colours.size() > 2);
        QVERIFY2(curvePixels > 500, qPrintable(QString::number(curvePixels)));

        const QString svg = folder.filePath(QStringLiteral("chart.svg"));
        QVERIFY2(view->exportSvg(svg, error), qPrintable(error));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        qsizetype curves = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("path") &&
                xml.attributes().value(QLatin1String("stroke")) == curve.name()) {
                curves += xml.attributes().value(QLatin1String("d")).count(QLatin1Char('M'));
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(curves, qsizetype{5});  // rows 1000 to 4000 failed (and the last, 5000)

        QVERIFY(!view->exportPng(folder.filePath(QStringLiteral("missing/chart.png")), error));
        QVERIFY(error.contains(QStringLiteral("missing/chart.png")));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("missing"))));
    }

    void withoutDataThereIsNothingToExport() {
        LogChartView view;
        QString error;
        QVERIFY(!view.hasData());
        QVERIFY(!view.exportSvg(QStringLiteral("unused.svg"), error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("unused.svg")));
    }

    // The user shows and hides the series besides the carbon potential:
    // a hidden one leaves the chart, its axis and the readout, and comes
    // back; the carbon potential is no choice, and is drawn over the rest.
    void seriesAreShownAndHiddenAsChosen() {
        auto data = Log(300);
        for (std::size_t i = 0; i < data->rows(); ++i) data->sootLimit.push_back(1.2);
        auto view = Shown(data);
        QVERIFY(view);
        QCOMPARE(view->seriesNames(), (QStringList{QStringLiteral("temperature"), QStringLiteral("soot limit (aC = 1)")}));
        view->showRow(149);
        QVERIFY2(view->readout().contains(QStringLiteral("°C")) && view->readout().contains(QStringLiteral("soot limit")),
                 qPrintable(view->readout()));

        view->setSeriesShown(QStringLiteral("temperature"), false);
        QVERIFY(!view->seriesShown(QStringLiteral("temperature")));
        const ChartModel& hidden = view->model();
        QCOMPARE(hidden.series.size(), std::size_t{2});
        QCOMPARE(hidden.series.front().name, std::string("carbon potential"));
        QVERIFY(!hidden.right.has_value());
        QVERIFY2(!view->readout().contains(QStringLiteral("°C")), qPrintable(view->readout()));
        QVERIFY(view->readout().contains(QStringLiteral("soot limit")));
        // Still offered, to show again.
        QCOMPARE(view->seriesNames().size(), 2);

        view->setSeriesShown(QStringLiteral("temperature"), true);
        QVERIFY(view->model().right.has_value());
        QVERIFY(view->readout().contains(QStringLiteral("°C")));
    }

    // The log's own columns (a setpoint in %C, CO) are offered after the
    // chart's series, hidden until shown; shown, each takes the axis of its
    // quantity and joins the readout.
    void logColumnsAreOfferedHiddenAndShownOnTheirAxis() {
        auto data = Log(300);
        LogColumnSeries setpoint{"Setpoint (%C)", ColumnQuantity::Carbon, {}, std::nullopt, {}};
        LogColumnSeries co{"CO (%)", ColumnQuantity::Other, {}, std::nullopt, {}};
        for (std::size_t i = 0; i < data->rows(); ++i) {
            setpoint.values.push_back(1.6);
            co.values.push_back(20);
        }
        data->columns = {std::move(setpoint), std::move(co)};
        auto view = Shown(data);
        QVERIFY(view);
        QCOMPARE(view->seriesNames(), (QStringList{QStringLiteral("temperature"), QStringLiteral("Setpoint (%C)"),
                                                   QStringLiteral("CO (%)")}));
        QVERIFY(!view->seriesShown(QStringLiteral("Setpoint (%C)")));
        QVERIFY(!view->seriesShown(QStringLiteral("CO (%)")));
        QCOMPARE(view->model().series.size(), std::size_t{2});
        view->showRow(9);
        QVERIFY2(!view->readout().contains(QStringLiteral("Setpoint")), qPrintable(view->readout()));

        view->setSeriesShown(QStringLiteral("Setpoint (%C)"), true);
        QVERIFY(view->seriesShown(QStringLiteral("Setpoint (%C)")));
        const auto& shown = view->model().series;
        const auto sp = std::find_if(shown.begin(), shown.end(), [](const ChartSeries& s) { return s.name == "Setpoint (%C)"; });
        QVERIFY(sp != shown.end());
        QVERIFY(sp->side == ChartSide::Left);
        QVERIFY(view->model().left.scale.high >= 1.6L);
        QVERIFY2(view->readout().contains(QStringLiteral("Setpoint (%C) 1.6")), qPrintable(view->readout()));

        view->setSeriesShown(QStringLiteral("CO (%)"), true);
        QVERIFY(view->model().right.has_value());
        QCOMPARE(view->model().right->title, std::string("CO (%)"));
        QVERIFY2(view->readout().contains(QStringLiteral("CO (%) 20")), qPrintable(view->readout()));
        // Offered still, to hide again, each once.
        QCOMPARE(view->seriesNames().count(QStringLiteral("CO (%)")), 1);
        view->setSeriesShown(QStringLiteral("CO (%)"), false);
        QVERIFY(view->model().right->title.find("Temperature") != std::string::npos);
    }

    // A row chosen elsewhere (a failure in the list) comes into view under
    // the cursor, the zoom kept.
    void aRowChosenIsBroughtIntoView() {
        auto view = Shown(Log(2000));
        QVERIFY(view);
        view->setVisibleRange({1, 101});
        view->showRow(1499);
        QCOMPARE(view->cursorRow(), std::optional<std::size_t>(1499));
        const ChartRange shown = *view->visibleRange();
        QVERIFY(shown.low <= 1500 && shown.high >= 1500);
        QVERIFY(std::abs(Span(shown) - 100) < 1e-9);
        QVERIFY2(view->readout().startsWith(QStringLiteral("row 1500")), qPrintable(view->readout()));
    }
};

QTEST_MAIN(LogChartViewTest)
#include "log_chart_view_test.moc"
