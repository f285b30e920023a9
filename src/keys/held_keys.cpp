#include "held_keys.h"

#include <algorithm>

namespace plumora {

int THeldKeys::Press(uint32_t scanCode, int virtualKey) {
    if (scanCode == 0 || virtualKey == 0) return virtualKey;
    // A repeat keeps the virtual key of the first press.
    return Down_.try_emplace(scanCode, virtualKey).first->second;
}

int THeldKeys::Release(uint32_t scanCode, int virtualKey) {
    if (scanCode != 0) {
        const auto held = Down_.find(scanCode);
        if (held == Down_.end()) return virtualKey;  // went down before we looked
        virtualKey = held->second;
        Down_.erase(held);
    }
    return HeldByAnother(virtualKey) ? 0 : virtualKey;
}

bool THeldKeys::HeldByAnother(int virtualKey) const {
    return std::any_of(Down_.begin(), Down_.end(), [virtualKey](const auto& held) { return held.second == virtualKey; });
}

}  // namespace plumora
