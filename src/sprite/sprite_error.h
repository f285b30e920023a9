#pragma once

#include <stdexcept>

namespace plumora {

// A misuse of the sprite tree, such as asking a leaf for a child.
class ESpriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An index outside a list that exists.
class EListError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

}  // namespace plumora
