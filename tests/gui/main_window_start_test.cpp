// Start-up of the main window: with and without settings, the language word of the command line.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gui_test_support.h"
#include "settings/app_files.h"
#include "settings/text_markup.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;
using test::Utf8;

// Finds a menu action by its object name among the window's descendants and gives null when none
// has it; the naming test checks each name for null before other tests dereference the result.
QAction* Action(TFormHlav& form, const char* name) {
    return form.findChild<QAction*>(QString::fromLatin1(name));
}

// The same search for any control type T, so a name held only by an object of another type also
// gives null.
template <typename T> T* Widget(TFormHlav& form, const char* name) {
    return form.findChild<T*>(QString::fromLatin1(name));
}

TEST(MainWindowStart, FirstRunWithoutAnyFile) {
    TempDir dir;
    // The old LC_ALL is copied into saved because a later setenv may overwrite the string getenv
    // returned; only the pointer's null or non-null decides between restoring the value and
    // unsetting it.
    const char* lcAll = std::getenv("LC_ALL");
    const std::string saved = lcAll ? lcAll : "";
    ::setenv("LC_ALL", "C", 1); // a desktop without a language of the program's
    // The window is built while LC_ALL is "C", and only its state after construction is checked.
    auto form = MakeWindow(dir.path());
    if (lcAll)
        ::setenv("LC_ALL", saved.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    // With no file the title is the padded name with nothing after it; the settings test below
    // shows the path appended after the same padding.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("  ZAVO       "));
    EXPECT_EQ(form->Language(), 0);
    // With no settings at all the selection is -1, while the broken settings below give 1.
    EXPECT_EQ(form->session().Selection(), -1); // a first start searches every port
    // The first start's size fits a 1280 x 720 screen with a title bar.
    EXPECT_EQ(form->size(), QSize(1180, 680).boundedTo(form->screen()->geometry().size()));
    // No history items and no closing separator.
    for (int k = 1; k <= 9; ++k)
        EXPECT_FALSE(Action(*form, ("MenuHistory" + std::to_string(k)).c_str())->isVisible()) << k;
    // With an empty history the closing separator is hidden as well, not only the nine items.
    EXPECT_FALSE(Action(*form, "MenuHistoryEnd")->isVisible());
    // Status line 1: no connection yet, black on red.
    auto* connection = Widget<QLabel>(*form, "LabelConnection");
    // ASSERT rather than EXPECT, because the lines below dereference the label.
    ASSERT_NE(connection, nullptr);
    EXPECT_FALSE(connection->isHidden());
    EXPECT_EQ(connection->text(), QStringLiteral("No connection..."));
    // The background is read from the Window role and the text colour from WindowText.
    EXPECT_EQ(connection->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(connection->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // The other status lines and the gauge are hidden; line 3 keeps its design caption.
    for (const char* name :
         {"LabelResult", "LabelEeDataErr", "LabelState", "LabelCongruence", "CGaugeProgram"})
        EXPECT_TRUE(Widget<QWidget>(*form, name)->isHidden()) << name;
    // The hidden label is still checked for its text: being hidden does not clear its caption.
    EXPECT_EQ(Widget<QLabel>(*form, "LabelEeDataErr")->text(), QStringLiteral("Programmed data error"));
    // Status bar: "EXE", the program version, "HEX"; the firmware panel empty before any answer.
    EXPECT_EQ(Widget<QLabel>(*form, "StatusBar1Panel1")->text(), QStringLiteral("EXE"));
    // Only the start is fixed; the text after COMPILE= differs between builds, hence startsWith.
    EXPECT_TRUE(Widget<QLabel>(*form, "StatusBar1Panel2")
                    ->text()
                    .startsWith(QStringLiteral("ZAVO   RSKEY=1001   COMPILE=")));
    EXPECT_EQ(Widget<QLabel>(*form, "StatusBar1Panel3")->text(), QStringLiteral("HEX"));
    // An empty QString, so no placeholder text is shown before the unit answers.
    EXPECT_EQ(Widget<QLabel>(*form, "StatusBar1Panel4")->text(), QString());
    // Device commands wait for a unit; Reset never does.
    for (const char* name : {"MenuRead", "MenuVerify", "MenuProgram"})
        EXPECT_FALSE(Action(*form, name)->isEnabled());
    EXPECT_FALSE(Widget<QPushButton>(*form, "ButtonRead")->isEnabled());
    EXPECT_TRUE(Action(*form, "MenuReset")->isEnabled());
    // The image carries its header words.
    EXPECT_EQ(form->session().buffers().image.Word(0), 24578);
    // Words 0 and 2 of the default image, compared as raw numbers; the broken-files test expects
    // the same two values.
    EXPECT_EQ(form->session().buffers().image.Word(2), 1001);
}

TEST(MainWindowStart, EveryControlCarriesItsName) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    // Only history items 1 and 9 are listed, yet all nine exist at start-up, which the first-run
    // test relies on when it calls isVisible on each.
    const char* actions[] = {
        "MenuNew",      "MenuOpen",       "MenuOpenExeDir", "MenuSave",     "MenuSaveExeDir",
        "MenuPrint",    "MenuExit",       "MenuRead",       "MenuVerify",   "MenuProgram",
        "MenuReset",    "MenuToolsMinus", "MenuToolsPlus",  "MenuZpet",     "MenuZnovu",
        "MenuLadeniOn", "MenuInterpol",   "MenuEnglish",    "MenuGerman",   "MenuCzech",
        "MenuContens",  "MenuAbout",      "MenuHistory1",   "MenuHistory9", "MenuHistoryEnd"};
    for (const char* name : actions) EXPECT_NE(Action(*form, name), nullptr) << name;
    for (const char* name : {"MenuFile", "MenuCom", "MenuDevice", "MenuTools", "MenuLanguage", "MenuHelp"})
        EXPECT_NE(Widget<QMenu>(*form, name), nullptr) << name;
    const char* widgets[] = {
        "SpeedButtonNew",   "SpeedButtonOpen",  "SpeedButtonSave",    "SpeedButtonPrint", "SpeedButtonZpet",
        "SpeedButtonZnovu", "ButtonRead",       "ButtonVerify",       "ButtonProgram",    "PageControl1",
        "TabSheet_Zavo",    "CheckBoxProgHned", "CheckBoxZakazCteni", "RadioGroupIndi",   "GroupBoxLambdaBar",
        "LabelLambdaBar0",  "LabelLambdaBar3",  "StatusBar1",         "CGaugeProgram"};
    for (const char* name : widgets) EXPECT_NE(Widget<QWidget>(*form, name), nullptr) << name;
    // Looked up as QObject because a timer is no widget.
    EXPECT_NE(form->findChild<QObject*>(QStringLiteral("Timer1")), nullptr);
}

TEST(MainWindowStart, ShortcutsOfTheMenus) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    // Each key string is parsed by QKeySequence in its portable text form, so "Ctrl+Alt+Z" is
    // compared as a key combination, not as text.
    const std::pair<const char*, const char*> cases[] = {
        {"MenuNew", "Ctrl+N"},
        {"MenuOpen", "F3"},
        {"MenuOpenExeDir", "Ctrl+F3"},
        {"MenuSave", "F2"},
        {"MenuSaveExeDir", "Ctrl+F2"},
        {"MenuPrint", "Ctrl+P"},
        {"MenuRead", "F7"},
        {"MenuVerify", "F8"},
        {"MenuProgram", "F9"},
        {"MenuReset", "F12"},
        {"MenuToolsMinus", "F4"},
        {"MenuToolsPlus", "F5"},
        {"MenuZpet", "Ctrl+Z"},
        {"MenuZnovu", "Ctrl+Alt+Z"},
        {"MenuLadeniOn", "F6"},
        {"MenuInterpol", "Ctrl+I"},
        {"MenuContens", "F1"},
    };
    for (const auto& [name, keys] : cases)
        EXPECT_EQ(Action(*form, name)->shortcut(), QKeySequence(QString::fromLatin1(keys))) << name;
}

// Starts checked; two triggers in a row would reveal both a toggle off and a toggle back on, and
// the item must stay checked after each.
TEST(MainWindowStart, TunningItemKeepsItsCheckMark) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    QAction* ladeni = Action(*form, "MenuLadeniOn");
    ASSERT_TRUE(ladeni->isChecked());
    ladeni->trigger();
    EXPECT_TRUE(ladeni->isChecked());
    ladeni->trigger();
    EXPECT_TRUE(ladeni->isChecked());
}

TEST(MainWindowStart, SettingsFileRestoresTheLastRun) {
    TempDir dir;
    // MenuHistory00 is the same path as File, the current file, and does not become a menu item;
    // entries 01 and 02 become items 1 and 2.
    test::WriteText(dir.path() / SettingsFileName(),
                    "[BASIC]\nLeft=10\nTop=20\nHeight=500\nWidth=700\nComPort=5\nComPortAuto=7\nLanguage=3\n"
                    "File=/home/u/motor.ign\nIniDir=/home/u/motor.ign\nIndiStyle=1\n"
                    "PageControl1->ActivePageIndex=0\nMenuHistory00=/home/u/motor.ign\n"
                    "MenuHistory01=/home/u/older.v2.ign\nMenuHistory02=C:\\old\\win.ign\n");
    auto form = MakeWindow(dir.path());
    // Left and Top give the position; Width=700 and Height=500 give QSize(700, 500).
    EXPECT_EQ(form->pos(), QPoint(10, 20));
    EXPECT_EQ(form->size(), QSize(700, 500));
    // ComPort feeds the chosen selection, ComPortAuto the port found by the automatic search.
    EXPECT_EQ(form->session().Selection(), 5);
    EXPECT_EQ(form->session().ConnectedPort(), 7);
    EXPECT_EQ(form->Language(), 3);
    EXPECT_EQ(form->CurrentFile(), "/home/u/motor.ign");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("  ZAVO       /home/u/motor.ign"));
    EXPECT_EQ(form->IndiStyle(), 1);
    // IndiStyle=1 checks the radio button numbered 1 of the group.
    EXPECT_TRUE(Widget<QRadioButton>(*form, "RadioGroupIndiItem1")->isChecked());
    // Czech captions.
    EXPECT_EQ(Widget<QMenu>(*form, "MenuFile")->title(), QStringLiteral("&Soubor"));
    // fromUtf8 because the caption holds non-ASCII letters; the ampersand marks the mnemonic
    // letter.
    EXPECT_EQ(Widget<QPushButton>(*form, "ButtonRead")->text(), QString::fromUtf8("Čís&t"));
    // Three entries: items 1 and 2 with the names without folder and extension, and the end separator.
    EXPECT_EQ(Action(*form, "MenuHistory1")->text(), QStringLiteral("&1 older.v2"));
    // The entry with backslashes still shows as "win", so folders are cut at a backslash too;
    // "older.v2" keeps its inner dot, so only the last extension is dropped.
    EXPECT_EQ(Action(*form, "MenuHistory2")->text(), QStringLiteral("&2 win"));
    EXPECT_TRUE(Action(*form, "MenuHistory2")->isVisible());
    EXPECT_FALSE(Action(*form, "MenuHistory3")->isVisible());
    EXPECT_TRUE(Action(*form, "MenuHistoryEnd")->isVisible());
}

TEST(MainWindowStart, LanguageWordOfTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        int stored; // Language= in the settings, -1 for none
        int expected;
    };
    // A known word overrides the stored number: "DEUTSCH" over 3 gives 1, "CESKY" over 0 gives 3,
    // "ENGLISH" over 3 gives 0. An unknown word such as "SLOVENSKY" keeps the stored 3.
    const Case cases[] = {
        {{}, -1, 0},           {{}, 2, 0}, // French is never active
        {{"FRENCH"}, 1, 0},    {{"ENGLISH"}, 3, 0},
        {{"DEUTSCH"}, 3, 1},   {{"CESKY"}, 0, 3},
        {{"english"}, 1, 1},                                   // case-sensitive: changes nothing
        {{"deutsch"}, 0, 0},   {{"--demo=no", "CESKY"}, 0, 3}, // the first word that is no option
        {{"SLOVENSKY"}, 3, 3},
    };
    for (const auto& c : cases) {
        // A fresh directory for each case, so one case's settings file never reaches the next.
        TempDir dir;
        if (c.stored >= 0)
            test::WriteText(dir.path() / SettingsFileName(),
                            "[BASIC]\nLanguage=" + std::to_string(c.stored) + "\n");
        auto form = MakeWindow(dir.path(), c.args);
        // The message names the last word and the stored number, so a failing row of the table can
        // be found.
        EXPECT_EQ(form->Language(), c.expected)
            << (c.args.empty() ? "" : c.args.back()) << " stored " << c.stored;
        // Indexed by the expected language, so the menu title confirms that the captions switched
        // too, not only the number.
        const char* file[] = {"&File", "&Datei", "", "&Soubor"};
        EXPECT_EQ(Widget<QMenu>(*form, "MenuFile")->title(), Utf8(file[c.expected]));
    }
}

TEST(MainWindowStart, BrokenSettingsAndImageFilesLoseNothingAndStartWithDefaults) {
    TempDir dir;
    // Bad values of every kind: no number, a port far out of range, a negative width and control
    // bytes in the path.
    std::string settings = "[BASIC]\nLanguage=abc\nComPort=99999\nWidth=-5\nFile=\x01\x02\n";
    // The NUL is appended as a character because a string literal would end the std::string at it.
    settings += '\0';
    settings += "junk\n[BASIC\n=\n";
    test::WriteText(dir.path() / SettingsFileName(), settings);
    // Three numbers, then a word that is no number, then one more number.
    test::WriteText(dir.path() / LastRunImageFileName(), "7 8 9 banana 10");
    auto form = MakeWindow(dir.path());
    EXPECT_EQ(form->Language(), 0);
    // ComPort=99999 ends at selection 1, not at the -1 of a run without any file.
    EXPECT_EQ(form->session().Selection(), 1);
    // The negative Width is not taken as it stands; the window keeps a positive width.
    EXPECT_GT(form->width(), 0);
    // The image file's first values were taken up to the word that is no number; the header words stand.
    const ParamImage& image = form->session().buffers().image;
    EXPECT_EQ(image.Word(0), 24578);
    EXPECT_EQ(image.Word(2), 1001);
}

} // namespace
} // namespace zavo
