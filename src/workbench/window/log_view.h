#pragma once
// A furnace log: how its columns are read, processing it with progress and
// cancel, its summary (rows done and failed, the fallbacks and notices, the
// first failed rows in a list), and its chart over time; or following it
// as it grows.

#include "workbench/settings/units_preference.h"
#include "workbench/window/processing_controller.h"

#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSplitter;

namespace kilnwise::workbench {

class FollowController;
class LogChartView;
class MappingPanel;
class RunReportController;

class LogView : public QWidget {
    Q_OBJECT

public:
    explicit LogView(QWidget* parent = nullptr);
    ~LogView() override;

    // Shows the log in the mapping panel, forgetting the one before (its
    // run stopped, its output dropped). False, with the reason, when the
    // file cannot be read.
    bool openLog(const QString& path, QString& error);
    QString logPath() const { return path_; }

    // Processes the open log with the mapping's choices.
    void process();
    void cancel();
    bool processing() const { return controller_->running(); }
    bool canProcess() const;
    bool hasProcessedOutput() const { return controller_->hasOutput(); }
    // Writes the processed output to target; false, with the reason, when it
    // cannot, and when target is the log itself, which would be lost.
    bool saveProcessed(const QString& target, QString& error) const;

    // Keeps the chart and the summary current as the open log grows.
    void setFollowing(bool on);
    bool following() const { return following_; }
    bool canFollow() const;

    bool hasChart() const;
    // The chart shows the run before the choices changed.
    bool chartKept() const { return chartKept_; }
    // PNG or SVG, chosen by the file's type; false with the reason.
    bool exportChart(const QString& path, QString& error) const;

    void setUnits(const UnitsPreference& units);

    MappingPanel* mappingPanel() const { return mapping_; }
    LogChartView* chartView() const { return chart_; }
    ProcessingController* controller() const { return controller_; }
    FollowController* followController() const { return follow_; }
    // The limits, the statistics and the report of the open log.
    RunReportController* runReport() const { return runReport_; }
    // The summary as shown, for the window's tests and screen readers.
    QString summaryText() const;
    QListWidget* failureList() const { return failures_; }
    // Beside Process while it is disabled: why, and what to do.
    QLabel* processReasonLabel() const { return processReason_; }
    // Between the mapping and the results; the window keeps its place.
    QSplitter* splitter() const { return splitter_; }

signals:
    // Processing, following, the output or the chart changed: the window
    // updates its commands.
    void stateChanged();
    // A failure the user must see: what was being done to which file, and
    // the reason as the engine words it.
    void failed(const QString& what, const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The run's details are shown whole as far as the screen has room for
    // them beside the rest of the window and its title bar; beyond that
    // they scroll.
    void fitDetails();
    // The chart's least height: one a plot reads in, once it has one.
    void sizeChart();
    void showProgress(const ProcessingProgress& progress);
    void showResult(const ProcessingResult& result);
    void showFollowed(quint64 rows, quint64 failedRows);
    // keepChart: the chart stays, as the run before, until the next one is ready.
    void clearSummary(bool keepChart = false);
    void updateControls();
    void copySelectedFailures() const;

    QString path_;
    ProcessingController* controller_ = nullptr;
    FollowController* follow_ = nullptr;
    QString restartReason_;  // why the followed log last started over
    bool following_ = false;
    // The chart shows a run of choices other than those shown: it stays in
    // sight until the next run is ready, but is no chart to export.
    bool chartKept_ = false;

    MappingPanel* mapping_ = nullptr;
    QPushButton* processButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QLabel* processReason_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* notices_ = nullptr;
    QPushButton* failuresButton_ = nullptr;
    QListWidget* failures_ = nullptr;
    LogChartView* chart_ = nullptr;
    RunReportController* runReport_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QScrollArea* detailsArea_ = nullptr;
    bool fitting_ = false;  // within fitDetails
    int chartReadableHeight_ = 0, chartEmptyHeight_ = 0;
};

} // namespace kilnwise::workbench
