#include "workbench/window/workbench_window.h"

#include "calc/number_format.h"
#include "workbench/report/report_commands.h"
#include "workbench/chart/log_chart_view.h"
#include "workbench/help/help_windows.h"
#include "workbench/settings/recent_files.h"
#include "workbench/settings/settings_write.h"
#include "workbench/settings/window_geometry.h"
#include "workbench/tools/probe_tools_view.h"
#include "workbench/window/log_view.h"
#include "workbench/window/worker_threads_menu.h"
#include "workbench/window/unbound_alt_filter.h"
#include "workbench/casework/case_view.h"
#include "workbench/follow/follow_controller.h"
#include "workbench/mapping/mapping_panel.h"
#include "workbench/window/lazy_page.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace kilnwise::workbench {

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// The one local file a drag carries, or nothing.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

QAction* AddCommand(QMenu* menu, const QString& text, const QKeySequence& shortcut, const char* name) {
    QAction* action = menu->addAction(text);
    action->setShortcut(shortcut);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

WorkbenchWindow::WorkbenchWindow(QWidget* parent) : QMainWindow(parent) {
    connect(&SettingsWrites::instance(), &SettingsWrites::failed, this, &WorkbenchWindow::showSettingsFailure);
    connect(&SettingsWrites::instance(), &SettingsWrites::saved, this, [this] { settingsFailureShown_ = false; });
    tabs_ = new QTabWidget(this);
    logView_ = new LogView(tabs_);
    // The probe tools are made when their tab is first opened, the case
    // view once the first frame is drawn (see event()), either sooner when
    // a command asks for it: the window shows sooner.
    auto* toolsPage = new QWidget(tabs_);
    (new QVBoxLayout(toolsPage))->setContentsMargins(0, 0, 0, 0);
    probeToolsPage_ = new LazyPage(toolsPage, [this](QWidget* page) {
        probeToolsView_ = new ProbeToolsView(units_, page);
        page->layout()->addWidget(probeToolsView_);
        // At once when the page is in sight: the layout alone would show it
        // on the next turn of the event loop, after a frame of an empty page.
        if (page->isVisible()) probeToolsView_->show();
    });
    // The case view scrolls rather than widen the window past a small
    // screen: its recipe table and two charts side by side need room.
    auto* caseScroll = new QScrollArea(tabs_);
    caseScroll->setWidgetResizable(true);
    caseScroll->setFrameShape(QFrame::NoFrame);
    casePage_ = new LazyPage(caseScroll, [this](QWidget* page) { makeCaseView(static_cast<QScrollArea*>(page)); });
    // The case view takes up the log the log view last gave it, when it
    // was not there to hear it.
    connect(logView_->controller(), &ProcessingController::finished, this, [this](const ProcessingResult& result) {
        if (!casePage_->made()) caseLogWaiting_ = CaseLog{result.path, logView_->mappingPanel()->choices(), result.chart};
    });
    connect(logView_->followController(), &FollowController::progressed, this, [this] {
        if (!casePage_->made()) {
            caseLogWaiting_ = CaseLog{logView_->logPath(), logView_->mappingPanel()->choices(),
                                      logView_->followController()->chartData()};
        }
    });
    // The tabs go by Ctrl+1 and Ctrl+2 (View menu), not by Alt and a letter:
    // every letter of "Probe tools" already leads to a field or button of
    // one tab or the other.
    tabs_->addTab(logView_, tr("Log"));
    tabs_->addTab(toolsPage, tr("Probe tools"));
    tabs_->setTabToolTip(0, tr("Log (Ctrl+1)"));
    tabs_->setTabToolTip(1, tr("Probe tools (Ctrl+2)"));
    tabs_->setTabToolTip(tabs_->addTab(caseScroll, tr("Case")), tr("Case (Ctrl+3)"));
    setCentralWidget(tabs_);
    setAcceptDrops(true);
    KeepUnboundAltFromTyping();
    createMenus();

    connect(logView_, &LogView::stateChanged, this, [this] {
        updateCommands();
        updateTitle();
    });
    connect(logView_, &LogView::failed, this, &WorkbenchWindow::showFailure);
    applyUnits(LoadUnitsPreference());
    updateCommands();
    updateTitle();
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 900);
    if (!RestoreWindowGeometry(*this)) {
        // The first run: large enough for the chart, within the screen.
        resize(std::min(1100, screen.width() * 9 / 10), std::min(820, screen.height() * 9 / 10));
    } else if (!isMaximized() && (width() > screen.width() || height() > screen.height())) {
        // Kept from a larger screen, or a smaller scale: within this one.
        resize(std::min(width(), screen.width()), std::min(height(), screen.height()));
    }
    RestoreSplitterState(*logView_->splitter());
}

void WorkbenchWindow::makeCaseView(QScrollArea* scroll) {
    caseView_ = new CaseView(units_, LoadNumberFormat(), scroll);
    scroll->setWidget(caseView_);
    caseView_->watchLog(logView_);
    if (caseLogWaiting_) {
        caseView_->setLog(caseLogWaiting_->path, caseLogWaiting_->choices, caseLogWaiting_->rows.get());
        caseLogWaiting_.reset();
    }
}

ProbeToolsView* WorkbenchWindow::probeToolsView() const {
    probeToolsPage_->make();
    return probeToolsView_;
}

CaseView* WorkbenchWindow::caseView() const {
    casePage_->make();
    return caseView_;
}

void WorkbenchWindow::createMenus() {
    createFileMenu();
    createViewMenu();
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* manual = AddCommand(help, tr("&Manual"), QKeySequence::HelpContents, "manualAction");
    // F1 where the platform has no key of its own for the manual.
    if (manual->shortcut().isEmpty()) manual->setShortcut(QKeySequence(Qt::Key_F1));
    connect(manual, &QAction::triggered, this, [this] { ShowManual(this); });
    QAction* keys = AddCommand(help, tr("&Keyboard shortcuts"), QKeySequence(), "shortcutsAction");
    connect(keys, &QAction::triggered, this, [this] {
        // The list is read from the widgets: the tabs not opened yet are
        // made first, so that theirs are in it.
        probeToolsView();
        caseView();
        ShowKeyboardShortcuts(this);
    });
    help->addSeparator();
    QAction* about = AddCommand(help, tr("&About Kilnwise Workbench"), QKeySequence(), "aboutAction");
    connect(about, &QAction::triggered, this, &WorkbenchWindow::showAbout);
}

void WorkbenchWindow::createFileMenu() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* open = AddCommand(file, tr("&Open…"), QKeySequence(tr("Ctrl+O")), "openAction");
    connect(open, &QAction::triggered, this, &WorkbenchWindow::chooseAndOpen);
    recentMenu_ = file->addMenu(tr("Recent &files"));
    recentMenu_->setObjectName(QStringLiteral("recentMenu"));
    connect(recentMenu_, &QMenu::aboutToShow, this, &WorkbenchWindow::fillRecentMenu);
    file->addSeparator();
    saveAsAction_ = AddCommand(file, tr("Save &As…"), QKeySequence(tr("Ctrl+Shift+S")), "saveAsAction");
    connect(saveAsAction_, &QAction::triggered, this, &WorkbenchWindow::chooseAndSave);
    exportAction_ = AddCommand(file, tr("&Export chart…"), QKeySequence(tr("Ctrl+E")), "exportChartAction");
    connect(exportAction_, &QAction::triggered, this, &WorkbenchWindow::chooseAndExport);
    AddReportCommands(file, this, logView_);
    file->addSeparator();
    followAction_ = AddCommand(file, tr("Fo&llow"), QKeySequence(tr("Ctrl+F")), "followAction");
    followAction_->setCheckable(true);
    followAction_->setStatusTip(tr("Keep the chart and the summary current as the log grows"));
    connect(followAction_, &QAction::triggered, this, [this](bool on) {
        logView_->setFollowing(on);
        updateCommands();
    });
    AddWorkerThreadsMenu(file);
    file->addSeparator();
    // Windows programs end by File > Exit (Alt+F4 closes the window there);
    // elsewhere by Quit, Ctrl+Q.
#ifdef Q_OS_WIN
    QAction* quit = AddCommand(file, tr("E&xit"), QKeySequence(), "quitAction");
#else
    QAction* quit = AddCommand(file, tr("&Quit"), QKeySequence(tr("Ctrl+Q")), "quitAction");
#endif
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

void WorkbenchWindow::createViewMenu() {
    QMenu* view = menuBar()->addMenu(tr("&View"));
    auto* temperature = new QActionGroup(this);
    celsiusAction_ = temperature->addAction(tr("Temperatures in degrees &Celsius (°C)"));
    fahrenheitAction_ = temperature->addAction(tr("Temperatures in degrees &Fahrenheit (°F)"));
    auto* co = new QActionGroup(this);
    coFractionAction_ = co->addAction(tr("CO as a fraction of an &atmosphere"));
    coPercentAction_ = co->addAction(tr("CO in p&ercent"));
    celsiusAction_->setObjectName(QStringLiteral("celsiusAction"));
    fahrenheitAction_->setObjectName(QStringLiteral("fahrenheitAction"));
    coFractionAction_->setObjectName(QStringLiteral("coFractionAction"));
    coPercentAction_->setObjectName(QStringLiteral("coPercentAction"));
    for (QAction* action : {celsiusAction_, fahrenheitAction_, coFractionAction_, coPercentAction_}) {
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this] {
            UnitsPreference units;
            units.fahrenheit = fahrenheitAction_->isChecked();
            units.coPercent = coPercentAction_->isChecked();
            SaveUnitsPreference(units);
            applyUnits(units);
        });
    }
    view->addActions(temperature->actions());
    view->addSeparator();
    view->addActions(co->actions());
    view->addSeparator();
    QMenu* series = view->addMenu(tr("Chart &series"));
    series->setObjectName(QStringLiteral("seriesMenu"));
    connect(series, &QMenu::aboutToShow, this, [this, series] { fillSeriesMenu(series); });
    view->addSeparator();
    QAction* logTab = AddCommand(view, tr("&Log"), QKeySequence(tr("Ctrl+1")), "logTabAction");
    connect(logTab, &QAction::triggered, this, [this] { tabs_->setCurrentWidget(logView_); });
    QAction* toolsTab = AddCommand(view, tr("&Probe tools"), QKeySequence(tr("Ctrl+2")), "probeToolsTabAction");
    connect(toolsTab, &QAction::triggered, this, [this] { tabs_->setCurrentWidget(probeToolsPage_->page()); });
    QAction* caseTab = AddCommand(view, tr("Case &depth"), QKeySequence(tr("Ctrl+3")), "caseTabAction");
    connect(caseTab, &QAction::triggered, this, [this] { tabs_->setCurrentWidget(casePage_->page()); });
}

// The chart's series as shown now, each a check: its name with the first
// letter no other entry has taken as its accelerator.
void WorkbenchWindow::fillSeriesMenu(QMenu* menu) {
    menu->clear();
    LogChartView* chart = logView_->chartView();
    const QStringList names = chart->seriesNames();
    if (names.isEmpty()) {
        menu->addAction(tr("Process a log to choose its series"))->setEnabled(false);
        return;
    }
    QString taken;
    for (const QString& name : names) {
        QString text = name;
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        for (qsizetype i = 0; i < name.size(); ++i) {
            const QChar letter = name[i].toLower();
            if (!letter.isLetterOrNumber() || taken.contains(letter)) continue;
            taken += letter;
            text = name.left(i) + QLatin1Char('&') + name.mid(i);
            break;
        }
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(chart->seriesShown(name));
        connect(action, &QAction::toggled, chart, [chart, name](bool on) { chart->setSeriesShown(name, on); });
    }
}

void WorkbenchWindow::showAbout() {
    QMessageBox::about(this, tr("About Kilnwise Workbench"),
                       tr("Kilnwise Workbench %1\n\nFurnace logs, probe setpoints and cross-checks.\n\n"
                          "Licensed under the Apache License, Version 2.0.\n\nSettings are kept in %2")
                           .arg(QApplication::applicationVersion(), Native(QSettings().fileName())));
}

bool WorkbenchWindow::openLog(const QString& path) {
    QString error;
    if (!logView_->openLog(path, error)) {
        RemoveRecentFile(path);
        updateTitle();
        showFailure(tr("Could not open %1.").arg(Native(path)), error);
        return false;
    }
    AddRecentFile(path);
    tabs_->setCurrentWidget(logView_);
    updateTitle();
    return true;
}

bool WorkbenchWindow::saveProcessedAs(const QString& target) {
    QString error;
    if (logView_->saveProcessed(target, error)) return true;
    showFailure(tr("Could not save %1.").arg(Native(target)), error);
    return false;
}

bool WorkbenchWindow::exportChart(const QString& path) {
    QString error;
    if (logView_->exportChart(path, error)) return true;
    showFailure(tr("Could not export the chart to %1.").arg(Native(path)), error);
    return false;
}

void WorkbenchWindow::chooseAndOpen() {
    const QString current = logView_->logPath();
    const QString folder = current.isEmpty() ? QDir::homePath() : QFileInfo(current).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this, tr("Open a furnace log"), folder,
                                                      tr("Furnace logs (*.csv *.txt *.log);;All files (*)"));
    if (!path.isEmpty()) openLog(path);
}

void WorkbenchWindow::chooseAndSave() {
    if (!logView_->hasProcessedOutput()) return;
    const QFileInfo log(logView_->logPath());
    const QString suggested = log.absoluteDir().filePath(log.completeBaseName() + QStringLiteral("-cp.csv"));
    const QString target = QFileDialog::getSaveFileName(this, tr("Save the processed log"), suggested,
                                                        tr("CSV files (*.csv);;All files (*)"));
    if (!target.isEmpty()) saveProcessedAs(target);
}

void WorkbenchWindow::chooseAndExport() {
    if (!logView_->hasChart()) return;
    const QFileInfo log(logView_->logPath());
    const QString png = tr("PNG image (*.png)");
    const QString svg = tr("SVG drawing (*.svg)");
    QString filter = png;
    QString path = QFileDialog::getSaveFileName(this, tr("Export the chart"),
                                                log.absoluteDir().filePath(log.completeBaseName() + QStringLiteral(".png")),
                                                png + QStringLiteral(";;") + svg, &filter);
    if (path.isEmpty()) return;
    // A name typed without its type takes the one chosen in the dialog.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg")) {
        path += filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    }
    exportChart(path);
}

void WorkbenchWindow::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList files = LoadRecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        QString text = Native(files.at(i));
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString path = files.at(i);
        QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(text));
        connect(action, &QAction::triggered, this, [this, path] { openLog(path); });
    }
    if (files.isEmpty()) {
        recentMenu_->addAction(tr("No recent files"))->setEnabled(false);
        return;
    }
    recentMenu_->addSeparator();
    connect(recentMenu_->addAction(tr("&Clear the list")), &QAction::triggered, this, [] { ClearRecentFiles(); });
}

void WorkbenchWindow::updateCommands() {
    saveAsAction_->setEnabled(logView_->hasProcessedOutput() && !logView_->processing());
    exportAction_->setEnabled(logView_->hasChart() && !logView_->processing());
    followAction_->setEnabled(logView_->following() || logView_->canFollow());
    followAction_->setChecked(logView_->following());
}

void WorkbenchWindow::updateTitle() {
    const QString path = logView_->logPath();
    // The title says a run is going, where the taskbar shows it too.
    const QString file = QFileInfo(path).fileName();
    if (path.isEmpty()) {
        setWindowTitle(tr("Kilnwise Workbench"));
    } else if (logView_->processing()) {
        setWindowTitle(tr("%1 (processing) — Kilnwise Workbench").arg(file));
    } else {
        setWindowTitle(tr("%1 — Kilnwise Workbench").arg(file));
    }
}

void WorkbenchWindow::applyUnits(const UnitsPreference& units) {
    units_ = units;
    (units.fahrenheit ? fahrenheitAction_ : celsiusAction_)->setChecked(true);
    (units.coPercent ? coPercentAction_ : coFractionAction_)->setChecked(true);
    logView_->setUnits(units);
    // The probe tools read and show their temperatures and CO in the same
    // units from now on, not from the next start (and are made in them
    // when they are not made yet).
    if (probeToolsView_ != nullptr) probeToolsView_->setUnits(units);
    if (caseView_ != nullptr) caseView_->setUnits(units);
}

void WorkbenchWindow::showFailure(const QString& what, const QString& reason) {
    QMessageBox box(QMessageBox::Warning, tr("Kilnwise Workbench"), what, QMessageBox::Ok, this);
    box.setInformativeText(reason);
    box.exec();
}

void WorkbenchWindow::showSettingsFailure(const QString& file, const QString& reason, bool earlierKept) {
    if (settingsFailureShown_) return;
    settingsFailureShown_ = true;
    showFailure(tr("Could not save the settings to %1.").arg(Native(file)),
                earlierKept ? tr("%1. The settings saved before are kept.").arg(reason)
                            : tr("%1. The file is incomplete: the settings saved before could not be put back, "
                                 "and the next start may take the defaults for some.")
                                  .arg(reason));
}

bool WorkbenchWindow::event(QEvent* event) {
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        // What the window needs soon but not to be seen, once its first
        // frame is drawn: the folder of a run's output, which clears what
        // programs that ended left in the temporary folder; and the case
        // view, made out of sight as before the window showed, so that its
        // splitter opens where it always did.
        QTimer::singleShot(0, this, [this] {
            logView_->controller()->prepareFolder();
            casePage_->make();
        });
    }
    return QMainWindow::event(event);
}

void WorkbenchWindow::closeEvent(QCloseEvent* event) {
    if (logView_->processing()) {
        const auto answer = QMessageBox::question(
            this, tr("Quit Kilnwise Workbench"),
            tr("%1 is still being processed. Stop processing and quit?").arg(Native(logView_->logPath())),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
        // Stops the run and removes its temporary output before the window goes.
        logView_->controller()->reset();
    }
    logView_->setFollowing(false);
    SaveWindowGeometry(*this);
    SaveSplitterState(*logView_->splitter());
    event->accept();
}

void WorkbenchWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void WorkbenchWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    openLog(path);
}

} // namespace kilnwise::workbench
