// The main window as laid out: what the user sees before touching anything.

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>

#include <cmath>

#include "calc/carbon_potential.h"
#include "ui/Main.h"
#include "ui/window_font.h"
#include "window_fixture.h"

namespace {

// The layout is drawn for a 13-pixel line; a window font with another line
// height scales it, and so these expectations.
double LayoutScale(const QWidget& window) {
    // The cast keeps the division in floating point. A line of 13 pixels gives 1.0, one of 16
    // gives 16 / 13, about 1.23, where whole numbers would give 1.
    return static_cast<double>(QFontMetrics(window.font()).height()) / DesignLineHeight;
}

// Rounds to the nearest pixel. Callers scale position and size separately, not the far edge, and
// that can differ by a pixel: at 16 / 13 a y of 24 becomes 30 and a height of 21 becomes 26, so
// the bottom is at 56, while 45 scaled in one go would be 55.
int Scaled(int length, double scale) { return static_cast<int>(std::lround(length * scale)); }

} // namespace

// Expected positions and sizes are written in design units and pass through LayoutScale and Scaled
// before they are compared, so the tests hold for a window font of another line height too. Rows
// find their widgets by object name.
class MainWindowLayoutTest : public WindowTestFixture {
    Q_OBJECT

private slots:
    void startUpState();
    void controlGeometry_data();
    void controlGeometry();
    void labelCaptionsAndBuddies_data();
    void labelCaptionsAndBuddies();
    void alloyListItems();
    void fixedFrameWithoutMaximise();
    void centredOnPrimaryScreen();
    void fonts();
    void resultAndDisabledBoxesTakeTheWindowFace();
    void fileMenu();
    void toolTipsGiveUnits_data();
    void toolTipsGiveUnits();
};

void MainWindowLayoutTest::startUpState() {
    TfrmMain& w = window();
    QCOMPARE(w.txtCPot->text(), QStringLiteral("0.455311757025905"));
    QCOMPARE(w.cbxAlloy->currentText(), QStringLiteral("(None)"));
    // The list starts on its first entry, "(None)", and that is why txtAlloy and its label are
    // disabled further down. The box still shows its 0.15 while disabled.
    QCOMPARE(w.cbxAlloy->itemIndex(), 0);
    QCOMPARE(w.txtProbeV->text(), QStringLiteral("1049"));
    QCOMPARE(w.txtTemp->text(), QStringLiteral("800"));
    QCOMPARE(w.txtCO->text(), QStringLiteral(".315"));
    QCOMPARE(w.txtAlloy->text(), QStringLiteral("0.15"));
    QVERIFY(!w.txtAlloy->isEnabled());
    QVERIFY(!w.lblAlloy2->isEnabled());
    QVERIFY(w.txtCPot->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), w.txtProbeV);
    // The whole text is selected, so a value typed right after start-up replaces the old one.
    QCOMPARE(w.txtProbeV->selectedText(), QStringLiteral("1049"));
}

// Rectangles are relative to the central widget. bvlMain fills it completely, and its 273 by 209
// is also the client size that fixedFrameWithoutMaximise expects. The controls keep a margin of 8:
// the right column ends at 144 + 121 = 265, and 273 - 265 = 8.
void MainWindowLayoutTest::controlGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("designed");
    QTest::newRow("bvlMain") << "bvlMain" << QRect(0, 0, 273, 209);
    QTest::newRow("Bevel1") << "Bevel1" << QRect(8, 56, 257, 2);
    QTest::newRow("txtProbeV") << "txtProbeV" << QRect(8, 80, 121, 21);
    QTest::newRow("txtTemp") << "txtTemp" << QRect(8, 128, 121, 21);
    QTest::newRow("txtCO") << "txtCO" << QRect(8, 176, 121, 21);
    QTest::newRow("txtCPot") << "txtCPot" << QRect(8, 24, 257, 21);
    QTest::newRow("cbxAlloy") << "cbxAlloy" << QRect(144, 80, 121, 21);
    QTest::newRow("txtAlloy") << "txtAlloy" << QRect(144, 128, 121, 21);
}

void MainWindowLayoutTest::controlGeometry() {
    QFETCH(QString, name);
    QFETCH(QRect, designed);
    const double scale = LayoutScale(window());
    auto* control = window().centralwidget->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    // A name that finds nothing fails the row here, before the pointer is used.
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), QRect(Scaled(designed.x(), scale), Scaled(designed.y(), scale),
                                        Scaled(designed.width(), scale), Scaled(designed.height(), scale)));
}

// The & marks the accelerator letter, and the buddy is the control that gets the focus from it. A
// caption changed here must agree with the keys that the keyboard tests press.
void MainWindowLayoutTest::labelCaptionsAndBuddies_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("designedPosition");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("buddy");
    QTest::newRow("lblProbeV") << "lblProbeV" << QPoint(8, 64) << "Probe &Voltage (mV):" << "txtProbeV";
    // The degree sign is written as an escape in a UTF-16 literal, so it does not depend on the
    // encoding of the source file.
    QTest::newRow("lblTemp") << "lblTemp" << QPoint(8, 112) << QStringLiteral("&Temperature: (\u00B0C)")
                             << "txtTemp";
    QTest::newRow("lblCO") << "lblCO" << QPoint(8, 160) << "CO Partial &Pressure:" << "txtCO";
    // No & in this caption, so no accelerator leads to the result box, though the label does have
    // a buddy.
    QTest::newRow("lblCPot") << "lblCPot" << QPoint(8, 8) << "Carbon Potential:" << "txtCPot";
    QTest::newRow("lblAlloy") << "lblAlloy" << QPoint(144, 64) << "&Alloy:" << "cbxAlloy";
    QTest::newRow("lblAlloy2") << "lblAlloy2" << QPoint(144, 112) << "Alloy &%:" << "txtAlloy";
}

void MainWindowLayoutTest::labelCaptionsAndBuddies() {
    QFETCH(QString, name);
    QFETCH(QPoint, designedPosition);
    QFETCH(QString, caption);
    QFETCH(QString, buddy);
    const double scale = LayoutScale(window());
    auto* label = window().centralwidget->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(label != nullptr);
    // text() returns the caption with its & still in it, so the accelerator letter is compared
    // too.
    QCOMPARE(label->text(), caption);
    QVERIFY(label->buddy() != nullptr);
    QCOMPARE(label->buddy()->objectName(), buddy);
    QCOMPARE(label->pos(), QPoint(Scaled(designedPosition.x(), scale), Scaled(designedPosition.y(), scale)));
    // Labels size themselves to their caption: nothing of it is cut off.
    QCOMPARE(label->size(), label->sizeHint());
}

void MainWindowLayoutTest::alloyListItems() {
    TTypeAheadComboBox* list = window().cbxAlloy;
    // Comparing the counts first also protects the loop: a longer list would index past the end of
    // AlloyNames.
    QCOMPARE(list->count(), static_cast<int>(kilnwise::AlloyNames.size()));
    for (int index = 0; index < list->count(); ++index) {
        const std::string_view name = kilnwise::AlloyNames[static_cast<std::size_t>(index)];
        // A string_view need not end in a null character, so its length is passed along with the
        // pointer.
        QCOMPARE(list->itemText(index), QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    QCOMPARE(list->maxVisibleItems(), 9);
    QVERIFY(list->isEditable());
}

void MainWindowLayoutTest::fixedFrameWithoutMaximise() {
    TfrmMain& w = window();
    const double scale = LayoutScale(w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Kilnwise"));
    QCOMPARE(w.centralwidget->size(), QSize(Scaled(273, scale), Scaled(209, scale)));
    // The client area begins directly below the menu bar.
    QCOMPARE(w.centralwidget->y(), w.menuBar()->height());
    // Equal minimum and maximum sizes are what keep the window from being resized; the flags below
    // only decide which buttons the frame offers.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(w.size(), w.minimumSize());
    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));

    // Minimising and restoring keep the layout and the values.
    const QRect clientBefore = w.centralwidget->geometry();
    const QString resultBefore = w.txtCPot->text();
    w.showMinimized();
    w.showNormal();
    // Restoring can take the window system a moment, so geometry is read only once the window is
    // exposed again.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.centralwidget->geometry(), clientBefore);
    QCOMPARE(w.txtCPot->text(), resultBefore);
}

void MainWindowLayoutTest::centredOnPrimaryScreen() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = window().frameGeometry();
    // The frame is centred, title bar included, on the full screen area and not on the part a
    // taskbar leaves free. The screen's own origin is added because it need not be 0. With a
    // screen 1920 wide and a frame of 275 the offset is 1645 / 2 = 822. A frame larger than the
    // screen would give a negative offset, and max puts it at the screen's edge instead.
    QCOMPARE(frame.x(), screen.x() + std::max(0, (screen.width() - frame.width()) / 2));
    QCOMPARE(frame.y(), screen.y() + std::max(0, (screen.height() - frame.height()) / 2));
}

void MainWindowLayoutTest::fonts() {
    TfrmMain& w = window();
    QCOMPARE(w.font().pixelSize(), WindowFontPixelHeight);
    // font() tells what was asked for, QFontInfo what the system really supplies. A substitute
    // face of another size would pass the line above and fail here.
    QCOMPARE(QFontInfo(w.font()).pixelSize(), WindowFontPixelHeight);
    QVERIFY(w.lblCPot->font().bold());
    QCOMPARE(w.lblCPot->font().pixelSize(), WindowFontPixelHeight);
    QCOMPARE(w.lblCPot->font().family(), w.font().family());
    // Every direct child must use the window font unchanged. lblCPot is left out because it is
    // bold; its size and family were compared above.
    for (QWidget* control : w.centralwidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != w.lblCPot) {
            QCOMPARE(control->font(), w.font());
        }
    }
}

void MainWindowLayoutTest::resultAndDisabledBoxesTakeTheWindowFace() {
    TfrmMain& w = window();
    const QColor face = w.palette().color(QPalette::Active, QPalette::Window);
    const QColor input = w.palette().color(QPalette::Active, QPalette::Base);
    // If both colours were the same, the comparisons below could not tell a box with the window's
    // face from an ordinary input.
    QVERIFY(face != input);
    QCOMPARE(w.txtCPot->palette().color(QPalette::Active, QPalette::Base), face);
    // txtAlloy is disabled at start-up, so it is the Disabled colours that show and are compared.
    QCOMPARE(w.txtAlloy->palette().color(QPalette::Disabled, QPalette::Base),
             w.palette().color(QPalette::Disabled, QPalette::Window));
    // An ordinary enabled input keeps the usual background, so the grey is not applied to
    // everything.
    QCOMPARE(w.txtProbeV->palette().color(QPalette::Active, QPalette::Base), input);
}

void MainWindowLayoutTest::fileMenu() {
    TfrmMain& w = window();
    QCOMPARE(w.menuBar(), w.mnuMain);
    const QList<QAction*> bar = w.mnuMain->actions();
    QCOMPARE(bar.size(), 1);
    // A menu sits in the bar as its menuAction, so that is what the bar's list holds.
    QCOMPARE(bar.front(), w.mnuFile->menuAction());
    QCOMPARE(w.mnuFile->title(), QStringLiteral("&File"));
    const QList<QAction*> items = w.mnuFile->actions();
    // The count has to be right before the items are indexed.
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0], w.mnuFileAbout);
    QCOMPARE(items[1], w.mnuFileN1);
    QCOMPARE(items[2], w.mnuFileExit);
    QCOMPARE(w.mnuFileAbout->text(), QStringLiteral("&About..."));
    QVERIFY(w.mnuFileN1->isSeparator());
    QCOMPARE(w.mnuFileExit->text(), QStringLiteral("E&xit"));
    for (QAction* item : items) {
        // No item has a shortcut of its own; they are reached through the menu and the letters
        // marked in their captions.
        QVERIFY(item->shortcut().isEmpty());
        QVERIFY(item->isEnabled());
        QVERIFY(!item->isCheckable());
    }
}

void MainWindowLayoutTest::toolTipsGiveUnits_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("tip");
    QTest::newRow("txtProbeV") << "txtProbeV" << "Probe voltage in millivolts, e.g. 1100";
    QTest::newRow("txtTemp") << "txtTemp" << QStringLiteral("Furnace temperature in \u00B0C, e.g. 925");
    QTest::newRow("txtCO") << "txtCO" << "CO partial pressure in atm: 0.20 for a 20 % CO endothermic gas";
    QTest::newRow("txtAlloy") << "txtAlloy" << "Alloy content in weight-%";
}

void MainWindowLayoutTest::toolTipsGiveUnits() {
    QFETCH(QString, box);
    QFETCH(QString, tip);
    auto* target = window().centralwidget->findChild<QWidget*>(box, Qt::FindDirectChildrenOnly);
    QVERIFY(target != nullptr);
    // Resting the mouse on the box shows it.
    const QPoint at = target->rect().center();
    // The event is made by hand, which avoids waiting for the hover delay. It carries the point
    // twice, in the box's coordinates and in the screen's.
    QHelpEvent rest(QEvent::ToolTip, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &rest);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    // One tip serves the whole application, so it is dismissed here and not left for the next row
    // to find.
    QToolTip::hideText();
}

QTEST_MAIN(MainWindowLayoutTest)
#include "main_window_layout_test.moc"
