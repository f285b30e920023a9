/*
 * Supplies the wording of the description dialog's pages, building a new list on each call.
 * TPagesDlg hands each list to a TMemo, which joins the entries with line breaks, so an empty
 * QString becomes a blank line. The memo also wraps at its own width, so a long entry can take
 * more than one row. Letters outside ASCII are written as escapes, which keeps them independent of
 * the source file's encoding.
 */
#include "opis_texts.h"

namespace plumora {

// The spaces at line ends and the double spaces are part of the texts.
QStringList DescriptionText() {
    // The 18 is fixed text and has to match the win in CheckMilestone. The worm flags cover 4 + 3
    // + 2 = 9 worms over the stages, and the reset at 9 sets them again for the second half.
    return {
        QStringLiteral("Game \"Plumora\" ver. 1.2.1  Freeware, for Windows 9x, Me, Xp, 2000"),
        QString(),
        QStringLiteral("Imagine you are a Plumora and you feed on worm.  "),
        QStringLiteral("To survive you must catch 18 worms. It is not easy because not all "),
        QStringLiteral("worms are eatable, some of them bite. "),
        QStringLiteral("You must also beware of tigers.  Although you are only a bird you "),
        QStringLiteral("have your secret weapon (flying guano). "),
        QStringLiteral("But there is one strange thing, which is dangerous to you and it is "),
        QStringLiteral("resistant to your weapon."),
        QStringLiteral("Good luck!"),
    };
}

// U+201C opens two quotations that close with a plain quote; U+2013 is the
// en dash of the key lines.
QStringList ControlText() {
    return {
        QStringLiteral("To move your bird, use joystick or keyboard arrows."),
        QStringLiteral("To attack, press the first button on your joystick "),
        QStringLiteral("or spacebar in your keyboard."),
        QStringLiteral("To stop the game press \u201Cpause\" "),
        QStringLiteral("In menu you can choose ease level."),
        QStringLiteral("To switch between full screen and small window \u2013 press \"F11\""),
        QStringLiteral("Help \u2013 press \"F1\""),
        QStringLiteral("New game \u2013 press \"F2\""),
        QStringLiteral("To close the game press \u201CESC\" button"),
        QString(),
        QStringLiteral("To display graphics properly, DirectX (7) is required in your system."),
    };
}

// The maker's other games, each in English and in Polish with its address.
QStringList MySoftwareText() {
    // The addresses are plain text, set in by four spaces; nothing here makes them clickable.
    return {
        QStringLiteral("More free games from the author of Plumora:"),
        QStringLiteral("Wi\u0119cej darmowych gier autora Plumory:"),
        QString(),
        QStringLiteral("Lily Hop (new) - hop over lily pads, catch flies, mind the stork."),
        QStringLiteral("Lily Hop (nowo\u015B\u0107) - skacz po li\u015Bciach, \u0142ap muchy, uwa\u017Caj na bociana."),
        QStringLiteral("    https://lilyhop.example.org/"),
        QString(),
        QStringLiteral("Kret - dig tunnels for carrots and keep out of the farmer's way."),
        QStringLiteral("Kret - kop tunele do marchewek i schod\u017A z drogi rolnikowi."),
        QStringLiteral("    https://kret.example.org/"),
        QString(),
        QStringLiteral("Wiewi\u00F3rka - gather nuts for the winter and hide them from the jays."),
        QStringLiteral("Wiewi\u00F3rka - zbieraj orzechy na zim\u0119 i chowaj je przed s\u00F3jkami."),
        QStringLiteral("    https://wiewiorka.example.org/"),
        QString(),
        QStringLiteral("Pszcz\u00F3\u0142ka - fly from flower to flower and steer clear of the wasps."),
        QStringLiteral("Pszcz\u00F3\u0142ka - lataj od kwiatka do kwiatka i omijaj osy."),
        QStringLiteral("    https://pszczolka.example.org/"),
        QString(),
        QStringLiteral("All are freeware.  Wszystkie s\u0105 darmowe."),
    };
}

}  // namespace plumora
