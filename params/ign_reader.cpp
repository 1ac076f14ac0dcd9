/*
 * Reads a .ign text in two passes over the same stream. A first tokenizer looks only for the first
 * MARVOLAN_KEY and its value. For an accepted version the stream is rewound, and a fresh tokenizer
 * hands each readable keyword to ReadRecord, which pulls the values in the record's order. All
 * writes go to a defaults-loaded copy of the image. The caller's image and values are replaced
 * only at the end, once the stream shows no hard read error.
 */
#include "params/ign_reader.h"

#include <array>
#include <optional>
#include <sstream>
#include <string>

#include "params/c_int_text.h"
#include "params/ign_records.h"
#include "params/ign_token_reader.h"
#include "params/param_defaults.h"

namespace zavo {

namespace {

// One value after a keyword.
struct ValueRead {
    enum class Kind { Value, Skipped, End } kind = Kind::End;
    int64_t value = 0;
};

// Gives End, the default kind, when the text ends, when the token is overlong or when it does not
// start with a number. In the last two cases the token is put back, so the caller sees it again as
// a possible keyword.
ValueRead NextValue(IgnTokenReader& tokens) {
    IgnToken token;
    if (!tokens.Next(token)) return {};
    if (token.overlong) {
        tokens.Unread(std::move(token));
        return {};
    }
    const CIntParse parsed = ParseCInt(token.text);
    if (parsed.status == CIntParse::Status::NoNumber) {
        tokens.Unread(std::move(token));
        return {};
    }
    // For "12FUEL_TYPE" the parse uses two characters and gives 12, and "FUEL_TYPE" goes back as a
    // normal token to be read next.
    if (parsed.used < token.text.size()) tokens.Unread(IgnToken{token.text.substr(parsed.used), false});
    // An out-of-range number is consumed but gives no value, so the element is passed over without
    // ending the record.
    if (parsed.status == CIntParse::Status::OutOfRange) return {ValueRead::Kind::Skipped, 0};
    return {ValueRead::Kind::Value, parsed.value};
}

// Finds the first MARVOLAN_KEY and reads the value after it.
IgnReadOutcome FindVersion(IgnTokenReader& tokens) {
    IgnToken token;
    while (tokens.Next(token)) {
        if (token.overlong || token.text != kIgnKeyKeyword) continue;
        const ValueRead v = NextValue(tokens);
        if (v.kind == ValueRead::Kind::Value && (v.value == kIgnVersion || v.value == kIgnOlderVersion))
            return {IgnReadStatus::Loaded, static_cast<int>(v.value)};
        return {IgnReadStatus::WrongVersion,
                v.kind == ValueRead::Kind::Value ? static_cast<int>(v.value) : 0};
    }
    return {IgnReadStatus::NoKey, 0};
}

// Takes values in the writer's order; the first End sets `ended`, which stops every remaining run,
// so later elements keep what they held.
void ReadRecord(IgnTokenReader& tokens, const IgnRecord& record, int version, ParamImage& image,
                IgnValuesRead& valuesRead) {
    // Keeps the axis values as the file wrote them, so the version-1000 rescale starts from the
    // raw number, not from the scaled and truncated element.
    std::array<std::optional<int64_t>, kOutputPoints> axisRead{};
    // FieldId::Count matches no run, so records of no output collect no axis values.
    const FieldId axisField = record.output >= 0 ? OutAxisField(record.output) : FieldId::Count;
    bool ended = false;
    for (const IgnLine& line : record.Lines()) {
        for (const IgnRun& run : line.Runs()) {
            const ParamField& f = Field(run.field);
            for (int j = run.first; j < run.first + run.count && !ended; ++j) {
                const ValueRead v = NextValue(tokens);
                if (v.kind == ValueRead::Kind::End) {
                    ended = true;
                } else if (v.kind == ValueRead::Kind::Value) {
                    WriteElement(image, f.Address(j), v.value, f.scale);
                    if (run.field == axisField) axisRead[static_cast<std::size_t>(j)] = v.value;
                    valuesRead.At(run.field, j) = {IgnValuesRead::State::Value, v.value};
                } else if (valuesRead.At(run.field, j).state == IgnValuesRead::State::Absent) {
                    valuesRead.At(run.field, j).state = IgnValuesRead::State::Unreadable;
                }
            }
        }
    }
    // The older format stored a lambda axis as lambda x 100; the values of this record are scaled up.
    if (record.output >= 0 && version == kIgnOlderVersion &&
        FieldValue(image, FieldId::OutMode, record.output) == kOutModeLambda) {
        const ParamField& axis = Field(axisField);
        for (int j = 0; j < kOutputPoints; ++j) {
            // The mode is read after the record, so the OutMode this record set decides. Only axis
            // points the file gave are rewritten, e.g. a raw 147 becomes 147 × 10 = 1470 through
            // the same scale.
            if (const auto& raw = axisRead[static_cast<std::size_t>(j)])
                WriteElement(image, axis.Address(j), *raw * kIgnOlderAxisFactor, axis.scale);
        }
    }
}

} // namespace

IgnReadOutcome ReadIgn(std::istream& in, ParamImage& image, IgnValuesRead* valuesReadOut) {
    IgnReadOutcome outcome;
    {
        // This reader lives in its own block, so a token it put back cannot reach the second pass,
        // which starts from a new reader.
        IgnTokenReader tokens(in);
        outcome = FindVersion(tokens);
    }
    // WrongVersion returns before the defaults are loaded, so the image stays untouched; NoKey
    // goes on and replaces the image with the defaults.
    if (outcome.status == IgnReadStatus::WrongVersion) return outcome;
    // Work on a copy so that a failure half-way leaves the caller's image as it was.
    ParamImage result = image;
    LoadDefaults(result);
    IgnValuesRead valuesRead;
    if (outcome.status == IgnReadStatus::Loaded) {
        // The first pass may have set eofbit, and clear() is needed before seekg can rewind; a
        // stream that cannot seek gives ReadError with the image unchanged.
        in.clear();
        in.seekg(0);
        if (!in) return {IgnReadStatus::ReadError, 0};
        IgnTokenReader tokens(in);
        IgnToken token;
        while (tokens.Next(token)) {
            if (token.overlong) continue;
            if (const IgnRecord* record = FindReadableIgnRecord(token.text))
                ReadRecord(tokens, *record, outcome.version, result, valuesRead);
        }
    }
    // Only bad() counts as a failure, since the tokenizer sets eofbit at every normal end.
    if (in.bad()) return {IgnReadStatus::ReadError, 0};
    image = result;
    if (valuesReadOut && outcome.status == IgnReadStatus::Loaded) *valuesReadOut = valuesRead;
    return outcome;
}

IgnReadOutcome ReadIgnText(std::string_view text, ParamImage& image, IgnValuesRead* valuesRead) {
    // The string stream can seek back to its start, as ReadIgn requires.
    std::istringstream in{std::string(text)};
    return ReadIgn(in, image, valuesRead);
}

} // namespace zavo
