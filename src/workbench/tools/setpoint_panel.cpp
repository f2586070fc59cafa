#include "workbench/tools/setpoint_panel.h"

#include "workbench/tools/tool_field.h"

namespace kilnwise::workbench {

SetpointPanel::SetpointPanel(QWidget* parent) : ToolPanel(parent) {
    target_ = addField(tr("Target carbon potential (%&C)"), QStringLiteral("target"));
    addResult(tr("Probe voltage to &use (mV)"));
}

PanelOutcome SetpointPanel::compute(const ConditionFields& conditions, const UnitsPreference& units,
                                    NumberFormat format) {
    return RunSetpointPanel(conditions, target_->text(), units, format);
}

} // namespace kilnwise::workbench
