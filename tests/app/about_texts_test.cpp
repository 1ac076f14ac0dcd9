/*
 * Tests the about-dialog helpers: the version line, the build date and time texts, the dialog
 * caption in each language, where the manual is looked for, and the message shown when the manual
 * cannot be opened. Each test calls the helpers directly with fixed inputs. Only the
 * manual-location test touches the disk, in a temporary folder it builds and then removes.
 */
#include "app/about_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>
#include <vector>

#include "build_info.h"
#include "settings/language.h"

namespace zavo {
namespace {

// The version must be non-empty, since an empty one would make the equality check pass on the
// "Version " prefix alone. The text is exactly that prefix followed by the build's version string.
TEST(AboutTexts, VersionTextIsTheProgramsVersion) {
    // The same version that `zavo --version` and `zavo-cli --version` print.
    ASSERT_NE(std::string(build::kVersion), "");
    EXPECT_EQ(AboutVersionText(), std::string("Version ") + build::kVersion);
    EXPECT_EQ(AboutVersionText().find("24578"), std::string::npos);
}

// The date helper turns a year-month-day stamp into a three-letter month, a two-digit day that
// keeps its leading zero, and the year, which is 11 characters in all. The no-argument forms use
// this build's own stamp, so only their lengths are checked.
TEST(AboutTexts, DateInTheCompilersForm) {
    EXPECT_EQ(AboutDateText("2016-09-22"), "Sep 22 2016");
    EXPECT_EQ(AboutDateText("2025-01-05"), "Jan 05 2025");
    // The stamp of this build is turned the same way (three letters, day, year).
    const std::string own = AboutDateText();
    EXPECT_EQ(own.size(), 11u) << own;
    EXPECT_EQ(AboutTimeText().size(), 8u);
}

// A language number with no caption of its own, such as 7, falls back to the English caption.
TEST(AboutTexts, CaptionPerLanguage) {
    const std::pair<int, const char*> cases[] = {
        {kLanguageEnglish, "About ZAVO"},
        {kLanguageGerman, "Über Programm ZAVO"},
        {kLanguageFrench, "Information ZAVO"},
        {kLanguageCzech, "O programu ZAVO"},
        {7, "About ZAVO"},
    };
    for (const auto& [language, caption] : cases) EXPECT_EQ(AboutCaption(language), caption) << language;
}

// The file name ends in a per-language code. French has no manual of its own and gets the English
// file.
TEST(AboutTexts, ManualBesideTheExecutableInTheLanguage) {
    const std::pair<int, const char*> cases[] = {
        {kLanguageEnglish, "/opt/zavo/manual_ZAVO_en.pdf"},
        {kLanguageGerman, "/opt/zavo/manual_ZAVO_de.pdf"},
        {kLanguageCzech, "/opt/zavo/manual_ZAVO_cz.pdf"},
        {kLanguageFrench, "/opt/zavo/manual_ZAVO_en.pdf"},
    };
    for (const auto& [language, path] : cases)
        EXPECT_EQ(ManualPath("/opt/zavo", language), std::filesystem::path(path)) << language;
}

// Checks the lookup order: a file beside the executable wins; otherwise the documentation folder
// under the executable folder's parent is used; if the file is in neither place, the path beside
// the executable is returned so the error message can name it.
TEST(AboutTexts, ManualOfAnInstallationInItsDocumentationFolder) {
    char pattern[] = "/tmp/zavo-manual-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path prefix = pattern;
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share/doc/zavo");
    std::ofstream(prefix / "share/doc/zavo/manual_ZAVO_de.pdf") << "%PDF";
    // Installed: only in the documentation folder.
    EXPECT_EQ(ManualPath(prefix / "bin", kLanguageGerman), prefix / "share/doc/zavo/manual_ZAVO_de.pdf");
    // Missing everywhere: the place beside the program, which the error message then names.
    EXPECT_EQ(ManualPath(prefix / "bin", kLanguageCzech), prefix / "bin/manual_ZAVO_cz.pdf");
    // Beside the program wins (a build folder).
    std::ofstream(prefix / "bin/manual_ZAVO_de.pdf") << "%PDF";
    // This check runs after the second German copy is written, so the copy beside the program is
    // preferred over the one in the documentation folder.
    EXPECT_EQ(ManualPath(prefix / "bin", kLanguageGerman), prefix / "bin/manual_ZAVO_de.pdf");
    std::filesystem::remove_all(prefix);
}

// Whether the file exists chooses the message. An existing file that could not be opened gets the
// text about having no PDF program, plus an offer to open its folder. A missing file gets the
// not-present text and no offer.
TEST(AboutTexts, AManualThatCannotBeShownIsNamedWithItsFullPath) {
    struct Case {
        int language;
        bool exists;
        std::vector<std::string> lines; // the message, line by line
        bool offerFolder;
    };
    const Case cases[] = {
        {kLanguageEnglish,
         true,
         {"Error by opening file manual_ZAVO_en.pdf !", "",
          "No program for PDF files was found on this computer.",
          "The manual is here:", "/opt/zavo/bin/manual_ZAVO_en.pdf", "", "Open the folder that holds it?"},
         true},
        {kLanguageGerman,
         false,
         {"Fehler beim Öffnen der Datei manual_ZAVO_de.pdf !", "", "Die Datei ist nicht vorhanden.",
          "Das Handbuch liegt hier:", "/opt/zavo/bin/manual_ZAVO_de.pdf"},
         false},
        {kLanguageCzech,
         true,
         {"Chyba při otevírání souboru manual_ZAVO_cz.pdf !", "",
          "Na tomto počítači nebyl nalezen žádný program pro soubory PDF.",
          "Příručka je zde:", "/opt/zavo/bin/manual_ZAVO_cz.pdf", "", "Otevřít složku, ve které je?"},
         true},
    };
    for (const Case& c : cases) {
        const std::filesystem::path manual = ManualPath("/opt/zavo/bin", c.language);
        const ManualFailure failure = DescribeManualFailure(manual, c.exists, c.language);
        std::string expected;
        // Joins the expected lines with a newline between them and none at the end; the empty
        // entries in the case tables produce blank lines.
        for (std::size_t i = 0; i < c.lines.size(); ++i) expected += (i ? "\n" : "") + c.lines[i];
        EXPECT_EQ(failure.message, expected) << c.language;
        EXPECT_EQ(failure.offerFolder, c.offerFolder) << c.language;
        if (c.offerFolder) {
            // The offered folder is the manual's parent folder, here the folder that was passed to
            // ManualPath.
            EXPECT_EQ(failure.folder, std::filesystem::path("/opt/zavo/bin"));
        }
    }
}

} // namespace
} // namespace zavo
