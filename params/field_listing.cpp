/*
 * Builds a flat, localised listing of every field in the image, in the page's order, and compares
 * two such listings. The Lister helper owns the growing vector. Each of its methods starts an
 * entry with the raw name and stored word, fills in the shown text by kind (number with unit, list
 * item, filter, hexadecimal) and appends it; Take then hands the vector out. FieldDifferences
 * lists both images in the same language and pairs the entries by position.
 */
#include "params/field_listing.h"

#include <array>
#include <cstdio>
#include <span>

#include "params/editor_text.h"
#include "params/shown_value.h"
#include "settings/language_texts.h"

namespace zavo {

namespace {

using T = LocalisedText;

// Names of the fields and of their parts. A name with a number is built as part, blank, number.
constexpr T kFuel{"Fuel", "Kraftstoff", "Palivo"};
// Each name holds its English, German and Czech text, which For picks by language number.
constexpr T kStoich{"Stoichiometric ratio", "Stöchiometrisches Verhältnis", "Stechiometrický poměr"};
constexpr T kOutput{"Output", "Ausgang", "Výstup"};
constexpr T kInputUnit{"input unit", "Eingangseinheit", "vstupní jednotka"};
constexpr T kCurvePoint{"curve point", "Kurvenpunkt", "bod křivky"};
constexpr T kInput{"input", "Eingang", "vstup"};
constexpr T kVoltage{"voltage", "Spannung", "napětí"};
constexpr T kInitialVoltage{"initial voltage", "Anfangsspannung", "výchozí napětí"};
constexpr T kFilter{"filter", "Filter", "filtr"};
constexpr T kCorrectionUse{"Correction potentiometer use", "Verwendung des Korrekturpotis",
                           "Použití korekčního potenciometru"};
constexpr T kCorrectionPoint{"Correction point", "Korrekturpunkt", "Bod korekce"};
constexpr T kCorrection{"correction", "Korrektur", "korekce"};
constexpr T kCanProtocol{"CAN protocol", "CAN-Protokoll", "CAN protokol"};
constexpr T kCanId{"CAN identifier", "CAN-Kennung", "CAN identifikátor"};
constexpr T kCanEcu{"CAN J1939 ECU address", "CAN J1939 Steuergerätadresse", "CAN J1939 adresa ECU"};
constexpr T kCanSpeed{"CAN speed", "CAN-Geschwindigkeit", "CAN rychlost"};
constexpr T kCanFilter{"CAN filter", "CAN-Filter", "CAN filtr"};
constexpr T kLambdaRange{"Lambda range", "Lambda-Bereich", "Rozsah lambda"};
constexpr T kLambdaBar{"Lambda bar graph", "Lambda-Bargraf", "Bargraf lambda"};
constexpr T kAfrBar{"AFR bar graph", "AFR-Bargraf", "Bargraf AFR"};
// Indexed by bar mark 0..3, in the same order as the bar-graph editors' index.
constexpr std::array<T, kBarGraphMarks> kBarMarks{T{"beginning", "Beginn", "začátek"}, T{"1/3", "1/3", "1/3"},
                                                  T{"2/3", "2/3", "2/3"}, T{"ending", "Ende", "konec"}};
constexpr T kNoReading{"Read lock (No Reading)", "Lesesperre (Lesen Verboten)", "Zákaz čtení"};
constexpr T kVdd{"Supply reference Vdd", "Versorgungsreferenz Vdd", "Referenční napájení Vdd"};
constexpr T kVref{"Reference voltage Vref", "Referenzspannung Vref", "Referenční napětí Vref"};
constexpr T kAirCalib{"Air calibration", "Luftkalibrierung", "Kalibrace na vzduchu"};
constexpr T kHwCode{"Hardware code", "Hardwarecode", "Kód hardwaru"};
constexpr T kFormatKey{"Parameter format", "Parameterformat", "Formát parametrů"};

// Values without a number of their own.
constexpr T kUnknownItem{"unknown", "unbekannt", "neznámá"};
// Item lists are indexed by the stored value, so an item's position must equal the value the unit
// stores for it.
constexpr std::array<T, 5> kFuelItems{T{"Option", "Wahlweise", "Volitelně"}, T{"Benzin", "Benzin", "Benzín"},
                                      T{"Gas", "Gas", "LPG"}, T{"Metyl", "Methanol", "Metyl"},
                                      T{"Diesel", "Diesel", "Nafta"}};
constexpr std::array<T, 2> kOutModeItems{T{"Lambda", "Lambda", "Lambda"}, T{"AFR", "AFR", "AFR"}};
constexpr std::array<T, 4> kCanTypeItems{T{"None", "Kein", "Žádný"}, T{"Marvolan", "Marvolan", "Marvolan"},
                                         T{"J1939", "J1939", "J1939"},
                                         T{"Proprietal", "Proprietär", "Proprietární"}};
constexpr std::array<T, 5> kCanSpeedItems{
    T{"1 MBd", "1 MBd", "1 MBd"}, T{"500 kBd", "500 kBd", "500 kBd"}, T{"250 kBd", "250 kBd", "250 kBd"},
    T{"125 kBd", "125 kBd", "125 kBd"}, T{"100 kBd", "100 kBd", "100 kBd"}};
constexpr std::array<T, 2> kVlModeItems{T{"0.65 - AIR", "0.65 - LUFT", "0.65 - VZDUCH"},
                                        T{"0.8 - AIR", "0.8 - LUFT", "0.8 - VZDUCH"}};
constexpr std::array<T, 4> kCorModeItems{
    T{"Input Lambda", "Eingang Lambda", "Vstup Lambda"}, T{"Out1", "Ausgang 1", "Výstup 1"},
    T{"Out2", "Ausgang 2", "Výstup 2"}, T{"Out1 & Out2", "Ausgang 1 & 2", "Výstup 1 a 2"}};
constexpr std::array<T, 2> kOnOffItems{T{"off", "aus", "vyp"}, T{"on", "ein", "zap"}};

// Builds part, blank, number: Numbered(kOutput, 2, 0) gives "Output 2".
std::string Numbered(const T& part, int number, int language) {
    return std::string(part.For(language)) + " " + std::to_string(number);
}

std::string Hex(uint16_t value) {
    char text[8];
    // Upper-case hex with a 0x prefix; the widest word, "0xFFFF", plus its terminator fits in the
    // eight bytes.
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

// Keeps entries in call order, so the sequence of calls in ListFields is the listing's order,
// which FieldDifferences relies on.
class Lister {
  public:
    Lister(const ParamImage& image, int language) : image_(image), language_(language) {}

    // A number in the page's units.
    void Number(FieldId id, int index, std::string name, std::string point = {}) {
        ListedField f = Start(id, index, std::move(name));
        f.point = std::move(point);
        // Text and unit come from the shown-value rules, which keep the listing in the page's
        // units; an empty unit is left off the value.
        f.number = ShownValueText(image_, Field(id), index);
        f.unit = UnitOf(id);
        f.value = f.unit.empty() ? f.number : f.number + " " + f.unit;
        out_.push_back(std::move(f));
    }

    // An enumeration: the item's text, or "unknown (N)" for a stored value beyond the items.
    void Item(FieldId id, int index, std::string name, std::span<const T> items) {
        ListedField f = Start(id, index, std::move(name));
        f.number = std::to_string(f.stored);
        // A stored value past the list, such as FuelType 7 with five items, reads "unknown (7)" in
        // the chosen language.
        f.value = f.stored < items.size() ? std::string(items[f.stored].For(language_))
                                          : std::string(kUnknownItem.For(language_)) + " (" + f.number + ")";
        out_.push_back(std::move(f));
    }

    // A filter in milliseconds, "OFF" when 0 (as the page's editor shows it).
    void Filter(FieldId id, int index, std::string name) {
        Number(id, index, std::move(name));
        // Only the value text changes; number and stored still hold zero.
        if (out_.back().stored == 0) out_.back().value = std::string(OffText(language_));
    }

    // A number that is also read in hexadecimal ("802 (0x322)").
    void WithHex(FieldId id, std::string name, bool unitOwned = false) {
        Number(id, 0, std::move(name));
        // The hex comes from the stored word, not the shown number: CanId 802 appends " (0x322)".
        out_.back().value += " (" + Hex(out_.back().stored) + ")";
        out_.back().unitOwned = unitOwned;
    }

    void UnitOwned(FieldId id, std::string name) {
        Number(id, 0, std::move(name));
        out_.back().unitOwned = true;
    }

    // Moves the entries out, so call it once, after every field has been listed.
    std::vector<ListedField> Take() { return std::move(out_); }

  private:
    ListedField Start(FieldId id, int index, std::string name) const {
        ListedField f;
        f.field = id;
        f.index = index;
        f.name = std::move(name);
        // rawName is the field's table name plus its index and does not depend on language.
        f.rawName = RawFieldName(id, index);
        f.stored = FieldValue(image_, id, index);
        return f;
    }

    std::string UnitOf(FieldId id) const {
        const std::string unit = ShownUnit(image_, Field(id));
        // Only the unit text "lambda" is replaced by the Greek letter; every other unit passes
        // through unchanged.
        return unit == "lambda" ? "λ" : unit;
    }

    // A reference: the image must outlive the Lister, which holds because ListFields uses the
    // Lister only within the call.
    const ParamImage& image_;
    int language_;
    std::vector<ListedField> out_;
};

} // namespace

std::string RawFieldName(FieldId field, int index) {
    const ParamField& f = Field(field);
    // OutAxis[0] and OutVolt[1] carry their output in the name already.
    std::string name(f.name);
    // A one-element field keeps its bare name; element 1 of a multi-element field such as OutInit
    // becomes "OutInit[1]".
    if (f.count > 1) name += "[" + std::to_string(index) + "]";
    return name;
}

std::vector<ListedField> ListFields(const ParamImage& image, int language) {
    const int l = language;
    auto text = [l](const T& t) { return std::string(t.For(l)); };
    Lister list(image, language);
    list.Item(FieldId::FuelType, 0, text(kFuel), kFuelItems);
    list.Number(FieldId::AfrCoef, 0, text(kStoich));
    // Per output: its mode, then each curve point's input and voltage as a pair, then the initial
    // voltage and the filter.
    for (int i = 0; i < kOutputs; ++i) {
        const std::string output = Numbered(kOutput, i + 1, l);
        list.Item(FieldId::OutMode, i, output + " " + text(kInputUnit), kOutModeItems);
        for (int j = 0; j < kOutputPoints; ++j) {
            // The point label, such as "Output 1 curve point 3", is also stored in the entry's
            // point.
            const std::string point = output + " " + Numbered(kCurvePoint, j + 1, l);
            // OutAxisField and OutVoltField pick a separate field for each output, so the index j
            // here is the point, not the output.
            list.Number(OutAxisField(i), j, point + " " + text(kInput), point);
            list.Number(OutVoltField(i), j, point + " " + text(kVoltage), point);
        }
        list.Number(FieldId::OutInit, i, output + " " + text(kInitialVoltage));
        list.Filter(FieldId::OutFlt, i, output + " " + text(kFilter));
    }
    list.Item(FieldId::CorMode, 0, text(kCorrectionUse), kCorModeItems);
    for (int j = 0; j < kCorrectionPoints; ++j) {
        const std::string point = Numbered(kCorrectionPoint, j + 1, l);
        list.Number(FieldId::CorU, j, point + " " + text(kVoltage), point);
        list.Number(FieldId::CorCor, j, point + " " + text(kCorrection), point);
    }
    list.Item(FieldId::CanType, 0, text(kCanProtocol), kCanTypeItems);
    // CanId is shown with its hex form and keeps unitOwned false; HwCode further down is also
    // shown in hex but marked as unit-owned.
    list.WithHex(FieldId::CanId, text(kCanId));
    list.Number(FieldId::CanEcu, 0, text(kCanEcu));
    list.Item(FieldId::CanSpeed, 0, text(kCanSpeed), kCanSpeedItems);
    list.Filter(FieldId::CanFlt, 0, text(kCanFilter));
    list.Item(FieldId::VlMode, 0, text(kLambdaRange), kVlModeItems);
    for (int k = 0; k < kBarGraphMarks; ++k)
        list.Number(FieldId::LindSet, k, text(kLambdaBar) + " " + text(kBarMarks[k]));
    for (int k = 0; k < kBarGraphMarks; ++k)
        list.Number(FieldId::AindSet, k, text(kAfrBar) + " " + text(kBarMarks[k]));
    list.Item(FieldId::NoReading, 0, text(kNoReading), kOnOffItems);
    // The listing closes with Vdd, Vref, AirCalib, HwCode and FormatKey, each with unitOwned set.
    list.UnitOwned(FieldId::Vdd, text(kVdd));
    list.UnitOwned(FieldId::Vref, text(kVref));
    list.UnitOwned(FieldId::AirCalib, text(kAirCalib));
    list.WithHex(FieldId::HwCode, text(kHwCode), true);
    list.UnitOwned(FieldId::FormatKey, text(kFormatKey));
    return list.Take();
}

std::vector<FieldDifference> FieldDifferences(const ParamImage& left, const ParamImage& right, int language) {
    // Both listings use the same language, so equal values give equal texts.
    std::vector<ListedField> a = ListFields(left, language);
    std::vector<ListedField> b = ListFields(right, language);
    std::vector<FieldDifference> differences;
    // Both listings hold the same fields in the same order; only the values differ.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        // Either a different stored word or a different shown text counts as a difference, because
        // the shown text is built from the whole image, not from the word alone.
        if (a[i].stored != b[i].stored || a[i].value != b[i].value)
            differences.push_back({std::move(a[i]), std::move(b[i])});
    }
    return differences;
}

} // namespace zavo
