/*
 * Prints the usual console table while keeping one real time per benchmark name, then sets those
 * times against the copy's. ReportRuns() fills RealNs_ and Finalize() reads it, so TargetsHold()
 * has its verdict only after Finalize().
 */
#include "ratio_reporter.h"

#include <cstdio>
#include <utility>

namespace plumora::bench {

TRatioReporter::TRatioReporter(std::string copy, std::vector<TRatioTarget> targets, OutputOptions options)
    : ConsoleReporter(options), Copy_(std::move(copy)), Targets_(std::move(targets)) {}

void TRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        // With repetitions, the median stands for the benchmark.
        const bool plain = run.run_type == Run::RT_Iteration;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!plain && !median) continue;
        const std::string name = run.run_name.str();
        // The adjusted time is in the run's own unit; dividing by the multiplier gives seconds.
        // For 250 us: 250 / 1e6 * 1e9 = 250000 ns.
        const double ns = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        // A median replaces what is stored, while a plain run only fills a gap.
        if (median || !RealNs_.count(name)) RealNs_[name] = ns;
    }
}

void TRatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::FILE* out = stdout;
    const auto copy = RealNs_.find(Copy_);
    // Also keeps the division below from a zero copy time; Holds_ stays as it was.
    if (copy == RealNs_.end() || copy->second <= 0) {
        std::fprintf(out, "\nno figure for %s: the ratios need it in the same run\n", Copy_.c_str());
        return;
    }
    std::fprintf(out, "\nAs multiples of one memcpy of the 632 x 431 x 32-bit back surface (%.1f us):\n",
                 copy->second / 1e3);
    for (const TRatioTarget& t : Targets_) {
        const auto it = RealNs_.find(t.Benchmark);
        // Benchmarks that did not run are left out and do not affect the verdict.
        if (it == RealNs_.end()) continue;
        const double ratio = it->second / copy->second;
        std::fprintf(out, "  %-44s %9.1f us  %6.2f x copy", t.Label.c_str(), it->second / 1e3, ratio);
        if (t.MaxRatio > 0) {
            const bool ok = ratio <= t.MaxRatio;
            Holds_ = Holds_ && ok;
            std::fprintf(out, "  target <= %.0f x: %s", t.MaxRatio, ok ? "holds" : "FAILS");
        }
        std::fprintf(out, "\n");
    }
    std::fflush(out);
}

}  // namespace plumora::bench
