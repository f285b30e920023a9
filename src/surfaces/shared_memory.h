#pragma once

#include <cstddef>
#include <cstdint>

namespace plumora {

// Zero-filled memory that another process can map as well: the display's
// back surface lies in it, so that the X server reads each frame where it
// was drawn instead of from a copy. On Linux it is an anonymous memory file,
// handed over as a descriptor; elsewhere (the browser build), or where the
// system refuses one, it is plain memory that cannot be handed over.
class TSharedMemory {
public:
    // Throws std::bad_alloc when there is no memory for it.
    explicit TSharedMemory(size_t bytes);
    ~TSharedMemory();
    TSharedMemory(const TSharedMemory&) = delete;
    TSharedMemory& operator=(const TSharedMemory&) = delete;

    uint8_t* Data() { return Data_; }
    const uint8_t* Data() const { return Data_; }
    size_t Size() const { return Size_; }
    // A number no other memory of this process has had: tells this memory
    // from a later one at the same address.
    uint64_t Serial() const { return Serial_; }
    // Whether NewHandle gives one.
    bool Shareable() const { return File_ >= 0; }
    // A new descriptor of the memory, which the caller then owns (and
    // closes, or hands on); -1 when it cannot be shared.
    int NewHandle() const;

private:
    uint8_t* Data_ = nullptr;
    size_t Size_ = 0;
    int File_ = -1;  // the memory file, while there is one
    uint64_t Serial_;
};

}  // namespace plumora
