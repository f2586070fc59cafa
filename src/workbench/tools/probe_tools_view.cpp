#include "workbench/tools/probe_tools_view.h"

#include "atmosphere/conditions.h"
#include "atmosphere/workflows/cross_check.h"
#include "calc/number_text.h"
#include "workbench/tools/calibrate_panel.h"
#include "workbench/tools/conditions_box.h"
#include "workbench/tools/cross_check_panel.h"
#include "workbench/tools/oxygen_panel.h"
#include "workbench/tools/probe_chart_panel.h"
#include "workbench/tools/setpoint_panel.h"
#include "workbench/tools/tool_field.h"

#include <QComboBox>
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
    if (input == QLatin1String("temp")) text = startup.temperature;
    if (input == QLatin1String("co")) text = startup.coPressure;
    if (input == QLatin1String("percent")) text = startup.alloyPercent;
    if (input == QLatin1String("probe")) text = startup.probeVoltage;
    if (input == QLatin1String("h2")) text = NumberToText(atmosphere::DefaultHydrogen, format);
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
    // Texts were saved in the units of their day; a preference changed
    // since (in another window) moves them.
    UnitsPreference saved;
    saved.fahrenheit = settings.value(QStringLiteral("fahrenheit"), false).toBool();
    saved.coPercent = settings.value(QStringLiteral("coPercent"), false).toBool();
    const bool anySaved = settings.contains(QStringLiteral("temp"));
    if (!anySaved) saved = {};
    for (ToolField* field : allFields()) {
        const QString input = field->edit()->objectName();
        const QString text = settings.value(input, FirstText(input, units_, format_)).toString();
        field->edit()->setText(QString::fromStdString(
            TextInOtherUnit(input.toStdString(), text.toStdString(), saved, units_, format_)));
    }
    conditions_->alloy()->setCurrentIndex(
        std::clamp(settings.value(QStringLiteral("alloy"), 0).toInt(), 0, conditions_->alloy()->count() - 1));
    oxygen_->unit()->setCurrentIndex(
        std::clamp(settings.value(QStringLiteral("o2-unit"), 0).toInt(), 0, oxygen_->unit()->count() - 1));
    panels_->setCurrentIndex(std::clamp(settings.value(QStringLiteral("panel"), 0).toInt(), 0, panels_->count() - 1));
    restoring_ = false;
}

void ProbeToolsView::save() const {
    if (restoring_) return;
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    for (ToolField* field : allFields()) settings.setValue(field->edit()->objectName(), field->edit()->text());
    settings.setValue(QStringLiteral("alloy"), conditions_->alloy()->currentIndex());
    settings.setValue(QStringLiteral("o2-unit"), oxygen_->unit()->currentIndex());
    settings.setValue(QStringLiteral("panel"), panels_->currentIndex());
    settings.setValue(QStringLiteral("fahrenheit"), units_.fahrenheit);
    settings.setValue(QStringLiteral("coPercent"), units_.coPercent);
}

void ProbeToolsView::setUnits(const UnitsPreference& units) {
    if (units == units_) return;
    const UnitsPreference was = units_;
    units_ = units;
    restoring_ = true;
    for (const QString& input : {QStringLiteral("temp"), QStringLiteral("co")}) {
        QLineEdit* edit = conditions_->field(input)->edit();
        edit->setText(QString::fromStdString(
            TextInOtherUnit(input.toStdString(), edit->text().toStdString(), was, units_, format_)));
    }
    // The dew point reading keeps meaning the same temperature.
    QLineEdit* dewPoint = crossCheck_->dewPoint()->edit();
    if (!dewPoint->text().isEmpty()) {
        dewPoint->setText(QString::fromStdString(
            TextInOtherUnit("dew-point", dewPoint->text().toStdString(), was, units_, format_)));
    }
    // The chart's temperature range is moved only while it is the first
    // run's: a range the user wrote stays as written, its label telling the
    // unit it is now read in.
    QLineEdit* chartTemperatures = chart_->temperatureRange()->edit();
    if (chartTemperatures->text() == FirstText(chartTemperatures->objectName(), was, format_)) {
        chartTemperatures->setText(FirstText(chartTemperatures->objectName(), units_, format_));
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
        field->setFailure(failure);
    }
}

} // namespace kilnwise::workbench
