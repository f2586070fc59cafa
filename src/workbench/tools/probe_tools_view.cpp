#include "workbench/tools/probe_tools_view.h"

#include "atmosphere/conditions.h"
#include "atmosphere/workflows/cross_check.h"
#include "calc/number_text.h"
#include "workbench/settings/settings_write.h"
#include "workbench/tools/calibrate_panel.h"
#include "workbench/tools/conditions_box.h"
#include "workbench/tools/cross_check_panel.h"
#include "workbench/tools/oxygen_panel.h"
#include "workbench/tools/probe_chart_panel.h"
#include "workbench/settings/stored_values.h"
#include "workbench/tools/setpoint_panel.h"
#include "workbench/tools/stored_texts.h"
#include "workbench/tools/tool_field.h"
#include "workbench/tools/tool_message.h"

#include <QComboBox>
#include <QStringList>
#include <QLineEdit>
#include <QScrollArea>
#include <QScreen>
#include <QStyle>
#include <QHBoxLayout>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kilnwise::workbench {

namespace {

constexpr const char* SettingsGroup = "probeTools";
// Marks texts kept in the fixed form of stored_texts.h; without it they are
// an earlier version's.
constexpr const char* FormKey = "storedForm";
constexpr const char* FixedForm = "fixed-1";
// The inputs whose texts were kept as typed, as they did not convert.
constexpr const char* TypedKey = "keptAsTyped";

// What a field holds on a first run: the start-up conditions that every
// Kilnwise program starts from, and example readings, in the user's decimal
// symbol.
QString FirstText(const QString& input, const UnitsPreference& units, NumberFormat format) {
    // The chart's ranges: the voltages of a carburising atmosphere, and
    // three temperatures of the usual band in the preference's unit.
    if (input == QLatin1String("chart-probe")) return QStringLiteral("1000:1250:5");
    if (input == QLatin1String("chart-temp")) {
        return units.fahrenheit ? QStringLiteral("1550:1750:100") : QStringLiteral("850:950:50");
    }
    const atmosphere::Conditions startup = atmosphere::LocalisedStartup(format);
    std::string text;
    using atmosphere::Input;
    if (input == FieldName(Input::Temp)) text = startup.temperature;
    if (input == FieldName(Input::Co)) text = startup.coPressure;
    if (input == FieldName(Input::Percent)) text = startup.alloyPercent;
    if (input == FieldName(Input::Probe)) text = startup.probeVoltage;
    if (input == FieldName(Input::H2)) text = NumberToText(atmosphere::DefaultHydrogen, format);
    if (input == QLatin1String("target") || input == QLatin1String("measured")) text = NumberToText(0.8L, format);
    return QString::fromStdString(text);
}

} // namespace

ProbeToolsView::ProbeToolsView(QWidget* parent) : ProbeToolsView(LoadUnitsPreference(), parent) {}

ProbeToolsView::ProbeToolsView(const UnitsPreference& units, QWidget* parent)
    : ProbeToolsView(units, LoadNumberFormat(), parent) {}

ProbeToolsView::ProbeToolsView(const UnitsPreference& units, NumberFormat format, QWidget* parent)
    : QWidget(parent), units_(units), format_(format) {
    // The conditions beside the panels; the whole scrolls where the screen
    // is too small for it (at 200 % on a small screen).
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = content_ = new QWidget(scroll);
    auto* layout = new QHBoxLayout(content);
    conditions_ = new ConditionsBox(content);
    conditions_->setUnitLabels(units_);
    auto* left = new QVBoxLayout;
    left->addWidget(conditions_);
    left->addStretch();
    layout->addLayout(left);
    panels_ = new QTabWidget(content);
    panels_->setObjectName(QStringLiteral("panels"));
    setpoint_ = new SetpointPanel(panels_);
    calibrate_ = new CalibratePanel(panels_);
    crossCheck_ = new CrossCheckPanel(panels_);
    oxygen_ = new OxygenPanel(panels_);
    panels_->addTab(setpoint_, tr("&Setpoint"));
    panels_->addTab(calibrate_, tr("Cal&ibrate"));
    panels_->addTab(crossCheck_, tr("Cross-chec&k"));
    panels_->addTab(oxygen_, tr("O&xygen"));
    chart_ = new ProbeChartPanel(panels_);
    chart_->setUnitLabels(units_);
    crossCheck_->setUnitLabels(units_);
    panels_->addTab(chart_, tr("Probe cha&rt"));
    toolPanels_ = {setpoint_, calibrate_, crossCheck_, oxygen_};
    layout->addWidget(panels_, 1);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    saveTimer_ = new QTimer(this);
    saveTimer_->setSingleShot(true);
    saveTimer_->setInterval(500);
    connect(saveTimer_, &QTimer::timeout, this, &ProbeToolsView::save);
    restore();
    connect(conditions_, &ConditionsBox::changed, this, [this] {
        recalculate();
        saveSoon();
    });
    for (ToolPanel* panel : toolPanels_) {
        connect(panel, &ToolPanel::changed, this, [this] {
            recalculate();
            saveSoon();
        });
    }
    connect(chart_, &ProbeChartPanel::changed, this, [this] {
        recalculate();
        saveSoon();
    });
    connect(panels_, &QTabWidget::currentChanged, this, &ProbeToolsView::saveSoon);
    recalculate();
}

ProbeToolsView::~ProbeToolsView() {
    if (saveTimer_->isActive()) save();
}

void ProbeToolsView::saveSoon() {
    if (!restoring_) saveTimer_->start();
}

QSize ProbeToolsView::sizeHint() const {
    const QSize whole = content_->sizeHint() + QSize(2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent), 0);
    const QScreen* shown = screen();
    if (shown == nullptr) return whole;
    // Room left for the window's frame, menus and tabs.
    return whole.boundedTo(shown->availableSize() * 8 / 10);
}

std::vector<ToolField*> ProbeToolsView::allFields() const {
    std::vector<ToolField*> fields = conditions_->textFields();
    for (ToolPanel* panel : toolPanels_) fields.insert(fields.end(), panel->fields().begin(), panel->fields().end());
    fields.push_back(chart_->probeRange());
    fields.push_back(chart_->temperatureRange());
    return fields;
}

void ProbeToolsView::restore() {
    restoring_ = true;
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    // The fixed form always says °C and a fraction; an earlier version that
    // wrote over it since may have said otherwise.
    const bool fixedForm = settings.value(QLatin1String(FormKey)).toString() == QLatin1String(FixedForm) &&
                           !ReadStoredBool(settings, QStringLiteral("fahrenheit"), false) &&
                           !ReadStoredBool(settings, QStringLiteral("coPercent"), false);
    // An earlier version kept the texts in the units of their day and the
    // user's decimal symbol of then.
    UnitsPreference saved;
    if (!fixedForm && settings.contains(FieldName(atmosphere::Input::Temp))) {
        saved.fahrenheit = ReadStoredBool(settings, QStringLiteral("fahrenheit"), false);
        saved.coPercent = ReadStoredBool(settings, QStringLiteral("coPercent"), false);
    }
    const QStringList typed = settings.value(QLatin1String(TypedKey)).toStringList();
    for (ToolField* field : allFields()) {
        const QString input = field->edit()->objectName();
        QString text;
        if (!settings.contains(input)) {
            text = FirstText(input, units_, format_);
        } else {
            const std::string kept = settings.value(input).toString().toStdString();
            const std::string name = input.toStdString();
            // An earlier version read the dew point in °C whatever the
            // preference said.
            UnitsPreference savedFor = saved;
            if (input == FieldName(atmosphere::Input::DewPoint)) savedFor.fahrenheit = false;
            text = QString::fromStdString(!fixedForm           ? ShownFromEarlierText(name, kept, savedFor, units_, format_)
                                          : typed.contains(input) ? kept
                                                                  : ShownText(name, kept, units_, format_));
        }
        field->edit()->setText(text);
    }
    conditions_->alloy()->setCurrentIndex(ReadStoredIndex(settings, FieldName(atmosphere::Input::Alloy), conditions_->alloy()->count(), 0));
    oxygen_->unit()->setCurrentIndex(ReadStoredIndex(settings, QStringLiteral("o2-unit"), oxygen_->unit()->count(), 0));
    panels_->setCurrentIndex(ReadStoredIndex(settings, QStringLiteral("panel"), panels_->count(), 0));
    restoring_ = false;
}

void ProbeToolsView::save() const {
    if (restoring_) return;
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    // Every text in the fixed form; one that does not convert as typed,
    // named in the list of such texts.
    QStringList typed;
    for (ToolField* field : allFields()) {
        const QString input = field->edit()->objectName();
        const std::string text = field->text();
        const std::optional<std::string> stored = StoredText(input.toStdString(), text, units_, format_);
        if (!stored) typed << input;
        settings.setValue(input, QString::fromStdString(stored.value_or(text)));
    }
    settings.setValue(QLatin1String(TypedKey), typed);
    settings.setValue(QLatin1String(FormKey), QLatin1String(FixedForm));
    settings.setValue(FieldName(atmosphere::Input::Alloy), conditions_->alloy()->currentIndex());
    settings.setValue(QStringLiteral("o2-unit"), oxygen_->unit()->currentIndex());
    settings.setValue(QStringLiteral("panel"), panels_->currentIndex());
    // The units the texts were kept in, for an earlier version reading
    // this file: the fixed form's, °C and a fraction.
    settings.setValue(QStringLiteral("fahrenheit"), false);
    settings.setValue(QStringLiteral("coPercent"), false);
    SaveSettingsNow(settings);
}

void ProbeToolsView::setUnits(const UnitsPreference& units) {
    if (units == units_) return;
    const UnitsPreference was = units_;
    units_ = units;
    restoring_ = true;
    // Every text that converts keeps its meaning: the conditions and the
    // chart's temperatures move to the new units.
    for (ToolField* field : allFields()) {
        QLineEdit* edit = field->edit();
        const QString moved = QString::fromStdString(
            TextMovedToUnits(edit->objectName().toStdString(), edit->text().toStdString(), was, units_, format_));
        // A text that stays is not set again: its cursor and undo stay too.
        if (moved != edit->text()) edit->setText(moved);
    }
    restoring_ = false;
    conditions_->setUnitLabels(units_);
    chart_->setUnitLabels(units_);
    crossCheck_->setUnitLabels(units_);
    recalculate();
    saveSoon();
}

void ProbeToolsView::recalculate() {
    if (restoring_) return;
    const ConditionFields fields = conditions_->fields();
    std::vector<PanelOutcome> outcomes;
    for (ToolPanel* panel : toolPanels_) outcomes.push_back(panel->recalculate(fields, units_, format_));
    chart_->recalculate(fields, units_, format_);
    // A shared field is marked for its own text, else for the first
    // panel's failure that names it.
    for (ToolField* field : conditions_->textFields()) {
        std::optional<std::string> failure;
        for (const PanelOutcome& outcome : outcomes) {
            failure = FailureOfField(*field, outcome, units_, format_, false);
            if (failure) break;
        }
        field->setFailure(ToolFailure(failure));
    }
}

} // namespace kilnwise::workbench
