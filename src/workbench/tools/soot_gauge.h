#pragma once
// The probe's carbon activity against graphite as a bar from 0 to 1: at 1
// the furnace soots, from 0.9 the margin is small. Drawn in the palette's
// colours, sized by the font, so it reads in a dark theme and at 200 %.

#include <QWidget>

#include <optional>

namespace kilnwise::workbench {

class SootGauge : public QWidget {
    Q_OBJECT

public:
    explicit SootGauge(QWidget* parent = nullptr);

    // Nothing: no activity was computed, and the bar is drawn empty.
    void setActivity(std::optional<long double> activity);
    std::optional<long double> activity() const { return activity_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<long double> activity_;
};

} // namespace kilnwise::workbench
