#pragma once
// The workbench's main window: the log view and the probe tools as tabs,
// under the File, View and Help menus. Every command has a shortcut or an
// accelerator; every failure is a message box naming the file and the
// reason.

#include "atmosphere/chart/log_chart_data.h"
#include "workbench/mapping/log_choices.h"
#include "workbench/settings/units_preference.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QMenu;
class QScrollArea;
class QTabWidget;

namespace kilnwise::workbench {

class CaseView;
class LazyPage;
class LogView;
class ProbeToolsView;

class WorkbenchWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit WorkbenchWindow(QWidget* parent = nullptr);

    LogView* logView() const { return logView_; }
    // Made now if they were not made yet.
    ProbeToolsView* probeToolsView() const;
    CaseView* caseView() const;

    // What File > Open, a drop, a recent file and the command line do.
    // False when it could not, after a message box saying why.
    bool openLog(const QString& path);
    // File > Save As and Export chart once the file is chosen.
    bool saveProcessedAs(const QString& target);
    bool exportChart(const QString& path);

    UnitsPreference units() const { return units_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void makeCaseView(QScrollArea* scroll);
    void createMenus();
    void createFileMenu();
    void createViewMenu();
    void showAbout();
    void chooseAndOpen();
    void chooseAndSave();
    void chooseAndExport();
    void fillRecentMenu();
    void fillSeriesMenu(QMenu* menu);
    void updateCommands();
    void updateTitle();
    void applyUnits(const UnitsPreference& units);
    void showFailure(const QString& what, const QString& reason);
    void showSettingsFailure(const QString& file, const QString& reason, bool earlierKept);

    QTabWidget* tabs_ = nullptr;
    LogView* logView_ = nullptr;
    ProbeToolsView* probeToolsView_ = nullptr;
    CaseView* caseView_ = nullptr;
    LazyPage* probeToolsPage_ = nullptr;
    LazyPage* casePage_ = nullptr;
    // The log of the last run, or of the last followed block, while the
    // case view is not made yet.
    struct CaseLog {
        QString path;
        LogChoices choices;
        std::shared_ptr<const atmosphere::LogChartData> rows;
    };
    std::optional<CaseLog> caseLogWaiting_;
    UnitsPreference units_;
    // A box for the first settings write that fails, not for each one after
    // it (the probe tools save as the user types), until one succeeds.
    bool settingsFailureShown_ = false;
    bool painted_ = false;  // the first frame is on screen

    QMenu* recentMenu_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* exportAction_ = nullptr;
    QAction* followAction_ = nullptr;
    QAction* fahrenheitAction_ = nullptr;
    QAction* celsiusAction_ = nullptr;
    QAction* coPercentAction_ = nullptr;
    QAction* coFractionAction_ = nullptr;
};

} // namespace kilnwise::workbench
