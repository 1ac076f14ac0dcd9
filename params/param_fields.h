#pragma once
// The one table that describes every field of the parameter image: offset, type, element count,
// address code, element scale, how the user sees the value, and the "New" defaults. Defaults, the
// .ign records, the printed listing and the parameter page all work from it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "params/param_address.h"

namespace zavo {

enum class FieldId : uint8_t {
    HwCode,
    FormatKey,
    UnitWord,
    Reserved6,
    Reserved7,
    NoReading,
    AirCalib,
    FuelType,
    AfrCoef,
    OutMode,
    OutAxis0,
    OutAxis1,
    OutVolt0,
    OutVolt1,
    OutInit,
    CorU,
    CorCor,
    CanId,
    CanType,
    CanEcu,
    CanSpeed,
    LindSet,
    AindSet,
    Vdd,
    VlMode,
    CorMode,
    OutFlt,
    CanFlt,
    Vref,
    CheckA,
    CheckB,
    Count,
};

enum class FieldType : uint8_t { U8, U16 };

// What "New" does with a field.
enum class DefaultRule : uint8_t {
    Values,   // written from `defaults`
    Kept,     // Vdd, Vref: remembered and put back (they belong to the unit)
    Computed, // the check words: not touched by "New", computed over the image when needed
};

// How a stored value is turned into the number the user sees.
enum class ShownScale : uint8_t {
    Plain,      // as stored
    Div10,      // AFR x 10
    Div100,     // lambda x 100, AFR coefficient x 100
    Div1000,    // millivolts shown as volts
    Times10,    // units of 10 ms shown as milliseconds
    AxisByMode, // an output axis: / 10 in AFR mode, / 1000 in lambda mode
};

inline constexpr std::size_t kMaxFieldCount = 6;

struct ParamField {
    FieldId id;
    std::string_view name; // the field's name as the code and the listing use it
    uint16_t offset;
    FieldType type;
    uint8_t count; // 1 for a single value, else the array length
    uint32_t code; // address code; 0 for fields the tool never addresses by code
    int scale;     // element scale of ReadElement/WriteElement (10 for the filters)
    ShownScale shown;
    std::string_view unit; // unit of the shown value ("" for none)
    DefaultRule defaultRule;
    std::array<uint16_t, kMaxFieldCount> defaults; // the first `count` are used
    std::span<const std::string_view> items;       // item texts of an enumeration (English), else empty

    int width() const { return type == FieldType::U8 ? 1 : 2; }
    bool hasCode() const { return code != 0; }
    // The address of element `index` (0 for single values).
    ParamAddress Address(int index = 0) const { return ParamAddress{code, index}; }
    // Byte offset of element `index`.
    std::size_t OffsetOf(int index) const { return offset + static_cast<std::size_t>(index * width()); }
};

// Every field in offset order (reserved bytes that "New" does not touch are not fields).
std::span<const ParamField> ParamFields();
const ParamField& Field(FieldId id);

// The stored value of element `index` of a field, read straight from the image by its offset.
uint16_t FieldValue(const ParamImage& image, FieldId id, int index = 0);
// Writes element `index` of a field (cut to its width) by its offset.
void SetFieldValue(ParamImage& image, FieldId id, int index, uint16_t value);

// Output number i (0 or 1) of the two output tables.
inline constexpr int kOutputs = 2;
inline constexpr int kOutputPoints = 6;
inline constexpr int kCorrectionPoints = 6;
inline constexpr int kBarGraphMarks = 4;
FieldId OutAxisField(int output);
FieldId OutVoltField(int output);

// Values of OutMode.
inline constexpr uint8_t kOutModeLambda = 0;
inline constexpr uint8_t kOutModeAfr = 1;

} // namespace zavo
