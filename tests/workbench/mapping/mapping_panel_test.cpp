// The mapping panel on logs written to a scratch folder: it shows what the
// engine recognises, asks where the engine would refuse, and every change
// reaches choices() and the command line it shows.

#include "workbench/mapping/added_columns_box.h"
#include "workbench/mapping/gas_input_row.h"
#include "workbench/mapping/input_row.h"
#include "workbench/mapping/log_file_source.h"
#include "workbench/mapping/mapping_panel.h"
#include "workbench/mapping/window_message.h"

#include "atmosphere/log/batch_arguments.h"
#include "atmosphere/log/log_pipeline.h"
#include "support/memory_streams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using kilnwise::atmosphere::Input;
using kilnwise::atmosphere::Unit;
using kilnwise::workbench::MappingPanel;

namespace {

QByteArray Utf16(QByteArrayView text, bool littleEndian) {
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (char c : text) {
        bytes.append(littleEndian ? c : '\0');
        bytes.append(littleEndian ? '\0' : c);
    }
    return bytes;
}

// Picks the item whose text holds text, by keyboard from the first one, as
// a user steps through a closed combo box.
void ChooseItem(QComboBox* box, const QString& text) {
    const int wanted = box->findText(text, Qt::MatchContains);
    QVERIFY2(wanted >= 0, qPrintable(text));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < wanted; ++i) QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), wanted);
}

// Steps from the first item to the second, which is text: one change.
void ChooseNext(QComboBox* box, const QString& text) {
    QCOMPARE(box->itemText(1), text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), 1);
}

} // namespace

class MappingPanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void showsWhatTheEngineRecognises_data();
    void showsWhatTheEngineRecognises();
    void aChosenColumnReachesTheChoices();
    void aChosenUnitReachesTheChoices();
    void aChosenSeparatorReachesTheChoices();
    void addedColumnsReachTheChoices();
    void aMeasuredReadingsColumnAndUnitReachTheChoices();
    void aValueIsTakenInTheUnitChosenForIt();
    void aValueIsTypedInTheSystemsSymbolWhateverTheLogsMark();
    void aCommaSeparatedLogUnderTheSystemsCommaIsReadWithPoints();
    void everyFieldHasItsAccelerator();
    void asksWhereTheEngineWouldRefuse_data();
    void asksWhereTheEngineWouldRefuse();
    void aLogThatCannotBeReadIsNotOpened_data();
    void aLogThatCannotBeReadIsNotOpened();
    void typingReadsNoFile();
    void messagesSpeakTheWindowsWords_data();
    void messagesSpeakTheWindowsWords();
    void tabLeavesThePreviewInOneStep();
    void everyBoxShowsAChoice_data();
    void everyBoxShowsAChoice();
    void choicesAreOfferedAgainForTheSameHeader();

private:
    QString write(const QByteArray& bytes);
    void open(const QByteArray& bytes);

    QTemporaryDir settings_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<MappingPanel> panel_;
    int files_ = 0;
};

QString MappingPanelTest::write(const QByteArray& bytes) {
    const QString path = folder_->filePath(QStringLiteral("log %1.csv").arg(++files_));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

void MappingPanelTest::open(const QByteArray& bytes) {
    const QString path = write(bytes);
    QVERIFY(!path.isEmpty());
    QString error;
    QVERIFY2(panel_->openLog(path, error), qPrintable(error));
}

// The choices kept for a header live in a scratch store, empty for each case.
void MappingPanelTest::initTestCase() {
    QVERIFY(settings_.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
}

void MappingPanelTest::init() {
    QSettings().clear();
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    panel_ = std::make_unique<MappingPanel>();
    panel_->setNumberFormat(kilnwise::NumberFormat{'.'});
    panel_->show();
}

void MappingPanelTest::showsWhatTheEngineRecognises_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("tempColumn");
    QTest::addColumn<QString>("tempUnit");

    QTest::newRow("commas") << QByteArray("probe,temp,co\n1100,900,0.2\n") << "',' (detected)"
                            << "'.' (the system's)" << "UTF-8" << 1 << QString::fromUtf8("°C (assumed)");
    QTest::newRow("semicolons, decimal comma")
        << QByteArray("time;probe;temp\n0;1100,5;900\n") << "';' (detected)" << "',' (detected from the numbers)"
        << "UTF-8" << 2 << QString::fromUtf8("°C (assumed)");
    QTest::newRow("sep= line, tab") << QByteArray("sep=\t\r\nprobe\tTemp (degF)\r\n1100\t1650\r\n")
                                    << "tab (from the sep= line)" << "'.' (the system's)" << "UTF-8" << 1
                                    << QString::fromUtf8("°F (stated in the header)");
    QTest::newRow("UTF-16 LE") << Utf16("probe,temp\r\n1100,900\r\n", true) << "',' (detected)"
                               << "'.' (the system's)" << "UTF-16 LE" << 1 << QString::fromUtf8("°C (assumed)");
    QTest::newRow("UTF-16 BE") << Utf16("probe;temp K\n1100;1200\n", false) << "';' (detected)"
                               << "'.' (the system's)" << "UTF-16 BE" << 1 << "K (stated in the header)";
    QTest::newRow("Windows-1252 degree sign") << QByteArray("probe,Temp (\xB0" "F)\n1100,1650\n") << "',' (detected)"
                                              << "'.' (the system's)" << "0xb0" << 1
                                              << QString::fromUtf8("°F (stated in the header)");
}

void MappingPanelTest::showsWhatTheEngineRecognises() {
    QFETCH(QByteArray, log);
    QFETCH(QString, separator);
    QFETCH(QString, decimal);
    QFETCH(QString, encoding);
    QFETCH(int, tempColumn);
    QFETCH(QString, tempUnit);
    open(log);

    QCOMPARE(panel_->separatorBox()->currentText(), separator);
    QCOMPARE(panel_->decimalBox()->currentText(), decimal);
    QVERIFY2(panel_->encodingLabel()->text().contains(encoding), qPrintable(panel_->encodingLabel()->text()));
    QCOMPARE(panel_->row(Input::Temp)->columnBox()->currentData().toInt(), tempColumn);
    QCOMPARE(panel_->row(Input::Temp)->unitBox()->currentText(), tempUnit);
    QVERIFY(panel_->readyToProcess());
    // Nothing chosen yet: the command line is the file alone.
    QCOMPARE(panel_->batchArguments(), QStringList());
    // Every notice, in the window's words.
    for (const std::string& notice : panel_->inspection().notices) {
        QVERIFY(panel_->noticesLabel()->text().contains(kilnwise::workbench::WindowMessage(notice)));
    }
    // The preview: each row of the log, the temperature's column marked.
    QCOMPARE(panel_->previewTable()->rowCount(), 1);
    QVERIFY(panel_->previewTable()->horizontalHeaderItem(tempColumn)->text().contains(QStringLiteral("temp, ")));
}

void MappingPanelTest::aChosenColumnReachesTheChoices() {
    open("Probe 1 (mV),Probe 2 (mV),temp\n1100,1101,900\n");
    auto* probe = panel_->row(Input::Probe);
    QVERIFY(!panel_->readyToProcess());
    QVERIFY(probe->questionLabel()->isVisible());
    QVERIFY(probe->questionLabel()->text().contains(QStringLiteral("Which column holds the probe voltage")));

    QSignalSpy changed(panel_.get(), &MappingPanel::choicesChanged);
    ChooseItem(probe->columnBox(), QStringLiteral("2: Probe 2"));
    QVERIFY(!changed.isEmpty());
    QVERIFY(panel_->readyToProcess());
    QVERIFY(!probe->questionLabel()->isVisible());
    QCOMPARE(panel_->choices().columns.probe.mapped, std::optional<std::string>("Probe 2 (mV)"));
    QCOMPARE(panel_->batchArguments(), (QStringList{"--column", "probe=Probe 2 (mV)"}));
    QVERIFY(panel_->commandLineEdit()->text().endsWith(QStringLiteral("--column \"probe=Probe 2 (mV)\"")));
}

void MappingPanelTest::aChosenUnitReachesTheChoices() {
    open("probe,temp\n1100,1650\n");
    ChooseItem(panel_->row(Input::Temp)->unitBox(), QString::fromUtf8("°F"));
    QCOMPARE(panel_->choices().columns.temp.unit, std::optional<Unit>(Unit::Fahrenheit));
    QCOMPARE(panel_->batchArguments(), (QStringList{"--unit", "temp=F"}));
    // The temperature is no longer assumed in degrees Celsius.
    QVERIFY(!panel_->noticesLabel()->text().contains(QStringLiteral("'temp' in")));
    QVERIFY(panel_->noticesLabel()->text().contains(QStringLiteral("'probe' in mV")));
}

void MappingPanelTest::aChosenSeparatorReachesTheChoices() {
    open("probe,temp\n1100,900\n");
    QSignalSpy changed(panel_.get(), &MappingPanel::choicesChanged);
    ChooseItem(panel_->separatorBox(), QStringLiteral(";"));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(panel_->choices().separator, std::optional<char>(';'));
    QCOMPARE(panel_->batchArguments(), (QStringList{"--separator", ";"}));
    // Split by ';' the header is one column that names no input.
    QVERIFY(!panel_->readyToProcess());
    QVERIFY(panel_->row(Input::Probe)->questionLabel()->isVisible());
    QCOMPARE(panel_->previewTable()->columnCount(), 1);

    ChooseItem(panel_->separatorBox(), QStringLiteral("(detected)"));
    QCOMPARE(panel_->choices().separator, std::nullopt);
    QVERIFY(panel_->readyToProcess());
}

void MappingPanelTest::addedColumnsReachTheChoices() {
    open("probe,temp\n1100,900\n");
    auto* added = panel_->addedColumns();
    QTest::keyClick(added->sootLimitBox(), Qt::Key_Space);
    QCOMPARE(panel_->batchArguments(), (QStringList{"--with", "soot-limit"}));
    QVERIFY(panel_->readyToProcess());

    // A cross-check needs measured readings the log does not have.
    QTest::keyClick(added->crossCheckBox(), Qt::Key_Space);
    QVERIFY(!panel_->readyToProcess());
    QVERIFY(panel_->refusalLabel()->isVisible());
    QCOMPARE(panel_->refusalLabel()->text(),
             QStringLiteral("Cross-check of measured readings: the header has no measured dew point or CO2 column (such "
                            "as 'dew point' or 'CO2 %'; map one to Dew point reading or to CO2 reading)"));
    QTest::keyClick(added->crossCheckBox(), Qt::Key_Space);
    QVERIFY(panel_->readyToProcess());
    QVERIFY(!panel_->refusalLabel()->isVisible());

    QTest::keyClicks(added->hydrogenEdit(), "0.3");
    QCOMPARE(panel_->choices().columns.gas.h2, std::optional<std::string>("0.3"));
    QCOMPARE(panel_->batchArguments(), (QStringList{"--with", "soot-limit", "--h2", "0.3"}));
}

// A column the engine's words do not find, chosen for the measured dew
// point, with its unit: the choices and the command line say it, and a
// cross-check refused for want of a reading is ready.
void MappingPanelTest::aMeasuredReadingsColumnAndUnitReachTheChoices() {
    open("probe,temp,co,Analyser 1,Analyser 2\n1130,925,0.2,25.736,0.172\n");
    auto* dewPoint = panel_->gasRow(Input::DewPoint);
    auto* co2 = panel_->gasRow(Input::Co2);
    QCOMPARE(dewPoint->columnBox()->currentData().toInt(), -1);
    QTest::keyClick(panel_->addedColumns()->crossCheckBox(), Qt::Key_Space);
    QVERIFY(!panel_->readyToProcess());
    QVERIFY(panel_->refusalLabel()->isVisible());

    ChooseItem(dewPoint->columnBox(), QStringLiteral("4: Analyser 1"));
    ChooseItem(dewPoint->unitBox(), QString::fromUtf8("°F"));
    ChooseItem(co2->columnBox(), QStringLiteral("5: Analyser 2"));
    QVERIFY(panel_->readyToProcess());
    const auto& gas = panel_->choices().columns.gas;
    QCOMPARE(gas.MappedOf(Input::DewPoint), std::optional<std::string>("Analyser 1"));
    QCOMPARE(gas.MappedOf(Input::Co2), std::optional<std::string>("Analyser 2"));
    QCOMPARE(gas.dewPointUnit, std::optional<Unit>(Unit::Fahrenheit));
    QCOMPARE(panel_->batchArguments(), (QStringList{"--column", "dew-point=Analyser 1", "--column", "co2=Analyser 2",
                                                    "--unit", "dew-point=F", "--with", "cross-check"}));
    QCOMPARE(panel_->inspection().columns->gas.dewPoint, std::optional<std::size_t>(3));
    QCOMPARE(panel_->inspection().columns->gas.dewPointUnit, Unit::Fahrenheit);
    QCOMPARE(dewPoint->stateLabel()->text(), QStringLiteral("read"));

    // A header that states the unit shows it, and takes no other.
    open("probe,temp,co,Taupunkt (\xB0" "F)\n1130,925,0.2,25.736\n");
    QCOMPARE(dewPoint->columnBox()->currentData().toInt(), 3);
    QCOMPARE(dewPoint->unitBox()->currentText(), QString::fromUtf8("°F (stated in the header)"));
    QVERIFY(!dewPoint->unitBox()->isEnabled());
}

void MappingPanelTest::aValueIsTakenInTheUnitChosenForIt() {
    open("probe,temp,co\n1100,900,0.2\n");
    auto* temp = panel_->row(Input::Temp);
    ChooseItem(temp->columnBox(), QStringLiteral("No column"));
    ChooseItem(temp->unitBox(), QString::fromUtf8("°F"));
    QTest::keyClicks(temp->valueEdit(), "1700");
    QVERIFY(panel_->readyToProcess());
    const auto& columns = panel_->choices().columns;
    // The model reads degrees Celsius: the value is converted, as
    // "--temp 1700F" converts it, and the column's unit plays no part.
    const auto constant = columns.temp.constant;
    QVERIFY(constant.has_value());
    QVERIFY(std::abs(std::stold(*constant) - (1700.0L - 32) * 5 / 9) < 1e-12L);
    QCOMPARE(columns.temp.unit, std::nullopt);
    QCOMPARE(panel_->batchArguments(), (QStringList{"--temp", QString::fromStdString(*constant)}));

    // A CO value with its unit is taken as given, not checked against 1 atm.
    auto* co = panel_->row(Input::Co);
    ChooseItem(co->columnBox(), QStringLiteral("No column"));
    ChooseItem(co->unitBox(), QStringLiteral("%"));
    QTest::keyClicks(co->valueEdit(), "20");
    QVERIFY(panel_->choices().columns.coConstantUnitGiven);
    QVERIFY(std::abs(std::stold(*panel_->choices().columns.co.constant) - 0.2L) < 1e-15L);

    // A value that is no number is refused in the engine's words.
    QTest::keyClicks(co->valueEdit(), "x");
    QVERIFY(!panel_->readyToProcess());
    QCOMPARE(co->questionLabel()->text(), QStringLiteral("CO pressure: '20x' is not a valid floating point value"));
}

// The whole log read with the choices, one worker: its output, or why it
// did not complete.
std::string RunWithChoices(const std::string& log, const kilnwise::workbench::LogChoices& choices) {
    using namespace kilnwise::atmosphere;
    kilnwise::testing::TextSource source(log, 4096);
    kilnwise::testing::TextSink sink;
    BatchOptions options;
    options.separator = choices.separator;
    options.columns = choices.columns;
    options.workerThreads = 0;
    const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
    if (outcome.status != LogStatus::Complete) return "failed: " + sink.text + outcome.notices;
    return sink.text;
}

void MappingPanelTest::aValueIsTypedInTheSystemsSymbolWhateverTheLogsMark() {
    auto* co = panel_->row(Input::Co);
    // The log written with points, under the system's point.
    const std::string pointLog = "probe\ttemp\n1100.5\t900\n";
    open(QByteArray::fromStdString(pointLog));
    ChooseItem(co->columnBox(), QStringLiteral("No column"));
    QTest::keyClicks(co->valueEdit(), "0.18");
    std::string expected = RunWithChoices(pointLog, panel_->choices());
    QVERIFY2(!expected.starts_with("failed"), expected.c_str());
    std::replace(expected.begin(), expected.end(), '.', ',');

    // The same log with decimal commas (a tab between fields: nothing
    // detects them): the comma is chosen, the value still typed with the
    // system's point, and the run gives the same result in the log's mark.
    const std::string commaLog = "probe\ttemp\n1100,5\t900\n";
    open(QByteArray::fromStdString(commaLog));
    ChooseItem(panel_->decimalBox(), QStringLiteral(","));
    ChooseItem(co->columnBox(), QStringLiteral("No column"));
    QTest::keyClicks(co->valueEdit(), "0.18");
    QVERIFY(panel_->readyToProcess());
    QCOMPARE(panel_->batchArguments(), (QStringList{"--decimal", ",", "--co", "0.18"}));
    QCOMPARE(RunWithChoices(commaLog, panel_->choices()), expected);
}

// A US export under a system's decimal comma: '.' is taken, and the box
// says why rather than "the system's"; the run reads every row.
void MappingPanelTest::aCommaSeparatedLogUnderTheSystemsCommaIsReadWithPoints() {
    panel_->setNumberFormat(kilnwise::NumberFormat{','});
    const std::string log = "Time,Probe (mV),Temp (C),CO (atm)\n08:00,1102.5,927,0.2\n";
    open(QByteArray::fromStdString(log));
    QCOMPARE(panel_->decimalBox()->currentText(),
             QStringLiteral("'.' (',' separates the fields, so is no decimal mark in them)"));
    QVERIFY(panel_->readyToProcess());
    QVERIFY2(panel_->noticesLabel()->text().contains(QStringLiteral("decimal mark: '.' for this log")),
             qPrintable(panel_->noticesLabel()->text()));
    const std::string output = RunWithChoices(log, panel_->choices());
    QVERIFY2(!output.starts_with("failed"), output.c_str());
    QVERIFY2(output.ends_with(",\n") && output.find("0.2,0.") != std::string::npos, output.c_str());
}

void MappingPanelTest::everyFieldHasItsAccelerator() {
    open("probe,temp\n1100,900\n");
    panel_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(panel_.get()));
    auto* added = panel_->addedColumns();
    const std::vector<std::pair<char, QWidget*>> keys = {
        {'s', panel_->separatorBox()},
        {'d', panel_->decimalBox()},
        {'g', panel_->row(Input::Probe)->columnBox()},
        {'t', panel_->row(Input::Temp)->columnBox()},
        {'o', panel_->row(Input::Co)->columnBox()},
        {'a', panel_->row(Input::Alloy)->columnBox()},
        {'e', panel_->row(Input::Percent)->columnBox()},
        {'u', added->hydrogenEdit()},
        {'w', panel_->previewTable()},
        {'m', panel_->commandLineEdit()},
    };
    for (const auto& [key, widget] : keys) {
        QTest::keyClick(panel_.get(), key, Qt::AltModifier);
        QVERIFY2(widget->hasFocus(), qPrintable(QStringLiteral("Alt+%1").arg(QLatin1Char(key))));
    }
    // The gas readings' rows have no letter (theirs lead elsewhere, Alt+R to
    // the failed rows): Tab from the fields above reaches them.
    QTest::keyClick(panel_.get(), 'o', Qt::AltModifier);
    QWidget* dewPoint = panel_->gasRow(Input::DewPoint)->columnBox();
    for (int tab = 0; tab < 40 && !dewPoint->hasFocus(); ++tab) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(dewPoint->hasFocus());
    // A check box's accelerator toggles it (after the click's animation).
    QTest::keyClick(panel_.get(), 'i', Qt::AltModifier);
    QTRY_VERIFY(added->sootLimitBox()->isChecked());
}

void MappingPanelTest::asksWhereTheEngineWouldRefuse_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("column");  // the answer: a column, else
    QTest::addColumn<QString>("value");   // a value for every row

    const int probe = static_cast<int>(Input::Probe);
    const int temp = static_cast<int>(Input::Temp);
    QTest::newRow("no probe column") << QByteArray("time,temp\n0,900\n") << probe
                                     << "Which column holds the probe voltage?" << QString() << "1100";
    QTest::newRow("no probe column, a column named")
        << QByteArray("time,ch_1,temp\n0,1100,900\n") << probe << "Which column holds the probe voltage?"
        << "2: ch_1" << QString();
    QTest::newRow("a process value beside an unmarked column")
        << QByteArray("probe,Temp,Temp PV\n1100,900,905\n") << temp
        << "Which column holds the temperature: column 2 'Temp' or column 3 'Temp PV'?" << "3: Temp PV" << QString();
    QTest::newRow("an unknown unit") << QByteArray("probe,Temp (Reaumur)\n1100,720\n") << temp
                                     << "column 2 'Temp (Reaumur)' states a unit" << QString() << "900";
    // No start-up CO while a column names it: the panel asks, as batch refuses.
    const int co = static_cast<int>(Input::Co);
    QTest::newRow("a column that names CO among others")
        << QByteArray("probe,temp,CO/CO2 %\n1100,900,20\n") << co
        << "column 3 'CO/CO2 %' names the CO partial pressure among other inputs" << "3: CO/CO2 %" << QString();
}

void MappingPanelTest::asksWhereTheEngineWouldRefuse() {
    QFETCH(QByteArray, log);
    QFETCH(int, input);
    QFETCH(QString, question);
    QFETCH(QString, column);
    QFETCH(QString, value);
    open(log);
    auto* row = panel_->row(static_cast<Input>(input));
    QVERIFY(!panel_->readyToProcess());
    QVERIFY(row->questionLabel()->isVisible());
    QVERIFY2(row->questionLabel()->text().contains(question), qPrintable(row->questionLabel()->text()));
    // The engine's own words come with it, as the window says them.
    QVERIFY(row->questionLabel()->text().contains(
        kilnwise::workbench::WindowMessage(panel_->inspection().refusal->message)));

    if (!column.isEmpty()) {
        ChooseItem(row->columnBox(), column);
    } else {
        ChooseItem(row->columnBox(), QStringLiteral("No column"));
        QVERIFY(!panel_->readyToProcess());
        QTest::keyClicks(row->valueEdit(), value);
        QCOMPARE(panel_->choices().columns.Of(static_cast<Input>(input)).constant,
                 std::optional<std::string>(value.toStdString()));
    }
    QVERIFY(panel_->readyToProcess());
    QVERIFY(!row->questionLabel()->isVisible());
}

void MappingPanelTest::aLogThatCannotBeReadIsNotOpened_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not text") << QByteArray("probe\0,temp\n1100,900\n", 22) << "the input is not text";
    QTest::newRow("empty") << QByteArray() << "no header row: the input is empty";
    QTest::newRow("missing") << QByteArray() << "cannot open";
}

void MappingPanelTest::aLogThatCannotBeReadIsNotOpened() {
    QFETCH(QByteArray, log);
    QFETCH(QString, reason);
    open("probe,temp\n1100,900\n");
    QString path = write(log);
    if (reason == QLatin1String("cannot open")) QVERIFY(QFile::remove(path));
    QString error;
    QVERIFY(!panel_->openLog(path, error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(!panel_->readyToProcess());
    QCOMPARE(panel_->batchArguments(), QStringList());
    QCOMPARE(panel_->previewTable()->rowCount(), 0);
}

// The log is read when it is opened and when another separator or decimal
// mark is chosen, each once; a value, a unit or a column typed or chosen
// is mapped from the start already read, whatever the log holds by then.
void MappingPanelTest::typingReadsNoFile() {
    using kilnwise::workbench::LogFileReadCount;
    const QString path = write("probe,temp,co,Analyser 1\n1100,900,0.2,25.7\n");
    QVERIFY(!path.isEmpty());
    const auto beforeOpen = LogFileReadCount();
    QString error;
    QVERIFY2(panel_->openLog(path, error), qPrintable(error));
    const auto opened = LogFileReadCount();
    QCOMPARE(opened.openings, beforeOpen.openings + 1);
    QVERIFY(opened.reads > beforeOpen.reads);

    auto* temp = panel_->row(Input::Temp);
    auto* co = panel_->row(Input::Co);
    ChooseItem(temp->columnBox(), QStringLiteral("No column"));
    ChooseItem(temp->unitBox(), QString::fromUtf8("°F"));
    QTest::keyClicks(temp->valueEdit(), "1700");
    ChooseItem(co->unitBox(), QStringLiteral("%"));
    ChooseItem(panel_->row(Input::Probe)->columnBox(), QStringLiteral("1: probe"));
    ChooseItem(panel_->gasRow(Input::DewPoint)->columnBox(), QStringLiteral("4: Analyser 1"));
    QTest::keyClick(panel_->addedColumns()->sootLimitBox(), Qt::Key_Space);
    QTest::keyClicks(panel_->addedColumns()->hydrogenEdit(), "0.3");
    QCOMPARE(LogFileReadCount().openings, opened.openings);
    QCOMPARE(LogFileReadCount().reads, opened.reads);
    // What was typed is mapped all the same.
    QCOMPARE(panel_->inspection().Of(Input::Temp).source, kilnwise::atmosphere::InputSource::Value);
    QCOMPARE(panel_->inspection().Of(Input::Co).unit, Unit::Percent);
    QVERIFY(panel_->commandLineEdit()->text().contains(QStringLiteral("--temp")));

    // Another separator reads the log again, once, and typing after it
    // reads nothing again.
    ChooseNext(panel_->separatorBox(), QStringLiteral(","));
    const auto separated = LogFileReadCount();
    QCOMPARE(separated.openings, opened.openings + 1);
    QVERIFY(separated.reads > opened.reads);
    QTest::keyClicks(temp->valueEdit(), "0");
    QCOMPARE(LogFileReadCount().openings, separated.openings);
    QCOMPARE(LogFileReadCount().reads, separated.reads);

    // So does another decimal mark (the keyboard passes '.' on its way,
    // the mark the log was read with: nothing to read again); the start
    // read last is the one shown.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write("probe,temp,co,Analyser 1,time\n1100,900,0.2,25.7,0\n") > 0);
    file.close();
    QTest::keyClicks(temp->valueEdit(), "0");
    QCOMPARE(panel_->inspection().header.size(), std::size_t{4});
    ChooseItem(panel_->decimalBox(), QStringLiteral(","));
    QCOMPARE(LogFileReadCount().openings, separated.openings + 1);
    QCOMPARE(panel_->inspection().header.size(), std::size_t{5});
    // The rows offer the new header's columns, and "No column".
    QCOMPARE(panel_->row(Input::Probe)->columnBox()->count(), 6);
    QCOMPARE(panel_->gasRow(Input::DewPoint)->columnBox()->count(), 6);
    QCOMPARE(panel_->row(Input::Probe)->columnBox()->itemText(4), QStringLiteral("5: time"));
}

QTEST_MAIN(MappingPanelTest)
#include "mapping_panel_test.moc"

// What the engine advises in flags the panel says by its fields, named as
// they are labelled; no flag of the command line shows anywhere in it.
void MappingPanelTest::messagesSpeakTheWindowsWords_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("probeValue");  // typed into the probe's value, if any
    QTest::addColumn<QString>("where");       // "probe", "temp", "co": the row's question; else "notices", "separator"
    QTest::addColumn<QString>("expected");

    QTest::newRow("no probe column") << QByteArray("time,temp\n0,900\n") << QString() << "probe"
                                     << "map a column to Probe voltage, or type a value for every row";
    QTest::newRow("a process value beside a column") << QByteArray("probe,Temp,Temp PV\n1100,900,905\n") << QString()
                                                     << "temp" << "say which for Temperature";
    QTest::newRow("a column naming CO among others")
        << QByteArray("probe,temp,CO/CO2 %\n1100,900,20\n") << QString() << "co"
        << "map its column to CO pressure, or type a value for every row";
    QTest::newRow("units assumed") << QByteArray("probe,temp\n1100,900\n") << QString() << "notices"
                                   << "(no unit in the header; state one there or choose it under Unit)";
    QTest::newRow("a value assumed")
        << QByteArray("probe,temp\n1100,900\n") << QString() << "notices"
        << "CO pressure .315 for every row (no column; map a column to CO pressure, or type a value for every row)";
    QTest::newRow("a value typed beside its column")
        << QByteArray("probe,temp\n1100,900\n") << "1050" << "notices"
        << "Probe voltage: typed 1050 for every row; column 1 'probe' is passed through unread";
    QTest::newRow("the log's decimal mark") << QByteArray("probe;temp\n1100,5;900\n") << QString() << "notices"
                                            << "choose '.' under Decimal mark to read '.'";
    QTest::newRow("a separator the header does not tell") << QByteArray("probe,temp;co\n1,2;3\n") << QString()
                                                          << "separator" << "choose it under Separator";
}

void MappingPanelTest::messagesSpeakTheWindowsWords() {
    QFETCH(QByteArray, log);
    QFETCH(QString, probeValue);
    QFETCH(QString, where);
    QFETCH(QString, expected);
    open(log);
    if (!probeValue.isEmpty()) QTest::keyClicks(panel_->row(Input::Probe)->valueEdit(), probeValue);
    QLabel* label = where == QLatin1String("notices")     ? panel_->noticesLabel()
                    : where == QLatin1String("separator") ? panel_->separatorQuestion()
                    : where == QLatin1String("probe")     ? panel_->row(Input::Probe)->questionLabel()
                    : where == QLatin1String("temp")      ? panel_->row(Input::Temp)->questionLabel()
                                                          : panel_->row(Input::Co)->questionLabel();
    QVERIFY(label->isVisible());
    QVERIFY2(label->text().contains(expected), qPrintable(label->text()));
    for (const QLabel* shown : panel_->findChildren<QLabel*>()) {
        QVERIFY2(!shown->text().contains(QStringLiteral("--")), qPrintable(shown->text()));
    }
}

void MappingPanelTest::tabLeavesThePreviewInOneStep() {
    open("probe,temp,co\n1100,900,0.2\n1101,901,0.2\n");
    panel_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(panel_.get()));
    panel_->previewTable()->setFocus();
    QTest::keyClick(panel_->previewTable(), Qt::Key_Tab);
    QVERIFY(panel_->commandLineEdit()->hasFocus());
    QTest::keyClick(panel_->commandLineEdit(), Qt::Key_Backtab);
    QVERIFY(panel_->previewTable()->hasFocus());
    QTest::keyClick(panel_->previewTable(), Qt::Key_Backtab);
    QVERIFY(!panel_->previewTable()->hasFocus());
}

// Whatever the log and the choices, a column or unit box shows one of its
// items, never a blank box.
void MappingPanelTest::everyBoxShowsAChoice_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("separator");  // chosen after opening, if any
    QTest::newRow("all recognised") << QByteArray("probe,temp,co\n1100,900,0.2\n") << QString();
    QTest::newRow("no probe column") << QByteArray("time,temp\n0,900\n") << QString();
    QTest::newRow("two temperature columns") << QByteArray("probe,Temp,Temp PV\n1100,900,905\n") << QString();
    QTest::newRow("an unknown unit") << QByteArray("probe,Temp (Reaumur)\n1100,720\n") << QString();
    QTest::newRow("another separator chosen") << QByteArray("probe,temp\n1100,900\n") << ";";
}

void MappingPanelTest::everyBoxShowsAChoice() {
    QFETCH(QByteArray, log);
    QFETCH(QString, separator);
    open(log);
    if (!separator.isEmpty()) ChooseItem(panel_->separatorBox(), separator);
    for (const QComboBox* box : panel_->findChildren<QComboBox*>()) {
        if (box->count() == 0) continue;
        QVERIFY2(box->currentIndex() >= 0, qPrintable(box->accessibleName()));
    }
}

// The next day's export of the same controller: the column, unit, value and
// option chosen for its header come back; another header gets none of
// them; "Back to as detected" shows the log as recognised.
void MappingPanelTest::choicesAreOfferedAgainForTheSameHeader() {
    const QByteArray header = "time;ch_1;Temp;Kanal 3\n";
    open(header + "0;1,1;900;5\n");
    QVERIFY(!panel_->readyToProcess());
    ChooseItem(panel_->row(Input::Probe)->columnBox(), QStringLiteral("2: ch_1"));
    ChooseItem(panel_->row(Input::Probe)->unitBox(), QStringLiteral("V"));
    QTest::keyClicks(panel_->row(Input::Co)->valueEdit(), "0.25");
    QTest::keyClick(panel_->addedColumns()->sootLimitBox(), Qt::Key_Space);
    ChooseItem(panel_->decimalBox(), QStringLiteral(","));
    QVERIFY(panel_->readyToProcess());
    const QStringList chosen = panel_->batchArguments();
    QVERIFY(chosen.contains(QStringLiteral("probe=ch_1")));
    panel_->rememberChoices();

    open(header + "3600;1,09;905;6\n");
    QVERIFY(panel_->choicesRemembered());
    QVERIFY(panel_->rememberedLabel()->isVisible());
    QCOMPARE(panel_->batchArguments(), chosen);
    QCOMPARE(panel_->row(Input::Probe)->columnBox()->currentText(), QStringLiteral("2: ch_1"));
    QCOMPARE(panel_->row(Input::Co)->valueEdit()->text(), QStringLiteral("0.25"));
    QVERIFY(panel_->addedColumns()->sootLimitBox()->isChecked());
    QVERIFY(panel_->readyToProcess());

    // Another controller's header: as detected.
    open("time;ch_1;Temp\n0;1,1;900\n");
    QVERIFY(!panel_->choicesRemembered());
    QVERIFY(!panel_->readyToProcess());

    open(header + "7200;1,08;910;7\n");
    QCOMPARE(panel_->batchArguments(), chosen);
    QTest::mouseClick(panel_->detectedButton(), Qt::LeftButton);
    QCOMPARE(panel_->batchArguments(), QStringList());
    QVERIFY(!panel_->choicesRemembered());
    QVERIFY(!panel_->readyToProcess());
    QVERIFY(!panel_->addedColumns()->sootLimitBox()->isChecked());
}
