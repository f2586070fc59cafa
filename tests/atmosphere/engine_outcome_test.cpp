// The engine's calls give a value or a typed failure: which step, what,
// which input, and the words every front shows. A front decides on the
// fields (the table's usage error is a failure of the request), never on
// the words.

#include "atmosphere/chart/table_range.h"
#include "atmosphere/conditions.h"
#include "atmosphere/files/input_file.h"
#include "atmosphere/files/log_file.h"
#include "atmosphere/files/small_file_read.h"
#include "atmosphere/files/whole_file_write.h"
#include "atmosphere/readings/named_number.h"
#include "atmosphere/readings/reading_texts.h"
#include "atmosphere/units/condition_text.h"
#include "atmosphere/units/unit_conversion.h"
#include "atmosphere/wording/failure_text.h"
#include "atmosphere/workflows/calibration.h"
#include "atmosphere/workflows/carbon_potential.h"
#include "atmosphere/workflows/cross_check.h"
#include "atmosphere/workflows/oxygen.h"
#include "atmosphere/chart/potential_table.h"
#include "atmosphere/workflows/setpoint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace kilnwise::atmosphere {
namespace {

constexpr NumberFormat Point{'.'};

Conditions Given(std::string probe, std::string temperature, std::string co) {
    Conditions conditions = LocalisedStartup(Point);
    conditions.probeVoltage = std::move(probe);
    conditions.temperature = std::move(temperature);
    conditions.coPressure = std::move(co);
    return conditions;
}

struct FailureCase {
    const char* call;
    std::function<Failure()> run;
    FailureStep step;
    FailureKind what;
    const char* input;
    const char* words;
};

template <class T>
Failure FaultOf(const Outcome<T>& outcome) {
    if (outcome) return Failure{FailureStep::File, FailureKind::CannotWrite, "<none>", {}, "<it succeeded>"};
    return outcome.Fault();
}

TEST(EngineOutcome, EachFailureSaysItsStepWhatAndInput) {
    const FailureCase cases[] = {
        {"setpoint, a target that is no number",
         [] { return FaultOf(SolveSetpoint(Given("1100", "900", "0.2"), "x")); }, FailureStep::Reading,
         FailureKind::NotANumber, "target", "target: 'x' is not a valid floating point value"},
        {"setpoint, a target no voltage reaches",
         [] { return FaultOf(SolveSetpoint(Given("1100", "900", "0.2"), "9")); }, FailureStep::Model,
         FailureKind::NoAnswer, "target",
         "no probe voltage gives a carbon potential of 9: under these conditions the model gives only values above "
         "0 and below 3.792"},
        {"setpoint, a CO of 0",
         [] { return FaultOf(SolveSetpoint(Given("1100", "900", "0"), "0.8")); }, FailureStep::Reading,
         FailureKind::OutOfRange, "co",
         "co: 0 atm is not above 0; a gas's partial pressure is a share of the 1 atm of the atmosphere"},
        {"calibration, a temperature below absolute zero",
         [] { return FaultOf(CalibrateCo(Given("1100", "-300", "0.2"), "0.8", false, true)); },
         FailureStep::Reading, FailureKind::OutOfRange, "temp",
         "temp: -300 degrees C is at or below absolute zero (-273.15 degrees C): no temperature (a controller's "
         "fault code?)"},
        {"oxygen, a probe text that is no number",
         [] { return FaultOf(OxygenPressureText("n/a", "900", Unit::Atm, Point)); }, FailureStep::Reading,
         FailureKind::NotANumber, "probe", "probe: 'n/a' is not a valid floating point value"},
        {"table, a range not FROM:TO:STEP",
         [] {
             return FaultOf(BuildPotentialTable(Given("", "", "0.2"), "1:2", "900", Unit::Millivolt, Unit::Celsius,
                                                false));
         },
         FailureStep::Request, FailureKind::Malformed, "probe",
         "option '--probe' takes FROM:TO:STEP or a single value, not '1:2'"},
        {"table, too many cells",
         [] {
             return FaultOf(BuildPotentialTable(Given("", "", "0.2"), "0:1000:0.001", "800:1000:1", Unit::Millivolt,
                                                Unit::Celsius, false));
         },
         FailureStep::Request, FailureKind::TooLarge, "",
         "the table would have 1000001 x 201 = 201000201 cells, more than the 100000 allowed (narrow a range or "
         "take a larger step)"},
        {"table, a part of a range that is no number",
         [] {
             return FaultOf(BuildPotentialTable(Given("", "", "0.2"), "1000:x:10", "900", Unit::Millivolt,
                                                Unit::Celsius, false));
         },
         FailureStep::Reading, FailureKind::NotANumber, "probe TO", "probe TO: 'x' is not a valid floating point value"},
        {"check, a CO2 of 0 %",
         [] {
             CrossCheckRequest request;
             request.conditions = Given("1100", "900", "0.2");
             request.hydrogen = "0.4";
             request.carbonDioxidePercent = "0";
             return FaultOf(CrossCheck(request));
         },
         FailureStep::Reading, FailureKind::OutOfRange, "co2", "co2: '0' is not above 0 % (the gas's content, in percent)"},
        {"check, an H2 of 0",
         [] {
             CrossCheckRequest request;
             request.conditions = Given("1100", "900", "0.2");
             request.hydrogen = "0";
             return FaultOf(CrossCheck(request));
         },
         FailureStep::Reading, FailureKind::OutOfRange, "h2", "h2: 0 is not above 0; partial pressures are fractions of 1 atm"},
        {"check, a dew point below the formula's range",
         [] {
             CrossCheckRequest request;
             request.conditions = Given("1100", "900", "0.2");
             request.hydrogen = "0.4";
             request.dewPoint = "-50";
             return FaultOf(CrossCheck(request));
         },
         FailureStep::Reading, FailureKind::OutOfRange, "dew-point",
         "dew-point: -50 is below -45 degrees C, where the formula over water ends; a frost point (over ice) is read "
         "down to -65"},
        {"a text moved to another unit that is no number",
         [] { return FaultOf(NumberTextInOtherUnit("warm", Unit::Fahrenheit, std::nullopt, Point)); },
         FailureStep::Reading, FailureKind::NotANumber, "", "'warm' is not a valid floating point value"},
        {"a reading's model text, a text that is no number",
         [] { return FaultOf(ModelTextOfReading("temp", "hot", Unit::Fahrenheit, Point)); }, FailureStep::Reading,
         FailureKind::NotANumber, "temp", "temp: 'hot' is not a valid floating point value"},
        {"a condition with a unit it cannot have",
         [] { return FaultOf(ConditionModelText(Input::Temp, "1700X", std::nullopt, Point)); }, FailureStep::Reading,
         FailureKind::NotAUnit, "temp",
         "temp: 'X' in '1700X' is not a unit of temp (units understood: \u00b0C (C, degC, Celsius), \u00b0F (F, degF, "
         "Fahrenheit), K (Kelvin))"},
        {"a condition set with a unit it cannot have",
         [] {
             Conditions conditions = LocalisedStartup(Point);
             return FaultOf(SetConditionText(conditions, Input::Co, "20 mV", std::nullopt));
         },
         FailureStep::Reading, FailureKind::NotAUnit, "co",
         "co: 'mV' in '20 mV' is not a unit of co (units understood: a fraction of 1 atm (no unit, fraction), atm, % "
         "(vol%, pct, percent), ppm, kPa, bar)"},
        {"the carbon potential, a CO above 1 without its unit",
         [] { return FaultOf(CarbonPotentialOf(Given("1100", "900", "20"))); }, FailureStep::Reading,
         FailureKind::OutOfRange, "co",
         "co: 20 is above 1, but CO without a unit is a fraction of 1 atm: if it is 20 %, that is 0.2; give the unit "
         "(20%, or 'CO (%)' in a log's header)"},
        {"the carbon potential, a temperature that is no number",
         [] { return FaultOf(CarbonPotentialOf(Given("1100", "0,5", "0.2"))); }, FailureStep::Reading,
         FailureKind::NotANumber, "temp", "temp: '0,5' is not a valid floating point value"},
        {"an alloy not in the list", [] { return FaultOf(ReadAlloy("zinc")); }, FailureStep::Reading,
         FailureKind::NotInTheList, "alloy",
         "unknown alloy 'zinc' (expected a list item such as 'Chromium', or an index 0 to 8)"},
        {"a range split at too many colons", [] { return FaultOf(SplitRangeText("--temp", "1:2:3:4")); },
         FailureStep::Request, FailureKind::Malformed, "temp",
         "option '--temp' takes FROM:TO:STEP or a single value, not '1:2:3:4'"},
        {"a range of step 0", [] { return FaultOf(CountRangeValues({800, 900, 0}, Point)); }, FailureStep::Request,
         FailureKind::Malformed, "", "the step must not be zero"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.call);
        const Failure failure = c.run();
        EXPECT_EQ(failure.step, c.step);
        EXPECT_EQ(failure.what, c.what);
        EXPECT_EQ(failure.input, c.input);
        EXPECT_EQ(FailureText(failure), c.words);
    }
}

// A text that does not convert is a failure of typed fields alone: the
// input and its text; the words are made from them by FailureText.
TEST(EngineOutcome, ANumberThatDoesNotConvertIsWordedFromItsFields) {
    const Outcome<long double> read = ReadFlagNumber("co", "0.2x", Point);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Fault().input, "co");
    EXPECT_EQ(read.Fault().text, "0.2x");
    EXPECT_TRUE(read.Fault().words.empty());
    EXPECT_EQ(FailureText(read.Fault()), "co: '0.2x' is not a valid floating point value");
    // "1e" is the core's number, not the engine's.
    EXPECT_FALSE(ReadFlagNumber("temp", "1e", Point));
    EXPECT_TRUE(ReadNumberText("1e", Point));
    EXPECT_EQ(FailureText(ReadNumberText("1,5", Point).Fault()), "'1,5' is not a valid floating point value");
}

// A value comes with its warnings: computed, and to be said.
TEST(EngineOutcome, AValueOutsideTheModelComesWithItsWarning) {
    const Outcome<long double> hot = CarbonPotentialOf(Given("1100", "1200", "0.2"));
    ASSERT_TRUE(hot) << FailureText(hot.Fault());
    ASSERT_EQ(hot.warnings.size(), 1u);
    EXPECT_EQ(hot.warnings.front(),
              "temp: 1200 degrees C lies outside 700 to 1100 degrees C where the probe and the carbon potential model "
              "hold");
    const Outcome<long double> held = CarbonPotentialOf(Given("1100", "900", "0.2"));
    ASSERT_TRUE(held);
    EXPECT_TRUE(held.warnings.empty());
    EXPECT_GT(*held, 0);
}

// A notice said before the failure stays with it: the front says it first,
// as it does with a value.
TEST(EngineOutcome, NoticesComeWithAFailureAsWithAValue) {
    Conditions conditions = Given("1100", "900", "0.2");
    conditions.alloyIndex = 1;
    const CalibrationOutcome unreachable = CalibrateCo(conditions, "9", false, /*percentGiven=*/false);
    ASSERT_FALSE(unreachable);
    EXPECT_EQ(unreachable.Fault().step, FailureStep::Model);
    ASSERT_EQ(unreachable.notices.size(), 1u);
    EXPECT_EQ(unreachable.notices.front(), "percent: not given, the start-up " + conditions.alloyPercent + " is used");

    const CalibrationOutcome found = CalibrateCo(conditions, "0.8", false, /*percentGiven=*/false);
    ASSERT_TRUE(found) << FailureText(found.Fault());
    EXPECT_EQ(found.notices, unreachable.notices);
}

// The values a front moves between units, read in the calculation
// settings by the engine: the same figures the model's conversion gives.
TEST(EngineOutcome, TextsMoveBetweenUnitsInTheEngine) {
    const Outcome<std::string> fahrenheit = NumberTextInOtherUnit("925", std::nullopt, Unit::Fahrenheit, Point);
    ASSERT_TRUE(fahrenheit);
    EXPECT_EQ(*fahrenheit, "1697");
    const Outcome<std::string> back = NumberTextInOtherUnit("1697", Unit::Fahrenheit, std::nullopt, Point);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, "925");
    // A step is a difference: 10 degrees C are 18 degrees F, not 50.
    const Outcome<std::string> step = NumberTextInOtherUnit("10", std::nullopt, Unit::Fahrenheit, Point, true);
    ASSERT_TRUE(step);
    EXPECT_EQ(*step, "18");
    const Outcome<long double> number = ReadNumberText("1.5e2", Point);
    ASSERT_TRUE(number);
    EXPECT_EQ(*number, 150.0L);
}

// Every log is opened by OpenLog: a failure at the file step naming the
// path, in the words batch and the workbench both say; a folder refused at
// the opening only where asked (batch finds it at its first read).
TEST(EngineOutcome, ALogOpensOneWay) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kilnwise-open-log-test";
    std::filesystem::create_directories(folder);
    const std::string missing = (folder / "missing.csv").string();
    const Outcome<OpenedLog> none = OpenLog(missing, "'" + missing + "'");
    ASSERT_FALSE(none);
    EXPECT_EQ(none.Fault().step, FailureStep::File);
    EXPECT_EQ(none.Fault().what, FailureKind::CannotOpen);
    EXPECT_EQ(none.Fault().input, missing);
    EXPECT_EQ(FailureText(none.Fault()), "cannot open '" + missing + "': No such file or directory");

    const Outcome<OpenedLog> refused = OpenLog(folder.string(), "'x'", LogOpening::ReadThroughNoFolder);
    ASSERT_FALSE(refused);
    EXPECT_EQ(FailureText(refused.Fault()), "cannot open 'x': Is a directory");

    const std::string log = (folder / "log.csv").string();
    std::ofstream(log, std::ios::binary) << "probe,temp\n1100,900\n";
    {
        Outcome<OpenedLog> opened = OpenLog(log, "'log.csv'");
        ASSERT_TRUE(opened) << FailureText(opened.Fault());
        char buffer[64];
        const std::size_t got = opened->Source().Read(buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer, got), "probe,temp\n1100,900\n");
        EXPECT_EQ(opened->Name(), "'log.csv'");
    }  // closed with it: Windows removes no open file
    std::filesystem::remove_all(folder);
}

// A small file (a recipe, a profile) read whole as an outcome: every byte
// over several reads up to the bound, a byte more refused as too large for
// the caller to word, and a read that fails said in the stream's words.
TEST(EngineOutcome, ASmallFileIsReadWholeOrRefused) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kilnwise-small-file-test";
    std::filesystem::create_directories(folder);
    constexpr std::size_t most = 100000; // more than one read's buffer
    std::string bytes(most, 'x');
    bytes[0] = '\r';
    bytes[most / 2] = '\0';
    bytes[most - 1] = '\n';
    const std::string file = (folder / "recipe.txt").string();
    auto read = [&](const std::string& contents) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
        const int fd = OpenInputFile(file);
        EXPECT_GE(fd, 0);
        Outcome<std::string> text = ReadSmallFile(fd, "'recipe.txt'", most);
        CloseInputFile(fd);
        return text;
    };
    const Outcome<std::string> whole = read(bytes);
    ASSERT_TRUE(whole) << FailureText(whole.Fault());
    EXPECT_EQ(*whole, bytes);
    const Outcome<std::string> empty = read("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, "");

    const Outcome<std::string> large = read(bytes + "y");
    ASSERT_FALSE(large);
    EXPECT_EQ(large.Fault().step, FailureStep::File);
    EXPECT_EQ(large.Fault().what, FailureKind::TooLarge);
    EXPECT_EQ(large.Fault().input, "'recipe.txt'");
    EXPECT_EQ(large.Fault().words, "");
#ifndef _WIN32
    // A folder opens here, and its first read fails.
    const int fd = OpenInputFile(folder.string());
    ASSERT_GE(fd, 0);
    const Outcome<std::string> unread = ReadSmallFile(fd, "'x'", most);
    CloseInputFile(fd);
    ASSERT_FALSE(unread);
    EXPECT_EQ(unread.Fault().step, FailureStep::File);
    EXPECT_EQ(unread.Fault().what, FailureKind::CannotRead);
    EXPECT_EQ(FailureText(unread.Fault()), "cannot read 'x': Is a directory");
#endif
    std::filesystem::remove_all(folder);
}

// A test's folder gone, read-only files too (Windows removes none).
void RemoveFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(folder, ignored);
}

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A run's spool saved as a file goes through the one whole-file writer: the
// copy is the spool byte for byte, and a spool that cannot be read or a
// target that is refused leaves the earlier file as it was.
TEST(EngineOutcome, AFileIsCopiedWholeOrNotAtAll) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kilnwise-copy-whole-test";
    RemoveFolder(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path spool = folder / "spool.csv", saved = folder / "saved.csv";
    std::string bytes = "probe,temp,cp\r\n";
    for (int i = 0; i < 200000; ++i) bytes += "1100,900," + std::to_string(i) + "\r\n";  // more than one chunk
    std::ofstream(spool, std::ios::binary) << bytes;
    std::ofstream(saved, std::ios::binary) << "earlier";

    const Outcome<Done> copied = CopyFileWhole(spool.string(), "'spool'", saved.string());
    ASSERT_TRUE(copied) << FailureText(copied.Fault());
    EXPECT_EQ(Contents(saved), bytes);

    std::ofstream(saved, std::ios::binary) << "earlier";
    const Outcome<Done> unread = CopyFileWhole((folder / "gone.csv").string(), "'gone'", saved.string());
    ASSERT_FALSE(unread);
    EXPECT_EQ(unread.Fault().what, FailureKind::CannotRead);
    EXPECT_EQ(FailureText(unread.Fault()), "cannot read 'gone': No such file or directory");
    EXPECT_EQ(Contents(saved), "earlier");

    std::filesystem::permissions(saved, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const Outcome<Done> refused = CopyFileWhole(spool.string(), "'spool'", saved.string());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Fault().what, FailureKind::CannotWrite);
    EXPECT_EQ(refused.Fault().input, saved.string());
    EXPECT_EQ(FailureText(refused.Fault()), ReadOnlyTargetReason);
    EXPECT_EQ(Contents(saved), "earlier");
    RemoveFolder(folder);
}

} // namespace
} // namespace kilnwise::atmosphere
