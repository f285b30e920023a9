/*
 * Keeps a tree of sprites and walks it to move, draw and test for collisions. Each parent holds
 * its children in two lists, construction order for ownership and stepping, Z order for drawing,
 * and both change together on attach and detach. Positions add up along the parent chain, and the
 * walks share counters and the state of the collision pass through the root engine.
 */
#include "sprite.h"

#include <algorithm>
#include <string>

#include "sprite_engine.h"

namespace plumora {

TSprite::TSprite(TSprite* parent) : Parent_(parent) {
    if (!parent) return;
    // Attached while Z is still 0, as every sprite is.
    parent->AttachChild(this);
    if (auto* engine = dynamic_cast<TSpriteEngine*>(parent)) Engine_ = engine;
    else Engine_ = parent->Engine_;
    // A sprite without a parent returned above, so the count leaves out the root itself.
    if (Engine_) ++Engine_->SpriteCount;
}

TSprite::~TSprite() {
    // Children go while Engine_ and Lists_ are still intact, as their destructors lower the count
    // and detach from this sprite.
    DestroyChildren();
    if (Parent_) {
        if (Engine_) --Engine_->SpriteCount;
        Parent_->DetachChild(this);
    }
}

void TSprite::DestroyChildren() {
    // Newest first; each child detaches itself, so the list shrinks, and the
    // last detachment releases the lists.
    while (Lists_) {
        std::unique_ptr<TSprite> doomed(Lists_->Children.back());
    }
}

void TSprite::AttachChild(TSprite* child) {
    if (!Lists_) Lists_ = std::make_unique<TChildLists>();
    Lists_->Children.push_back(child);
    PlaceInDrawOrder(child);
}

// With Z values 1, 3, 3, 5 and a new child of Z 3, the search ends at low = 1, ahead of both equal
// entries.
void TSprite::PlaceInDrawOrder(TSprite* child) {
    // Binary search for the first entry whose Z is not below the child's:
    // the order ascends by Z and the newest of equal Z comes first.
    std::vector<TSprite*>& order = Lists_->DrawOrder;
    int64_t low = 0, high = int64_t(order.size()) - 1;
    while (high >= low) {
        const int64_t middle = (low + high) / 2;
        if (order[size_t(middle)]->Z < child->Z) low = middle + 1;
        else high = middle - 1;
    }
    order.insert(order.begin() + low, child);
}

void TSprite::DetachChild(TSprite* child) {
    if (!Lists_) return;
    auto removeFrom = [child](std::vector<TSprite*>& list) {
        // Children usually go newest first: search from the back.
        auto it = std::find(list.rbegin(), list.rend(), child);
        // A reverse iterator's base() lies one past its element, so it is advanced once to erase
        // the element found.
        if (it != list.rend()) list.erase(std::next(it).base());
    };
    removeFrom(Lists_->Children);
    removeFrom(Lists_->DrawOrder);
    if (Lists_->Children.empty()) Lists_.reset();
}

void TSprite::ChangeZ(int32_t z) {
    Z = z;
    if (!Parent_ || !Parent_->Lists_) return;
    std::vector<TSprite*>& order = Parent_->Lists_->DrawOrder;
    // The search goes by pointer, so it does not matter that Z has already changed and the list is
    // briefly out of order.
    order.erase(std::find(order.begin(), order.end(), this));
    Parent_->PlaceInDrawOrder(this);
}

int32_t TSprite::ChildCount() const { return Lists_ ? int32_t(Lists_->Children.size()) : 0; }

TSprite* TSprite::ListEntry(const std::vector<TSprite*>& list, int32_t index) const {
    if (index < 0 || index >= int32_t(list.size()))
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return list[size_t(index)];
}

TSprite* TSprite::ChildAt(int32_t index) const {
    if (!Lists_) throw ESpriteError("Index of the list exceeds the range. (" + std::to_string(index) + ")");
    return ListEntry(Lists_->Children, index);
}

TSprite* TSprite::DrawOrderAt(int32_t index) const {
    if (!Lists_) throw ESpriteError("Index of the list exceeds the range. (" + std::to_string(index) + ")");
    return ListEntry(Lists_->DrawOrder, index);
}

double TSprite::AbsoluteX() const { return Parent_ ? Parent_->AbsoluteX() + X : X; }

double TSprite::AbsoluteY() const { return Parent_ ? Parent_->AbsoluteY() + Y : Y; }

void TSprite::MoveTree(int32_t moveCount) {
    if (!Movable) return;
    Step(moveCount);
    const int32_t n = ChildCount();  // sprites attached during the walk wait for the next one
    for (int32_t i = 0; i < n; ++i) ChildAt(i)->MoveTree(moveCount);
}

void TSprite::DrawTree() {
    if (!Visible) return;
    // Only this sprite's own Render depends on the overlap; its children are visited regardless,
    // since they may lie outside its bounds.
    if (Engine_ && RectsOverlap(Engine_->TargetRect, GetBounds())) {
        Render();
        ++Engine_->DrawnCount;
    }
    if (!Lists_) return;
    const int32_t n = int32_t(Lists_->DrawOrder.size());
    for (int32_t i = 0; i < n; ++i) DrawOrderAt(i)->DrawTree();
}

// The pass keeps its state in the engine, so a Collide that starts another pass on the same engine
// would overwrite the probe and the hit count of this one. The walk begins at the engine's
// children, so the engine itself is never tested.
int32_t TSprite::CheckCollisions() {
    if (!Engine_ || Dead || !Collidable) return 0;
    TSpriteEngine& engine = *Engine_;
    engine.HitCount = 0;
    engine.HitDone = false;
    engine.ProbeBounds = GetBounds();
    engine.Probe = this;
    const int32_t n = engine.ChildCount();
    for (int32_t i = 0; i < n; ++i) CollisionWalk(engine.ChildAt(i));
    return engine.HitCount;
}

void TSprite::CollisionWalk(TSprite* sprite) {
    if (!sprite->Collidable) return;
    TSpriteEngine& engine = *Engine_;
    TSprite* probe = engine.Probe;
    // Cheap bounds test first; the probe's acceptance before the other's.
    if (sprite != probe && RectsOverlap(sprite->GetBounds(), engine.ProbeBounds) &&
        probe->CanCollideWith(sprite) && sprite->CanCollideWith(probe)) {
        ++engine.HitCount;
        probe->Collide(sprite, engine.HitDone);
        // A probe that dies or stops being collidable in its own Collide ends the descent just as
        // setting `done` does.
        if (!probe->Collidable || probe->Dead) engine.HitDone = true;
    }
    if (engine.HitDone) return;  // stops descents only; sibling loops go on
    const int32_t n = sprite->ChildCount();
    for (int32_t i = 0; i < n; ++i) CollisionWalk(sprite->ChildAt(i));
}

void TSprite::Collide(TSprite*, bool&) {}

void TSprite::Render() {}

void TSprite::Step(int32_t) {}

// Truncates the summed position, not each part: offsets 0.6 and 0.6 under a root at 0 give 1.2 and
// pixel 1, not 0.
TRect TSprite::GetBounds() {
    return BoundsAt(TruncToPixel(AbsoluteX()), TruncToPixel(AbsoluteY()), Width, Height);
}

bool TSprite::CanCollideWith(TSprite*) { return true; }

}  // namespace plumora
