// The log chart's model: min/max decimation per pixel column (extremes and
// gaps kept, a bounded number of points, the visible range), the axes and
// series of the chart, and the SVG document of any chart model.

#include "support/number_formats.h"

#include "atmosphere/chart/log_chart.h"
#include "atmosphere/chart/probe_chart.h"
#include "atmosphere/chart/svg_chart.h"
#include "atmosphere/conditions.h"
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace kilnwise::testing {
namespace {

using namespace kilnwise::atmosphere;
using kilnwise::NumberToText;
using kilnwise::Point;

// NaN stands for the value of a failed row. It compares unequal even to itself, so the tests look
// for it with std::isnan and not with ==.
constexpr double Gap = std::numeric_limits<double>::quiet_NaN();

// Appends in order, so index i of the column holds values[i] and a test can compare the two row by
// row.
ChunkedColumn Column(const std::vector<double>& values) {
    ChunkedColumn column;
    for (double v : values) column.push_back(v);
    return column;
}

// Numbering starts at 1 while indices start at 0: RowNumbers(3) holds 1, 2, 3, and the row at
// index 49 has x = 50.
ChunkedColumn RowNumbers(std::size_t rows) {
    ChunkedColumn column;
    for (std::size_t i = 1; i <= rows; ++i) column.push_back(static_cast<double>(i));
    return column;
}

std::size_t PointCount(const std::vector<std::vector<ChartPoint>>& pieces) {
    std::size_t count = 0;
    for (const auto& piece : pieces) count += piece.size();
    return count;
}

// A noisy signal with a few sharp spikes and dips, and failed rows.
std::vector<double> Signal(std::size_t rows, unsigned seed) {
    // The given seed makes a failing run repeatable. std::normal_distribution may yield other
    // numbers under another standard library, which does no harm because the test works out its
    // expectations from the values it gets.
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 0.01);
    std::vector<double> values(rows);
    // The wave stays between 0.7 and 0.9 and the noise has a deviation of 0.01, so the 2.5 and
    // -0.4 written below stand far outside it and are missed at once if decimation drops them.
    for (std::size_t i = 0; i < rows; ++i) values[i] = 0.8 + 0.1 * std::sin(static_cast<double>(i) / 5000) + noise(random);
    for (std::size_t i = 977; i < rows; i += 104729) values[i] = 2.5;   // spikes
    for (std::size_t i = 5003; i < rows; i += 130003) values[i] = -0.4; // dips
    // Written last, so a row picked by two of the loops ends up failed. With 1000000 rows the
    // indices run 7919, 57940 and so on up to 958318, which makes 20 gaps; with 50 rows none of
    // the three loops changes a value.
    for (std::size_t i = 7919; i < rows; i += 50021) values[i] = Gap;   // failed rows
    return values;
}

TEST(LogChartTest, DecimationKeepsEveryExtremeOfEachPixelColumnAndEveryGap) {
    struct Case {
        std::size_t rows;
        int width;
        ChartRange visible;
    };
    // The second case zooms in on about 10000 of the million rows, with a low end that falls
    // between rows 250000 and 250001. One failed row, index 258024, lies in that range, so two
    // pieces are expected there.
    const std::vector<Case> cases = {
        {1000000, 800, {1, 1000000}},
        {1000000, 1333, {250000.5, 260000}},
        {200000, 97, {1, 200000}},
        {50, 800, {1, 50}},  // fewer rows than pixels: every row
    };
    for (const Case& c : cases) {
        // Rows plus width as the seed gives the first two cases different noise (1000800 and
        // 1001333), although both have a million rows.
        const std::vector<double> values = Signal(c.rows, static_cast<unsigned>(c.rows + c.width));
        const ChunkedColumn x = RowNumbers(c.rows), y = Column(values);
        const auto pieces = DecimateMinMax(x, y, c.visible, c.width);
        // Six points per column at most, two more for the rows beyond the ends.
        EXPECT_LE(PointCount(pieces), 6u * static_cast<std::size_t>(c.width) + 2) << c.rows;
        // Each pixel column's least and greatest value within the range is drawn.
        const double span = c.visible.high - c.visible.low;
        // The start values 1e9 and -1e9 also mark columns that hold no row. They stay untouched in
        // the expected and the drawn vectors alike, so an empty column compares equal: 50 rows
        // over 800 pixels leave at least 750 of them.
        std::vector<double> least(static_cast<std::size_t>(c.width), 1e9), greatest(least.size(), -1e9);
        std::vector<double> drawnLeast = least, drawnGreatest = greatest;
        // Maps x to its pixel column. The cap is needed at the upper end: in the range 1 to 50 at
        // 800 px, x = 50 gives 49 / 49 * 800 = 800, one past the last column, and becomes 799. An
        // x below the range would turn a negative number into an unsigned one, so callers filter
        // by range first.
        auto columnOf = [&](double px) {
            return std::min<std::size_t>(static_cast<std::size_t>((px - c.visible.low) / span * c.width),
                                         static_cast<std::size_t>(c.width) - 1);
        };
        std::size_t gaps = 0;
        for (std::size_t row = 0; row < c.rows; ++row) {
            const double px = x[row];
            if (px < c.visible.low || px > c.visible.high) continue;
            // Gaps are counted after the range check, because a failed row outside the visible
            // range must not raise the expected number of pieces.
            if (std::isnan(values[row])) {
                ++gaps;
                continue;
            }
            least[columnOf(px)] = std::min(least[columnOf(px)], values[row]);
            greatest[columnOf(px)] = std::max(greatest[columnOf(px)], values[row]);
        }
        // Declared outside the loop over the pieces, so the order is checked across the breaks
        // too. Equal x values are allowed.
        double lastX = -1e300;
        for (const auto& piece : pieces) {
            for (const ChartPoint& p : piece) {
                const double px = static_cast<double>(p.x), py = static_cast<double>(p.y);
                EXPECT_GE(px, lastX) << "points in x order";
                lastX = px;
                // The extra row beyond each end is drawn but belongs to no pixel column, so it
                // takes no part in the comparison of extremes.
                if (px < c.visible.low || px > c.visible.high) continue;
                drawnLeast[columnOf(px)] = std::min(drawnLeast[columnOf(px)], py);
                drawnGreatest[columnOf(px)] = std::max(drawnGreatest[columnOf(px)], py);
            }
        }
        // Exact equality works because the drawn points must carry the input's own values. A lost
        // extreme fails here, and so does a drawn point that overshoots its column's extremes.
        EXPECT_EQ(drawnLeast, least) << c.rows << " rows, " << c.width << " px";
        EXPECT_EQ(drawnGreatest, greatest) << c.rows << " rows, " << c.width << " px";
        // Every failed row in the range breaks the curve (the gaps here
        // lie far apart, one piece more for each).
        EXPECT_EQ(pieces.size(), gaps + 1) << c.rows;
    }
}

TEST(LogChartTest, DecimationDrawsNoLineAcrossAGap) {
    struct Case {
        const char* name;
        std::vector<double> values;
        int width;
        std::vector<std::size_t> pieceSizes;
    };
    // In the last case all nine rows share one column. The runs are 1 2, then 7, then 9, then 3 4,
    // yet three pieces are expected: the lone 7 and 9 between the gaps fold into one stroke of two
    // points. Failed rows at the ends, or a log of nothing else, must not leave empty pieces
    // behind.
    const std::vector<Case> cases = {
        {"one gap, every row a column", {1, 2, Gap, 4, 5}, 5, {2, 2}},
        {"lone row between gaps", {1, Gap, 3, Gap, 5}, 5, {1, 1, 1}},
        {"gaps first and last", {Gap, 2, 3, Gap}, 4, {2}},
        {"every row failed", {Gap, Gap, Gap}, 3, {}},
        {"several gaps in one column", {1, 2, Gap, 7, Gap, 9, Gap, 3, 4}, 1, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        const ChunkedColumn x = RowNumbers(c.values.size()), y = Column(c.values);
        const auto pieces = DecimateMinMax(x, y, {1, static_cast<double>(c.values.size())}, c.width);
        std::vector<std::size_t> sizes;
        for (const auto& piece : pieces) sizes.push_back(piece.size());
        EXPECT_EQ(sizes, c.pieceSizes) << c.name;
        // No line joins two pixel columns across a failed row (within one
        // column, rows between gaps fold into one stroke).
        auto columnOf = [&](long double px) {
            // With 5 rows at width 5, rows 1 to 5 give 0, 1.25, 2.5, 3.75 and 5, so columns 0, 1,
            // 2, 3 and, after the cap, 4. The division needs at least two rows, which every case
            // has.
            return std::min<long>(static_cast<long>((px - 1) / static_cast<long double>(c.values.size() - 1) * c.width),
                                  c.width - 1);
        };
        for (const auto& piece : pieces) {
            // Looks at neighbouring points of one piece, since those are joined by a line. A piece
            // of a single point has no such pair.
            for (std::size_t i = 1; i < piece.size(); ++i) {
                if (columnOf(piece[i - 1].x) == columnOf(piece[i].x)) continue;
                for (std::size_t row = 0; row < c.values.size(); ++row) {
                    if (std::isnan(c.values[row]) && x[row] > piece[i - 1].x && x[row] < piece[i].x) {
                        ADD_FAILURE() << c.name << ": a line across row " << row + 1;
                    }
                }
            }
        }
    }
}

TEST(LogChartTest, DecimationKeepsTheVisibleRangeAndOneRowBeyondEachEnd) {
    const ChunkedColumn x = RowNumbers(1000), y = Column(std::vector<double>(1000, 0.8));
    struct Case {
        ChartRange visible;
        double first, last;
    };
    // Where a row exists beyond an end, it is kept: 99 and 201 around 100 to 200, or 990 below
    // 990.5. Row 1 has no row before it, so the curve starts at the range itself. A range past the
    // whole log still yields row 1000, the nearest row below it, as both first and last point.
    for (const Case& c : std::vector<Case>{{{100, 200}, 99, 201}, {{1, 50}, 1, 51}, {{990.5, 1000}, 990, 1000},
                                           {{2000, 3000}, 1000, 1000}}) {
        const auto pieces = DecimateMinMax(x, y, c.visible, 400);
        ASSERT_FALSE(pieces.empty());
        EXPECT_EQ(pieces.front().front().x, c.first) << c.visible.low;
        EXPECT_EQ(pieces.back().back().x, c.last) << c.visible.low;
    }
}

// The decimation as the rules say it, one row at a time: each pixel column's
// rows before its first gap join the curve before it, those after its last
// gap the curve after it, those between are a piece of their own; each run
// gives its least and greatest row (the first of equal ones) in row order.
std::vector<std::vector<ChartPoint>> RowByRow(const std::vector<double>& xs, const std::vector<double>& ys,
                                              ChartRange visible, int width) {
    struct Extremes {
        std::size_t count = 0, least = 0, greatest = 0;
    };
    std::vector<std::vector<ChartPoint>> pieces;
    std::vector<ChartPoint> piece;
    auto add = [&](Extremes& run, std::size_t row) {
        if (run.count == 0 || ys[row] < ys[run.least]) run.least = row;
        if (run.count == 0 || ys[row] > ys[run.greatest]) run.greatest = row;
        ++run.count;
    };
    auto put = [&](const Extremes& run, std::vector<ChartPoint>& into) {
        if (run.count == 0) return;
        const std::size_t a = std::min(run.least, run.greatest), b = std::max(run.least, run.greatest);
        into.push_back({xs[a], ys[a]});
        if (b != a) into.push_back({xs[b], ys[b]});
    };
    auto endPiece = [&] {
        if (!piece.empty()) pieces.push_back(piece);
        piece.clear();
    };
    const std::size_t begin = std::max<std::size_t>(
        std::lower_bound(xs.begin(), xs.end(), visible.low) - xs.begin(), 1) - 1;
    const std::size_t end =
        std::min<std::size_t>(std::upper_bound(xs.begin(), xs.end(), visible.high) - xs.begin() + 1, xs.size());
    const double perUnit = width / (visible.high - visible.low);
    long column = -2;
    Extremes head, middle, tail;
    bool gapSeen = false;
    auto endColumn = [&] {
        if (!gapSeen) put(head, piece);
        else {
            std::vector<ChartPoint> alone;
            put(middle, alone);
            if (!alone.empty()) pieces.push_back(alone);
            put(tail, piece);
        }
        head = middle = tail = Extremes();
        gapSeen = false;
    };
    for (std::size_t row = begin; row < end; ++row) {
        const long at = xs[row] < visible.low ? -1 : xs[row] > visible.high ? width
                      : std::min<long>(static_cast<long>((xs[row] - visible.low) * perUnit), width - 1);
        if (at != column && column != -2) endColumn();
        column = at;
        if (!std::isnan(ys[row])) {
            add(gapSeen ? tail : head, row);
        } else if (!gapSeen) {
            put(head, piece);
            head = Extremes();
            endPiece();
            gapSeen = true;
        } else {
            // What lay between two gaps joins the middle piece.
            if (tail.count > 0) {
                if (middle.count == 0 || ys[tail.least] < ys[middle.least]) middle.least = tail.least;
                if (middle.count == 0 || ys[tail.greatest] > ys[middle.greatest]) middle.greatest = tail.greatest;
                middle.count += tail.count;
            }
            tail = Extremes();
        }
    }
    if (column != -2) endColumn();
    endPiece();
    return pieces;
}

// A redraw of many rows per pixel column takes whole groups of rows by
// their extremes: the points must be those of the rows one by one, for
// runs of failed rows as long as a group or longer, groups partly failed,
// equal values (the first one is kept), times that repeat across a
// group's edge, and columns that begin inside a group.
TEST(LogChartTest, DecimationByGroupsDrawsWhatTheRowsOneByOneDraw) {
    constexpr std::size_t rows = 5 * ChunkedColumn::ChunkRows + 300;  // full chunks and a part
    std::mt19937 random(26);
    std::uniform_real_distribution<double> noise(0, 1);
    std::vector<double> xs(rows), ys(rows);
    double time = 0;
    for (std::size_t row = 0; row < rows; ++row) {
        // Times that stand still now and then, across groups.
        if (row % 97 >= 40) time += 1 + (row % 7 == 0 ? 0.5 : 0);
        xs[row] = time;
        ys[row] = std::round(noise(random) * 20) / 4;  // many equal values
    }
    constexpr std::size_t group = ChunkedColumn::GroupRows;
    for (std::size_t row = 2900; row < 2900 + 3 * group; ++row) ys[row] = Gap;  // whole groups failed
    for (std::size_t row = 36 * group; row < 37 * group; ++row) ys[row] = Gap;  // exactly one group
    for (std::size_t row = 12001; row < 20000; row += 50) ys[row] = Gap;  // groups partly failed
    for (std::size_t row = 30000; row < 31000; ++row) ys[row] = 0.75;   // a flat stretch
    const ChunkedColumn x = Column(xs), y = Column(ys);
    ASSERT_FALSE(y.groups(0, x).empty()) << "the test needs full chunks";
    struct Case {
        double low, high;
        int width;
    };
    const double last = xs.back();
    for (const Case& c : std::vector<Case>{{0, last, 7}, {0, last, 40}, {0, last, 1200}, {100.5, last / 3, 20},
                                           {last / 2, last / 2 + 3000, 5}, {2000, 2600, 1}}) {
        const auto expected = RowByRow(xs, ys, {c.low, c.high}, c.width);
        const auto drawn = DecimateMinMax(x, y, {c.low, c.high}, c.width);
        ASSERT_EQ(drawn.size(), expected.size()) << c.width << " px from " << c.low;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            ASSERT_EQ(drawn[i].size(), expected[i].size()) << "piece " << i << ", " << c.width << " px";
            for (std::size_t j = 0; j < drawn[i].size(); ++j) {
                EXPECT_EQ(drawn[i][j].x, expected[i][j].x) << "piece " << i << " point " << j;
                EXPECT_EQ(drawn[i][j].y, expected[i][j].y) << "piece " << i << " point " << j;
            }
        }
    }
}

// Shared by the chart, readout and SVG tests, whose expected numbers derive from it: row 1 has
// 900.1 degrees, row 50 has no potential but 905 degrees, and the soot limit is 1.2 throughout.
LogChartData SampleData() {
    LogChartData data;
    data.xTitle = "Row";
    for (int row = 1; row <= 100; ++row) {
        data.x.push_back(row);
        data.potential.push_back(row == 50 ? Gap : 0.7 + row / 1000.0);
        data.temperature.push_back(900 + row / 10.0);
        data.sootLimit.push_back(1.2);
    }
    data.measured.emplace_back("dew point", Column(std::vector<double>(100, Gap)));
    return data;
}

TEST(LogChartTest, ChartHasThePotentialOnTheLeftAndTheTemperatureOnTheRightInTheUnitAsked) {
    const LogChartData data = SampleData();
    for (Unit unit : {Unit::Celsius, Unit::Fahrenheit}) {
        const ChartModel model = LogChart(data, {1, 100}, 600, unit, Point);
        // The checks on the right axis and on the found series are fatal ones, because the lines
        // after them dereference both.
        ASSERT_TRUE(model.right.has_value());
        EXPECT_NE(model.right->title.find(std::string(UnitSymbol(unit))), std::string::npos) << model.right->title;
        EXPECT_NE(model.left.title.find("%"), std::string::npos);
        const auto temperature = std::find_if(model.series.begin(), model.series.end(),
                                              [](const ChartSeries& s) { return s.side == ChartSide::Right; });
        ASSERT_NE(temperature, model.series.end());
        const long double first = temperature->pieces.front().front().y;
        // For Fahrenheit the first row must read 900.1 * 9 / 5 + 32 = 1652.18, so the unit changes
        // the plotted values and not just the axis title.
        EXPECT_NEAR(static_cast<double>(first), unit == Unit::Celsius ? 900.1 : 900.1 * 9 / 5 + 32, 1e-9);
        // Every visible value within its axis.
        for (const ChartSeries& series : model.series) {
            // Each series is measured against the axis of its own side. A NaN among the points
            // would fail here as well, since comparisons with NaN are false.
            const AxisScale& scale = series.side == ChartSide::Right ? model.right->scale : model.left.scale;
            for (const auto& piece : series.pieces) {
                for (const ChartPoint& p : piece) {
                    EXPECT_GE(p.y, scale.low) << series.name;
                    EXPECT_LE(p.y, scale.high) << series.name;
                }
            }
        }
        const auto soot = std::find_if(model.series.begin(), model.series.end(),
                                       [](const ChartSeries& s) { return s.kind == SeriesKind::Dotted; });
        EXPECT_NE(soot, model.series.end());
        // A reading column without any reading draws nothing.
        EXPECT_EQ(std::count_if(model.series.begin(), model.series.end(),
                                [](const ChartSeries& s) { return s.kind == SeriesKind::Points; }),
                  0);
        EXPECT_EQ(model.series.front().pieces.size(), 2u);  // row 50 failed
    }
}

// The sample log with a setpoint in %C, a CO column and a second
// temperature, each as the collector keeps them.
LogChartData SampleWithColumns(std::size_t rows) {
    LogChartData data;
    data.xTitle = "Row number";
    for (std::size_t i = 0; i < rows; ++i) {
        data.x.push_back(static_cast<double>(i + 1));
        data.potential.push_back(0.8 + 0.001 * static_cast<double>(i % 50));
        data.temperature.push_back(900 + static_cast<double>(i % 7));
    }
    LogColumnSeries setpoint{"Setpoint (%C)", ColumnQuantity::Carbon, {}, std::nullopt, {}};
    LogColumnSeries co{"CO (%)", ColumnQuantity::Other, {}, std::nullopt, {}};
    LogColumnSeries zone{"Zone 2 (°C)", ColumnQuantity::Temperature, {}, std::nullopt, {}};
    LogColumnSeries note{"Note", ColumnQuantity::Other, {}, std::nullopt, {}};
    for (std::size_t i = 0; i < rows; ++i) {
        setpoint.values.push_back(i % 10 == 3 ? Gap : 1.5);
        co.values.push_back(18 + static_cast<double>(i % 5));
        zone.values.push_back(i == 0 ? 1000 : 950);
        note.values.push_back(Gap);
    }
    data.columns = {std::move(setpoint), std::move(co), std::move(zone), std::move(note)};
    return data;
}

const ChartSeries* SeriesNamed(const ChartModel& model, std::string_view name) {
    for (const ChartSeries& series : model.series) {
        if (series.name == name) return &series;
    }
    return nullptr;
}

std::vector<std::string> SeriesNames(const ChartModel& model) {
    std::vector<std::string> names;
    for (const ChartSeries& series : model.series) names.push_back(series.name);
    return names;
}

// The log's own columns are drawn only when asked, each on the axis of its
// quantity; a chart that asks for none is the chart without them.
TEST(LogChartTest, LogColumnsShownOnTheAxisOfTheirQuantity) {
    const LogChartData data = SampleWithColumns(100);
    LogChartData without = data;
    without.columns.clear();
    const std::vector<std::string> chartable = ChartableColumns(data);
    EXPECT_EQ(chartable, (std::vector<std::string>{"Setpoint (%C)", "CO (%)", "Zone 2 (°C)"}));  // Note has no number

    const ChartModel plain = LogChart(without, {1, 100}, 600, Unit::Celsius, Point);
    const ChartModel none = LogChart(data, {1, 100}, 600, Unit::Celsius, Point);
    EXPECT_EQ(SeriesNames(none), SeriesNames(plain));
    EXPECT_EQ(none.left.scale.high, plain.left.scale.high);
    ASSERT_TRUE(none.right.has_value());
    EXPECT_EQ(none.right->title, plain.right->title);
    EXPECT_EQ(none.right->scale.high, plain.right->scale.high);

    // A setpoint in %C on the carbon axis, which grows to hold it.
    const ChartModel setpoint = LogChart(data, {1, 100}, 600, Unit::Celsius, Point, {"Setpoint (%C)"});
    const ChartSeries* sp = SeriesNamed(setpoint, "Setpoint (%C)");
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->side, ChartSide::Left);
    EXPECT_GE(setpoint.left.scale.high, 1.5L);
    EXPECT_GT(sp->pieces.size(), 1u);  // broken where a row has no setpoint
    EXPECT_EQ(SeriesNamed(setpoint, "CO (%)"), nullptr);

    // A temperature column on the temperature axis, in the unit asked.
    const ChartModel zone = LogChart(data, {1, 100}, 600, Unit::Fahrenheit, Point, {"Zone 2 (°C)"});
    const ChartSeries* z = SeriesNamed(zone, "Zone 2 (°C)");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->side, ChartSide::Right);
    EXPECT_NEAR(static_cast<double>(z->pieces.front().front().y), 1832, 1e-9);
    ASSERT_TRUE(zone.right.has_value());
    EXPECT_GE(zone.right->scale.high, 1832.0L);
    EXPECT_NE(SeriesNamed(zone, "temperature"), nullptr);

    // CO on a right axis of its own, titled by its column, in place of the
    // temperature.
    const ChartModel co = LogChart(data, {1, 100}, 600, Unit::Celsius, Point, {"CO (%)", "Zone 2 (°C)"});
    const ChartSeries* c = SeriesNamed(co, "CO (%)");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->side, ChartSide::Right);
    ASSERT_TRUE(co.right.has_value());
    EXPECT_EQ(co.right->title, "CO (%)");
    EXPECT_LE(co.right->scale.low, 18.0L);
    EXPECT_GE(co.right->scale.high, 22.0L);
    EXPECT_EQ(SeriesNamed(co, "temperature"), nullptr);
    EXPECT_EQ(SeriesNamed(co, "Zone 2 (°C)"), nullptr);
    EXPECT_EQ(co.subtitle, "Zone 2 (°C) not drawn: the right axis shows CO (%) (hide it to draw the other)");

    // The readout lists the shown columns at the cursor.
    EXPECT_EQ(RowReadout(data, 0, Unit::Celsius, Point, {}, {"Setpoint (%C)", "CO (%)"}),
              RowReadout(data, 0, Unit::Celsius, Point) + ", Setpoint (%C) 1.5, CO (%) 18");
    EXPECT_EQ(RowReadout(data, 3, Unit::Celsius, Point, {}, {"Setpoint (%C)"}), RowReadout(data, 3, Unit::Celsius, Point));
}

// The columns the run reads as inputs, as the collector keeps them: two
// read in the same unit share the right axis, titled by the unit; one in
// another unit waits for it to be hidden; the readout gives each figure in
// its log's unit, the unit written where the header does not say it; the
// carbon potential stays the first series, drawn over the others.
TEST(LogChartTest, InputColumnsOfOneUnitShareTheRightAxis) {
    LogChartData data;
    data.xTitle = "Row number";
    LogColumnSeries probe{"Sonde", ColumnQuantity::Other, {}, Input::Probe, "mV"};
    LogColumnSeries co{"CO (%)", ColumnQuantity::Other, {}, Input::Co, "%"};
    LogColumnSeries co2{"CO2", ColumnQuantity::Other, {}, Input::Co2, "%"};
    for (std::size_t i = 0; i < 50; ++i) {
        data.x.push_back(static_cast<double>(i + 1));
        data.potential.push_back(0.8);
        data.temperature.push_back(925);
        probe.values.push_back(1100);
        co.values.push_back(20);
        co2.values.push_back(i == 1 ? Gap : 0.25);
    }
    data.columns = {std::move(probe), std::move(co), std::move(co2)};

    const ChartModel gases = LogChart(data, {1, 50}, 600, Unit::Celsius, Point, {"CO (%)", "CO2"});
    EXPECT_EQ(SeriesNames(gases), (std::vector<std::string>{"carbon potential", "CO (%)", "CO2"}));
    ASSERT_TRUE(gases.right.has_value());
    EXPECT_EQ(gases.right->title, "%");
    EXPECT_LE(gases.right->scale.low, 0.25L);
    EXPECT_GE(gases.right->scale.high, 20.0L);
    for (const char* name : {"CO (%)", "CO2"}) EXPECT_EQ(SeriesNamed(gases, name)->side, ChartSide::Right) << name;

    const ChartModel mixed = LogChart(data, {1, 50}, 600, Unit::Celsius, Point, {"Sonde", "CO (%)"});
    EXPECT_EQ(SeriesNames(mixed), (std::vector<std::string>{"carbon potential", "Sonde"}));
    EXPECT_EQ(mixed.right->title, "Sonde");
    EXPECT_EQ(mixed.subtitle, "CO (%) not drawn: the right axis shows Sonde (hide it to draw the other)");
    EXPECT_EQ(gases.subtitle, "");

    const std::string plain = RowReadout(data, 1, Unit::Celsius, Comma);
    EXPECT_EQ(RowReadout(data, 1, Unit::Celsius, Comma, {}, {"Sonde", "CO (%)", "CO2"}),
              plain + ", Sonde 1100 mV, CO (%) 20");
    EXPECT_EQ(RowReadout(data, 0, Unit::Celsius, Comma, {}, {"CO2"}), RowReadout(data, 0, Unit::Celsius, Comma) + ", CO2 0,25 %");
}

TEST(LogChartTest, LogColumnsAreDecimatedLikeTheOtherSeries) {
    const LogChartData data = SampleWithColumns(200000);
    for (int width : {300, 1200}) {
        const ChartModel model =
            LogChart(data, {1, 200000}, width, Unit::Celsius, Point, {"Setpoint (%C)", "CO (%)"});
        for (const char* name : {"Setpoint (%C)", "CO (%)"}) {
            const ChartSeries* series = SeriesNamed(model, name);
            ASSERT_NE(series, nullptr) << name;
            EXPECT_LE(PointCount(series->pieces), 6u * static_cast<std::size_t>(width) + 2) << name;
            EXPECT_GT(PointCount(series->pieces), static_cast<std::size_t>(width)) << name;
        }
    }
}

TEST(LogChartTest, TimeAxisTicksFallOnTheClock) {
    LogChartData data;
    data.xTitle = "Time";
    data.xIsTime = true;
    // Seconds since midnight, 43633 here, while x counts seconds from this origin. A tick on a
    // full minute therefore has an odd-looking x: 47 is 12:08:00, as 43633 + 47 = 43680.
    data.timeOrigin = 12 * 3600 + 7 * 60 + 13;  // 12:07:13
    for (int row = 0; row < 400; ++row) {
        data.x.push_back(row * 30.0);
        data.potential.push_back(0.8);
        data.temperature.push_back(Gap);
    }
    const ChartModel model = LogChart(data, {0, 399 * 30.0}, 800, Unit::Celsius, Point);
    EXPECT_FALSE(model.right.has_value());  // no temperature at all
    ASSERT_GE(model.x.scale.ticks.size(), 2u);
    ASSERT_EQ(model.x.tickLabels.size(), model.x.scale.ticks.size());
    for (std::size_t i = 0; i < model.x.scale.ticks.size(); ++i) {
        // Ticks are placed in x, so the origin is added back before testing for whole minutes. The
        // label must be the first five characters of the full time, hours and minutes.
        const long double clock = model.x.scale.ticks[i] + data.timeOrigin;
        EXPECT_EQ(std::fmod(static_cast<double>(clock), 60.0), 0) << model.x.tickLabels[i];
        EXPECT_EQ(model.x.tickLabels[i], XText(data, static_cast<double>(model.x.scale.ticks[i]), Point).substr(0, 5));
    }
    EXPECT_EQ(XText(data, 0, Point), "12:07:13");
    // 86400 seconds are a full day, so the clock time repeats and the day count tells the two
    // apart.
    EXPECT_EQ(XText(data, 86400, Point), "12:07:13 (+1 d)");
}

TEST(LogChartTest, ReadoutOfARowSaysWhatTheOutputHolds) {
    const LogChartData data = SampleData();
    // The row argument is a zero-based index, so 9 is row 10. The potential goes through
    // NumberToText because 0.7 + 10 / 1000.0 need not be exactly the double 0.71.
    EXPECT_EQ(RowReadout(data, 9, Unit::Celsius, Point),
              "row 10: " + NumberToText(data.potential[9], Point) + " %C, 901 \u00B0C, soot limit 1.2 %C");
    // 905 degrees Celsius are 905 * 9 / 5 + 32 = 1661 in Fahrenheit. The failed potential does not
    // suppress the other values of the row.
    EXPECT_EQ(RowReadout(data, 49, Unit::Fahrenheit, Point), "row 50: failed, 1661 \u00B0F, soot limit 1.2 %C");
    // Returns an index: x = 10.4 is nearest to row 10, index 9. Positions outside the log settle
    // on its first or last row.
    EXPECT_EQ(RowNearest(data, 10.4), 9u);
    EXPECT_EQ(RowNearest(data, -5), 0u);
    EXPECT_EQ(RowNearest(data, 1e6), 99u);
}

// Counts matches that do not overlap, by resuming the search behind each match. The part must not
// be empty, or the search would find the same place again without end.
std::size_t Count(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(LogChartTest, SvgOfTheLogChartDrawsEachKindOfSeries) {
    LogChartData data = SampleData();
    // Replaces the all-gap readings of the sample, which draw nothing, so that points appear in
    // the document.
    data.measured.front().second = Column(std::vector<double>(100, 0.75));
    const ChartModel model = LogChart(data, {20, 80}, 560, Unit::Celsius, Point);
    const std::string svg = SvgChart(model);
    // Row 50 lies inside the visible range and breaks the potential curve, yet the count is 2: the
    // pieces of one curve share a single path element.
    EXPECT_EQ(Count(svg, "<path "), 2u);      // carbon potential and temperature
    EXPECT_GE(Count(svg, "<polyline "), 1u);  // the soot limit
    EXPECT_GE(Count(svg, "<circle "), 3u);    // the readings
    EXPECT_NE(svg.find("clip-path=\"url(#plot)\""), std::string::npos);  // rows beyond the range
    EXPECT_NE(svg.find(">Temperature (\u00B0C)</text>"), std::string::npos);
    for (const std::string& label : model.right->tickLabels) EXPECT_NE(svg.find(">" + label + "</text>"), std::string::npos);
    EXPECT_EQ(Count(svg, "<text"), Count(svg, "</text>"));
    EXPECT_EQ(Count(svg, "<g"), Count(svg, "</g>"));
}

TEST(LogChartTest, ProbeChartShadesTheSootingRegionAndMarksTheReading) {
    Conditions conditions;
    conditions.coPressure = "0.2";
    PotentialTable table = ComputePotentialTable(conditions, {"1100", "1150", "1200", "1250"}, {"850", "900", "950"});
    // Placed like the boundary points, with probe millivolts as x and carbon potential as y.
    const ChartMark reading{"reading", ChartSide::Left, {1150, 0.9L}};
    const ChartModel model = ProbeChart(table, "CO 0.2", reading);
    ASSERT_EQ(model.regions.size(), 1u);
    const auto& boundary = model.regions.front().boundary;
    EXPECT_TRUE(std::is_sorted(boundary.begin(), boundary.end(),
                               [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; }));
    for (const auto& limit : table.sootLimits) {
        ASSERT_TRUE(limit.has_value());
        // Compares with ==, so the boundary has to pass through the table's own soot limits,
        // unrounded. Further points between them are allowed.
        EXPECT_TRUE(std::any_of(boundary.begin(), boundary.end(), [&](const ChartPoint& p) {
            return p.x == limit->probeMillivolts && p.y == limit->carbonPotential;
        }));
    }
    ASSERT_EQ(model.marks.size(), 1u);
    const std::string svg = SvgChart(model);
    EXPECT_EQ(Count(svg, "<polygon "), 1u);
    EXPECT_NE(svg.find(">reading</text>"), std::string::npos);
    // The table's own chart is the probe chart without region and mark.
    EXPECT_EQ(SvgChart(table, "CO 0.2"), SvgChart(PotentialTableChart(table, "CO 0.2")));
    EXPECT_EQ(Count(SvgChart(table, "CO 0.2"), "<polygon "), 0u);
}

} // namespace
} // namespace kilnwise::testing
