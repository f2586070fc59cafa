#pragma once
// The run's limits and its statistics beside the log's chart: a band of
// the carbon potential and one of the temperature, each typed ("0.75:0.85",
// "0.80±0.05") or around a setpoint column of the log (its tolerance
// typed), a stretch of rows or hours, and the figures of the last run in
// one line, every figure in a table on request.

#include "atmosphere/run_report/run_report.h"
#include "workbench/settings/units_preference.h"

#include <QString>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kilnwise::workbench {

// A figure of the run as the figures' table shows it, value and unit: a
// temperature in the unit the user reads ("1697", "°F"), written with
// format, the others as the report writes them.
std::pair<QString, QString> FigureInUnits(const atmosphere::ReportFigure& figure, const UnitsPreference& units,
                                          NumberFormat format);

class LimitsPanel : public QWidget {
    Q_OBJECT

public:
    explicit LimitsPanel(QWidget* parent = nullptr);

    // The log's columns, offered as setpoint columns; a choice of a column
    // no longer there goes back to a typed band.
    void setHeader(const std::vector<std::string>& header);
    void setUnits(const UnitsPreference& units);
    // The decimal symbol the fields read and their examples show.
    void setNumberFormat(NumberFormat format);

    // The bands and stretch as typed; false with the reason in words.
    bool statisticsChoice(atmosphere::StatisticsChoice& choice, QString& error) const;

    void showReport(const atmosphere::RunReport& report);
    void showFailure(const QString& reason);
    void clearFigures();
    // The one line of figures as shown.
    QString summaryText() const;

    QComboBox* carbonSource() const { return carbonSource_; }
    QLineEdit* carbonBand() const { return carbonBand_; }
    QComboBox* temperatureSource() const { return temperatureSource_; }
    QLineEdit* temperatureBand() const { return temperatureBand_; }
    QLineEdit* stretch() const { return stretch_; }
    QPushButton* statisticsButton() const { return statisticsButton_; }

signals:
    // The limits were changed (Enter, or the statistics button).
    void statisticsRequested();

private:
    void showPlaceholders();
    void showAllFigures();

    QComboBox* carbonSource_ = nullptr;
    QLineEdit* carbonBand_ = nullptr;
    QComboBox* temperatureSource_ = nullptr;
    QLineEdit* temperatureBand_ = nullptr;
    QLineEdit* stretch_ = nullptr;
    QPushButton* statisticsButton_ = nullptr;
    QPushButton* figuresButton_ = nullptr;
    QLabel* summary_ = nullptr;
    UnitsPreference units_;
    NumberFormat format_;
    std::vector<atmosphere::ReportFigure> figures_;
    std::vector<std::string> notes_;
};

} // namespace kilnwise::workbench
