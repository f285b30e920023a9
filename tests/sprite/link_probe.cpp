// Links the sprite engine and what it needs, to show what that pulls in.
#include "surface.h"
#include "sprite_engine.h"

int main() {
    plumora::TDirectDrawSurface surface(8, 8);
    plumora::TSpriteEngine engine(nullptr);
    engine.AttachTarget(&surface);
    engine.DrawAll();
    return engine.DrawnCount;
}
