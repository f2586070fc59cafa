// What a run hands a row sink: each row as a value (the record and time as
// read, each input as a number in the model's unit with the unit it was
// written in and where it came from, each result as a number or not
// computed, the warning and the failure), the same figures the CSV output
// prints, in input order, taken on the worker that computed the block.

#include "support/memory_streams.h"

#include "atmosphere/log/log_pipeline.h"
#include "atmosphere/log/csv/csv_record.h"
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace kilnwise::testing {
namespace {

using namespace kilnwise::atmosphere;

// A row as the sink saw it, copied out of the call.
struct TakenRow {
    std::string record;
    std::string time;
    ByModelInput<RowInput> inputs;
    RowResult potential;
    RowResult oxygen;
    std::vector<RowResult> added;
    std::string warning;
    std::string failure;
    std::thread::id thread;
    bool timeRead = false;
    std::optional<LogTime> timeAsWritten;

    const RowInput& input(Input which) const { return inputs[which]; }
};

class RecordingSink : public RowSink {
public:
    void Started(const LogRowHeader& header) override {
        ++started;
        fields = header.fields;
        timeColumn = header.timeColumn;
        added = header.added;
        separator = header.separator;
    }
    std::unique_ptr<Block> NewBlock() override { return std::make_unique<RecordingBlock>(*this); }

    int started = 0;
    std::vector<std::string> fields;
    std::optional<std::size_t> timeColumn;
    std::vector<AddedResult> added;
    char separator = 0;
    std::vector<TakenRow> rows;  // in the order the blocks were written
    int rowsOutsideABlock = 0;   // Row before Begin, or after Written

private:
    class RecordingBlock : public Block {
    public:
        explicit RecordingBlock(RecordingSink& sink) : sink_(sink) {}
        void Begin() noexcept override {
            rows_.clear();
            open_ = true;
        }
        void Row(const LogRow& row) noexcept override {
            if (!open_) ++sink_.rowsOutsideABlock;
            TakenRow taken{std::string(row.record), std::string(row.time), row.inputs, row.potential, row.oxygen, {},
                           std::string(row.warning), std::string(row.failure), std::this_thread::get_id(),
                           row.timeRead, row.timeAsWritten};
            taken.added.assign(row.added.begin(), row.added.begin() + static_cast<std::ptrdiff_t>(sink_.added.size()));
            rows_.push_back(std::move(taken));
        }
        void Written() noexcept override {
            open_ = false;
            sink_.rows.insert(sink_.rows.end(), rows_.begin(), rows_.end());
        }

    private:
        RecordingSink& sink_;
        std::vector<TakenRow> rows_;
        bool open_ = false;
    };
};

struct RunResult {
    std::string output;
    BatchOutcome outcome;
};

RunResult RunWith(std::string_view log, const ColumnChoice& choice, RowSink* sink, unsigned workers = 0,
            std::size_t blockBytes = 512 * 1024) {
    TextSource source(log, 5);
    TextSink out;
    BatchOptions options;
    options.columns = choice;
    options.workerThreads = workers;
    options.blockBytes = blockBytes;
    options.recordLimit = 4096;
    options.rowSink = sink;
    BatchOutcome outcome = RunBatchPipeline(source, out, options);
    return {out.text, std::move(outcome)};
}

// The output's data rows, field by field (no "sep=" line, no header).
std::vector<std::vector<std::string>> OutputRows(const std::string& output, char separator = ',') {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(output);
    std::string line;
    std::vector<CsvField> fields;
    std::string scratch;
    bool header = true;
    while (std::getline(lines, line)) {
        if (line.starts_with("sep=")) continue;
        if (header) {
            header = false;
            continue;
        }
        std::string_view record;
        ReadRecord(line, separator, fields, record);
        std::vector<std::string> row;
        for (const CsvField& field : fields) row.emplace_back(FieldValue(field, scratch));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string Text(const RowResult& result) {
    return result.computed ? NumberToText(result.value, NumberFormat{'.'}) : std::string();
}

TEST(LogRowSinkTest, InputsComeAsNumbersWithTheirUnitAndOrigin) {
    ColumnChoice choice;
    choice.percent.constant = "0.5";
    const std::string log = "Time,probe,temp (\u00B0F),co\n\"12:00\",1100,1697,0.2\n12:01,n/a,1652,0.2\n12:02,1100,,0.2\n";
    RecordingSink sink;
    const RunResult run = RunWith(log, choice, &sink);
    EXPECT_EQ(sink.started, 1);
    EXPECT_EQ(sink.fields, (std::vector<std::string>{"Time", "probe", "temp (\u00B0F)", "co"}));
    EXPECT_EQ(sink.timeColumn, std::optional<std::size_t>(0));
    ASSERT_EQ(sink.rows.size(), 3u);

    const TakenRow& first = sink.rows[0];
    EXPECT_EQ(first.record, "\"12:00\",1100,1697,0.2");  // the bytes as read
    EXPECT_EQ(first.time, "12:00");                       // the field as read, unquoted
    struct Expected {
        Input input;
        long double value;
        Unit unit;
        InputOrigin origin;
    };
    const std::vector<Expected> inputs = {
        {Input::Probe, 1100, Unit::Millivolt, InputOrigin::Column},
        {Input::Temp, 925, Unit::Fahrenheit, InputOrigin::Column},
        {Input::Co, 0.2L, Unit::Fraction, InputOrigin::Column},
        {Input::Alloy, 0, Unit::MassPercent, InputOrigin::Default},
        {Input::Percent, 0.5L, Unit::MassPercent, InputOrigin::Flag},
    };
    for (const Expected& e : inputs) {
        const RowInput& input = first.input(e.input);
        const std::string name(InputName(e.input));
        EXPECT_TRUE(input.read) << name;
        EXPECT_NEAR(static_cast<double>(input.value), static_cast<double>(e.value), 1e-12) << name;
        EXPECT_EQ(input.unit, e.unit) << name;
        EXPECT_EQ(input.origin, e.origin) << name;
    }
    EXPECT_TRUE(first.potential.computed);
    EXPECT_EQ(first.failure, "");

    // A row that fails still hands on the readings it has, and says why.
    const TakenRow& failed = sink.rows[1];
    EXPECT_FALSE(failed.potential.computed);
    EXPECT_NE(failed.failure.find("probe"), std::string::npos) << failed.failure;
    EXPECT_FALSE(failed.input(Input::Probe).read);
    EXPECT_TRUE(failed.input(Input::Temp).read);
    EXPECT_NEAR(static_cast<double>(failed.input(Input::Temp).value), 900, 1e-12);
    // An empty reading is no number.
    EXPECT_FALSE(sink.rows[2].input(Input::Temp).read);
    EXPECT_FALSE(sink.rows[2].failure.empty());
}

// A sink that reads only the temperature (the chart) gets it in every row,
// in the model's unit or converted; the run reads no other input's text
// again for it (in a row the model did not compute, those stay unread),
// and writes the same output.
TEST(LogRowSinkTest, ASinkGetsTheInputsItReads) {
    class TemperatureSink : public RecordingSink {
    public:
        ByModelInput<bool> InputsRead() const override {
            ByModelInput<bool> read{};
            read[Input::Temp] = true;
            return read;
        }
    };
    const std::string log = "probe,temp,co\n1100,925,0.2\n1100,930.5,0.2\nn/a,935,0.2\n";
    const std::string fahrenheit = "probe,temp (\u00B0F),co\n1100,1697,0.2\n1100,1706.9,0.2\nn/a,1715,0.2\n";
    for (const std::string& text : {log, fahrenheit}) {
        TemperatureSink sink;
        const RunResult run = RunWith(text, ColumnChoice(), &sink);
        EXPECT_EQ(run.output, RunWith(text, ColumnChoice(), nullptr).output);
        ASSERT_EQ(sink.rows.size(), 3u);
        const std::vector<double> celsius = {925, 930.5, 935};
        for (std::size_t row = 0; row < 3; ++row) {
            const RowInput& temperature = sink.rows[row].input(Input::Temp);
            EXPECT_TRUE(temperature.read) << text << " row " << row + 1;
            EXPECT_NEAR(static_cast<double>(temperature.value), celsius[row], 1e-9) << text << " row " << row + 1;
        }
        // The row whose probe is no number never reached the model: its
        // temperature is read for the sink, its CO is not.
        EXPECT_FALSE(sink.rows[2].input(Input::Co).read) << text;
    }
}

// Whatever the log, each row the sink takes is the row the output prints:
// the same record, the same figures, the same warning and failure.
TEST(LogRowSinkTest, RowsAreTheFiguresTheOutputPrints) {
    struct Case {
        const char* name;
        std::string log;
        ColumnChoice choice;
    };
    ColumnChoice gas;
    gas.gas.sootLimit = true;
    gas.gas.crossCheck = true;
    gas.gas.h2 = "0.4";
    ColumnChoice oxygen;
    oxygen.withOxygen = true;
    const std::vector<Case> cases = {
        {"failures of every kind",
         "probe,temp,co\n1100,925,0.2\nn/a,925,0.2\n1100,925\n1100,-273.15,0.2\n1100,925,1.5\n1100,1500,0.2\n", {}},
        {"gas figures", "probe,temp,co,dew point,co2\n1100,925,0.2,-5,\n1110,925,0.2,,0.3\n1120,925,0.2,-4,0.31\n", gas},
        {"oxygen", "probe,temp\n1100,925\n1100,n/a\n", oxygen},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        const RunResult run = RunWith(c.log, c.choice, &sink);
        const std::vector<std::vector<std::string>> printed = OutputRows(run.output);
        ASSERT_EQ(sink.rows.size(), printed.size()) << c.name;
        const std::size_t own = sink.fields.size();
        for (std::size_t r = 0; r < printed.size(); ++r) {
            const TakenRow& row = sink.rows[r];
            const std::vector<std::string>& fields = printed[r];
            SCOPED_TRACE(std::string(c.name) + " row " + std::to_string(r + 1));
            std::size_t at = own;
            ASSERT_GE(fields.size(), own + 3 + sink.added.size());
            EXPECT_EQ(Text(row.potential), fields[at++]);
            if (c.choice.withOxygen) {
                EXPECT_EQ(Text(row.oxygen), fields[at++]);
            }
            for (const RowResult& added : row.added) EXPECT_EQ(Text(added), fields[at++]);
            EXPECT_EQ(row.warning, fields[at++]);
            EXPECT_EQ(row.failure, fields[at++]);
        }
    }
}

// Blocks of a few rows on two workers: every row taken once, on a worker,
// between its block's Begin and Written, and handed over in input order.
// The output is the one the run writes with no sink at all.
TEST(LogRowSinkTest, BlocksAreTakenOnTheWorkersAndWrittenInOrder) {
    std::string log = "probe,temp\n";
    constexpr int Rows = 2000;
    for (int row = 1; row <= Rows; ++row) log += std::to_string(1000 + row % 150) + "," + std::to_string(row) + "\n";
    RecordingSink sink;
    const RunResult run = RunWith(log, {}, &sink, 2, 64);
    EXPECT_EQ(run.output, RunWith(log, {}, nullptr, 2, 64).output);
    ASSERT_EQ(sink.rows.size(), static_cast<std::size_t>(Rows));
    EXPECT_EQ(sink.rowsOutsideABlock, 0);
    for (int row = 1; row <= Rows; ++row) {
        const TakenRow& taken = sink.rows[static_cast<std::size_t>(row - 1)];
        ASSERT_TRUE(taken.input(Input::Temp).read) << "row " << row;
        ASSERT_EQ(taken.input(Input::Temp).value, row) << "row " << row;
        EXPECT_NE(taken.thread, std::this_thread::get_id()) << "row " << row;
    }
}

// The time the run read for its own check comes with the row, so that no
// sink reads it again: each row's as written (a time of day that passes
// midnight is not rolled over), none for a text that is no time; after a
// block's first unreadable time the run reads no more, and says so.
TEST(LogRowSinkTest, TimesComeAsTheRunReadThem) {
    const std::string log = "time,probe,temp,co\n2026-03-04 23:59:55,1100,925,0.2\n2026-03-05 00:00:00,1100,925,0.2\n"
                            "23:59:59,1100,925,0.2\n00:00:01,1100,925,0.2\nlate,1100,925,0.2\n"
                            "2026-03-05 00:00:10,1100,925,0.2\n";
    RecordingSink sink;
    const RunResult run = RunWith(log, {}, &sink);
    ASSERT_EQ(sink.rows.size(), 6u);
    struct Expected {
        bool read;
        std::optional<double> seconds;  // none: no time
        bool hasDate;
    };
    const double day = 86400.0 * DaysFromCivil(2026, 3, 4);
    const Expected expected[] = {
        {true, day + 86395, true}, {true, day + 86400, true}, {true, 86399, false},
        {true, 1, false},          {true, std::nullopt, false}, {false, std::nullopt, false},
    };
    for (std::size_t row = 0; row < sink.rows.size(); ++row) {
        const TakenRow& taken = sink.rows[row];
        EXPECT_EQ(taken.timeRead, expected[row].read) << "row " << row + 1;
        ASSERT_EQ(taken.timeAsWritten.has_value(), expected[row].seconds.has_value()) << "row " << row + 1;
        if (!taken.timeAsWritten) continue;
        EXPECT_EQ(taken.timeAsWritten->seconds, *expected[row].seconds) << "row " << row + 1;
        EXPECT_EQ(taken.timeAsWritten->hasDate, expected[row].hasDate) << "row " << row + 1;
    }
}

// A header that does not map starts no rows.
TEST(LogRowSinkTest, ARunThatFailsAtItsHeaderStartsNoSink) {
    RecordingSink sink;
    const RunResult run = RunWith("a,b,c\n1,2,3\n", {}, &sink);
    EXPECT_EQ(run.outcome.status, LogStatus::Failed);
    EXPECT_EQ(sink.started, 0);
    EXPECT_TRUE(sink.rows.empty());
}

} // namespace
} // namespace kilnwise::testing
