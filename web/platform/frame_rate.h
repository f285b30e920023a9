#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace plumora {

// The rate of the page's animation frames, from the times between
// consecutive frames. The median gap tells how many frame periods each gap
// spans (a dropped frame makes a gap of two); the period is then the time
// of the last gaps over the periods they span, so that the jitter of single
// frames averages out. Gaps of a stall (a hidden tab, a long task) are left
// out.
class TFrameRate {
public:
    // Gaps at least this long are no frame period.
    static constexpr int64_t StallNs = 250'000'000;
    // Gaps kept; the rate is known from MinGaps on.
    static constexpr size_t MaxGaps = 120;
    static constexpr size_t MinGaps = 3;

    // A frame at `timestampNs`. `follows` tells that the previous frame
    // seen came right before it (no frame in between went unseen).
    void Frame(int64_t timestampNs, bool follows);

    // Frames a second; 0 while not known.
    double Hz() const { return PeriodNs_ > 0 ? 1e9 / PeriodNs_ : 0.0; }
    // One frame period in nanoseconds; 0 while not known.
    int64_t PeriodNs() const { return int64_t(PeriodNs_); }

private:
    void Measure();

    std::array<int64_t, MaxGaps> Gaps_{};
    size_t Count_ = 0;
    size_t Next_ = 0;
    int64_t Last_ = 0;
    bool HaveLast_ = false;
    double PeriodNs_ = 0;
};

}  // namespace plumora
