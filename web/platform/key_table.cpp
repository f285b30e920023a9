/*
 * Maps the browser's key codes to virtual keys and to small ids. Both lookups try the three
 * single-character families first, then search the table of named keys from the top, and both give
 * 0 for a code found in neither. The two stay in step because they use the same prefixes and the
 * same table.
 */
#include "key_table.h"

#include <iterator>

namespace plumora {

namespace {

struct TKeyName {
    std::string_view Code;
    int VirtualKey;
};

// The position in this table is part of a key's id, so inserting or moving an entry renumbers the
// ones after it. Left and right Shift share a virtual key but have the ids 51 and 52, which lets
// one be released while the other is still held.
constexpr TKeyName kNamedKeys[] = {
    {"Backspace", vk::Back},
    {"Tab", vk::Tab},
    {"Enter", vk::Return},
    {"NumpadEnter", vk::Return},
    {"ShiftLeft", vk::Shift},
    {"ShiftRight", vk::Shift},
    {"ControlLeft", vk::Control},
    {"ControlRight", vk::Control},
    {"AltLeft", vk::Menu},
    {"AltRight", vk::Menu},
    {"Pause", vk::Pause},
    {"CapsLock", vk::Capital},
    {"Escape", vk::Escape},
    {"Space", vk::Space},
    {"PageUp", vk::Prior},
    {"PageDown", vk::Next},
    {"End", vk::End},
    {"Home", vk::Home},
    {"ArrowLeft", vk::Left},
    {"ArrowUp", vk::Up},
    {"ArrowRight", vk::Right},
    {"ArrowDown", vk::Down},
    {"Insert", vk::Insert},
    {"Delete", vk::Delete},
    {"NumpadMultiply", vk::Multiply},
    {"NumpadAdd", vk::Add},
    {"NumpadSubtract", vk::Subtract},
    {"NumpadDecimal", vk::Decimal},
    {"NumpadComma", vk::Decimal},
    {"NumpadDivide", vk::Divide},
    {"F1", vk::F1},
    {"F2", vk::F1 + 1},
    {"F3", vk::F1 + 2},
    {"F4", vk::F1 + 3},
    {"F5", vk::F1 + 4},
    {"F6", vk::F1 + 5},
    {"F7", vk::F1 + 6},
    {"F8", vk::F1 + 7},
    {"F9", vk::F1 + 8},
    {"F10", vk::F1 + 9},
    {"F11", vk::F1 + 10},
    {"F12", vk::F1 + 11},
};

// "KeyA".."KeyZ", "Digit0".."Digit9" and "Numpad0".."Numpad9": the offset
// of the one character after the prefix, or -1.
int SuffixIndex(std::string_view code, std::string_view prefix, char first, char last) {
    // The length check lets "Numpad8" through with offset 8 but turns away "NumpadAdd", which is
    // left for the table.
    if (code.size() != prefix.size() + 1 || code.substr(0, prefix.size()) != prefix) return -1;
    const char c = code.back();
    return c >= first && c <= last ? c - first : -1;
}

// Ids: letters 1..26, digits 27..36, keypad digits 37..46, then the named
// keys in table order.
constexpr int kLetterIds = 1, kDigitIds = 27, kKeypadIds = 37, kNamedIds = 47;

}  // namespace

// "KeyC" gives 3, "Digit0" 27, "Numpad8" 45 and "Backspace", the first named key, 47.
int KeyIdOfCode(std::string_view code) {
    if (const int i = SuffixIndex(code, "Key", 'A', 'Z'); i >= 0) return kLetterIds + i;
    if (const int i = SuffixIndex(code, "Digit", '0', '9'); i >= 0) return kDigitIds + i;
    if (const int i = SuffixIndex(code, "Numpad", '0', '9'); i >= 0) return kKeypadIds + i;
    for (size_t i = 0; i < std::size(kNamedKeys); ++i)
        if (kNamedKeys[i].Code == code) return kNamedIds + int(i);
    return 0;
}

// Letters and digits have their ASCII capitals and digits as virtual keys, so "KeyC" gives 'C'.
int VirtualKeyOfCode(std::string_view code) {
    if (const int i = SuffixIndex(code, "Key", 'A', 'Z'); i >= 0) return 'A' + i;
    if (const int i = SuffixIndex(code, "Digit", '0', '9'); i >= 0) return '0' + i;
    if (const int i = SuffixIndex(code, "Numpad", '0', '9'); i >= 0) return vk::Numpad0 + i;
    for (const TKeyName& key : kNamedKeys)
        if (key.Code == code) return key.VirtualKey;
    return 0;
}

}  // namespace plumora
