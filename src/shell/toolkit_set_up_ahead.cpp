#include "toolkit_set_up_ahead.h"

#include <QFontDatabase>
#include <QImageReader>

namespace plumora {

// Each call's answer is dropped: asking fills the toolkit's tables.
TToolkitSetUpAhead::TToolkitSetUpAhead()
    : Thread_([] {
          (void)QFontDatabase::families();
          (void)QImageReader::supportedImageFormats();
      }) {}

TToolkitSetUpAhead::~TToolkitSetUpAhead() { Wait(); }

void TToolkitSetUpAhead::Wait() {
    if (Thread_.joinable()) Thread_.join();
}

}  // namespace plumora
