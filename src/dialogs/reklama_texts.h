#pragma once

#include <QStringList>

namespace plumora {

// The six lines of the Advertisement dialog's memo.
QStringList AdvertisementText();

}  // namespace plumora
