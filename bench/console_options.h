#pragma once

#include <benchmark/benchmark.h>

namespace plumora::bench {

// The console table's options as the library's own reporter would choose
// them from the command line: colour after --benchmark_color (auto, the
// default, means only when standard output is a colour terminal; the
// library's BENCHMARK_COLOR variable stands in for a missing flag), counters
// as columns after --benchmark_counters_tabular. Call it before
// benchmark::Initialize, which takes those flags out of argv.
benchmark::ConsoleReporter::OutputOptions ConsoleOptionsFromFlags(int argc, char** argv);

}  // namespace plumora::bench
