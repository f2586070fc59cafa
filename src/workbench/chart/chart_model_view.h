#pragma once
// Any chart model on screen: the probe chart, or another chart that is
// built whole by the engine. Hovering reads off x and y under the pointer
// in the axes' units; with the keyboard, the arrow keys move a cross over
// the plot and read off under it (Home puts it back in the middle). The
// chart exports to PNG (drawn by the same painter, on white) and to SVG
// (the engine's writer, on the same model).

#include "atmosphere/chart/chart_model.h"
#include "calc/number_format.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace kilnwise::workbench {

class ChartModelView : public QWidget {
    Q_OBJECT

public:
    explicit ChartModelView(QWidget* parent = nullptr);

    void setModel(atmosphere::ChartModel model);
    const atmosphere::ChartModel& model() const { return model_; }
    // The decimal symbol of the readout's numbers.
    void setNumberFormat(NumberFormat format);

    // "Probe voltage 1050 mV, Carbon potential 0.812 wt-% C" for the point
    // under the pointer (in the axes' titles and units), empty when the
    // pointer is outside the plot.
    QString readout() const { return readout_; }
    // The readout for a point of the widget, as hovering there shows it.
    QString readoutAt(QPointF position) const;

    // False, with the reason for the user, when the file cannot be written.
    bool exportPng(const QString& path, QString& error) const;
    bool exportSvg(const QString& path, QString& error) const;

signals:
    void readoutChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setReadout(const QString& text);
    QRectF plotRect() const;

    atmosphere::ChartModel model_;
    NumberFormat format_;
    QString readout_;
    // The keyboard's cross, as a share of the plot's width and height from
    // its bottom left; none until an arrow key is pressed.
    std::optional<QPointF> cross_;
};

} // namespace kilnwise::workbench
