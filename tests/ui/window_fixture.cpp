#include "window_fixture.h"

#include <QApplication>
#include <QDebug>
#include <QLineEdit>
#include <QTest>

#include "calc/carbon_potential.h"
#include "calc/number_text.h"
#include "ui/Main.h"
#include "ui/type_ahead_combo_box.h"

QString ExpectedResult(int alloyIndex, const QString& alloyPercent, const QString& probeVoltage,
                       const QString& temperature, const QString& coPressure, kilnwise::NumberFormat format) {
    const QByteArray alloy = alloyPercent.toUtf8();
    const QByteArray probe = probeVoltage.toUtf8();
    const QByteArray temp = temperature.toUtf8();
    const QByteArray co = coPressure.toUtf8();
    try {
        const long double value = kilnwise::ComputeCarbonPotential(
            alloyIndex, {alloy.constData(), static_cast<std::size_t>(alloy.size())},
            {probe.constData(), static_cast<std::size_t>(probe.size())},
            {temp.constData(), static_cast<std::size_t>(temp.size())},
            {co.constData(), static_cast<std::size_t>(co.size())}, format);
        return QString::fromStdString(kilnwise::NumberToText(value, format));
    } catch (...) {
        return QString();
    }
}

QString ExpectedResult(const TfrmMain& window) {
    return ExpectedResult(window.cbxAlloy->itemIndex(), window.txtAlloy->text(), window.txtProbeV->text(),
                          window.txtTemp->text(), window.txtCO->text(), window.numberFormat());
}

WindowTestFixture::WindowTestFixture() = default;

WindowTestFixture::~WindowTestFixture() = default;

void WindowTestFixture::init() {
    guard_ = std::make_unique<ModalDialogGuard>();
    window_ = std::make_unique<TfrmMain>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void WindowTestFixture::cleanup() {
    window_.reset();
    const QStringList failures = guard_->failures();
    const int pending = guard_->pendingExpectations();
    guard_.reset();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    QCOMPARE(pending, 0);
}

bool WindowTestFixture::tabTo(QWidget* target) const {
    for (int step = 0; step < 8 && QApplication::focusWidget() != target; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    if (QApplication::focusWidget() != target) {
        qWarning() << "Tab never reached" << target;
        return false;
    }
    return true;
}

bool WindowTestFixture::chooseAlloy(int index) const {
    TTypeAheadComboBox* list = window_->cbxAlloy;
    if (!tabTo(list)) {
        return false;
    }
    for (int step = 0; step < list->count() && list->itemIndex() > index; ++step) {
        QTest::keyClick(list, Qt::Key_Up);
    }
    for (int step = 0; step < list->count() && list->itemIndex() < index; ++step) {
        QTest::keyClick(list, Qt::Key_Down);
    }
    if (list->itemIndex() != index) {
        qWarning() << "the alloy list stopped at" << list->itemIndex() << "instead of" << index;
        return false;
    }
    return true;
}

bool WindowTestFixture::typeInto(QLineEdit* box, const QString& text) const {
    if (QApplication::focusWidget() == box) {
        // Leave and come back, so that the box is entered from the keyboard.
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    if (!tabTo(box)) {
        return false;
    }
    if (box->selectedText() != box->text()) {
        qWarning() << "Tab did not select the whole text of" << box;
        return false;
    }
    if (text.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Delete);
    } else {
        QTest::keyClicks(box, text);
    }
    if (box->text() != text) {
        qWarning() << box << "holds" << box->text() << "instead of" << text;
        return false;
    }
    return true;
}
