#include "workbench/mapping/mapping_panel.h"

namespace kilnwise::workbench {

MappingPanel::MappingPanel(QWidget* parent) : QWidget(parent) {}

bool MappingPanel::openLog(const QString&, QString& error) {
    error = tr("Reading logs is not built yet.");
    return false;
}

void MappingPanel::clear() {}

LogChoices MappingPanel::choices() const { return {}; }

bool MappingPanel::readyToProcess() const { return false; }

QStringList MappingPanel::batchArguments() const { return {}; }

} // namespace kilnwise::workbench
