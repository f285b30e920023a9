#include "font_setup_ahead.h"

#include <fontconfig/fontconfig.h>

namespace plumora {

// FcInit loads the default configuration once per process (an atomic swap
// guards it); a later FcInit returns at once.
TFontSetupAhead::TFontSetupAhead() : TWorkAhead([] { FcInit(); }) {}

}  // namespace plumora
