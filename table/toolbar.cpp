// The toolbar's buttons (BuildToolbar), their states (RefreshToolStates) and the pointer on them.
#include "table/toolbar.h"

#include <algorithm>

#include "table/graph3d_input.h"
#include "table/tab_core.h"

namespace zavo {

namespace {

// Pixel sizes and offsets of the buttons. Most offsets are relative to ToolbarLeft() and
// geometry.toolbarTop.
constexpr int kButtonSize = 24;
constexpr int kClipboardGap = 30;
constexpr int kStepLeft = 100;
constexpr int kStepSize = 12;
constexpr int kStepLowerTop = 13;
constexpr int kStepLowerHeight = 11;
constexpr int kUseOnlyLeft = 128;
constexpr int kUseOnlyWidth = 70;
constexpr int kUseOnlyHeight = 18;
constexpr int kUseOnlyGap = 75;
constexpr int kViewButtonWidth = 58;
constexpr int kViewButtonGap = 63;
constexpr int kViewButtonInset = 5;
constexpr int kPresetHeight = 16;
constexpr int kPositionTop = 2;
constexpr int kPositionBottom = 22;
// Absolute x positions: unlike the other buttons, the position buttons are not shifted by
// ToolbarLeft().
constexpr int kPositionLefts[3] = {kPositionButtonsLeft, 305, 390};
constexpr int kPositionWidth = 80;

// Turns a width and height into edges and marks the rectangle present.
ItemRect Rect(int left, int top, int width, int height) {
    return ItemRect{left, top, left + width, top + height, true};
}

// Resets the whole button first, so no shown, down or hovered state from an earlier build
// survives.
void Set(ToolButton& b, int options, ItemRect rect, std::string picture, std::string caption,
         std::string hint, std::string disabledPicture = {}) {
    b = ToolButton{};
    b.used = true;
    b.options = options;
    b.rect = rect;
    b.picture = std::move(picture);
    b.disabledPicture = std::move(disabledPicture);
    b.caption = std::move(caption);
    b.hint = std::move(hint);
}

// The number of views the creation flags allow, from 0 to 3.
int AllowedViews(int flags) {
    return ((flags & TF_VIEW_TABLE) ? 1 : 0) + ((flags & TF_VIEW_2D) ? 1 : 0) +
           ((flags & TF_VIEW_3D) ? 1 : 0);
}

// A collapsed X or Y axis does not count as editable, even if its flag is set.
bool AnyAxisEditable(const CSheet& s) {
    return s.data.editable || (s.x.editable && !s.x.collapsed) || (s.y.editable && !s.y.collapsed);
}

} // namespace

// Returns the first used slot that contains the point. Slots drawn disabled count even while not
// shown, so clicks on them are caught without running anything.
int Toolbar::ButtonAt(int x, int y) const {
    for (int i = 0; i < count; ++i) {
        const ToolButton& b = buttons[static_cast<std::size_t>(i)];
        if (b.used && (b.shown || (b.options & kToolDrawnDisabled)) && b.rect.Contains(x, y)) return i;
    }
    return -1;
}

// Clears the whole toolbar and lays out the buttons for the shown sheet and view, then lets
// RefreshToolStates set their states. Without TF_TOOLBAR or a shown sheet, the toolbar stays empty
// with count 0. A push button held before is kept only if its slot is still used.
void TabCore::BuildToolbar() {
    toolbarRebuildRequested = false;
    Toolbar& t = toolbar;
    const int pushedBefore = t.pushed;
    t = Toolbar{};
    const CSheet* sheet = Shown();
    if (!(creationFlags & TF_TOOLBAR) || !sheet) return;
    t.count = kToolSlots;
    auto T = [this](std::string_view key) { return TableText(key, language); };
    const int d = ToolbarLeft();
    const int b = geometry.toolbarTop;
    auto& s = t.buttons;
    Set(s[kSlotCopy], kToolDrawnDisabled, Rect(d, b, kButtonSize, kButtonSize), "CLBRD_COPY", "", T("Copy"),
        "CLBRD_COPY0");
    Set(s[kSlotCopyTable], 0, Rect(d + kClipboardGap, b, kButtonSize, kButtonSize), "CLBRD_COPYSHEET", "",
        T("Copy table"));
    Set(s[kSlotPaste], kToolDrawnDisabled, Rect(d + 2 * kClipboardGap, b, kButtonSize, kButtonSize),
        "CLBRD_PAST", "", T("Paste"), "CLBRD_PAST0");
    // Plus and minus share one column: plus is 12 pixels tall at the top, and minus is 11 tall,
    // starting 13 down, which leaves a one-pixel gap.
    Set(s[kSlotPlus], 0, Rect(d + kStepLeft, b, kStepSize, kStepSize), "", "+",
        T("Increment selection or actual value"));
    Set(s[kSlotMinus], 0, Rect(d + kStepLeft, b + kStepLowerTop, kStepSize, kStepLowerHeight), "", "-",
        T("Decrement selection or actual value"));
    // Use only X, use only Y, use both (where the sheet offers the choice).
    const int xo = sheet->x.collapseOption, yo = sheet->y.collapseOption;
    // The choice appears only when neither axis is always collapsed and at least one of them can
    // be collapsed by the user. "Only X" needs Y to be collapsible, and "only Y" needs X. If only
    // Y can be collapsed, "only X" stands at the first place and "both" 75 pixels to its right.
    if (xo < kCollapseAlways && yo < kCollapseAlways && (xo == kCollapseByUser || yo == kCollapseByUser)) {
        const int top = b + kButtonSize - kUseOnlyHeight;
        int left = d + kUseOnlyLeft;
        const std::string xName = T(sheet->x.name.View()), yName = T(sheet->y.name.View());
        const std::string useOnly = T("Use only this parameter for table definition");
        if (yo == kCollapseByUser) {
            Set(s[kCmdUseOnlyX], kToolToggle, Rect(left, top, kUseOnlyWidth, kUseOnlyHeight), "",
                T("only") + " " + xName, useOnly);
            left += kUseOnlyGap;
        }
        if (xo == kCollapseByUser) {
            Set(s[kCmdUseOnlyY], kToolToggle, Rect(left, top, kUseOnlyWidth, kUseOnlyHeight), "",
                T("only") + " " + yName, useOnly);
            left += kUseOnlyGap;
        }
        Set(s[kCmdUseBoth], kToolToggle, Rect(left, top, kUseOnlyWidth, kUseOnlyHeight), "",
            xName + " " + T("and") + " " + yName, T("Use both parameters for table definition"));
    }
    // The views, when there is a choice.
    const int views = AllowedViews(creationFlags);
    if (views > 1) {
        // Right-aligned: each allowed view takes 63 pixels, counted leftward from the right margin
        // and then moved back by the inset. Two views on a control 800 wide start at 800 -
        // kMarginRight - 126 + 5.
        int left = width - kMarginRight - views * kViewButtonGap + kViewButtonInset;
        const struct {
            int flag, slot;
            const char *picture, *hint;
        } viewButtons[] = {{TF_VIEW_TABLE, kCmdViewTable, "BTTAB", "View as table"},
                           {TF_VIEW_2D, kCmdView2D, "BT2D", "View as graph 2D"},
                           {TF_VIEW_3D, kCmdView3D, "BT3D", "View as graph 3D"}};
        for (const auto& v : viewButtons) {
            if (!(creationFlags & v.flag)) continue;
            Set(s[static_cast<std::size_t>(v.slot)], kToolToggle,
                Rect(left, b, kViewButtonWidth, kButtonSize), v.picture, "", T(v.hint));
            left += kViewButtonGap;
        }
    }
    // The 3D presets at the graph area's top-left corner.
    if (view == kView3D) {
        const int left = geometry.graph.left, top = geometry.graph.top;
        Set(s[kCmdViewTop], kToolToggle, Rect(left, top, 45, kPresetHeight), "", T("TOP"),
            T("View graph form top"));
        Set(s[kCmdViewIso1], kToolToggle, Rect(left + 50, top, 35, kPresetHeight), "", T("ISO1"),
            T("View graph as ISO1"));
        Set(s[kCmdViewIso2], kToolToggle, Rect(left + 90, top, 35, kPresetHeight), "", T("ISO2"),
            T("View graph as ISO2"));
    }
    if (creationFlags & TF_POSITION_BUTTONS) {
        const char* captions[3] = {"Beginning", "Centre", "End"};
        const char* hints[3] = {"Position of Beginning", "Position of Centre", "Position of End"};
        for (int i = 0; i < 3; ++i)
            Set(s[static_cast<std::size_t>(kCmdPositionBeginning + i)], kToolToggle,
                ItemRect{kPositionLefts[i], b + kPositionTop, kPositionLefts[i] + kPositionWidth,
                         b + kPositionBottom, true},
                "", T(captions[i]), T(hints[i]));
    }
    // Read from the new buttons, so a held slot that no longer exists is dropped.
    t.pushed =
        pushedBefore >= 0 && t.buttons[static_cast<std::size_t>(pushedBefore)].used ? pushedBefore : -1;
    RefreshToolStates();
}

// Needs a built toolbar. Snapshots the toolbar, derives each slot's shown, down and picture state
// and the +/- framing, then compares them with the snapshot. It returns true and requests a
// repaint only if something changed.
bool TabCore::RefreshToolStates() {
    Toolbar& t = toolbar;
    const CSheet* sheet = Shown();
    if (t.count == 0 || !sheet) return false;
    const Toolbar before = t;
    auto& s = t.buttons;
    const SelectionTargetsResult targets = SelectionTargets();
    const bool live = (sheet->flags & SF_TRACK_LIVE) && sheet->liveState > 0;
    // An editable selection takes precedence; the live position is used only when tracking is on
    // and its state is positive.
    t.stepTarget = targets.editableItems != 0 ? StepTarget::Selection
                   : live                     ? StepTarget::Live
                                              : StepTarget::None;
    t.liveState = sheet->liveState;
    s[kSlotPlus].shown = s[kSlotMinus].shown = t.stepTarget != StepTarget::None;
    ClipboardContent clip;
    // A failed or absent clipboard read leaves the content empty, which hides paste.
    if (clipboard)
        if (auto read = clipboard->Read()) clip = *read;
    s[kSlotPaste].shown =
        (clip.hasText && targets.editableItems != 0) || (clip.hasTable && AnyAxisEditable(*sheet));
    s[kSlotPaste].picture = clip.hasTable ? "CLBRD_PASTSHEET" : "CLBRD_PAST";
    // While editing, copy needs a text selection; otherwise any selected item.
    s[kSlotCopy].shown = editor.running ? editor.HasSelection() : targets.items != 0;
    s[kSlotCopyTable].shown = true;
    // Setting shown on slots that were never built does nothing visible, since ButtonAt and the
    // hint skip unused slots.
    for (int slot : {kCmdUseOnlyX, kCmdUseOnlyY, kCmdUseBoth}) s[static_cast<std::size_t>(slot)].shown = true;
    s[kCmdUseOnlyX].down = !sheet->x.collapsed && sheet->y.collapsed;
    s[kCmdUseOnlyY].down = sheet->x.collapsed && !sheet->y.collapsed;
    s[kCmdUseBoth].down = !sheet->x.collapsed && !sheet->y.collapsed;
    for (int slot : {kCmdViewTable, kCmdView2D, kCmdView3D}) {
        ToolButton& v = s[static_cast<std::size_t>(slot)];
        v.shown = true;
        v.down = view == (slot == kCmdViewTable ? kViewTable : slot == kCmdView2D ? kView2D : kView3D);
    }
    for (int slot : {kCmdViewTop, kCmdViewIso1, kCmdViewIso2}) {
        ToolButton& p = s[static_cast<std::size_t>(slot)];
        p.shown = view == kView3D;
        p.down = PresetPressed(graph.view3D, slot);
    }
    for (int i = 0; i < 3; ++i) {
        ToolButton& p = s[static_cast<std::size_t>(kCmdPositionBeginning + i)];
        p.shown = true;
        p.down = positionMode == i;
    }
    // A held push button stays down through a refresh.
    if (t.pushed >= 0) s[static_cast<std::size_t>(t.pushed)].down = true;
    bool changed = t.stepTarget != before.stepTarget || t.liveState != before.liveState;
    // The loop stops at the first difference.
    for (int i = 0; i < kToolSlots && !changed; ++i) {
        const ToolButton &a = s[static_cast<std::size_t>(i)],
                         &o = before.buttons[static_cast<std::size_t>(i)];
        changed = a.shown != o.shown || a.down != o.down || a.picture != o.picture;
    }
    if (changed) repaintRequested = true;
    return changed;
}

// Updates every slot's hover flag. Returns whether the pointer is over a button, so the caller can
// stop the move there.
bool TabCore::ToolbarMove(int x, int y) {
    Toolbar& t = toolbar;
    if (t.count == 0) return false;
    const int over = t.ButtonAt(x, y);
    bool changed = false;
    for (int i = 0; i < kToolSlots; ++i) {
        ToolButton& b = t.buttons[static_cast<std::size_t>(i)];
        const bool hovered = i == over;
        if (b.hovered != hovered) changed = true;
        b.hovered = hovered;
    }
    // A pushed button that is no longer under the pointer pops up.
    if (t.pushed >= 0 && t.pushed != over) {
        t.buttons[static_cast<std::size_t>(t.pushed)].down = false;
        t.pushed = -1;
        changed = true;
    }
    if (changed) repaintRequested = true;
    return over >= 0;
}

// Any hit, even on a button drawn disabled, returns true and so consumes the press. A toggle flips
// and runs its command at once; a push button is only held down until ToolbarRelease.
bool TabCore::ToolbarPress(int x, int y, ActionResult& result) {
    Toolbar& t = toolbar;
    const int slot = t.ButtonAt(x, y);
    if (slot < 0 || !t.buttons[static_cast<std::size_t>(slot)].shown) return slot >= 0;
    ToolButton& b = t.buttons[static_cast<std::size_t>(slot)];
    repaintRequested = true;
    if (b.options & kToolToggle) {
        b.down = !b.down;
        result = ExecuteCommand(slot);
        result.used = true;
        RefreshToolStates();
        return true;
    }
    b.down = true;
    t.pushed = slot;
    return true;
}

// The command runs only if the release is over the slot that was pressed. Returns false when
// nothing is held, including after ToolbarMove popped the button because the pointer left it.
bool TabCore::ToolbarRelease(int x, int y, ActionResult& result) {
    Toolbar& t = toolbar;
    if (t.pushed < 0) return false;
    const int slot = t.pushed;
    t.pushed = -1;
    t.buttons[static_cast<std::size_t>(slot)].down = false;
    repaintRequested = true;
    if (t.ButtonAt(x, y) == slot) {
        result = ExecuteCommand(slot);
        result.used = true;
    }
    RefreshToolStates();
    return true;
}

// The hint of the first used, hovered slot, or an empty string.
std::string TabCore::ToolbarHint() const {
    for (const ToolButton& b : toolbar.buttons)
        if (b.used && b.hovered) return b.hint;
    return {};
}

} // namespace zavo
