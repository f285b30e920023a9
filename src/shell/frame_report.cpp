/*
 * Gathers the time spent in ticks and the intervals between presented frames, and writes them to
 * stderr as one line. Collecting and printing depend on a switch read from the environment at
 * construction. Frames are grouped into stretches, each running from the first frame after the
 * timer is enabled until it is disabled, so pauses count neither as run time nor as intervals.
 */
#include "frame_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace plumora {

namespace {

// Fixed notation with the given number of decimals and a point, whatever
// the locale.
std::string Fixed(double value, int decimals) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

int64_t ClockNs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

TFrameReport::TClocks TFrameReport::SystemClocks() {
    // The second clock counts the calling thread alone, so a TTickTiming must begin and end on the
    // same thread.
    return {[] { return ClockNs(CLOCK_MONOTONIC); }, [] { return ClockNs(CLOCK_THREAD_CPUTIME_ID); }};
}

TFrameReport::TFrameReport() : Clocks_(SystemClocks()) {
    const char* wanted = std::getenv("PLUMORA_REPORT_FRAMES");
    On_ = wanted && std::strcmp(wanted, "1") == 0;
}

TFrameReport::TTickTiming::TTickTiming(TFrameReport& report) : Report_(report) {
    if (!Report_.On_) return;
    StartNs_ = Report_.NowNs();
    StartCpuNs_ = Report_.ThreadCpuNs();
}

TFrameReport::TTickTiming::~TTickTiming() {
    if (!Report_.On_) return;
    // The CPU clock is read last at the start and first at the end, so the wall time encloses the
    // CPU time.
    Report_.TickCpuNs_ += Report_.ThreadCpuNs() - StartCpuNs_;
    Report_.TickNs_ += Report_.NowNs() - StartNs_;
    ++Report_.Ticks_;
}

void TFrameReport::TimerEnabled(bool enabled) {
    if (!On_ || enabled == Enabled_) return;
    Enabled_ = enabled;
    // Closes the open stretch; the next frame presented while enabled starts another.
    if (!enabled && Running_) RunNs_ += NowNs() - StretchStartNs_;
    Running_ = false;
}

void TFrameReport::FramePresented() {
    if (!On_ || !Enabled_) return;
    const int64_t now = NowNs();
    // A stretch runs from its first frame, not from the switch: a timer
    // held back at first (the window not yet active) has shown nothing.
    if (!Running_) {
        Running_ = true;
        StretchStartNs_ = now;
        // -1 means no earlier frame in this stretch: its first frame records no interval, so n
        // frames give n - 1.
        LastFrameNs_ = -1;
    }
    ++Frames_;
    if (LastFrameNs_ >= 0) {
        const double ms = double(now - LastFrameNs_) / 1e6;
        ++Intervals_;
        SumMs_ += ms;
        SumSquaresMs_ += ms * ms;
        // Buckets are 0.1 ms wide: 16.67 ms goes into bucket 166. The last one takes everything
        // longer.
        const int bucket = int(std::min<double>(kBuckets - 1, std::floor(ms * 10)));
        ++Histogram_[size_t(bucket)];
    }
    LastFrameNs_ = now;
}

std::string TFrameReport::Line() const {
    const auto perTickUs = [this](int64_t ns) { return Ticks_ > 0 ? double(ns) / 1e3 / double(Ticks_) : 0.0; };
    int64_t runNs = RunNs_;
    // A stretch still open is counted up to now without being closed, so the line can be made in
    // mid-run.
    if (Running_) runNs += NowNs() - StretchStartNs_;
    const double seconds = double(runNs) / 1e9;
    const double mean = Intervals_ > 0 ? SumMs_ / double(Intervals_) : 0;
    // Sample variance from the running sums: intervals of 10 and 20 ms give (500 - 30 * 15) / 1 =
    // 50. Rounding can leave it slightly below zero, hence the clamp before the square root.
    const double variance = Intervals_ > 1 ? (SumSquaresMs_ - SumMs_ * mean) / double(Intervals_ - 1) : 0;
    double p99 = 0;
    if (Intervals_ > 0) {
        // The upper edge of the bucket that holds the 99th percentile.
        const int64_t rank = int64_t(std::ceil(0.99 * double(Intervals_)));
        // Of 150 intervals the rank is 149; if the count reaches it in bucket 166, the result is
        // 16.7 ms.
        int64_t seen = 0;
        for (int b = 0; b < kBuckets; ++b) {
            seen += Histogram_[size_t(b)];
            if (seen >= rank) {
                p99 = (b + 1) / 10.0;
                break;
            }
        }
    }
    return "plumora: frames presented=" + std::to_string(Frames_) + " seconds=" + Fixed(seconds, 3) +
           " rate=" + Fixed(seconds > 0 ? double(Frames_) / seconds : 0, 2) + " interval_mean_ms=" + Fixed(mean, 3) +
           " interval_sd_ms=" + Fixed(std::sqrt(std::max(0.0, variance)), 3) + " interval_p99_ms=" + Fixed(p99, 1) +
           " ticks=" + std::to_string(Ticks_) + " tick_mean_us=" + Fixed(perTickUs(TickNs_), 2) +
           " tick_cpu_us=" + Fixed(perTickUs(TickCpuNs_), 2);
}

void TFrameReport::PrintIfAsked() {
    if (!On_ || Printed_) return;
    // Closes the open stretch first, so that RunNs_ holds the whole run time when the line is
    // made.
    TimerEnabled(false);
    Printed_ = true;
    const std::string line = Line() + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace plumora
