#pragma once
// Setpoint: the probe voltage that gives a target carbon potential at the
// shared conditions, warned of when the target lies above the soot limit.

#include "workbench/tools/tool_panel.h"

namespace kilnwise::workbench {

class SetpointPanel : public ToolPanel {
    Q_OBJECT

public:
    explicit SetpointPanel(QWidget* parent = nullptr);

    ToolField* target() const { return target_; }

protected:
    PanelOutcome compute(const ConditionFields& conditions, const UnitsPreference& units,
                         NumberFormat format) override;

private:
    ToolField* target_ = nullptr;
};

} // namespace kilnwise::workbench
