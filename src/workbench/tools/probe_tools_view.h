#pragma once
// The probe tools on one set of conditions: setpoint, calibration,
// cross-check and oxygen, and the probe chart.

#include <QWidget>

namespace kilnwise::workbench {

class ProbeToolsView : public QWidget {
    Q_OBJECT

public:
    explicit ProbeToolsView(QWidget* parent = nullptr);
};

} // namespace kilnwise::workbench
