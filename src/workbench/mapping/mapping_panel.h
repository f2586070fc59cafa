#pragma once
// What the engine recognises in a log, shown and open to change: the
// separator, the decimal mark, the encoding, each input's column and unit
// or the value it falls back to, and the first rows as a preview. Where the
// engine would refuse the log, the panel asks.

#include "workbench/mapping/log_choices.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace kilnwise::workbench {

class MappingPanel : public QWidget {
    Q_OBJECT

public:
    explicit MappingPanel(QWidget* parent = nullptr);

    // Reads the start of the log and shows what it recognises. False, with
    // the reason for the user, when the file cannot be read at all.
    bool openLog(const QString& path, QString& error);
    void clear();

    LogChoices choices() const;
    // Every question answered: the engine maps the log as shown.
    bool readyToProcess() const;
    // The same choices as kilnwise-calc takes them after "batch FILE".
    QStringList batchArguments() const;

signals:
    void choicesChanged();
};

} // namespace kilnwise::workbench
