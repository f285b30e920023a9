/*
 * Runs the text commands of a trace session against a live game window: each line is split into
 * words, checked, and turned into key presses and timer ticks, a write into the shared GameState,
 * a new game or a line of JSON. The session hooks the host's timer, display and wave handlers, so
 * ticks, pictures and sounds reach it while the host runs. They gather in members until StateLine
 * or FrameLine reports them, and StateLine also empties the sound and message lists. Commands are
 * checked before they act, so a refused one changes nothing in the game.
 */
#include "trace_session.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>
#include <utility>

#include "actors.h"
#include "engine.h"
#include "game_components.h"
#include "json_writer.h"
#include "sha256.h"
#include "display.h"
#include "input.h"
#include "sound.h"
#include "timer.h"

namespace plumora::trace {

namespace {

// Virtual-key codes of the keys a KEYS letter holds down.
constexpr int kVkUp = 38, kVkDown = 40, kVkLeft = 37, kVkRight = 39, kVkSpace = 32;

// The most ticks one command may ask for.
constexpr long long kMaxTicksPerCommand = 1000000;

// Splits at runs of whitespace, so extra blanks and a carriage return at the line's end vanish. A
// blank line gives no words, and no word is ever empty.
std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole word must be the number: from_chars takes no leading blank or plus sign, the test
// against `end` refuses a tail as in "12x", and a number too big for long long comes back as an
// error instead of wrapping. Both bounds are allowed values.
std::optional<long long> ParseInt(const std::string& text, long long min, long long max) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
    return value;
}

// Yields exactly 0 or 1, because the game's flags are bytes and StateLine reports a flag as true
// only when it equals 1.
std::optional<uint8_t> ParseFlag(const std::string& text) {
    if (text == "true" || text == "1") return uint8_t{1};
    if (text == "false" || text == "0") return uint8_t{0};
    return std::nullopt;
}

// The keys that a KEYS word holds, or nothing for a bad word.
std::optional<std::vector<int>> KeysOf(const std::string& word) {
    // An empty word gives an empty list, not a failure; that is how a tick without KEYS runs with
    // no key held. Lower-case letters are refused.
    std::vector<int> keys;
    for (const char c : word) {
        switch (c) {
            case 'U': keys.push_back(kVkUp); break;
            case 'D': keys.push_back(kVkDown); break;
            case 'L': keys.push_back(kVkLeft); break;
            case 'R': keys.push_back(kVkRight); break;
            case 'F': keys.push_back(kVkSpace); break;
            default: return std::nullopt;
        }
    }
    return keys;
}

// Sprite is a copy of the handle taken when Actors() runs, so the list is built anew for each use.
// It can be null, which StateLine writes as an empty object.
struct TActorEntry {
    const char* Name;
    TImageSprite* Sprite;
};

// The ten handles in roster order.
std::vector<TActorEntry> Actors() {
    const TGameState& g = GameState;
    return {{"Bird", g.Bird},       {"Spider1", g.Spider1}, {"Dropping", g.Dropping},
            {"Star", g.Star},       {"Tiger1", g.Tiger1},   {"Tiger2", g.Tiger2},
            {"Worm1", g.Worm1},     {"Worm2", g.Worm2},     {"Worm3", g.Worm3},
            {"Spider2", g.Spider2}};
}

// A direction field and the steps the rules give it: the spiders climb and
// drop by 2 (the second starts at 0), the star turns by 1 on each axis
// (0 before its first aim), the worms crawl by 2.
struct TDirEntry {
    const char* Name;
    // Points into GameState, so Set writes and StateLine reads the game's own field through the
    // same table.
    int8_t* Field;
    // Checked by Set only; StateLine prints whatever value the field holds.
    std::vector<int> Values;
};

std::vector<TDirEntry> Directions() {
    TGameState& g = GameState;
    const std::vector<int> spider{-2, 0, 2}, star{-1, 0, 1}, worm{-2, 2};
    return {{"Spider1Dir", &g.Spider1Dir, spider}, {"Spider2Dir", &g.Spider2Dir, spider},
            {"StarDirX", &g.StarDirX, star},       {"StarDirY", &g.StarDirY, star},
            {"Worm1Dir", &g.Worm1Dir, worm},       {"Worm2Dir", &g.Worm2Dir, worm},
            {"Worm3Dir", &g.Worm3Dir, worm}};
}

// The range a counter can reach in play: the stages 1 to 4, the worms eaten
// 0 to 18 (the eighteenth wins and starts again). WinCount keeps its whole
// signed byte: the rules let it wrap.
constexpr int kFirstStage = 1, kLastStage = 4;
constexpr int kMostWormsEaten = 18;

// Calls f(name, stage, flag byte) for each of the 23 presence flags.
template <typename F>
void ForEachPresenceFlag(F&& f) {
    TGameState& g = GameState;
    auto each = [&f](const char* name, auto& flags) {
        // Each flag array brings its own stage range in First and Last. The counter is an int, so
        // the loop would end even if Last were 255. f gets the byte by reference, which lets Set
        // write to it.
        for (int s = flags.First; s <= flags.Last; ++s) f(name, s, flags[uint8_t(s)]);
    };
    each("Spider1Alive", g.Spider1Alive);
    each("Spider2Alive", g.Spider2Alive);
    each("Tiger1Alive", g.Tiger1Alive);
    each("Tiger2Alive", g.Tiger2Alive);
    each("Worm1Alive", g.Worm1Alive);
    each("Worm2Alive", g.Worm2Alive);
    each("Worm3Alive", g.Worm3Alive);
}

// Makes names such as Worm2Alive[3]. Set and StateLine share it, so a key printed under "alive"
// can be typed back after `set`.
std::string FlagKey(const char* name, int stage) {
    return std::string(name) + "[" + std::to_string(stage) + "]";
}

}  // namespace

// Going through the writer keeps the line valid JSON when the text repeats quotes from the
// command. Text() returns a reference into the temporary writer, so the result must be returned by
// value, as it is here.
std::string ErrorLine(const std::string& text) {
    return TJsonWriter().BeginObject().Key("error").String(text).EndObject().Text();
}

TTraceSession::TTraceSession(TGameComponents& host, std::function<void()> newGame)
    : Host_(host), NewGame_(std::move(newGame)) {
    // Count the ticks the timer really delivers.
    TDXTimer& timer = Host_.DXTimer1();
    // Save the host's handler before replacing it: in the other order the lambda would find itself
    // in HostOnTimer_ and call itself without end.
    HostOnTimer_ = timer.OnTimer;
    timer.OnTimer = [this](int lagCount) {
        ++Ticks_;
        if (HostOnTimer_) HostOnTimer_(lagCount);
    };
    // Keep each presented frame after the host has shown it.
    TDXDraw& draw = Host_.DXDraw1();
    HostOnPresent_ = draw.OnPresent;
    draw.OnPresent = [this](const TDirectDrawSurface& surface, const TSurfaceChanges& changes) {
        if (HostOnPresent_) HostOnPresent_(surface, changes);
        KeepPresented(surface, changes);
    };
    // No earlier wave handler is saved, unlike the two above; the destructor leaves this one
    // empty.
    Host_.DXWaveList1().OnPlayWave = [this](const TWaveCollectionItem& wave) {
        Sounds_.push_back(wave.Name);
    };
}

// The installed lambdas hold `this`, so they must be gone before the members are. The host must
// therefore outlive the session.
TTraceSession::~TTraceSession() {
    Host_.DXWaveList1().OnPlayWave = nullptr;
    Host_.DXDraw1().OnPresent = HostOnPresent_;
    Host_.DXTimer1().OnTimer = HostOnTimer_;
}

void TTraceSession::MessageShown(const std::string& text) { Messages_.push_back(text); }

// Holds all the lines until the command ends, so a long `ticks` belongs with the other overload,
// which passes each one on.
std::vector<std::string> TTraceSession::Execute(const std::string& line) {
    std::vector<std::string> lines;
    Execute(line, [&lines](const std::string& out) { lines.push_back(out); });
    return lines;
}

void TTraceSession::Execute(const std::string& line, const TLineSink& out) {
    const std::vector<std::string> words = SplitWords(line);
    // The empty test must come first, as words[0] does not exist for a blank line. Only the first
    // character counts, so "#note" is a comment too.
    if (words.empty() || words[0][0] == '#') return;
    const std::string& command = words[0];
    const auto fail = [&out](const std::string& text) { out(ErrorLine(text)); };

    if (command == "tick") {
        if (words.size() > 2) return fail("tick takes at most one KEYS word: " + line);
        return Tick(words.size() == 2 ? words[1] : std::string(), 1, out);
    }
    if (command == "ticks") {
        if (words.size() < 2 || words.size() > 3) return fail("usage: ticks N [KEYS]: " + line);
        // A count of 0 is valid and prints nothing, but the KEYS word is still checked: `ticks 0
        // X` gives an error line.
        const auto n = ParseInt(words[1], 0, kMaxTicksPerCommand);
        if (!n) return fail("bad tick count (0 to " + std::to_string(kMaxTicksPerCommand) + "): " + words[1]);
        return Tick(words.size() == 3 ? words[2] : std::string(), *n, out);
    }
    if (command == "set") {
        if (words.size() != 3) return fail("usage: set NAME VALUE: " + line);
        // An empty string means success, so a good `set` prints nothing.
        const std::string error = Set(words[1], words[2]);
        if (!error.empty()) fail(error);
        return;
    }
    if (command == "new") {
        if (words.size() != 1) return fail("new takes no argument: " + line);
        // Ticks_ is not reset here: the tick numbers run on across games.
        NewGame_();
        return;
    }
    if (command == "state") {
        if (words.size() != 1) return fail("state takes no argument: " + line);
        return out(StateLine());
    }
    if (command == "frame") {
        if (words.size() != 1) return fail("frame takes no argument: " + line);
        return out(FrameLine());
    }
    fail("unknown command: " + command);
}

void TTraceSession::Tick(const std::string& keysWord, long long count, const TLineSink& out) {
    // Checked before the first tick, so a bad letter anywhere in the word means that no tick runs.
    const auto keys = KeysOf(keysWord);
    if (!keys) return out(ErrorLine("bad KEYS (letters U, D, L, R, F): " + keysWord));
    TDXInput& input = Host_.DXInput1();
    // Keys go down and up again around each Fire, so none stays held for a later command. `ticks 3
    // RF` does this three times and prints three lines. A line comes out for each pass, while its
    // "tick" number rises only if the timer really called its handler.
    for (long long i = 0; i < count; ++i) {
        for (const int vk : *keys) input.SetKeyDown(vk, true);
        Host_.DXTimer1().Fire();
        for (const int vk : *keys) input.SetKeyDown(vk, false);
        out(StateLine());
    }
}

// Returns an empty string on success, else the error text. Dotted names are tried first, then the
// single fields, the directions and the presence flags; each value is parsed before anything is
// written.
std::string TTraceSession::Set(const std::string& name, const std::string& value) {
    TGameState& g = GameState;

    // Actor positions: Bird.X, Worm2.Y, ...
    if (const auto dot = name.find('.'); dot != std::string::npos) {
        // Split at the first dot: "Bird.X" gives "Bird" and "X", while "Bird.X.Y" gives the field
        // "X.Y" and is refused below.
        const std::string handle = name.substr(0, dot);
        const std::string field = name.substr(dot + 1);
        for (const TActorEntry& actor : Actors()) {
            if (handle != actor.Name) continue;
            if (field != "X" && field != "Y") return "unknown field: " + name;
            const auto v = ParseNumber(value);
            if (!v) return "bad value for " + name + ": " + value;
            (field == "X" ? actor.Sprite->X : actor.Sprite->Y) = *v;
            return {};
        }
        return "unknown name: " + name;
    }

    if (name == "Stage") {
        const auto v = ParseInt(value, kFirstStage, kLastStage);
        if (!v) return "bad value for Stage (1 to 4): " + value;
        // The range check above makes this narrowing lossless; the same holds for the other casts
        // in this method.
        g.Stage = uint8_t(*v);
        return {};
    }
    if (name == "WormsEaten") {
        const auto v = ParseInt(value, 0, kMostWormsEaten);
        if (!v) return "bad value for WormsEaten (0 to 18): " + value;
        g.WormsEaten = int8_t(*v);
        return {};
    }
    if (name == "WinCount") {
        const auto v = ParseInt(value, -128, 127);
        if (!v) return "bad value for WinCount: " + value;
        g.WinCount = int8_t(*v);
        return {};
    }
    if (name == "StarHunting" || name == "DroppingFalling") {
        const auto v = ParseFlag(value);
        if (!v) return "bad value for " + name + ": " + value;
        (name == "StarHunting" ? g.StarHunting : g.DroppingFalling) = *v;
        return {};
    }
    for (const TDirEntry& dir : Directions()) {
        if (name != dir.Name) continue;
        const auto v = ParseInt(value, -128, 127);
        // The value must be one of the listed steps, not just lie between them. `set Worm1Dir 0`
        // fails with "bad value for Worm1Dir (-2, 2): 0", though 0 is accepted for a spider.
        if (!v || std::find(dir.Values.begin(), dir.Values.end(), int(*v)) == dir.Values.end()) {
            std::string allowed;
            for (const int step : dir.Values) allowed += (allowed.empty() ? "" : ", ") + std::to_string(step);
            return "bad value for " + name + " (" + allowed + "): " + value;
        }
        *dir.Field = int8_t(*v);
        return {};
    }

    // The search compares whole keys, so "Worm2Alive[03]" matches nothing. The pointer stays good
    // after the loop because the byte lives in GameState.
    uint8_t* flag = nullptr;
    ForEachPresenceFlag([&](const char* flagName, int stage, uint8_t& byte) {
        if (name == FlagKey(flagName, stage)) flag = &byte;
    });
    if (flag) {
        const auto v = ParseFlag(value);
        if (!v) return "bad value for " + name + ": " + value;
        *flag = *v;
        return {};
    }
    return "unknown name: " + name;
}

// The display reports only what changed since the frame before, so the copy is complete only if
// each presented frame passes through here.
void TTraceSession::KeepPresented(const TDirectDrawSurface& surface, const TSurfaceChanges& changes) {
    const int width = surface.Width(), height = surface.Height();
    const bool sameSize = width == PresentedWidth_ && height == PresentedHeight_;
    if (!sameSize) {
        PresentedWidth_ = width;
        PresentedHeight_ = height;
        // Pixels are found by y * width + x, so a copy made for another width cannot be kept.
        Presented_.assign(size_t(width) * size_t(height), 0);
    }
    // Right and Bottom are exclusive. With width 640, a rectangle from Left 2 to Right 5 fills
    // indexes 642 to 644 for row 1.
    const auto copy = [&](const TRect& r) {
        for (int y = r.Top; y < r.Bottom; ++y) {
            const uint32_t* from = surface.Row32(y);
            std::copy(from + r.Left, from + r.Right, Presented_.begin() + ptrdiff_t(y) * width + r.Left);
        }
    };
    // After a size change the buffer holds only zeros, so the changed rectangles alone would leave
    // the rest black.
    if (!sameSize || changes.All()) return copy(surface.ClientRect());
    // Clipping keeps each row copy within its own row of the buffer.
    for (const TRect& r : changes.Rects()) copy(ClippedTo(r, width, height));
}

std::string TTraceSession::FrameLine() {
    TDXDraw& draw = Host_.DXDraw1();
    const bool shown = !Presented_.empty();
    const int width = shown ? PresentedWidth_ : draw.SurfaceWidth;
    const int height = shown ? PresentedHeight_ : draw.SurfaceHeight;
    TSha256 sha;
    // One row is reused for the whole picture: the hash takes its input in pieces, and the digest
    // is the same as for one block.
    std::vector<uint8_t> row(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The mask clears the top byte, so whatever the surface keeps there cannot alter the
            // digest.
            const uint32_t pixel = shown ? Presented_[size_t(y) * size_t(width) + size_t(x)] & 0x00FFFFFF : 0;
            // Shifting fixes the byte order on any machine: 0x00112233 is fed as 33 22 11 00.
            for (int b = 0; b < 4; ++b) row[size_t(x) * 4 + size_t(b)] = uint8_t(pixel >> (8 * b));
        }
        sha.Update(row.data(), row.size());
    }
    TJsonWriter json;
    json.BeginObject().Key("frame").Int(Ticks_).Key("sha256").String(HexOf(sha.Finish())).EndObject();
    return json.Text();
}

// Reading has an effect: the messages and sounds are handed over once, so a second `state`
// straight after shows both lists empty. FrameLine leaves them alone.
std::string TTraceSession::StateLine() {
    const TGameState& g = GameState;
    TJsonWriter json;
    json.BeginObject();
    json.Key("tick").Int(Ticks_);
    json.Key("Stage").Int(g.Stage);
    json.Key("WormsEaten").Int(g.WormsEaten);
    json.Key("WinCount").Int(g.WinCount);
    json.Key("StarHunting").Bool(g.StarHunting == 1);
    json.Key("DroppingFalling").Bool(g.DroppingFalling == 1);
    json.Key("timer").Bool(Host_.DXTimer1().Enabled());

    json.Key("dirs").BeginObject();
    for (const TDirEntry& dir : Directions()) json.Key(dir.Name).Int(*dir.Field);
    json.EndObject();

    json.Key("alive").BeginObject();
    ForEachPresenceFlag([&json](const char* name, int stage, uint8_t& byte) {
        json.Key(FlagKey(name, stage)).Bool(byte == 1);
    });
    json.EndObject();

    json.Key("actors").BeginObject();
    for (const TActorEntry& actor : Actors()) {
        json.Key(actor.Name).BeginObject();
        // A null handle keeps its key with an empty object, so the set of actor names is the same
        // in each line.
        if (actor.Sprite) {
            json.Key("X").Double(actor.Sprite->X);
            json.Key("Y").Double(actor.Sprite->Y);
            json.Key("Visible").Bool(actor.Sprite->Visible);
            json.Key("Picture");
            if (actor.Sprite->Picture)
                json.String(actor.Sprite->Picture->Name);
            else
                json.Null();
            json.Key("Pattern").Int(actor.Sprite->CurrentPattern());
        }
        json.EndObject();
    }
    json.EndObject();

    json.Key("messages").BeginArray();
    for (const std::string& m : Messages_) json.String(m);
    json.EndArray();
    json.Key("sounds").BeginArray();
    for (const std::string& s : Sounds_) json.String(s);
    json.EndArray();
    json.EndObject();

    // Clear only after both lists are written above; what arrives from here on belongs to the next
    // line.
    Messages_.clear();
    Sounds_.clear();
    return json.Text();
}

}  // namespace plumora::trace
