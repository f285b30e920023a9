#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "catalogue.h"
#include "image_list.h"

namespace plumora {

// The image list filled by LoadImageCatalogue, loaded once for a test suite.
class LoadedCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Images_ = std::make_unique<TDXImageList>();
        LoadImageCatalogue(*Images_);
    }
    static void TearDownTestSuite() { Images_.reset(); }

    static const TDXImageList& Images() { return *Images_; }
    static const TPictureCollectionItem& Item(const char* name) { return Images_->FindImage(name); }

private:
    static inline std::unique_ptr<TDXImageList> Images_;
};

// Squared distance between two colours.
inline int ColourDistanceSquared(TColor a, TColor b) {
    const int dr = RedOf(a) - RedOf(b), dg = GreenOf(a) - GreenOf(b), db = BlueOf(a) - BlueOf(b);
    return dr * dr + dg * dg + db * db;
}

}  // namespace plumora
