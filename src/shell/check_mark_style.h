#pragma once

#include <QProxyStyle>

namespace plumora {

// The application's style, except that the items of an exclusive group of
// menu items carry check marks rather than radio dots (the View menu's two
// items are one group of check marks).
class TCheckMarkStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace plumora
