#pragma once
// Cross-check: the probe's atmosphere at the shared conditions, and a
// measured dew point and/or CO2 reading taken back to the probe, with the
// differences and the verdict; the soot margin as a gauge.

#include "workbench/tools/tool_panel.h"

namespace kilnwise::workbench {

class SootGauge;

class CrossCheckPanel : public ToolPanel {
    Q_OBJECT

public:
    explicit CrossCheckPanel(QWidget* parent = nullptr);

    ToolField* dewPoint() const { return dewPoint_; }
    // The dew point is a temperature: read and shown in the preference's
    // unit, its label saying which.
    void setUnitLabels(const UnitsPreference& units);
    ToolField* carbonDioxide() const { return carbonDioxide_; }
    SootGauge* gauge() const { return gauge_; }

protected:
    PanelOutcome compute(const ConditionFields& conditions, const UnitsPreference& units,
                         NumberFormat format) override;

private:
    ToolField* dewPoint_ = nullptr;
    ToolField* carbonDioxide_ = nullptr;
    SootGauge* gauge_ = nullptr;
};

} // namespace kilnwise::workbench
