#pragma once
// The conditions every probe tool reads: temperature and CO in the units
// of the preference, H2, the alloy and its percentage, and the probe
// voltage.

#include "workbench/settings/units_preference.h"
#include "workbench/tools/probe_tool_runs.h"

#include <QGroupBox>

#include <vector>

class QComboBox;
class QLabel;

namespace kilnwise::workbench {

class ToolField;

class ConditionsBox : public QGroupBox {
    Q_OBJECT

public:
    explicit ConditionsBox(QWidget* parent = nullptr);

    ConditionFields fields() const;
    // The text fields, each named as kilnwise-calc names its input.
    const std::vector<ToolField*>& textFields() const { return textFields_; }
    ToolField* field(const QString& input) const;
    QComboBox* alloy() const { return alloy_; }

    // The labels state the units the texts are read in.
    void setUnitLabels(const UnitsPreference& units);

signals:
    void changed();

private:
    ToolField* addField(const QString& input);

    std::vector<ToolField*> textFields_;
    QLabel* temperatureLabel_ = nullptr;
    QLabel* coLabel_ = nullptr;
    QComboBox* alloy_ = nullptr;
};

} // namespace kilnwise::workbench
