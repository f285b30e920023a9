#pragma once

#include <string>

#include "icon.h"

namespace plumora {

// Writes the icon as a PNG file; throws std::runtime_error when it cannot.
void WriteIconPng(const TIconImage& icon, const std::string& path);

}  // namespace plumora
