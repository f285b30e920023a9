/*
 * Carries the game's requests to the browser: TPageUi methods call EM_JS functions, whose bodies
 * run as JavaScript. Strings cross as pointers to UTF-8 text in the module's memory and are copied
 * during the call, so the c_str() pointers need not outlive it. Active asks the document itself;
 * the other calls go to the global PlumoraUi object, which must exist before the first of them.
 */
#include "page_ui.h"

#include <emscripten.h>

namespace {

EM_JS(void, plumora_ui_set_title, (const char* text), { PlumoraUi.setTitle(UTF8ToString(text)); });

EM_JS(void, plumora_ui_set_item, (const char* name, const char* caption, int checked, int enabled), {
    PlumoraUi.setItem(UTF8ToString(name), UTF8ToString(caption), checked !== 0, enabled !== 0);
});

EM_JS(void, plumora_ui_show_message, (const char* text), { PlumoraUi.showMessage(UTF8ToString(text)); });

EM_JS(void, plumora_ui_show_dialog, (const char* name), { PlumoraUi.showDialog(UTF8ToString(name)); });

EM_JS(void, plumora_ui_open_address, (const char* address), { PlumoraUi.openAddress(UTF8ToString(address)); });

EM_JS(void, plumora_ui_set_full_screen, (int on), { PlumoraUi.setFullScreen(on !== 0); });

EM_JS(void, plumora_ui_game_ended, (), { PlumoraUi.gameEnded(); });

EM_JS(void, plumora_ui_ready, (), { PlumoraUi.ready(Module); });

// Both conditions must hold: a page that is visible but lacks the keyboard focus gives 0.
EM_JS(int, plumora_ui_active, (), {
    return document.visibilityState === "visible" && document.hasFocus() ? 1 : 0;
});

}  // namespace

namespace plumora {

void TPageUi::SetTitle(const std::string& text) { plumora_ui_set_title(text.c_str()); }

void TPageUi::SetItem(const std::string& name, const std::string& caption, bool checked, bool enabled) {
    // The flags cross as 0 or 1, and the script's comparison with 0 makes them booleans again.
    plumora_ui_set_item(name.c_str(), caption.c_str(), checked ? 1 : 0, enabled ? 1 : 0);
}

void TPageUi::ShowMessage(const std::string& text) { plumora_ui_show_message(text.c_str()); }

void TPageUi::ShowDialog(const std::string& name) { plumora_ui_show_dialog(name.c_str()); }

void TPageUi::OpenAddress(const std::string& address) { plumora_ui_open_address(address.c_str()); }

void TPageUi::SetFullScreen(bool on) { plumora_ui_set_full_screen(on ? 1 : 0); }

void TPageUi::GameEnded() { plumora_ui_game_ended(); }

void TPageUi::Ready() { plumora_ui_ready(); }

bool TPageUi::Active() const { return plumora_ui_active() != 0; }

}  // namespace plumora
