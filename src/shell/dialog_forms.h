#pragma once

namespace plumora {

class TAboutBox;
class TOKBottomDlg;
class TPagesDlg;

// The information dialogs' form references, set once at start-up (after the
// main window) and kept to the end; null until then. The main window's
// reference Form1 lives with the game rules, which reach the window by it.
extern TAboutBox* AboutBox;
extern TOKBottomDlg* OKBottomDlg;
extern TPagesDlg* PagesDlg;

}  // namespace plumora
