#include "ui/Main.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <string_view>

#include "calc/carbon_potential.h"
#include "calc/number_text.h"
#include "ui/window_font.h"

namespace {

std::string_view View(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

} // namespace

const QString TfrmMain::AboutCaption = QStringLiteral("About Kilnwise");
const QString TfrmMain::AboutText = QStringLiteral(
    "Kilnwise\n"
    "\n"
    "Version 1.1\n"
    "\n"
    "Copyright (C) 2026 The Kilnwise developers\n"
    "https://kilnwise.example.org");

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent) {
    // The font comes first: the layout is fitted to the line height it gives.
    setFont(WindowFont());
    setupUi(this);
    FitLayoutToFont(centralwidget);
    // A fixed frame with system menu, minimise and close, but no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The client area has a fixed size; the window follows it plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    FormCreate();
}

void TfrmMain::mnuFileAboutClick() {
    const bool wasActive = isActiveWindow();
    QMessageBox::information(this, AboutCaption, AboutText, QMessageBox::Ok);
    // Not every window system hands the activation back when a modal box
    // closes; the user must land where the box was opened from.
    if (wasActive) {
        activateWindow();
    }
}

void TfrmMain::mnuFileExitClick() { close(); }

void TfrmMain::FormCreate() {
    cbxAlloy->setItemIndex(0);
    // Setting the index from code raises no change event, so refresh here.
    UpdateResult();
}

void TfrmMain::cbxAlloyChange() { UpdateResult(); }

void TfrmMain::txtProbeVChange() { UpdateResult(); }

void TfrmMain::txtTempChange() { UpdateResult(); }

void TfrmMain::txtCOChange() { UpdateResult(); }

void TfrmMain::txtAlloyChange() { UpdateResult(); }

void TfrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The decimal symbol is read again for the next refresh; what is shown
    // stays until an input changes.
    if (event->type() == QEvent::LocaleChange) {
        kilnwise::LoadDecimalSymbol();
    }
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownBefore_ || event->spontaneous()) {
        return;
    }
    shownBefore_ = true;
    // Centred by its outer size on the primary screen; later showings (a
    // restore after minimising) keep wherever the window then is.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    const QSize outer = frameGeometry().size();
    move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
         area.y() + std::max(0, (area.height() - outer.height()) / 2));
}

void TfrmMain::UpdateResult() {
    // The enabled state follows the alloy choice even when the calculation
    // then fails.
    const bool alloyChosen = cbxAlloy->itemIndex() != 0;
    SetEditEnabled(txtAlloy, alloyChosen);
    lblAlloy2->setEnabled(txtAlloy->isEnabled());
    try {
        const std::string text = kilnwise::NumberToText(ComputeCarbonPotential());
        txtCPot->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    } catch (...) {
        // A text that is no number or arithmetic without an answer: the
        // result is simply absent, with no message.
        txtCPot->setText(QString());
    }
}

void TfrmMain::SetEditEnabled(TAutoSelectEdit* edit, bool enabled) {
    edit->setEnabled(enabled);
    edit->setFillRole(enabled ? QPalette::Base : QPalette::Window);
}

long double TfrmMain::ComputeCarbonPotential() const {
    // The calculation reads 8-bit texts; a NUL typed into a box ends the
    // text there, by the conversion's own rule.
    const QByteArray alloyPercent = txtAlloy->text().toUtf8();
    const QByteArray probeVoltage = txtProbeV->text().toUtf8();
    const QByteArray temperature = txtTemp->text().toUtf8();
    const QByteArray coPressure = txtCO->text().toUtf8();
    return kilnwise::ComputeCarbonPotential(cbxAlloy->itemIndex(), View(alloyPercent), View(probeVoltage),
                                            View(temperature), View(coPressure));
}
