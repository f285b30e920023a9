// plumora-ui-texts: prints, as one JSON object, what the desktop shows of
// its menus and information dialogs: the main window's title and both
// menus at start, in full screen (entered from the start), paused and
// resumed (after a return from full screen); the keys bound to the game's
// input states; every dialog's title, size and named elements with their
// texts; the message box's title and button. Runs offscreen and silent; nothing is shown.
#include <QJsonDocument>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "about.h"
#include "opis.h"
#include "reklama.h"
#include "application.h"
#include "display_check.h"
#include "dialog_forms.h"
#include "information_dialogs.h"
#include "main_window.h"
#include "toolkit_messages.h"
#include "ui_dump.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    plumora::NoBusAutolaunch();
    // The toolkit's messages (no runtime directory and the like) would only
    // clutter the output.
    plumora::WatchDisplayOpening();
    plumora::TApplication app(argc, argv);
    plumora::KeepToolkitQuiet();
    int errors = 0;
    app.SetErrorHandler([&errors](const std::string& message) {
        std::fprintf(stderr, "plumora-ui-texts: %s\n", message.c_str());
        ++errors;
    });

    plumora::TForm1 form;
    form.DXTimer1().ManualClock = true;
    form.SetMessageHandler([](const std::string&) {});
    form.SetCursorHandler([](int, int) {});
    plumora::TInformationDialogs dialogs(form.DialogHost(), &form);
    plumora::Guarded([&form] { form.StartDisplay(); });

    namespace dump = plumora::ui_dump;
    QJsonObject states;
    states["start"] = dump::MenuState(form);
    plumora::Guarded([&form] { form.ToggleFullScreen(); });
    states["fullScreen"] = dump::MenuState(form);
    plumora::Guarded([&form] { form.ToggleFullScreen(); });
    form.TogglePause();
    states["paused"] = dump::MenuState(form);
    form.TogglePause();
    states["resumed"] = dump::MenuState(form);

    // A box made as the game's message box is: the application's title and
    // one OK button.
    QMessageBox box(QMessageBox::NoIcon, plumora::ApplicationTitle(), QString(), QMessageBox::Ok);

    // The keys bound to the game's input states, by virtual-key code: they
    // stay the game's while a menu is open.
    std::set<int> bound;
    for (const auto& keys : form.DXInput1().Keyboard.Assigns)
        for (const uint8_t key : keys)
            if (key != 0) bound.insert(key);
    QJsonArray gameKeys;
    for (const int key : bound) gameKeys.append(key);

    const QJsonObject out{
        {"menus", states},
        {"gameKeys", gameKeys},
        {"dialogs", QJsonArray{dump::Dialog(*plumora::AboutBox), dump::Dialog(*plumora::OKBottomDlg),
                               dump::Dialog(*plumora::PagesDlg)}},
        {"messageBox", dump::MessageBox(box)},
    };
    const QByteArray json = QJsonDocument(out).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return errors == 0 ? 0 : 1;
}
