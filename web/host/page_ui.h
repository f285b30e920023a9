#pragma once

#include "page.h"

namespace plumora {

// The page's side of TPage: the functions of window.PlumoraUi (the page's
// script, loaded before the module).
class TPageUi final : public TPage {
public:
    void SetTitle(const std::string& text) override;
    void SetItem(const std::string& name, const std::string& caption, bool checked, bool enabled) override;
    void ShowMessage(const std::string& text) override;
    void ShowDialog(const std::string& name) override;
    void OpenAddress(const std::string& address) override;
    void SetFullScreen(bool on) override;
    void GameEnded() override;

    // The module is set up and its first frame is in the canvas.
    void Ready();
    // Whether the page is shown and has the focus now.
    bool Active() const;
};

}  // namespace plumora
