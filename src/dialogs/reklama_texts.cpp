/*
 * Supplies the advertisement's wording, which names four other games and ends by pointing to the
 * WWW button.
 */
#include "dialogs/reklama_texts.h"

namespace plumora {

QStringList AdvertisementText() {
    // Each call returns a new list, one entry per line.
    return {
        QStringLiteral("Liked Plumora? Try my other free games:"),
        QStringLiteral("Lily Hop - new! Lily pads, flies and a stork."),
        QStringLiteral("Kret - a mole, carrots and a grumpy farmer."),
        QStringLiteral("Wiewi\u00F3rka - nuts to hide before the winter."),
        QStringLiteral("Pszcz\u00F3\u0142ka - flowers, honey and angry wasps."),
        QStringLiteral("Press \"WWW\" to get them all, free of charge!"),
    };
}

}  // namespace plumora
