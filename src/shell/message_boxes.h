#pragma once

#include <string>

class QWidget;

namespace plumora {

// The game's modal message box: the text, one OK button, no icon, captioned
// with the application title and centred on the screen. Returns when it is
// closed.
void ShowMessageBox(const std::string& text, QWidget* owner);

// The standard error box: the error's message under the application title,
// one OK button. Returns when it is closed.
void ShowErrorBox(const std::string& message, QWidget* owner);

}  // namespace plumora
