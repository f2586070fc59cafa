#pragma once
// A furnace log: how its columns are read, processing it, its summary and
// its chart over time.

#include <QWidget>

namespace kilnwise::workbench {

class LogView : public QWidget {
    Q_OBJECT

public:
    explicit LogView(QWidget* parent = nullptr);
};

} // namespace kilnwise::workbench
