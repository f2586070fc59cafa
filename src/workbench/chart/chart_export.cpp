#include "workbench/chart/chart_export.h"

#include "atmosphere/chart/svg_chart.h"
#include "workbench/chart/chart_painter.h"
#include "workbench/window/whole_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

namespace kilnwise::workbench {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("ChartExport", text); }

QString CannotWrite(const QString& path, const QString& reason) {
    return Tr("Cannot write the chart to %1: %2").arg(path, reason);
}

} // namespace

QFont ExportFont(const QFont& widgetFont) {
    // Large enough to read on an image that is mostly shown scaled down.
    QFont font = widgetFont;
    font.setPointSizeF(std::max<qreal>(widgetFont.pointSizeF(), 11));
    return font;
}

QImage RenderChartImage(const atmosphere::ChartModel& model, const QFont& widgetFont) {
    QImage image(ExportImageWidth, ExportImageHeight, QImage::Format_RGB32);
    // 96 dots per inch, so the font's points come out as on a plain screen.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    const QFont font = ExportFont(widgetFont);
    QPainter painter(&image);
    painter.setFont(font);
    const QRectF area(0, 0, ExportImageWidth, ExportImageHeight);
    // The font as the image measures it (its own resolution), for the layout.
    PaintChart(painter, model, LayOutChart(model, area, painter.font()), PaperColours(), painter.font());
    return image;
}

bool WriteChartPng(const atmosphere::ChartModel& model, const QString& path, const QFont& widgetFont, QString& error) {
    // Encoded in memory first, so that what reaches the file is checked by
    // the one writer that says the system's reason for each step.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(RenderChartImage(model, widgetFont))) {
        error = CannotWrite(path, writer.errorString());
        return false;
    }
    QString reason;
    if (WriteWholeFile(path, png, reason)) return true;
    error = CannotWrite(path, reason);
    return false;
}

bool WriteChartSvg(const atmosphere::ChartModel& model, const QString& path, QString& error) {
    QString reason;
    if (WriteWholeFile(path, QByteArray::fromStdString(atmosphere::SvgChart(model)), reason)) return true;
    error = CannotWrite(path, reason);
    return false;
}

} // namespace kilnwise::workbench
