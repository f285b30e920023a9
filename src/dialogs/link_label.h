#pragma once

#include <QLabel>

namespace plumora {

// A label showing an address that acts on a left click. The text is plain:
// the label never opens anything itself, it only reports the click.
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    TLinkLabel(QWidget* parent, const QString& name, const QString& text);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool Pressed_ = false;
};

}  // namespace plumora
