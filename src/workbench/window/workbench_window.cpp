#include "workbench/window/workbench_window.h"

#include "workbench/tools/probe_tools_view.h"
#include "workbench/window/log_view.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>

namespace kilnwise::workbench {

WorkbenchWindow::WorkbenchWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Kilnwise Workbench"));
    tabs_ = new QTabWidget(this);
    logView_ = new LogView(tabs_);
    probeToolsView_ = new ProbeToolsView(tabs_);
    tabs_->addTab(logView_, tr("&Log"));
    tabs_->addTab(probeToolsView_, tr("&Probe tools"));
    setCentralWidget(tabs_);
    createMenus();
}

void WorkbenchWindow::createMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
    menuBar()->addMenu(tr("&View"));
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("&About Kilnwise Workbench"), this, &WorkbenchWindow::showAbout);
}

void WorkbenchWindow::showAbout() {
    QMessageBox::about(this, tr("About Kilnwise Workbench"),
                       tr("Kilnwise Workbench %1\n\nFurnace logs, probe setpoints and cross-checks.\n\n"
                          "Licensed under the Apache License, Version 2.0.")
                           .arg(QApplication::applicationVersion()));
}

} // namespace kilnwise::workbench
