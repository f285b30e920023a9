#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace plumora {

// A measuring hook, off unless PLUMORA_REPORT_FRAMES=1 is set: counts the
// frames presented (painted into the window) while the frame timer runs and the intervals between
// them (paused stretches left out; a stretch runs from its first frame to
// the timer's stop), and the time spent inside the timer's tick handler,
// and at the end writes one line to standard error:
//   plumora: frames presented=N seconds=S rate=R interval_mean_ms=M interval_sd_ms=D interval_p99_ms=P
//            ticks=T tick_mean_us=U tick_cpu_us=C
// (one line), U the mean wall time of a tick, C its mean CPU time on the
// ticking thread.
// Memory stays bounded however long the program runs: intervals go into a
// histogram of 0.1 ms steps.
class TFrameReport {
public:
    // The clocks it reads, in nanoseconds: by default the monotonic clock
    // and the calling thread's CPU time; a test gives clocks of its own.
    struct TClocks {
        std::function<int64_t()> WallNs;
        std::function<int64_t()> ThreadCpuNs;
    };
    static TClocks SystemClocks();

    // Reads the environment once; off, every call below returns at once.
    TFrameReport();
    explicit TFrameReport(bool on, TClocks clocks = SystemClocks()) : On_(on), Clocks_(std::move(clocks)) {}

    bool On() const { return On_; }

    // Times one tick: made before the tick handler runs, gone after it.
    class TTickTiming {
    public:
        explicit TTickTiming(TFrameReport& report);
        ~TTickTiming();
        TTickTiming(const TTickTiming&) = delete;
        TTickTiming& operator=(const TTickTiming&) = delete;

    private:
        TFrameReport& Report_;
        int64_t StartNs_ = 0;
        int64_t StartCpuNs_ = 0;
    };

    // The timer was switched on or off: a stretch begins or ends.
    void TimerEnabled(bool enabled);
    void FramePresented();
    // Ends a running stretch and writes the line, once.
    void PrintIfAsked();
    // The line as it would be printed (numbers written the same way in
    // every locale).
    std::string Line() const;

private:
    static constexpr int kBuckets = 5000;  // up to 500 ms; longer ones land in the last
    int64_t NowNs() const { return Clocks_.WallNs(); }
    int64_t ThreadCpuNs() const { return Clocks_.ThreadCpuNs(); }

    bool On_;
    TClocks Clocks_;
    bool Printed_ = false;
    bool Enabled_ = false;  // the timer is on
    bool Running_ = false;  // and a stretch has begun (its first frame came)
    int64_t StretchStartNs_ = 0;
    int64_t LastFrameNs_ = -1;
    int64_t RunNs_ = 0;
    int64_t Frames_ = 0;
    int64_t Intervals_ = 0;
    double SumMs_ = 0;
    double SumSquaresMs_ = 0;
    std::array<int64_t, kBuckets> Histogram_{};
    int64_t Ticks_ = 0;
    int64_t TickNs_ = 0;
    int64_t TickCpuNs_ = 0;
};

}  // namespace plumora
