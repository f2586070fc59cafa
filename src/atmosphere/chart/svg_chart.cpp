/*
 * Writes a chart model as the text of one standalone SVG document. SvgChart sends the page head,
 * titles, axes, regions, series, marks and legend in that order to a single stream, and since SVG
 * paints in document order, later parts lie over earlier ones. Values in axis units pass through a
 * Mapping made from their axis's scale and are rounded to text only by Pixel, while the model's
 * texts pass through EscapeText. Series, regions and marks each name the side whose scale measures
 * them, and ScaleOf resolves it. The writers keep no state between calls; they share just the page
 * constants and the model, so page size and legend position must be computed the same way on both
 * sides of a call.
 */
#include "atmosphere/chart/svg_chart.h"

#include "atmosphere/chart/chart_palette.h"
#include "atmosphere/chart/probe_chart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

namespace kilnwise::atmosphere {

namespace {

// Page geometry in pixels: the plot on the left, the legend on the right.
// A right axis takes RightAxisWidth more between the plot and the legend.
constexpr int PageWidth = 900;
constexpr int PlotLeft = 90;
constexpr int PlotTop = 70;
constexpr int PlotWidth = 560;
constexpr int PlotHeight = 380;
// The plot spans x from 90 to 650 and y from 70 to 450. The tick labels, the axis titles, the
// legend and the clip rectangle are all placed from these edges.
constexpr int PlotRight = PlotLeft + PlotWidth;
constexpr int PlotBottom = PlotTop + PlotHeight;
constexpr int RightAxisWidth = 80;
// SvgChart sizes the page with this height and WriteLegend places the rows with it, so a change
// here moves both together.
constexpr int LegendRowHeight = 20;
constexpr int TickLength = 5;

// Pixel coordinates with two decimals, always with a point as SVG wants,
// whatever the user's decimal symbol.
std::string Pixel(long double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 2);
    // to_chars writes no terminating null, so the end of the text is taken from result.ptr. A
    // value of 370 gives "370.00".
    return std::string(buffer.data(), result.ptr);
}

// Maps [low, high] onto [from, to] pixels; halves first so that no
// difference overflows.
struct Mapping {
    // The value low lands on from and high on to; from may be the larger pixel, which turns the
    // axis round. The two ends of the scale must differ, because the mapping divides by half their
    // difference.
    long double low, high, from, to;
    long double operator()(long double v) const {
        // With a scale of 0 to 2 drawn from pixel 450 to 70, the value 0.5 gives (0.25 - 0) / (1 -
        // 0) = 0.25, and 450 + 0.25 * -380 = 355. Nothing is clamped: a value beyond the scale
        // gets a pixel beyond the plot.
        return from + (v / 2 - low / 2) / (high / 2 - low / 2) * (to - from);
    }
};

Mapping Horizontal(const AxisScale& scale) { return {scale.low, scale.high, PlotLeft, PlotRight}; }
// From the bottom to the top, because y grows downwards in SVG and larger values must stand
// higher.
Mapping Vertical(const AxisScale& scale) { return {scale.low, scale.high, PlotBottom, PlotTop}; }

// The model's texts are UTF-8 and pass as they are; any other byte above
// 127 (a decimal symbol from a single-byte locale) is escaped as EscapeXml
// does, so the document stays UTF-8.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // A length of 0 means that no sequence starts here. The bytes 80 to BF only continue a
    // sequence, C0 and C1 could begin only overlong forms, and F5 and above would lie past the
    // last Unicode code point.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    // Checked before the loop so that a sequence cut off by the end of the text is refused and
    // text[at + i] stays within it.
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        // A continuation byte has the bits 10xxxxxx, so its top two bits must read 0x80.
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// Copies a whole UTF-8 sequence unchanged and hands any other byte to EscapeXml alone. The two
// bytes C2 B0 of a degree sign pass as they are, while a lone B0 becomes "&#176;". Each turn
// advances by at least one byte, so malformed text cannot stall the loop.
std::string EscapeText(std::string_view text) {
    std::string escaped;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t sequence = static_cast<unsigned char>(text[at]) >= 0x80 ? Utf8SequenceLength(text, at) : 0;
        if (sequence > 0) {
            escaped.append(text.substr(at, sequence));
            at += sequence;
        } else {
            escaped += EscapeXml(text.substr(at, 1));
            ++at;
        }
    }
    return escaped;
}

// Both lines are centred on the middle of the plot, x = 90 + 280 = 370, and not on the page, so
// the legend and a right axis do not shift them.
void WriteTitles(std::ostream& svg, const ChartModel& model) {
    svg << "<text x=\"" << PlotLeft + PlotWidth / 2 << "\" y=\"28\" text-anchor=\"middle\" font-size=\"18\""
        << " font-weight=\"bold\">" << EscapeText(model.title) << "</text>\n"
        << "<text x=\"" << PlotLeft + PlotWidth / 2 << "\" y=\"50\" text-anchor=\"middle\" font-size=\"13\">"
        << EscapeText(model.subtitle) << "</text>\n";
}

// The grid goes first, so that the axis lines and ticks in ink cover its ends; labels and titles
// follow. Grid lines are drawn for the bottom and left ticks only, since a second set from the
// right axis would fall between the left one's.
void WriteAxes(std::ostream& svg, const ChartModel& model) {
    const Mapping x = Horizontal(model.x.scale), y = Vertical(model.left.scale);
    const std::vector<long double>& xTicks = model.x.scale.ticks;
    const std::vector<long double>& yTicks = model.left.scale.ticks;
    svg << "<g stroke=\"" << GridColour << "\" stroke-width=\"1\">\n";
    for (long double tick : xTicks) {
        svg << "<line x1=\"" << Pixel(x(tick)) << "\" y1=\"" << PlotTop << "\" x2=\"" << Pixel(x(tick))
            << "\" y2=\"" << PlotBottom << "\"/>\n";
    }
    for (long double tick : yTicks) {
        svg << "<line x1=\"" << PlotLeft << "\" y1=\"" << Pixel(y(tick)) << "\" x2=\"" << PlotRight << "\" y2=\""
            << Pixel(y(tick)) << "\"/>\n";
    }
    svg << "</g>\n<g stroke=\"" << InkColour << "\" stroke-width=\"1\">\n"
        << "<line x1=\"" << PlotLeft << "\" y1=\"" << PlotBottom << "\" x2=\"" << PlotRight << "\" y2=\""
        << PlotBottom << "\"/>\n"
        << "<line x1=\"" << PlotLeft << "\" y1=\"" << PlotTop << "\" x2=\"" << PlotLeft << "\" y2=\"" << PlotBottom
        << "\"/>\n";
    if (model.right) {
        svg << "<line x1=\"" << PlotRight << "\" y1=\"" << PlotTop << "\" x2=\"" << PlotRight << "\" y2=\""
            << PlotBottom << "\"/>\n";
    }
    for (long double tick : xTicks) {
        svg << "<line x1=\"" << Pixel(x(tick)) << "\" y1=\"" << PlotBottom << "\" x2=\"" << Pixel(x(tick))
            << "\" y2=\"" << PlotBottom + TickLength << "\"/>\n";
    }
    for (long double tick : yTicks) {
        svg << "<line x1=\"" << PlotLeft - TickLength << "\" y1=\"" << Pixel(y(tick)) << "\" x2=\"" << PlotLeft
            << "\" y2=\"" << Pixel(y(tick)) << "\"/>\n";
    }
    if (model.right) {
        // The right axis has its own scale over the same pixel height, so its ticks need not line
        // up with the grid.
        const Mapping r = Vertical(model.right->scale);
        for (long double tick : model.right->scale.ticks) {
            svg << "<line x1=\"" << PlotRight << "\" y1=\"" << Pixel(r(tick)) << "\" x2=\"" << PlotRight + TickLength
                << "\" y2=\"" << Pixel(r(tick)) << "\"/>\n";
        }
    }
    // A label whose text is missing from the model is left out, not
    // written as a number of our own.
    auto label = [](const ChartAxis& axis, std::size_t i) {
        // Ticks and labels are matched by index, and the labels may be fewer. The <text> element
        // is still written then, but empty.
        return i < axis.tickLabels.size() ? EscapeText(axis.tickLabels[i]) : std::string();
    };
    svg << "</g>\n<g font-size=\"12\">\n";
    for (std::size_t i = 0; i < xTicks.size(); ++i) {
        svg << "<text x=\"" << Pixel(x(xTicks[i])) << "\" y=\"" << PlotBottom + 20 << "\" text-anchor=\"middle\">"
            << label(model.x, i) << "</text>\n";
    }
    for (std::size_t i = 0; i < yTicks.size(); ++i) {
        // A text's y is its baseline, so 4 pixels are added to bring the middle of a 12 pixel
        // label about level with its tick.
        svg << "<text x=\"" << PlotLeft - 9 << "\" y=\"" << Pixel(y(yTicks[i]) + 4) << "\" text-anchor=\"end\">"
            << label(model.left, i) << "</text>\n";
    }
    if (model.right) {
        const Mapping r = Vertical(model.right->scale);
        for (std::size_t i = 0; i < model.right->scale.ticks.size(); ++i) {
            svg << "<text x=\"" << PlotRight + 9 << "\" y=\"" << Pixel(r(model.right->scale.ticks[i]) + 4)
                << "\" text-anchor=\"start\">" << label(*model.right, i) << "</text>\n";
        }
    }
    // In the rotated titles the translation stands before the rotation, so the text turns about
    // its own anchor point. The other way round, the offset itself would be rotated and the title
    // would land elsewhere.
    svg << "</g>\n"
        << "<text x=\"" << PlotLeft + PlotWidth / 2 << "\" y=\"" << PlotBottom + 45
        << "\" text-anchor=\"middle\" font-size=\"14\">" << EscapeText(model.x.title) << "</text>\n"
        << "<text transform=\"translate(24 " << PlotTop + PlotHeight / 2 << ") rotate(-90)\""
        << " text-anchor=\"middle\" font-size=\"14\">" << EscapeText(model.left.title) << "</text>\n";
    if (model.right) {
        // This is x = 650 + 80 - 14 = 716, inside the strip that SvgChart adds to the page for a
        // right axis. The title reads downwards, the left one upwards.
        svg << "<text transform=\"translate(" << PlotRight + RightAxisWidth - 14 << " " << PlotTop + PlotHeight / 2
            << ") rotate(90)\" text-anchor=\"middle\" font-size=\"14\">" << EscapeText(model.right->title)
            << "</text>\n";
    }
}

// Returns the attributes as text so that a curve's <path> and its sample line in the legend look
// alike.
std::string CurveStyle(std::size_t style) {
    std::string text = "fill=\"none\" stroke=\"" + std::string(CurveColour(style)) +
                       "\" stroke-width=\"2\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    if (CurveDashed(style)) text += " stroke-dasharray=\"8 4\"";
    return text;
}

// Shared by the dotted polylines and their legend sample, so that the two match.
const std::string DottedStyle =
    "fill=\"none\" stroke=\"" + std::string(InkColour) + "\" stroke-width=\"1.5\" stroke-dasharray=\"2 3\"";

// A point already mapped to the page, as against a ChartPoint in axis units. It stays unrounded,
// so offsets such as a cross's arms are added before Pixel rounds.
struct Pixels {
    long double x, y;
};

// The "x,y" form serves both path data and the points lists of polylines and polygons.
std::string PointText(long double px, long double py) { return Pixel(px) + "," + Pixel(py); }

// A piece of a curve as path data: a polyline, or for a single point, which
// as a line would have no length, a diamond 6 pixels across around it
// (straight lines, which every renderer draws).
std::string PieceData(const std::vector<Pixels>& piece) {
    if (piece.size() == 1) {
        // A point at 100,200 gives "M 97.00,200.00 L 100.00,197.00 L 103.00,200.00 L 100.00,203.00
        // Z". CurveStyle sets no fill, so only the outline shows.
        const auto [px, py] = piece.front();
        return "M " + PointText(px - 3, py) + " L " + PointText(px, py - 3) + " L " + PointText(px + 3, py) +
               " L " + PointText(px, py + 3) + " Z";
    }
    std::string data;
    // The first point moves the pen and the others draw to it. An empty piece gives empty text.
    for (const Pixels& point : piece) data.append(data.empty() ? "M " : " L ").append(PointText(point.x, point.y));
    return data;
}

// An item set to the right side is measured on the left axis when the model has no right one. The
// result refers into the model, so it is valid only as long as the model is.
const AxisScale& ScaleOf(const ChartModel& model, ChartSide side) {
    return side == ChartSide::Right && model.right ? model.right->scale : model.left.scale;
}

// Keeps the order and number of the points, so an empty piece stays empty and a piece of one point
// gives exactly one pixel pair. WriteMark relies on the latter.
std::vector<Pixels> PieceInPixels(const ChartModel& model, ChartSide side, const std::vector<ChartPoint>& piece) {
    const Mapping x = Horizontal(model.x.scale), y = Vertical(ScaleOf(model, side));
    std::vector<Pixels> pixels;
    pixels.reserve(piece.size());
    for (const ChartPoint& point : piece) pixels.push_back({x(point.x), y(point.y)});
    return pixels;
}

// The circles carry no colour of their own; the caller wraps them in a group that sets the fill.
std::string Dots(const std::vector<Pixels>& points) {
    std::string dots;
    for (const Pixels& p : points) dots += "<circle cx=\"" + Pixel(p.x) + "\" cy=\"" + Pixel(p.y) + "\" r=\"3\"/>\n";
    return dots;
}

// A cross of two <line>s at each point (no <path>: those are the curves).
std::string Crosses(const std::vector<Pixels>& points) {
    // The lines have no stroke of their own and would not show outside a group that sets one, as
    // WriteSeries and WriteLegend both do.
    std::string crosses;
    for (const Pixels& p : points) {
        crosses += "<line x1=\"" + Pixel(p.x - 3) + "\" y1=\"" + Pixel(p.y - 3) + "\" x2=\"" + Pixel(p.x + 3) +
                   "\" y2=\"" + Pixel(p.y + 3) + "\"/>\n";
        crosses += "<line x1=\"" + Pixel(p.x - 3) + "\" y1=\"" + Pixel(p.y + 3) + "\" x2=\"" + Pixel(p.x + 3) +
                   "\" y2=\"" + Pixel(p.y - 3) + "\"/>\n";
    }
    return crosses;
}

// A line series is one <path> (the only paths in the document, so a reader
// finds the curves by them); a dotted one a <polyline> per piece; readings
// a dot each.
void WriteSeries(std::ostream& svg, const ChartModel& model, const ChartSeries& series) {
    switch (series.kind) {
    case SeriesKind::Line: {
        std::string path;
        for (const auto& piece : series.pieces) {
            if (piece.empty()) continue;
            // Each piece begins with its own "M", so the pieces share one path yet leave the gap
            // between them open.
            path.append(path.empty() ? "" : " ").append(PieceData(PieceInPixels(model, series.side, piece)));
        }
        // Written even when no piece had a point: the path data is then empty and draws nothing,
        // but there is still one <path> for the series.
        svg << "<path " << CurveStyle(series.style) << " d=\"" << path << "\"/>\n";
        break;
    }
    case SeriesKind::Dotted: {
        std::vector<Pixels> dots;
        for (const auto& piece : series.pieces) {
            const std::vector<Pixels> pixels = PieceInPixels(model, series.side, piece);
            // The two conditions exclude each other, so no point gets two dots: with dotEachPoint
            // every point is dotted, without it only a lone point, which would otherwise be
            // invisible.
            if (pixels.size() == 1 && !series.dotEachPoint) dots.push_back(pixels.front());
            if (series.dotEachPoint) dots.insert(dots.end(), pixels.begin(), pixels.end());
            // A lone point's polyline draws nothing, but is written all the
            // same: the limit is still one polyline per piece.
            if (pixels.empty()) continue;
            std::string points;
            for (const Pixels& p : pixels) points.append(points.empty() ? "" : " ").append(PointText(p.x, p.y));
            svg << "<polyline " << DottedStyle << " points=\"" << points << "\"/>\n";
        }
        // The dots are gathered over all pieces and written last, so that they lie on top of the
        // dotted lines. Without any dots the group is left out.
        if (!dots.empty()) svg << "<g fill=\"" << InkColour << "\">\n" << Dots(dots) << "</g>\n";
        break;
    }
    case SeriesKind::Points: {
        std::vector<Pixels> dots;
        for (const auto& piece : series.pieces) {
            const std::vector<Pixels> pixels = PieceInPixels(model, series.side, piece);
            // Nothing joins the readings, so the breaks between pieces have no meaning here and
            // all points go into one group.
            dots.insert(dots.end(), pixels.begin(), pixels.end());
        }
        svg << "<g fill=\"" << CurveColour(series.style) << "\">\n" << Dots(dots) << "</g>\n";
        break;
    }
    case SeriesKind::Crosses: {
        std::vector<Pixels> at;
        for (const auto& piece : series.pieces) {
            const std::vector<Pixels> pixels = PieceInPixels(model, series.side, piece);
            at.insert(at.end(), pixels.begin(), pixels.end());
        }
        svg << "<g stroke=\"" << CurveColour(series.style) << "\" stroke-width=\"1.5\">\n" << Crosses(at) << "</g>\n";
        break;
    }
    }
}

// Between the boundary and the top (or bottom) of the plot, as a polygon.
void WriteRegion(std::ostream& svg, const ChartModel& model, const ChartRegion& region) {
    // The corners below are taken from the first and last boundary points, which an empty boundary
    // does not have.
    if (region.boundary.empty()) return;
    const std::vector<Pixels> pixels = PieceInPixels(model, region.side, region.boundary);
    const int edge = region.above ? PlotTop : PlotBottom;
    std::string points;
    for (const Pixels& p : pixels) points.append(points.empty() ? "" : " ").append(PointText(p.x, p.y));
    // The outline runs along the boundary, then to the edge at the last point's x, then back to
    // the edge at the first point's x, and a polygon closes itself. For a region above a boundary
    // of 100,300 and 200,250 the corners added are 200,70 and 100,70; in the opposite order the
    // sides would cross.
    points.append(" ").append(PointText(pixels.back().x, edge)).append(" ").append(PointText(pixels.front().x, edge));
    svg << "<polygon fill=\"" << RegionColour << "\" fill-opacity=\"" << RegionOpacity << "\" stroke=\"none\" points=\""
        << points << "\"/>\n";
}

void WriteMark(std::ostream& svg, const ChartModel& model, const ChartMark& mark) {
    // The mark is passed as a piece of one point so that it uses the same mapping and side rule as
    // the curves.
    const Pixels p = PieceInPixels(model, mark.side, {mark.at}).front();
    svg << "<circle cx=\"" << Pixel(p.x) << "\" cy=\"" << Pixel(p.y) << "\" r=\"5\" fill=\"none\" stroke=\""
        << InkColour << "\" stroke-width=\"2\"/>\n"
        << "<text x=\"" << Pixel(p.x + 8) << "\" y=\"" << Pixel(p.y - 8) << "\" font-size=\"12\">"
        << EscapeText(mark.label) << "</text>\n";
}

// Both ends count as inside, so a point exactly on an axis end does not call for a clip.
bool Inside(long double v, const AxisScale& scale) { return v >= scale.low && v <= scale.high; }

// True when a point of a series, a region or a mark lies outside the
// axes, so the plot needs a clip (a zoomed log chart carries the rows
// just beyond its ends, so the curve runs to the edge).
bool NeedsClip(const ChartModel& model) {
    // The height is tested against the scale of the item's own side, the same one that
    // PieceInPixels draws with.
    auto outside = [&](ChartSide side, const ChartPoint& p) {
        return !Inside(p.x, model.x.scale) || !Inside(p.y, ScaleOf(model, side));
    };
    for (const ChartSeries& series : model.series) {
        for (const auto& piece : series.pieces) {
            for (const ChartPoint& p : piece) {
                if (outside(series.side, p)) return true;
            }
        }
    }
    for (const ChartRegion& region : model.regions) {
        for (const ChartPoint& p : region.boundary) {
            if (outside(region.side, p)) return true;
        }
    }
    // Marks are not part of this test, since SvgChart writes them outside the clipped group.
    return false;
}

// One row for each series in the model's order, then one for each region; marks get none. Any new
// kind of row must also be counted in SvgChart's legendRows, or the page may end above it.
void WriteLegend(std::ostream& svg, const ChartModel& model, int legendLeft) {
    svg << "<g font-size=\"13\">\n";
    if (!model.legendTitle.empty()) {
        svg << "<text x=\"" << legendLeft << "\" y=\"" << PlotTop + 4 << "\" font-weight=\"bold\">"
            << EscapeText(model.legendTitle) << "</text>\n";
    }
    int row = 0;
    auto rowText = [&](int rowY, const std::string& name) {
        svg << "<text x=\"" << legendLeft + 36 << "\" y=\"" << rowY << "\">" << EscapeText(name) << "</text>\n";
    };
    for (const ChartSeries& series : model.series) {
        // The baselines are 70 + 24 = 94 for the first row, 114 for the second and so on. The
        // regions go on with the same counter. Samples sit 4 pixels higher, near the middle of the
        // letters.
        const int rowY = PlotTop + 24 + row++ * LegendRowHeight;
        if (series.kind == SeriesKind::Points) {
            svg << "<circle cx=\"" << legendLeft + 14 << "\" cy=\"" << rowY - 4 << "\" r=\"3\" fill=\""
                << CurveColour(series.style) << "\"/>\n";
        } else if (series.kind == SeriesKind::Crosses) {
            // The casts are needed because turning an int variable into a long double inside
            // braces is a narrowing conversion, which does not compile.
            svg << "<g stroke=\"" << CurveColour(series.style) << "\" stroke-width=\"1.5\">\n"
                << Crosses({Pixels{static_cast<long double>(legendLeft + 14), static_cast<long double>(rowY - 4)}}) << "</g>\n";
        } else {
            // A <line> even for a Line series, so that the legend adds no <path> to those of the
            // curves.
            svg << "<line x1=\"" << legendLeft << "\" y1=\"" << rowY - 4 << "\" x2=\"" << legendLeft + 28
                << "\" y2=\"" << rowY - 4 << "\" "
                << (series.kind == SeriesKind::Line ? CurveStyle(series.style) : DottedStyle) << "/>\n";
        }
        rowText(rowY, series.name);
    }
    for (const ChartRegion& region : model.regions) {
        const int rowY = PlotTop + 24 + row++ * LegendRowHeight;
        svg << "<rect x=\"" << legendLeft << "\" y=\"" << rowY - 10 << "\" width=\"28\" height=\"12\" fill=\""
            << RegionColour << "\" fill-opacity=\"" << RegionOpacity << "\"/>\n";
        rowText(rowY, region.name);
    }
    svg << "</g>\n";
}

} // namespace

// Works byte by byte in a single pass, so text that is already escaped is escaped again: "&lt;"
// becomes "&amp;lt;". UTF-8 text goes through EscapeText instead, because here the bytes C2 B0
// would become two references, "&#194;&#176;".
std::string EscapeXml(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        // char may be signed, and a byte above 127 would then be negative and fail the comparisons
        // below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default:
            if (byte >= 0x80) {
                escaped += "&#" + std::to_string(byte) + ";";
            } else if (byte >= 0x20 || c == '\t' || c == '\n') {
                escaped += c;
            } else {
                escaped += '?'; // XML 1.0 has no place for other control characters
            }
        }
    }
    return escaped;
}

std::string SvgChart(const ChartModel& model) {
    const int extra = model.right ? RightAxisWidth : 0;
    // The legend starts at 680, or at 760 with a right axis. The page widens by the same 80
    // pixels, so the legend keeps 220 pixels either way.
    const int legendLeft = PlotRight + 30 + extra;
    const int pageWidth = PageWidth + extra;
    const std::size_t legendRows = model.series.size() + model.regions.size();
    // Must follow the row positions in WriteLegend: the same start of 24 below the plot's top and
    // the same row height.
    const int legendBottom = PlotTop + 24 + static_cast<int>(legendRows) * LegendRowHeight;
    // The plot with its labels and title needs 450 + 70 = 520 pixels. The legend needs 114 + 20
    // for each row, so it decides the height from 21 rows on: 20 rows give 514, 21 give 534.
    const int pageHeight = std::max(PlotBottom + 70, legendBottom + 20);

    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << pageWidth << "\" height=\""
        << pageHeight << "\" viewBox=\"0 0 " << pageWidth << " " << pageHeight
        << "\" font-family=\"sans-serif\">\n"
        << "<title>" << EscapeText(model.title) << "</title>\n"
        << "<rect x=\"0\" y=\"0\" width=\"" << pageWidth << "\" height=\"" << pageHeight << "\" fill=\""
        << PaperColour << "\"/>\n";
    // Asked once and kept, because the definition, the opening tag and the closing tag must all
    // agree.
    const bool clip = NeedsClip(model);
    if (clip) {
        svg << "<defs><clipPath id=\"plot\"><rect x=\"" << PlotLeft << "\" y=\"" << PlotTop << "\" width=\""
            << PlotWidth << "\" height=\"" << PlotHeight << "\"/></clipPath></defs>\n";
    }
    WriteTitles(svg, model);
    WriteAxes(svg, model);
    if (clip) svg << "<g clip-path=\"url(#plot)\">\n";
    // Regions come before the series so that the shading lies under the curves.
    for (const ChartRegion& region : model.regions) WriteRegion(svg, model, region);
    for (const ChartSeries& series : model.series) WriteSeries(svg, model, series);
    if (clip) svg << "</g>\n";
    // Written after the clipped group has closed, so a ring or label at the plot's edge is not
    // cut.
    for (const ChartMark& mark : model.marks) WriteMark(svg, model, mark);
    WriteLegend(svg, model, legendLeft);
    svg << "</svg>\n";
    return svg.str();
}

// The table's own model has neither shaded region nor mark; a chart with those is built by
// ProbeChart and passed to the other overload.
std::string SvgChart(const PotentialTable& table, std::string_view subtitle) {
    return SvgChart(PotentialTableChart(table, subtitle));
}

} // namespace kilnwise::atmosphere
