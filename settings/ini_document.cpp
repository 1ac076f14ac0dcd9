/*
 * Holds an ini file as a list of lines, each kept with its raw text and what ParseLine found in
 * it, so Serialize writes back every line that Set did not replace. Parse splits the text and tags
 * each line with the index of the header above it, and every lookup matches on that index. Set
 * edits the list in place and then renumbers, because an inserted line shifts the headers below
 * it; Get, ReadInteger, ReadString and Entries only read. Names are compared with ASCII-only case
 * folding, and the first matching header or key wins.
 */
#include "settings/ini_document.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace zavo {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// A carriage return left over from a doubled line end ("\r\r\n") counts as a blank too.
constexpr std::string_view kBlanks = " \t\r";

// Returns an empty view when s holds only blanks; otherwise the span from the first to the last
// non-blank byte, e.g. " a b\t" gives "a b".
std::string_view Trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// Folds only ASCII letters, so the bytes of a UTF-8 letter such as "Č" must match exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// The length 3 is needed: a view built from the literal alone would end at the NUL and never
// search for it.
bool HasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos;
}

// A sign may come before an optional "$", "0x" or "0X" prefix; both are stripped here because
// std::from_chars takes neither a '+' nor a base prefix. "-$1F" gives -31, while "$-1", a bare
// "0x" or inner blanks give nullopt.
std::optional<int> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<int>::max());
    // A negative value may reach one past INT_MAX, so "-2147483648" fits but "2147483648" does
    // not; the negation is done in 64 bits, so it cannot overflow.
    if (magnitude > kMax + (negative ? 1 : 0)) return std::nullopt;
    const auto value = static_cast<int64_t>(magnitude);
    return static_cast<int>(negative ? -value : value);
}

} // namespace

// ParseLine trims values, so blanks at either end would be lost on reading back, and a line break
// or NUL would split or end the line.
bool IsStorableIniValue(std::string_view value) {
    if (HasLineBreakOrNul(value)) return false;
    return Trim(value).size() == value.size();
}

// A header's name is the trimmed text between '[' and the first ']' (or to the end when there is
// none), and anything after ']' is ignored. Lines starting with ';' and lines without '=' are
// kept, but as neither header nor key. A key line splits at its first '=', so "a = b=c" gives key
// "a" and value "b=c".
IniDocument::Line IniDocument::ParseLine(std::string_view raw, int section) {
    Line line;
    line.raw = std::string(raw);
    line.section = section;
    const std::string_view text = Trim(raw);
    if (text.starts_with('[')) {
        line.isHeader = true;
        const std::size_t close = text.find(']');
        line.name = std::string(Trim(text.substr(1, close == text.npos ? text.npos : close - 1)));
        return line;
    }
    if (text.starts_with(';')) return line;
    const std::size_t eq = text.find('=');
    if (eq == text.npos) return line;
    line.isKey = true;
    line.name = std::string(Trim(text.substr(0, eq)));
    line.value = std::string(Trim(text.substr(eq + 1)));
    return line;
}

// Splits on '\n' and drops one '\r' before it; a final newline adds no empty line. Lines above the
// first header get section -1, and a header's section is its own index.
IniDocument IniDocument::Parse(std::string_view text) {
    IniDocument doc;
    if (text.starts_with(kUtf8Bom)) {
        text.remove_prefix(kUtf8Bom.size());
        doc.byteOrderMark_ = true;
    }
    int section = -1;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text = nl == text.npos ? std::string_view{} : text.substr(nl + 1);
        if (raw.ends_with('\r')) raw.remove_suffix(1);
        Line line = ParseLine(raw, section);
        if (line.isHeader) {
            section = static_cast<int>(doc.lines_.size());
            line.section = section;
        }
        doc.lines_.push_back(std::move(line));
    }
    return doc;
}

// Every line, the last included, ends with a bare '\n', so a CRLF file is written back with LF
// ends.
std::string IniDocument::Serialize() const {
    std::string out(byteOrderMark_ ? kUtf8Bom : std::string_view{});
    for (const Line& line : lines_) {
        out += line.raw;
        out += '\n';
    }
    return out;
}

// Rebuilds each line's section index from the headers' current positions.
void IniDocument::Renumber() {
    int section = -1;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].isHeader) section = static_cast<int>(i);
        lines_[i].section = section;
    }
}

// Returns -1 when no header matches. Only the first matching header counts, so keys under a later
// duplicate of the section are never reached by Get, Set or Entries.
int IniDocument::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].isHeader && EqualsNoCase(lines_[i].name, section)) return static_cast<int>(i);
    }
    return -1;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
    const int s = FindSection(section);
    if (s < 0) return std::nullopt;
    for (const Line& line : lines_) {
        if (line.section == s && line.isKey && EqualsNoCase(line.name, key)) return line.value;
    }
    return std::nullopt;
}

int IniDocument::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    const std::optional<std::string> value = Get(section, key);
    if (!value) return fallback;
    return ParseInteger(*value).value_or(fallback);
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
    std::optional<std::string> value = Get(section, key);
    // A value with a NUL or a lone carriage return could not be written back as it is.
    if (!value || !IsStorableIniValue(*value)) return std::string(fallback);
    return std::move(*value);
}

// The checks mirror ParseLine: blanks at a name's ends would be trimmed away, '=' would split the
// key, a leading '[' or ';' would turn the line into a header or a comment, and ']' would end the
// section name early.
bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    const bool keyOk = !key.empty() && Trim(key).size() == key.size() && !HasLineBreakOrNul(key) &&
                       key.find('=') == key.npos && !key.starts_with('[') && !key.starts_with(';');
    const bool sectionOk = !section.empty() && Trim(section).size() == section.size() &&
                           !HasLineBreakOrNul(section) && section.find(']') == section.npos;
    if (!keyOk || !sectionOk || !IsStorableIniValue(value)) return false;

    std::string raw = std::string(key) + "=" + std::string(value);
    int s = FindSection(section);
    // A missing section gets its header appended at the end, so the loop below sees no lines of it
    // and the key goes right after the header.
    if (s < 0) {
        Line header = ParseLine("[" + std::string(section) + "]", -1);
        s = static_cast<int>(lines_.size());
        header.section = s;
        lines_.push_back(std::move(header));
    }
    // Replace the first matching key, or insert after the last non-blank line of the section.
    std::size_t insertAt = static_cast<std::size_t>(s) + 1;
    // Example: header at 0, "a=1" at 1, a blank line at 2, "[X]" at 3 gives insertAt 2, so the new
    // key lands before the blank line that separates the sections. Comment lines count as
    // non-blank.
    for (std::size_t i = static_cast<std::size_t>(s) + 1; i < lines_.size() && lines_[i].section == s; ++i) {
        if (lines_[i].isKey && EqualsNoCase(lines_[i].name, key)) {
            // The new line is built from the given key, so an existing "exportdir=x" becomes
            // "ExportDir=…" in the given spelling, and any other text on the old line is dropped.
            lines_[i] = ParseLine(raw, s);
            return true;
        }
        if (!Trim(lines_[i].raw).empty()) insertAt = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), ParseLine(raw, s));
    Renumber(); // headers after the new line moved down by one
    return true;
}

bool IniDocument::WriteInteger(std::string_view section, std::string_view key, int value) {
    // Written in decimal, which ReadInteger reads back unchanged for every int.
    return Set(section, key, std::to_string(value));
}

// Keys keep the spelling found in the file, and a key that occurs twice is listed twice.
std::vector<std::pair<std::string, std::string>> IniDocument::Entries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> entries;
    const int s = FindSection(section);
    if (s < 0) return entries;
    for (const Line& line : lines_) {
        if (line.section == s && line.isKey) entries.emplace_back(line.name, line.value);
    }
    return entries;
}

} // namespace zavo
