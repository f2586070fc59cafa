#pragma once
// A furnace log held in memory as the pipeline's source, and its output
// collected in memory, for the tests and the fuzz target of the log reading;
// a log still being written, for the tests of following one.

#include "atmosphere/log/growing_input.h"
#include "atmosphere/log/log_pipeline.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::testing {

// Hands out its text at most readSize bytes per call, so that records and
// quotes straddle the reads.
class TextSource : public atmosphere::ByteSource {
public:
    TextSource(std::string_view text, std::size_t readSize) : text_(text), readSize_(readSize) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t count = std::min({size, readSize_, text_.size()});
        std::memcpy(buffer, text_.data(), count);
        text_.remove_prefix(count);
        return count;
    }

private:
    std::string_view text_;
    std::size_t readSize_;
};

class TextSink : public atmosphere::ByteSink {
public:
    void Write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

// A log a data logger is still writing: hands out what was appended so
// far, at most readSize bytes per call, then reads 0 (nothing for now).
// With a dry spell after every read, records are handed over a few bytes
// at a time, cut wherever the reads cut them.
class GrowingTextSource : public atmosphere::ByteSource {
public:
    GrowingTextSource(std::string_view text, std::size_t readSize, bool drySpellAfterEachRead = false)
        : text_(text), readSize_(readSize), drySpells_(drySpellAfterEachRead) {}
    void Append(std::string_view more) { text_.append(more); }
    bool UsedUp() const { return at_ == text_.size(); }
    std::size_t Size() const { return text_.size(); }
    std::size_t Read(char* buffer, std::size_t size) override {
        if (dryNow_) {
            dryNow_ = false;
            return 0;
        }
        const std::size_t count = std::min({size, readSize_, text_.size() - at_});
        std::memcpy(buffer, text_.data() + at_, count);
        at_ += count;
        dryNow_ = drySpells_ && count > 0;
        return count;
    }

private:
    std::string text_;
    std::size_t at_ = 0;
    std::size_t readSize_;
    bool drySpells_;
    bool dryNow_ = false;
};

// The waits of a growing pipeline, played from a script: a wait while the
// source still holds bytes is only a dry spell; once it is used up, the
// output so far is kept and the next piece appended, and after the last
// piece the reading ends. A reader that keeps waiting without reading on
// would wait for ever: the reading is ended after more waits than the
// source's bytes and dry spells could give, and stuck is set.
class ScriptedGrowth : public atmosphere::GrowingInput {
public:
    ScriptedGrowth(GrowingTextSource& source, const TextSink& sink, std::vector<std::string> pieces = {})
        : source_(source), sink_(sink), pieces_(std::move(pieces)) {}
    bool WaitForMore() override {
        if (++waits_ > 2 * source_.Size() + 16) {
            stuck = true;
            return false;
        }
        if (!source_.UsedUp()) return true;
        outputAtEachWait.push_back(sink_.text);
        if (next_ == pieces_.size()) return false;
        source_.Append(pieces_[next_++]);
        return true;
    }
    void HeaderWritten(std::string_view notices) override { headerNotices.append(notices); }

    std::vector<std::string> outputAtEachWait;
    std::string headerNotices;
    bool stuck = false;

private:
    GrowingTextSource& source_;
    const TextSink& sink_;
    std::vector<std::string> pieces_;
    std::size_t next_ = 0;
    std::size_t waits_ = 0;
};

} // namespace kilnwise::testing
