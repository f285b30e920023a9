#pragma once

#include "work_ahead.h"

namespace plumora {

// fontconfig's set-up (its configuration files and font caches read) on a
// thread of its own, from the start of the program, so that it is done or
// nearly done by the time the toolkit asks for its first font (the menu
// bar's), instead of that asking doing it all then. The toolkit's own call
// later finds fontconfig set up and goes on with it; nothing else changes.
// Wait (returns once fontconfig is set up) is called before the first
// widget, so that the toolkit does not set it up a second time meanwhile.
class TFontSetupAhead : public TWorkAhead {
public:
    TFontSetupAhead();
};

}  // namespace plumora
