#include "workbench/tools/soot_gauge.h"

#include "atmosphere/gas/agreement.h"
#include "workbench/tools/tool_field.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kilnwise::workbench {

SootGauge::SootGauge(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Soot margin"));
}

void SootGauge::setActivity(std::optional<long double> activity) {
    activity_ = activity;
    setAccessibleDescription(activity ? QStringLiteral("a_C %1").arg(static_cast<double>(*activity)) : QString());
    update();
}

QSize SootGauge::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(QLatin1Char('0')) * 40, metrics.height() * 3};
}

QSize SootGauge::minimumSizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(QLatin1Char('0')) * 16, metrics.height() * 3};
}

void SootGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    const QFontMetrics metrics = fontMetrics();
    const int labelHeight = metrics.height();
    const QRectF bar(0.5, 0.5, width() - 1.0, height() - labelHeight - 2.0);
    const auto at = [&bar](long double activity) {
        return bar.left() + bar.width() * static_cast<qreal>(std::clamp(activity, 0.0L, 1.0L));
    };

    painter.fillRect(bar, colours.color(QPalette::Base));
    // The small margin, 0.9 to 1, tinted on the theme's own base colour.
    const QColor warning = Blend(colours.color(QPalette::Base), QColor(230, 160, 0), 0.45);
    painter.fillRect(QRectF(QPointF(at(gas::SmallSootMargin), bar.top()), QPointF(bar.right(), bar.bottom())), warning);
    if (activity_ && std::isfinite(static_cast<double>(*activity_))) {
        const QColor fill = *activity_ >= 1 ? Blend(colours.color(QPalette::Highlight), QColor(220, 40, 40), 0.7)
                                            : colours.color(QPalette::Highlight);
        painter.fillRect(QRectF(bar.topLeft(), QPointF(at(*activity_), bar.bottom())), fill);
    }
    painter.setPen(colours.color(QPalette::WindowText));
    painter.drawRect(bar);

    // The scale: 0, the small margin's start, and 1 where graphite deposits.
    for (long double tick : {0.0L, gas::SmallSootMargin, 1.0L}) {
        const QString text = QString::number(static_cast<double>(tick));
        const qreal x = at(tick);
        painter.drawLine(QPointF(x, bar.bottom()), QPointF(x, bar.bottom() + 3));
        const qreal textWidth = metrics.horizontalAdvance(text);
        const qreal left = std::clamp(x - textWidth / 2, 0.0, width() - textWidth);
        painter.drawText(QPointF(left, height() - metrics.descent()), text);
    }
}

} // namespace kilnwise::workbench
