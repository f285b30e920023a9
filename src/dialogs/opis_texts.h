#pragma once

#include <QStringList>

namespace plumora {

// The three pages of the description dialog, one string per memo line.
QStringList DescriptionText();   // "Description"
QStringList ControlText();       // "Control"
QStringList MySoftwareText();    // "My Software"

}  // namespace plumora
