#include "atmosphere/log/block_reader.h"

#include "calc/number_text.h"
#include "atmosphere/log/csv/find_line_end.h"
#include "atmosphere/log/log_rows.h"
#include "atmosphere/wording/log_read_text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kilnwise::atmosphere {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

// The end of the first line with any content, outside quotes, or npos when
// the text does not hold it whole yet. The scan goes on where the last one
// stopped: a header line that comes in many reads is scanned once.
std::size_t BlockReader::FirstLineEnd(std::string_view text, std::size_t origin) {
    FirstLineScan& scan = firstLineScan_;
    if (scan.origin != origin) scan = FirstLineScan{origin};
    for (std::size_t i = scan.scanned; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') scan.quoted = !scan.quoted;
        if (scan.quoted || (c != '\n' && c != '\r')) continue;
        if (i == scan.start) {
            scan.start = i + 1;  // an empty line before the header
            continue;
        }
        scan.scanned = i;
        return i;
    }
    scan.scanned = text.size();
    return std::string_view::npos;
}

namespace {

// The separator the header line uses: the one of ',', ';' and tab that it
// holds most often outside quotes; the default for one holding none.
char DetectSeparator(std::string_view line, char decimalSymbol) {
    constexpr std::array<char, 3> candidates = {',', ';', '\t'};
    std::array<std::size_t, 3> counts{};
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        for (std::size_t i = 0; i < candidates.size(); ++i) counts[i] += c == candidates[i];
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < counts.size(); ++i) {
        if (counts[i] > counts[best]) best = i;
    }
    if (counts[best] == 0) return decimalSymbol == ',' ? ';' : ',';
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (i != best && counts[i] == counts[best]) {
            throw SeparatorFailure(SeparatorUnclearFailure(counts[i], candidates[best], candidates[i]));
        }
    }
    return candidates[best];
}

} // namespace

BlockReader::BlockReader(ByteSource& source, const BatchOptions& options, bool growing)
    : source_(source), options_(options), growing_(growing) {
    if (options.separator) {
        separator_ = *options.separator;
    }
}

// Before the first scan: the input's start checked for text, and the
// separator known.
bool BlockReader::ReadyToScan(const std::string& bytes) {
    if (scanner_) return true;
    // Never more than a record may be long: a limit below the check's size
    // shortens the check.
    const std::size_t checked = std::min(TextCheckBytes, options_.recordLimit);
    // A growing input is checked on what it holds so far: the rest may
    // be long in coming.
    if (bytes.size() < checked && !atEnd_ && !dry_) return false;
    std::string_view text = bytes;
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
        startSkip_ = ByteOrderMark.size();
    }
    // A NUL in the header line, or more than a few in the first bytes: a
    // program, a spreadsheet file, UTF-16 without a byte order mark. A
    // lone NUL further down only fails its row.
    const std::string_view start(bytes.data(), std::min(bytes.size(), checked));
    const std::size_t firstNul = start.find('\0');
    if (firstNul != std::string_view::npos) {
        const std::size_t lineEnd = FindLineEnd(start);
        const auto nuls = static_cast<std::size_t>(std::count(start.begin(), start.end(), '\0'));
        if (firstNul < lineEnd || nuls > MaxNulsInText) {
            throw InputFailure(NulByteFailure(firstNul + 1));
        }
    }
    // The header line whole: it names the separator, and a growing input's
    // byte order mark is whole before it.
    if (!options_.separator || growing_) {
        const std::size_t end = FirstLineEnd(text, startSkip_);
        const std::size_t lineStart = firstLineScan_.start;
        if (end == std::string_view::npos && !atEnd_) {
            if (bytes.size() > options_.recordLimit) {
                throw InputFailure(HeaderTooLongFailure(options_.recordLimit));
            }
            return false;
        }
        if (!options_.separator) {
            const std::string_view line =
                text.substr(lineStart, end == std::string_view::npos ? text.size() - lineStart : end - lineStart);
            // Spreadsheet programs write "sep=;" as the first line to say the
            // separator outright.
            separatorFromLine_ = lineStart == 0 && SeparatorLine(line);
            separator_ = separatorFromLine_ ? line.back()
                                            : DetectSeparator(line, options_.columns.numberFormat.decimalSymbol);
        }
    }
    scanner_.emplace(separator_);
    scanner_->Skip(startSkip_);
    return true;
}

BlockRead BlockReader::Read(Block& out) {
    if (failure_) throw InputFailure(*failure_);
    if (atEnd_ && carry_.empty()) return BlockRead::End;
    std::string& block = out.bytes;
    block.swap(carry_);
    carry_.clear();
    std::size_t scanned = carriedScanned_;
    const char* recordsEnd = nullptr;
    dry_ = false;
    while (true) {
        if (ReadyToScan(block)) {
            if (scanned < startSkip_) scanned = startSkip_;
            if (scanned < block.size()) {
                if (const char* end = scanner_->Advance(block.data() + scanned, block.data() + block.size())) {
                    recordsEnd = end;
                }
                scanned = block.size();
            }
        }
        std::size_t wholeRecords = recordsEnd != nullptr ? static_cast<std::size_t>(recordsEnd - block.data()) : 0;
        if (atEnd_ && scanner_) {
            // The records before an open quote are still handed out; the
            // failure comes with the next call.
            if (scanner_->InsideQuotes()) {
                failure_ = QuoteLeftOpen(block);
            } else {
                wholeRecords = block.size();
            }
        } else if (scanner_ && wholeRecords == 0 && block.size() > options_.recordLimit) {
            throw InputFailure(RecordTooLongFailure(linesBefore_ + 1, options_.recordLimit));
        }
        if (scanner_ && (atEnd_ || (wholeRecords > 0 && (block.size() >= options_.blockBytes || dry_)))) {
            carry_.assign(block, wholeRecords);
            if (atEnd_) carry_.clear();
            carriedScanned_ = carry_.size();
            block.resize(wholeRecords);
            out.firstLine = linesBefore_ + 1;
            out.afterCarriageReturn = lastByteWasReturn_;
            linesBefore_ += CountLineEnds(block, lastByteWasReturn_);
            if (!block.empty()) lastByteWasReturn_ = block.back() == '\r';
            offset_ += block.size();
            startSkip_ = 0;
            return BlockRead::Records;
        }
        if (dry_) {
            // Not one whole record yet: all of it waits for the rest, as
            // far as it is scanned.
            carry_.swap(block);
            block.clear();
            carriedScanned_ = scanned;
            return BlockRead::NothingYet;
        }
        // Re-pointing after the buffer grows: recordsEnd is kept as an
        // offset across the resize.
        const std::size_t kept = block.size();
        const std::size_t want = std::max<std::size_t>(options_.blockBytes, 1);
        block.resize(kept + want);
        const std::size_t got = source_.Read(block.data() + kept, want);
        block.resize(kept + got);
        recordsEnd = wholeRecords > 0 ? block.data() + wholeRecords : nullptr;
        if (got == 0) (growing_ ? dry_ : atEnd_) = true;
    }
}

Failure BlockReader::QuoteLeftOpen(std::string_view block) const {
    const std::size_t quote = static_cast<std::size_t>(scanner_->QuoteOpenedAt() - offset_);
    const std::uint64_t line = linesBefore_ + CountLineEnds(block.substr(0, quote), lastByteWasReturn_) + 1;
    return QuoteLeftOpenFailure(line);
}

} // namespace kilnwise::atmosphere
