// The program takes no command line: options that the toolkit would honour
// (a window title, mirrored menus, a style sheet read from any file, a
// directory to load platform plugins from) change nothing. The entry below
// starts the game's application object with them, as a user could.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <string>
#include <vector>

#include "application.h"
#include "main_window.h"

namespace plumora {
namespace {

// Where the style sheet that the options name lies; it paints everything red.
QString StyleSheetFile;

TEST(CommandLineTest, TheToolkitSeesOnlyTheProgramName) {
    EXPECT_EQ(QCoreApplication::arguments().size(), 1);
}

TEST(CommandLineTest, TitleMenusAndStyleStayTheProgramsOwn) {
    TForm1 form;
    form.DXTimer1().ManualClock = true;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Plumora"));
    EXPECT_EQ(form.windowHandle()->title(), QStringLiteral("Plumora"));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(form.MainMenu1->layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(qApp->styleSheet().isEmpty()) << "read " << StyleSheetFile.toStdString();
}

}  // namespace
}  // namespace plumora

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);

    QTemporaryDir scratch;
    const std::string sheet = QDir(scratch.path()).filePath("red.qss").toStdString();
    const std::string plugins = QDir(scratch.path()).filePath("plugins").toStdString();
    {
        QFile file(QString::fromStdString(sheet));
        if (!file.open(QIODevice::WriteOnly) || file.write("* { background: red; }") < 0) return 2;
    }
    plumora::StyleSheetFile = QString::fromStdString(sheet);
    std::vector<std::string> words = {argv[0],  "-qwindowtitle", "HACKED",   "-reverse",
                                      "-stylesheet", sheet,          "-platformpluginpath", plugins};
    std::vector<char*> options;
    for (std::string& word : words) options.push_back(word.data());
    options.push_back(nullptr);
    int count = int(words.size());
    plumora::TApplication application(count, options.data());
    return RUN_ALL_TESTS();
}
