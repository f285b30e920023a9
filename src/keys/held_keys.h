#pragma once

#include <cstdint>
#include <map>

namespace plumora {

// The virtual key each physical key went down as. The desktop maps a key's
// release with the modifiers of that moment (Shift or Num Lock changed
// meanwhile turns keypad 2 into Down), so a release is matched to its press
// by the physical key, the native scan code, and lifts the virtual key that
// went down. Scan code 0 (no native key) matches by the virtual key itself.
class THeldKeys {
public:
    // A press (or its auto-repeat) of physical key `scanCode`, mapped to
    // `virtualKey` now; gives the virtual key the key is held as.
    int Press(uint32_t scanCode, int virtualKey);
    // The release of physical key `scanCode`; gives the virtual key to lift,
    // or 0 when another held key still holds that virtual key down.
    int Release(uint32_t scanCode, int virtualKey);
    // Forgets every held key.
    void Clear() { Down_.clear(); }

private:
    bool HeldByAnother(int virtualKey) const;

    std::map<uint32_t, int> Down_;
};

}  // namespace plumora
