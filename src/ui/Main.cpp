#include "ui/Main.h"

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent) {
    setupUi(this);
    FormCreate();
}

void TfrmMain::mnuFileAboutClick() {}

void TfrmMain::mnuFileExitClick() { close(); }

void TfrmMain::FormCreate() { UpdateResult(); }

void TfrmMain::cbxAlloyChange() { UpdateResult(); }
void TfrmMain::txtProbeVChange() { UpdateResult(); }
void TfrmMain::txtTempChange() { UpdateResult(); }
void TfrmMain::txtCOChange() { UpdateResult(); }
void TfrmMain::txtAlloyChange() { UpdateResult(); }

void TfrmMain::UpdateResult() {}
