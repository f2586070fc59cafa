#pragma once
// The one window of the program. Its controls, texts, geometry, tab order,
// menu and signal wiring are the layout in Main.ui; this class only reacts:
// every change of an input recomputes the carbon potential into txtCPot, and
// the File menu shows the About message or closes the window.
//
// The controls are public fields under their layout names (inherited from
// the generated Ui::TfrmMain), so tests and the start-up code reach them
// directly.

#include <QBasicTimer>
#include <QMainWindow>

#include <vector>

#include "calc/carbon_potential.h"
#include "calc/number_format.h"
#include "ui_Main.h"

class QKeyEvent;
class QShowEvent;

class TfrmMain : public QMainWindow, public Ui::TfrmMain {
    Q_OBJECT

public:
    // Applies the layout, then runs FormCreate: the first result is in place
    // before the window is ever shown.
    explicit TfrmMain(QWidget* parent = nullptr);

    static const QString AboutCaption;
    static const QString AboutText;

    // The decimal symbol the boxes are read and the result written with:
    // the user's, read when the window is made and again when the user's
    // regional settings change. setNumberFormat only changes the symbol: it
    // shows at the next refresh, and what is shown stays until an input
    // changes.
    kilnwise::NumberFormat numberFormat() const { return numberFormat_; }
    void setNumberFormat(kilnwise::NumberFormat format) { numberFormat_ = format; }
    // A change of the user's symbol while the window is open: the symbol is
    // changed, and a box that still holds its start-up text as the old
    // symbol wrote it is rewritten in the new one (".315" -> ",315"), which
    // recomputes; a text the user typed is never touched.
    void followNumberFormat(kilnwise::NumberFormat format);

public slots:
    void mnuFileAboutClick();
    void mnuFileExitClick();
    void FormCreate();
    void cbxAlloyChange();
    void txtProbeVChange();
    void txtTempChange();
    void txtCOChange();
    void txtAlloyChange();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void UpdateResult();
    void SetEditEnabled(TAutoSelectEdit* edit, bool enabled);
    kilnwise::CalculationResult ComputeCarbonPotential() const;
    bool IsFramed() const;
    void CentreOnPrimaryScreen();
    void CentreIfNewlyFramed();
    // The boxes with a start-up text, and that text as the layout writes it
    // (with '.'), kept to tell it from a text typed since.
    struct StartUpText {
        TAutoSelectEdit* edit;
        QString written;
    };
    std::vector<StartUpText> startUpTexts_;

    kilnwise::NumberFormat numberFormat_ = kilnwise::LoadNumberFormat();
    bool shownBefore_ = false;
    // Set from the first showing until the window manager has put its frame
    // round the window: only then is the outer size known to centre by.
    bool centreWhenFramed_ = false;
    // The window manager may publish the frame after the last event the
    // window receives; until then the frame is also looked for on a timer.
    QBasicTimer framePoll_;
    int framePollsLeft_ = 0;
};
