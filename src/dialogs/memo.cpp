#include "memo.h"

#include <QKeyEvent>

namespace plumora {

TMemo::TMemo(QWidget* parent, const QString& name, const QStringList& lines)
    : QPlainTextEdit(parent) {
    setObjectName(name);
    // A narrow inner margin, as edit boxes have; the advertisement needs the
    // room for its sixth line.
    document()->setDocumentMargin(2);
    setPlainText(lines.join(QLatin1Char('\n')));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    QPlainTextEdit::keyPressEvent(event);
    // An editable memo has inserted a line break; a read-only one swallows it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
}

}  // namespace plumora
