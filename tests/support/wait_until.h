#pragma once
// Waits for what another thread or process brings about (a row in a file
// it writes, its end), looking every few milliseconds. The limit is
// generous, for a loaded machine: it only ends a wait that would otherwise
// hang the suite, and times nothing.

#include <chrono>
#include <thread>

namespace kilnwise::testing {

inline constexpr auto Patience = std::chrono::seconds(30);

// True once condition() holds; false when Patience ran out first.
template <typename Condition>
bool WaitUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace kilnwise::testing
