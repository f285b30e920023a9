/*
 * Reads the counter's glyph face from its embedded file.
 */
#include "catalogue.h"
#include "embedded_files.h"
#include "glyph_face_file.h"

namespace plumora {

TGlyphFace CounterFace() { return ReadGlyphFace(EmbeddedFile("counter_glyphs.bin")); }

}  // namespace plumora
