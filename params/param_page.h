#pragma once
// The parameter page without its widgets: what its controls show (PageValues) and how they look
// (PageLook), Refresh and ReadBack between them and the image, the selection handler (fuel list,
// the outputs' Lambda/AFR buttons), the page change, and the per-tick rules of the filters. The widget
// layer shows `values()` and `look()` after every refresh and puts what the user did into `values()`
// before every read-back.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "params/output_warnings.h"
#include "params/page_values.h"
#include "params/param_buffers.h"

namespace zavo {

// The page control's index of the parameter page: its controls are read and written only while it is
// the active page.
inline constexpr int kParamPageIndex = 0;

// Enabling, visibility and texts that follow from the image.
struct PageLook {
    bool coefficientEnabled = false;                       // only "Option" lets the user set the ratio
    bool vddVrefVisible = false;                           // test mode
    bool vddVrefKnown = false;                             // a read delivered them; else "?" and disabled
    bool canIdVisible = false;                             // CanType 1 (the maker's own protocol)
    bool canEcuVisible = false;                            // CanType 2 (J1939)
    bool canSpeedVisible = false;                          // CanType 1, 2 or 3
    std::string canIdLabel;                                // "CAN ID = 0x%X" of CanId
    std::array<OutputAxisMode, kOutputs> outputAxisMode{}; // the Y-axis settings of each output table
    std::array<std::vector<OutputWarning>, kOutputs> outputWarnings{}; // shown beside each output
    friend bool operator==(const PageLook&, const PageLook&) = default;
};

// "CAN ID = 0x%X" (upper-case hexadecimal, no leading zeros).
std::string CanIdLabel(uint16_t canId);
// The design caption of the identifier label, until the first refresh.
inline constexpr std::string_view kCanIdLabelDesign = "CAN ID = 0x000";

PageLook PageLookOf(const ParamBuffers& buffers, bool testMode);

// The input axis of an output table for an OutMode byte: only 1 is AFR, any other byte lambda.
OutputAxisMode AxisModeOf(uint16_t outMode);

class ParamPage {
  public:
    explicit ParamPage(bool testMode = false) : testMode_(testMode) {}

    PageValues& values() { return values_; }
    const PageValues& values() const { return values_; }
    const PageLook& look() const { return look_; }
    int activePage() const { return activePage_; }
    bool refreshing() const { return refreshing_ > 0; }

    // Image -> the page's controls and their look (while another page is active, nothing changes).
    void Refresh(const ParamBuffers& buffers);
    // The page's controls -> image: every field of the page; Vdd and Vref only when they are known and
    // the user changed their editor since the last refresh (a unit's value outside the editor's range
    // is never replaced by the range's end behind the user's back). Nothing while a refresh runs or
    // another page is active. The caller recomputes the signature.
    void ReadBack(ParamBuffers& buffers);

    // Selection handler of the fuel list, with values().fuelIndex already the chosen item: the page is
    // read back first (nothing typed or still gathered in a table is lost), FuelType becomes the item
    // and, for a fuel other than "Option", AfrCoef the fuel's ratio; then Refresh. The caller commits
    // the pending edit next. False (nothing done) while a refresh runs.
    bool FuelSelected(ParamBuffers& buffers);
    // Selection handler of output i's Lambda/AFR buttons, with values().outputMode[i] the checked one:
    // read back, OutMode[i] becomes the button's mode and, when it changed, the six axis points are
    // converted to the new unit; then Refresh. The caller commits the pending edit next.
    bool OutputModeSelected(ParamBuffers& buffers, int output);

    // The page control's change: remembers the active page and refreshes.
    void PageChanged(int index, const ParamBuffers& buffers);

    // Timer step 12 for one filter editor: an edit text of exactly "0" turns into "OFF", the editor's
    // position becomes 0 and its image byte 0. True when it applied.
    bool FilterOffRule(PageEditor filter, std::string_view editText, ParamBuffers& buffers);

    // Held by the widget layer while it shows the values, so that the change events this causes are
    // not taken for the user's.
    class RefreshScope {
      public:
        explicit RefreshScope(ParamPage& page) : page_(page) { ++page_.refreshing_; }
        ~RefreshScope() { --page_.refreshing_; }
        RefreshScope(const RefreshScope&) = delete;
        RefreshScope& operator=(const RefreshScope&) = delete;

      private:
        ParamPage& page_;
    };

  private:
    bool PageShown() const { return activePage_ == kParamPageIndex; }

    bool testMode_ = false;
    int activePage_ = kParamPageIndex;
    int refreshing_ = 0;
    PageValues values_;
    PageValues shown_; // what the last refresh showed (the Vdd/Vref rule)
    PageLook look_;
};

} // namespace zavo
