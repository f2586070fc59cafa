// A chart model on screen: the probe chart read off under the pointer in
// its axes' units, and its exports.

#include "workbench/chart/chart_export.h"
#include "workbench/chart/chart_model_view.h"
#include "workbench/chart/chart_painter.h"

#include "atmosphere/chart/probe_chart.h"
#include "atmosphere/conditions.h"
#include "calc/number_text.h"

#include <QFontMetricsF>
#include <cmath>
#include <vector>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace kilnwise;
using namespace kilnwise::atmosphere;
using kilnwise::workbench::ChartModelView;

class ChartModelViewTest : public QObject {
    Q_OBJECT

private:
    static ChartModel Probe() {
        Conditions conditions;
        conditions.coPressure = "0.2";
        const PotentialTable table =
            ComputePotentialTable(conditions, {"1000", "1050", "1100", "1150", "1200"}, {"850", "900"});
        return ProbeChart(table, "CO 0.2", ChartMark{"reading", ChartSide::Left, {1100, 0.8L}});
    }

    static bool Show(ChartModelView& view) {
        view.setNumberFormat(NumberFormat{'.'});
        view.resize(800, 500);
        view.setModel(Probe());
        view.show();
        return QTest::qWaitForWindowExposed(&view);
    }

private slots:
    void hoveringReadsOffTheAxesValues() {
        ChartModelView view;
        QVERIFY(Show(view));
        const workbench::ChartLayout layout =
            workbench::LayOutChart(view.model(), QRectF(view.rect()).adjusted(2, 2, -2, -2), view.font());
        QSignalSpy changed(&view, &ChartModelView::readoutChanged);
        const AxisScale& x = view.model().x.scale;
        const AxisScale& y = view.model().left.scale;
        // The plot's corners are the axes' ends.
        for (const auto& [at, xValue, yValue] :
             {std::tuple{layout.plot.bottomLeft() + QPointF(0, -0.001), x.low, y.low},
              std::tuple{layout.plot.topRight() + QPointF(-0.001, 0), x.high, y.high}}) {
            const QString text = view.readoutAt(at);
            QVERIFY2(text.startsWith(QStringLiteral("Probe voltage (mV): ") +
                                     QString::fromStdString(NumberToText(xValue, NumberFormat{'.'}))),
                     qPrintable(text));
            QVERIFY2(text.endsWith(QStringLiteral("Carbon potential (wt-% C): ") +
                                   QString::fromStdString(NumberToText(yValue, NumberFormat{'.'}))),
                     qPrintable(text));
        }
        QTest::mouseMove(&view, layout.plot.center().toPoint());
        QVERIFY(!view.readout().isEmpty());
        QCOMPARE(changed.size(), 1);
        QVERIFY(view.readoutAt(QPointF(1, 1)).isEmpty());  // outside the plot
    }

    void theArrowKeysMoveACrossThatReadsOff() {
        ChartModelView view;
        QVERIFY(Show(view));
        view.setFocus();
        QVERIFY(view.readout().isEmpty());
        QTest::keyClick(&view, Qt::Key_Home);
        const QString middle = view.readout();
        QVERIFY(!middle.isEmpty());
        // Far past the bottom left corner: the cross stops at the axes' ends.
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(&view, Qt::Key_Left);
            QTest::keyClick(&view, Qt::Key_Down);
        }
        const AxisScale& x = view.model().x.scale;
        const AxisScale& y = view.model().left.scale;
        QCOMPARE(view.readout(), QStringLiteral("Probe voltage (mV): ") +
                                     QString::fromStdString(NumberToText(x.low, NumberFormat{'.'})) +
                                     QStringLiteral(", Carbon potential (wt-% C): ") +
                                     QString::fromStdString(NumberToText(y.low, NumberFormat{'.'})));
        // A small step right: x moves on, y stays.
        const QStringList corner = view.readout().split(QStringLiteral(", "));
        QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
        const QStringList stepped = view.readout().split(QStringLiteral(", "));
        QCOMPARE(stepped.size(), 2);
        QVERIFY(stepped[0] != corner[0]);
        QCOMPARE(stepped[1], corner[1]);
    }

    void exportsTheSameModel() {
        ChartModelView view;
        view.resize(800, 500);
        view.setModel(Probe());
        QTemporaryDir folder;
        QString error;
        const QString png = folder.filePath(QStringLiteral("probe.png"));
        QVERIFY2(view.exportPng(png, error), qPrintable(error));
        const QImage image(png);
        QVERIFY(!image.isNull());
        QVERIFY(image.pixel(0, 0) != image.pixel(image.width() / 2, image.height() / 2) ||
                image.pixel(0, 0) != image.pixel(image.width() / 3, image.height() / 3));
        const QString svg = folder.filePath(QStringLiteral("probe.svg"));
        QVERIFY2(view.exportSvg(svg, error), qPrintable(error));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        int paths = 0, regions = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("path")) ++paths;
            if (xml.name() == QLatin1String("polygon")) ++regions;
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(paths, 2);    // one curve per temperature
        QCOMPARE(regions, 1);  // the sooting region
    }

    // An exported image holds its whole subtitle, however long: the plot
    // starts below its last line, and no line is wider than the image.
    void anExportHoldsItsWholeSubtitle() {
        ChartModel model = Probe();
        model.subtitle = std::string(
            "furnace 3, batch 2026-12-01 night shift, CO 0.2 of 1 atm as the log states; temperatures in degrees C "
            "as the header says; the carbon potential of every row computed in extended precision, rows outside "
            "the model's range marked with crosses and never drawn as the curve");
        const QFont font = workbench::ExportFont(QFont());
        const QRectF area(0, 0, workbench::ExportImageWidth, workbench::ExportImageHeight);
        const workbench::ChartLayout layout = workbench::LayOutChart(model, area, font);
        const QFontMetricsF metrics(font);
        const QRectF needed = metrics.boundingRect(area.adjusted(metrics.horizontalAdvance(QLatin1Char('M')), 0,
                                                                 -metrics.horizontalAdvance(QLatin1Char('M')), 0),
                                                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                                                   QString::fromStdString(model.subtitle));
        QVERIFY(needed.height() > 1.5 * metrics.lineSpacing());  // the case is a subtitle of several lines
        QVERIFY2(layout.plot.top() >= layout.subtitleBaseline - metrics.ascent() + needed.height(),
                 qPrintable(QStringLiteral("plot top %1, subtitle needs %2 from %3")
                                .arg(layout.plot.top())
                                .arg(needed.height())
                                .arg(layout.subtitleBaseline - metrics.ascent())));
    }

    // A low chart (a 768 px screen at 200 %) has room for fewer labels
    // than ticks: the labels that are drawn never run into each other, and
    // as many are drawn as fit at one stride, from the first tick.
    void labelsOfCloseTicksDoNotOverlap() {
        struct Case {
            const char* name;
            std::vector<qreal> positions;
            qreal extent;
            std::vector<std::size_t> labelled;
        };
        const std::vector<Case> cases = {
            {"room for all", {100, 60, 20}, 27, {0, 1, 2}},
            {"a low axis, upwards", {90, 80, 70, 60, 50, 40, 30, 20}, 27, {0, 3, 6}},
            {"a narrow time axis", {0, 50, 100, 150, 200}, 80, {0, 2, 4}},
            {"exactly one label apart", {0, 27, 54}, 27, {0, 1, 2}},
            {"one tick", {5}, 27, {0}},
            {"no tick", {}, 27, {}},
        };
        for (const Case& c : cases) {
            const std::vector<std::size_t> labelled = workbench::LabelledTicks(c.positions, c.extent);
            QVERIFY2(labelled == c.labelled, c.name);
            for (std::size_t i = 1; i < labelled.size(); ++i) {
                QVERIFY2(std::abs(c.positions[labelled[i]] - c.positions[labelled[i - 1]]) >= c.extent, c.name);
            }
        }
    }
};

QTEST_MAIN(ChartModelViewTest)
#include "chart_model_view_test.moc"
