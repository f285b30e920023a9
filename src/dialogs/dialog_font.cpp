#include "dialog_font.h"

#include <QStringList>

namespace plumora {

QFont DialogFont(int pixelSize) {
    QFont font;
    // Compact faces first: the layouts were made for a small bitmap font, and
    // the six advertisement lines need a tight line spacing to fit.
    font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace plumora
