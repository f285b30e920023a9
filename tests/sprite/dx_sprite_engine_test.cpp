// The sprite engine component and its link to the display.

#include "dx_sprite_engine.h"

#include <gtest/gtest.h>

#include <memory>

#include "image_sprite.h"
#include "test_pictures.h"
#include "test_sprites.h"

namespace plumora {
namespace {

using test::Filter;
using test::LoadPicture;
using test::TEventLog;
using test::TLoggingImageSprite;

// The members are destroyed in reverse order: Component goes first, while the Display it may be
// linked to and the Log its sprites write to still exist. Actor belongs to the engine's tree and
// is not deleted here.
class DXSpriteEngineTest : public ::testing::Test {
protected:
    DXSpriteEngineTest() {
        Actor = new TLoggingImageSprite(Component.Engine(), "actor", &Log);
        Actor->Width = Actor->Height = 10;
    }

    TEventLog Log;
    TDXDraw Display;
    TDXSpriteEngine Component;
    TLoggingImageSprite* Actor;
};

TEST_F(DXSpriteEngineTest, EngineIsAParentlessRoot) {
    ASSERT_NE(Component.Engine(), nullptr);
    EXPECT_EQ(Component.Engine()->Parent(), nullptr);
    // The root reports no engine although it is one itself; only sprites below it return it.
    // SpriteCount likewise leaves the root out and counts just the actor.
    EXPECT_EQ(Component.Engine()->Engine(), nullptr);
    EXPECT_EQ(Actor->Engine(), Component.Engine());
    EXPECT_EQ(Component.Engine()->SpriteCount, 1);
    EXPECT_EQ(Component.DXDraw(), nullptr);
}

TEST_F(DXSpriteEngineTest, DrawsOnlyWhileTheDisplayIsUp) {
    TSpriteEngine& engine = *Component.Engine();
    // A marker value: a frame that is really drawn replaces it with the number of sprites drawn,
    // so an unchanged 7 proves that the engine was not run.
    engine.DrawnCount = 7;

    Component.DrawAll();  // no display at all
    EXPECT_EQ(engine.DrawnCount, 7);

    Component.SetDXDraw(&Display);
    Component.DrawAll();  // display down
    EXPECT_EQ(engine.DrawnCount, 7);
    EXPECT_EQ(engine.TargetSurface, nullptr);
    EXPECT_TRUE(Filter(Log, "render ").empty());

    // Nothing is called on the component here. The display itself tells its linked component that
    // the surface is there, and the engine takes its target and size from that.
    Display.StartDisplay();
    EXPECT_EQ(engine.TargetSurface, Display.Surface());
    EXPECT_EQ(engine.TargetRect, (TRect{0, 0, 632, 431}));
    EXPECT_EQ(engine.Width, 632);
    EXPECT_EQ(engine.Height, 431);
    Component.DrawAll();
    EXPECT_EQ(engine.DrawnCount, 1);
    EXPECT_EQ(Filter(Log, "render ").size(), 1u);

    Display.StopDisplay();
    EXPECT_EQ(engine.TargetSurface, nullptr);
    EXPECT_EQ(engine.TargetRect, (TRect{0, 0, 632, 431})) << "kept after the surface went";
    engine.DrawnCount = 5;
    Component.DrawAll();
    EXPECT_EQ(engine.DrawnCount, 5);
    EXPECT_EQ(Filter(Log, "render ").size(), 1u);
}

TEST_F(DXSpriteEngineTest, LinkingToADisplayThatIsUpAttachesAtOnce) {
    Display.StartDisplay();
    // The display started before the link was made, so no start notice will follow and linking has
    // to attach the surface itself.
    Component.SetDXDraw(&Display);
    EXPECT_EQ(Component.Engine()->TargetSurface, Display.Surface());

    // Restarting (as the full-screen switch does) attaches the new surface.
    Display.StartDisplay();
    EXPECT_EQ(Component.Engine()->TargetSurface, Display.Surface());
    // Without this check, the comparison above would also pass with both pointers null.
    ASSERT_NE(Display.Surface(), nullptr);

    // Unlinking from a display that is up detaches the surface.
    Component.SetDXDraw(nullptr);
    EXPECT_EQ(Component.Engine()->TargetSurface, nullptr);
    EXPECT_EQ(Component.DXDraw(), nullptr);
}

TEST_F(DXSpriteEngineTest, SwitchingDisplaysLeavesTheOldOneAlone) {
    TDXDraw other;
    Display.StartDisplay();
    other.StartDisplay();
    Component.SetDXDraw(&Display);
    Component.SetDXDraw(&other);
    EXPECT_EQ(Component.Engine()->TargetSurface, other.Surface());
    // Were the component still registered with the first display, this stop would clear the
    // engine's target although the second display is up.
    Display.StopDisplay();
    EXPECT_EQ(Component.Engine()->TargetSurface, other.Surface()) << "no longer listening to the first";
}

TEST_F(DXSpriteEngineTest, DestroyedDisplayIsDropped) {
    auto display = std::make_unique<TDXDraw>();
    display->StartDisplay();
    Component.SetDXDraw(display.get());
    ASSERT_NE(Component.Engine()->TargetSurface, nullptr);
    // The dying display makes the component drop both its link and the surface pointer; DrawAll
    // below would otherwise use a destroyed surface.
    display.reset();
    EXPECT_EQ(Component.DXDraw(), nullptr);
    EXPECT_EQ(Component.Engine()->TargetSurface, nullptr) << "no surface left dangling";
    EXPECT_NO_THROW(Component.DrawAll());
}

TEST_F(DXSpriteEngineTest, RemovalNoticeDropsOnlyItsOwnDisplay) {
    TDXDraw other;
    Component.SetDXDraw(&Display);
    // This display was never linked, so a notice about it must leave the current link alone.
    Component.ComponentRemoved(&other);
    EXPECT_EQ(Component.DXDraw(), &Display);
    Component.ComponentRemoved(&Display);
    EXPECT_EQ(Component.DXDraw(), nullptr);
}

TEST(DXSpriteEngineLifetimeTest, ComponentUnregistersBeforeDestroyingTheTree) {
    TDXDraw display;
    TEventLog log;
    {
        TDXSpriteEngine component;
        new TLoggingImageSprite(component.Engine(), "a", &log);
        new TLoggingImageSprite(component.Engine(), "b", &log);
        component.SetDXDraw(&display);
        display.StartDisplay();
    }
    // The children go in reverse order of construction.
    EXPECT_EQ(Filter(log, "destroy "), (TEventLog{"destroy b", "destroy a"}));
    // The display no longer calls the destroyed component.
    EXPECT_NO_THROW(display.StopDisplay());
    EXPECT_NO_THROW(display.StartDisplay());
}

TEST_F(DXSpriteEngineTest, MoveAllStepsTheTreeWhateverTheDisplay) {
    new TLoggingImageSprite(Component.Engine(), "second", &Log);
    // No display is linked in this test, so moving depends only on the tree, unlike drawing.
    Component.MoveAll(1);
    EXPECT_EQ(Filter(Log, "step "), (TEventLog{"step actor", "step second"}));
}

TEST_F(DXSpriteEngineTest, AFrameDrawsTheActorsOnTheBackSurface) {
    TDXImageList images;
    images.SetDXDraw(&Display);
    TPictureCollectionItem& dot = images.Add();
    LoadPicture(dot, 4, 4, [](int, int) { return RGBColour(0, 0, 255); });
    Component.SetDXDraw(&Display);
    // The store has to exist before the first frame, so the image list is linked to the display
    // before it starts.
    Display.StartDisplay();  // builds the item's store, then points the engine at the surface
    ASSERT_TRUE(dot.HasSurface());

    Actor->Picture = &dot;
    Actor->X = 620;
    Actor->Y = 420;  // box 620..629, picture centred at 623..626
    Component.MoveAll(1);
    Component.DrawAll();
    const TDirectDrawSurface& surface = *Display.Surface();
    EXPECT_EQ(surface.Pixel32(623, 423), PixelOf(RGBColour(0, 0, 255)));
    // Column 622 is just left of the picture: (10 - 4) / 2 = 3 moves it from the box's 620 to 623.
    EXPECT_EQ(surface.Pixel32(622, 423), 0u);
    // The list is local to this test and is destroyed before the fixture's Display, so the links
    // are cut while both ends still exist.
    images.SetDXDraw(nullptr);
    Component.SetDXDraw(nullptr);
}

}  // namespace
}  // namespace plumora
