// The toolkit's font list and image-format plug-ins set up on a thread
// while the main thread goes on: the thread is waited for however its owner
// ends, and the main thread then finds both ready for use.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>

#include "catalogue.h"
#include "toolkit_set_up_ahead.h"

namespace plumora {
namespace {

TEST(ToolkitSetUpAhead, TheThreadIsWaitedForWhereverItsOwnerEnds) {
    struct TCase {
        const char* Name;
        int Waits;  // Wait calls before the owner ends
    };
    for (const TCase& c : {TCase{"ended without waiting", 0}, TCase{"waited once", 1}, TCase{"waited twice", 2}}) {
        SCOPED_TRACE(c.Name);
        {
            TToolkitSetUpAhead ahead;
            for (int i = 0; i < c.Waits; ++i) ahead.Wait();
        }
        EXPECT_FALSE(QFontDatabase::families().isEmpty());
    }
}

TEST(ToolkitSetUpAhead, TheMainThreadReadsImagesAndFontsAfterwards) {
    {
        TToolkitSetUpAhead ahead;
        // Asked meanwhile from here, as the main window's menu bar does.
        EXPECT_FALSE(QFontDatabase::families().isEmpty());
    }
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("bmp"));
    // The plug-ins loaded on the other thread serve this one: a picture
    // read with its format found from its bytes.
    const auto bytes = AdvertisementBitmap();
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    const QImage picture = reader.read();
    EXPECT_EQ(picture.size(), QSize(300, 197));
}

}  // namespace
}  // namespace plumora
