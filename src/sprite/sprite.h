#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rect.h"
#include "geometry.h"
#include "sprite_error.h"

namespace plumora {

class TSpriteEngine;

// A node of the sprite tree: a position relative to its parent, a size, a
// draw-order key and three switches.
//
// Ownership works as in Qt: a sprite constructed with a parent belongs to
// that parent (`new TMySprite(engine)` is owned by `engine`) and is destroyed
// with it; destroying a sprite destroys its whole subtree, newest child
// first. A sprite with a parent must therefore be made with `new`. Deleting a
// child directly is allowed and detaches it from its parent. A sprite made
// without a parent belongs to whoever made it (the sprite engine component
// holds its root engine in a std::unique_ptr).
//
// The tree walks (MoveTree, DrawTree, the collision pass) must not destroy
// sprites while they run: a Step, Collide or Render destroys nothing.
class TSprite {
public:
    explicit TSprite(TSprite* parent);
    virtual ~TSprite();

    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    // The engine of the tree this sprite belongs to: the parent if it is an
    // engine, else the parent's engine; none for a sprite without parent.
    TSpriteEngine* Engine() const { return Engine_; }
    TSprite* Parent() const { return Parent_; }

    bool Dead = false;        // marked for removal; a dead probe runs no pass
    bool Collidable = true;   // takes part in collision passes, with its subtree
    bool Movable = true;      // receives Step, with its subtree
    bool Visible = true;      // is drawn, with its subtree
    double X = 0;             // pixels, relative to the parent
    double Y = 0;             // pixels, relative to the parent, growing downwards
    int32_t Z = 0;            // draw-order key, read when the sprite attaches
    int32_t Width = 0;
    int32_t Height = 0;

    // Children in construction order. ChildAt throws ESpriteError on a
    // sprite without children and EListError for an index out of range.
    int32_t ChildCount() const;
    TSprite* ChildAt(int32_t index) const;
    // Children in drawing order (ascending Z, newest first among equals);
    // same errors as ChildAt.
    TSprite* DrawOrderAt(int32_t index) const;
    // The child lists exist only while the sprite has children.
    bool HasChildLists() const { return Lists_ != nullptr; }

    // Sets Z and moves this sprite to its new place in the parent's drawing
    // order. (Assigning Z directly does not move an attached sprite.)
    void ChangeZ(int32_t z);

    // Position relative to the root of the tree.
    double AbsoluteX() const;
    double AbsoluteY() const;

    // Step over this subtree, in construction order, skipping subtrees
    // that are not Movable.
    void MoveTree(int32_t moveCount);
    // Render over this subtree, parents under children, skipping subtrees
    // that are not Visible and sprites outside the engine's target.
    void DrawTree();
    // Runs one collision pass with this sprite as probe; returns the number
    // of Collide calls made (0 and no pass for a dead, non-collidable or
    // engine-less probe).
    int32_t CheckCollisions();

    // Called on the probe for each sprite the pass accepts. `done` is the
    // engine's HitDone: setting it stops the walk from descending further.
    virtual void Collide(TSprite* other, bool& done);
    // Draws this one sprite on the engine's TargetSurface.
    virtual void Render();
    // The sprite's movement for one tick.
    virtual void Step(int32_t moveCount);
    // The sprite's rectangle in pixels, from the truncated absolute position.
    virtual TRect GetBounds();
    // Second-stage acceptance test of the collision pass.
    virtual bool CanCollideWith(TSprite* other);

private:
    struct TChildLists {
        std::vector<TSprite*> Children;   // construction order; owned
        std::vector<TSprite*> DrawOrder;  // the same sprites, drawing order
    };

    void AttachChild(TSprite* child);
    void DetachChild(TSprite* child);
    void PlaceInDrawOrder(TSprite* child);
    void DestroyChildren();
    void CollisionWalk(TSprite* sprite);
    TSprite* ListEntry(const std::vector<TSprite*>& list, int32_t index) const;

    friend class TSpriteEngine;  // destroys its subtree before its own fields go

    TSpriteEngine* Engine_ = nullptr;
    TSprite* Parent_ = nullptr;
    std::unique_ptr<TChildLists> Lists_;
};

}  // namespace plumora
