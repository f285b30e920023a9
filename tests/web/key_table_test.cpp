// The page's key table: KeyboardEvent.code to the desktop's virtual keys.
#include "key_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "input.h"

namespace plumora {
namespace {

struct TKeyCase {
    const char* Code;
    int VirtualKey;
};

// Every key the desktop's table knows, by the name a page sees.
const TKeyCase kKnownKeys[] = {
    {"KeyA", 'A'},         {"KeyH", 'H'},          {"KeyJ", 'J'},          {"KeyK", 'K'},
    {"KeyL", 'L'},         {"KeyX", 'X'},          {"KeyZ", 'Z'},          {"Digit0", '0'},
    {"Digit9", '9'},       {"Numpad0", 96},        {"Numpad2", 98},        {"Numpad4", 100},
    {"Numpad6", 102},      {"Numpad8", 104},       {"Numpad9", 105},       {"NumpadMultiply", 106},
    {"NumpadAdd", 107},    {"NumpadSubtract", 109}, {"NumpadDecimal", 110}, {"NumpadComma", 110},
    {"NumpadDivide", 111}, {"NumpadEnter", 13},    {"Enter", 13},          {"Space", 32},
    {"ArrowLeft", 37},     {"ArrowUp", 38},        {"ArrowRight", 39},     {"ArrowDown", 40},
    {"ShiftLeft", 16},     {"ShiftRight", 16},     {"ControlLeft", 17},    {"ControlRight", 17},
    {"AltLeft", 18},       {"AltRight", 18},       {"Pause", 19},          {"CapsLock", 20},
    {"Escape", 27},        {"Backspace", 8},       {"Tab", 9},             {"PageUp", 33},
    {"PageDown", 34},      {"End", 35},            {"Home", 36},           {"Insert", 45},
    {"Delete", 46},        {"F1", 112},            {"F2", 113},            {"F9", 120},
    {"F10", 121},          {"F11", 122},           {"F12", 123},
};

TEST(KeyTableTest, KnownKeysGiveTheDesktopsVirtualKeys) {
    for (const TKeyCase& c : kKnownKeys) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(VirtualKeyOfCode(c.Code), c.VirtualKey);
        EXPECT_NE(KeyIdOfCode(c.Code), 0);
    }
}

TEST(KeyTableTest, OtherNamesGiveNothing) {
    // Near misses of the patterns the table reads, and keys it leaves out.
    for (const char* code : {"", "Key", "KeyAA", "Keya", "keyA", "Digit", "Digit10", "Numpad", "Numpad10",
                             "NumpadEqual", "F0", "F13", "F1 ", " F1", "MetaLeft", "ContextMenu",
                             "IntlBackslash", "Minus", "Unidentified", "ArrowUP"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(VirtualKeyOfCode(code), 0);
        EXPECT_EQ(KeyIdOfCode(code), 0);
    }
}

TEST(KeyTableTest, EveryPhysicalKeyHasItsOwnId) {
    // Keys that share a virtual key (the two Shifts, the two Enters) must
    // still be told apart, so that letting go of one does not lift the
    // other; so must everything else.
    std::vector<std::string> codes;
    for (char c = 'A'; c <= 'Z'; ++c) codes.push_back(std::string("Key") + c);
    for (char c = '0'; c <= '9'; ++c) {
        codes.push_back(std::string("Digit") + c);
        codes.push_back(std::string("Numpad") + c);
    }
    for (const TKeyCase& c : kKnownKeys) codes.push_back(c.Code);
    std::set<std::string> distinctCodes(codes.begin(), codes.end());
    std::set<int> ids;
    for (const std::string& code : distinctCodes) {
        SCOPED_TRACE(code);
        const int id = KeyIdOfCode(code);
        EXPECT_GT(id, 0);
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " given twice";
    }
}

TEST(KeyTableTest, EveryBoundKeyCanBePressed) {
    // The game's bindings (arrows, K/J/H/L, keypad 8/2/4/6, Z/Space,
    // X/Enter, Shift, F2) each come from some key of the page.
    std::set<int> reachable;
    std::vector<std::string> codes;
    for (char c = 'A'; c <= 'Z'; ++c) codes.push_back(std::string("Key") + c);
    for (char c = '0'; c <= '9'; ++c) codes.push_back(std::string("Numpad") + c);
    for (const TKeyCase& c : kKnownKeys) codes.push_back(c.Code);
    for (const std::string& code : codes) reachable.insert(VirtualKeyOfCode(code));
    for (const auto& keys : DefaultKeyAssigns())
        for (const uint8_t key : keys)
            if (key != 0) {
                EXPECT_TRUE(reachable.count(key)) << "virtual key " << int(key);
            }
}

}  // namespace
}  // namespace plumora
