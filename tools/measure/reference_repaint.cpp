// plumora-reference-repaint: the yardstick for the game's running cost. A
// plain Qt Widgets program of the game's shape (a 632 x 434 widget under a
// menu bar) that repaints a whole 632 x 431 frame with one drawImage at the
// game's tick rate, min(100 Hz, screen refresh), on a single-shot precise
// timer that keeps its schedule. Esc ends it. With PLUMORA_REPORT_FRAMES=1 it
// prints the same frame report line as the game (frames counted as they are
// painted into the window, as the game counts them).
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "frame_report.h"

namespace {

class TFrameWidget : public QWidget {
public:
    std::function<void()> OnPainted;

    TFrameWidget() : Frame_(632, 431, QImage::Format_RGB32) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(632, 434);
        for (int y = 0; y < Frame_.height(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(Frame_.scanLine(y));
            for (int x = 0; x < Frame_.width(); ++x) row[x] = 0xFF000000u | uint32_t(x * 255 / 632) << 16 | uint32_t(y * 255 / 431) << 8 | 0x60u;
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(0, 431, 632, 3, Qt::black);
        painter.drawImage(0, 0, Frame_);
        if (OnPainted) OnPainted();
    }

private:
    QImage Frame_;
};

class TReferenceWindow : public QMainWindow {
public:
    TReferenceWindow() {
        setWindowTitle(QStringLiteral("Plumora reference repaint"));
        QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
        file->addAction(QStringLiteral("New Game"));
        file->addAction(QStringLiteral("Close"), this, &QWidget::close);
        menuBar()->addMenu(QStringLiteral("View"))->addAction(QStringLiteral("Full Screen"));
        menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
        setCentralWidget(&Widget_);
        Widget_.OnPainted = [this] { Report_.FramePresented(); };
        Clock_.setSingleShot(true);
        Clock_.setTimerType(Qt::PreciseTimer);
        connect(&Clock_, &QTimer::timeout, this, [this] { Tick(); });
    }

    void Start() {
        const QScreen* s = screen();
        const double hz = s && s->refreshRate() > 0 ? s->refreshRate() : 60.0;
        PeriodNs_ = int64_t(1e9 / std::min(100.0, hz));
        Since_.start();
        DueNs_ = PeriodNs_;
        Report_.TimerEnabled(true);
        Arm();
    }

    plumora::TFrameReport& Report() { return Report_; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) close();
        QMainWindow::keyPressEvent(event);
    }

private:
    void Arm() {
        const int64_t wait = std::max<int64_t>(0, DueNs_ - Since_.nsecsElapsed());
        Clock_.start(int((wait + 999'999) / 1'000'000));
    }

    void Tick() {
        const int64_t now = Since_.nsecsElapsed();
        if (now < DueNs_) return Arm();
        DueNs_ += PeriodNs_;
        if (DueNs_ <= now) DueNs_ = now + PeriodNs_;
        Widget_.update();
        Arm();
    }

    TFrameWidget Widget_;
    QTimer Clock_;
    QElapsedTimer Since_;
    int64_t PeriodNs_ = 10'000'000;
    int64_t DueNs_ = 0;
    plumora::TFrameReport Report_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TReferenceWindow window;
    window.show();
    window.Start();
    const int status = application.exec();
    window.Report().TimerEnabled(false);
    window.Report().PrintIfAsked();
    return status;
}
