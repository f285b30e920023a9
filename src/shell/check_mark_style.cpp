/*
 * Draws exclusive menu items as check marks by passing the base style an altered option, and
 * everything else unchanged.
 */
#include "check_mark_style.h"

#include <QStyleOptionMenuItem>

namespace plumora {

void TCheckMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuItem && item && item->checkType == QStyleOptionMenuItem::Exclusive) {
        // The caller's option is const, so the check type is changed in a copy that lasts through
        // the call.
        QStyleOptionMenuItem asCheckMark(*item);
        asCheckMark.checkType = QStyleOptionMenuItem::NonExclusive;
        QProxyStyle::drawControl(element, &asCheckMark, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace plumora
