#include "x11_frame_hints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace plumora {

namespace {

// The Motif window-manager hints (_MOTIF_WM_HINTS): flags, functions,
// decorations, input mode, status.
constexpr uint32_t kHintsFunctions = 1u << 0, kHintsDecorations = 1u << 1;
constexpr uint32_t kFunctionMove = 1u << 2;
constexpr uint32_t kDecorBorder = 1u << 1, kDecorTitle = 1u << 3;

xcb_connection_t* Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

void SetCaptionOnlyHints(xcb_connection_t* connection, xcb_window_t window) {
    static constexpr char kName[] = "_MOTIF_WM_HINTS";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr),
        &std::free);
    if (!atom) return;
    const std::array<uint32_t, 5> hints{kHintsFunctions | kHintsDecorations, kFunctionMove,
                                        kDecorBorder | kDecorTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom->atom, atom->atom, 32,
                        uint32_t(hints.size()), hints.data());
    xcb_flush(connection);
}

// Sets the hints on the dialog's window before each showing.
class TCaptionOnlyFrame : public QObject {
public:
    explicit TCaptionOnlyFrame(QWidget& dialog) : QObject(&dialog), Dialog_(dialog) {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Show comes before the window is mapped, and the toolkit writes its
        // own hints on the way to mapping it: they are set once more right
        // after, and the window manager follows the change.
        if (watched == &Dialog_ && event->type() == QEvent::Show) {
            Apply();
            QTimer::singleShot(0, this, [this] { Apply(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Apply() {
        if (xcb_connection_t* connection = Connection()) SetCaptionOnlyHints(connection, xcb_window_t(Dialog_.winId()));
    }

    QWidget& Dialog_;
};

}  // namespace

void AskForCaptionOnlyFrame(QWidget& dialog) {
    if (Connection() == nullptr) return;
    new TCaptionOnlyFrame(dialog);  // owned by the dialog
}

}  // namespace plumora
