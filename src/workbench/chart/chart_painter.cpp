#include "workbench/chart/chart_painter.h"

#include "atmosphere/chart/chart_palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace kilnwise::workbench {

using atmosphere::ChartModel;
using atmosphere::ChartPoint;
using atmosphere::ChartSeries;
using atmosphere::ChartSide;
using atmosphere::SeriesKind;

namespace {

QColor FromText(std::string_view text) { return QColor(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))); }

QString Text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

const atmosphere::AxisScale& ScaleOf(const ChartModel& model, ChartSide side) {
    return side == ChartSide::Right && model.right ? model.right->scale : model.left.scale;
}

qreal Map(long double v, long double low, long double high, qreal from, qreal to) {
    if (!(high > low)) return (from + to) / 2;
    return from + static_cast<qreal>((v / 2 - low / 2) / (high / 2 - low / 2)) * (to - from);
}

long double Unmap(qreal p, long double low, long double high, qreal from, qreal to) {
    if (to == from) return low;
    return low + static_cast<long double>((p - from) / (to - from)) * (high - low);
}

// The curve's colour, lightened on a dark background where the paper
// colours would sink into it.
QColor CurveColour(std::size_t style, const ChartColours& colours) {
    QColor colour = FromText(atmosphere::CurveColour(style));
    if (colours.dark) {
        float h, s, l, a;
        colour.getHslF(&h, &s, &l, &a);
        colour.setHslF(h, s, std::max(l, 0.65f), a);
    }
    return colour;
}

QPen CurvePen(std::size_t style, const ChartColours& colours) {
    QPen pen(CurveColour(style, colours), 2);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    if (atmosphere::CurveDashed(style)) pen.setDashPattern({4, 2});
    return pen;
}

// A value not to be trusted: a cross, which no reader takes for a reading.
void DrawCross(QPainter& painter, QPointF at) {
    painter.drawLine(at + QPointF(-3, -3), at + QPointF(3, 3));
    painter.drawLine(at + QPointF(-3, 3), at + QPointF(3, -3));
}

QPen DottedPen(const ChartColours& colours) {
    QPen pen(colours.ink, 1.5);
    pen.setDashPattern({1.3, 2});
    return pen;
}

QPolygonF Polygon(const ChartModel& model, ChartSide side, const QRectF& plot, const std::vector<ChartPoint>& points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& p : points) polygon.append({PixelX(model, plot, p.x), PixelY(model, side, plot, p.y)});
    return polygon;
}

// A long polyline in short runs that share their ends: the stroker's
// work grows faster than the number of points in one run, and a decimated
// million-row curve doubles back on itself in every pixel column.
void DrawPolyline(QPainter& painter, const QPolygonF& line) {
    constexpr qsizetype Run = 16;
    for (qsizetype from = 0; from + 1 < line.size(); from += Run) {
        const qsizetype count = std::min(Run + 1, line.size() - from);
        painter.drawPolyline(line.constData() + from, static_cast<int>(count));
    }
}

void Diamond(QPainter& painter, QPointF at, qreal half) {
    painter.drawPolygon(QPolygonF{{at.x() - half, at.y()}, {at.x(), at.y() - half}, {at.x() + half, at.y()},
                                  {at.x(), at.y() + half}});
}

void PaintSeries(QPainter& painter, const ChartModel& model, const ChartSeries& series, const QRectF& plot,
                 const ChartColours& colours) {
    switch (series.kind) {
    case SeriesKind::Line: {
        painter.setPen(CurvePen(series.style, colours));
        painter.setBrush(Qt::NoBrush);
        // A curve of more points than the plot has pixel columns (a
        // decimated log) is a band of vertical strokes, which smoothing
        // would only blur, at several times the cost.
        std::size_t points = 0;
        for (const auto& piece : series.pieces) points += piece.size();
        painter.save();
        if (static_cast<qreal>(points) > plot.width()) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            // Nor do round joins show at that density: bevels spare the
            // stroker an arc at every point.
            QPen dense = painter.pen();
            dense.setJoinStyle(Qt::BevelJoin);
            dense.setCapStyle(Qt::FlatCap);
            painter.setPen(dense);
        }
        for (const auto& piece : series.pieces) {
            const QPolygonF line = Polygon(model, series.side, plot, piece);
            if (line.size() == 1) Diamond(painter, line.front(), 3);
            else DrawPolyline(painter, line);
        }
        painter.restore();
        break;
    }
    case SeriesKind::Dotted:
        for (const auto& piece : series.pieces) {
            const QPolygonF line = Polygon(model, series.side, plot, piece);
            painter.setPen(DottedPen(colours));
            painter.setBrush(Qt::NoBrush);
            if (line.size() > 1) DrawPolyline(painter, line);
            if (series.dotEachPoint || line.size() == 1) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(colours.ink);
                for (const QPointF& p : line) painter.drawEllipse(p, 3, 3);
            }
        }
        break;
    case SeriesKind::Points:
        painter.setPen(Qt::NoPen);
        painter.setBrush(CurveColour(series.style, colours));
        for (const auto& piece : series.pieces) {
            for (const QPointF& p : Polygon(model, series.side, plot, piece)) painter.drawEllipse(p, 3, 3);
        }
        break;
    case SeriesKind::Crosses:
        painter.setPen(QPen(CurveColour(series.style, colours), 1.5));
        painter.setBrush(Qt::NoBrush);
        for (const auto& piece : series.pieces) {
            for (const QPointF& p : Polygon(model, series.side, plot, piece)) DrawCross(painter, p);
        }
        break;
    }
}

qreal WidestLabel(const atmosphere::ChartAxis& axis, const QFontMetricsF& metrics) {
    qreal widest = metrics.horizontalAdvance(QStringLiteral("0.00"));
    for (const std::string& label : axis.tickLabels) widest = std::max(widest, metrics.horizontalAdvance(Text(label)));
    return widest;
}

} // namespace

std::vector<std::size_t> LabelledTicks(const std::vector<qreal>& positions, qreal extent) {
    // The smallest stride at which every labelled pair is extent apart.
    for (std::size_t stride = 1; stride <= std::max<std::size_t>(positions.size(), 1); ++stride) {
        bool fits = true;
        for (std::size_t i = stride; i < positions.size() && fits; i += stride) {
            fits = std::abs(positions[i] - positions[i - stride]) >= extent;
        }
        if (fits) {
            std::vector<std::size_t> chosen;
            for (std::size_t i = 0; i < positions.size(); i += stride) chosen.push_back(i);
            return chosen;
        }
    }
    return {};
}

namespace {

QFont Scaled(const QFont& font, qreal factor, bool bold = false) {
    QFont scaled = font;
    if (font.pointSizeF() > 0) scaled.setPointSizeF(font.pointSizeF() * factor);
    else scaled.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * factor)));
    scaled.setBold(bold);
    return scaled;
}

constexpr int SubtitleFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

ChartColours ScreenColours(const QPalette& palette) {
    const QColor background = palette.color(QPalette::Base);
    QColor grid = palette.color(QPalette::Mid);
    return {background, palette.color(QPalette::Text), grid, background.lightnessF() < 0.5};
}

ChartColours PaperColours() {
    return {FromText(atmosphere::PaperColour), FromText(atmosphere::InkColour), FromText(atmosphere::GridColour), false};
}

ChartLayout LayOutChart(const ChartModel& model, const QRectF& area, const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal line = metrics.lineSpacing();
    const qreal gap = metrics.horizontalAdvance(QLatin1Char('M'));
    ChartLayout layout;
    layout.area = area;
    qreal top = area.top() + gap / 2;
    const QFontMetricsF titleMetrics(Scaled(font, 1.25, true));
    layout.titleBaseline = top + titleMetrics.ascent();
    top += titleMetrics.lineSpacing();
    if (!model.subtitle.empty()) {
        layout.subtitleBaseline = top + metrics.ascent();
        const QRectF room(area.left() + gap, top, std::max<qreal>(area.width() - 2 * gap, 10), area.height());
        const QRectF needed = metrics.boundingRect(room, SubtitleFlags, Text(model.subtitle));
        layout.subtitle = QRectF(room.left(), top, room.width(), std::max(line, needed.height()));
        top += layout.subtitle.height();
    }
    top += line / 2;

    qreal legendWidth = 0;
    for (const auto& series : model.series) legendWidth = std::max(legendWidth, metrics.horizontalAdvance(Text(series.name)));
    for (const auto& region : model.regions) legendWidth = std::max(legendWidth, metrics.horizontalAdvance(Text(region.name)));
    legendWidth = std::max(legendWidth, QFontMetricsF(Scaled(font, 1, true)).horizontalAdvance(Text(model.legendTitle)));
    // The sample line, the space after it, and a margin.
    legendWidth += metrics.horizontalAdvance(QStringLiteral("MM")) + 2 * gap;
    // The legend goes beside the plot while the plot keeps most of the
    // width, else below it.
    const qreal left = area.left() + line * 1.5 + WidestLabel(model.left, metrics) + gap;
    const qreal rightAxis = model.right ? WidestLabel(*model.right, metrics) + gap + line * 1.5 : gap;
    const qreal bottomSpace = line * 2.5 + gap / 2;
    qreal right = area.right() - rightAxis;
    const bool legendBeside = (right - left) - legendWidth - gap > area.width() * 0.55;
    const std::size_t legendRows = model.series.size() + model.regions.size() + (model.legendTitle.empty() ? 0 : 1);
    qreal bottom = area.bottom() - bottomSpace;
    if (legendBeside) {
        right -= legendWidth + gap;
        layout.legend = QRectF(area.right() - legendWidth, top, legendWidth, static_cast<qreal>(legendRows) * line);
    } else {
        const qreal height = static_cast<qreal>(legendRows) * line;
        bottom -= height;
        layout.legend = QRectF(left, area.bottom() - height, right - left, height);
    }
    layout.plot = QRectF(QPointF(left, top), QPointF(std::max(right, left + 10), std::max(bottom, top + 10)));
    return layout;
}

qreal PixelX(const ChartModel& model, const QRectF& plot, long double x) {
    return Map(x, model.x.scale.low, model.x.scale.high, plot.left(), plot.right());
}
qreal PixelY(const ChartModel& model, ChartSide side, const QRectF& plot, long double y) {
    const auto& scale = ScaleOf(model, side);
    return Map(y, scale.low, scale.high, plot.bottom(), plot.top());
}
long double ValueX(const ChartModel& model, const QRectF& plot, qreal px) {
    return Unmap(px, model.x.scale.low, model.x.scale.high, plot.left(), plot.right());
}
long double ValueY(const ChartModel& model, ChartSide side, const QRectF& plot, qreal py) {
    const auto& scale = ScaleOf(model, side);
    return Unmap(py, scale.low, scale.high, plot.bottom(), plot.top());
}

void PaintChart(QPainter& painter, const ChartModel& model, const ChartLayout& layout, const ChartColours& colours,
                const QFont& font) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(layout.area, colours.background);
    const QRectF& plot = layout.plot;
    const QFontMetricsF metrics(font);
    const qreal line = metrics.lineSpacing();
    const qreal tick = metrics.horizontalAdvance(QLatin1Char('M')) / 2;

    painter.setPen(colours.ink);
    painter.setFont(Scaled(font, 1.25, true));
    painter.drawText(QRectF(plot.left(), layout.area.top(), plot.width(), layout.titleBaseline + line - layout.area.top()),
                     Qt::AlignHCenter | Qt::AlignTop, Text(model.title));
    painter.setFont(font);
    if (!model.subtitle.empty()) {
        painter.drawText(layout.subtitle, SubtitleFlags, Text(model.subtitle));
    }

    // Grid.
    painter.setPen(QPen(colours.grid, 1));
    for (long double t : model.x.scale.ticks) painter.drawLine(QPointF(PixelX(model, plot, t), plot.top()), QPointF(PixelX(model, plot, t), plot.bottom()));
    for (long double t : model.left.scale.ticks) {
        const qreal y = PixelY(model, ChartSide::Left, plot, t);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }

    // Regions and series, within the plot.
    painter.save();
    painter.setClipRect(plot);
    for (const auto& region : model.regions) {
        if (region.boundary.empty()) continue;
        QPolygonF shape = Polygon(model, region.side, plot, region.boundary);
        const qreal edge = region.above ? plot.top() : plot.bottom();
        shape.append({shape.back().x(), edge});
        shape.append({shape.front().x(), edge});
        QColor fill = FromText(atmosphere::RegionColour);
        fill.setAlphaF(static_cast<float>(colours.dark ? atmosphere::RegionOpacity * 2 : atmosphere::RegionOpacity));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPolygon(shape);
    }
    // The first series is the chart's subject (a log's carbon potential):
    // drawn last, over the others, which never hide it.
    for (std::size_t i = 1; i < model.series.size(); ++i) PaintSeries(painter, model, model.series[i], plot, colours);
    if (!model.series.empty()) PaintSeries(painter, model, model.series.front(), plot, colours);
    painter.restore();

    // Axes, ticks and their labels.
    painter.setPen(QPen(colours.ink, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.topLeft(), plot.bottomLeft());
    if (model.right) painter.drawLine(plot.topRight(), plot.bottomRight());
    auto label = [](const atmosphere::ChartAxis& axis, std::size_t i) {
        return i < axis.tickLabels.size() ? Text(axis.tickLabels[i]) : QString();
    };
    // Every tick is drawn; a label only where it does not run into the
    // one before it.
    auto pixels = [&](const atmosphere::AxisScale& scale, auto toPixel) {
        std::vector<qreal> at;
        at.reserve(scale.ticks.size());
        for (long double t : scale.ticks) at.push_back(toPixel(t));
        return at;
    };
    auto labelled = [](const std::vector<std::size_t>& chosen, std::size_t i) {
        return std::binary_search(chosen.begin(), chosen.end(), i);
    };
    const std::vector<qreal> xAt = pixels(model.x.scale, [&](long double t) { return PixelX(model, plot, t); });
    const std::vector<std::size_t> xLabelled = LabelledTicks(xAt, WidestLabel(model.x, metrics) + tick * 2);
    for (std::size_t i = 0; i < xAt.size(); ++i) {
        painter.drawLine(QPointF(xAt[i], plot.bottom()), QPointF(xAt[i], plot.bottom() + tick));
        if (!labelled(xLabelled, i)) continue;
        painter.drawText(QRectF(xAt[i] - 100, plot.bottom() + tick, 200, line), Qt::AlignHCenter | Qt::AlignTop,
                         label(model.x, i));
    }
    const std::vector<qreal> leftAt =
        pixels(model.left.scale, [&](long double t) { return PixelY(model, ChartSide::Left, plot, t); });
    const std::vector<std::size_t> leftLabelled = LabelledTicks(leftAt, metrics.height());
    for (std::size_t i = 0; i < leftAt.size(); ++i) {
        painter.drawLine(QPointF(plot.left() - tick, leftAt[i]), QPointF(plot.left(), leftAt[i]));
        if (!labelled(leftLabelled, i)) continue;
        painter.drawText(QRectF(layout.area.left(), leftAt[i] - line / 2, plot.left() - tick * 2 - layout.area.left(), line),
                         Qt::AlignRight | Qt::AlignVCenter, label(model.left, i));
    }
    if (model.right) {
        const std::vector<qreal> rightAt =
            pixels(model.right->scale, [&](long double t) { return PixelY(model, ChartSide::Right, plot, t); });
        const std::vector<std::size_t> rightLabelled = LabelledTicks(rightAt, metrics.height());
        for (std::size_t i = 0; i < rightAt.size(); ++i) {
            painter.drawLine(QPointF(plot.right(), rightAt[i]), QPointF(plot.right() + tick, rightAt[i]));
            if (!labelled(rightLabelled, i)) continue;
            painter.drawText(QRectF(plot.right() + tick * 2, rightAt[i] - line / 2, 400, line),
                             Qt::AlignLeft | Qt::AlignVCenter, label(*model.right, i));
        }
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + tick + line, plot.width(), line), Qt::AlignHCenter | Qt::AlignTop,
                     Text(model.x.title));
    // A side's title may run past the plot's height up to the chart's own
    // edges (a low chart keeps "Carbon potential (wt-% C)" whole), and is
    // cut short with an ellipsis only beyond them.
    const qreal titleRoom = 2 * std::min(plot.center().y() - layout.area.top(), layout.area.bottom() - plot.center().y());
    auto sideTitle = [&](const std::string& title) {
        return metrics.elidedText(Text(title), Qt::ElideRight, static_cast<int>(titleRoom));
    };
    painter.save();
    painter.translate(layout.area.left() + line * 0.6, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-titleRoom / 2, -line / 2, titleRoom, line), Qt::AlignCenter, sideTitle(model.left.title));
    painter.restore();
    if (model.right) {
        painter.save();
        const qreal rightEdge = plot.right() + tick * 2 + WidestLabel(*model.right, metrics) + line * 0.9;
        painter.translate(rightEdge, plot.center().y());
        painter.rotate(90);
        painter.drawText(QRectF(-titleRoom / 2, -line / 2, titleRoom, line), Qt::AlignCenter,
                         sideTitle(model.right->title));
        painter.restore();
    }

    // Marks, above everything in the plot.
    for (const auto& mark : model.marks) {
        const QPointF at(PixelX(model, plot, mark.at.x), PixelY(model, mark.side, plot, mark.at.y));
        painter.setPen(QPen(colours.ink, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at, 5, 5);
        painter.drawText(at + QPointF(8, -8), Text(mark.label));
    }

    // Legend.
    qreal y = layout.legend.top();
    const qreal sample = metrics.horizontalAdvance(QStringLiteral("MM"));
    if (!model.legendTitle.empty()) {
        painter.setFont(Scaled(font, 1, true));
        painter.setPen(colours.ink);
        painter.drawText(QRectF(layout.legend.left(), y, layout.legend.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                         Text(model.legendTitle));
        painter.setFont(font);
        y += line;
    }
    auto legendText = [&](const std::string& name) {
        painter.setPen(colours.ink);
        painter.drawText(QRectF(layout.legend.left() + sample + tick * 2, y, layout.legend.width(), line),
                         Qt::AlignLeft | Qt::AlignVCenter, Text(name));
        y += line;
    };
    for (const auto& series : model.series) {
        const qreal middle = y + line / 2;
        const QPointF from(layout.legend.left(), middle), to(layout.legend.left() + sample, middle);
        if (series.kind == SeriesKind::Points) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(CurveColour(series.style, colours));
            painter.drawEllipse((from + to) / 2, 3, 3);
        } else if (series.kind == SeriesKind::Crosses) {
            painter.setPen(QPen(CurveColour(series.style, colours), 1.5));
            DrawCross(painter, (from + to) / 2);
        } else {
            painter.setPen(series.kind == SeriesKind::Line ? CurvePen(series.style, colours) : DottedPen(colours));
            painter.drawLine(from, to);
        }
        legendText(series.name);
    }
    for (const auto& region : model.regions) {
        QColor fill = FromText(atmosphere::RegionColour);
        fill.setAlphaF(static_cast<float>(atmosphere::RegionOpacity * 2));
        painter.fillRect(QRectF(layout.legend.left(), y + line * 0.2, sample, line * 0.6), fill);
        legendText(region.name);
    }
    painter.restore();
}

void PaintFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette) {
    painter.save();
    painter.setPen(QPen(palette.color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    painter.restore();
}

void PaintReadout(QPainter& painter, const QRectF& plot, const QString& text, const ChartColours& colours,
                  const QFont& font) {
    if (text.isEmpty()) return;
    const QFontMetricsF metrics(font);
    const QRectF box(plot.left() + 4, plot.top() + 4, std::min(metrics.horizontalAdvance(text) + 8, plot.width() - 8),
                     metrics.lineSpacing() + 4);
    QColor back = colours.background;
    back.setAlphaF(0.85f);
    painter.save();
    painter.fillRect(box, back);
    painter.setPen(colours.ink);
    painter.setFont(font);
    painter.drawText(box.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(text, Qt::ElideRight, box.width() - 8));
    painter.restore();
}

} // namespace kilnwise::workbench
