#pragma once

#include <cstdint>
#include <vector>

namespace plumora {

// One character of a glyph face: its coverage bitmap and where it lies.
struct TGlyph {
    char Character = ' ';
    int Advance = 0;  // pixels from this glyph's origin to the next one's
    int Left = 0;     // from the origin to the bitmap's first column
    int Top = 0;      // from the top of the cell to the bitmap's first row
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Coverage;  // Width x Height, rows top to bottom, 0 none .. 255 full
};

// A few characters drawn at one cell height, ready to be laid over pixels.
struct TGlyphFace {
    int CellHeight = 0;  // ascent + descent, pixels
    int Ascent = 0;      // from the top of the cell to the baseline
    std::vector<TGlyph> Glyphs;

    // The glyph of `c`, or nullptr when the face lacks it.
    const TGlyph* Find(char c) const {
        for (const TGlyph& g : Glyphs)
            if (g.Character == c) return &g;
        return nullptr;
    }
    // How far a character the face lacks advances: the space's advance, or
    // a quarter of the cell when the face has no space either.
    int SpaceAdvance() const {
        const TGlyph* space = Find(' ');
        return space ? space->Advance : CellHeight / 4;
    }
};

}  // namespace plumora
