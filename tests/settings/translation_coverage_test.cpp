// Every text the window and zavo-cli can show exists in German and Czech: a text that a language
// lacks (and so shows in English) or that repeats the English wording fails here, unless it is one of
// the few texts below that read the same in that language.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "settings/language.h"
#include "settings/language_texts.h"
#include "settings/text_tables.h"

namespace zavo {
namespace {

struct SameInLanguage {
    std::string_view english;
    bool german;
    bool czech;
};

// Texts that are the same word in a language: symbols, abbreviations and the unit's own names, and
// German or Czech words spelled as the English ones.
constexpr SameInLanguage kSameWording[] = {
    {"AFR", true, true},
    {"Lambda", true, true},
    {"Lambda [AFR]", true, true},
    {"ISO1", true, true},
    {"ISO2", true, true},
    {"T", true, true},
    {"RPM", true, true},
    {"TPS", true, true},
    {"IAP", true, true},
    {"INJ", true, true},
    {"no", true, true},
    {"  ZAVO", true, true},
    {"Zavo", true, true},
    {"Reset", true, true},
    {"COM &offline", true, false},
    {"COM &auto", true, false},
    {"OK", true, false},
    {"Interpolation", true, false},
    {"&Interpolation", true, false},
    {"Filter [ms]", true, false},
    {"Benzin", true, false},
    {"Diesel", true, false},
    {"Restart", false, true},
    {"Metyl", false, true},
};

bool SameWordingAllowed(std::string_view english, int language) {
    for (const SameInLanguage& same : kSameWording)
        if (same.english == english) return language == kLanguageGerman ? same.german : same.czech;
    return false;
}

struct Lack {
    std::string where;
    std::string english;
    int language;
};

void CheckText(std::vector<Lack>& lacks, const std::string& where, std::string_view english,
               const char* translated, int language) {
    if (english.empty()) return; // an empty row is the same in every language
    if (translated != nullptr && std::string_view(translated) != english) return;
    if (SameWordingAllowed(english, language)) return;
    lacks.push_back({where, std::string(english), language});
}

std::string Describe(const std::vector<Lack>& lacks) {
    std::string text;
    for (const Lack& lack : lacks)
        text += "\n  " + lack.where + " \"" + lack.english + "\" has no " +
                (lack.language == kLanguageGerman ? "German" : "Czech") + " text";
    return text;
}

TEST(TranslationCoverage, EveryRowOfTheSharedTablesHasGermanAndCzech) {
    std::vector<Lack> lacks;
    int rows = 0;
    for (int table = 1; table <= kTextTableCount; ++table) {
        const auto texts = TextTable(table);
        // Row 0 is the not-found row: it stands for a missing key, not for a text of the program.
        for (std::size_t row = 1; row < texts.size(); ++row) {
            const std::string where = "table " + std::to_string(table) + " row " + std::to_string(row);
            for (int language : {kLanguageGerman, kLanguageCzech})
                CheckText(lacks, where, texts[row].english, texts[row].Column(language), language);
            ++rows;
        }
    }
    EXPECT_GT(rows, 200);
    EXPECT_TRUE(lacks.empty()) << Describe(lacks);
}

TEST(TranslationCoverage, EveryWindowTextHasGermanAndCzech) {
    std::vector<Lack> lacks;
    const std::vector<CatalogueText> catalogue = LanguageTextCatalogue();
    for (const CatalogueText& entry : catalogue) {
        for (int language : {kLanguageGerman, kLanguageCzech}) {
            const std::string translated(entry.text.For(language));
            CheckText(lacks, entry.name, entry.text.english,
                      translated.empty() ? nullptr : translated.c_str(), language);
        }
    }
    // The catalogue holds every message, caption, hint and page text.
    EXPECT_EQ(catalogue.size(), MessageTextNames().size() + CaptionTable().size() + HintTable().size() + 19);
    EXPECT_TRUE(lacks.empty()) << Describe(lacks);
}

TEST(TranslationCoverage, TheCheckFindsAMissingOrRepeatedTranslation) {
    std::vector<Lack> lacks;
    CheckText(lacks, "absent", "Warming up", nullptr, kLanguageGerman);
    CheckText(lacks, "repeated", "Warming up", "Warming up", kLanguageCzech);
    CheckText(lacks, "translated", "Warming up", "Aufwärmen", kLanguageGerman);
    CheckText(lacks, "same word", "AFR", nullptr, kLanguageCzech);
    CheckText(lacks, "same in German only", "Diesel", "Diesel", kLanguageCzech);
    ASSERT_EQ(lacks.size(), 3u) << Describe(lacks);
    EXPECT_EQ(lacks[0].where, "absent");
    EXPECT_EQ(lacks[1].where, "repeated");
    EXPECT_EQ(lacks[2].where, "same in German only");
}

} // namespace
} // namespace zavo
