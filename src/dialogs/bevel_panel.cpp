#include "dialogs/bevel_panel.h"

#include <QPainter>

namespace plumora {

namespace {

const QColor kHighlight(255, 255, 255);
const QColor kShadow(128, 128, 128);

// Draws a one-pixel bevel along the inside of `frame`.
void DrawBevel(QPainter& painter, const QRect& frame, TBevelPanel::TBevel bevel) {
    if (bevel == TBevelPanel::TBevel::None) return;
    const bool raised = bevel == TBevelPanel::TBevel::Raised;
    const QColor topLeft = raised ? kHighlight : kShadow;
    const QColor bottomRight = raised ? kShadow : kHighlight;
    painter.setPen(topLeft);
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
}

}  // namespace

TBevelPanel::TBevelPanel(QWidget* parent, const QString& name, const QColor& colour,
                         TBevel outer, TBevel inner)
    : QWidget(parent), colour_(colour), outer_(outer), inner_(inner) {
    setObjectName(name);
    // Children that paint no background of their own show the panel colour.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour_);
    setPalette(palette);
}

void TBevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
    QRect frame = rect();
    DrawBevel(painter, frame, outer_);
    if (outer_ != TBevel::None) frame.adjust(1, 1, -1, -1);
    DrawBevel(painter, frame, inner_);
}

}  // namespace plumora
