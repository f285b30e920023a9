#include "text_canvas.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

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

// A face with the figures TextOut needs, measured once.
struct TTextCanvas::TFace {
    int Height = 0;  // the Font.Height it was made for
    QFont Font;
    int Ascent = 0;
    int CellHeight = 0;  // ascent + descent
};

// A text measured in one face: how far it advances and the box its ink
// covers, relative to the start of its baseline.
struct TTextCanvas::TMeasuredText {
    std::string Text;
    int FaceHeight = 0;
    QString String;
    int Advance = 0;
    QRect Ink;
    // Whether the ink is known to stay inside that box: printable ASCII
    // only. Other texts may stack marks beyond it, so they are always drawn.
    bool InkInsideBox = false;
};

// One TextOut as it was done: what was asked, the pixels it could reach, and
// those pixels before and after. Drawing is a function of exactly these
// inputs, so the same request over the same pixels is answered by writing
// the pixels after again, without going through Qt. The game writes its
// counter every frame over the same background, so this is the usual case.
struct TTextCanvas::TWrittenText {
    std::string Text;
    TFont Font;
    TBrush Brush;
    int X = 0, Y = 0;
    int SurfaceWidth = 0, SurfaceHeight = 0;
    TRect Area;  // inside the surface, not empty
    std::vector<uint32_t> Before, After;

    bool Asks(const std::string& text, const TFont& font, const TBrush& brush, int x, int y,
              const TDirectDrawSurface& surface) const {
        return Text == text && Font.Height == font.Height && Font.Color == font.Color &&
               Brush.Style == brush.Style && Brush.Color == brush.Color && X == x && Y == y &&
               SurfaceWidth == surface.Width() && SurfaceHeight == surface.Height();
    }
};

namespace {

std::vector<uint32_t> PixelsIn(const TDirectDrawSurface& surface, const TRect& r) {
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(r.Width()) * size_t(r.Height()));
    for (int y = r.Top; y < r.Bottom; ++y) {
        const uint32_t* row = surface.Row32(y) + r.Left;
        pixels.insert(pixels.end(), row, row + r.Width());
    }
    return pixels;
}

bool SamePixels(const TDirectDrawSurface& surface, const TRect& r, const std::vector<uint32_t>& pixels) {
    const size_t width = size_t(r.Width());
    for (int y = r.Top; y < r.Bottom; ++y)
        if (std::memcmp(surface.Row32(y) + r.Left, pixels.data() + size_t(y - r.Top) * width,
                        width * sizeof(uint32_t)) != 0)
            return false;
    return true;
}

void WritePixels(TDirectDrawSurface& surface, const TRect& r, const std::vector<uint32_t>& pixels) {
    const size_t width = size_t(r.Width());
    surface.MarkDrawn(r);
    for (int y = r.Top; y < r.Bottom; ++y)
        std::memcpy(surface.DrawRow32(y) + r.Left, pixels.data() + size_t(y - r.Top) * width,
                    width * sizeof(uint32_t));
}

// The pixels a text written at (x, y) can reach: its cell (the box a solid
// brush fills) and its ink (given from the start of the baseline, one ascent
// down), with a margin for the edges of smoothed glyphs, clipped to the
// surface. In 64 bits, so that far-off places cannot overflow.
TRect ReachOf(int x, int y, int advance, int cellHeight, const QRect& ink, int ascent,
              const TDirectDrawSurface& surface) {
    constexpr int64_t kMargin = 4;
    const int64_t baseline = int64_t(y) + ascent;
    const int64_t left = std::min<int64_t>(x, x + int64_t(ink.left()));
    const int64_t top = std::min<int64_t>(y, baseline + ink.top());
    const int64_t right = std::max<int64_t>(int64_t(x) + advance, int64_t(x) + ink.left() + ink.width());
    const int64_t bottom = std::max<int64_t>(int64_t(y) + cellHeight, baseline + ink.top() + ink.height());
    const auto clamp = [](int64_t v, int limit) { return int(std::clamp<int64_t>(v, 0, limit)); };
    return TRect{clamp(left - kMargin, surface.Width()), clamp(top - kMargin, surface.Height()),
                 clamp(right + kMargin, surface.Width()), clamp(bottom + kMargin, surface.Height())};
}

}  // namespace

TTextCanvas::TTextCanvas() = default;
TTextCanvas::~TTextCanvas() { Release(); }

void TTextCanvas::Attach(TDirectDrawSurface& surface) {
    if (Surface_ == &surface && Painter_) return;
    Release();
    // An image over another block of memory (or of another shape) is no
    // longer this surface's.
    if (Image_ && (Image_->constBits() != std::as_const(surface).Bits() || Image_->width() != surface.Width() ||
                   Image_->height() != surface.Height() || Image_->bytesPerLine() != surface.Pitch()))
        Image_.reset();
    Surface_ = &surface;
}

void TTextCanvas::Release() {
    if (Painter_) Painter_->end();
    Painter_.reset();
}

void TTextCanvas::Detach() {
    Release();
    Image_.reset();
    Surface_ = nullptr;
}

void TTextCanvas::EnsureImage() {
    // The surface's current block of pixels (a flipping surface changes
    // blocks from frame to frame). Seen through the const accessor: the
    // painter's writes are reported by TextOut before it paints.
    const uint8_t* bits = std::as_const(*Surface_).Bits();
    if (Image_ && Image_->constBits() == bits) return;
    Release();
    Image_ = std::make_unique<QImage>(const_cast<uint8_t*>(bits), Surface_->Width(), Surface_->Height(),
                                      Surface_->Pitch(), QImage::Format_RGB32);
}

// A positive height is the whole character cell (ascent + descent, internal
// leading included): the largest pixel size whose cell fits is taken. A
// negative height is the character height without the leading, that is the
// em size.
const TTextCanvas::TFace& TTextCanvas::FaceForHeight(int height) {
    // Measured on the image drawn on, so the screen's resolution plays no part.
    QPaintDevice* device = Image_.get();
    if (height == 0) height = DefaultHeight;
    if (Face_ && Face_->Height == height) return *Face_;
    QFont font(EmbeddedFamily());
    font.setHintingPreference(QFont::PreferFullHinting);  // crisp stems at small sizes
    if (height < 0) {
        font.setPixelSize(-height);
    } else {
        int pixels = height;
        font.setPixelSize(pixels);
        while (pixels > 1 && QFontMetrics(font, device).height() > height) font.setPixelSize(--pixels);
    }
    const QFontMetrics metrics(font, device);
    Face_ = std::make_unique<TFace>(TFace{height, font, metrics.ascent(), metrics.height()});
    return *Face_;
}

const TTextCanvas::TMeasuredText& TTextCanvas::Measure(const std::string& text, const TFace& face) {
    if (Text_ && Text_->FaceHeight == face.Height && Text_->Text == text) return *Text_;
    auto measured = std::make_unique<TMeasuredText>();
    measured->Text = text;
    measured->FaceHeight = face.Height;
    measured->String = QString::fromStdString(text);
    const QFontMetrics metrics(face.Font, Image_.get());
    measured->Advance = metrics.horizontalAdvance(measured->String);
    measured->Ink = metrics.boundingRect(measured->String);
    measured->InkInsideBox =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
    Text_ = std::move(measured);
    return *Text_;
}

void TTextCanvas::TextOut(int x, int y, const std::string& text) {
    if (!Surface_) return;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw std::logic_error("The text canvas needs a QGuiApplication");
    EnsureImage();
    const TFace& face = FaceForHeight(Font.Height);
    const TMeasuredText& measured = Measure(text, face);
    const int cellHeight = Font.Height > 0 ? Font.Height : face.CellHeight;
    // A text whose cell or baseline lies beyond the range of int is far off
    // any surface: nothing of it shows, and the geometry would overflow.
    if (int64_t(x) + measured.Advance > INT_MAX || int64_t(y) + std::max(cellHeight, face.Ascent) > INT_MAX)
        return;

    if (Written_ && Written_->Asks(text, Font, Brush, x, y, *Surface_) &&
        SamePixels(*Surface_, Written_->Area, Written_->Before)) {
        WritePixels(*Surface_, Written_->Area, Written_->After);
        return;
    }

    const TRect reach = ReachOf(x, y, measured.Advance, cellHeight, measured.Ink, face.Ascent, *Surface_);
    std::unique_ptr<TWrittenText> written;
    if (measured.InkInsideBox && reach.Width() > 0 && reach.Height() > 0) {
        written = std::make_unique<TWrittenText>(
            TWrittenText{text, Font, Brush, x, y, Surface_->Width(), Surface_->Height(), reach, {}, {}});
        written->Before = PixelsIn(*Surface_, reach);
    }

    // The painter writes behind the surface's back: say where. Text whose
    // ink may reach beyond the measured box counts as a change everywhere.
    if (measured.InkInsideBox)
        Surface_->MarkDrawn(reach);
    else
        Surface_->MarkAllChanged();
    EnsureImage();  // reporting may have turned the surface to its other block
    if (!Painter_) Painter_ = std::make_unique<QPainter>(Image_.get());
    Painter_->setFont(face.Font);
    if (Brush.Style == bsSolid)
        Painter_->fillRect(QRect(x, y, measured.Advance, cellHeight), ToQColor(Brush.Color));
    Painter_->setPen(ToQColor(Font.Color));
    Painter_->drawText(x, y + face.Ascent, measured.String);

    if (written) written->After = PixelsIn(*Surface_, reach);
    Written_ = std::move(written);
}

}  // namespace plumora
