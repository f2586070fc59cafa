#pragma once
// A processed log over time: the carbon potential, the temperature on its
// own axis, the soot limit and measured readings, drawn from the engine's
// chart model; zoom and pan with mouse and keyboard, a readout of the row
// under the pointer, export to PNG and SVG.

#include "atmosphere/chart/log_chart_data.h"
#include "workbench/settings/units_preference.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace kilnwise::workbench {

class LogChartView : public QWidget {
    Q_OBJECT

public:
    explicit LogChartView(QWidget* parent = nullptr);

    // New rows of the same log keep the zoom; a log that started over resets it.
    void setData(std::shared_ptr<const atmosphere::LogChartData> data);
    void clear();
    void setUnits(const UnitsPreference& units);
    bool hasData() const;

    // False, with the reason for the user, when the file cannot be written.
    bool exportPng(const QString& path, QString& error) const;
    bool exportSvg(const QString& path, QString& error) const;

private:
    std::shared_ptr<const atmosphere::LogChartData> data_;
    UnitsPreference units_;
};

} // namespace kilnwise::workbench
