#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace plumora::bench {

// A figure to be read against the back-surface copy, with its target.
struct TRatioTarget {
    std::string Benchmark;  // the benchmark's name
    std::string Label;      // what the summary calls it
    double MaxRatio;        // the target, in copies; 0 for none
};

// The console table, then a summary: every figure as a multiple of the
// memcpy of one back surface (the benchmark named `copy`), with the verdict
// of its target.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    TRatioReporter(std::string copy, std::vector<TRatioTarget> targets, OutputOptions options);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // Whether every target that could be judged holds.
    bool TargetsHold() const { return Holds_; }

private:
    std::string Copy_;
    std::vector<TRatioTarget> Targets_;
    std::map<std::string, double> RealNs_;  // per benchmark, ns per iteration
    bool Holds_ = true;
};

}  // namespace plumora::bench
