// The window under abuse: huge pastes and long random edit sessions must
// neither hang nor crash, and the result box must always show what the
// current inputs give.

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <random>

#include "ui/Main.h"
#include "window_fixture.h"

class WindowRobustnessTest : public WindowTestFixture {
    Q_OBJECT

private slots:
    void megabytePasteIntoEachBox_data();
    void megabytePasteIntoEachBox();
    void randomEditSession();
};

void WindowRobustnessTest::megabytePasteIntoEachBox_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    const qsizetype megabyte = 1 << 20;
    for (const char* box : {"txtProbeV", "txtTemp", "txtCO", "txtAlloy", "cbxAlloy", "txtCPot"}) {
        const QString name = QString::fromLatin1(box);
        QTest::newRow(qPrintable(name + ", digits")) << name << QString(megabyte, u'7');
        QTest::newRow(qPrintable(name + ", zeros then digits"))
            << name << QString(megabyte - 3, u'0') + QStringLiteral("900");
        QTest::newRow(qPrintable(name + ", fraction digits"))
            << name << QStringLiteral("0.") + QString(megabyte, u'3');
        QTest::newRow(qPrintable(name + ", letters")) << name << QString(megabyte, u'x');
    }
}

void WindowRobustnessTest::megabytePasteIntoEachBox() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    TfrmMain& w = window();
    QVERIFY(chooseAlloy(1));
    auto* target = w.centralwidget->findChild<QWidget*>(box, Qt::FindDirectChildrenOnly);
    QVERIFY(target != nullptr);
    const QString resultBefore = w.txtCPot->text();
    QVERIFY(tabTo(target));
    QApplication::clipboard()->setText(text);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    if (target == w.txtCPot) {
        QCOMPARE(w.txtCPot->text(), resultBefore);
        return;
    }
    if (target == w.cbxAlloy) {
        QCOMPARE(w.cbxAlloy->currentText(), text);
        QCOMPARE(w.cbxAlloy->itemIndex(), -1);
    } else {
        QCOMPARE(static_cast<QLineEdit*>(target)->text(), text);
    }
    QCOMPARE(w.txtCPot->text(), ExpectedResult(w));
}

void WindowRobustnessTest::randomEditSession() {
    TfrmMain& w = window();
    QWidget* const inputs[] = {w.txtProbeV, w.txtTemp, w.txtCO, w.cbxAlloy, w.txtAlloy, w.txtCPot};
    // Characters that make numbers, almost-numbers and item names.
    const QString typed = QStringLiteral("0123456789.-+eE ,xsmocnSMOa(");
    const QStringList pasted = {"1049", "800", ".315", "0", "-273.15", "1e4000", "1E-5", "", "Silicon", " 5 "};
    std::mt19937 random(20261215);
    const auto pick = [&random](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    for (int step = 0; step < 10000; ++step) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused != nullptr, qPrintable(QStringLiteral("step %1: focus lost").arg(step)));
        switch (pick(12)) {
        case 0:
        case 1:
        case 2:
        case 3:
            QTest::keyClick(focused, typed.at(pick(static_cast<int>(typed.size()))).toLatin1());
            break;
        case 4:
            QTest::keyClick(focused, Qt::Key_Backspace);
            break;
        case 5:
            QTest::keyClick(focused, Qt::Key_Delete);
            break;
        case 6:
            QTest::keyClick(focused, pick(2) != 0 ? Qt::Key_Home : Qt::Key_Left);
            break;
        case 7:
            QTest::keyClick(focused, pick(2) != 0 ? Qt::Key_Up : Qt::Key_Down);
            break;
        case 8:
            QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier);
            break;
        case 9:
            QApplication::clipboard()->setText(pasted.at(pick(static_cast<int>(pasted.size()))));
            QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
            break;
        case 10:
            if (pick(2) != 0) {
                QTest::keyClick(focused, Qt::Key_Tab);
            } else {
                QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
            }
            break;
        default: {
            QWidget* target = inputs[pick(6)];
            if (target->isEnabled()) {
                QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 3, target->height() / 2));
            }
            break;
        }
        }
        const QString expected = ExpectedResult(w);
        if (w.txtCPot->text() != expected) {
            QFAIL(qPrintable(QStringLiteral("step %1: result \"%2\", inputs give \"%3\"")
                                 .arg(step)
                                 .arg(w.txtCPot->text(), expected)));
        }
        QCOMPARE(w.txtAlloy->isEnabled(), w.cbxAlloy->itemIndex() != 0);
        QCOMPARE(w.lblAlloy2->isEnabled(), w.txtAlloy->isEnabled());
        QVERIFY(w.cbxAlloy->itemIndex() >= -1 && w.cbxAlloy->itemIndex() < w.cbxAlloy->count());
    }
}

QTEST_MAIN(WindowRobustnessTest)
#include "window_robustness_test.moc"
