/*
 * Produces the .ign text: MARVOLAN_KEY with the current version, each record of IgnRecords in
 * table order, then the VERSIONS block. IgnTextBuilder holds the text and a count of values on the
 * current line. When the count reaches kIgnValuesPerLine, it starts a continuation line.
 */
#include "params/ign_writer.h"

#include <cstdio>

#include "params/ign_records.h"

namespace zavo {

int IgnKeyColumn(std::size_t keywordLength) {
    const int n = static_cast<int>(keywordLength);
    // "FUEL_TYPE" (9 characters) gives (7 / 6 + 1) × 6 + 3 = 15; an empty keyword gives (-2 / 6 +
    // 1) × 6 + 3 = 9. The column always exceeds the keyword's length by at least two.
    const int column = ((n - 2) / 6 + 1) * 6 + 3; // the division truncates toward zero
    return column < kIgnValueColumn ? kIgnValueColumn : column;
}

namespace {

class IgnTextBuilder {
  public:
    // A line break, the keyword and the spaces up to its value column.
    void KeyLine(std::string_view keyword) {
        text_ += kIgnLineBreak;
        text_ += keyword;
        const int column = IgnKeyColumn(keyword.size());
        // The column is always past the keyword, so the count of spaces is positive.
        text_.append(static_cast<std::size_t>(column) - keyword.size(), ' ');
        onLine_ = 0;
    }
    void ContinuationLine() { KeyLine({}); }
    void Value(int value) {
        if (onLine_ == kIgnValuesPerLine) ContinuationLine();
        char field[16];
        // Right-aligns a value in five characters plus a space; longer numbers widen the field,
        // and 16 bytes hold any int with the space and terminator.
        std::snprintf(field, sizeof field, "%5i ", value);
        text_ += field;
        ++onLine_;
    }
    void Raw(std::string_view s) { text_ += s; }
    std::string Take() { return std::move(text_); }

  private:
    std::string text_;
    int onLine_ = 0;
};

} // namespace

std::string FormatIgnText(const ParamImage& image, const IgnVersions& versions) {
    IgnTextBuilder out;
    out.KeyLine(kIgnKeyKeyword);
    out.Value(kIgnVersion);
    for (const IgnRecord& record : IgnRecords()) {
        bool first = true;
        for (const IgnLine& line : record.Lines()) {
            if (first) {
                out.KeyLine(record.keyword);
                first = false;
            } else {
                out.ContinuationLine();
            }
            for (const IgnRun& run : line.Runs()) {
                const ParamField& f = Field(run.field);
                for (int j = run.first; j < run.first + run.count; ++j)
                    out.Value(static_cast<int>(ReadElement(image, f.Address(j), f.scale).value));
            }
        }
    }
    out.KeyLine(kIgnVersionsKeyword);
    out.Raw(kIgnLineBreak);
    out.Raw("HEX  ");
    out.Raw(PrintableAscii(versions.hex));
    out.Raw(kIgnLineBreak);
    out.Raw("EXE  ");
    out.Raw(PrintableAscii(versions.exeDate));
    out.Raw("   ");
    out.Raw(PrintableAscii(versions.exeTime));
    // Ends the text with a line break and the padding of an empty line.
    out.ContinuationLine();
    return out.Take();
}

} // namespace zavo
