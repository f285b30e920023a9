#pragma once

#include <gtest/gtest.h>

#include "captured_host.h"
#include "about.h"
#include "opis.h"
#include "reklama.h"

namespace plumora::test {

enum class TDialogKind { Pages, About, Advert };

// The three dialogs as the program has them: created once, hidden, over a
// host that records the calls; the game starts out stopped by the opener.
class DialogsTest : public ::testing::Test {
protected:
    TInfoDialog& Dialog(TDialogKind kind) {
        switch (kind) {
            case TDialogKind::Pages: return pages;
            case TDialogKind::About: return about;
            case TDialogKind::Advert: return advert;
        }
        return pages;
    }

    TCapturedHost captured;
    TOKBottomDlg advert{captured.host};
    TAboutBox about{captured.host, advert};
    TPagesDlg pages{captured.host};
};

}  // namespace plumora::test
