#include "app/about_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>

#include "settings/language.h"

namespace zavo {
namespace {

TEST(AboutTexts, VersionTextNamesTypeAndVersionNumbers) {
    EXPECT_EQ(AboutVersionText(), "Version - 24578_1001");
}

TEST(AboutTexts, DateInTheCompilersForm) {
    EXPECT_EQ(AboutDateText("2016-09-22"), "Sep 22 2016");
    EXPECT_EQ(AboutDateText("2025-01-05"), "Jan 05 2025");
    // The stamp of this build is turned the same way (three letters, day, year).
    const std::string own = AboutDateText();
    EXPECT_EQ(own.size(), 11u) << own;
    EXPECT_EQ(AboutTimeText().size(), 8u);
}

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
    EXPECT_EQ(ManualPath(prefix / "bin", kLanguageGerman), prefix / "bin/manual_ZAVO_de.pdf");
    std::filesystem::remove_all(prefix);
}

} // namespace
} // namespace zavo
