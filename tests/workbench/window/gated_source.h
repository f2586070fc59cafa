#pragma once
// A log that holds its run back at a chosen read until the test releases
// it, so that a run is still going when a test needs it to be, however fast
// the machine is.

#include "atmosphere/log/log_pipeline.h"

#include <QSemaphore>

#include <cstddef>

namespace kilnwise::testing {

class GatedSource : public atmosphere::ByteSource {
public:
    // Before read number gatedRead (1 for the first), releases reached and
    // waits for release.
    GatedSource(atmosphere::ByteSource& next, int gatedRead, QSemaphore& reached, QSemaphore& release)
        : next_(next), gatedRead_(gatedRead), reached_(reached), release_(release) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        if (++reads_ == gatedRead_) {
            reached_.release();
            release_.acquire();
        }
        return next_.Read(buffer, size);
    }

private:
    atmosphere::ByteSource& next_;
    int gatedRead_;
    QSemaphore& reached_;
    QSemaphore& release_;
    int reads_ = 0;
};

} // namespace kilnwise::testing
