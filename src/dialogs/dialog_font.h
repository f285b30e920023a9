#pragma once

#include <QFont>

namespace plumora {

// The dialogs' sans-serif face at a height given in pixels, so that texts
// take the same room whatever the screen's dots per inch.
QFont DialogFont(int pixelSize);

}  // namespace plumora
