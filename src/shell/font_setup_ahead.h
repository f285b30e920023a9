#pragma once

#include <thread>

namespace plumora {

// fontconfig's set-up (its configuration files and font caches read) on a
// thread of its own, from the start of the program, so that it is done or
// nearly done by the time the toolkit asks for its first font (the menu
// bar's), instead of that asking doing it all then. The toolkit's own call
// later finds fontconfig set up and goes on with it; nothing else changes.
class TFontSetupAhead {
public:
    TFontSetupAhead();
    // Waits for the set-up, if Wait has not.
    ~TFontSetupAhead();
    TFontSetupAhead(const TFontSetupAhead&) = delete;
    TFontSetupAhead& operator=(const TFontSetupAhead&) = delete;

    // Returns once fontconfig is set up: called before the first widget,
    // so that the toolkit does not set it up a second time meanwhile.
    void Wait();

private:
    std::thread Thread_;
};

}  // namespace plumora
