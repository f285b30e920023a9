#pragma once

class QWidget;

namespace plumora {

// The decorations a dialog's border asks for, on X11: a border and a
// caption, no system menu, no close, minimise or maximise box, and a frame
// that only moves (no resizing, closing, minimising or maximising through
// the window manager). The toolkit sets the window-manager hints for a
// caption without buttons to "functions: move and resize" and leaves the
// decorations unsaid, which window managers read as all of them; these
// hints say both outright. They are set at each showing, after the
// toolkit has written its own. Elsewhere than on X11
// nothing is done: there the toolkit's decorations follow the window flags.
void AskForCaptionOnlyFrame(QWidget& dialog);

}  // namespace plumora
