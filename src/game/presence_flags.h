#pragma once

#include <array>
#include <cstdint>

namespace plumora {

// The presence flags of one actor: one byte per stage on which the actor
// lives, from FirstStage to stage 4. A flag holds 1 while the actor takes part
// in that stage and 0 once it was eaten or hit there. A stage below
// FirstStage has no flag at all: the actor is never present there, and
// clearing "its flag" does nothing.
template <uint8_t FirstStage>
class TPresenceFlags {
public:
    static constexpr uint8_t First = FirstStage;
    static constexpr uint8_t Last = 4;
    static constexpr int Count = Last - First + 1;

    static constexpr bool Exists(uint8_t stage) { return stage >= First && stage <= Last; }

    // The flag of a stage that has one; asking for another stage is a
    // programming error.
    uint8_t& operator[](uint8_t stage) { return Flags_.at(stage - First); }
    uint8_t operator[](uint8_t stage) const { return Flags_.at(stage - First); }

    // Whether the flag of `stage` exists and holds exactly 1.
    bool IsSet(uint8_t stage) const { return Exists(stage) && Flags_[stage - First] == 1; }

    void Clear(uint8_t stage) {
        if (Exists(stage)) Flags_[stage - First] = 0;
    }
    void SetAll() { Flags_.fill(1); }

private:
    std::array<uint8_t, Count> Flags_{};
};

// Where an actor stands on a stage: never present there (no flag), active
// (flag set), parked (flag clear). NoStage for a stage outside 1..4, on which
// an actor's Step does nothing.
enum class TStagePresence { NoStage, NeverPresent, Active, Parked };

template <uint8_t FirstStage>
TStagePresence PresenceOn(const TPresenceFlags<FirstStage>& flags, uint8_t stage) {
    if (stage < 1 || stage > 4) return TStagePresence::NoStage;
    if (!flags.Exists(stage)) return TStagePresence::NeverPresent;
    return flags[stage] == 1 ? TStagePresence::Active : TStagePresence::Parked;
}

}  // namespace plumora
