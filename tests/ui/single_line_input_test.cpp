// Text that arrives in one piece in a box of the window is taken up to its
// first line break, whichever way it comes: paste by key or context menu,
// drop, input method. The result follows the text the box then holds, and
// undo still takes the paste back.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "ui/Main.h"
#include "window_fixture.h"

namespace {

// The ways in which Deliver can bring a text into a box; each one is a case there and a row group
// in the cut test.
enum class Route { CtrlV, ShiftInsert, ContextMenu, Drop, InputMethod };

// A combo box keeps its editable text in an inner line edit, while the other boxes are line edits
// themselves. Anything else gives null.
QLineEdit* FieldOf(QWidget* box) {
    if (auto* list = qobject_cast<QComboBox*>(box)) {
        return list->lineEdit();
    }
    return qobject_cast<QLineEdit*>(box);
}

// Replaces the selected text of the box with `text` the way `route` does.
void Deliver(QWidget* box, Route route, const QString& text) {
    // Events for the focused control go to the box, while a drop goes to the field, the widget
    // under the mouse. A QVERIFY that fails in here ends only this function, so the caller has to
    // check currentTestFailed() afterwards.
    QLineEdit* field = FieldOf(box);
    switch (route) {
    case Route::CtrlV:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Route::ShiftInsert:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Route::ContextMenu: {
        QApplication::clipboard()->setText(text);
        // Built as a menu opened from the keyboard. The position is given in local and in global
        // coordinates, both for the same point of the field.
        QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box, &open);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            // Compared by its beginning, since the shortcut can follow the name in the item's
            // text.
            if (action->text().startsWith(QLatin1String("&Paste"))) {
                paste = action;
            }
        }
        QVERIFY(paste != nullptr);
        // Triggered before the menu is closed, because closing may destroy the menu and its
        // actions.
        paste->trigger();
        menu->close();
        break;
    }
    case Route::Drop: {
        field->setText(QString()); // a drop inserts where it falls; start empty
        QMimeData data;
        data.setText(text);
        const QPoint at = field->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        break;
    }
    case Route::InputMethod: {
        QInputMethodEvent commit;
        // A commit string takes the place of the selection, as typed text does.
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        break;
    }
    }
}

} // namespace

// Lets Qt Test carry a Route in a data column. The macro has to stand at global scope, hence its
// place after the unnamed namespace.
Q_DECLARE_METATYPE(Route)

class SingleLineInputTest : public WindowTestFixture {
    Q_OBJECT

private slots:
    void textIsCutAtTheFirstLineBreak_data();
    void textIsCutAtTheFirstLineBreak();
    void undoTakesACutPasteBack_data();
    void undoTakesACutPasteBack();
};

void SingleLineInputTest::textIsCutAtTheFirstLineBreak_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    const QList<std::pair<const char*, Route>> routes{{"Ctrl+V", Route::CtrlV},
                                                      {"Shift+Insert", Route::ShiftInsert},
                                                      {"context menu", Route::ContextMenu},
                                                      {"drop", Route::Drop},
                                                      {"input method", Route::InputMethod}};
    // Five boxes, five routes and five texts make 125 rows, and the row without a break brings the
    // total to 126.
    for (const char* box : {"txtProbeV", "txtTemp", "txtCO", "txtAlloy", "cbxAlloy"}) {
        for (const auto& [routeName, route] : routes) {
            const QString row = QStringLiteral("%1, %2, ").arg(QLatin1String(box), QLatin1String(routeName));
            // Spreadsheets end a copied cell with a line break. The cut comes at the \r, so that
            // must not stay behind either.
            QTest::newRow(qPrintable(row + "spreadsheet cell")) << box << route << "1049\r\n" << "1049";
            QTest::newRow(qPrintable(row + "two lines")) << box << route << "1049\n800\n" << "1049";
            QTest::newRow(qPrintable(row + "CR alone")) << box << route << "925\r0.2" << "925";
            QTest::newRow(qPrintable(row + "Unicode line separator"))
                << box << route << QStringLiteral("0.2\u2028x") << "0.2";
            // Nothing stands before the break, so the old text is replaced by an empty one.
            QTest::newRow(qPrintable(row + "break first")) << box << route << "\n1049" << "";
        }
    }
    // Spaces are not line breaks and stay where they are.
    QTest::newRow("no break: all of it") << "txtTemp" << Route::CtrlV << "9 2 5" << "9 2 5";
}

void SingleLineInputTest::textIsCutAtTheFirstLineBreak() {
    QFETCH(QString, box);
    QFETCH(Route, route);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    TfrmMain& w = window();
    // Without an alloy txtAlloy is disabled and could not be tabbed to.
    QVERIFY(chooseAlloy(1));
    auto* target = w.centralwidget->findChild<QWidget*>(box, Qt::FindDirectChildrenOnly);
    QVERIFY(target != nullptr);
    // Arriving by Tab selects the whole text, so what is delivered replaces it and does not join
    // it.
    QVERIFY(tabTo(target));
    Deliver(target, route, text);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(FieldOf(target)->text(), kept);
    // The result has to follow whatever the box now holds, also where that is empty or is not a
    // number.
    QCOMPARE(w.txtCPot->text(), ExpectedResult(w));
}

void SingleLineInputTest::undoTakesACutPasteBack_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("edit box") << "txtTemp";
    QTest::newRow("alloy field") << "cbxAlloy";
}

void SingleLineInputTest::undoTakesACutPasteBack() {
    QFETCH(QString, box);
    TfrmMain& w = window();
    auto* target = w.centralwidget->findChild<QWidget*>(box, Qt::FindDirectChildrenOnly);
    QVERIFY(tabTo(target));
    // Kept for comparison, since the two rows start with different texts.
    const QString before = FieldOf(target)->text();
    Deliver(target, Route::CtrlV, QStringLiteral("925\r\n"));
    QCOMPARE(FieldOf(target)->text(), QStringLiteral("925"));
    // A single undo must bring the old text back. If cutting the text were a step of its own, one
    // Ctrl+Z would stop at something between "925" and the start.
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(FieldOf(target)->text(), before);
    QCOMPARE(w.txtCPot->text(), ExpectedResult(w));
}

QTEST_MAIN(SingleLineInputTest)
#include "single_line_input_test.moc"
