#pragma once

#include <thread>

namespace plumora {

// What the main window's construction asks the toolkit for first, set up
// on a thread of its own while the window's components are made: the
// toolkit's font list (read from fontconfig, for the menu bar's font) and
// its image-format plug-ins (loaded for the menu bar's one icon). Both are
// guarded by the toolkit's own locks, so the main thread, asking for them
// meanwhile, waits for what is not done yet; nothing else changes.
// Made once the application object exists.
class TToolkitSetUpAhead {
public:
    TToolkitSetUpAhead();
    // Waits for the set-up, if Wait has not.
    ~TToolkitSetUpAhead();
    TToolkitSetUpAhead(const TToolkitSetUpAhead&) = delete;
    TToolkitSetUpAhead& operator=(const TToolkitSetUpAhead&) = delete;

    // Returns once the set-up is done.
    void Wait();

private:
    std::thread Thread_;
};

}  // namespace plumora
