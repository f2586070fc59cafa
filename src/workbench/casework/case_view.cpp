#include "workbench/casework/case_view.h"

#include "atmosphere/wording/failure_text.h"
#include "atmosphere/carburizing/case_outputs.h"
#include "atmosphere/carburizing/diffusivity.h"
#include "atmosphere/chart/case_view_charts.h"
#include "atmosphere/files/whole_file_write.h"
#include "atmosphere/inputs/input_table.h"
#include "atmosphere/wording/case_depth_text.h"
#include "workbench/casework/case_runner.h"
#include "workbench/casework/recipe_table.h"
#include "workbench/chart/chart_model_view.h"
#include "workbench/follow/follow_controller.h"
#include "workbench/mapping/mapping_panel.h"
#include "workbench/window/log_view.h"
#include "workbench/window/processing_controller.h"
#include "workbench/settings/settings_write.h"
#include "workbench/settings/stored_values.h"
#include "workbench/tools/stored_texts.h"
#include "workbench/tools/tool_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

namespace kilnwise::workbench {

using namespace atmosphere;

namespace {

// The input a temperature of the plan or a step is, for moving it to
// another unit.
constexpr std::string_view TemperatureInput = InputName(Input::Temp);

constexpr const char* SettingsGroup = "case";
constexpr DiffusivityFit Fits[] = {DiffusivityFit::Tibbetts, DiffusivityFit::Agren, DiffusivityFit::SlyckeEricsson,
                                   DiffusivityFit::Lee};
// The fields, their labels (with an accelerator) and the unit a bare
// figure is read in.
struct FieldRow {
    const char* name;
    const char* label;
    const char* unit;  // appended to a bare figure; empty: read as typed
    const char* first;
};
constexpr FieldRow SteelFields[] = {
    {"steel", "&Core carbon (%C)", "", "0.20"},
    {"beta", "T&ransfer coeff. (cm/s)", "cm/s", "1.5e-5"},
    {"thickness", "Plate thic&kness (mm)", "mm", ""},
    {"diameter", "Bar di&ameter (mm)", "mm", ""},
    {"limit", "&Limit (%C)", "", "0.35"},
};
constexpr FieldRow PlanFields[] = {
    {"depth", "&Wanted depth (mm)", "mm", "1.0"},
    {"surface", "Wanted &surface (%C)", "", "0.80"},
    {"temp", "&Temperature", "", "925"},
    {"boost", "&Boost potential (%C)", "", "1.10"},
};

const char* UnitOf(const QString& name) {
    for (const FieldRow& f : SteelFields)
        if (name == QLatin1String(f.name)) return f.unit;
    for (const FieldRow& f : PlanFields)
        if (name == QLatin1String(f.name)) return f.unit;
    return "";
}

// A first text as the user writes figures: the fields read the user's
// decimal symbol, so "0.20" would be refused where it is a comma.
QString InUserDecimal(const char* text, NumberFormat format) {
    return QString::fromLatin1(text).replace(QLatin1Char('.'), QLatin1Char(format.decimalSymbol));
}

// A bare temperature is degrees C to the engine: only degrees F need saying.
std::string TemperatureUnit(const UnitsPreference& units) { return units.fahrenheit ? "F" : ""; }

} // namespace

std::string WithUnitWhenBare(const std::string& text, const std::string& unit) {
    if (text.empty() || unit.empty()) return text;
    const unsigned char last = static_cast<unsigned char>(text.back());
    return (std::isdigit(last) || last == '.') ? text + unit : text;
}

CaseView::CaseView(QWidget* parent) : CaseView(LoadUnitsPreference(), LoadNumberFormat(), parent) {}

CaseView::CaseView(const UnitsPreference& units, NumberFormat format, QWidget* parent)
    : QWidget(parent), units_(units), format_(format), runner_(new CaseRunner(this)), saveTimer_(new QTimer(this)) {
    saveTimer_->setSingleShot(true);
    saveTimer_->setInterval(400);
    connect(saveTimer_, &QTimer::timeout, this, &CaseView::save);
    setObjectName(QStringLiteral("caseView"));
    auto* steel = new QGroupBox(tr("Steel and part"), this);
    auto* steelForm = new QFormLayout(steel);
    for (const FieldRow& row : SteelFields) {
        ToolField* f = addField(QLatin1String(row.name));
        auto* label = new QLabel(tr(row.label), steel);
        label->setBuddy(f->edit());
        steelForm->addRow(label, f);
    }
    diffusivity_ = new QComboBox(steel);
    diffusivity_->setObjectName(QStringLiteral("diffusivity"));
    for (DiffusivityFit fit : Fits) diffusivity_->addItem(QString::fromUtf8(DiffusivityFitName(fit).data(), qsizetype(DiffusivityFitName(fit).size())));
    auto* fitLabel = new QLabel(tr("&Diffusivity"), steel);
    fitLabel->setBuddy(diffusivity_);
    steelForm->insertRow(1, fitLabel, diffusivity_);
    saturated_ = new QCheckBox(tr("Sat&urated surface (surface carbon = potential)"), steel);
    saturated_->setObjectName(QStringLiteral("saturated"));
    steelForm->insertRow(3, QString(), saturated_);

    auto* planBox = new QGroupBox(tr("Plan"), this);
    auto* planForm = new QFormLayout(planBox);
    for (const FieldRow& row : PlanFields) {
        ToolField* f = addField(QLatin1String(row.name));
        auto* label = new QLabel(tr(row.label), planBox);
        label->setBuddy(f->edit());
        if (QLatin1String(row.name) == QLatin1String("temp")) temperatureLabel_ = label;
        planForm->addRow(label, f);
    }
    auto* planButton = new QPushButton(tr("&Plan the cycle"), planBox);
    planButton->setObjectName(QStringLiteral("planButton"));
    planButton->setToolTip(tr("The boost and diffuse times for the wanted depth and surface, into the recipe"));
    planForm->addRow(QString(), planButton);
    connect(planButton, &QPushButton::clicked, this, &CaseView::plan);

    auto* recipeBox = new QGroupBox(tr("Recipe"), this);
    auto* recipeLayout = new QVBoxLayout(recipeBox);
    recipe_ = new RecipeTable(recipeBox);
    recipe_->setDecimalSymbol(format_.decimalSymbol);
    recipeLayout->addWidget(recipe_);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& text, const char* name, auto slot) {
        auto* b = new QPushButton(text, recipeBox);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(tr("Add step (Insert)"), "addStep", [this] { recipe_->addStep(); });
    button(tr("Remove step (Delete)"), "removeStep", [this] { recipe_->removeStep(); });
    button(tr("Move up (Ctrl+Up)"), "moveUp", [this] { recipe_->moveStep(-1); });
    button(tr("Move down (Ctrl+Down)"), "moveDown", [this] { recipe_->moveStep(1); });
    recipeLayout->addLayout(buttons);
    recipeMessage_ = new QLabel(recipeBox);
    recipeMessage_->setObjectName(QStringLiteral("recipe-message"));
    recipeMessage_->setWordWrap(true);
    recipeMessage_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    recipeLayout->addWidget(recipeMessage_);

    source_ = new QComboBox(this);
    source_->setObjectName(QStringLiteral("caseSource"));
    source_->addItems({tr("the recipe"), tr("the log in the log view (processed or followed)")});
    auto* sourceLabel = new QLabel(tr("Case &of"), this);
    sourceLabel->setBuddy(source_);
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(sourceLabel);
    sourceRow->addWidget(source_, 1);
    connect(source_, &QComboBox::currentIndexChanged, this, &CaseView::rerun);
    // The plan and the recipe are the recipe's: greyed while the case is the log's.
    // The wanted depth stays: the log's forecast is for it.
    auto showSource = [this, planButton, recipeBox] {
        const bool recipe = source_->currentIndex() == 0;
        for (const char* name : {"surface", "temp", "boost"}) field(QLatin1String(name))->setEnabled(recipe);
        planButton->setEnabled(recipe);
        recipeBox->setEnabled(recipe);
    };
    connect(source_, &QComboBox::currentIndexChanged, this, showSource);

    auto* inputs = new QWidget(this);
    auto* inputsLayout = new QVBoxLayout(inputs);
    inputsLayout->setContentsMargins(0, 0, 0, 0);
    inputsLayout->addLayout(sourceRow);
    inputsLayout->addWidget(steel);
    inputsLayout->addWidget(planBox);
    inputsLayout->addWidget(recipeBox, 1);

    auto* results = new QWidget(this);
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    figures_ = new QLabel(results);
    figures_->setObjectName(QStringLiteral("caseFigures"));
    figures_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    notices_ = new QLabel(results);
    notices_->setObjectName(QStringLiteral("caseNotices"));
    notices_->setWordWrap(true);
    notices_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    profileChart_ = new ChartModelView(results);
    profileChart_->setObjectName(QStringLiteral("profileChart"));
    profileChart_->setNumberFormat(format_);
    depthChart_ = new ChartModelView(results);
    depthChart_->setObjectName(QStringLiteral("depthChart"));
    depthChart_->setNumberFormat(format_);
    // The exports in one button's menu: one accelerator for the four.
    auto* exports = new QHBoxLayout;
    auto* exportButton = new QPushButton(tr("E&xport"), results);
    exportButton->setObjectName(QStringLiteral("caseExport"));
    auto* exportMenu = new QMenu(exportButton);
    const QString exportTexts[] = {tr("&Profile as CSV…"), tr("&Depth over time as CSV…"), tr("Profile &chart (PNG, SVG)…"),
                                   tr("Depth c&hart (PNG, SVG)…")};
    for (int which = 0; which < 4; ++which)
        connect(exportMenu->addAction(exportTexts[which]), &QAction::triggered, this, [this, which] { chooseExport(which); });
    exportButton->setMenu(exportMenu);
    exports->addStretch(1);
    exports->addWidget(exportButton);
    forecast_ = new QLabel(results);
    forecast_->setObjectName(QStringLiteral("caseForecast"));
    forecast_->setWordWrap(true);
    forecast_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    resultsLayout->addWidget(figures_);
    resultsLayout->addWidget(forecast_);
    resultsLayout->addWidget(notices_);
    resultsLayout->addWidget(profileChart_, 1);
    resultsLayout->addWidget(depthChart_, 1);
    resultsLayout->addLayout(exports);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(inputs);
    splitter->addWidget(results);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    connect(runner_, &CaseRunner::finished, this, &CaseView::show);
    connect(recipe_, &RecipeTable::changed, this, &CaseView::rerun);
    connect(diffusivity_, &QComboBox::currentIndexChanged, this, &CaseView::rerun);
    connect(saturated_, &QCheckBox::toggled, this, &CaseView::rerun);
    // Nothing is written back while the kept texts are read: the settings
    // are saved on the user's edits only.
    restore();
    showSource();
    restoring_ = true;
    units_ = {};  // the texts were restored in the fixed form's units
    setUnits(units);
    restoring_ = false;
    runner_->run(job());
}

CaseView::~CaseView() {
    if (saveTimer_->isActive()) save();
    runner_->waitForDone();
}

void CaseView::hideEvent(QHideEvent* event) {
    if (saveTimer_->isActive()) {
        saveTimer_->stop();
        save();
    }
    QWidget::hideEvent(event);
}

ToolField* CaseView::addField(const QString& name) {
    auto* f = new ToolField(name, this);
    fields_[name] = f;
    connect(f->edit(), &QLineEdit::textEdited, this, &CaseView::rerun);
    return f;
}

ToolField* CaseView::field(const QString& name) const {
    const auto found = fields_.find(name);
    return found == fields_.end() ? nullptr : found->second;
}

void CaseView::setUnits(const UnitsPreference& units) {
    const UnitsPreference was = units_;
    units_ = units;
    const QString unit = units.fahrenheit ? QStringLiteral("°F") : QStringLiteral("°C");
    recipe_->setTemperatureUnit(unit);
    if (temperatureLabel_) temperatureLabel_->setText(tr("&Temperature (%1)").arg(unit));
    if (was == units) return;
    // A bare temperature keeps what it means in the new unit.
    const bool restoring = restoring_;
    restoring_ = true;
    ToolField* temp = field(QStringLiteral("temp"));
    temp->edit()->setText(QString::fromStdString(TextMovedToUnits(TemperatureInput, temp->text(), was, units, format_)));
    std::vector<CaseStepTexts> steps = recipe_->steps();
    for (CaseStepTexts& step : steps) step.temperature = TextMovedToUnits(TemperatureInput, step.temperature, was, units, format_);
    recipe_->setSteps(steps);
    restoring_ = restoring;
    rerun();
}

CaseJob CaseView::job() const {
    CaseJob job;
    job.format = format_;
    job.fahrenheit = units_.fahrenheit;
    auto text = [&](const char* name) { return WithUnitWhenBare(field(QLatin1String(name))->text(), UnitOf(QLatin1String(name))); };
    job.inputs.steel = text("steel");
    job.inputs.saturated = saturated_->isChecked();
    job.inputs.beta = job.inputs.saturated ? std::string() : text("beta");
    job.inputs.diffusivity = std::string(DiffusivityFitName(Fits[std::max(0, diffusivity_->currentIndex())]));
    job.inputs.thickness = text("thickness");
    job.inputs.diameter = text("diameter");
    job.inputs.limit = text("limit");
    job.inputs.depth = text("depth");
    const std::string unit = TemperatureUnit(units_);
    for (CaseStepTexts step : recipe_->steps()) {
        step.duration = WithUnitWhenBare(step.duration, "h");
        step.temperature = WithUnitWhenBare(step.temperature, unit);
        job.steps.push_back(std::move(step));
    }
    if (source_->currentIndex() == 1) {
        job.log = log_;
        if (!job.log) job.log = CaseLogSource{};  // no log yet: said
        return job;
    }
    // The plan's times while the table holds its cycle unchanged.
    const std::size_t planned = plannedDiffuse_ && *plannedDiffuse_ > 0 ? 2 : 1;
    if (plannedBoost_ && job.steps.size() == planned &&
        std::all_of(job.steps.begin(), job.steps.end(), [](const CaseStepTexts& s) { return s.exactSeconds.has_value(); })) {
        job.plannedBoost = plannedBoost_;
        job.plannedDiffuse = plannedDiffuse_;
    }
    return job;
}

void CaseView::rerun() {
    if (restoring_) return;
    saveTimer_->start();
    runner_->run(job());
}

void CaseView::plan() {
    CaseJob j = job();
    auto text = [&](const char* name) { return field(QLatin1String(name))->text(); };
    j.plan = CasePlanTexts{text("surface"), WithUnitWhenBare(text("temp"), TemperatureUnit(units_)), text("boost")};
    runner_->run(std::move(j));
}

void CaseView::show(const CaseOutcome& outcome, bool planned) {
    const char d = format_.decimalSymbol;
    static const std::pair<CaseInputField, const char*> InputNames[] = {
        {CaseInputField::Steel, "steel"},   {CaseInputField::Beta, "beta"},       {CaseInputField::Thickness, "thickness"},
        {CaseInputField::Diameter, "diameter"}, {CaseInputField::Limit, "limit"}, {CaseInputField::Depth, "depth"}};
    for (auto [input, name] : InputNames) field(QLatin1String(name))->setFailure(outcome.inputs.FailureOf(input));
    static const std::pair<CasePlanField, const char*> PlanNames[] = {
        {CasePlanField::Depth, "depth"}, {CasePlanField::Surface, "surface"}, {CasePlanField::Temperature, "temp"},
        {CasePlanField::Boost, "boost"}};
    if (planned || !outcome.planFieldFailures.empty()) {
        for (auto [input, name] : PlanNames) {
            if (input == CasePlanField::Depth && outcome.inputs.FailureOf(CaseInputField::Depth)) continue;
            std::optional<std::string> failure;
            for (const auto& [f, text] : outcome.planFieldFailures)
                if (f == input) failure = text;
            field(QLatin1String(name))->setFailure(failure);
        }
    }
    field(QStringLiteral("beta"))->edit()->setEnabled(!saturated_->isChecked());
    if (planned) {
        if (!outcome.plannedSteps.empty()) {
            // The planned cycle into the table; its own run follows.
            outcome_ = outcome;
            plannedBoost_ = outcome.boostSeconds;
            plannedDiffuse_ = outcome.diffuseSeconds;
            recipe_->setSteps(outcome.plannedSteps);
            return;
        }
        recipeMessage_->setText(QString::fromStdString(outcome.planFailure));
        return;
    }
    recipeMessage_->setText(QString::fromStdString(outcome.recipeFailure));
    forecast_->setText(QString());
    if (outcome.fromLog) {
        if (!outcome.logFailure.empty()) forecast_->setText(QString::fromStdString(outcome.logFailure));
        if (outcome.report) {
            QString text = tr("Depth now %1 mm after %2 of the log")
                               .arg(QString::fromStdString(CaseFigure(outcome.report->depth * 1e3, 3, d)),
                                    QString::fromStdString(CaseDuration(outcome.report->elapsed, d)));
            if (const auto& f = outcome.forecast; f && outcome.inputs.settings.wantedDepth) {
                const QString wanted = QString::fromStdString(CaseFigure(*outcome.inputs.settings.wantedDepth * 1e3, 3, d));
                if (f->reachedAlready)
                    text += tr("; the wanted %1 mm is reached").arg(wanted);
                else if (f->after)
                    text += tr("; at the conditions now the wanted %1 mm is reached in %2%3")
                                .arg(wanted, QString::fromStdString(CaseDuration(*f->after, d)),
                                     outcome.forecastClock.empty() ? QString()
                                                                   : tr(", at %1").arg(QString::fromStdString(outcome.forecastClock)));
                else
                    text += QStringLiteral("; ") + QString::fromStdString(f->cannot);
            }
            forecast_->setText(text);
        }
    }
    QStringList notices;
    for (const std::string& notice : outcome.inputs.notices) notices << QString::fromStdString(notice);
    for (const std::string& notice : outcome.logNotices) notices << QString::fromStdString(notice);
    if (!outcome.caseFailure.empty()) notices << QString::fromStdString(outcome.caseFailure);
    if (outcome.report)
        for (const std::string& warning : outcome.report->warnings) notices << tr("warning: %1").arg(QString::fromStdString(warning));
    notices_->setText(notices.join(QLatin1Char('\n')));
    if (!outcome.report || !outcome.caseFailure.empty()) {
        figures_->setText(outcome.report ? QString() : tr("No case: the inputs marked say why."));
        outcome_ = outcome;
        outcome_->report.reset();
        profileChart_->setModel({});
        depthChart_->setModel({});
        emit shown();
        return;
    }
    outcome_ = outcome;
    figures_->setText(QString::fromStdString(CaseFiguresText(outcome, d)).trimmed());
    const double core = outcome.inputs.settings.model.coreCarbon;
    const std::string subtitle = "core " + CaseFigure(core, 3, d) + " %C, " + (outcome.fromLog ? "log" : "recipe");
    profileChart_->setModel(CaseProfileChartWithLimits(*outcome.report, core, outcome.lastGasCelsius, subtitle, format_, units_.fahrenheit));
    std::vector<DepthAtTime> depths;
    if (outcome.history)
        for (const CaseSnapshot& at : outcome.history->snapshots) depths.push_back({at.time, at.depth});
    depths.push_back({outcome.report->elapsed, outcome.report->depth});
    depthChart_->setModel(CaseDepthChart(depths, outcome.inputs.settings.wantedDepth, subtitle, format_));
    emit shown();
}

void CaseView::watchLog(LogView* logView) {
    connect(logView->controller(), &ProcessingController::finished, this, [this, logView](const ProcessingResult& result) {
        setLog(result.path, logView->mappingPanel()->choices(), result.chart.get());
    });
    connect(logView->followController(), &FollowController::progressed, this, [this, logView] {
        const auto rows = logView->followController()->chartData();
        setLog(logView->logPath(), logView->mappingPanel()->choices(), rows.get());
    });
}

void CaseView::setLog(const QString& path, const LogChoices& choices, const LogChartData* rows) {
    CaseLogSource log;
    log.path = path.toStdString();
    log.separator = choices.separator;
    log.columns = choices.columns;
    if (rows) {
        log.xIsTime = rows->xIsTime;
        log.timeOrigin = rows->timeOrigin;
        log.timeHasDate = rows->timeHasDate;
        if (rows->xIsTime && rows->rows() > 0) log.spanSeconds = rows->x[rows->rows() - 1];
        // The conditions now: the last row with both a temperature and a
        // carbon potential, as the case holds them on.
        for (std::size_t row = rows->rows(); row-- > 0;) {
            const double celsius = rows->temperature[row], potential = rows->potential[row];
            if (std::isfinite(celsius) && std::isfinite(potential)) {
                log.present = PresentConditions{celsius, potential};
                break;
            }
        }
    }
    log_ = std::move(log);
    if (source_->currentIndex() == 1) runner_->run(job());
}

bool CaseView::exportProfileCsv(const QString& path, QString& error) const {
    if (!outcome_ || !outcome_->report) {
        error = tr("there is no case to export: the inputs marked say why");
        return false;
    }
    if (const atmosphere::Outcome<atmosphere::Done> written =
            WriteFileWhole(path.toStdString(), CaseProfileCsv(*outcome_->report, format_.decimalSymbol));
        !written) {
        error = QString::fromStdString(atmosphere::FailureText(written.Fault()));
        return false;
    }
    return true;
}

bool CaseView::exportDepthCsv(const QString& path, QString& error) const {
    if (!outcome_ || !outcome_->history) {
        error = tr("there is no case to export: the inputs marked say why");
        return false;
    }
    if (const atmosphere::Outcome<atmosphere::Done> written =
            WriteFileWhole(path.toStdString(), CaseFiguresCsv(*outcome_->history, format_.decimalSymbol));
        !written) {
        error = QString::fromStdString(atmosphere::FailureText(written.Fault()));
        return false;
    }
    return true;
}

bool CaseView::exportCharts(const QString& profilePath, const QString& depthPath, QString& error) const {
    auto one = [&](ChartModelView* view, const QString& path) {
        if (path.isEmpty()) return true;
        return path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ? view->exportSvg(path, error)
                                                                          : view->exportPng(path, error);
    };
    return one(profileChart_, profilePath) && one(depthChart_, depthPath);
}

void CaseView::chooseExport(int which) {
    const bool csv = which < 2;
    const QString path = QFileDialog::getSaveFileName(
        this, csv ? tr("Export CSV") : tr("Export chart"), QString(),
        csv ? tr("CSV files (*.csv)") : tr("PNG images (*.png);;SVG drawings (*.svg)"));
    if (path.isEmpty()) return;
    QString error;
    const bool done = which == 0   ? exportProfileCsv(path, error)
                      : which == 1 ? exportDepthCsv(path, error)
                      : which == 2 ? exportCharts(path, QString(), error)
                                   : exportCharts(QString(), path, error);
    if (!done)
        QMessageBox::warning(this, tr("Kilnwise Workbench"), tr("Cannot write %1: %2").arg(path, error));
}

void CaseView::restore() {
    restoring_ = true;
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    const bool kept = settings.contains(QStringLiteral("steel"));
    for (const auto& rows : {std::span<const FieldRow>(SteelFields), std::span<const FieldRow>(PlanFields)})
        for (const FieldRow& row : rows) {
            const QString key = QLatin1String(row.name);
            const QVariant value = settings.value(key);
            // A kept text is a string of a sane length; anything else is the first text.
            const QString text = kept && value.typeId() == QMetaType::QString && value.toString().size() < 200
                                     ? value.toString()
                                     : InUserDecimal(row.first, format_);
            field(key)->edit()->setText(text);
        }
    diffusivity_->setCurrentIndex(ReadStoredIndex(settings, QStringLiteral("diffusivity"), int(std::size(Fits)), 0));
    saturated_->setChecked(ReadStoredBool(settings, QStringLiteral("saturated"), false));
    source_->setCurrentIndex(ReadStoredIndex(settings, QStringLiteral("source"), source_->count(), 0));
    std::vector<CaseStepTexts> steps;
    const QStringList rows = settings.value(QStringLiteral("recipe")).toStringList();
    if (kept) {
        for (const QString& row : rows) {
            const QStringList cells = row.split(QLatin1Char('\t'));
            if (cells.size() == 3 && steps.size() < 500)
                steps.push_back({cells[0].toStdString(), cells[1].toStdString(), cells[2].toStdString(), std::nullopt});
        }
    } else {
        steps = {{"2h", "925", InUserDecimal("1.10", format_).toStdString(), std::nullopt},
                 {InUserDecimal("1.5h", format_).toStdString(), "925", InUserDecimal("0.80", format_).toStdString(),
                  std::nullopt}};
    }
    recipe_->setSteps(steps);
    restoring_ = false;
}

void CaseView::save() const {
    if (restoring_) return;
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    // Temperatures are kept in °C (a bare figure) so that they come back
    // meaning what they meant whatever the preference then.
    const UnitsPreference fixed;
    for (const auto& [name, f] : fields_) {
        std::string text = f->text();
        if (name == QLatin1String("temp")) text = TextMovedToUnits(TemperatureInput, text, units_, fixed, format_);
        settings.setValue(name, QString::fromStdString(text));
    }
    settings.setValue(QStringLiteral("diffusivity"), diffusivity_->currentIndex());
    settings.setValue(QStringLiteral("saturated"), saturated_->isChecked());
    settings.setValue(QStringLiteral("source"), source_->currentIndex());
    QStringList rows;
    for (const CaseStepTexts& step : recipe_->steps())
        rows << QString::fromStdString(step.duration + "\t" + TextMovedToUnits(TemperatureInput, step.temperature, units_, fixed, format_) +
                                       "\t" + step.potential);
    settings.setValue(QStringLiteral("recipe"), rows);
    settings.endGroup();
    SaveSettingsNow(settings);
}

} // namespace kilnwise::workbench
