#pragma once
// A controller's log with fault codes among its readings: a broken
// thermocouple's -999, a temperature below absolute zero, a furnace read
// cold, probe voltages no probe gives, a CO of 0 and one above the whole.
// Each row with what must become of it, for batch and the workbench alike.

#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::testing {

enum class FaultVerdict {
    Computed,  // a carbon potential, no word
    Marked,    // a carbon potential, and a warning that says why
    Failed,    // no carbon potential; the error says why
};

struct FaultRow {
    std::string fields;
    FaultVerdict verdict;
    std::string_view says;  // a part of the warning or the error
};

inline const std::string FaultLogHeader = "time,probe (mV),temp (\u00B0C),co";

inline const std::vector<FaultRow> FaultRows = {
    {"06:00,1100,900,0.2", FaultVerdict::Computed, ""},
    {"06:01,1100,-999,0.2", FaultVerdict::Failed, "temp: -999 degrees C is at or below absolute zero"},
    {"06:02,1100,-300,0.2", FaultVerdict::Failed, "temp: -300 degrees C is at or below absolute zero"},
    {"06:03,1100,0,0.2", FaultVerdict::Marked, "temp: 0 degrees C lies outside 700 to 1100 degrees C"},
    {"06:04,-999,900,0.2", FaultVerdict::Marked, "probe: -999 mV lies outside 0 to 1400 mV"},
    {"06:05,99999,900,0.2", FaultVerdict::Marked, "probe: 99999 mV lies outside 0 to 1400 mV"},
    {"06:06,1100,900,0", FaultVerdict::Failed, "co: 0 atm is not above 0"},
    {"06:07,1100,900,1.5", FaultVerdict::Failed, "co: 1.5 is above 1"},
    {"06:08,1100,925,0.2", FaultVerdict::Computed, ""},
};

inline std::string FaultLog() {
    std::string log = FaultLogHeader + "\n";
    for (const FaultRow& row : FaultRows) log += row.fields + "\n";
    return log;
}

// The records of an output as the engine writes it (RFC 4180, ',' between
// fields, '\n' after each record).
inline std::vector<std::vector<std::string>> CsvRecords(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record(1);
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                record.back().push_back('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                record.back().push_back(c);
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.emplace_back();
        } else if (c == '\n') {
            records.push_back(std::move(record));
            record.assign(1, std::string());
        } else {
            record.back().push_back(c);
        }
    }
    return records;
}

} // namespace kilnwise::testing
