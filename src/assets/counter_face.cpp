#include "assets/catalogue.h"
#include "assets/embedded_files.h"
#include "assets/glyph_face_file.h"

namespace plumora {

TGlyphFace CounterFace() { return ReadGlyphFace(EmbeddedFile("counter_glyphs.bin")); }

}  // namespace plumora
