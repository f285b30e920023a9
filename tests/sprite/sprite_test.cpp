/*
 * Checks how the sprite tree links, orders, moves, draws, measures and destroys its sprites. Each
 * test gets a fresh engine as root and an event log; it attaches sprites, sets their fields or
 * starts a walk such as MoveTree or DrawAll, then compares the log entries that Filter picks out
 * by prefix. Two orders matter throughout: ChildAt follows construction order, DrawOrderAt follows
 * Z. Sprites are made with plain new because a parent deletes the children it still has.
 */
#include "sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sprite_engine.h"
#include "test_sprites.h"

namespace plumora {
namespace {

using test::Filter;
using test::TEventLog;
using test::TLoggingSprite;

// An engine as the component makes it: the root of its tree.
class SpriteTreeTest : public ::testing::Test {
protected:
    // The caller does not own the result: it dies with its parent, unless a test deletes it first.
    TLoggingSprite* Make(TSprite* parent, const std::string& name) {
        return new TLoggingSprite(parent, name, &Log);
    }
    // Index 0 is drawn first, so the last name is the sprite on top.
    std::vector<std::string> DrawOrderNames(const TSprite& parent) {
        std::vector<std::string> names;
        for (int32_t i = 0; i < parent.ChildCount(); ++i)
            names.push_back(TLoggingSprite::NameOf(parent.DrawOrderAt(i)));
        return names;
    }

    // Must stay declared before Engine: members are destroyed in reverse order, and the dying
    // sprites still write their "destroy" entries here.
    TEventLog Log;
    std::unique_ptr<TSpriteEngine> Engine = std::make_unique<TSpriteEngine>(nullptr);
};

TEST_F(SpriteTreeTest, ConstructionLinksParentEngineAndCounts) {
    TSprite* parent = Make(Engine.get(), "parent");
    TSprite* child = Make(parent, "child");

    EXPECT_EQ(Engine->Engine(), nullptr);
    EXPECT_EQ(Engine->Parent(), nullptr);
    EXPECT_EQ(parent->Engine(), Engine.get());
    EXPECT_EQ(parent->Parent(), Engine.get());
    EXPECT_EQ(child->Engine(), Engine.get()) << "a grandchild takes its parent's engine";
    EXPECT_EQ(child->Parent(), parent);
    // Counts descendants at any depth but not the engine itself, whereas ChildCount sees only the
    // direct child.
    EXPECT_EQ(Engine->SpriteCount, 2);
    EXPECT_TRUE(child->Collidable && child->Movable && child->Visible);
    EXPECT_FALSE(child->Dead);
    EXPECT_EQ(Engine->ChildCount(), 1);
    EXPECT_EQ(Engine->ChildAt(0), parent);
}

TEST_F(SpriteTreeTest, SpritesUnderALooseSpriteHaveNoEngine) {
    TSprite loose(nullptr);
    // On the heap, since loose deletes it when the test ends.
    TSprite* child = new TSprite(&loose);
    EXPECT_EQ(child->Engine(), nullptr);
    EXPECT_EQ(loose.ChildCount(), 1);
}

TEST_F(SpriteTreeTest, ListsExistOnlyWhileThereAreChildren) {
    EXPECT_FALSE(Engine->HasChildLists());
    TSprite* a = Make(Engine.get(), "a");
    TSprite* b = Make(Engine.get(), "b");
    EXPECT_TRUE(Engine->HasChildLists());
    EXPECT_FALSE(a->HasChildLists()) << "leaves carry no lists";
    delete a;
    EXPECT_TRUE(Engine->HasChildLists());
    // Removing the last child drops the lists, yet ChildCount must still answer 0 afterwards.
    delete b;
    EXPECT_FALSE(Engine->HasChildLists());
    EXPECT_EQ(Engine->ChildCount(), 0);
    EXPECT_EQ(Engine->SpriteCount, 0);
}

TEST_F(SpriteTreeTest, EqualZDrawsNewestFirstSoTheFirstMadeIsOnTop) {
    // The game's ten actors, in the order the roster makes them.
    const std::vector<std::string> roster = {"Bird", "Spider1", "Dropping", "Star", "Tiger1",
                                             "Tiger2", "Worm1", "Worm2", "Worm3", "Spider2"};
    // All keep Z 0, and a newcomer goes in front of its equals: Bird, then Spider1, gives Spider1,
    // Bird.
    for (const std::string& name : roster) Make(Engine.get(), name);

    const std::vector<std::string> reversed(roster.rbegin(), roster.rend());
    EXPECT_EQ(DrawOrderNames(*Engine), reversed);

    // DrawAll renders only sprites that share a pixel with the target, so both need a size before
    // the log can show the order.
    Engine->TargetRect = TRect{0, 0, 632, 431};
    for (int32_t i = 0; i < Engine->ChildCount(); ++i) {
        Engine->ChildAt(i)->Width = 10;
        Engine->ChildAt(i)->Height = 10;
    }
    Engine->DrawAll();
    TEventLog expected;
    for (const std::string& name : reversed) expected.push_back("render " + name);
    EXPECT_EQ(Filter(Log, "render "), expected);
    EXPECT_EQ(Engine->DrawnCount, 10);
}

TEST_F(SpriteTreeTest, AssigningZAfterAttachingKeepsTheDrawOrder) {
    TSprite* first = Make(Engine.get(), "first");
    Make(Engine.get(), "second");
    first->Z = -5;  // would sort first if Z were read again
    // The place was settled on attaching, when both had Z 0; only ChangeZ moves a sprite
    // afterwards.
    EXPECT_EQ(DrawOrderNames(*Engine), (std::vector<std::string>{"second", "first"}));
}

TEST_F(SpriteTreeTest, ChangeZPlacesTheSpriteAnewByBinarySearch) {
    TSprite* a = Make(Engine.get(), "a");
    TSprite* b = Make(Engine.get(), "b");
    TSprite* c = Make(Engine.get(), "c");
    TSprite* d = Make(Engine.get(), "d");
    // From d, c, b, a, all at 0, the first two calls move nothing; c then goes behind b and in
    // front of a, and d stays first with -1.
    a->ChangeZ(3);
    b->ChangeZ(1);
    c->ChangeZ(3);  // goes in front of a, the other 3
    d->ChangeZ(-1);
    EXPECT_EQ(DrawOrderNames(*Engine), (std::vector<std::string>{"d", "b", "c", "a"}));
    // Construction order is untouched.
    EXPECT_EQ(Engine->ChildAt(0), a);
    EXPECT_EQ(Engine->ChildAt(3), d);

    // A sprite attached later with Z 0 goes in front of the first Z >= 0.
    Make(Engine.get(), "e");
    // The Z values are now -1, 1, 3, 3, so a 0 goes in at index 1.
    EXPECT_EQ(DrawOrderNames(*Engine), (std::vector<std::string>{"d", "e", "b", "c", "a"}));
}

TEST_F(SpriteTreeTest, ChildAtFailures) {
    TSprite* leaf = Make(Engine.get(), "leaf");
    Make(Engine.get(), "other");

    struct Case {
        const char* name;
        TSprite* sprite;
        int32_t index;
        // Chooses the expected error type: ESpriteError when the sprite has no lists at all,
        // EListError when it has lists but the index is outside them.
        bool noLists;
        std::string message;
    };
    // The engine has two children, so 2 is the first index past its end.
    const Case cases[] = {
        {"leaf without lists", leaf, 5, true, "Index of the list exceeds the range. (5)"},
        {"leaf, index 0", leaf, 0, true, "Index of the list exceeds the range. (0)"},
        {"past the end", Engine.get(), 2, false, "List index out of bounds (2)"},
        {"negative", Engine.get(), -1, false, "List index out of bounds (-1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.sprite->ChildAt(c.index);
            ADD_FAILURE() << "no error";
        } catch (const ESpriteError& e) {
            EXPECT_TRUE(c.noLists);
            EXPECT_EQ(e.what(), c.message);
        } catch (const EListError& e) {
            EXPECT_FALSE(c.noLists);
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST_F(SpriteTreeTest, DestructionGoesLeavesUpAndNewestFirst) {
    // Notes, as each destruction begins, how many siblings (itself included)
    // are still attached: a sprite's children are gone, whole, before the
    // next older sibling begins.
    struct TCounted : TLoggingSprite {
        using TLoggingSprite::TLoggingSprite;
        // Runs before the base destructors, so the sprite is still linked to its parent and counts
        // itself.
        ~TCounted() override {
            Log->push_back("ending " + Name + " of " + std::to_string(Parent()->ChildCount()));
        }
    };
    auto make = [&](TSprite* parent, const char* name) { return new TCounted(parent, name, &Log); };
    TSprite* a = make(Engine.get(), "a");
    TSprite* keep = make(Engine.get(), "keep");
    make(a, "a1");
    TSprite* a2 = make(a, "a2");
    make(a2, "a2x");
    make(a2, "a2y");
    make(a, "a3");
    ASSERT_EQ(Engine->SpriteCount, 7);

    delete a;

    // a counts itself and keep. Below it a3 sees three siblings and a2 two; a2y and a2x go before
    // a1 begins, which is then alone.
    EXPECT_EQ(Filter(Log, "ending "), (TEventLog{"ending a of 2", "ending a3 of 3", "ending a2 of 2",
                                                  "ending a2y of 2", "ending a2x of 1", "ending a1 of 1"}));
    EXPECT_EQ(Engine->SpriteCount, 1);
    EXPECT_EQ(Engine->ChildCount(), 1);
    EXPECT_EQ(Engine->ChildAt(0), keep);
    // The deleted sprite has to leave the draw order as well as the construction order.
    EXPECT_EQ(Engine->DrawOrderAt(0), keep);
}

TEST_F(SpriteTreeTest, DestroyingTheEngineDestroysTheTree) {
    Make(Engine.get(), "a");
    Make(Engine.get(), "b");
    Engine.reset();
    EXPECT_EQ(Filter(Log, "destroy "), (TEventLog{"destroy b", "destroy a"}));
}

TEST_F(SpriteTreeTest, AbsolutePositionAddsUpTheParents) {
    TSprite* parent = Make(Engine.get(), "parent");
    TSprite* child = Make(parent, "child");
    // The root's own position counts too: 1.25 + 10.5 + 0.5 = 12.25. Its Y stays 0, so -3 + 2.75 =
    // -0.25.
    Engine->X = 1.25;
    parent->X = 10.5;
    parent->Y = -3;
    child->X = 0.5;
    child->Y = 2.75;
    EXPECT_DOUBLE_EQ(child->AbsoluteX(), 12.25);
    EXPECT_DOUBLE_EQ(child->AbsoluteY(), -0.25);
}

TEST_F(SpriteTreeTest, BoundsTruncateTowardZero) {
    struct Case {
        double x, y;
        int32_t left, top;
    };
    // Negative values tell truncation from rounding down: -1.5 gives -1, not -2. The size is added
    // after truncation, so 631.9 with width 40 spans 631 to 671.
    const Case cases[] = {
        {-0.5, -0.5, 0, 0}, {-1.5, -1.9, -1, -1}, {631.9, 430.99, 631, 430}, {2.9, 10, 2, 10},
    };
    TSprite* s = Make(Engine.get(), "s");
    s->Width = 40;
    s->Height = 41;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        s->X = c.x;
        s->Y = c.y;
        EXPECT_EQ(s->GetBounds(), (TRect{c.left, c.top, c.left + 40, c.top + 41}));
    }
}

TEST_F(SpriteTreeTest, MoveTreeStepsInConstructionOrderAndSkipsImmovableSubtrees) {
    TSprite* a = Make(Engine.get(), "a");
    Make(a, "a1");
    TSprite* b = Make(Engine.get(), "b");
    TSprite* b1 = Make(b, "b1");
    Make(b1, "b1x");
    Make(Engine.get(), "c");

    Engine->MoveTree(1);
    // Depth first: a parent steps before its children, and its whole subtree before the next
    // sibling.
    EXPECT_EQ(Filter(Log, "step "), (TEventLog{"step a", "step a1", "step b", "step b1", "step b1x", "step c"}));

    Log.clear();
    b->Movable = false;
    b1->Movable = true;  // does not help below an immovable parent
    Engine->MoveTree(1);
    EXPECT_EQ(Filter(Log, "step "), (TEventLog{"step a", "step a1", "step c"}));
}

TEST_F(SpriteTreeTest, SpriteAttachedDuringAWalkWaitsForTheNext) {
    TSprite* a = Make(Engine.get(), "a");
    struct TSpawner : TLoggingSprite {
        using TLoggingSprite::TLoggingSprite;
        // Neither logs nor calls the base, so the spawner itself is missing from the expected
        // steps.
        void Step(int32_t) override {
            // Attaches to the very parent whose children are being walked, and only once, so the
            // second walk adds nothing more.
            if (!Spawned) Spawned = new TLoggingSprite(Parent(), "late", Log);
        }
        TSprite* Spawned = nullptr;
    };
    auto* spawner = new TSpawner(Engine.get(), "spawner", &Log);
    Engine->MoveTree(1);
    EXPECT_EQ(Filter(Log, "step "), (TEventLog{"step a"}));
    ASSERT_NE(spawner->Spawned, nullptr);
    Log.clear();
    Engine->MoveTree(1);
    EXPECT_EQ(Filter(Log, "step "), (TEventLog{"step a", "step late"}));
    (void)a;
}

TEST_F(SpriteTreeTest, DrawTreeCullsAgainstTheTargetAndHidesInvisibleSubtrees) {
    Engine->TargetRect = TRect{0, 0, 632, 431};
    TSprite* parent = Make(Engine.get(), "parent");
    TSprite* child = Make(parent, "child");
    parent->Width = parent->Height = child->Width = child->Height = 10;

    Engine->DrawAll();
    EXPECT_EQ(Filter(Log, "render "), (TEventLog{"render parent", "render child"}))
        << "a parent is drawn under its children";
    EXPECT_EQ(Engine->DrawnCount, 2);

    Log.clear();
    // The child's own Visible is still true; the hidden parent alone keeps it from being drawn.
    parent->Visible = false;
    Engine->DrawAll();
    EXPECT_TRUE(Filter(Log, "render ").empty());
    EXPECT_EQ(Engine->DrawnCount, 0);

    // Culling at the surface's edges: only sprites sharing a pixel with the
    // target are rendered.
    parent->Visible = true;
    struct Case {
        const char* name;
        double x, y;
        bool drawn;
    };
    // The sprite is 10 wide and right and bottom edges are exclusive: at -10 it covers columns -10
    // to -1 and misses, at -9 it reaches column 0. -9.9 truncates to -9, so it is drawn.
    const Case cases[] = {
        {"right edge on the left edge", -10, 100, false},
        {"one pixel in at the left", -9, 100, true},
        {"truncation brings it in", -9.9, 100, true},
        {"left edge on the right edge", 632, 100, false},
        {"last column", 631, 100, true},
        {"bottom edge on the top edge", 100, -10, false},
        {"top edge on the bottom edge", 100, 431, false},
        {"last row", 100, 430, true},
    };
    // The child moves with its parent and would be rendered as well; hidden, it leaves at most one
    // entry per case.
    child->Visible = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent->X = c.x;
        parent->Y = c.y;
        Log.clear();
        Engine->DrawAll();
        EXPECT_EQ(Filter(Log, "render ").size(), c.drawn ? 1u : 0u);
        // The count starts afresh with each DrawAll, so earlier cases do not add up.
        EXPECT_EQ(Engine->DrawnCount, c.drawn ? 1 : 0);
    }
}

}  // namespace
}  // namespace plumora
