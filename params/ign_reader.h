#pragma once
// Reads a .ign parameter file into the image: the format version after MARVOLAN_KEY decides whether the
// file is taken at all; then the defaults are loaded and every known keyword of the file reads its values.
#include <array>
#include <cstdint>
#include <istream>
#include <string_view>

#include "params/param_fields.h"
#include "params/param_image.h"

namespace zavo {

enum class IgnReadStatus {
    Loaded,       // version 1001 or 1000: defaults, then the file's values
    NoKey,        // no MARVOLAN_KEY: the image became the defaults; the file is not taken over
    WrongVersion, // MARVOLAN_KEY with another value (or none): the image is unchanged
    ReadError,    // the text could not be read twice from its start: the image is unchanged
};

struct IgnReadOutcome {
    IgnReadStatus status = IgnReadStatus::NoKey;
    int version = 0; // 1000 or 1001 when loaded; the value found after a wrong MARVOLAN_KEY
};

// What the file said for each element of the fields it carries, as written (before the scale and the
// cut to the element's width), so that values outside the editors' ranges and missing values can be
// named afterwards.
struct IgnValuesRead {
    enum class State : uint8_t {
        Absent,     // no value for the element: it keeps what it held (the default)
        Value,      // `value` was read (the last one, for a repeated keyword)
        Unreadable, // a number outside the 32-bit range: passed over, the element keeps what it held
    };
    struct Element {
        State state = State::Absent;
        int64_t value = 0;
    };
    std::array<std::array<Element, kMaxFieldCount>, static_cast<std::size_t>(FieldId::Count)> elements{};

    Element& At(FieldId field, int index) {
        return elements[static_cast<std::size_t>(field)][static_cast<std::size_t>(index)];
    }
    const Element& At(FieldId field, int index) const {
        return elements[static_cast<std::size_t>(field)][static_cast<std::size_t>(index)];
    }
};

// Reads the text of `in` (which must be able to seek back to its start).
//
// Rules, all of them kept on hostile input:
// - tokens are separated by white space and hold at most 255 characters; a longer token is neither a
//   keyword nor a number;
// - values are read like the C "%i" conversion; a number followed by other characters gives its value
//   and leaves the rest as the next token;
// - keywords are case-sensitive and read wherever they stand in the file; a repeated keyword
//   overwrites the earlier values;
// - a value that is not a number ends the keyword's values (that token is read again as the next
//   token), so the fields not reached keep what they held (the defaults or an earlier record);
// - a number outside the 32-bit int range is passed over and its field keeps what it held;
// - values are stored as value / scale, cut to the element's width;
// - in a version-1000 file a lambda-mode output axis was stored as lambda x 100 and is multiplied by 10.
//
// `valuesRead`, when given, learns what the file said for each element (filled only when the file is
// loaded).
IgnReadOutcome ReadIgn(std::istream& in, ParamImage& image, IgnValuesRead* valuesRead = nullptr);
IgnReadOutcome ReadIgnText(std::string_view text, ParamImage& image, IgnValuesRead* valuesRead = nullptr);

} // namespace zavo
