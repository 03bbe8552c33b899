// The progress line of a long picture: on a terminal only, once the work has
// taken a second, one line rewritten in place (done of all, and the time
// left) and cleared at the end.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

class ProgressLine {
public:
    // `what` names the units counted ("rows"); shown on `stream` only when
    // `shown` (the stream is a terminal).
    ProgressLine(std::FILE* stream, const char* what, bool shown);
    ~ProgressLine() { Clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Update(int64_t done, int64_t all);
    // Takes the line off the terminal, if it was shown.
    void Clear();

private:
    using Clock = std::chrono::steady_clock;
    std::FILE* stream_;
    const char* what_;
    bool shown_;
    bool visible_ = false;
    Clock::time_point start_;
    Clock::time_point lastShown_;
};
