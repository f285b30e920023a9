#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace plumora {

// A multi-line text box that keeps Enter for itself, read-only or not, so
// that Enter inside it never reaches the dialog's default button.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    TMemo(QWidget* parent, const QString& name, const QStringList& lines);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace plumora
