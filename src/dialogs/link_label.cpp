/*
 * Turns a plain label into a clickable one: a press records in Pressed_ whether it was the left
 * button, and the release reads and clears that before emitting clicked().
 */
#include "link_label.h"

#include <QMouseEvent>

namespace plumora {

TLinkLabel::TLinkLabel(QWidget* parent, const QString& name, const QString& text)
    : QLabel(text, parent) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setCursor(Qt::PointingHandCursor);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
    Pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

// A click is a left press and release both on the label.
void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Qt also delivers a release made outside the pressed label, hence the rect() test.
    const bool click = Pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    Pressed_ = false;
    event->accept();
    if (click) emit clicked();
}

}  // namespace plumora
