/*
 * Keeps the latest frame gaps in a ring and recomputes the period from them with each counted gap,
 * once there are enough.
 */
#include "frame_rate.h"

#include <algorithm>
#include <cmath>

namespace plumora {

void TFrameRate::Frame(int64_t timestampNs, bool follows) {
    const int64_t gap = timestampNs - Last_;
    const bool counted = follows && HaveLast_ && gap > 0 && gap < StallNs;
    Last_ = timestampNs;
    HaveLast_ = true;
    if (!counted) return;
    Gaps_[Next_] = gap;
    Next_ = (Next_ + 1) % MaxGaps;
    Count_ = std::min(Count_ + 1, MaxGaps);
    if (Count_ >= MinGaps) Measure();
}

void TFrameRate::Measure() {
    std::array<int64_t, MaxGaps> sorted = Gaps_;
    const auto end = sorted.begin() + std::ptrdiff_t(Count_);
    const auto middle = sorted.begin() + std::ptrdiff_t(Count_ / 2);
    std::nth_element(sorted.begin(), middle, end);
    const double median = double(*middle);
    int64_t time = 0;
    int64_t periods = 0;
    for (size_t i = 0; i < Count_; ++i) {
        time += Gaps_[i];
        // With a median of 16 ms, a gap of 33 ms rounds to 2 periods; the floor of 1 keeps a very
        // short gap from counting as none.
        periods += std::max<int64_t>(1, std::llround(double(Gaps_[i]) / median));
    }
    PeriodNs_ = double(time) / double(periods);
}

}  // namespace plumora
