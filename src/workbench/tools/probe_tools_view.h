#pragma once
// The probe tools on one set of conditions: setpoint, calibration,
// cross-check and oxygen, and the probe chart. Every keystroke recomputes
// every panel; the texts are kept between runs in one fixed form
// (stored_texts.h), whatever the units and the decimal symbol.

#include "calc/number_format.h"
#include "workbench/settings/units_preference.h"

#include <QWidget>

#include <vector>

class QTabWidget;
class QTimer;

namespace kilnwise::workbench {

class ConditionsBox;
class CalibratePanel;
class CrossCheckPanel;
class OxygenPanel;
class ProbeChartPanel;
class SetpointPanel;
class ToolField;
class ToolPanel;

class ProbeToolsView : public QWidget {
    Q_OBJECT

public:
    // In the saved units preference and the user's decimal symbol.
    explicit ProbeToolsView(QWidget* parent = nullptr);
    explicit ProbeToolsView(const UnitsPreference& units, QWidget* parent = nullptr);
    ProbeToolsView(const UnitsPreference& units, NumberFormat format, QWidget* parent = nullptr);
    // Keeps what a change not yet saved holds.
    ~ProbeToolsView() override;

    // Reads the temperature and CO in these units from now on; texts that
    // convert are moved to the new units, so they mean the same as before:
    // the conditions and the chart's temperature range alike.
    void setUnits(const UnitsPreference& units);
    UnitsPreference units() const { return units_; }

    ConditionsBox* conditions() const { return conditions_; }
    SetpointPanel* setpointPanel() const { return setpoint_; }
    CalibratePanel* calibratePanel() const { return calibrate_; }
    CrossCheckPanel* crossCheckPanel() const { return crossCheck_; }
    OxygenPanel* oxygenPanel() const { return oxygen_; }
    ProbeChartPanel* probeChartPanel() const { return chart_; }
    QTabWidget* panels() const { return panels_; }

    // The whole content where the screen has room for it; the rest scrolls.
    QSize sizeHint() const override;

private:
    void restore();
    void save() const;
    // Saves a moment after the last change, not on every keystroke.
    void saveSoon();
    void recalculate();
    std::vector<ToolField*> allFields() const;

    UnitsPreference units_;
    NumberFormat format_;
    QWidget* content_ = nullptr;
    ConditionsBox* conditions_ = nullptr;
    QTabWidget* panels_ = nullptr;
    SetpointPanel* setpoint_ = nullptr;
    CalibratePanel* calibrate_ = nullptr;
    CrossCheckPanel* crossCheck_ = nullptr;
    OxygenPanel* oxygen_ = nullptr;
    ProbeChartPanel* chart_ = nullptr;
    std::vector<ToolPanel*> toolPanels_;
    bool restoring_ = false;
    QTimer* saveTimer_ = nullptr;
};

} // namespace kilnwise::workbench
