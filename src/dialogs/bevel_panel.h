#pragma once

#include <QColor>
#include <QWidget>

namespace plumora {

// A flat panel in one colour with optional one-pixel bevels: the outer one
// along its edge, the inner one just inside it. Children are placed on it
// at absolute positions.
class TBevelPanel : public QWidget {
    Q_OBJECT
public:
    enum class TBevel { None, Raised, Lowered };

    TBevelPanel(QWidget* parent, const QString& name, const QColor& colour,
                TBevel outer = TBevel::None, TBevel inner = TBevel::None);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor Colour_;
    TBevel Outer_;
    TBevel Inner_;
};

}  // namespace plumora
