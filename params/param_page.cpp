/*
 * Derives the parameter page's look from the image and moves values between the page's controls
 * and the image. Refresh and ReadBack do nothing unless the parameter page is the active one.
 * ReadBack also does nothing while a RefreshScope is held. The two selection handlers read the
 * page back before writing their own field, so earlier typing survives, and then refresh.
 * PageChanged stores the new page before refreshing, so the active-page check sees it.
 */
#include "params/param_page.h"

#include <cstdio>

#include "params/axis_conversion.h"

namespace zavo {

namespace {

constexpr uint8_t kCanTypeOwn = 1;
constexpr uint8_t kCanTypeJ1939 = 2;
constexpr uint8_t kCanTypeProprietary = 3;

} // namespace

std::string CanIdLabel(uint16_t canId) {
    char text[32];
    // The default CanId, 802, gives "CAN ID = 0x322"; a 16-bit value needs at most four hex
    // digits, well inside the buffer.
    std::snprintf(text, sizeof text, "CAN ID = 0x%X", static_cast<unsigned>(canId));
    return text;
}

OutputAxisMode AxisModeOf(uint16_t outMode) {
    return outMode == kOutModeAfr ? OutputAxisMode::Afr : OutputAxisMode::Lambda;
}

PageLook PageLookOf(const ParamBuffers& buffers, bool testMode) {
    const ParamImage& image = buffers.image;
    PageLook look;
    look.coefficientEnabled = FieldValue(image, FieldId::FuelType) == kFuelOption;
    look.vddVrefVisible = testMode;
    look.vddVrefKnown = buffers.vddVrefKnown;
    const uint16_t canType = FieldValue(image, FieldId::CanType);
    look.canIdVisible = canType == kCanTypeOwn;
    look.canEcuVisible = canType == kCanTypeJ1939;
    // For example, CanType 0 or any value above 3 hides all three CAN controls, and 3 shows only
    // the speed.
    look.canSpeedVisible =
        canType == kCanTypeOwn || canType == kCanTypeJ1939 || canType == kCanTypeProprietary;
    look.canIdLabel = CanIdLabel(FieldValue(image, FieldId::CanId));
    for (int i = 0; i < kOutputs; ++i) {
        look.outputAxisMode[static_cast<std::size_t>(i)] = AxisModeOf(FieldValue(image, FieldId::OutMode, i));
        look.outputWarnings[static_cast<std::size_t>(i)] = OutputWarningsOf(image, i);
    }
    return look;
}

void ParamPage::Refresh(const ParamBuffers& buffers) {
    if (!PageShown()) return;
    values_ = PageValuesOf(buffers.image);
    shown_ = values_;
    look_ = PageLookOf(buffers, testMode_);
}

void ParamPage::ReadBack(ParamBuffers& buffers) {
    if (refreshing() || !PageShown()) return;
    WritePageValues(values_, buffers.image);
    if (!buffers.vddVrefKnown) return;
    for (const PageEditor calibration : {PageEditor::Vdd, PageEditor::Vref})
        if (values_.Editor(calibration) != shown_.Editor(calibration))
            WriteEditor(buffers.image, calibration, values_.Editor(calibration));
}

bool ParamPage::FuelSelected(ParamBuffers& buffers) {
    if (refreshing() || values_.fuelIndex == kNoItem) return false;
    ReadBack(buffers);
    SetFieldValue(buffers.image, FieldId::FuelType, 0, static_cast<uint16_t>(values_.fuelIndex));
    // When FuelCoefficient gives no ratio, AfrCoef keeps whatever the read-back wrote.
    if (const auto coefficient = FuelCoefficient(values_.fuelIndex))
        SetFieldValue(buffers.image, FieldId::AfrCoef, 0, *coefficient);
    Refresh(buffers);
    return true;
}

bool ParamPage::OutputModeSelected(ParamBuffers& buffers, int output) {
    if (refreshing() || output < 0 || output >= kOutputs) return false;
    const int mode = values_.outputMode[static_cast<std::size_t>(output)];
    // Any other value in outputMode[output] returns false without touching the image.
    if (mode != kOutModeLambda && mode != kOutModeAfr) return false;
    // This is read before ReadBack, so it holds the mode the image had before this selection;
    // ConvertOutputAxis compares it with the new mode.
    const auto before = static_cast<uint8_t>(FieldValue(buffers.image, FieldId::OutMode, output));
    ReadBack(buffers);
    SetFieldValue(buffers.image, FieldId::OutMode, output, static_cast<uint16_t>(mode));
    ConvertOutputAxis(buffers.image, output, before, static_cast<uint8_t>(mode));
    Refresh(buffers);
    return true;
}

void ParamPage::PageChanged(int index, const ParamBuffers& buffers) {
    activePage_ = index;
    Refresh(buffers);
}

bool ParamPage::FilterOffRule(PageEditor filter, std::string_view editText, ParamBuffers& buffers) {
    const PageEditorSetup& setup = EditorSetup(filter);
    // Only the exact text "0" applies, so "00" or " 0" do not. Both the editor's position and the
    // image byte are set to 0, so a later ReadBack keeps 0.
    if (!setup.offWhenZero || editText != "0") return false;
    values_.Editor(filter) = 0;
    SetFieldValue(buffers.image, setup.field, setup.index, 0);
    return true;
}

} // namespace zavo
