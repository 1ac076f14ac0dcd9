// Parameter files through the window, the recent-files menu, and what FormClose writes.
#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"
#include "settings/app_files.h"
#include "settings/ini_document.h"
#include "settings/language.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

// findChild gives nullptr when no child has that name, and the tests call through the result
// directly, so every name passed here must exist in the window.
QAction* Action(TFormHlav& form, const QString& name) {
    return form.findChild<QAction*>(name);
}

// Each save makes its file the current one and puts it at the front of the history, so after the
// loop c is current and the history runs c, b.v2.ign, a.ign.
TEST(MainWindowFiles, SaveThenOpenMakesTheCurrentFileAndTheHistory) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    std::vector<std::string> files;
    for (const char* name : {"a.ign", "b.v2.ign", "c"}) files.push_back((dir.path() / name).string());
    for (const std::string& file : files) ASSERT_TRUE(form->SaveFile(file)) << file;
    EXPECT_EQ(form->CurrentFile(), files[2]);
    // The caption is the fixed prefix followed by the full path of the current file.
    EXPECT_EQ(form->windowTitle(), QString::fromStdString("  ZAVO       " + files[2]));
    EXPECT_EQ(form->Recent().Count(), 3);
    // Entry 0 is the current file and shows nowhere; items 1 and 2 show the older ones.
    EXPECT_EQ(Action(*form, QStringLiteral("MenuHistory1"))->text(), QStringLiteral("&1 b.v2"));
    // An item shows an accelerator and the file name without its folder or its .ign ending, so
    // "b.v2.ign" reads "b.v2" while "c", having no ending, reads "c".
    EXPECT_EQ(Action(*form, QStringLiteral("MenuHistory2"))->text(), QStringLiteral("&2 a"));
    EXPECT_TRUE(Action(*form, QStringLiteral("MenuHistory2"))->isVisible());
    // Only two older files exist, so the third item stays hidden.
    EXPECT_FALSE(Action(*form, QStringLiteral("MenuHistory3"))->isVisible());
    EXPECT_TRUE(Action(*form, QStringLiteral("MenuHistoryEnd"))->isVisible());
    // Opening item 2 moves that file to the front.
    Action(*form, QStringLiteral("MenuHistory2"))->trigger();
    // Item 2 held a.ign; opening it makes it current and the history becomes a.ign, c, b.v2.ign,
    // which is why item 1 now reads c.
    EXPECT_EQ(form->CurrentFile(), files[0]);
    EXPECT_EQ(form->Recent().Entry(0), files[0]);
    EXPECT_EQ(form->Recent().Entry(1), files[2]);
    EXPECT_EQ(Action(*form, QStringLiteral("MenuHistory1"))->text(), QStringLiteral("&1 c"));
}

TEST(MainWindowFiles, FailuresAreShownAndChangeNothing) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    std::vector<QString> messages;
    form->SetMessageSink([&](const QString& text) { messages.push_back(text); });
    const std::string good = (dir.path() / "good.ign").string();
    ASSERT_TRUE(form->SaveFile(good));
    // A copy taken after the good save, to show that none of the failures below touches the
    // parameters.
    const ParamImage before = form->session().buffers().image;

    // A folder that does not exist, a folder where a file should be, a file of another version.
    EXPECT_FALSE(form->OpenFile((dir.path() / "missing" / "x.ign").string()));
    // Saving into a folder that does not exist fails as well.
    EXPECT_FALSE(form->SaveFile((dir.path() / "missing" / "x.ign").string()));
    const std::string other = (dir.path() / "other.ign").string();
    // The page accepts MARVOLAN_KEY 1001, as the next test shows; 999 marks the file as another
    // version, so it is refused as a whole.
    test::WriteText(other, "\r\nMARVOLAN_KEY     999\r\nFUEL_TYPE 3 640\r\n");
    EXPECT_FALSE(form->OpenFile(other));
    // One message per failure; only the first and third texts are checked.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Open file error!"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[2].startsWith(QStringLiteral("Unmatched version of *.ign file!")))
        << messages[2].toStdString();
    // The history still holds only good.ign, so a failed open or save never enters the history.
    EXPECT_EQ(form->session().buffers().image, before);
    EXPECT_EQ(form->CurrentFile(), good);
    EXPECT_EQ(form->Recent().Count(), 1);
}

// A file with values the page does not allow is opened with them held within the ranges, and the
// window lists them; a file that lacks values says which.
TEST(MainWindowFiles, OpenListsValuesOutsideTheRangesAndHoldsThem) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    std::vector<QString> messages;
    form->SetMessageSink([&](const QString& text) { messages.push_back(text); });
    const std::string path = (dir.path() / "odd.ign").string();
    // FUEL_TYPE carries two values, CAN_ID one, and CAN_FLT has no line at all; the open still
    // succeeds.
    test::WriteText(path, "\r\nMARVOLAN_KEY 1001\r\nFUEL_TYPE -1 64066\r\nCAN_ID -5\r\n");
    EXPECT_TRUE(form->OpenFile(path));
    // Every finding is gathered into one message rather than one per value.
    ASSERT_EQ(messages.size(), 1u);
    const std::string text = messages[0].toStdString();
    // rfind from position 0 checks that the text begins with this heading.
    EXPECT_EQ(text.rfind("The file holds values the page does not allow", 0), 0u) << text;
    for (const char* line : {"FUEL_TYPE: value 1 (FuelType) -1 is outside 0..4; held at 0",
                             "FUEL_TYPE: value 2 (AfrCoef) 64066 is outside 200..3000; held at 3000",
                             "CAN_ID: value 1 (CanId) -5 is outside 1..2047; held at 1", "CAN_FLT: missing"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    const ParamImage& image = form->session().buffers().image;
    // Each value out of range is held at the nearer bound: CanId -5 becomes 1, AfrCoef 64066
    // becomes 3000, FuelType -1 becomes 0.
    EXPECT_EQ(FieldValue(image, FieldId::CanId), 1);
    EXPECT_EQ(FieldValue(image, FieldId::AfrCoef), 3000);
    EXPECT_EQ(FieldValue(image, FieldId::FuelType), 0);
    // Clamped values do not stop the file from becoming the current one.
    EXPECT_EQ(form->CurrentFile(), path);
}

TEST(MainWindowFiles, MessagesComeInTheLanguageOfTheMoment) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    std::vector<QString> messages;
    form->SetMessageSink([&](const QString& text) { messages.push_back(text); });
    // The language is switched after the window is made, so the text is picked when the message is
    // raised, not when the window was built.
    form->SetLanguage(kLanguageGerman);
    EXPECT_FALSE(form->OpenFile((dir.path() / "none.ign").string()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("Fehler beim Öffnen der Datei!")))
        << messages[0].toStdString();
}

TEST(MainWindowFiles, NewClearsTheFileAndTheResultLine) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    ASSERT_TRUE(form->SaveFile((dir.path() / "x.ign").string()));
    // Puts something into the result line so that New has a result to hide.
    form->ShowStatus(2, "\x01Read\x01: OK", 10000, kNoColour, kColourButtonFace, 10);
    // Moves byte 20 away from what it held, so the comparison below shows that New reloaded the
    // defaults.
    form->session().buffers().image.SetByte(20, 77);
    Action(*form, QStringLiteral("MenuNew"))->trigger();
    EXPECT_EQ(form->CurrentFile(), "");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("  ZAVO       "));
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("LabelResult"))->isHidden());
    // Loads the defaults into a copy and compares, so the test needs no list of the default
    // values.
    ParamImage defaults = form->session().buffers().image;
    LoadDefaults(defaults);
    EXPECT_EQ(form->session().buffers().image, defaults);
}

TEST(MainWindowFiles, CloseWritesTheSettingsAndTheLastRunImage) {
    TempDir dir;
    {
        // Started with the argument CESKY, the window saves Language as 3 below; the inner block
        // destroys the form before the files are read.
        auto form = MakeWindow(dir.path(), {"CESKY"});
        form->move(30, 40);
        form->resize(640, 480);
        // Selects style 1, which the settings keep as IndiStyle.
        form->findChild<QRadioButton*>(QStringLiteral("RadioGroupIndiItem1"))->setChecked(true);
        ASSERT_TRUE(form->SaveFile((dir.path() / "p.ign").string()));
        // Changed after the save, so the last-run image holds 201 at byte 150 while p.ign does
        // not.
        form->session().buffers().image.SetByte(150, 201);
        form->close();
    }
    const IniDocument ini = IniDocument::Parse(test::ReadText(dir.path() / SettingsFileName()));
    EXPECT_EQ(ini.ReadInteger("BASIC", "Left", -1), 30);
    EXPECT_EQ(ini.ReadInteger("BASIC", "Top", -1), 40);
    EXPECT_EQ(ini.ReadInteger("BASIC", "Width", -1), 640);
    EXPECT_EQ(ini.ReadInteger("BASIC", "Height", -1), 480);
    EXPECT_EQ(ini.ReadInteger("BASIC", "ComPort", -9), -1); // the first start's automatic search
    EXPECT_EQ(ini.ReadInteger("BASIC", "Language", -1), 3);
    EXPECT_EQ(ini.ReadInteger("BASIC", "IndiStyle", -1), 1);
    EXPECT_EQ(ini.ReadInteger("BASIC", "PageControl1->ActivePageIndex", -1), 0);
    EXPECT_EQ(ini.ReadString("BASIC", "File", ""), (dir.path() / "p.ign").string());
    EXPECT_EQ(ini.ReadString("BASIC", "MenuHistory00", ""), (dir.path() / "p.ign").string());

    // 192 values and the reserved one: the header words, the changed byte.
    std::istringstream image(test::ReadText(dir.path() / LastRunImageFileName()));
    std::vector<unsigned> values;
    // The image is whitespace-separated decimal numbers, read until the first one that does not
    // parse.
    for (unsigned v = 0; image >> v;) values.push_back(v);
    ASSERT_EQ(values.size(), 193u);
    // Header words are stored low byte first, so each word is rebuilt as the first byte plus the
    // second shifted left by 8.
    EXPECT_EQ(values[0] | (values[1] << 8), 24578u);
    EXPECT_EQ(values[2] | (values[3] << 8), 1001u);
    EXPECT_EQ(values[150], 201u);

    // The next start takes all of it back.
    auto again = MakeWindow(dir.path());
    // A new window in the same folder reads back the language, the image and the style that close
    // wrote.
    EXPECT_EQ(again->Language(), 3);
    EXPECT_EQ(again->session().buffers().image.Byte(150), 201);
    EXPECT_EQ(again->IndiStyle(), 1);
}

TEST(MainWindowFiles, ClosingTwiceSavesOnce) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    // The first close writes the settings file; removing it shows whether a second FormClose would
    // write it again.
    form->close();
    const auto settings = dir.path() / SettingsFileName();
    ASSERT_TRUE(std::filesystem::exists(settings));
    std::filesystem::remove(settings);
    form->FormClose();
    // Destroying the form does not write the file either.
    form.reset();
    EXPECT_FALSE(std::filesystem::exists(settings));
}

} // namespace
} // namespace zavo
