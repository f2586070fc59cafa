#include "atmosphere/log/header_name.h"

#include "atmosphere/units/unit.h"

#include <algorithm>
#include <vector>

namespace kilnwise::atmosphere {

namespace {

struct KnownName {
    std::string_view name;  // lower case words, single spaces
    BatchInput input;
};

constexpr KnownName KnownNames[] = {
    {"probe", BatchInput::Probe},          {"probe voltage", BatchInput::Probe},
    {"mv", BatchInput::Probe},             {"millivolts", BatchInput::Probe},
    {"temp", BatchInput::Temp},            {"temperature", BatchInput::Temp},
    {"furnace temp", BatchInput::Temp},    {"furnace temperature", BatchInput::Temp},
    {"co", BatchInput::Co},                {"co pressure", BatchInput::Co},
    {"pco", BatchInput::Co},               {"co partial pressure", BatchInput::Co},
    {"alloy", BatchInput::Alloy},          {"element", BatchInput::Alloy},
    {"percent", BatchInput::Percent},      {"alloy percent", BatchInput::Percent},
    {"alloy %", BatchInput::Percent},      {"alloy pct", BatchInput::Percent},
};

// A word that names the quantity among other words ("Zone 1 Temp").
struct QuantityWord {
    std::string_view word;
    BatchInput input;
};
constexpr QuantityWord QuantityWords[] = {
    {"temp", BatchInput::Temp}, {"temperature", BatchInput::Temp}, {"probe", BatchInput::Probe},
    {"co", BatchInput::Co},     {"pco", BatchInput::Co},
};

// Words that make a temperature another one than the furnace's: a dew
// point is its own measurement.
constexpr std::string_view OtherQuantityWords[] = {"dew", "dewpoint"};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsSeparator(char c) { return c == ' ' || c == '_' || c == '-' || c == '\t'; }

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (IsSeparator(c)) {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word.push_back(Lower(c));
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text.push_back(' ');
        text.append(word);
    }
    return text;
}

std::optional<BatchInput> Known(std::string_view name) {
    for (const KnownName& known : KnownNames) {
        if (known.name == name) return known.input;
    }
    return std::nullopt;
}

bool StartsWithDegree(std::string_view word) {
    return word.starts_with("\xC2\xB0") || word.starts_with("\xB0") || word.starts_with("deg");
}

// A trailing word that is a unit: any quantity's unit, or anything written
// with a degree sign. "deg" alone joins the word after it ("deg F").
struct SplitName {
    std::vector<std::string> words;
    std::string unitText;
};

SplitName SplitUnit(std::string_view name) {
    SplitName split;
    while (!name.empty() && IsSeparator(name.back())) name.remove_suffix(1);
    const std::size_t open = name.find_last_of("([");
    if (open != std::string_view::npos && (name.back() == ')' || name.back() == ']')) {
        std::string_view inside = name.substr(open + 1, name.size() - open - 2);
        while (!inside.empty() && inside.front() == ' ') inside.remove_prefix(1);
        while (!inside.empty() && inside.back() == ' ') inside.remove_suffix(1);
        split.unitText = std::string(inside);
        split.words = Words(name.substr(0, open));
        return split;
    }
    split.words = Words(name);
    if (split.words.size() < 2) return split;
    const std::string& last = split.words.back();
    const std::string& before = split.words[split.words.size() - 2];
    if (before == "deg" && split.words.size() >= 3) {
        split.unitText = before + " " + last;
        split.words.resize(split.words.size() - 2);
    } else if (NamesAnyUnit(last) || StartsWithDegree(last) || (last.starts_with("vol") && last.ends_with("%"))) {
        split.unitText = last;
        split.words.pop_back();
    }
    return split;
}

// Removes the words that mark a controller's setpoint or process value.
ColumnRole TakeRole(std::vector<std::string>& words) {
    ColumnRole role = ColumnRole::Measurement;
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const std::string next = i + 1 < words.size() ? words[i + 1] : std::string();
        if (word == "sp" || word == "setpoint" || word == "target" || (word == "set" && next == "point")) {
            role = ColumnRole::Setpoint;
            if (word == "set") ++i;
        } else if (word == "pv" || word == "actual" || word == "measured" || (word == "process" && next == "value")) {
            if (role != ColumnRole::Setpoint) role = ColumnRole::ProcessValue;
            if (word == "process") ++i;
        } else {
            kept.push_back(word);
        }
    }
    words = std::move(kept);
    return role;
}

} // namespace

std::string HeaderUnitText(std::string_view name) { return SplitUnit(name).unitText; }

std::optional<HeaderMeaning> ReadHeaderName(std::string_view name) {
    if (name.size() > LongestHeaderName) return std::nullopt;
    HeaderMeaning meaning;
    // Names that end in what would read as a unit: "Alloy %", "mV".
    const std::string whole = Joined(Words(name));
    if (auto input = Known(whole)) {
        meaning.input = *input;
        if (whole == "mv" || whole == "millivolts") meaning.unitText = "mV";
        return meaning;
    }
    SplitName split = SplitUnit(name);
    meaning.unitText = split.unitText;
    meaning.role = TakeRole(split.words);
    if (auto input = Known(Joined(split.words))) {
        meaning.input = *input;
        return meaning;
    }
    // A quantity's word among other words, when exactly one quantity is named.
    std::optional<BatchInput> found;
    for (const std::string& word : split.words) {
        if (std::find(std::begin(OtherQuantityWords), std::end(OtherQuantityWords), word) !=
            std::end(OtherQuantityWords)) {
            return std::nullopt;
        }
        for (const QuantityWord& quantity : QuantityWords) {
            if (quantity.word != word) continue;
            if (found && *found != quantity.input) return std::nullopt;
            found = quantity.input;
        }
    }
    if (!found) return std::nullopt;
    meaning.input = *found;
    meaning.exact = false;
    return meaning;
}

} // namespace kilnwise::atmosphere
