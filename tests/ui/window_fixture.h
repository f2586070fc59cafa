#pragma once
// Base of the window test suites: every test function gets a fresh main
// window, shown and active as after start-up, with a modal dialog guard; the
// test fails if a dialog appeared that it did not expect.
//
// The expected result of a set of inputs is computed here with the
// calculation library itself, so the window is checked against the same
// contract it is built on: right inputs, right order, right formatting.

#include "calc/number_format.h"

#include <QObject>
#include <QString>

#include <memory>

#include "modal_dialog_guard.h"

class QLineEdit;
class QWidget;
class TfrmMain;

// What the result box must show for these inputs: the formatted carbon
// potential, or the empty text when the calculation fails.
QString ExpectedResult(int alloyIndex, const QString& alloyPercent, const QString& probeVoltage,
                       const QString& temperature, const QString& coPressure,
                       kilnwise::NumberFormat format = {});

// The same for the inputs the window holds right now.
QString ExpectedResult(const TfrmMain& window);

class WindowTestFixture : public QObject {
    Q_OBJECT

public:
    WindowTestFixture();
    ~WindowTestFixture() override;

protected:
    TfrmMain& window() const { return *window_; }
    ModalDialogGuard& dialogs() const { return *guard_; }

    // Replaces the whole text of an edit box from the keyboard: the box gets
    // the focus by Tab, which selects its text, and the keys replace it.
    // An empty text is typed as Delete. False (with a warning) when the box
    // did not end up holding the text: use it under QVERIFY.
    [[nodiscard]] bool typeInto(QLineEdit* box, const QString& text) const;
    // Chooses the alloy as a user does, with Up and Down in the list (which
    // then has the focus); false if the list ends elsewhere.
    [[nodiscard]] bool chooseAlloy(int index) const;
    // Moves the focus with Tab until it reaches the widget; false if it never
    // does.
    [[nodiscard]] bool tabTo(QWidget* target) const;

private slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<ModalDialogGuard> guard_;
    std::unique_ptr<TfrmMain> window_;
};
