// Reading pasted texts: the plain text (numbers in columns and rows) and the table text (header lines
// and a grid with breakpoints). Both read any bytes safely: numbers are cut at 64 characters, positions
// beyond the table's capacity are dropped.
#include <cstdlib>

#include "table/cell_editor.h"
#include "table/table_operations.h"

namespace zavo {

namespace {

constexpr std::size_t kMaxHeaderLine = 64;

bool IsNumberChar(char ch) {
    return (ch >= '0' && ch <= '9') || ch == '-' || ch == '.';
}

// Collects number characters and emits the number at the current position when it ends.
class NumberCollector {
  public:
    explicit NumberCollector(std::vector<PastedNumber>& out, int minIndex) : out_(out), minIndex_(minIndex) {}
    void Add(char ch) {
        if (ch == ',') ch = '.';
        if (text_.size() < kMaxNumberChars) text_ += ch;
    }
    bool Started() const { return !text_.empty(); }
    void Emit(long long column, long long row) {
        if (text_.empty()) return;
        const std::optional<double> v = ReadDecimal(text_);
        text_.clear();
        if (!v || column < minIndex_ || row < minIndex_ || column >= kMaxColumns || row >= kMaxRows) return;
        out_.push_back({static_cast<int>(column), static_cast<int>(row), *v});
    }

  private:
    std::vector<PastedNumber>& out_;
    int minIndex_;
    std::string text_;
};

std::string_view Limit(std::string_view text) {
    return text.size() > kClipboardReadLimit ? text.substr(0, kClipboardReadLimit) : text;
}

// "%i": optional sign, then 0x hexadecimal, a leading 0 octal, else decimal. False when no digit reads.
bool ReadInteger(std::string_view s, long long& value) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::string digits(s.substr(i, 32));
    if (digits.empty()) return false;
    char* end = nullptr;
    const long long v = std::strtoll(digits.c_str(), &end, 0);
    if (end == digits.c_str()) return false;
    value = v;
    return true;
}

} // namespace

std::vector<PastedNumber> ParsePlainText(std::string_view text) {
    text = Limit(text);
    std::vector<PastedNumber> out;
    NumberCollector number(out, 0);
    long long column = 0, row = 0;
    // Spaces that end a number step one column, unless a tab or line feed follows them.
    bool spaceRun = false;
    for (char ch : text) {
        if (ch == ' ') {
            if (number.Started()) {
                number.Emit(column, row);
                spaceRun = true;
            }
            continue;
        }
        if (ch == '\t' || ch == '\n') {
            number.Emit(column, row);
            spaceRun = false;
            if (ch == '\t') {
                ++column;
            } else {
                ++row;
                column = 0;
            }
            continue;
        }
        if (ch == ',' || IsNumberChar(ch)) {
            if (spaceRun) {
                ++column;
                spaceRun = false;
            }
            number.Add(ch);
        }
        // Every other byte (carriage returns, letters) is ignored.
    }
    number.Emit(column, row);
    return out;
}

TableTextHeader ParseTableHeader(std::string_view text) {
    text = Limit(text);
    TableTextHeader h;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t eol = text.find('\n', pos);
        const std::size_t end = eol == std::string_view::npos ? text.size() : eol;
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if ((!line.empty() && line[0] == '\t') || line.size() > kMaxHeaderLine) break;
        pos = eol == std::string_view::npos ? text.size() : eol + 1;
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, tab);
        const std::string_view value = line.substr(tab + 1);
        if (key == "LabelX:") {
            h.hasLabelX = true;
            h.labelX = value;
        } else if (key == "LabelY:") {
            h.hasLabelY = true;
            h.labelY = value;
        } else if (key == "LabelData:") {
            h.hasLabelData = true;
            h.labelData = value;
        } else if (key == "SizeX:") {
            h.hasSizeX = ReadInteger(value, h.sizeX);
        } else if (key == "SizeY:") {
            h.hasSizeY = ReadInteger(value, h.sizeY);
        } else if (key == "OnlyXY:") {
            h.onlyXY = (!value.empty() && (value[0] == 'X' || value[0] == 'Y')) ? value[0] : 0;
        }
    }
    h.gridStart = pos;
    return h;
}

std::vector<PastedNumber> ParseTableGrid(std::string_view text, std::size_t start) {
    text = Limit(text);
    std::vector<PastedNumber> out;
    if (start >= text.size()) return out;
    NumberCollector number(out, -1);
    long long column = -1, row = -1;
    for (char ch : text.substr(start)) {
        if (ch == '\t') {
            number.Emit(column, row);
            ++column;
        } else if (ch == '\n') {
            number.Emit(column, row);
            ++row;
            column = -1;
        } else if (ch == ',' || IsNumberChar(ch)) {
            number.Add(ch);
        }
    }
    number.Emit(column, row);
    return out;
}

} // namespace zavo
