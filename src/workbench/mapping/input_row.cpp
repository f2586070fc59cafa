#include "workbench/mapping/input_row.h"

#include "atmosphere/conditions.h"
#include "atmosphere/readings/named_number.h"
#include "atmosphere/units/condition_text.h"
#include "atmosphere/units/unit_conversion.h"
#include "atmosphere/wording/failure_text.h"
#include "workbench/mapping/mapping_texts.h"
#include "workbench/mapping/window_message.h"
#include "workbench/help/input_tips.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <vector>

namespace kilnwise::workbench {

using atmosphere::Input;
using atmosphere::InputSource;
using atmosphere::Unit;

namespace {

constexpr int NoColumnItem = -1;
constexpr int UnitUnstated = -1;

std::vector<Unit> UnitsOf(atmosphere::Quantity quantity) {
    switch (quantity) {
    case atmosphere::Quantity::Voltage: return {Unit::Millivolt, Unit::Volt};
    case atmosphere::Quantity::Temperature: return {Unit::Celsius, Unit::Fahrenheit, Unit::Kelvin};
    case atmosphere::Quantity::GasFraction:
        return {Unit::Fraction, Unit::Atm, Unit::Percent, Unit::Ppm, Unit::KiloPascal, Unit::Bar};
    case atmosphere::Quantity::MassPercent: break;
    }
    return {Unit::MassPercent};
}

// An example for the tooltips: a header's column, or a value and its unit.
QString InputExample(Input input, bool column) {
    switch (input) {
    case Input::Probe: return column ? QStringLiteral("'probe (mV)'") : Example("1100.5") + QStringLiteral(" mV");
    case Input::Temp: return column ? QStringLiteral("'temp (°C)'") : QStringLiteral("925 °C");
    case Input::Co: return column ? QStringLiteral("'CO %'") : Example("0.2") + QStringLiteral(" atm");
    case Input::Alloy: return column ? QStringLiteral("'alloy'") : QStringLiteral("Chromium");
    case Input::Percent: return column ? QStringLiteral("'alloy %'") : Example("1.5") + QStringLiteral(" %");
    default: break;  // the gas readings have rows of their own (gas_input_row.cpp)
    }
    return {};
}

// Probe voltage and temperature have no start-up value in a log: a row
// without their column needs a value.
bool NeedsValue(Input input) { return input == Input::Probe || input == Input::Temp; }

} // namespace

InputRow::InputRow(Input input, QGridLayout* grid, int gridRow, QWidget* parent)
    : QObject(parent), input_(input) {
    label_ = new QLabel(InputLabel(input), parent);
    column_ = new QComboBox(parent);
    value_ = new QLineEdit(parent);
    unit_ = new QComboBox(parent);
    question_ = new QLabel(parent);
    label_->setBuddy(column_);
    const QString name = InputDescription(input);
    column_->setAccessibleName(tr("Column of the %1").arg(name));
    value_->setAccessibleName(tr("Value of the %1 for every row").arg(name));
    unit_->setAccessibleName(tr("Unit of the %1").arg(name));
    column_->setToolTip(ColumnTip(name, InputExample(input, true)));
    value_->setToolTip(ValueTip(name, InputExample(input, false)));
    unit_->setToolTip(UnitTip(name, InputExample(input, false)));
    column_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    column_->setMinimumContentsLength(16);
    question_->setWordWrap(true);
    question_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    question_->setAutoFillBackground(true);
    // The question stands out in the palette's own highlight, light or dark.
    question_->setBackgroundRole(QPalette::Highlight);
    question_->setForegroundRole(QPalette::HighlightedText);
    question_->setMargin(4);
    question_->hide();
    if (input == Input::Alloy) unit_->hide();
    // The label turns bold while the row asks a question: it has the room
    // for that from the start, so the fields beside it stay where they are.
    QFont bold = label_->font();
    bold.setBold(true);
    QString shown = label_->text();
    shown.remove(QLatin1Char('&'));
    //X
    // Nor does a long question widen the columns it spans: it wraps in them.
    //X

    grid->addWidget(label_, gridRow, 0);
    grid->addWidget(column_, gridRow, 1);
    grid->addWidget(value_, gridRow, 2);
    grid->addWidget(unit_, gridRow, 3);
    grid->addWidget(question_, gridRow + 1, 1, 1, 3);

    connect(column_, &QComboBox::activated, this, &InputRow::chooseColumn);
    connect(unit_, &QComboBox::activated, this, &InputRow::chooseUnit);
    connect(value_, &QLineEdit::textEdited, this, [this] {
        mode_ = Mode::Value;
        emit edited();
    });
}

void InputRow::reset() {
    mode_ = Mode::Recognised;
    chosenName_.clear();
    columnUnit_.reset();
    valueUnit_.reset();
    value_->clear();
}

void InputRow::forgetColumn() {
    if (mode_ != Mode::Column) return;
    mode_ = Mode::Recognised;
    chosenName_.clear();
}

void InputRow::chooseColumn(int index) {
    const int column = column_->itemData(index).toInt();
    if (column == NoColumnItem) {
        mode_ = Mode::Value;
        value_->setFocus();
    } else {
        mode_ = Mode::Column;
        chosenName_ = header_->at(static_cast<std::size_t>(column));
    }
    emit edited();
}

void InputRow::chooseUnit(int index) {
    const int data = unit_->itemData(index).toInt();
    const std::optional<Unit> unit = data == UnitUnstated ? std::nullopt : std::optional(static_cast<Unit>(data));
    if (mode_ == Mode::Value) {
        valueUnit_ = unit;
    } else {
        columnUnit_ = unit;
    }
    emit edited();
}

atmosphere::Outcome<std::string> InputRow::modelValue(NumberFormat format) const {
    const std::string text = value_->text().trimmed().toStdString();
    const std::string name(atmosphere::InputName(input_));
    if (input_ == Input::Alloy) {
        if (const atmosphere::Outcome<int> alloy = atmosphere::ReadAlloy(text); !alloy) return alloy.Fault();
        return text;
    }
    const Unit unit = valueUnit_.value_or(atmosphere::ModelUnit(atmosphere::DefinitionOf(input_).quantity));
    return atmosphere::ModelTextOfReading(name, text, unit, format);
}

QString InputRow::entryProblem(NumberFormat format) const {
    if (mode_ != Mode::Value) return {};
    if (value_->text().trimmed().isEmpty()) {
        return NeedsValue(input_) ? tr("Which %1 does every row take?").arg(InputDescription(input_)) : QString();
    }
    if (const auto value = modelValue(format); !value) return WindowMessage(atmosphere::FailureText(value.Fault()));
    return {};
}

void InputRow::apply(atmosphere::ColumnChoice& choice, NumberFormat format) const {
    const atmosphere::Input i = input_;
    switch (mode_) {
    case Mode::Recognised: choice.Of(i).unit = columnUnit_; break;
    case Mode::Column:
        choice.Of(i).mapped = chosenName_;
        choice.Of(i).unit = columnUnit_;
        break;
    case Mode::Value: {
        // The command line converts a value with its unit before the model
        // sees it; the column's unit then plays no part.
        if (value_->text().trimmed().isEmpty()) {
            if (!NeedsValue(input_)) choice.Of(i).constant = choice.Of(i).fallback;
        } else if (auto value = modelValue(format)) {
            choice.Of(i).constant = std::move(*value);
        }
        if (input_ == Input::Co && choice.Of(i).constant) choice.coConstantUnitGiven = valueUnit_.has_value();
        break;
    }
    }
}

void InputRow::showUnits(const atmosphere::InputMapping& mapping) {
    const QSignalBlocker blocker(unit_);
    unit_->clear();
    const atmosphere::Quantity quantity = atmosphere::DefinitionOf(input_).quantity;
    const Unit model = atmosphere::ModelUnit(quantity);
    const bool column = mode_ != Mode::Value && mapping.source == InputSource::Column;
    if (column && mapping.unitOrigin == atmosphere::UnitOrigin::Header) {
        // The header's own unit comes first; nothing else is read.
        unit_->addItem(tr("%1 (stated in the header)").arg(UnitName(mapping.unit)), static_cast<int>(mapping.unit));
        unit_->setEnabled(false);
        return;
    }
    const std::vector<Unit> units = UnitsOf(quantity);
    unit_->setEnabled(units.size() > 1);
    if (units.size() > 1) {
        unit_->addItem(mode_ == Mode::Value ? tr("%1 (no unit given)").arg(UnitName(model))
                                            : tr("%1 (assumed)").arg(UnitName(model)),
                       UnitUnstated);
    }
    for (const Unit unit : units) unit_->addItem(UnitName(unit), static_cast<int>(unit));
    const std::optional<Unit> current = mode_ == Mode::Value ? valueUnit_ : columnUnit_;
    unit_->setCurrentIndex(current ? std::max(0, unit_->findData(static_cast<int>(*current))) : 0);
}

void InputRow::show(const atmosphere::LogInspection& inspection, const QString& question, bool headerChanged) {
    const atmosphere::InputMapping& mapping = inspection.Of(input_);
    header_ = &inspection.header;
    {
        const QSignalBlocker blocker(column_);
        if (headerChanged) {
            column_->clear();
            for (std::size_t i = 0; i < header_->size(); ++i) {
                column_->addItem(tr("%1: %2").arg(i + 1).arg(HeaderText((*header_)[i])), static_cast<int>(i));
            }
            column_->addItem(tr("No column: use the value"), NoColumnItem);
        }
        int current = -1;
        if (mode_ == Mode::Value || mapping.source == InputSource::Value ||
            mapping.source == InputSource::StartUpValue) {
            current = column_->count() - 1;
        } else if (mapping.source == InputSource::Column) {
            current = column_->findData(static_cast<int>(mapping.column));
        } else if (mode_ == Mode::Column) {
            for (std::size_t i = 0; i < header_->size(); ++i) {
                if ((*header_)[i] == chosenName_) current = static_cast<int>(i);
            }
        }
        // A box always shows a choice: with no column read, the row
        // takes its value.
        if (current < 0) current = column_->count() - 1;
        column_->setCurrentIndex(current);
    }
    // The value every row takes without one given: the start-up value.
    const bool fallsBack = mapping.source == InputSource::StartUpValue || mapping.source == InputSource::Value;
    const std::string fallback = fallsBack ? mapping.value : std::string();
    value_->setPlaceholderText(fallback.empty() ? QString() : QString::fromStdString(fallback));
    showUnits(mapping);

    question_->setText(question);
    question_->setVisible(!question.isEmpty());
    QFont font = label_->font();
    font.setBold(!question.isEmpty());
    label_->setFont(font);
}

namespace {

QVariant StoredUnit(const std::optional<Unit>& unit) { return unit ? QVariant(static_cast<int>(*unit)) : QVariant(); }

// A unit as stored, if it is one of the quantity's.
std::optional<Unit> UnitFromStore(const QVariant& value, atmosphere::Quantity quantity) {
    bool number = false;
    const int stored = value.toInt(&number);
    if (!value.isValid() || !number) return std::nullopt;
    for (const Unit unit : UnitsOf(quantity)) {
        if (static_cast<int>(unit) == stored) return unit;
    }
    return std::nullopt;
}

} // namespace

QVariantMap InputRow::state() const {
    QVariantMap state;
    state.insert(QStringLiteral("mode"), static_cast<int>(mode_));
    state.insert(QStringLiteral("column"), QByteArray::fromStdString(chosenName_));
    state.insert(QStringLiteral("columnUnit"), StoredUnit(columnUnit_));
    state.insert(QStringLiteral("valueUnit"), StoredUnit(valueUnit_));
    state.insert(QStringLiteral("value"), value_->text());
    return state;
}

void InputRow::restore(const QVariantMap& state) {
    reset();
    const int mode = state.value(QStringLiteral("mode")).toInt();
    mode_ = mode == static_cast<int>(Mode::Column) ? Mode::Column
            : mode == static_cast<int>(Mode::Value) ? Mode::Value
                                                    : Mode::Recognised;
    const atmosphere::Quantity quantity = atmosphere::DefinitionOf(input_).quantity;
    chosenName_ = state.value(QStringLiteral("column")).toByteArray().toStdString();
    if (mode_ == Mode::Column && chosenName_.empty()) mode_ = Mode::Recognised;
    columnUnit_ = UnitFromStore(state.value(QStringLiteral("columnUnit")), quantity);
    valueUnit_ = UnitFromStore(state.value(QStringLiteral("valueUnit")), quantity);
    value_->setText(state.value(QStringLiteral("value")).toString());
}

void InputRow::setEnabled(bool enabled) {
    for (QWidget* widget : {static_cast<QWidget*>(label_), static_cast<QWidget*>(column_),
                            static_cast<QWidget*>(value_), static_cast<QWidget*>(unit_)}) {
        widget->setEnabled(enabled);
    }
    if (!enabled) question_->hide();
}

} // namespace kilnwise::workbench
