#include "workbench/tools/calibrate_panel.h"

#include "workbench/tools/tool_field.h"

namespace kilnwise::workbench {

CalibratePanel::CalibratePanel(QWidget* parent) : ToolPanel(parent) {
    measured_ = addField(tr("&Measured carbon potential, shim stock (%C)"), QStringLiteral("measured"));
    addResult(tr("CO pr&essure"));
}

PanelOutcome CalibratePanel::compute(const ConditionFields& conditions, const UnitsPreference& units,
                                     NumberFormat format) {
    return RunCalibratePanel(conditions, measured_->text(), units, format);
}

} // namespace kilnwise::workbench
