#include "workbench/chart/log_chart_view.h"

namespace kilnwise::workbench {

LogChartView::LogChartView(QWidget* parent) : QWidget(parent) {}

void LogChartView::setData(std::shared_ptr<const atmosphere::LogChartData> chartData) {
    data_ = std::move(chartData);
    update();
}

void LogChartView::clear() { setData(nullptr); }

void LogChartView::setUnits(const UnitsPreference& units) {
    units_ = units;
    update();
}

bool LogChartView::hasData() const { return data_ && !data_->x.empty(); }

bool LogChartView::exportPng(const QString&, QString& error) const {
    error = tr("Chart export is not built yet.");
    return false;
}

bool LogChartView::exportSvg(const QString&, QString& error) const {
    error = tr("Chart export is not built yet.");
    return false;
}

} // namespace kilnwise::workbench
