/*
 * Checks the recording texts and the proposed file name. Every row of the text table must carry an
 * English text plus German and Czech texts that differ from it and from each other and share its
 * placeholders. The proposed file name is built from local time.
 */
#include "monitor/recording_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace zavo {
namespace {

TEST(RecordingTexts, EveryTextHasItsOwnGermanAndCzech) {
    for (const auto& row : RecordingTextTable()) {
        EXPECT_FALSE(row.text.english.empty()) << row.name;
        EXPECT_NE(row.text.german, row.text.english) << row.name;
        EXPECT_NE(row.text.czech, row.text.english) << row.name;
        EXPECT_NE(row.text.czech, row.text.german) << row.name;
        // Placeholders %1.. are the same in every language.
        for (const char* p : {"%1", "%2", "%3"}) {
            const bool english = row.text.english.find(p) != std::string_view::npos;
            EXPECT_EQ(row.text.german.find(p) != std::string_view::npos, english) << row.name << " " << p;
            EXPECT_EQ(row.text.czech.find(p) != std::string_view::npos, english) << row.name << " " << p;
        }
    }
}

// TZ is set through the environment and tzset so that local time is fixed. It is set back to UTC
// afterwards so that later tests in the process read time the same way.
TEST(RecordingTexts, ProposedNameIsTheLocalTime) {
    ::setenv("TZ", "CET-1", 1);
    ::tzset();
    // 2027-01-15 08:00:05 UTC is 09:00:05 in Central Europe.
    EXPECT_EQ(
        ProposedRecordingName(std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'005))),
        "zavo-20270115-090005.csv");
    ::setenv("TZ", "UTC", 1);
    ::tzset();
}

} // namespace
} // namespace zavo
