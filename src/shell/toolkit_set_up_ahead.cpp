#include "toolkit_set_up_ahead.h"

#include <QFontDatabase>
#include <QImageReader>

namespace plumora {

// Each call's answer is dropped: asking fills the toolkit's tables.
TToolkitSetUpAhead::TToolkitSetUpAhead()
    : TWorkAhead([] {
          (void)QFontDatabase::families();
          (void)QImageReader::supportedImageFormats();
      }) {}

}  // namespace plumora
