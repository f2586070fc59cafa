#include "workbench/chart/chart_export.h"

#include "atmosphere/chart/svg_chart.h"
#include "workbench/chart/chart_painter.h"

#include <QCoreApplication>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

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

namespace {

// Writes through write into a temporary file beside path, renamed to path
// only when all of it is written.
template <typename Write>
bool WriteWhole(const QString& path, QString& error, Write write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = CannotWrite(path, file.errorString());
        return false;
    }
    if (QString reason; !write(file, reason)) {
        error = CannotWrite(path, reason);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = CannotWrite(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

bool WriteChartPng(const atmosphere::ChartModel& model, const QString& path, const QFont& widgetFont, QString& error) {
    const QImage image = RenderChartImage(model, widgetFont);
    return WriteWhole(path, error, [&](QSaveFile& file, QString& reason) {
        QImageWriter writer(&file, "png");
        if (writer.write(image)) return true;
        reason = writer.errorString();
        return false;
    });
}

bool WriteChartSvg(const atmosphere::ChartModel& model, const QString& path, QString& error) {
    const std::string svg = atmosphere::SvgChart(model);
    return WriteWhole(path, error, [&](QSaveFile& file, QString& reason) {
        if (file.write(svg.data(), static_cast<qint64>(svg.size())) == static_cast<qint64>(svg.size())) return true;
        reason = file.errorString();
        return false;
    });
}

} // namespace kilnwise::workbench
