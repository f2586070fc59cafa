/*
 * Shows a chart model and reads values off it by mouse or keyboard. Pointer moves and arrow keys
 * both turn into a widget position for readoutAt, which maps it back to axis values; setReadout
 * then stores the text, signals it and asks for a repaint, and paintEvent draws it over the chart.
 * The layout is not kept but worked out anew from the widget's rectangle, inset by 2, and its
 * font. Painting, readoutAt and plotRect must go on using the same inset and font, or the values
 * would no longer match what is drawn.
 */
#include "workbench/chart/chart_model_view.h"

#include "workbench/chart/chart_export.h"
#include "workbench/chart/chart_painter.h"

#include "calc/number_text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kilnwise::workbench {

namespace {

// A value read off the plot to the resolution of its axis: two digits
// beyond its tick step, so a pixel's worth of noise is not shown as
// fifteen digits.
QString Reading(long double value, const atmosphere::AxisScale& scale, NumberFormat format) {
    // With fewer than two ticks there is no step to measure, so the whole span of the axis stands
    // in for it.
    long double step = scale.ticks.size() >= 2 ? scale.ticks[1] - scale.ticks[0] : scale.high - scale.low;
    // Written as a negation so that NaN is caught along with zero and negative steps, none of
    // which has a usable logarithm.
    if (!(step > 0)) step = 1;
    // The step's power of ten, two digits down. A step of 0.2 has a floored logarithm of -1, so
    // the unit is 0.001 and 0.81237 reads as 0.812.
    const long double unit = std::pow(10.0L, std::floor(std::log10(step)) - 2);
    return QString::fromStdString(NumberToText(std::round(value / unit) * unit, format));
}

QString Titled(const std::string& title, const QString& value) {
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())) + QStringLiteral(": ") + value;
}

} // namespace

ChartModelView::ChartModelView(QWidget* parent) : QWidget(parent), format_(LoadNumberFormat()) {
    // Without tracking, move events come only while a button is held, and hovering would read off
    // nothing.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 220);
    setToolTip(tr("Point at the chart, or use the arrow keys, to read off its values"));
    setWhatsThis(tr("<p>Point at the chart to read off the values under the pointer. With the keyboard, the "
                    "arrow keys move a cross over the plot (with Shift in smaller steps) and read off the "
                    "values under it; Home puts it back in the middle.</p>"));
}

QRectF ChartModelView::plotRect() const {
    return LayOutChart(model_, QRectF(rect()).adjusted(2, 2, -2, -2), font()).plot;
}

void ChartModelView::keyPressEvent(QKeyEvent* event) {
    // Shares of the plot, not pixels: twenty plain presses cross it at any widget size.
    const qreal step = event->modifiers() & Qt::ShiftModifier ? 0.005 : 0.05;
    // The first press starts from the middle, so Left puts the new cross at 0.45 of the width.
    QPointF cross = cross_.value_or(QPointF(0.5, 0.5));
    switch (event->key()) {
    case Qt::Key_Left: cross.rx() -= step; break;
    case Qt::Key_Right: cross.rx() += step; break;
    case Qt::Key_Up: cross.ry() += step; break;
    case Qt::Key_Down: cross.ry() -= step; break;
    case Qt::Key_Home: cross = QPointF(0.5, 0.5); break;
    // Other keys go to the base class before cross_ is touched, so they neither create a cross nor
    // move one.
    default: QWidget::keyPressEvent(event); return;
    }
    cross_ = QPointF(std::clamp<qreal>(cross.x(), 0, 1), std::clamp<qreal>(cross.y(), 0, 1));
    const QRectF plot = plotRect();
    // Just inside the plot, so its edges read off the axes' ends.
    const QPointF at(plot.left() + cross_->x() * (plot.width() - 0.01),
                     plot.bottom() - 0.01 - cross_->y() * (plot.height() - 0.01));
    setReadout(readoutAt(at));
    // setReadout skips its own repaint when the text is unchanged, yet the cross may have moved by
    // less than the reading's resolution.
    update();
    event->accept();
}

void ChartModelView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void ChartModelView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    cross_.reset();
    update();
}

// The cross and the readout belong to the old model's axes, so both are dropped with it.
void ChartModelView::setModel(atmosphere::ChartModel model) {
    model_ = std::move(model);
    cross_.reset();
    setReadout({});
    update();
}

void ChartModelView::setNumberFormat(NumberFormat format) { format_ = format; }

QString ChartModelView::readoutAt(QPointF position) const {
    // The same test as in paintEvent: where no chart is drawn there are no axes to read from.
    if (model_.series.empty() && model_.regions.empty()) return {};
    const ChartLayout layout = LayOutChart(model_, QRectF(rect()).adjusted(2, 2, -2, -2), font());
    if (!layout.plot.contains(position)) return {};
    const long double x = ValueX(model_, layout.plot, position.x());
    const long double y = ValueY(model_, atmosphere::ChartSide::Left, layout.plot, position.y());
    QString text = Titled(model_.x.title, Reading(x, model_.x.scale, format_)) + QStringLiteral(", ") +
                   Titled(model_.left.title, Reading(y, model_.left.scale, format_));
    // The right axis shares the pixel height but has its own scale, so the same point yields a
    // second value.
    if (model_.right) {
        const long double right = ValueY(model_, atmosphere::ChartSide::Right, layout.plot, position.y());
        text += QStringLiteral(", ") + Titled(model_.right->title, Reading(right, model_.right->scale, format_));
    }
    return text;
}

void ChartModelView::setReadout(const QString& text) {
    // Many mouse moves round to the same text; stopping here spares a signal and a repaint for
    // each.
    if (text == readout_) return;
    readout_ = text;
    emit readoutChanged(readout_);
    update();
}

void ChartModelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ChartColours colours = ScreenColours(palette());
    if (model_.series.empty() && model_.regions.empty()) {
        painter.fillRect(rect(), colours.background);
        painter.setPen(colours.ink);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, tr("Nothing to chart."));
        return;
    }
    const ChartLayout layout = LayOutChart(model_, QRectF(rect()).adjusted(2, 2, -2, -2), font());
    PaintChart(painter, model_, layout, colours, font());
    // Drawn after the chart and before the readout, so the lines cross the curves but stay under
    // the text box.
    if (cross_ && hasFocus()) {
        const QPointF at(layout.plot.left() + cross_->x() * layout.plot.width(),
                         layout.plot.bottom() - cross_->y() * layout.plot.height());
        painter.setPen(QPen(colours.ink, 1, Qt::DashLine));
        painter.drawLine(QPointF(at.x(), layout.plot.top()), QPointF(at.x(), layout.plot.bottom()));
        painter.drawLine(QPointF(layout.plot.left(), at.y()), QPointF(layout.plot.right(), at.y()));
    }
    PaintReadout(painter, layout.plot, readout_, colours, font());
    if (hasFocus()) PaintFocusFrame(painter, rect(), palette());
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
