#pragma once
// Calibrate: the CO partial pressure at which the probe reading gives the
// carbon potential measured on shim stock, and how far the CO set in the
// conditions reads off.

#include "workbench/tools/tool_panel.h"

namespace kilnwise::workbench {

class CalibratePanel : public ToolPanel {
    Q_OBJECT

public:
    explicit CalibratePanel(QWidget* parent = nullptr);

    ToolField* measured() const { return measured_; }

protected:
    PanelOutcome compute(const ConditionFields& conditions, const UnitsPreference& units,
                         NumberFormat format) override;

private:
    ToolField* measured_ = nullptr;
};

} // namespace kilnwise::workbench
