// fontconfig set up on a thread ahead of the toolkit: the set-up is the
// process's own one, which the toolkit's fonts then come through, and the
// thread is waited for however the set-up's owner ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include <fontconfig/fontconfig.h>

#include "font_setup_ahead.h"

namespace plumora {
namespace {

// Whether fontconfig's current configuration knows the system's fonts.
::testing::AssertionResult FontconfigIsSetUp() {
    FcConfig* config = FcConfigGetCurrent();
    if (!config) return ::testing::AssertionFailure() << "no current configuration";
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    if (!fonts || fonts->nfont == 0) return ::testing::AssertionFailure() << "the configuration has no fonts";
    return ::testing::AssertionSuccess() << fonts->nfont << " fonts";
}

TEST(FontSetupAhead, TheSetUpIsDoneWhereverItsOwnerEnds) {
    struct TCase {
        const char* Name;
        int Waits;  // Wait calls before the owner ends
    };
    for (const TCase& c : {TCase{"ended without waiting", 0}, TCase{"waited once", 1}, TCase{"waited twice", 2}}) {
        SCOPED_TRACE(c.Name);
        {
            TFontSetupAhead ahead;
            for (int i = 0; i < c.Waits; ++i) ahead.Wait();
        }
        EXPECT_TRUE(FontconfigIsSetUp());
    }
}

TEST(FontSetupAhead, TheToolkitsFontsComeThroughTheSetUp) {
    TFontSetupAhead ahead;
    ahead.Wait();
    ASSERT_TRUE(FontconfigIsSetUp());
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    const QFontInfo menuFont(QApplication::font("QMenuBar"));
    EXPECT_FALSE(menuFont.family().isEmpty());
    EXPECT_GT(menuFont.pixelSize(), 0);
}

}  // namespace
}  // namespace plumora
