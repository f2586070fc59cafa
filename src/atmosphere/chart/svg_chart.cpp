#include "atmosphere/chart/svg_chart.h"

#include "atmosphere/chart/chart_scale.h"

#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

namespace kilnwise::atmosphere {

namespace {

// Page geometry in pixels: the plot on the left, the legend on the right.
constexpr int PageWidth = 900;
constexpr int PlotLeft = 90;
constexpr int PlotTop = 70;
constexpr int PlotWidth = 560;
constexpr int PlotHeight = 380;
constexpr int PlotBottom = PlotTop + PlotHeight;
constexpr int LegendLeft = PlotLeft + PlotWidth + 30;
constexpr int LegendRowHeight = 20;
constexpr int TickLength = 5;

// Colours far enough apart to read on screen and on a grey printout; past
// the last one the curves repeat them dashed.
constexpr std::array<std::string_view, 12> CurveColours = {
    "#1b5e9e", "#c0392b", "#2e8b3a", "#d68910", "#7d3c98", "#138d90",
    "#a04000", "#34495e", "#c2185b", "#7f8c0d", "#5d6d7e", "#e67e22"};

// Pixel coordinates with two decimals, always with a point as SVG wants,
// whatever the user's decimal symbol.
std::string Pixel(long double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 2);
    return std::string(buffer.data(), result.ptr);
}

// Maps [low, high] onto [from, to] pixels; halves first so that no
// difference overflows.
struct Mapping {
    long double low, high, from, to;
    long double operator()(long double v) const {
        return from + (v / 2 - low / 2) / (high / 2 - low / 2) * (to - from);
    }
};

void WriteTitles(std::ostream& svg, std::string_view subtitle) {
    svg << "<text x=\"" << PlotLeft + PlotWidth / 2 << "\" y=\"28\" text-anchor=\"middle\" font-size=\"18\""
        << " font-weight=\"bold\">Carbon potential by probe voltage</text>\n"
        << "<text x=\"" << PlotLeft + PlotWidth / 2 << "\" y=\"50\" text-anchor=\"middle\" font-size=\"13\">"
        << EscapeXml(subtitle) << "</text>\n";
}

void WriteAxes(std::ostream& svg, const AxisScale& xScale, const Mapping& x, const AxisScale& yScale,
               const Mapping& y, NumberFormat format) {
    svg << "<g stroke=\"#dddddd\" stroke-width=\"1\">\n";
    for (long double tick : xScale.ticks) {
        svg << "<line x1=\"" << Pixel(x(tick)) << "\" y1=\"" << PlotTop << "\" x2=\"" << Pixel(x(tick))
            << "\" y2=\"" << PlotBottom << "\"/>\n";
    }
    for (long double tick : yScale.ticks) {
        svg << "<line x1=\"" << PlotLeft << "\" y1=\"" << Pixel(y(tick)) << "\" x2=\"" << PlotLeft + PlotWidth
            << "\" y2=\"" << Pixel(y(tick)) << "\"/>\n";
    }
    svg << "</g>\n<g stroke=\"#000000\" stroke-width=\"1\">\n"
        << "<line x1=\"" << PlotLeft << "\" y1=\"" << PlotBottom << "\" x2=\"" << PlotLeft + PlotWidth << "\" y2=\""
        << PlotBottom << "\"/>\n"
        << "<line x1=\"" << PlotLeft << "\" y1=\"" << PlotTop << "\" x2=\"" << PlotLeft << "\" y2=\"" << PlotBottom
        << "\"/>\n";
    for (long double tick : xScale.ticks) {
        svg << "<line x1=\"" << Pixel(x(tick)) << "\" y1=\"" << PlotBottom << "\" x2=\"" << Pixel(x(tick))
            << "\" y2=\"" << PlotBottom + TickLength << "\"/>\n";
    }
    for (long double tick : yScale.ticks) {
        svg << "<line x1=\"" << PlotLeft - TickLength << "\" y1=\"" << Pixel(y(tick)) << "\" x2=\"" << PlotLeft
            << "\" y2=\"" << Pixel(y(tick)) << "\"/>\n";
    }
    svg << "</g>\n<g font-size=\"12\">\n";
    for (long double tick : xScale.ticks) {
        svg << "<text x=\"" << Pixel(x(tick)) << "\" y=\"" << PlotBottom + 20 << "\" text-anchor=\"middle\">"
            << EscapeXml(NumberToText(tick, format)) << "</text>\n";
    }
    for (long double tick : yScale.ticks) {
        svg << "<text x=\"" << PlotLeft - 9 << "\" y=\"" << Pixel(y(tick) + 4) << "\" text-anchor=\"end\">"
            << EscapeXml(NumberToText(tick, format)) << "</text>\n";
    }
    svg << "</g>\n"
        << "<text x=\"" << PlotLeft + PlotWidth / 2 << "\" y=\"" << PlotBottom + 45
        << "\" text-anchor=\"middle\" font-size=\"14\">Probe voltage (mV)</text>\n"
        << "<text transform=\"translate(24 " << PlotTop + PlotHeight / 2 << ") rotate(-90)\""
        << " text-anchor=\"middle\" font-size=\"14\">Carbon potential (wt-% C)</text>\n";
}

std::string CurveStyle(std::size_t curve) {
    std::string style = "fill=\"none\" stroke=\"" + std::string(CurveColours[curve % CurveColours.size()]) +
                        "\" stroke-width=\"2\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    if (curve >= CurveColours.size()) style += " stroke-dasharray=\"8 4\"";
    return style;
}

struct Point {
    long double x, y;
};

std::string PointText(long double px, long double py) { return Pixel(px) + "," + Pixel(py); }

// A piece of a curve as path data: a polyline, or for a single point, which
// as a line would have no length, a diamond 6 pixels across around it
// (straight lines, which every renderer draws).
std::string PieceData(const std::vector<Point>& piece) {
    if (piece.size() == 1) {
        const auto [px, py] = piece.front();
        return "M " + PointText(px - 3, py) + " L " + PointText(px, py - 3) + " L " + PointText(px + 3, py) +
               " L " + PointText(px, py + 3) + " Z";
    }
    std::string data;
    for (const Point& point : piece) data.append(data.empty() ? "M " : " L ").append(PointText(point.x, point.y));
    return data;
}

// One path per temperature, in pieces that a failed cell ends.
void WriteCurves(std::ostream& svg, const PotentialTable& table, const Mapping& x, const Mapping& y,
                 const std::vector<long double>& voltages) {
    for (std::size_t column = 0; column < table.temperatureTexts.size(); ++column) {
        std::string path;
        std::vector<Point> piece;
        auto endPiece = [&] {
            if (piece.empty()) return;
            path.append(path.empty() ? "" : " ").append(PieceData(piece));
            piece.clear();
        };
        for (std::size_t row = 0; row < table.probeTexts.size(); ++row) {
            if (const auto& cell = table.Cell(row, column)) {
                piece.push_back({x(voltages[row]), y(*cell)});
            } else {
                endPiece();
            }
        }
        endPiece();
        svg << "<path " << CurveStyle(column) << " d=\"" << path << "\"/>\n";
    }
}

constexpr std::string_view SootLineStyle =
    "fill=\"none\" stroke=\"#000000\" stroke-width=\"1.5\" stroke-dasharray=\"2 3\"";

// The soot limit of each temperature that falls within the plot, joined in
// the temperatures' order: on each curve, the point past which the furnace
// soots. A polyline with a dot at each limit, so the curves remain the
// document's only paths. False when no limit falls within the plot.
bool WriteSootLimit(std::ostream& svg, const PotentialTable& table, const AxisScale& xScale, const Mapping& x,
                    const AxisScale& yScale, const Mapping& y) {
    std::string points;
    std::string dots;
    for (const auto& limit : table.sootLimits) {
        if (!limit || limit->probeMillivolts < xScale.low || limit->probeMillivolts > xScale.high ||
            limit->carbonPotential < yScale.low || limit->carbonPotential > yScale.high) {
            continue;
        }
        const long double px = x(limit->probeMillivolts), py = y(limit->carbonPotential);
        points.append(points.empty() ? "" : " ").append(PointText(px, py));
        dots += "<circle cx=\"" + Pixel(px) + "\" cy=\"" + Pixel(py) + "\" r=\"3\"/>\n";
    }
    if (points.empty()) return false;
    svg << "<polyline " << SootLineStyle << " points=\"" << points << "\"/>\n"
        << "<g fill=\"#000000\">\n" << dots << "</g>\n";
    return true;
}

void WriteLegend(std::ostream& svg, const PotentialTable& table, bool sootLimit) {
    svg << "<g font-size=\"13\">\n"
        << "<text x=\"" << LegendLeft << "\" y=\"" << PlotTop + 4 << "\" font-weight=\"bold\">Temperature</text>\n";
    for (std::size_t column = 0; column < table.temperatureTexts.size(); ++column) {
        const int rowY = PlotTop + 24 + static_cast<int>(column) * LegendRowHeight;
        svg << "<line x1=\"" << LegendLeft << "\" y1=\"" << rowY - 4 << "\" x2=\"" << LegendLeft + 28 << "\" y2=\""
            << rowY - 4 << "\" " << CurveStyle(column) << "/>\n"
            << "<text x=\"" << LegendLeft + 36 << "\" y=\"" << rowY << "\">"
            << EscapeXml(table.temperatureTexts[column]) << " \u00B0C</text>\n";
    }
    if (sootLimit) {
        const int rowY = PlotTop + 24 + static_cast<int>(table.temperatureTexts.size()) * LegendRowHeight;
        svg << "<line x1=\"" << LegendLeft << "\" y1=\"" << rowY - 4 << "\" x2=\"" << LegendLeft + 28 << "\" y2=\""
            << rowY - 4 << "\" " << SootLineStyle << "/>\n"
            << "<text x=\"" << LegendLeft + 36 << "\" y=\"" << rowY << "\">soot limit (aC = 1)</text>\n";
    }
    svg << "</g>\n";
}

} // namespace

std::string EscapeXml(std::string_view text) {
    std::string escaped;
    for (char c : text) {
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

std::string SvgChart(const PotentialTable& table, std::string_view subtitle) {
    // The voltages are read back from their printed texts, so each point
    // sits where its row label says.
    std::vector<long double> voltages;
    for (const std::string& text : table.probeTexts) voltages.push_back(TextToNumber(text, table.numberFormat));

    const auto [lowVoltage, highVoltage] = std::minmax_element(voltages.begin(), voltages.end());
    long double lowPotential = 0, highPotential = 0; // the axis starts at 0 %C unless values go below it
    for (const auto& cell : table.cells) {
        if (cell) {
            lowPotential = std::min(lowPotential, *cell);
            highPotential = std::max(highPotential, *cell);
        }
    }
    const AxisScale xScale = voltages.empty() ? ScaleAxis(0, 1, 6, false)
                                              : ScaleAxis(*lowVoltage, *highVoltage, 6, false);
    const AxisScale yScale = ScaleAxis(lowPotential, highPotential, 6, true);
    const Mapping x{xScale.low, xScale.high, PlotLeft, PlotLeft + PlotWidth};
    const Mapping y{yScale.low, yScale.high, PlotBottom, PlotTop};

    std::ostringstream sootLine;
    const bool sootLimit = WriteSootLimit(sootLine, table, xScale, x, yScale, y);
    const std::size_t legendRows = table.temperatureTexts.size() + (sootLimit ? 1 : 0);
    const int legendBottom = PlotTop + 24 + static_cast<int>(legendRows) * LegendRowHeight;
    const int pageHeight = std::max(PlotBottom + 70, legendBottom + 20);

    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << PageWidth << "\" height=\""
        << pageHeight << "\" viewBox=\"0 0 " << PageWidth << " " << pageHeight
        << "\" font-family=\"sans-serif\">\n"
        << "<title>Carbon potential by probe voltage</title>\n"
        << "<rect x=\"0\" y=\"0\" width=\"" << PageWidth << "\" height=\"" << pageHeight << "\" fill=\"#ffffff\"/>\n";
    WriteTitles(svg, subtitle);
    WriteAxes(svg, xScale, x, yScale, y, table.numberFormat);
    WriteCurves(svg, table, x, y, voltages);
    svg << sootLine.str();
    WriteLegend(svg, table, sootLimit);
    svg << "</svg>\n";
    return svg.str();
}

} // namespace kilnwise::atmosphere
