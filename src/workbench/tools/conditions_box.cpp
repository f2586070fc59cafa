#include "workbench/tools/conditions_box.h"

#include "calc/carbon_potential.h"
#include "workbench/tools/tool_field.h"
#include "workbench/help/input_tips.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace kilnwise::workbench {

using atmosphere::Input;

ConditionsBox::ConditionsBox(QWidget* parent) : QGroupBox(tr("Conditions"), parent) {
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const auto addRow = [this, form](const QString& label, ToolField* field) {
        auto* caption = new QLabel(label, this);
        caption->setBuddy(field->edit());
        form->addRow(caption, field);
        return caption;
    };
    temperatureLabel_ = addRow(QString(), addField(FieldName(Input::Temp)));
    coLabel_ = addRow(QString(), addField(FieldName(Input::Co)));
    addRow(tr("Hydro&gen H2 (fraction of 1 atm)"), addField(FieldName(Input::H2)));
    alloy_ = new QComboBox(this);
    alloy_->setObjectName(FieldName(Input::Alloy));
    alloy_->setToolTip(InputTip(atmosphere::InputName(Input::Alloy)));
    for (std::string_view name : AlloyNames) alloy_->addItem(QString::fromUtf8(name.data(), qsizetype(name.size())));
    auto* alloyLabel = new QLabel(tr("&Alloy"), this);
    alloyLabel->setBuddy(alloy_);
    form->addRow(alloyLabel, alloy_);
    connect(alloy_, &QComboBox::currentIndexChanged, this, &ConditionsBox::changed);
    addRow(tr("Alloy perce&nt (%)"), addField(FieldName(Input::Percent)));
    addRow(tr("Pro&be voltage (mV)"), addField(FieldName(Input::Probe)));
    setUnitLabels({});
}

ToolField* ConditionsBox::addField(const QString& input) {
    auto* field = new ToolField(input, this);
    textFields_.push_back(field);
    connect(field->edit(), &QLineEdit::textChanged, this, &ConditionsBox::changed);
    return field;
}

ToolField* ConditionsBox::field(const QString& input) const {
    for (ToolField* field : textFields_) {
        if (field->edit()->objectName() == input) return field;
    }
    return nullptr;
}

ConditionFields ConditionsBox::fields() const {
    ConditionFields fields;
    fields.alloyIndex = alloy_->currentIndex();
    fields.temperature = field(FieldName(Input::Temp))->text();
    fields.co = field(FieldName(Input::Co))->text();
    fields.h2 = field(FieldName(Input::H2))->text();
    fields.percent = field(FieldName(Input::Percent))->text();
    fields.probe = field(FieldName(Input::Probe))->text();
    return fields;
}

void ConditionsBox::setUnitLabels(const UnitsPreference& units) {
    temperatureLabel_->setText(units.fahrenheit ? tr("&Temperature (°F)") : tr("&Temperature (°C)"));
    coLabel_->setText(units.coPercent ? tr("C&O (%)") : tr("C&O (fraction of 1 atm)"));
}

} // namespace kilnwise::workbench
