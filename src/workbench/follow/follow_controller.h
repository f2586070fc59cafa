#pragma once
// Follows a log as a controller's data logger appends to it, like
// tail -f: new rows are processed as they come, and a log that is
// truncated or replaced is read again from its start.

#include "atmosphere/chart/log_chart_data.h"
#include "workbench/mapping/log_choices.h"

#include <QObject>
#include <QString>

#include <memory>

namespace kilnwise::workbench {

class FollowController : public QObject {
    Q_OBJECT

public:
    explicit FollowController(QObject* parent = nullptr);
    ~FollowController() override;  // stops and waits for the worker

    void start(const QString& path, const LogChoices& choices);
    void stop();
    bool running() const;
    std::shared_ptr<const atmosphere::LogChartData> chartData() const;

signals:
    // At most a few times a second while rows come.
    void progressed(quint64 rows, quint64 failedRows);
    // The log was truncated or replaced: the view starts over.
    void restarted(const QString& reason);
    void failed(const QString& message);
};

} // namespace kilnwise::workbench
