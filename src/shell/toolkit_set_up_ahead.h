#pragma once

#include "work_ahead.h"

namespace plumora {

// What the main window's construction asks the toolkit for first, set up
// on a thread of its own while the window's components are made: the
// toolkit's font list (read from fontconfig, for the menu bar's font) and
// its image-format plug-ins (loaded for the menu bar's one icon). Both are
// guarded by the toolkit's own locks, so the main thread, asking for them
// meanwhile, waits for what is not done yet; nothing else changes.
// Made once the application object exists.
class TToolkitSetUpAhead : public TWorkAhead {
public:
    TToolkitSetUpAhead();
};

}  // namespace plumora
