/*
 * Checks that the bird icon is drawn at exactly the listed sizes, as four bytes a pixel with alpha
 * either 0 or 255, and that another size throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "icon.h"

namespace plumora {
namespace {

TEST(BirdIcon, IsDrawnAtEveryIconSizeWithHardEdgedAlpha) {
    const auto sizes = BirdIconSizes();
    ASSERT_EQ(std::vector<int>(sizes.begin(), sizes.end()), (std::vector<int>{16, 32, 48, 64, 128, 256}));
    for (int size : sizes) {
        SCOPED_TRACE(size);
        const TIconImage icon = BirdIconBitmap(size);
        EXPECT_EQ(icon.Size, size);
        ASSERT_EQ(icon.Rgba.size(), size_t(size) * size * 4);
        int opaque = 0, other = 0;
        // Alpha is the fourth byte of each pixel.
        for (size_t i = 3; i < icon.Rgba.size(); i += 4) {
            opaque += icon.Rgba[i] == 255;
            other += icon.Rgba[i] != 0 && icon.Rgba[i] != 255;
        }
        EXPECT_EQ(other, 0);
        // The bird fills a good part of the square, and the corners are clear.
        EXPECT_GT(opaque, size * size / 4);
        // With the check above, a 16-pixel icon must have from 65 to 229 opaque pixels out of 256.
        EXPECT_LT(opaque, size * size * 9 / 10);
        EXPECT_EQ(icon.Rgba[3], 0);
        EXPECT_EQ(icon.Rgba[icon.Rgba.size() - 1], 0);
    }
}

TEST(BirdIcon, OtherSizesAreRefused) {
    for (int size : {0, 15, 24, 512, -16}) EXPECT_THROW(BirdIconBitmap(size), std::invalid_argument) << size;
}

}  // namespace
}  // namespace plumora
