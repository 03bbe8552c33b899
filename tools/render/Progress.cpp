/*
 * Draws a throttled progress line with a time estimate; Update sets visible_ once it has drawn,
 * and Clear erases only then.
 */
#include "tools/render/Progress.h"

ProgressLine::ProgressLine(std::FILE* stream, const char* what, bool shown)
    : stream_(stream), what_(what), shown_(shown), start_(Clock::now())
{}

void ProgressLine::Update(int64_t done, int64_t all)
{
    if (!shown_ || all <= 0)
        return;
    const Clock::time_point now = Clock::now();
    // Quick pictures show nothing; long ones a few times a second.
    if (now - start_ < std::chrono::seconds(1) || (visible_ && now - lastShown_ < std::chrono::milliseconds(200)))
        return;
    lastShown_ = now;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // Assumes a steady pace: 20 of 100 done in 10 s gives 10 * 80 / 20 = 40 s left.
    const double left = done > 0 ? elapsed * static_cast<double>(all - done) / static_cast<double>(done) : 0;
    // The erase sequence at the end removes the tail of a longer previous text.
    std::fprintf(stream_, "\rcurvello-render: %lld of %lld %s, %.0f s left\033[K", static_cast<long long>(done),
                 static_cast<long long>(all), what_, left);
    // Without a newline, a buffered stream could hold the text back.
    std::fflush(stream_);
    visible_ = true;
}

void ProgressLine::Clear()
{
    // Makes a repeated call harmless, such as the destructor's after an explicit one.
    if (!visible_)
        return;
    std::fputs("\r\033[K", stream_);
    std::fflush(stream_);
    visible_ = false;
}
