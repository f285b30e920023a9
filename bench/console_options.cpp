/*
 * Works out the console reporter's colour and column options from the command line and the
 * environment. FlagValue() reads argv without changing it, and ConsoleOptionsFromFlags() turns its
 * answers into option bits, asking about the terminal only when colour is left at auto.
 */
#include "console_options.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace plumora::bench {

namespace {

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

// A flag's value: after "--NAME=", or "true" for a bare "--NAME"; the last
// one given wins. Otherwise the environment variable NAME in capitals.
std::optional<std::string> FlagValue(int argc, char** argv, std::string_view name) {
    std::optional<std::string> value;
    const std::string bare = "--" + std::string(name);
    for (int i = 1; i < argc; ++i) {
        // The exact match and the check for '=' keep longer names out: for benchmark_color,
        // "--benchmark_color=no" gives "no", but "--benchmark_colors=no" is passed over.
        const std::string_view arg = argv[i];
        if (arg == bare)
            value = "true";
        else if (arg.size() > bare.size() && arg.substr(0, bare.size()) == bare && arg[bare.size()] == '=')
            value = std::string(arg.substr(bare.size() + 1));
    }
    if (value) return value;
    // Reached only without a flag, so the command line beats the environment; benchmark_color is
    // looked up as BENCHMARK_COLOR.
    std::string variable(name);
    for (char& c : variable) c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (const char* env = std::getenv(variable.c_str())) return std::string(env);
    return std::nullopt;
}

// Only these four words, in either case, mean false; other values count as true.
bool IsFalse(const std::string& value) {
    const std::string v = Lowered(value);
    return v == "false" || v == "no" || v == "off" || v == "0";
}

// Standard output is a terminal whose TERM names one that shows colour.
bool IsColourTerminal() {
    if (!isatty(STDOUT_FILENO)) return false;
    const char* term = std::getenv("TERM");
    if (!term || !*term) return false;
    const std::string_view t = term;
    constexpr std::array<std::string_view, 8> kColour = {"xterm", "screen", "tmux", "rxvt",
                                                         "linux", "vt100", "color", "ansi"};
    // A substring is enough, so "xterm-256color" matches through "xterm".
    return std::any_of(kColour.begin(), kColour.end(),
                       [&t](std::string_view name) { return t.find(name) != std::string_view::npos; });
}

}  // namespace

benchmark::ConsoleReporter::OutputOptions ConsoleOptionsFromFlags(int argc, char** argv) {
    using TReporter = benchmark::ConsoleReporter;
    int options = TReporter::OO_None;

    const std::string colour = FlagValue(argc, argv, "benchmark_color").value_or("auto");
    const bool withColour = Lowered(colour) == "auto" ? IsColourTerminal() : !IsFalse(colour);
    if (withColour) options |= TReporter::OO_Color;

    const auto tabular = FlagValue(argc, argv, "benchmark_counters_tabular");
    // A missing flag leaves the columns off, whereas a missing colour flag means auto.
    if (tabular && !IsFalse(*tabular)) options |= TReporter::OO_Tabular;
    return static_cast<TReporter::OutputOptions>(options);
}

}  // namespace plumora::bench
