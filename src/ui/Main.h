#pragma once
// The one window of the program: inputs, the live result and the File menu.

#include <QMainWindow>

#include "ui_Main.h"

class TfrmMain : public QMainWindow, public Ui::TfrmMain {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget* parent = nullptr);

private slots:
    void mnuFileAboutClick();
    void mnuFileExitClick();
    void FormCreate();
    void cbxAlloyChange();
    void txtProbeVChange();
    void txtTempChange();
    void txtCOChange();
    void txtAlloyChange();

private:
    void UpdateResult();
};
