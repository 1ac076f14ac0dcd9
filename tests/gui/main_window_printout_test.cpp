// The printout: the page and the live values, legible. The PDF's text is read back with pdftotext
// (poppler-utils) and its picture with pdftoppm when they are installed.
#include <QLabel>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "gui_test_support.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

bool HaveTool(const char* tool) {
    const std::string command = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::string PdfText(const std::filesystem::path& pdf) {
    const std::filesystem::path text = pdf.parent_path() / "print.txt";
    const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    return test::ReadText(text);
}

// The height in points of the first box pdftotext finds for `word`; 0 when there is none.
double WordHeight(const std::filesystem::path& pdf, const std::string& word) {
    const std::filesystem::path boxes = pdf.parent_path() / "boxes.html";
    const std::string command = "pdftotext -bbox '" + pdf.string() + "' '" + boxes.string() + "'";
    if (std::system(command.c_str()) != 0) return 0.0;
    const std::string html = test::ReadText(boxes);
    const std::regex box("yMin=\"([0-9.]+)\"[^>]*yMax=\"([0-9.]+)\">" + word + "<");
    std::smatch match;
    if (!std::regex_search(html, match, box)) return 0.0;
    return std::stod(match[2].str()) - std::stod(match[1].str());
}

TEST(MainWindowPrintout, ThePageAndTheLiveValuesAreOnThePaperAsText) {
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TempDir dir;
    auto form = MakeWindow(dir.path(), {}, true);
    form->resize(1180, 680);
    form->show();
    ASSERT_TRUE(test::WaitFor(
        [&] { return form->findChild<QLabel*>(QStringLiteral("LabelMon3"))->isVisible(); }, 15000));
    const std::filesystem::path pdf = dir.path() / "print.pdf";
    ASSERT_TRUE(form->PrintToPdf(QString::fromStdString(pdf.string())));
    const std::string text = PdfText(pdf);
    if (const char* keep = std::getenv("ZAVO_SCREENSHOT_DIR"))
        std::filesystem::copy_file(pdf, std::filesystem::path(keep) / "printout.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    // The page and the window's groups as text (the tables and the dial are pictures of their own).
    for (const char* expected : {"Fuel", "Output 1", "Output 2", "CAN", "Initial [V]", "Filter [ms]",
                                 "Setting of Lambda & AFR bar graph", "Beginning", "Ending",
                                 "Indicator view as", "Date and time of printing"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // Legible: a line of text on the paper is at least 7 points high (the window fits the page).
    const double height = WordHeight(pdf, "Beginning");
    EXPECT_GE(height, 7.0);
    EXPECT_LE(height, 20.0);
    // The live values as the window shows them.
    for (const char* label : {"LabelMon3", "LabelMon4", "LabelMon8", "LabelMonCLrat"}) {
        const std::string shown = form->findChild<QLabel*>(QLatin1String(label))->text().toStdString();
        EXPECT_NE(text.find(shown), std::string::npos) << label << ": " << shown << "\n" << text;
    }
}

} // namespace
} // namespace zavo
