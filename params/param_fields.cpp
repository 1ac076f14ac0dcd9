/*
 * Holds the one field table and the lookups that read or write one element of a field in a
 * ParamImage by its byte offset. Each row's position must equal its FieldId, which the
 * compile-time checks below enforce, so Field is a plain array index. FieldValue and SetFieldValue
 * find an element through OffsetOf and use one byte or a little-endian word according to the
 * field's type. Rows are in ascending offset order. Offsets 128 to 189 belong to no field, and
 * CheckB's word takes the image's last two bytes, 190 and 191.
 */
#include "params/param_fields.h"

namespace zavo {

namespace {

using D = std::array<uint16_t, kMaxFieldCount>;
using enum FieldId;
using enum FieldType;
using enum ShownScale;
using enum DefaultRule;

constexpr std::string_view kFuelItems[] = {"Option", "Benzin", "Gas", "Metyl", "Diesel"};
// An item's position is the stored value it names: kOutModeLambda 0 is "Lambda" and kOutModeAfr 1
// is "AFR".
constexpr std::string_view kOutModeItems[] = {"Lambda", "AFR"};
// The page's CAN type constants 1, 2 and 3 sit at the positions of "Marvolan", "J1939" and
// "Proprietal"; 0 is "None".
constexpr std::string_view kCanTypeItems[] = {"None", "Marvolan", "J1939", "Proprietal"};
// CanSpeed's default of 3 is the position of "125 kBd".
constexpr std::string_view kCanSpeedItems[] = {"1 MBd", "500 kBd", "250 kBd", "125 kBd", "100 kBd"};
constexpr std::string_view kVlModeItems[] = {"0.65 - AIR", "0.8 - AIR"};
constexpr std::string_view kCorModeItems[] = {"Input Lambda", "Out1", "Out2", "Out1 & Out2"};
constexpr std::string_view kNoReadingItems[] = {"off", "on"};

// clang-format off
constexpr ParamField kFields[] = {
    // id         name         off  type cnt  code         scale shown    unit  default  values
    {HwCode,    "HwCode",      0,   U16, 1, 0x20000000u, 1,  Plain,      "",   Values,   D{24578}, {}},
    {FormatKey, "FormatKey",   2,   U16, 1, 0,           1,  Plain,      "",   Values,   D{1001}, {}},
    {UnitWord,  "UnitWord",    4,   U16, 1, 0,           1,  Plain,      "",   Values,   D{0}, {}},
    {Reserved6, "Reserved6",   6,   U8,  1, 0,           1,  Plain,      "",   Values,   D{0}, {}},
    {Reserved7, "Reserved7",   7,   U8,  1, 0,           1,  Plain,      "",   Values,   D{0}, {}},
    {NoReading, "NoReading",   8,   U8,  1, 0x10000008u, 1,  Plain,      "",   Values,   D{0}, kNoReadingItems},
    {AirCalib,  "AirCalib",    12,  U16, 1, 0x2000000cu, 1,  Plain,      "",   Values,   D{256}, {}},
    {FuelType,  "FuelType",    14,  U8,  1, 0x1000000eu, 1,  Plain,      "",   Values,   D{1}, kFuelItems},
    {AfrCoef,   "AfrCoef",     16,  U16, 1, 0x20000010u, 1,  Div100,     "",   Values,   D{1470}, {}},
    {OutMode,   "OutMode",     18,  U8,  2, 0x90000012u, 1,  Plain,      "",   Values,   D{1, 0}, kOutModeItems},
    {OutAxis0,  "OutAxis[0]",  20,  U16, 6, 0xa0000014u, 1,  AxisByMode, "",   Values,   D{100, 116, 132, 148, 164, 180}, {}},
    {OutAxis1,  "OutAxis[1]",  32,  U16, 6, 0xa0000020u, 1,  AxisByMode, "",   Values,   D{650, 840, 920, 1010, 1180, 2100}, {}},
    {OutVolt0,  "OutVolt[0]",  44,  U16, 6, 0xa000002cu, 1,  Div1000,    "V",  Values,   D{30, 1024, 2018, 3012, 4006, 5000}, {}},
    {OutVolt1,  "OutVolt[1]",  56,  U16, 6, 0xa0000038u, 1,  Div1000,    "V",  Values,   D{968, 961, 895, 263, 66, 30}, {}},
    {OutInit,   "OutInit",     68,  U16, 2, 0xa0000044u, 1,  Div1000,    "V",  Values,   D{2500, 1500}, {}},
    {CorU,      "CorU",        72,  U16, 6, 0xa0000048u, 1,  Div1000,    "V",  Values,   D{0, 1000, 2000, 3000, 4000, 5000}, {}},
    {CorCor,    "CorCor",      84,  U8,  6, 0x90000054u, 1,  Plain,      "%",  Values,   D{100, 100, 100, 100, 100, 100}, {}},
    {CanId,     "CanId",       90,  U16, 1, 0x2000005au, 1,  Plain,      "",   Values,   D{802}, {}},
    {CanType,   "CanType",     92,  U8,  1, 0x1000005cu, 1,  Plain,      "",   Values,   D{0}, kCanTypeItems},
    {CanEcu,    "CanEcu",      93,  U8,  1, 0x1000005du, 1,  Plain,      "",   Values,   D{0}, {}},
    {CanSpeed,  "CanSpeed",    94,  U8,  1, 0x1000005eu, 1,  Plain,      "",   Values,   D{3}, kCanSpeedItems},
    {LindSet,   "LindSet",     96,  U16, 4, 0xa0000060u, 1,  Div100,     "",   Values,   D{50, 90, 110, 200}, {}},
    {AindSet,   "AindSet",     104, U16, 4, 0xa0000068u, 1,  Div10,      "",   Values,   D{100, 120, 140, 180}, {}},
    {Vdd,       "Vdd",         112, U16, 1, 0x20000070u, 1,  Plain,      "mV", Kept,     D{}, {}},
    {VlMode,    "VlMode",      114, U8,  1, 0x10000072u, 1,  Plain,      "",   Values,   D{0}, kVlModeItems},
    {CorMode,   "CorMode",     115, U8,  1, 0x10000073u, 1,  Plain,      "",   Values,   D{0}, kCorModeItems},
    {OutFlt,    "OutFlt",      116, U8,  2, 0x90000074u, 10, Times10,    "ms", Values,   D{0, 0}, {}},
    {CanFlt,    "CanFlt",      118, U8,  1, 0x10000076u, 10, Times10,    "ms", Values,   D{0}, {}},
    {Vref,      "Vref",        120, U16, 1, 0x20000078u, 1,  Plain,      "mV", Kept,     D{}, {}},
    {CheckA,    "CheckA",      126, U16, 1, 0,           1,  Plain,      "",   Computed, D{}, {}},
    {CheckB,    "CheckB",      190, U16, 1, 0,           1,  Plain,      "",   Computed, D{}, {}},
};
// clang-format on

static_assert(std::size(kFields) == static_cast<std::size_t>(FieldId::Count));

// Reordering a row or inserting one without its matching FieldId makes the static_assert below
// fail at compile time, so Field never returns the wrong row.
constexpr bool TableIsInIdOrder() {
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        if (static_cast<std::size_t>(kFields[i].id) != i) return false;
    return true;
}
static_assert(TableIsInIdOrder(), "Field(id) indexes the table by id");

} // namespace

// The rows come back in table order, which is both FieldId order and ascending offset.
std::span<const ParamField> ParamFields() {
    return kFields;
}

// This is valid for every id before Count because of the order check; Count itself names no row.
const ParamField& Field(FieldId id) {
    return kFields[static_cast<std::size_t>(id)];
}

// For example, OutAxis0 element 1 is at 20 + 1 * 2 = 22 and reads as the word of bytes 22 and 23,
// low byte first. A U8 field reads one byte widened to 16 bits. The caller keeps index below the
// field's count.
uint16_t FieldValue(const ParamImage& image, FieldId id, int index) {
    const ParamField& f = Field(id);
    const std::size_t at = f.OffsetOf(index);
    return f.type == FieldType::U8 ? image.Byte(at) : image.Word(at);
}

// A U8 field stores only the low byte, so 0x0134 written to CorCor becomes 0x34 (52). A U16 field
// takes the whole value in two bytes.
void SetFieldValue(ParamImage& image, FieldId id, int index, uint16_t value) {
    const ParamField& f = Field(id);
    const std::size_t at = f.OffsetOf(index);
    if (f.type == FieldType::U8) {
        image.SetByte(at, static_cast<uint8_t>(value & 0xFFu));
    } else {
        image.SetWord(at, value);
    }
}

// Any output other than 0, including a negative one or 2, gives the second table.
FieldId OutAxisField(int output) {
    return output == 0 ? FieldId::OutAxis0 : FieldId::OutAxis1;
}
FieldId OutVoltField(int output) {
    return output == 0 ? FieldId::OutVolt0 : FieldId::OutVolt1;
}

} // namespace zavo
