#include "workbench/follow/follow_controller.h"

namespace kilnwise::workbench {

FollowController::FollowController(QObject* parent) : QObject(parent) {}

FollowController::~FollowController() = default;

void FollowController::start(const QString&, const LogChoices&) {
    emit failed(tr("Following a log is not built yet."));
}

void FollowController::stop() {}

bool FollowController::running() const { return false; }

std::shared_ptr<const atmosphere::LogChartData> FollowController::chartData() const { return nullptr; }

} // namespace kilnwise::workbench
