#include "canvas.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace plumora {

namespace {

// The face travels inside the program (a Qt resource) so that the text looks
// the same on every desktop. Registered once per process; the family name is
// the one the font database gives it.
const QString& EmbeddedFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/plumora/fonts/DejaVuSans.ttf"));
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList{};
        return families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.front();
    }();
    return family;
}

constexpr int DefaultHeight = 13;

QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace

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

void TCanvas::Detach() {
    Release();
    Surface_ = nullptr;
}

// A positive height is the whole character cell (ascent + descent, internal
// leading included): the largest pixel size whose cell fits is taken. A
// negative height is the character height without the leading, that is the
// em size.
const QFont& TCanvas::FontForHeight(int height) {
    // Measured on the image drawn on, so the screen's resolution plays no part.
    QPaintDevice* device = Image_.get();
    if (height == 0) height = DefaultHeight;
    if (Face_ && FaceHeight_ == height) return *Face_;
    QFont font(EmbeddedFamily());
    font.setHintingPreference(QFont::PreferFullHinting);  // crisp stems at small sizes
    if (height < 0) {
        font.setPixelSize(-height);
    } else {
        int pixels = height;
        font.setPixelSize(pixels);
        while (pixels > 1 && QFontMetrics(font, device).height() > height) font.setPixelSize(--pixels);
    }
    Face_ = std::make_unique<QFont>(font);
    FaceHeight_ = height;
    return *Face_;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (!Surface_) return;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw std::logic_error("The text canvas needs a QGuiApplication");
    if (!Painter_) {
        Image_ = std::make_unique<QImage>(Surface_->Bits(), Surface_->Width(), Surface_->Height(),
                                          Surface_->Pitch(), QImage::Format_RGB32);
        Painter_ = std::make_unique<QPainter>(Image_.get());
    }
    const QFont& font = FontForHeight(Font.Height);
    Painter_->setFont(font);
    const QString s = QString::fromStdString(text);
    const QFontMetrics metrics(font, Image_.get());
    const int cellHeight = Font.Height > 0 ? Font.Height : metrics.height();
    if (Brush.Style == bsSolid)
        Painter_->fillRect(QRect(x, y, metrics.horizontalAdvance(s), cellHeight), ToQColor(Brush.Color));
    Painter_->setPen(ToQColor(Font.Color));
    Painter_->drawText(x, y + metrics.ascent(), s);
}

}  // namespace plumora
