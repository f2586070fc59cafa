#pragma once
// Draws an engine chart model with QPainter: the same axes, ticks, labels,
// series, regions, marks and legend as the SVG writer, laid out by the
// widget's font so that it reads at any scale. On screen the colours of
// text, grid and background come from the palette (a dark theme reads
// well); exported images use the paper colours of chart_palette.h.

#include "atmosphere/chart/chart_model.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QRectF>

#include <cstddef>
#include <vector>

class QPainter;

namespace kilnwise::workbench {

struct ChartColours {
    QColor background, ink, grid;
    bool dark = false;  // curves are lightened to read on the background
};
ChartColours ScreenColours(const QPalette& palette);
ChartColours PaperColours();

// Where the parts of a chart go within an area.
struct ChartLayout {
    QRectF area, plot, legend;
    qreal titleBaseline = 0, subtitleBaseline = 0;
    // The subtitle wraps within the area's width rather than being cut at
    // the plot's edges: a log's name and its notes can be long.
    QRectF subtitle;
};
ChartLayout LayOutChart(const atmosphere::ChartModel& model, const QRectF& area, const QFont& font);

// Value to pixel and back on an axis of the model within the plot.
qreal PixelX(const atmosphere::ChartModel& model, const QRectF& plot, long double x);
qreal PixelY(const atmosphere::ChartModel& model, atmosphere::ChartSide side, const QRectF& plot, long double y);
long double ValueX(const atmosphere::ChartModel& model, const QRectF& plot, qreal px);
long double ValueY(const atmosphere::ChartModel& model, atmosphere::ChartSide side, const QRectF& plot, qreal py);

// Which of an axis's ticks, at these pixel positions (in order along the
// axis), carry their label when a label takes extent pixels along it:
// every tick where the labels fit, else every second, third... from the
// first, so that no two labels overlap on a low or narrow chart.
std::vector<std::size_t> LabelledTicks(const std::vector<qreal>& positions, qreal extent);

void PaintChart(QPainter& painter, const atmosphere::ChartModel& model, const ChartLayout& layout,
                const ChartColours& colours, const QFont& font);

// The frame of a focused chart, in the palette's highlight: a chart has
// no other sign that the keys go to it, and styles differ in whether they
// draw one.
void PaintFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette);

// A readout in the plot's top left corner, on a box of the background so
// that the curves do not run through its text; elided to the plot's width.
void PaintReadout(QPainter& painter, const QRectF& plot, const QString& text, const ChartColours& colours,
                  const QFont& font);

} // namespace kilnwise::workbench
