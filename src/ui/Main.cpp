#include "ui/Main.h"

#include <QApplication>
#include <QByteArray>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QTimerEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "calc/carbon_potential.h"
#include "calc/number_text.h"
#include "ui/frame_margins.h"
#include "ui/menu_bar_style.h"
#include "ui/message_box.h"
#include "ui/window_font.h"

namespace {

std::string_view View(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

// A start-up text of the layout, written with '.', in a decimal symbol: the
// same value, the same digits (".315" -> ",315").
QString InSymbol(QString written, kilnwise::NumberFormat format) {
    return written.replace(QLatin1Char('.'), QLatin1Char(format.decimalSymbol));
}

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
    // Children are destroyed in creation order, so the menu bar goes before
    // its style.
    mnuMain->setStyle(new TMenuBarStyle(this));
    // The layout's start-up texts (".315" for the CO, "0.15" for the alloy
    // percent) are written with '.'. Under another decimal symbol they
    // would not convert, and the alloy percent, disabled with "(None)",
    // could not even be corrected: they are shown in the user's symbol.
    for (TAutoSelectEdit* edit : {txtAlloy, txtProbeV, txtTemp, txtCO}) {
        if (!edit->text().isEmpty()) startUpTexts_.push_back({edit, edit->text()});
    }
    // Under '.' nothing is set at all: the boxes stay as the layout made them.
    for (const StartUpText& startUp : startUpTexts_) {
        const QString shown = InSymbol(startUp.written, numberFormat_);
        if (startUp.edit->text() != shown) startUp.edit->setText(shown);
    }
    FormCreate();
}

void TfrmMain::followNumberFormat(kilnwise::NumberFormat format) {
    const kilnwise::NumberFormat was = numberFormat_;
    numberFormat_ = format;
    if (format == was) return;
    // Only a text still equal to what the window wrote in the old symbol
    // is the start-up text; anything else is the user's, kept as typed.
    for (const StartUpText& startUp : startUpTexts_) {
        if (startUp.edit->text() == InSymbol(startUp.written, was)) {
            startUp.edit->setText(InSymbol(startUp.written, format));
        }
    }
}

void TfrmMain::mnuFileAboutClick() {
    const bool wasActive = isActiveWindow();
    ShowMessageBox(this, AboutCaption, AboutText, MessageBoxIcon::Information);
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
    // stays until an input changes, except a start-up text, which is
    // rewritten in the new symbol.
    if (event->type() == QEvent::LocaleChange) {
        followNumberFormat(kilnwise::LoadNumberFormat());
    }
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownBefore_ || event->spontaneous()) {
        return;
    }
    shownBefore_ = true;
    CentreOnPrimaryScreen();
    centreWhenFramed_ = !IsFramed();
    if (centreWhenFramed_) {
        // Without a window manager no frame ever comes: the search ends
        // after five seconds, however slow the machine.
        constexpr int PollInterval = 20;
        framePollsLeft_ = 5000 / PollInterval;
        framePoll_.start(PollInterval, this);
    }
}

bool TfrmMain::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    // A window manager frames a window after it is shown: at the first event
    // after that the outer size is known, and the window is centred again.
    CentreIfNewlyFramed();
    return handled;
}

void TfrmMain::timerEvent(QTimerEvent* event) {
    if (event->timerId() != framePoll_.timerId()) {
        QMainWindow::timerEvent(event);
        return;
    }
    CentreIfNewlyFramed();
    if (centreWhenFramed_ && --framePollsLeft_ <= 0) {
        centreWhenFramed_ = false;
    }
    if (!centreWhenFramed_) {
        framePoll_.stop();
    }
}

void TfrmMain::CentreIfNewlyFramed() {
    if (centreWhenFramed_ && IsFramed()) {
        centreWhenFramed_ = false;
        CentreOnPrimaryScreen();
    }
}

void TfrmMain::keyPressEvent(QKeyEvent* event) {
    // An accelerator typed with Shift held as well (Alt+Shift+V) reaches the
    // window unclaimed: it does what the accelerator without Shift does.
    if (event->modifiers() == (Qt::AltModifier | Qt::ShiftModifier) && !event->text().isEmpty()) {
        QKeyEvent withoutShift(QEvent::KeyPress, event->key(), Qt::AltModifier, event->text().toLower(),
                               event->isAutoRepeat(), static_cast<quint16>(event->count()));
        // Sent, not posted: a key press sent from code is first offered to
        // the accelerators.
        QWidget* target = QApplication::focusWidget();
        QApplication::sendEvent(target != nullptr ? target : this, &withoutShift);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool TfrmMain::IsFramed() const {
    const QWindow* native = windowHandle();
    return native != nullptr && FrameMarginsKnown(FrameMarginsInDevicePixels(*native));
}

void TfrmMain::CentreOnPrimaryScreen() {
    // Centred by its outer size on the primary screen; later showings (a
    // restore after minimising) keep wherever the window then is.
    const QScreen* screen = QGuiApplication::primaryScreen();
    QWindow* native = windowHandle();
    if (screen == nullptr || native == nullptr) {
        return;
    }
    // Reckoned in device pixels, where the frame is measured: scaled down
    // and rounded, the frame of a scaled window can be a pixel off.
    const qreal ratio = native->devicePixelRatio();
    const auto pixels = [ratio](int length) { return static_cast<int>(std::lround(length * ratio)); };
    const QMargins frame = FrameMarginsInDevicePixels(*native);
    // The widget's size: at the first showing its native window may not
    // have taken the menu bar's height yet. Nor, when the event loop is slow,
    // may the widget itself: its layout sets the fixed size, menu bar
    // included, only once activated, so it is activated here first.
    if (QLayout* windowLayout = layout()) {
        windowLayout->activate();
    }
    const int outerWidth = pixels(width()) + std::max(0, frame.left()) + std::max(0, frame.right());
    const int outerHeight = pixels(height()) + std::max(0, frame.top()) + std::max(0, frame.bottom());
    const QRect area = screen->geometry();
    const int left = std::max(0, (pixels(area.width()) - outerWidth) / 2);
    const int top = std::max(0, (pixels(area.height()) - outerHeight) / 2);
    native->setFramePosition(area.topLeft() + QPoint(static_cast<int>(left / ratio), static_cast<int>(top / ratio)));
}

void TfrmMain::UpdateResult() {
    // The enabled state follows the alloy choice even when the calculation
    // then fails.
    const bool alloyChosen = cbxAlloy->itemIndex() != 0;
    SetEditEnabled(txtAlloy, alloyChosen);
    lblAlloy2->setEnabled(txtAlloy->isEnabled());
    const kilnwise::CalculationResult result = ComputeCarbonPotential();
    if (!result.Computed()) {
        // A text that is no number or arithmetic without an answer: the
        // result is simply absent, with no message.
        txtCPot->setText(QString());
        return;
    }
    char text[kilnwise::MaxNumberTextLength];
    const std::size_t length = kilnwise::NumberToText(result.value, text, numberFormat_);
    txtCPot->setText(QString::fromUtf8(text, static_cast<qsizetype>(length)));
}

void TfrmMain::SetEditEnabled(TAutoSelectEdit* edit, bool enabled) {
    edit->setEnabled(enabled);
    edit->setFillRole(enabled ? QPalette::Base : QPalette::Window);
}

kilnwise::CalculationResult TfrmMain::ComputeCarbonPotential() const {
    // The calculation reads 8-bit texts; a NUL typed into a box ends the
    // text there, by the conversion's own rule.
    const QByteArray alloyPercent = txtAlloy->text().toUtf8();
    const QByteArray probeVoltage = txtProbeV->text().toUtf8();
    const QByteArray temperature = txtTemp->text().toUtf8();
    const QByteArray coPressure = txtCO->text().toUtf8();
    return kilnwise::TryComputeCarbonPotential({cbxAlloy->itemIndex(), View(alloyPercent), View(probeVoltage),
                                                View(temperature), View(coPressure), numberFormat_});
}
