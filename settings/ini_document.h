#pragma once
// The text of an ini file in memory: sections "[NAME]" with "key=value" lines. Section and key names
// match without regard to ASCII case, as the Windows profile functions that first wrote these files
// do; keys are written exactly as given. Lines the program does not understand (comments, other
// sections, keys of other versions) are kept as they are, so saving never drops them.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zavo {

class IniDocument {
  public:
    IniDocument() = default;

    // Accepts any bytes: LF or CRLF line ends, a UTF-8 byte-order mark, lines without '='.
    static IniDocument Parse(std::string_view text);
    std::string Serialize() const;

    // The value of the first matching key in the first matching section, blanks around it removed.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    // A decimal integer (optional sign; "$" or "0x" hexadecimal as the old files' reader took them);
    // `fallback` when the key is missing or its value is no integer in the 32-bit range.
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
    // The value, or `fallback` when the key is missing or the value holds a NUL byte or a carriage
    // return (it could not be stored again).
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;

    // Replaces the value of an existing key (its line keeps its place) or adds the key at the end of
    // its section (the section is added at the end of the text when missing). Returns false and
    // changes nothing when the name or value cannot be stored on one line: a line break or NUL in
    // either, '=' or a leading '[' or ';' in the key, blanks at either end of the value.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, int value);

    // All key lines of the first matching section, in file order, as (key, value).
    std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;

  private:
    struct Line {
        std::string raw;       // the line as read or written, without its line end
        int section = -1;      // index of the section header this line belongs to; -1 before any
        bool isHeader = false; // "[name]"
        bool isKey = false;    // "key=value"
        std::string name;      // section name of a header, key of a key line
        std::string value;     // value of a key line
    };

    int FindSection(std::string_view section) const;
    void Renumber();
    static Line ParseLine(std::string_view raw, int section);

    std::vector<Line> lines_;
    // The file began with a UTF-8 byte-order mark; it is written back, so that what follows it (even a
    // second mark) reads the same after a save.
    bool byteOrderMark_ = false;
};

// Whether a string fits on one ini line as a value that reads back unchanged.
bool IsStorableIniValue(std::string_view value);

} // namespace zavo
