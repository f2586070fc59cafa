#include "workbench/window/log_view.h"

#include "workbench/chart/log_chart_view.h"
#include "workbench/report/limits_panel.h"
#include "workbench/report/run_report_controller.h"
#include "workbench/follow/follow_controller.h"
#include "workbench/mapping/mapping_panel.h"
#include "workbench/window/log_file_descriptor.h"
#include "workbench/mapping/shown_text.h"
#include "workbench/settings/worker_threads.h"
#include "workbench/mapping/window_message.h"
#include "workbench/window/progress_text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace kilnwise::workbench {

using atmosphere::LogStatus;

namespace {

constexpr int ProgressSteps = 1000;

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

QString Count(std::uint64_t count) { return QLocale().toString(static_cast<qulonglong>(count)); }

// The engine's lines, as kilnwise-calc prints them without its name (a
// long quoted field cut in the middle).
QString NoticeText(const std::string& notices) { return WindowMessage(notices).trimmed(); }

// The least the run's details keep in sight: the summary's line.
int DetailsLeastHeight(const QPushButton& failuresButton) { return failuresButton.sizeHint().height() + 4; }

// What a desktop puts above a window's own area: its title bar.
constexpr int TitleBarRoom = 32;

} // namespace

LogView::LogView(QWidget* parent) : QWidget(parent) {
    controller_ = new ProcessingController(this);
    follow_ = new FollowController(this);

    mapping_ = new MappingPanel(this);
    processButton_ = new QPushButton(tr("&Process"), this);
    cancelButton_ = new QPushButton(tr("&Cancel"), this);
    processButton_->setToolTip(tr("Computes every row's carbon potential with the choices above and draws the chart, "
                                  "e.g. once each input has its column or value (Alt+P)"));
    cancelButton_->setToolTip(tr("Stops the run; nothing is written, e.g. to change a choice first (Escape)"));
    progressBar_ = new QProgressBar(this);
    progressBar_->setRange(0, ProgressSteps);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    progressLabel_ = new QLabel(this);
    // Next to the button it explains, above the chart: in sight whatever
    // the mapping panel has scrolled to, at any size of the window.
    processReason_ = new QLabel(this);
    processReason_->setObjectName(QStringLiteral("processReason"));
    processReason_->setWordWrap(true);
    processReason_->setTextFormat(Qt::PlainText);
    processReason_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    processReason_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    summary_ = new QLabel(this);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    notices_ = new QLabel(this);
    notices_->setWordWrap(true);
    notices_->setTextFormat(Qt::PlainText);
    notices_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    failuresButton_ = new QPushButton(this);
    failuresButton_->setCheckable(true);
    failuresButton_->setToolTip(tr("Shows the failed rows with their line numbers and reasons, e.g. line 31: "
                                   "'n/a' is not a valid number"));
    failures_ = new QListWidget(this);
    failures_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    failures_->setAccessibleName(tr("Failed rows"));
    failures_->setVisible(false);
    // The list copies what is selected, one row a line, as the user reads it.
    auto* copy = new QAction(tr("&Copy"), failures_);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &LogView::copySelectedFailures);
    failures_->addAction(copy);
    failures_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(failures_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        const qulonglong row = item != nullptr ? item->data(Qt::UserRole).toULongLong() : 0;
        if (row > 0) chart_->showRow(static_cast<std::size_t>(row - 1));
    });
    chart_ = new LogChartView(this);
    runReport_ = new RunReportController(mapping_, chart_, this);
    connect(runReport_, &RunReportController::failed, this, &LogView::failed);
    // Tall enough that the axes' titles and a dozen grid lines read, but
    // never so tall that the window could not fit a small screen at 200 %.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen != nullptr ? screen->availableGeometry().height() : 768;
    // The left axis's title runs along the plot's height: the plot holds it.
    const int titleRoom = fontMetrics().horizontalAdvance(QStringLiteral("Carbon potential (wt-% C)")) +
                          7 * fontMetrics().lineSpacing();
    chartReadableHeight_ = std::min(std::max(15 * fontMetrics().lineSpacing(), titleRoom), screenHeight * 3 / 8);
    // Until there is a chart, its line of text takes little: the room goes
    // to the mapping panel, where the questions are.
    chartEmptyHeight_ = 5 * fontMetrics().lineSpacing();
    // The mapping panel scrolls: three lines of it are enough to answer the
    // question the line beside Process names (Alt and the field's letter
    // scrolls to it).
    mapping_->setMinimumHeight(3 * fontMetrics().lineSpacing());

    auto* run = new QHBoxLayout;
    run->addWidget(processButton_);
    run->addWidget(cancelButton_);
    run->addWidget(progressBar_, 1);
    run->addWidget(progressLabel_);

    auto* reasonRow = new QHBoxLayout;
    reasonRow->addWidget(processReason_, 1);

    auto* summaryRow = new QHBoxLayout;
    summaryRow->addWidget(summary_, 1);
    summaryRow->addWidget(failuresButton_);

    // The run's details (its summary, notices, failed rows, bands and
    // statistics) scroll in their own strip between the run's row and the
    // chart: on a small screen at a large scale they would otherwise push
    // the window's smallest height past the screen. Where there is room
    // the strip is as tall as they are.
    auto* details = new QWidget;
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->addLayout(summaryRow);
    detailsLayout->addWidget(notices_);
    detailsLayout->addWidget(failures_);
    detailsLayout->addWidget(runReport_->panel());
    detailsLayout->addStretch(1);
    detailsArea_ = new QScrollArea(this);
    detailsArea_->setObjectName(QStringLiteral("runDetails"));
    detailsArea_->setWidget(details);
    detailsArea_->setWidgetResizable(true);
    detailsArea_->setFrameShape(QFrame::NoFrame);
    // The strip is as wide as the details need beside its scroll bar: they
    // scroll up and down only. The bar keeps its place when it has nothing
    // to scroll, so that the details never lie under it when it comes.
    detailsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    detailsArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    detailsArea_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // At least the summary's line stays in sight; more as fitDetails finds room.
    detailsArea_->setMinimumHeight(DetailsLeastHeight(*failuresButton_));
    details->installEventFilter(this);
    // A field reached with Tab is scrolled into sight.
    connect(qApp, &QApplication::focusChanged, detailsArea_, [this](QWidget*, QWidget* now) {
        if (now != nullptr && detailsArea_->widget()->isAncestorOf(now)) detailsArea_->ensureWidgetVisible(now);
    });

    auto* results = new QWidget(this);
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->addLayout(run);
    resultsLayout->addLayout(reasonRow);
    resultsLayout->addWidget(detailsArea_);
    resultsLayout->addWidget(chart_, 1);
    results->installEventFilter(this);

    // The mapping panel scrolls within the room it is given, so the chart
    // keeps its room on a small screen.
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("logSplitter"));
    splitter_ = splitter;
    splitter->addWidget(mapping_);
    splitter->addWidget(results);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    // The tab's frame is the view's margin above and below: the height
    // goes to the chart on a small screen.
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(margins.left(), 2, margins.right(), 2);
    layout->addWidget(splitter);

    connect(processButton_, &QPushButton::clicked, this, &LogView::process);
    connect(cancelButton_, &QPushButton::clicked, this, &LogView::cancel);
    // Escape stops a run too, wherever the focus is in the view.
    auto* escape = new QShortcut(QKeySequence::Cancel, this, this, &LogView::cancel);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(failuresButton_, &QPushButton::toggled, this, [this](bool open) {
        failures_->setVisible(open);
        if (open) failures_->setFocus();
    });
    connect(mapping_, &MappingPanel::choicesChanged, this, [this] {
        // What was processed no longer matches the choices shown: saving it
        // would not give what kilnwise-calc gives for them.
        if (controller_->hasOutput() || controller_->running()) {
            controller_->reset();
            const bool keep = chart_->hasData();
            clearSummary(keep);
            chartKept_ = keep;
            summary_->setText(keep ? tr("The choices changed: process the log again. Until then the chart shows the "
                                        "run before.")
                                   : tr("The choices changed: process the log again."));
        }
        updateControls();
    });
    connect(controller_, &ProcessingController::progressed, this, &LogView::showProgress);
    connect(controller_, &ProcessingController::finished, this, &LogView::showResult);
    connect(follow_, &FollowController::progressed, this, &LogView::showFollowed);
    // The header of a log that started over is read after the restart is
    // said: its notices come under the reason, which stays in view.
    connect(follow_, &FollowController::headerRead, this, [this](const QString& notices) {
        QStringList lines;
        if (!restartReason_.isEmpty()) lines << restartReason_;
        if (!notices.trimmed().isEmpty()) lines << notices.trimmed();
        notices_->setText(lines.join(QLatin1Char('\n')));
        notices_->setVisible(!notices_->text().isEmpty());
    });
    connect(follow_, &FollowController::restarted, this, [this](const QString& reason) {
        restartReason_ = tr("The log started over: %1").arg(reason);
        notices_->setText(restartReason_);
        notices_->setVisible(true);
        chart_->setData(follow_->chartData());
        sizeChart();
    });
    connect(follow_, &FollowController::failed, this, [this](const QString& message) {
        const bool wasFollowing = following_;
        follow_->stop();
        following_ = false;
        updateControls();
        if (wasFollowing) emit failed(tr("Could not follow %1.").arg(Native(path_)), message);
    });

    clearSummary();
    updateControls();
}

bool LogView::eventFilter(QObject* watched, QEvent* event) {
    // The details' content, or what lies beside them (the reason's line),
    // changed its size.
    if (event->type() == QEvent::LayoutRequest && detailsArea_ != nullptr &&
        (watched == detailsArea_->widget() || watched == detailsArea_->parentWidget())) {
        fitDetails();
    }
    return QWidget::eventFilter(watched, event);
}

void LogView::fitDetails() {
    const QScreen* screen = this->screen();
    if (screen == nullptr || fitting_) return;
    fitting_ = true;
    const int least = DetailsLeastHeight(*failuresButton_);
    const int wanted = std::max(least, detailsArea_->widget()->sizeHint().height());
    // The window's smallest height beside the details, its layouts brought
    // up to date first (a change is only posted up to the window, a widget
    // at a time); the room is what the height the window opens at (nine
    // tenths of the screen, the rest left to its title bar) leaves beside
    // that.
    for (int pass = 0; pass < 8; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QWidget* widget = detailsArea_; widget != nullptr; widget = widget->parentWidget()) {
            if (widget->layout() != nullptr) widget->layout()->activate();
        }
    }
    QWidget* top = window();
    const int others = top->minimumSizeHint().height() - detailsArea_->minimumHeight();
    const QRect available = screen->availableGeometry();
    const int height = std::min(available.height() * 9 / 10, available.height() - TitleBarRoom);
    const int fitted = std::clamp(height - others, least, wanted);
    // Only a change is set: setting the same again would ask for another
    // layout, and so for this again, without end.
    if (fitted != detailsArea_->minimumHeight()) detailsArea_->setMinimumHeight(fitted);
    const int width = detailsArea_->widget()->minimumSizeHint().width() + detailsArea_->verticalScrollBar()->sizeHint().width();
    if (width != detailsArea_->minimumWidth()) detailsArea_->setMinimumWidth(width);
    // The splitter lets its panes grow past it below their least; placed
    // again, it takes the room from the mapping panel, which scrolls.
    detailsArea_->parentWidget()->layout()->activate();
    if (QWidget* results = detailsArea_->parentWidget(); results->height() < results->minimumSizeHint().height()) {
        splitter_->refresh();
    }
    // Brought up to date, the window may have grown for the details' room
    // before this; it goes back within the screen.
    if (top->isVisible() && !top->isMaximized() && !top->isFullScreen()) {
        const int within = available.height() - (top->frameGeometry().height() - top->height());
        if (top->height() > within) top->resize(top->width(), std::max(within, top->minimumSizeHint().height()));
    }
    fitting_ = false;
}

LogView::~LogView() {
    // The workers end before the widgets they report to.
    follow_->stop();
    controller_->reset();
}

bool LogView::openLog(const QString& path, QString& error) {
    setFollowing(false);
    controller_->reset();
    const bool opened = mapping_->openLog(path, error);
    if (!opened) mapping_->clear();
    path_ = opened ? path : QString();
    runReport_->setLog(path_);
    clearSummary();
    updateControls();
    return opened;
}

bool LogView::canProcess() const {
    return !path_.isEmpty() && !controller_->running() && !following_ && mapping_->readyToProcess();
}

bool LogView::canFollow() const { return !path_.isEmpty() && !controller_->running() && mapping_->readyToProcess(); }

void LogView::process() {
    if (!canProcess()) return;
    // The chart before stays until the new one is ready.
    const bool keep = chart_->hasData();
    clearSummary(keep);
    chartKept_ = keep;
    summary_->setText(tr("Processing %1…").arg(QFileInfo(path_).fileName()));
    progressBar_->setRange(0, ProgressSteps);
    controller_->setChosenWorkers(LoadWorkerThreads());
    controller_->start(path_, mapping_->choices());
    // The choices a log is processed with are the ones to offer again for
    // the next log with its header.
    mapping_->rememberChoices();
    updateControls();
    cancelButton_->setFocus();
}

void LogView::cancel() {
    if (controller_->running()) controller_->cancel();
}

void LogView::setFollowing(bool on) {
    if (on == following_) return;
    if (!on) {
        follow_->stop();
        following_ = false;
        updateControls();
        return;
    }
    if (!canFollow()) return;
    controller_->reset();
    clearSummary();
    summary_->setText(tr("Following %1…").arg(QFileInfo(path_).fileName()));
    restartReason_.clear();
    following_ = true;
    updateControls();
    // A failure to start comes back through failed, perhaps at once.
    follow_->setChosenWorkers(LoadWorkerThreads());
    follow_->start(path_, mapping_->choices());
}

// Saved over the log it was processed from, the log would be gone, and a
// logger still appending to it would write on into a file no name leads to.
bool LogView::saveProcessed(const QString& target, QString& error) const {
    if (!path_.isEmpty() && SameFile(target, path_)) {
        error = tr("'%1' is the log it was processed from: saved over it, the log would be lost; choose another name.")
                    .arg(Native(path_));
        return false;
    }
    return controller_->saveOutput(target, error);
}

bool LogView::hasChart() const { return chart_->hasData() && !chartKept_; }

bool LogView::exportChart(const QString& path, QString& error) const {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg")) return chart_->exportSvg(path, error);
    if (suffix == QLatin1String("png")) return chart_->exportPng(path, error);
    error = tr("a chart is exported as a PNG image (.png) or an SVG drawing (.svg); %1 is neither")
                .arg(QLatin1Char('\'') + Native(path) + QLatin1Char('\''));
    return false;
}

void LogView::setUnits(const UnitsPreference& units) {
    chart_->setUnits(units);
    runReport_->setUnits(units);
}

QString LogView::summaryText() const {
    QString text = summary_->text();
    if (!notices_->text().isEmpty()) text += QLatin1Char('\n') + notices_->text();
    return text;
}

void LogView::showProgress(const ProcessingProgress& progress) {
    if (progress.totalBytes > 0) {
        const double done = static_cast<double>(std::min(progress.bytes, progress.totalBytes)) /
                            static_cast<double>(progress.totalBytes);
        progressBar_->setValue(static_cast<int>(done * ProgressSteps));
    }
    progressLabel_->setText(ProgressText(progress));
    // The chart comes when the run ends: painted while it runs, even from
    // a model made aside, it takes the window's thread for tens of
    // milliseconds at a time on a machine whose processors the run keeps
    // busy, and a run of a million rows is over in a fraction of a second.
}

void LogView::showResult(const ProcessingResult& result) {
    const atmosphere::BatchOutcome& outcome = result.outcome;
    const QString file = QFileInfo(result.path).fileName();
    // Rows computed with a reading outside where the probe and the model
    // hold are counted apart: charted as crosses, never as the curve.
    const QString marked = outcome.markedRows == 0
                               ? QString()
                               : tr(" %1 outside the model's range (marked).").arg(Count(outcome.markedRows));
    switch (outcome.status) {
    case LogStatus::Complete:
        summary_->setText(tr("%1: %2 rows done, none failed.").arg(file, Count(outcome.rows)) + marked);
        break;
    case LogStatus::RowsFailed:
        summary_->setText(tr("%1: %2 rows done, %3 failed.").arg(file, Count(outcome.rows), Count(outcome.failedRows)) +
                          marked);
        break;
    case LogStatus::Failed:
        summary_->setText(tr("%1 could not be processed; nothing can be saved.").arg(file));
        break;
    case LogStatus::Cancelled:
        summary_->setText(chartKept_ ? tr("Cancelled after %1 rows; nothing was written. The chart shows the run before.")
                                           .arg(Count(outcome.rows))
                                     : tr("Cancelled after %1 rows; nothing was written.").arg(Count(outcome.rows)));
        break;
    }
    notices_->setText(NoticeText(outcome.notices));
    notices_->setVisible(!notices_->text().isEmpty());

    const bool readThrough = controller_->hasOutput();
    progressBar_->setValue(readThrough ? ProgressSteps : 0);
    if (!readThrough) progressLabel_->clear();
    // The chart shows what Save As would write, or nothing.
    if (readThrough) {
        chart_->setData(result.chart);
        sizeChart();
        runReport_->logProcessed();
        chartKept_ = false;
    } else if (outcome.status != LogStatus::Cancelled || !chartKept_) {
        // A cancelled run leaves the chart before it in sight, said as such.
        chart_->clear();
        sizeChart();
        chartKept_ = false;
    }

    failures_->clear();
    // Each failure by the row number the chart's readout says, and its
    // line in the file; choosing one shows its row on the chart.
    for (std::size_t i = 0; i < outcome.firstFailures.size(); ++i) {
        const std::uint64_t row = i < outcome.firstFailureRows.size() ? outcome.firstFailureRows[i] : 0;
        auto* item = new QListWidgetItem(row > 0 ? tr("row %1, %2").arg(row).arg(WindowMessage(outcome.firstFailures[i]))
                                                 : WindowMessage(outcome.firstFailures[i]));
        item->setData(Qt::UserRole, static_cast<qulonglong>(row));
        failures_->addItem(item);
    }
    const bool anyFailed = !outcome.firstFailures.empty();
    failuresButton_->setText(outcome.failedRows > outcome.firstFailures.size()
                                 ? tr("First %1 failed &rows").arg(outcome.firstFailures.size())
                                 : tr("Failed &rows (%1)").arg(outcome.firstFailures.size()));
    failuresButton_->setVisible(anyFailed);
    if (!anyFailed) failuresButton_->setChecked(false);

    updateControls();
    if (outcome.status == LogStatus::Failed) {
        emit failed(tr("Could not process %1.").arg(Native(result.path)), NoticeText(outcome.notices));
    }
}

void LogView::showFollowed(quint64 rows, quint64 failedRows) {
    summary_->setText(tr("Following %1: %2 rows, %3 failed.")
                          .arg(QFileInfo(path_).fileName(), Count(rows), Count(failedRows)));
    chart_->setGrowingData(follow_->chartData());
    sizeChart();
}

void LogView::clearSummary(bool keepChart) {
    progressBar_->setValue(0);
    progressLabel_->clear();
    summary_->setText(path_.isEmpty() ? tr("Open a furnace log with File > Open (Ctrl+O) or drop one here.")
                                      : QString());
    notices_->clear();
    notices_->setVisible(false);
    failures_->clear();
    failuresButton_->setChecked(false);
    failuresButton_->setVisible(false);
    if (!keepChart) {
        chart_->clear();
        sizeChart();
        chartKept_ = false;
    }
}

void LogView::sizeChart() {
    const int height = chart_->hasData() ? chartReadableHeight_ : std::min(chartEmptyHeight_, chartReadableHeight_);
    if (chart_->minimumHeight() != height) chart_->setMinimumHeight(height);
}

void LogView::updateControls() {
    sizeChart();
    processButton_->setEnabled(canProcess());
    QString reason;
    if (following_) {
        reason = tr("Process is off while the log is followed: stop following with File > Follow (Ctrl+F).");
    } else if (!path_.isEmpty() && !controller_->running() && !canProcess()) {
        reason = mapping_->waitingFor();
    }
    processReason_->setText(reason.isEmpty() ? QString() : tr("Process waits: %1").arg(reason));
    processReason_->setVisible(!reason.isEmpty());
    cancelButton_->setEnabled(controller_->running());
    emit stateChanged();
}

void LogView::copySelectedFailures() const {
    QList<QListWidgetItem*> selected = failures_->selectedItems();
    std::sort(selected.begin(), selected.end(),
              [this](QListWidgetItem* a, QListWidgetItem* b) { return failures_->row(a) < failures_->row(b); });
    QStringList lines;
    for (const QListWidgetItem* item : selected) lines << item->text();
    if (!lines.isEmpty()) QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

} // namespace kilnwise::workbench
