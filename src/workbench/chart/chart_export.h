#pragma once
// A chart model written to a file: a PNG drawn by the painter in the
// paper colours whatever the screen's theme, or the engine's SVG. Each is
// written to a temporary file beside the target and renamed, so a failure
// never leaves half a file; the reason goes to the user.

#include "atmosphere/chart/chart_model.h"

#include <QFont>
#include <QImage>
#include <QString>

namespace kilnwise::workbench {

// The exported image's size in pixels, at 96 dots per inch.
inline constexpr int ExportImageWidth = 1200;
inline constexpr int ExportImageHeight = 750;

// The widget's font as the image draws it, at 11 points or more, at 96
// dpi whatever the screen's scale.
QFont ExportFont(const QFont& widgetFont);

QImage RenderChartImage(const atmosphere::ChartModel& model, const QFont& widgetFont);
bool WriteChartPng(const atmosphere::ChartModel& model, const QString& path, const QFont& widgetFont, QString& error);
bool WriteChartSvg(const atmosphere::ChartModel& model, const QString& path, QString& error);

} // namespace kilnwise::workbench
