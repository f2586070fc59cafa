// One refresh of the main window: a keystroke in the temperature box, through
// the box's change event and UpdateResult, to the new text in the result
// box. Runs on the offscreen platform unless another is asked for.
//
// Each iteration is one keystroke, alternately typing a digit at the end of
// "800" and deleting it again, so every refresh computes a new result; each
// result is compared with the one the calculation library gives for the same
// inputs, computed before timing.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <string>

#include "calc/carbon_potential.h"
#include "calc/number_text.h"
#include "ui/Main.h"

namespace {

TfrmMain* window = nullptr;

QString Expected(const char* temperature) {
    return QString::fromStdString(
        kilnwise::NumberToText(kilnwise::ComputeCarbonPotential(0, "0.15", "1049", temperature, ".315", kilnwise::NumberFormat{}), kilnwise::NumberFormat{}));
}

void BM_KeystrokeRefresh(benchmark::State& state) {
    QLineEdit* box = window->txtTemp;
    box->setText(QStringLiteral("800"));
    box->setFocus();
    box->end(false);
    const QString withDigit = Expected("8001");
    const QString without = Expected("800");
    QKeyEvent typeDigit(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    bool typed = false;
    for (auto _ : state) {
        QApplication::sendEvent(box, typed ? &backspace : &typeDigit);
        typed = !typed;
        if (window->txtCPot->text() != (typed ? withDigit : without)) {
            state.SkipWithError("the result box does not show the result of the inputs");
            break;
        }
    }
}
BENCHMARK(BM_KeystrokeRefresh);

void BM_AssignedTextRefresh(benchmark::State& state) {
    QLineEdit* box = window->txtTemp;
    const QString texts[] = {QStringLiteral("800"), QStringLiteral("8001")};
    const QString results[] = {Expected("800"), Expected("8001")};
    int next = 0;
    for (auto _ : state) {
        box->setText(texts[next]);
        if (window->txtCPot->text() != results[next]) {
            state.SkipWithError("the result box does not show the result of the inputs");
            break;
        }
        next ^= 1;
    }
}
BENCHMARK(BM_AssignedTextRefresh);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    TfrmMain frmMain;
    frmMain.show();
    window = &frmMain;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
