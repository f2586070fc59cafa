#pragma once
// The workbench's main window: the log view and the probe tools as tabs,
// under the File, View and Help menus.

#include <QMainWindow>

class QTabWidget;

namespace kilnwise::workbench {

class LogView;
class ProbeToolsView;

class WorkbenchWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit WorkbenchWindow(QWidget* parent = nullptr);

    LogView* logView() const { return logView_; }
    ProbeToolsView* probeToolsView() const { return probeToolsView_; }

private:
    void createMenus();
    void showAbout();

    QTabWidget* tabs_ = nullptr;
    LogView* logView_ = nullptr;
    ProbeToolsView* probeToolsView_ = nullptr;
};

} // namespace kilnwise::workbench
