#include "canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

namespace plumora {

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() { Release(); }

void TCanvas::Attach(TDirectDrawSurface& surface) {
    if (Surface_ == &surface && Painter_) return;
    Release();
    Surface_ = &surface;
}

void TCanvas::Release() {
    if (Painter_) Painter_->end();
    Painter_.reset();
    Image_.reset();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (!Surface_) return;
    if (!Painter_) {
        Image_ = std::make_unique<QImage>(Surface_->Bits(), Surface_->Width(), Surface_->Height(),
                                          Surface_->Pitch(), QImage::Format_RGB32);
        Painter_ = std::make_unique<QPainter>(Image_.get());
    }
    QFont font("DejaVu Sans");
    font.setPixelSize(Font.Height > 0 ? Font.Height : 13);
    Painter_->setFont(font);
    const QString s = QString::fromStdString(text);
    const QFontMetrics metrics(font);
    if (Brush.Style == bsSolid) {
        const TColor b = Brush.Color;
        Painter_->fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()),
                           QColor(RedOf(b), GreenOf(b), BlueOf(b)));
    }
    const TColor c = Font.Color;
    Painter_->setPen(QColor(RedOf(c), GreenOf(c), BlueOf(c)));
    Painter_->drawText(x, y + metrics.ascent(), s);
}

}  // namespace plumora
