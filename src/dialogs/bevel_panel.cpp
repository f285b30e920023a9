/*
 * Paints a flat panel with up to two nested one-pixel bevels. The constructor also puts the
 * panel's colour into the palette for its children, while paintEvent fills with the stored colour
 * and draws the bevels over it, outer before inner.
 */
#include "bevel_panel.h"

#include <QPainter>

namespace plumora {

namespace {

const QColor kHighlight(255, 255, 255);
const QColor kShadow(128, 128, 128);

// Draws a one-pixel bevel along the inside of `frame`.
void DrawBevel(QPainter& painter, const QRect& frame, TBevelPanel::TBevel bevel) {
    if (bevel == TBevelPanel::TBevel::None) return;
    const bool raised = bevel == TBevelPanel::TBevel::Raised;
    // Light falls from the top left: a raised bevel is bright there and dark opposite, a lowered
    // one the reverse.
    const QColor topLeft = raised ? kHighlight : kShadow;
    const QColor bottomRight = raised ? kShadow : kHighlight;
    painter.setPen(topLeft);
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    // Drawn second, so this colour takes the two corners that both pairs of lines share.
    painter.setPen(bottomRight);
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
}

}  // namespace

TBevelPanel::TBevelPanel(QWidget* parent, const QString& name, const QColor& colour,
                         TBevel outer, TBevel inner)
    : QWidget(parent), Colour_(colour), Outer_(outer), Inner_(inner) {
    setObjectName(name);
    // Children that paint no background of their own show the panel colour.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Colour_);
    setPalette(palette);
}

void TBevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Colour_);
    QRect frame = rect();
    DrawBevel(painter, frame, Outer_);
    // Without an outer bevel the inner one moves out to the edge; with one, a 281 by 228 frame
    // shrinks to 279 by 226.
    if (Outer_ != TBevel::None) frame.adjust(1, 1, -1, -1);
    DrawBevel(painter, frame, Inner_);
}

}  // namespace plumora
