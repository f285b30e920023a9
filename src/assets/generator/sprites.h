#pragma once

#include "picture_canvas.h"

namespace plumora::assetgen {

// The sprite strips, patterns side by side from the left, painted with the
// sprite palette; unpainted pixels are transparent.
Canvas PaintBirdStrip();     // 271 x 88: three 90 x 88 wing positions, facing right
Canvas PaintSpiderStrip();   // 80 x 41: two 40 x 41 leg positions, head up
// The same spider head down: its outline is the head-up strip turned upside
// down, its light still comes from above.
Canvas PaintSpiderHeadDownStrip();
Canvas PaintDropping();      // 16 x 16
Canvas PaintStarStrip();     // 300 x 50: six 50 x 50 turns
Canvas PaintTigerStrip();    // 1872 x 56: sixteen 117 x 56 steps, walking right
Canvas PaintWormStrip();     // 96 x 32: three 32 x 32 wriggles, facing right

// Each pattern of a strip mirrored left to right in its place; the pixels
// right of the last whole pattern stay where they are. (The whole-strip
// mirror and the upside-down strip are Canvas operations.)
Canvas MirrorEachPattern(const Canvas& strip, int patternWidth);

// Fills the pinholes that overlapping strokes leave: each patch of at most
// `largest` empty pixels that no empty path joins to the picture's border
// takes the colour of the painted pixel left of (or else above) its first
// pixel. Larger enclosed patches are gaps the figure means to have.
void FillPinholes(Canvas& sprite, int largest = 3);

// The standard edge of a sprite: a dark line around the figure, and the
// darkest shade of a part's ramp where it lies over an earlier part.
void OutlineSprite(Canvas& sprite);

}  // namespace plumora::assetgen
