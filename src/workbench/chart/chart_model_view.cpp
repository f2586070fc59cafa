#include "workbench/chart/chart_model_view.h"

#include "workbench/chart/chart_export.h"
#include "workbench/chart/chart_painter.h"

#include "calc/number_text.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kilnwise::workbench {

namespace {

// A value read off the plot to the resolution of its axis: two digits
// beyond its tick step, so a pixel's worth of noise is not shown as
// fifteen digits.
QString Reading(long double value, const atmosphere::AxisScale& scale, NumberFormat format) {
    long double step = scale.ticks.size() >= 2 ? scale.ticks[1] - scale.ticks[0] : scale.high - scale.low;
    if (!(step > 0)) step = 1;
    const long double unit = std::pow(10.0L, std::floor(std::log10(step)) - 2);
    return QString::fromStdString(NumberToText(std::round(value / unit) * unit, format));
}

QString Titled(const std::string& title, const QString& value) {
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())) + QStringLiteral(": ") + value;
}

} // namespace

ChartModelView::ChartModelView(QWidget* parent) : QWidget(parent), format_(LoadNumberFormat()) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 220);
    setToolTip(tr("Point at the chart to read off its values"));
}

void ChartModelView::setModel(atmosphere::ChartModel model) {
    model_ = std::move(model);
    setReadout({});
    update();
}

void ChartModelView::setNumberFormat(NumberFormat format) { format_ = format; }

QString ChartModelView::readoutAt(QPointF position) const {
    if (model_.series.empty() && model_.regions.empty()) return {};
    const ChartLayout layout = LayOutChart(model_, QRectF(rect()).adjusted(2, 2, -2, -2), font());
    if (!layout.plot.contains(position)) return {};
    const long double x = ValueX(model_, layout.plot, position.x());
    const long double y = ValueY(model_, atmosphere::ChartSide::Left, layout.plot, position.y());
    QString text = Titled(model_.x.title, Reading(x, model_.x.scale, format_)) + QStringLiteral(", ") +
                   Titled(model_.left.title, Reading(y, model_.left.scale, format_));
    if (model_.right) {
        const long double right = ValueY(model_, atmosphere::ChartSide::Right, layout.plot, position.y());
        text += QStringLiteral(", ") + Titled(model_.right->title, Reading(right, model_.right->scale, format_));
    }
    return text;
}

void ChartModelView::setReadout(const QString& text) {
    if (text == readout_) return;
    readout_ = text;
    emit readoutChanged(readout_);
    update();
}

void ChartModelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ChartColours colours = ScreenColours(palette());
    const ChartLayout layout = LayOutChart(model_, QRectF(rect()).adjusted(2, 2, -2, -2), font());
    PaintChart(painter, model_, layout, colours, font());
    if (!readout_.isEmpty()) {
        const QFontMetricsF metrics(font());
        const QRectF box(layout.plot.left() + 4, layout.plot.top() + 4,
                         std::min(metrics.horizontalAdvance(readout_) + 8, layout.plot.width() - 8),
                         metrics.lineSpacing() + 4);
        QColor back = colours.background;
        back.setAlphaF(0.85f);
        painter.fillRect(box, back);
        painter.setPen(colours.ink);
        painter.drawText(box.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(readout_, Qt::ElideRight, box.width() - 8));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void ChartModelView::mouseMoveEvent(QMouseEvent* event) { setReadout(readoutAt(event->position())); }

void ChartModelView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setReadout({});
}

bool ChartModelView::exportPng(const QString& path, QString& error) const {
    return WriteChartPng(model_, path, font(), error);
}

bool ChartModelView::exportSvg(const QString& path, QString& error) const { return WriteChartSvg(model_, path, error); }

} // namespace kilnwise::workbench
