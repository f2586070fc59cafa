#include "workbench/report/limits_panel.h"

#include "atmosphere/run_report/band.h"
#include "atmosphere/units/unit.h"
#include "atmosphere/units/unit_conversion.h"
#include "atmosphere/wording/results/run_report_text.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kilnwise::workbench {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString ShownValue(const atmosphere::ReportFigure& figure);

// "0.812 %C" of the figure named quantity, or nothing.
QString FigureText(const std::vector<atmosphere::ReportFigure>& figures, std::string_view quantity) {
    for (const atmosphere::ReportFigure& figure : figures) {
        if (figure.quantity == quantity) return ShownValue(figure);
    }
    return {};
}

// "7 h 59 min" for a figure in hours, as a person reads a duration; the
// figure itself (its digits in the report and its CSV) otherwise.
QString ShownValue(const atmosphere::ReportFigure& figure) {
    if (figure.unit == "h") {
        bool ok = false;
        const double hours = QString::fromStdString(figure.value).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok && hours >= 0) {
            const long long minutes = std::llround(hours * 60);
            if (minutes < 60) return QObject::tr("%1 min").arg(minutes);
            return minutes % 60 == 0 ? QObject::tr("%1 h").arg(minutes / 60)
                                     : QObject::tr("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
        }
    }
    return Text(figure.value) + (figure.unit.empty() ? QString() : QStringLiteral(" ") + Text(figure.unit));
}

// The band's text as the engine reads it: typed, or around the column.
std::string BandText(const QComboBox* source, const QLineEdit* edit, bool fahrenheit) {
    std::string text = edit->text().trimmed().toStdString();
    // The window's temperature unit for a band typed without one.
    const bool hasLetter = std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
    if (fahrenheit && !text.empty() && !hasLetter) text += "F";
    if (source->currentIndex() <= 0) return text;
    if (!text.empty() && text.front() != '+' && !text.starts_with("\xC2\xB1")) text = "+-" + text;
    return "column:" + source->currentText().toStdString() + text;
}

} // namespace

std::pair<QString, QString> FigureInUnits(const atmosphere::ReportFigure& figure, const UnitsPreference& units,
                                          NumberFormat format) {
    if (figure.unit != "degC") return {Text(figure.value), Text(figure.unit)};
    const atmosphere::Unit unit = units.TemperatureUnit();
    const atmosphere::Outcome<std::string> moved =
        atmosphere::NumberTextInOtherUnit(figure.value, atmosphere::Unit::Celsius, unit, format);
    if (!moved) return {Text(figure.value), QStringLiteral("°C")};
    return {Text(*moved), Text(std::string(atmosphere::UnitSymbol(unit)))};
}

LimitsPanel::LimitsPanel(QWidget* parent) : QWidget(parent) {
    carbonSource_ = new QComboBox(this);
    carbonSource_->setObjectName(QStringLiteral("carbonBandSource"));
    carbonBand_ = new QLineEdit(this);
    carbonBand_->setObjectName(QStringLiteral("carbonBand"));
    temperatureSource_ = new QComboBox(this);
    temperatureSource_->setObjectName(QStringLiteral("temperatureBandSource"));
    temperatureBand_ = new QLineEdit(this);
    temperatureBand_->setObjectName(QStringLiteral("temperatureBand"));
    stretch_ = new QLineEdit(this);
    stretch_->setObjectName(QStringLiteral("stretch"));
    stretch_->setPlaceholderText(tr("whole run; or rows=1:500, hours=2:6"));
    stretch_->setToolTip(tr("Figures for a stretch of the run as well: rows=FIRST:LAST (counted from 1), or "
                            "hours=FROM:TO after the first row's time; e.g. hours=2:6"));
    for (QComboBox* box : {carbonSource_, temperatureSource_}) {
        // A log's long column names must not widen the window.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(8);
        box->addItem(tr("Typed"));
        box->setToolTip(tr("Typed: one band for the whole run. A column: each row's setpoint in it, plus and minus "
                           "the tolerance typed beside; e.g. a column 'CP setpoint' with 0.05 beside"));
        connect(box, &QComboBox::currentIndexChanged, this, &LimitsPanel::showPlaceholders);
    }
    statisticsButton_ = new QPushButton(tr("Statistics"), this);
    statisticsButton_->setObjectName(QStringLiteral("statisticsButton"));
    figuresButton_ = new QPushButton(tr("All figures…"), this);
    figuresButton_->setObjectName(QStringLiteral("allFiguresButton"));
    figuresButton_->setToolTip(tr("Every figure of the run in a table, e.g. the time above the soot limit and the "
                                  "stretch's figures"));
    figuresButton_->setEnabled(false);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("statisticsSummary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* carbonLabel = new QLabel(tr("Carbon potential &band:"), this);
    carbonLabel->setBuddy(carbonSource_);
    auto* temperatureLabel = new QLabel(tr("Temperature &limits:"), this);
    temperatureLabel->setBuddy(temperatureSource_);
    auto* stretchLabel = new QLabel(tr("Stretch:"), this);
    stretchLabel->setBuddy(stretch_);

    // Alt+B and Alt+L are the only letters the log view leaves free; the
    // rest is reached with Tab, and Enter in any field counts the figures.
    // Two rows, the bands one above the other: in one row the panel alone
    // was wider than a 1366-pixel screen at 200 %.
    auto* limits = new QGridLayout;
    limits->addWidget(carbonLabel, 0, 0);
    limits->addWidget(carbonSource_, 0, 1);
    limits->addWidget(carbonBand_, 0, 2);
    limits->addWidget(stretchLabel, 0, 3);
    limits->addWidget(stretch_, 0, 4);
    limits->addWidget(statisticsButton_, 0, 5);
    limits->addWidget(temperatureLabel, 1, 0);
    limits->addWidget(temperatureSource_, 1, 1);
    limits->addWidget(temperatureBand_, 1, 2);
    limits->setColumnStretch(2, 1);
    limits->setColumnStretch(4, 1);
    auto* figures = new QHBoxLayout;
    figures->addWidget(summary_, 1);
    figures->addWidget(figuresButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(limits);
    layout->addLayout(figures);

    for (QLineEdit* edit : {carbonBand_, temperatureBand_, stretch_}) {
        connect(edit, &QLineEdit::returnPressed, this, &LimitsPanel::statisticsRequested);
    }
    connect(statisticsButton_, &QPushButton::clicked, this, &LimitsPanel::statisticsRequested);
    connect(figuresButton_, &QPushButton::clicked, this, &LimitsPanel::showAllFigures);
    showPlaceholders();
}

void LimitsPanel::setHeader(const std::vector<std::string>& header) {
    for (QComboBox* box : {carbonSource_, temperatureSource_}) {
        const QString chosen = box->currentIndex() > 0 ? box->currentText() : QString();
        const QSignalBlocker blocker(box);
        while (box->count() > 1) box->removeItem(1);
        for (const std::string& name : header) box->addItem(Text(name));
        const int index = chosen.isEmpty() ? 0 : box->findText(chosen);
        box->setCurrentIndex(std::max(0, index));
    }
    showPlaceholders();
}

void LimitsPanel::setUnits(const UnitsPreference& units) {
    units_ = units;
    showPlaceholders();
}

void LimitsPanel::setNumberFormat(NumberFormat format) {
    format_ = format;
    showPlaceholders();
}

void LimitsPanel::showPlaceholders() {
    // The examples as the user types figures, with the decimal symbol
    // the fields read.
    auto figures = [this](QString text) { return text.replace(QLatin1Char('.'), QLatin1Char(format_.decimalSymbol)); };
    statisticsButton_->setToolTip(
        figures(tr("Count the run's figures against the bands, e.g. the time in band after typing 0.75:0.85")));
    const bool carbonColumn = carbonSource_->currentIndex() > 0;
    carbonBand_->setPlaceholderText(carbonColumn ? figures(tr("tolerance, %C: 0.05"))
                                                 : figures(tr("none; or 0.75:0.85 or 0.80±0.05")));
    carbonBand_->setToolTip(figures(tr("The carbon potential band in %C, both limits included: LOW:HIGH (e.g. 0.75:0.85) or "
                                       "TARGET±TOLERANCE (e.g. 0.80±0.05, also 0.80+-0.05); with a setpoint column, the "
                                       "tolerance alone (e.g. 0.05)")));
    const QString unit = units_.fahrenheit ? tr("°F") : tr("°C");
    const bool temperatureColumn = temperatureSource_->currentIndex() > 0;
    temperatureBand_->setPlaceholderText(temperatureColumn ? tr("tolerance, %1: 10").arg(unit)
                                                           : tr("none; or %1").arg(units_.fahrenheit ? tr("1650:1720")
                                                                                                     : tr("900:940")));
    temperatureBand_->setToolTip(tr("The temperature band in %1 unless a unit follows (e.g. 1650F, 900C, 1173K): "
                                    "LOW:HIGH or TARGET±TOLERANCE; with a setpoint column, the tolerance alone, "
                                    "the column read in the temperature column's unit")
                                     .arg(unit));
}

bool LimitsPanel::statisticsChoice(atmosphere::StatisticsChoice& choice, QString& error) const {
    choice = {};
    struct Entry {
        const QComboBox* source;
        const QLineEdit* edit;
        atmosphere::BandQuantity quantity;
        std::optional<atmosphere::BandChoice>& into;
    };
    const Entry entries[] = {
        {carbonSource_, carbonBand_, atmosphere::BandQuantity::Carbon, choice.carbonBand},
        {temperatureSource_, temperatureBand_, atmosphere::BandQuantity::Temperature, choice.temperatureBand},
    };
    for (const Entry& entry : entries) {
        const bool column = entry.source->currentIndex() > 0;
        if (!column && entry.edit->text().trimmed().isEmpty()) continue;
        const bool fahrenheit = entry.quantity == atmosphere::BandQuantity::Temperature && units_.fahrenheit;
        auto read = atmosphere::ReadBand(entry.quantity, BandText(entry.source, entry.edit, fahrenheit), format_);
        if (auto* reason = std::get_if<std::string>(&read)) {
            error = Text(*reason);
            return false;
        }
        entry.into = std::get<atmosphere::BandChoice>(std::move(read));
    }
    if (!stretch_->text().trimmed().isEmpty()) {
        auto read = atmosphere::ReadStretch(stretch_->text().trimmed().toStdString(), format_);
        if (auto* reason = std::get_if<std::string>(&read)) {
            error = Text(*reason);
            return false;
        }
        choice.stretch = std::get<atmosphere::StretchChoice>(read);
    }
    return true;
}

void LimitsPanel::showReport(const atmosphere::RunReport& report) {
    figures_ = report.figures;
    notes_ = report.notes;
    QStringList parts;
    auto add = [&](const QString& label, std::string_view quantity) {
        const QString value = FigureText(figures_, quantity);
        if (!value.isEmpty()) parts << label.arg(value);
    };
    add(tr("duration %1"), "duration");
    add(tr("min %1"), "min_carbon");
    add(tr("mean %1"), "mean_carbon");
    add(tr("mean by rows %1"), "mean_carbon_by_rows");
    add(tr("max %1"), "max_carbon");
    add(tr("in band %1"), "time_in_band_carbon");
    add(tr("out of band %1"), "time_out_of_band_carbon");
    add(tr("temperature out of band %1"), "time_out_of_band_temp");
    add(tr("above the soot limit %1"), "time_above_soot_limit");
    // Marked rows are said where there are any: how many the figures took,
    // how many were left out as probe faults.
    auto addCount = [&](const QString& label, std::string_view quantity) {
        const QString value = FigureText(figures_, quantity);
        if (!value.isEmpty() && value != QStringLiteral("0")) parts << label.arg(value);
    };
    addCount(tr("marked rows taken %1"), "marked_rows_taken");
    addCount(tr("probe faults left out %1"), "marked_rows_left_out");
    QString text = parts.join(QStringLiteral(", "));
    // A time figure left out says why, in the same line.
    for (const std::string& note : notes_) {
        if (note.find("time figures") != std::string::npos) text += QStringLiteral("; ") + Text(note);
    }
    summary_->setText(text);
    figuresButton_->setEnabled(!figures_.empty());
}

void LimitsPanel::showFailure(const QString& reason) {
    figures_.clear();
    notes_.clear();
    summary_->setText(reason);
    figuresButton_->setEnabled(false);
}

void LimitsPanel::clearFigures() {
    figures_.clear();
    notes_.clear();
    summary_->clear();
    figuresButton_->setEnabled(false);
}

QString LimitsPanel::summaryText() const { return summary_->text(); }

void LimitsPanel::showAllFigures() {
    QDialog dialog(this);
    dialog.setWindowTitle(tr("The run's figures"));
    auto* table = new QTableWidget(static_cast<int>(figures_.size()), 3, &dialog);
    table->setObjectName(QStringLiteral("figuresTable"));
    table->setHorizontalHeaderLabels({tr("Figure"), tr("Value"), tr("Unit")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        const int row = static_cast<int>(i);
        table->setItem(row, 0, new QTableWidgetItem(Text(atmosphere::FigureLabel(figures_[i].quantity))));
        const auto [value, unit] = FigureInUnits(figures_[i], units_, format_);
        table->setItem(row, 1, new QTableWidgetItem(value));
        table->setItem(row, 2, new QTableWidgetItem(unit));
    }
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* notes = new QLabel(&dialog);
    QStringList lines;
    for (const std::string& note : notes_) lines << Text(note);
    notes->setText(lines.join(QLatin1Char('\n')));
    notes->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(table);
    layout->addWidget(notes);
    layout->addWidget(buttons);
    dialog.resize(560, 520);
    dialog.exec();
}

} // namespace kilnwise::workbench
