#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine.h"
#include "main_window.h"
#include "image_sprite.h"

namespace plumora::bench {

// The game's own main window, offscreen, holding a busy scene: stage 4 (where
// all ten actors take part), the star hunting, the dropping falling, and
// every actor on the surface pressed around the bird so that their bounds
// overlap the bird's and each collision pass runs pixel tests, while no
// solid pixels touch, so a tick from the scene changes nothing of the game
// (nothing eaten, nobody lost). Restore() puts the scene back, so every
// measured tick starts from the same place.
//
// The window's clock is manual and its message boxes, pointer moves and
// sounds are only counted: a tick that produces any of them, or moves the
// bird, is an event, and the arrangement avoids those.
class TBusyScene {
public:
    // A QApplication must exist.
    TBusyScene();
    ~TBusyScene();
    TBusyScene(const TBusyScene&) = delete;
    TBusyScene& operator=(const TBusyScene&) = delete;

    TForm1& Form() { return *Form_; }

    // Puts the game state and every actor back to the arranged scene.
    void Restore();
    // One FrameTick from the arranged scene; true when it caused no event.
    bool QuietTick();

    // How many actors' bounds overlap the bird's: the pixel tests of the
    // bird's collision pass.
    int OverlapsWithBird();
    // One line per actor: position and bounds overlap with the bird.
    std::string Describe();

private:
    struct TPose {
        TImageSprite* Actor;
        double X, Y, FramePos;
        TPictureCollectionItem* Picture;
        bool Visible, PixelPrecise, Collidable;
    };

    void SetUpGame();
    void Arrange();
    bool PlaceNearBird(TImageSprite& actor);
    void Capture();
    int Events() const { return Events_; }

    std::unique_ptr<TForm1> Form_;
    TGameState Saved_;
    std::vector<TPose> Poses_;
    int Events_ = 0;
};

// The ten actors in roster order.
std::vector<TImageSprite*> Roster();
// Names in roster order, for reports.
const std::vector<std::string>& RosterNames();

}  // namespace plumora::bench
