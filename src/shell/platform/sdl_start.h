#pragma once

namespace plumora {

// When a desktop device loads SDL and starts its subsystem: as it is made,
// or later, off the caller's thread, so that the first frame does not wait
// for it.
enum class TSdlStart { Now, Later };

}  // namespace plumora
