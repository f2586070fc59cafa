// The case view against `kilnwise-calc case` run in-process for the same
// texts: the figures it shows, the profile and depth-over-time CSV it
// exports, each field's failure in the command's words, the plan filling
// the recipe table, the recipe table by keyboard, the last edit winning,
// and the texts kept between runs (checked when read back).

#include "cli/commands/case.h"
#include "workbench/casework/case_job.h"
#include "workbench/casework/case_runner.h"
#include "workbench/casework/case_view.h"
#include "workbench/casework/recipe_table.h"
#include "workbench/chart/chart_model_view.h"
#include "workbench/tools/tool_field.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sstream>

using namespace kilnwise;
using namespace kilnwise::workbench;

namespace {

// What one run of the command left behind. The two streams stay apart because the tests compare
// `out` whole and only search `err`.
struct Command {
    int status = 0;
    std::string out, err;
};

// Runs the command inside the test process with its output caught in string streams. The views
// point into `words`, so those strings must outlive the call; a braced list passed as the argument
// does, as it lives to the end of the calling expression. The format is passed explicitly, so a
// test of another decimal symbol must hand the same one to the view and to this function.
Command RunCommand(const std::vector<std::string>& words, NumberFormat format = NumberFormat{'.'}) {
    std::vector<std::string_view> views(words.begin(), words.end());
    std::ostringstream out, err;
    const int status = cli::RunCaseCommand(views, out, err, format);
    return {status, out.str(), err.str()};
}

// Drops the line end that closes the command's output, so that it can be compared with a label's
// text. Line breaks inside the text stay and do count in the comparison.
QString Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed(); }

// Reads the bytes as they are, so differing line endings show up as a difference. A file that
// cannot be opened gives a text naming its path: two missing files at different paths therefore
// compare unequal, and the failure says which one was missing.
std::string ReadWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "(cannot read " + path.toStdString() + ")";
    return file.readAll().toStdString();
}

// The view's texts, as given to the command line's flags.
struct Inputs {
    // An empty text means the entry is not given, and CommandWords then leaves its flag out. The
    // defaults are bare numbers, which lets the tests check the units the view assumes against
    // those CommandWords adds.
    QString steel = "0.20", beta = "1.2e-5", thickness, diameter, limit = "0.35", depth;
    // Used both as the index in the view's combo box and as the index into FitNames, so it must
    // stay within 0 to 3.
    int fit = 0;
    bool saturated = false;
    std::vector<CaseStepTexts> steps;
};

// The order must match the entries of the view's diffusivity box: Fill selects by index and
// CommandWords looks up the word at the same index.
const char* FitNames[] = {"tibbetts", "agren", "slycke-ericsson", "lee"};

// Puts every text of `in` into the view, the empty ones too. A new view starts with the texts an
// earlier one kept in the settings, so a field skipped here could carry a value over from another
// test. The plan's own fields and the source box are not touched.
void Fill(CaseView& view, const Inputs& in) {
    auto set = [&](const char* name, const QString& text) {
        QLineEdit* edit = view.field(QLatin1String(name))->edit();
        edit->setText(text);
        // QLineEdit::setText does not emit textEdited, which Qt sends only for a user's editing.
        // It is emitted by hand so that the view takes the text as typed.
        emit edit->textEdited(text);
    };
    set("steel", in.steel);
    set("beta", in.beta);
    set("thickness", in.thickness);
    set("diameter", in.diameter);
    set("limit", in.limit);
    set("depth", in.depth);
    view.diffusivity()->setCurrentIndex(in.fit);
    view.saturated()->setChecked(in.saturated);
    view.recipe()->setSteps(in.steps);
}

// Builds the command line that should give the same case as Fill gives the view. The default
// inputs with one step of 2, 925 and 1.10 become --steel 0.20 --limit 0.35 --diffusivity tibbetts
// --beta 1.2e-5cm/s --recipe and the recipe's text. The words "case" or "plan" are not added here.
std::vector<std::string> CommandWords(const Inputs& in) {
    std::vector<std::string> words{"--steel", in.steel.toStdString(), "--limit", in.limit.toStdString(),
                                   "--diffusivity", FitNames[in.fit]};
    // Either --saturated or --beta is given, not both, although Fill types the beta text in both
    // cases. The cm/s is appended without a look at the text, so a beta with its own unit, such as
    // 1.2e-5cm/h, comes out as 1.2e-5cm/hcm/s and the caller has to replace that word.
    if (in.saturated)
        words.push_back("--saturated");
    else
        words.insert(words.end(), {"--beta", in.beta.toStdString() + "cm/s"});
    // The test for empty comes before the unit is added, since an entry not given would otherwise
    // reach the command as a bare "mm".
    if (!in.thickness.isEmpty()) words.insert(words.end(), {"--thickness", in.thickness.toStdString() + "mm"});
    if (!in.diameter.isEmpty()) words.insert(words.end(), {"--diameter", in.diameter.toStdString() + "mm"});
    if (!in.depth.isEmpty()) words.insert(words.end(), {"--depth", in.depth.toStdString() + "mm"});
    // Works on a copy: the durations get their unit for the command only, and the caller's inputs
    // stay as they were typed into the view.
    std::vector<CaseStepTexts> steps = in.steps;
    for (CaseStepTexts& step : steps) step.duration = WithUnitWhenBare(step.duration, "h");
    words.insert(words.end(), {"--recipe", RecipeText(steps)});
    return words;
}

// Waits for the view to show the outcome of its last run.
bool Settle(CaseView& view) {
    // Each pass runs the event loop for 5 ms, which lets a finished run be delivered; 2000 passes
    // allow about ten seconds before the result is false. A runner that is idle on entry counts as
    // settled at once, so whatever starts the run has to come before this call.
    for (int i = 0; i < 2000 && view.runner()->busy(); ++i) QTest::qWait(5);
    return !view.runner()->busy();
}

} // namespace

// Qt Test calls the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the one it is named after. All tests share one settings store, so a view
// built in one test may open with texts kept by another; a test that depends on the starting texts
// has to set or remove them first.
class CaseViewTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before the other slots, because QSettings::setPath has no effect on settings objects
    // that already exist. With the organisation name, the INI format and the temporary folder set,
    // a plain QSettings() in the view or in a test stays away from the settings of whoever runs
    // the tests.
    void initTestCase() {
        QCoreApplication::setOrganizationName(QStringLiteral("KilnwiseCaseTest"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
    }

    void figuresAndFilesAreTheCommandsOnes_data() {
        // The number is the index into the `cases` array of the test itself, so a new row needs an
        // entry there and a larger array.
        QTest::addColumn<int>("which");
        QTest::newRow("boost-diffuse, beta") << 0;
        QTest::newRow("saturated, plate, agren") << 1;
        QTest::newRow("bar, core+ limit, closed step, wanted depth") << 2;
        QTest::newRow("lee, minutes and seconds") << 3;
    }
    void figuresAndFilesAreTheCommandsOnes() {
        QFETCH(int, which);
        Inputs cases[4];
        // The first step leaves out its units and the second writes them, so both ways of typing
        // have to lead to the command's figures.
        cases[0].steps = {{"2", "925", "1.10", {}}, {"1.5h", "925C", "0.80", {}}};
        cases[1].saturated = true;
        cases[1].fit = 1;
        cases[1].thickness = "3";
        cases[1].steps = {{"3h", "930", "0.9", {}}};
        cases[2].diameter = "8";
        cases[2].limit = "core+0.1";
        cases[2].depth = "0.6";
        // The middle step has the word "closed" where the others have a number for the potential.
        cases[2].steps = {{"3h", "950", "1.2", {}}, {"1h", "950", "closed", {}}, {"1h", "900", "0.75", {}}};
        cases[3].fit = 3;
        cases[3].steel = "0.18%C";
        // The same kinds of quantity in other units: 90min and 5400s are both 1.5 h, 1700F is
        // about 926.7 °C and 1198K is 924.85 °C.
        cases[3].steps = {{"90min", "1700F", "1.0", {}}, {"5400s", "1198K", "0.8", {}}};
        const Inputs& in = cases[which];
        CaseView view;
        Fill(view, in);
        QVERIFY(Settle(view));
        // The outcome is tested before its report because the rest of the test dereferences both.
        QVERIFY(view.outcome() && view.outcome()->report);

        QTemporaryDir dir;
        const QString commandProfile = dir.filePath("command-profile.csv");
        std::vector<std::string> words = CommandWords(in);
        words.insert(words.end(), {"--profile", commandProfile.toStdString()});
        const Command command = RunCommand(words);
        // Statuses 0 and 5 both go on to the comparison; any other stops the row here and shows
        // the command's error text.
        QVERIFY2(command.status == 0 || command.status == 5, command.err.c_str());
        QCOMPARE(view.figures()->text(), Trimmed(command.out));

        QString error;
        QVERIFY2(view.exportProfileCsv(dir.filePath("view-profile.csv"), error), qPrintable(error));
        QCOMPARE(ReadWhole(dir.filePath("view-profile.csv")), ReadWhole(commandProfile));

        // The depth over time: the command's --csv at the same times.
        std::vector<std::string> atWords = CommandWords(in);
        atWords.insert(atWords.end(), {"--csv", "--at", view.outcome()->historyTimes});
        const Command atCommand = RunCommand(atWords);
        QVERIFY2(atCommand.status == 0 || atCommand.status == 5, atCommand.err.c_str());
        // Keeps the comparison below from passing on a history of next to nothing.
        QVERIFY(view.outcome()->history->snapshots.size() > 10);
        QVERIFY2(view.exportDepthCsv(dir.filePath("view-depth.csv"), error), qPrintable(error));
        QCOMPARE(ReadWhole(dir.filePath("view-depth.csv")), atCommand.out);

        // The charts mark the depth the figures print, and the depth chart
        // ends at it.
        const auto& profile = view.profileChart()->model();
        QVERIFY(!profile.marks.empty());
        // The chart's depths are the report's multiplied by 1e3, so a depth of 0.0006 has to be
        // marked at 0.6. The mark looked at is the first one, so the depth's mark must stay ahead
        // of any other. QCOMPARE on doubles allows for rounding.
        QCOMPARE(double(profile.marks.front().at.x), view.outcome()->report->depth * 1e3);
        const auto& curve = view.depthChart()->model().series.front().pieces.front();
        // Takes the last point of the first piece of the first series, so the depth curve has to
        // remain the first series in the model.
        QCOMPARE(double(curve.back().y), view.outcome()->report->depth * 1e3);
        QVERIFY(view.exportCharts(dir.filePath("p.png"), dir.filePath("d.svg"), error));
        // The picture's content is not compared: the PNG only has to be larger than 1000 bytes,
        // and the SVG has to contain its opening tag.
        QVERIFY(QFile(dir.filePath("p.png")).size() > 1000);
        QVERIFY(ReadWhole(dir.filePath("d.svg")).find("<svg") != std::string::npos);
    }

    // Compares with the built program in a process of its own, where the other tests call the
    // command's function directly. KILNWISE_CALC is defined at compile time and must be a string
    // literal; without it the test is reported as skipped, not as passed.
    void theViewShowsWhatTheProgramPrints() {
#ifndef KILNWISE_CALC
        QSKIP("the command line's program is not built for this platform's test run");
#else
        Inputs in;
        in.thickness = "4";
        in.depth = "0.5";
        in.steps = {{"2h", "930", "1.15", {}}, {"45min", "900", "0.8", {}}};
        CaseView view;
        Fill(view, in);
        QVERIFY(Settle(view));
        QTemporaryDir dir;
        const QString profile = dir.filePath("profile.csv");
        std::vector<std::string> words = CommandWords(in);
        // The program needs the subcommand's name first; RunCaseCommand is called without it.
        words.insert(words.begin(), "case");
        words.insert(words.end(), {"--profile", profile.toStdString()});
        QStringList arguments;
        for (const std::string& word : words) arguments << QString::fromStdString(word);
        QProcess program;
        program.start(QStringLiteral(KILNWISE_CALC), arguments);
        // Waits up to 20 seconds, and has to come before the exit code is read. Status 5 is not
        // accepted in this test.
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(view.figures()->text(), QString::fromUtf8(program.readAllStandardOutput()).trimmed());
        QString error;
        QVERIFY(view.exportProfileCsv(dir.filePath("view.csv"), error));
        QCOMPARE(ReadWhole(dir.filePath("view.csv")), ReadWhole(profile));
#endif
    }

    void aCommaLocalesFiguresAndFilesAreTheCommandsToo() {
        // Where the decimal symbol is ',', the figures take it and the CSV
        // files put ';' between fields, as the command line does.
        const NumberFormat comma{','};
        Inputs in;
        in.steel = "0,20";
        in.beta = "1,2e-5";
        in.limit = "0,35";
        in.steps = {{"1,5", "925", "1,10", {}}, {"1h", "925", "0,8", {}}};
        // The comma goes to the view and to both runs of the command. If one of them fell back to
        // the point, the typed 0,20 would be read under different rules on the two sides.
        CaseView view(UnitsPreference{}, comma);
        Fill(view, in);
        QVERIFY(Settle(view));
        QVERIFY(view.outcome() && view.outcome()->report);
        QTemporaryDir dir;
        std::vector<std::string> words = CommandWords(in);
        words.insert(words.end(), {"--profile", dir.filePath("command.csv").toStdString()});
        const Command command = RunCommand(words, comma);
        QVERIFY2(command.status == 0, command.err.c_str());
        // Shows that the comma really reached the output. Without this, two texts both written
        // with points would still compare equal.
        QVERIFY(command.out.find("0,") != std::string::npos);
        QCOMPARE(view.figures()->text(), Trimmed(command.out));
        QString error;
        QVERIFY(view.exportProfileCsv(dir.filePath("view.csv"), error));
        QCOMPARE(ReadWhole(dir.filePath("view.csv")), ReadWhole(dir.filePath("command.csv")));
        std::vector<std::string> atWords = CommandWords(in);
        atWords.insert(atWords.end(), {"--csv", "--at", view.outcome()->historyTimes});
        const Command atCommand = RunCommand(atWords, comma);
        QVERIFY(view.exportDepthCsv(dir.filePath("depth.csv"), error));
        QCOMPARE(ReadWhole(dir.filePath("depth.csv")), atCommand.out);
        // The depth files were only compared with each other so far; this pins the separator
        // itself.
        QVERIFY(atCommand.out.starts_with("quantity;value;unit\n"));
    }

    void eachFieldSaysItsFailureInTheCommandsWords_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("text");
        QTest::newRow("steel not a number") << "steel" << "--steel" << "abc";
        QTest::newRow("steel too high") << "steel" << "--steel" << "2.5";
        QTest::newRow("beta zero") << "beta" << "--beta" << "0";
        QTest::newRow("beta's unit") << "beta" << "--beta" << "1.2e-5cm/h";
        QTest::newRow("thickness negative") << "thickness" << "--thickness" << "-3";
        QTest::newRow("diameter's unit") << "diameter" << "--diameter" << "3 parsecs";
        // 0.1 is a number like any other, but lies below the steel's 0.20, so this failure depends
        // on two fields together and has to be shown at the limit.
        QTest::newRow("limit below the core") << "limit" << "--limit" << "0.1";
        QTest::newRow("limit core+ nothing") << "limit" << "--limit" << "core+0";
    }
    void eachFieldSaysItsFailureInTheCommandsWords() {
        QFETCH(QString, name);
        QFETCH(QString, flag);
        QFETCH(QString, text);
        Inputs in;
        // The recipe and the remaining entries are valid, so the one replaced text is the only
        // cause of the failure.
        in.steps = {{"2h", "925", "1.1", {}}};
        if (name == "steel") in.steel = text;
        if (name == "beta") in.beta = text;
        if (name == "thickness") in.thickness = text;
        if (name == "diameter") in.diameter = text;
        if (name == "limit") in.limit = text;
        CaseView view;
        Fill(view, in);
        QVERIFY(Settle(view));
        ToolField* field = view.field(name);
        QVERIFY(field->failed());
        QVERIFY(!view.outcome()->report);
        // A failed run has to leave the chart empty, so that no curve of an earlier case stands
        // beside the failure.
        QVERIFY(view.profileChart()->model().series.empty());
        std::vector<std::string> words = CommandWords(in);
        // Puts the row's text after its flag again, this time with a unit only where it has none.
        // CommandWords adds units blindly and would have made "3 parsecs" into "3 parsecsmm", so
        // the command would quote a text other than the one the field holds.
        for (std::size_t i = 0; i + 1 < words.size(); ++i)
            if (words[i] == flag.toStdString()) words[i + 1] = WithUnitWhenBare(text.toStdString(), name == "beta" ? "cm/s" : name == "steel" || name == "limit" ? "" : "mm");
        Command command = RunCommand(words);
        QCOMPARE(command.status, 1);
        // The view has no flags to name: the steel is its own field.
        if (const auto at = command.err.find(" (--steel)"); at != std::string::npos) command.err.erase(at, 10);
        // The command names the option ahead of its message and the field does not, so that
        // opening is put back before the search. The search allows the command to print more
        // around it.
        const std::string said = "option '" + flag.toStdString() + "': " + field->message()->text().toStdString();
        QVERIFY2(command.err.find(said) != std::string::npos, (command.err + " / " + said).c_str());
        // Mended, the failure goes.
        field->edit()->setText(name == "steel" ? "0.2" : name == "limit" ? "0.35" : name == "beta" ? "1.2e-5" : "");
        // Steel, limit and beta were given a valid number; thickness and diameter are mended by
        // being emptied, since they may be left out. The signal is emitted by hand for the same
        // reason as in Fill.
        emit field->edit()->textEdited(field->edit()->text());
        QVERIFY(Settle(view));
        QVERIFY(!field->failed());
        QVERIFY(view.outcome()->report);
    }

    void aRecipeStepsFailureIsTheEngines() {
        Inputs in;
        // Only the second step is wrong, with a duration of zero. Messages count steps from 1, so
        // index 1 here is "recipe step 2".
        in.steps = {{"2h", "925", "1.1", {}}, {"0h", "925", "0.8", {}}};
        CaseView view;
        Fill(view, in);
        QVERIFY(Settle(view));
        const Command command = RunCommand(CommandWords(in));
        QCOMPARE(command.status, 1);
        const QString message = view.findChild<QLabel*>("recipe-message")->text();
        QVERIFY(message.startsWith("recipe step 2"));
        QVERIFY2(command.err.find(message.toStdString()) != std::string::npos, command.err.c_str());
    }

    void thePlanFillsTheTableWithTheCommandsTimes() {
        // No steps are given, so Fill empties the recipe and any rows found later come from the
        // plan.
        Inputs in;
        in.depth = "1.0";
        CaseView view;
        Fill(view, in);
        // Sets the text without emitting textEdited, unlike Fill: the plan is asked for by the
        // button, which has to work from what the fields hold at that moment.
        auto set = [&](const char* name, const QString& text) { view.field(QLatin1String(name))->edit()->setText(text); };
        set("surface", "0.80");
        set("temp", "925");
        set("boost", "1.10");
        QVERIFY(Settle(view));
        view.findChild<QPushButton*>("planButton")->click();
        QVERIFY(Settle(view));  // the plan, then the planned cycle's own run
        // The planned cycle is a boost and a diffuse step, so two rows replace the empty recipe.
        QCOMPARE(view.recipe()->rowCount(), 2);
        const Command command =
            RunCommand({"plan", "--steel", "0.20", "--beta", "1.2e-5cm/s", "--limit", "0.35", "--depth", "1.0mm",
                        "--surface", "0.80", "--temp", "925", "--boost", "1.10"});
        QCOMPARE(command.status, 0);
        // Every line the command prints is among the view's, in order (the
        // view says when the wanted depth was reached as well). The plan's
        // times stay in the table exactly, so the case is the plan's.
        const QStringList viewLines = view.figures()->text().split('\n');
        QVERIFY2(viewLines.size() >= 6, qPrintable(view.figures()->text() + view.findChild<QLabel*>("recipe-message")->text() + view.notices()->text()));
        // The position only moves forward, which is what makes the order count. If the view shows
        // A, X, B and the command prints A, B, it stops at 0 and then at 2; a command that printed
        // B, A would run off the end looking for A.
        int at = 0;
        for (const QString& line : Trimmed(command.out).split('\n')) {
            while (at < viewLines.size() && viewLines[at] != line) ++at;
            QVERIFY2(at < viewLines.size(), qPrintable("missing: " + line + "\nin:\n" + view.figures()->text()));
        }
        // An unreachable case is said beside the recipe, the table kept.
        set("boost", "0.5");
        // The boost of 0.5 is now below the surface's 0.80, so the plan has to be refused. The two
        // rows checked next are those of the plan before.
        view.findChild<QPushButton*>("planButton")->click();
        QVERIFY(Settle(view));
        QCOMPARE(view.recipe()->rowCount(), 2);
        const Command refused =
            RunCommand({"plan", "--steel", "0.20", "--beta", "1.2e-5cm/s", "--limit", "0.35", "--depth", "1.0mm",
                        "--surface", "0.80", "--temp", "925", "--boost", "0.5"});
        QCOMPARE(refused.status, 1);
        // The command's refusal, its advice naming the field, not the flag.
        std::string expected = Trimmed(refused.err).toStdString();
        // Cuts everything up to and including the first ": ", as the view shows the message
        // without the command's opening.
        expected = expected.substr(expected.find(": ") + 2);
        const std::string flag = "give --boost above it";
        // The advice must stand at the very end, because the replacement counts back from the end
        // by its length.
        QVERIFY2(expected.ends_with(flag), expected.c_str());
        expected.replace(expected.size() - flag.size(), flag.size(), "type a Boost potential above it");
        QCOMPARE(view.findChild<QLabel*>("recipe-message")->text().toStdString(), expected);
    }

    // No message the view shows (its notices and warnings, a plan's or a
    // recipe's refusal, a field's failure) speaks of a command-line flag;
    // a text the user typed is quoted and does not count.
    void noMessageShownSpeaksOfAFlag_data() {
        QTest::addColumn<QString>("beta");
        QTest::addColumn<bool>("saturated");
        QTest::addColumn<QString>("recipe");  // steps "4h 925 1.5;1h 800 closed"
        QTest::addColumn<QStringList>("plan");  // surface, temperature, boost; empty: none
        QTest::addColumn<QString>("shows");     // what the view must show among its messages
        QTest::newRow("soot at an assumed CO, the assumed transfer coefficient")
            << QString() << false << "4h 925 1.5" << QStringList() << "lies above the soot limit";
        QTest::newRow("carbides") << QString() << true << "4h 925 1.4" << QStringList() << "the Acm line";
        QTest::newRow("below austenite") << "1.2e-5" << true << "4h 925 1.1;1h 800 closed" << QStringList()
                                         << "is not wholly austenite";
        QTest::newRow("a boost at or below the surface")
            << "1.2e-5" << false << "4h 925 1.1" << QStringList{"0.80", "925", "0.5"} << "a boost must carry more";
        QTest::newRow("a surface austenite does not hold")
            << "1.2e-5" << false << "4h 925 1.1" << QStringList{"1.5", "925", "1.6"} << "the case cannot be reached";
        // The typed text itself begins with two hyphens and is quoted in the message. This row
        // shows that a quoted text is not mistaken for a flag.
        QTest::newRow("a transfer coefficient that is no number")
            << "--1" << false << "4h 925 1.1" << QStringList() << "'--1cm/s' is not a transfer coefficient";
        QTest::newRow("a recipe step that fails") << "1.2e-5" << false << "4h 925 1.1;x 900 0.8" << QStringList()
                                                  << "recipe step 2";
    }
    void noMessageShownSpeaksOfAFlag() {
        QFETCH(QString, beta);
        QFETCH(bool, saturated);
        QFETCH(QString, recipe);
        QFETCH(QStringList, plan);
        QFETCH(QString, shows);
        Inputs in;
        in.beta = beta;
        in.saturated = saturated;
        in.depth = "1.0";
        // A recipe such as "4h 925 1.1;1h 800 closed" is cut at ';' into steps and at spaces into
        // duration, temperature and potential. The three parts are indexed without a check, so a
        // row has to write all of them for each step.
        for (const QString& step : recipe.split(QLatin1Char(';'))) {
            const QStringList parts = step.split(QLatin1Char(' '));
            in.steps.push_back({parts[0].toStdString(), parts[1].toStdString(), parts[2].toStdString(), {}});
        }
        CaseView view;
        Fill(view, in);
        QVERIFY(Settle(view));
        if (!plan.isEmpty()) {
            const char* names[] = {"surface", "temp", "boost"};
            // The names stand in the order of the `plan` column: surface, temperature, boost.
            for (int i = 0; i < 3; ++i) view.field(QLatin1String(names[i]))->edit()->setText(plan[i]);
            view.findChild<QPushButton*>("planButton")->click();
            QVERIFY(Settle(view));
        }
        QString all;
        // Goes through all labels below the view, whatever their purpose, so a message label added
        // later is covered without a change here.
        for (const QLabel* label : view.findChildren<QLabel*>()) {
            all += label->text() + "\n";
            // The stripped copy serves only the flag check, while `all` keeps the full text.
            // "'--1cm/s' is not a transfer coefficient" becomes " is not a transfer coefficient"
            // and passes, yet the row's expected words are still found with their quote.
            QString words = label->text();
            // A quote opens after no letter and closes before none: the
            // apostrophe of "the gas's" is no quote.
            words.remove(QRegularExpression(QStringLiteral("(?<![A-Za-z])'[^'\\n]*'(?![A-Za-z])")));
            QVERIFY2(!words.contains(QLatin1String("--")), qPrintable(label->text()));
        }
        // Makes sure the message in question did come up; the check for flags alone would also
        // pass on a view that said nothing.
        QVERIFY2(all.contains(shows), qPrintable(all));
    }

    void everyAcceleratorIsItsOwnAndNotTheMenusOne() {
        CaseView view;
        QStringList texts;
        // Only labels with a buddy are gathered, since Qt gives a label's '&' a shortcut only when
        // there is a widget to pass the focus to.
        for (const QLabel* label : view.findChildren<QLabel*>())
            if (label->buddy()) texts << label->text();
        for (const QAbstractButton* button : view.findChildren<QAbstractButton*>()) texts << button->text();
        // Starts with the keys the menus take, so a field that used one of them fails like a
        // repeat within the view.
        QString seen = "fvh";  // File, View, Help
        int accelerators = 0;
        for (const QString& text : texts) {
            // A text without '&', or with it as the last character, has no key and is passed over.
            // Keys are compared in lower case, as Alt+S is one shortcut however the caption is
            // written.
            const qsizetype amp = text.indexOf('&');
            if (amp < 0 || amp + 1 >= text.size()) continue;
            const QChar key = text[amp + 1].toLower();
            QVERIFY2(!seen.contains(key), qPrintable("'" + text + "' takes Alt+" + key + " again"));
            seen += key;
            ++accelerators;
        }
        // A lower bound, so that the test cannot pass because captions have lost their '&'. New
        // fields may raise the count freely.
        QVERIFY(accelerators >= 14);
    }

    // Followed by duration, the rows go from 2h, 1h to 1h, 2h with Ctrl+Down. Insert puts a new
    // step third, Ctrl+Up moves it between the two, and Delete removes it, which leaves 1h, 2h.
    // The current row has to follow the moved step each time, or the next key would act on the
    // wrong one.
    void theRecipeTableGoesByKeyboard() {
        CaseView view;
        RecipeTable* table = view.recipe();
        table->setSteps({{"2h", "925", "1.10", {}}, {"1h", "925", "0.80", {}}});
        table->setFocus();
        table->setCurrentCell(0, 0);
        QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(table->steps()[1].duration, std::string("2h"));
        QCOMPARE(table->currentRow(), 1);
        QTest::keyClick(table, Qt::Key_Insert);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->currentRow(), 2);
        // The new step has the 1.10 of the 2h step it was inserted after, not the 0.80 of the
        // first row.
        QCOMPARE(table->steps()[2].potential, std::string("1.10"));
        QTest::keyClick(table, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(table->currentRow(), 1);
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->steps()[0].duration, std::string("1h"));
        QCOMPARE(table->steps()[1].duration, std::string("2h"));
    }

    void theLastEditWins() {
        CaseView view;
        Inputs in;
        in.steps = {{"2h", "925", "1.10", {}}};
        // There is deliberately no Settle after this, so the run for 0.20 may still be under way
        // when the typing starts.
        Fill(view, in);
        QSignalSpy shown(&view, &CaseView::shown);
        QLineEdit* steel = view.field("steel")->edit();
        // Typed one key at a time, without waiting for a run.
        steel->clear();
        // Real key events make the line edit emit textEdited itself, once for each character. The
        // view passes through 0, 0. and 0.1 before 0.15, and no outcome of those may remain on
        // show.
        for (QChar c : QString("0.15")) QTest::keyClick(steel, c.toLatin1());
        QVERIFY(Settle(view));
        in.steel = "0.15";
        const Command command = RunCommand(CommandWords(in));
        QCOMPARE(view.figures()->text(), Trimmed(command.out));
    }

    void aRunAskedForLaterDropsTheOneBefore() {
        // Two jobs asked for before the window takes any outcome: only the
        // second's reaches it, whichever finishes first.
        CaseRunner runner;
        QSignalSpy finished(&runner, &CaseRunner::finished);
        CaseJob first;
        first.inputs.steel = "0.20";
        first.steps = {{"2h", "925", "1.10", {}}};
        CaseJob second = first;
        second.inputs.steel = "0.15";
        runner.run(first);
        // Asked for in the same turn of the event loop as the first, with no wait between them.
        runner.run(second);
        for (int i = 0; i < 2000 && runner.busy(); ++i) QTest::qWait(5);
        // Exactly one signal: none would mean the second run was lost, and two that the first was
        // still delivered.
        QCOMPARE(finished.count(), 1);
        const auto outcome = finished.front().front().value<CaseOutcome>();
        // The steel's text tells the two jobs apart, 0.20 for the first and 0.15 for the second;
        // all else is copied.
        QCOMPARE(outcome.inputs.settings.model.coreCarbon, 0.15);
    }

    void fahrenheitReadsABareTemperatureInFahrenheit() {
        CaseView view(UnitsPreference{true, false}, NumberFormat{'.'});
        Inputs in;
        // 1697 °F is exactly 925 °C: (1697 - 32) / 1.8 = 925. A round result lets the text be
        // compared after the change of units below.
        in.steps = {{"2h", "1697", "1.10", {}}};
        Fill(view, in);
        QVERIFY(Settle(view));
        // The command is not told of the view's preference, so the unit has to be written out for
        // it.
        in.steps[0].temperature = "1697F";
        QCOMPARE(view.figures()->text(), Trimmed(RunCommand(CommandWords(in)).out));
        // The chart names the austenite's limit at the step's temperature in °F too.
        QCOMPARE(view.profileChart()->model().series.back().name.substr(0, 16), std::string("Austenite limit "));
        QVERIFY(view.profileChart()->model().series.back().name.ends_with(" at 1697 °F"));
        // Back in °C the step means the same temperature.
        view.setUnits(UnitsPreference{});
        QVERIFY(Settle(view));
        // The text is converted and stays bare. Left at 1697, it would now be read as degrees
        // Celsius.
        QCOMPARE(view.recipe()->steps()[0].temperature, std::string("925"));
    }

    void theFirstTextsAreWrittenAsTheUserWritesFigures_data() {
        QTest::addColumn<char>("decimal");
        QTest::newRow("point") << '.';
        QTest::newRow("comma") << ',';
    }
    // Nothing kept yet: the fields' first texts are read, whatever the
    // user's decimal symbol, and give the case of the first recipe.
    void theFirstTextsAreWrittenAsTheUserWritesFigures() {
        QFETCH(char, decimal);
        // Must come before the view is built, which would otherwise open with the texts kept by an
        // earlier test.
        QSettings().remove(QStringLiteral("case"));
        CaseView view(UnitsPreference{}, NumberFormat{decimal});
        QVERIFY(Settle(view));
        QVERIFY(view.outcome() && view.outcome()->inputs.Read());
        QVERIFY2(view.outcome()->report && view.outcome()->recipeFailure.empty(), view.outcome()->recipeFailure.c_str());
        // Checks that the figures use the row's symbol as well, by looking for "0." or "0,".
        QVERIFY2(view.figures()->text().contains(QStringLiteral("0") + QLatin1Char(decimal)),
                 qPrintable(view.figures()->text()));
        // A step added to an empty recipe, too.
        view.recipe()->setSteps({});
        // With the table empty there is no other step whose texts could be taken, so the new one
        // has to bring its own, written with the right decimal symbol.
        view.recipe()->addStep();
        QVERIFY(Settle(view));
        QVERIFY2(view.outcome() && view.outcome()->report && view.outcome()->recipeFailure.empty(),
                 view.outcome() ? view.outcome()->recipeFailure.c_str() : "no outcome");
    }

    void aWarningsTemperaturesAreInTheUnitsTheUserReads_data() {
        QTest::addColumn<QString>("recipe");  // steps in degrees C: "4h 925 1.4"
        QTest::addColumn<bool>("saturated");
        QTest::addColumn<QString>("celsius");     // the warning's words in degrees C
        QTest::addColumn<QString>("fahrenheit");  // and in degrees F
        QTest::newRow("carbides") << QStringLiteral("4h 925 1.4") << true
                                  << QStringLiteral("austenite holds at 925 degrees C (the Acm line)")
                                  << QStringLiteral("austenite holds at 1697 °F (the Acm line)");
        QTest::newRow("soot") << QStringLiteral("4h 925 1.5") << false << QStringLiteral("%C at 925 degrees C and CO")
                              << QStringLiteral("%C at 1697 °F and CO");
        // An empty recipe marks the row that asks for a plan instead. The expected words break off
        // after "(1." so that they do not depend on the remaining digits.
        QTest::newRow("a plan's surface") << QString() << true
                                          << QStringLiteral("austenite holds at 925 degrees C (1.")
                                          << QStringLiteral("austenite holds at 1697 °F (1.");
        // The lowest temperature is converted too: 800 × 1.8 + 32 = 1472.
        QTest::newRow("below austenite") << QStringLiteral("4h 925 1.1;1h 800 closed") << true
                                         << QStringLiteral("degrees C (down to 800), where a steel")
                                         << QStringLiteral("°F (down to 1472), where a steel");
    }
    // A warning names its temperatures in the unit the user reads them in;
    // in degrees C, the command's words.
    void aWarningsTemperaturesAreInTheUnitsTheUserReads() {
        QFETCH(QString, recipe);
        QFETCH(bool, saturated);
        QFETCH(QString, celsius);
        QFETCH(QString, fahrenheit);
        // The same job is run once in each unit, so only the wording of the messages may differ.
        for (const bool inFahrenheit : {false, true}) {
            CaseJob job;
            job.inputs.steel = "0.2";
            job.inputs.saturated = saturated;
            if (!saturated) job.inputs.beta = "1e-5cm/s";
            // Splitting an empty recipe would otherwise give one empty step, and indexing its
            // missing parts would fail.
            for (const QString& step : recipe.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QStringList parts = step.split(QLatin1Char(' '));
                // The C is written out so that the Fahrenheit setting changes how the messages
                // read and not what the step's temperature means.
                job.steps.push_back({parts[0].toStdString(), parts[1].toStdString() + "C", parts[2].toStdString(), {}});
            }
            job.fahrenheit = inFahrenheit;
            // A plan's surface of more carbon than austenite holds.
            if (recipe.isEmpty()) {
                job.inputs.depth = "1mm";
                // The boost of 1.6 lies above the surface's 1.5, so the refusal is about what
                // austenite holds and not about a boost that is too low.
                job.plan = CasePlanTexts{"1.5", "925C", "1.6"};
            }
            // Runs on the test's own thread, with no view or runner, so there is nothing to wait
            // for.
            const CaseOutcome outcome = RunCaseJob(job);
            // The plan's row has no report and is judged by its failure text; the other rows carry
            // their words in the report's warnings. Both are gathered into one text for the checks
            // that follow.
            QVERIFY(outcome.report || !outcome.planFailure.empty());
            QString words = QString::fromStdString(outcome.planFailure);
            if (outcome.report) {
                for (const std::string& warning : outcome.report->warnings) words += QString::fromStdString(warning) + "\n";
            }
            QVERIFY2(words.contains(inFahrenheit ? fahrenheit : celsius), qPrintable(words));
            // Also catches a message that converts one of its temperatures and leaves another in
            // degrees C.
            if (inFahrenheit) QVERIFY2(!words.contains(QStringLiteral("degrees C")), qPrintable(words));
        }
    }

    // Each view lives in a block of its own, so it is destroyed before the next one reads the
    // settings. The third part then overwrites some of the kept values with unusable ones.
    void theTextsAreKeptAndCheckedWhenReadBack() {
        {
            CaseView view;
            Inputs in;
            in.steel = "0.17";
            in.thickness = "6";
            in.fit = 2;
            in.saturated = true;
            in.steps = {{"3h", "940", "1.0", {}}, {"1h", "940", "closed", {}}};
            Fill(view, in);
            view.source()->setCurrentIndex(1);
            QVERIFY(Settle(view));
        }
        {
            CaseView view;
            QCOMPARE(view.source()->currentIndex(), 1);
            // Put back to the first source before the field texts are compared.
            view.source()->setCurrentIndex(0);
            QCOMPARE(view.field("steel")->edit()->text(), QString("0.17"));
            QCOMPARE(view.field("thickness")->edit()->text(), QString("6"));
            QCOMPARE(view.diffusivity()->currentIndex(), 2);
            QVERIFY(view.saturated()->isChecked());
            QCOMPARE(view.recipe()->rowCount(), 2);
            QCOMPARE(view.recipe()->steps()[1].potential, std::string("closed"));
            QVERIFY(Settle(view));
        }
        {
            // A settings file edited by hand: values no version writes.
            QSettings settings;
            // An index past the last choice, a word that is no truth value and an unknown source
            // each have to give the first or unchecked choice.
            settings.setValue("case/diffusivity", 99);
            settings.setValue("case/saturated", "maybe");
            settings.setValue("case/source", 7);
            // A kept step is three texts with tabs between them. The first entry has only two and
            // is dropped, the second is whole and stays, hence the single row expected below.
            settings.setValue("case/recipe", QStringList{"2h\t925", "1h\t925\t0.8"});
            settings.sync();
        }
        CaseView view;
        QCOMPARE(view.diffusivity()->currentIndex(), 0);
        QVERIFY(!view.saturated()->isChecked());
        QCOMPARE(view.source()->currentIndex(), 0);
        QCOMPARE(view.recipe()->rowCount(), 1);
        QVERIFY(Settle(view));
        QSettings().clear();
    }

private:
    // Deleted along with its contents when the test object goes, so it outlasts every view that
    // writes settings during the tests.
    QTemporaryDir settingsFolder_;
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CaseViewTest)
#include "case_view_test.moc"
