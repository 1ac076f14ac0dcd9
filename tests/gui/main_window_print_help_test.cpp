// Printing to PDF, the manual, the About box and the progress gauge.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/gui/c_gauge.h"
#include "build_info.h"
#include "gui_test_support.h"
#include "settings/gui/t_form_about.h"
#include "settings/language.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

TEST(MainWindowPrint, PrintsToPdfAndPutsTheWindowBack) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    form->show();
    // The background is read before printing, so the check afterwards shows the form's colour was
    // restored after the print.
    const QColor background = form->FormClient()->palette().color(QPalette::Window);
    const QString pdf = QString::fromStdString((dir.path() / "print.pdf").string());
    ASSERT_TRUE(form->PrintToPdf(pdf));
    const std::string bytes = test::ReadText(pdf.toStdString());
    // A readable file of more than 1000 bytes that starts with the "%PDF-" header counts as a
    // written PDF.
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // Put back: tool bar, status bar and connection line visible, the form's colour again.
    EXPECT_TRUE(form->statusBar()->isVisible());
    EXPECT_TRUE(form->findChild<QGroupBox*>(QStringLiteral("GroupBoxToolBar"))->isVisible());
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("LabelConnection"))->isVisible());
    EXPECT_EQ(form->FormClient()->palette().color(QPalette::Window), background);
    // Printing() must be false again once the call returns.
    EXPECT_FALSE(form->Printing());
    // The time stamp stays on status line 2, on white.
    auto* result = form->findChild<QLabel*>(QStringLiteral("LabelResult"));
    EXPECT_TRUE(result->isVisible());
    EXPECT_TRUE(result->text().startsWith(QStringLiteral("Date and time of printing:  ")))
        << result->text().toStdString();
    // The time stamp's line keeps a white background after printing.
    EXPECT_EQ(result->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST(MainWindowPrint, ANewMessageReplacesTheTimeStamp) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    form->SetLanguage(kLanguageCzech);
    ASSERT_TRUE(form->PrintToPdf(QString::fromStdString((dir.path() / "p.pdf").string())));
    auto* result = form->findChild<QLabel*>(QStringLiteral("LabelResult"));
    // The stamp's prefix follows the active language, Czech here.
    EXPECT_TRUE(result->text().startsWith(QString::fromUtf8("Datum a čas tisku:  ")));
    form->ShowStatus(2, "\x01Read\x01: OK", 10000, kNoColour, kColourButtonFace, 10);
    EXPECT_FALSE(result->text().startsWith(QString::fromUtf8("Datum")));
}

TEST(MainWindowPrint, AnUnwritablePdfIsAFailure) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    // Directories that don't exist make the write fail, and PrintToPdf reports false.
    EXPECT_FALSE(form->PrintToPdf(QString::fromStdString((dir.path() / "no" / "such" / "x.pdf").string())));
    // isVisibleTo is used because the form is never shown here. The status bar must be put back
    // even when printing fails.
    EXPECT_TRUE(form->statusBar()->isVisibleTo(form.get()));
}

TEST(MainWindowHelp, ContentsOpensTheManualOfTheLanguage) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    std::vector<QString> opened;
    std::vector<QString> messages;
    // The injected opener records each path and reports success, so no viewer starts and no error
    // message is sent.
    form->SetDocumentOpener([&](const QString& path) {
        opened.push_back(path);
        return true;
    });
    form->SetMessageSink([&](const QString& text) { messages.push_back(text); });
    const std::pair<int, const char*> cases[] = {{kLanguageCzech, "manual_ZAVO_cz.pdf"},
                                                 {kLanguageGerman, "manual_ZAVO_de.pdf"},
                                                 {kLanguageEnglish, "manual_ZAVO_en.pdf"}};
    for (const auto& [language, file] : cases) {
        form->SetLanguage(language);
        form->findChild<QAction*>(QStringLiteral("MenuContens"))->trigger();
        ASSERT_FALSE(opened.empty());
        // The manual's path is the application directory, a '/', and the file name for the active
        // language.
        EXPECT_EQ(opened.back(),
                  QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(file));
    }
    EXPECT_TRUE(messages.empty());
}

TEST(MainWindowHelp, WithoutAViewerTheMessageNamesTheFullPathAndOffersTheFolder) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    std::vector<QString> opened;
    std::vector<QString> messages;
    std::vector<QString> questions;
    bool answer = true;
    // Nothing shows PDF files; a folder opens.
    form->SetDocumentOpener([&](const QString& path) {
        opened.push_back(path);
        return !path.endsWith(QStringLiteral(".pdf"));
    });
    form->SetMessageSink([&](const QString& text) { messages.push_back(text); });
    form->SetQuestionSink([&](const QString& text) {
        questions.push_back(text);
        return answer;
    });
    form->SetLanguage(kLanguageGerman);
    const QString manual = QString::fromStdString(form->ManualPath().string());
    const QString folder = QString::fromStdString(form->ManualPath().parent_path().string());
    form->MenuContensClick();
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(questions.size(), 1u);
    const QStringList lines = questions[0].split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QString::fromUtf8("Fehler beim Öffnen der Datei manual_ZAVO_de.pdf !"));
    EXPECT_TRUE(lines.contains(manual)) << questions[0].toStdString();
    EXPECT_TRUE(lines.contains(QString::fromUtf8("Den Ordner öffnen, in dem es liegt?")));
    // Two paths were opened: the manual, which failed, then its folder after the yes.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], manual);
    EXPECT_EQ(opened[1], folder);
    // "No": the folder stays closed.
    answer = false;
    form->MenuContensClick();
    EXPECT_EQ(questions.size(), 2u);
    // On "No" only the manual is tried again: one more question and one more opened path, with no
    // folder.
    EXPECT_EQ(opened.size(), 3u);
}

TEST(MainWindowHelp, AMissingManualIsNamedWithItsFullPathWithoutAnOffer) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    std::vector<QString> messages;
    form->SetDocumentOpener([](const QString&) { return false; });
    form->SetMessageSink([&](const QString& text) { messages.push_back(text); });
    // This sink fails the test if it is called, because a missing file must produce a message, not
    // the offer to open its folder.
    form->SetQuestionSink([](const QString&) -> bool {
        ADD_FAILURE() << "no question for a missing manual";
        return false;
    });
    // The manuals are beside the test program; one that is not there stands for a missing manual.
    const std::filesystem::path manual = form->ManualPath();
    const std::filesystem::path moved = manual.string() + ".away";
    std::filesystem::rename(manual, moved);
    form->MenuContensClick();
    // The manual is renamed back before any ASSERT, so an early return can't leave it missing for
    // the following tests.
    std::filesystem::rename(moved, manual);
    ASSERT_EQ(messages.size(), 1u);
    // English is the starting language, so the message is in English.
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Error by opening file manual_ZAVO_en.pdf !")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("The file is not there.")));
    EXPECT_TRUE(messages[0].endsWith(QString::fromStdString(manual.string()))) << messages[0].toStdString();
}

TEST(MainWindowHelp, TheManualsAreBesideTheProgram) {
    // The build writes the three manuals beside the executables.
    for (const char* file : {"manual_ZAVO_en.pdf", "manual_ZAVO_de.pdf", "manual_ZAVO_cz.pdf"}) {
        // ZAVO_BIN_DIR is the directory of the built executables. More than 5000 bytes with a PDF
        // header counts as a real manual.
        const std::string bytes = test::ReadText(std::filesystem::path(ZAVO_BIN_DIR) / file);
        ASSERT_GT(bytes.size(), 5000u) << file;
        EXPECT_EQ(bytes.substr(0, 5), "%PDF-") << file;
    }
}

TEST(AboutBox, TextsCaptionAndTheOkButton) {
    // test::App() provides the application object the dialog needs.
    test::App();
    const std::pair<int, const char*> cases[] = {{kLanguageEnglish, "About ZAVO"},
                                                 {kLanguageGerman, "Über Programm ZAVO"},
                                                 {kLanguageCzech, "O programu ZAVO"}};
    for (const auto& [language, caption] : cases) {
        TFormAbout about(language);
        about.show();
        EXPECT_EQ(about.windowTitle(), QString::fromUtf8(caption));
        // The version that `zavo --version` prints, and no web address.
        EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("LabelRsKey"))->text(),
                  QStringLiteral("Version ") + QString::fromLatin1(build::kVersion));
        for (const QLabel* label : about.findChildren<QLabel*>())
            EXPECT_FALSE(label->text().contains(QStringLiteral("www"))) << label->text().toStdString();
        // Only the lengths of the date and time labels are checked, since their values differ from
        // build to build.
        EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("LabelDate"))->text().size(), 11);
        EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("LabelTime"))->text().size(), 8);
        EXPECT_FALSE(about.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
        // The About box has a fixed size of 240 x 267 in every language.
        EXPECT_EQ(about.size(), QSize(240, 267));
        auto* ok = about.findChild<QPushButton*>(QStringLiteral("ButtonExit"));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        EXPECT_TRUE(ok->isVisible());
        EXPECT_TRUE(about.rect().contains(ok->geometry()));
        ok->click();
        EXPECT_FALSE(about.isVisible());
        // Clicking OK hides the dialog and accepts it.
        EXPECT_EQ(about.result(), QDialog::Accepted);
    }
}

TEST(CGaugeTest, PercentDoneOverItsRange) {
    test::App();
    struct Case {
        // The gauge is given min, max and progress; percent is the PercentDone expected back.
        int min, max, progress, percent;
    };
    const Case cases[] = {
        {0, 100, 0, 0},
        {0, 100, 37, 37},
        {0, 100, 100, 100},
        {0, 100, 150, 100},
        {0, 100, -5, 0},
        {25, 400, 212, 49},
        {100, 100, 100, 0},
        {10, 0, 5, 0},                 // an empty or reversed range
        {INT32_MIN, INT32_MAX, 0, 50}, // no overflow at the limits
    };
    for (const Case& c : cases) {
        CGauge gauge;
        gauge.SetMinValue(c.min);
        gauge.SetMaxValue(c.max);
        gauge.SetProgress(c.progress);
        EXPECT_EQ(gauge.PercentDone(), c.percent) << c.min << ".." << c.max << " at " << c.progress;
        // The gauge is given a size and grabbed, so it is painted at every case, including the
        // empty, reversed and extreme ranges.
        gauge.resize(100, 15);
        EXPECT_FALSE(gauge.grab().isNull());
    }
}

} // namespace
} // namespace zavo
