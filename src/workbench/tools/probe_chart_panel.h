#pragma once
// The probe chart: carbon potential against probe voltage for the
// temperatures the user picks, at the shared conditions, the sooting region
// shaded and the current reading marked; hovering reads off mV and %C, and
// the chart exports to PNG and SVG.

#include "calc/number_format.h"
#include "workbench/settings/units_preference.h"
#include "workbench/tools/probe_chart_run.h"

#include <QWidget>

class QLabel;

namespace kilnwise::workbench {

class ChartModelView;
class ToolField;

class ProbeChartPanel : public QWidget {
    Q_OBJECT

public:
    explicit ProbeChartPanel(QWidget* parent = nullptr);

    void recalculate(const ConditionFields& conditions, const UnitsPreference& units, NumberFormat format);
    void setUnitLabels(const UnitsPreference& units);

    ToolField* probeRange() const { return probeRange_; }
    ToolField* temperatureRange() const { return temperatureRange_; }
    ChartModelView* chart() const { return chart_; }
    QString messagesText() const;

    // Asks for a file name and writes the chart there; a failure is a
    // message box with the file and the reason.
    void exportChart(bool svg);

signals:
    void changed();

private:
    ToolField* addRange(const QString& input);

    ToolField* probeRange_ = nullptr;
    ToolField* temperatureRange_ = nullptr;
    QLabel* temperatureLabel_ = nullptr;
    ChartModelView* chart_ = nullptr;
    QLabel* readout_ = nullptr;
    QLabel* messages_ = nullptr;
};

} // namespace kilnwise::workbench
