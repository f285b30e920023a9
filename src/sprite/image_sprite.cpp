#include "image_sprite.h"

#include "sprite_engine.h"

namespace plumora {

TImageSprite::TImageSprite(TSprite* parent) : TSprite(parent) {}

int32_t TImageSprite::CurrentPattern() const {
    return SaturateToInt32(int64_t(TruncToPixel(FramePos)) + FrameStart);
}

TRect TImageSprite::PictureRect() {
    const TRect bounds = GetBounds();
    const int32_t imageWidth = Picture ? Picture->ImageWidth() : 0;
    const int32_t imageHeight = Picture ? Picture->ImageHeight() : 0;
    // Integer division truncates toward zero: -3 / 2 is -1.
    const int32_t dx = SaturateToInt32((int64_t(Width) - imageWidth) / 2);
    const int32_t dy = SaturateToInt32((int64_t(Height) - imageHeight) / 2);
    return BoundsAt(SaturateToInt32(int64_t(bounds.Left) + dx), SaturateToInt32(int64_t(bounds.Top) + dy),
                    Width, Height);
}

void TImageSprite::Render() {
    if (!Picture || !Engine()) return;
    const TRect r = PictureRect();
    Picture->DrawImage(Engine()->TargetSurface, r.Left, r.Top, CurrentPattern());
}

void TImageSprite::Step(int32_t moveCount) {
    FramePos += FrameSpeed * moveCount;
    if (FrameLoop) {
        FramePos = FrameCount > 0 ? WrapFloat(FrameCount, FramePos) : 0;
        return;
    }
    // Without looping the animation stops on its last frame, or on frame 0
    // when it runs backwards, and loses its speed.
    if (!(FramePos < FrameCount)) {
        FramePos = FrameCount - 1;
        FrameSpeed = 0;
    }
    if (FramePos < 0) {
        FramePos = 0;
        FrameSpeed = 0;
    }
}

TRect TImageSprite::GetBounds() {
    int32_t left = TruncToPixel(AbsoluteX());
    int32_t top = TruncToPixel(AbsoluteY());
    // A tiled sprite is placed once, its left edge wrapped into
    // -Width + 1 .. R and its top edge into -Height + 1 .. B. Without an
    // engine there is no target to wrap around.
    if (Tiled && Engine()) {
        const TRect& target = Engine()->TargetRect;
        const int32_t periodX = SaturateToInt32(int64_t(target.Right) + Width);
        const int32_t periodY = SaturateToInt32(int64_t(target.Bottom) + Height);
        left = WrapInt(left, periodX);
        top = WrapInt(top, periodY);
        if (left > target.Right) left = SaturateToInt32(int64_t(left) - periodX);
        if (top > target.Bottom) top = SaturateToInt32(int64_t(top) - periodY);
    }
    return BoundsAt(left, top, Width, Height);
}

bool TImageSprite::CanCollideWith(TSprite* other) {
    auto* image = dynamic_cast<TImageSprite*>(other);
    if (!image || !PixelPrecise) return TSprite::CanCollideWith(other);
    return PixelOverlap(*this, *image);
}

}  // namespace plumora
