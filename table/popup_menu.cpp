/*
 * Builds the table control's pop-up menu as a flat list of items and carries out the chosen one.
 * BuildPopupMenu goes through a fixed order of groups: the sheet toggle, copy and paste,
 * interpolation, inserting and deleting lines, autoscroll, 3D graph options, views and axis use. A
 * MenuBuilder adds the items and sets separatorBefore on the first item of each group that follows
 * earlier items. Each item carries a MenuAction and an integer argument. RunMenuItem dispatches on
 * that action, sending commands to ExecuteCommand and the rest to line operations or view state,
 * and requests a repaint for everything except commands.
 */
#include "table/popup_menu.h"

#include <cstdio>

#include "table/graph3d_input.h"
#include "table/table_operations.h"

namespace zavo {

namespace {

// Appends items to the caller's vector and translates text keys into the menu's language.
class MenuBuilder {
  public:
    MenuBuilder(int language, std::vector<MenuItem>& items) : language_(language), items_(items) {}

    // A group that adds nothing leaves no separator, because the mark only takes effect when an
    // item is added at exactly that position.
    void Group() { groupStart_ = items_.size(); }
    void Add(std::string text, MenuAction action, int argument, bool checkable = false,
             bool checked = false) {
        MenuItem item;
        item.text = std::move(text);
        item.action = action;
        item.argument = argument;
        item.checkable = checkable;
        item.checked = checked;
        // The very first item gets no separator, even though it opens a group.
        item.separatorBefore = items_.size() == groupStart_ && !items_.empty();
        items_.push_back(std::move(item));
    }
    void Add(const char* key, MenuAction action, int argument, bool checkable = false, bool checked = false) {
        Add(T(key), action, argument, checkable, checked);
    }
    std::string T(std::string_view key) const { return TableText(key, language_); }

  private:
    int language_;
    std::vector<MenuItem>& items_;
    std::size_t groupStart_ = 0;
};

// Example: {"Use", "X", "and", "Y"} gives "Use X and Y".
std::string Joined(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += ' ';
        text += part;
    }
    return text;
}

// Decides whether Paste table is offered. A collapsed axis does not count, even when it is
// editable.
bool AnyAxisEditable(const CSheet& s) {
    return s.data.editable || (s.x.editable && !s.x.collapsed) || (s.y.editable && !s.y.collapsed);
}

// The use-only choice exists when neither axis is always collapsed and at least one may be collapsed.
bool UseOnlyChoice(const CSheet& s) {
    return s.x.collapseOption < kCollapseAlways && s.y.collapseOption < kCollapseAlways &&
           (s.x.collapseOption == kCollapseByUser || s.y.collapseOption == kCollapseByUser);
}

// Whether the item under the pointer offers inserting a row (kAxisY) or column (kAxisX) there: a fully
// selected line under it, its strip, or a selection of that axis's values.
bool InsertOffered(const TabCore& core, const CSheet& s, int axis, int x, int y) {
    const CAxe& a = s.Axis(axis);
    // A fixed-size or collapsed axis never offers an insert.
    if (!a.resizable || a.collapsed) return false;
    const int headerKind = axis == kAxisX ? kSelXHeaders : kSelYHeaders;
    // A non-empty header selection of this same axis is enough, wherever the pointer is.
    if (s.selection.kind == headerKind && !s.selection.Empty()) return true;
    HitLayout layout = core.shownItems;
    const HitResult hit = HitTest(layout, x, y);
    if (hit.kinds & (axis == kAxisX ? kHitColumnStrip : kHitRowStrip)) return true;
    if (!(hit.kinds & kHitCell) || s.selection.kind != kSelCells) return false;
    const int index = axis == kAxisX ? hit.column : hit.row;
    const CAxe& other = s.Axis(axis == kAxisX ? kAxisY : kAxisX);
    // Otherwise the whole line through the clicked cell must be selected: every cell along the
    // other axis, or only its fixed point when that axis is collapsed. Example: a click in column
    // 3 of a table with 5 rows needs cells (3,0) to (3,4) selected.
    for (int i = 0; i < other.count; ++i) {
        if (other.collapsed && i != other.fixedIndex) continue;
        if (!s.selection.IsSelected(axis == kAxisX ? index : i, axis == kAxisX ? i : index)) return false;
    }
    return true;
}

void LineItems(MenuBuilder& b, const TabCore& core, const CSheet& s, const MenuContext& ctx) {
    b.Group();
    if (InsertOffered(core, s, kAxisY, ctx.x, ctx.y))
        b.Add("Insert row here", MenuAction::InsertRow, InsertPositionAt(core, kAxisY, ctx.x, ctx.y));
    if (InsertOffered(core, s, kAxisX, ctx.x, ctx.y))
        b.Add("Insert column here", MenuAction::InsertColumn, InsertPositionAt(core, kAxisX, ctx.x, ctx.y));
    for (const int axis : {kAxisY, kAxisX}) {
        const CAxe& a = s.Axis(axis);
        const int n = FullySelectedLines(core, axis);
        // Never all lines, never below the fewest allowed.
        if (!a.resizable || a.collapsed || n <= 0 || n >= a.count || a.count - n < a.minCount) continue;
        const bool rows = axis == kAxisY;
        std::string text =
            b.T(n > 1 ? (rows ? "Delete rows" : "Delete columns") : (rows ? "Delete row" : "Delete column"));
        // Plural labels carry the count; for example, three selected rows give the translated
        // "Delete rows" followed by " (3)".
        if (n > 1) {
            char count[16];
            std::snprintf(count, sizeof count, "%i", n);
            text += " (" + std::string(count) + ")";
        }
        b.Add(std::move(text), rows ? MenuAction::DeleteRows : MenuAction::DeleteColumns, 0);
    }
}

void GraphItems(MenuBuilder& b, const TabCore& core) {
    const Graph3D& g = core.graph.view3D;
    b.Group();
    // Each preset is checkable and shows as checked according to PresetPressed for the current 3D
    // view.
    b.Add("Top view", MenuAction::Command, kCmdViewTop, true, PresetPressed(g, kCmdViewTop));
    b.Add("ISO1 view", MenuAction::Command, kCmdViewIso1, true, PresetPressed(g, kCmdViewIso1));
    b.Add("ISO2 view", MenuAction::Command, kCmdViewIso2, true, PresetPressed(g, kCmdViewIso2));
    const char* colours[] = {"Wire model",
                             "One color graph",
                             "Height colors (grain 0)",
                             "Height colors (grain 1)",
                             "Height colors (grain 2)",
                             "Height colors (grain 3)"};
    // The label arrays are indexed by the mode values, so this relies on kColourWire and
    // kLabelsNone being 0 and on the modes running consecutively up to the last one listed.
    for (int mode = kColourWire; mode <= kColourHeightGrain3; ++mode)
        b.Add(colours[mode], MenuAction::ColourMode, mode, true, g.colourMode == mode);
    const char* labels[] = {"No values", "Only active value", "Only interresting values", "All values"};
    for (int mode = kLabelsNone; mode <= kLabelsAll; ++mode)
        b.Add(labels[mode], MenuAction::ValueLabels, mode, true, g.valueLabels == mode);
}

void ViewItems(MenuBuilder& b, const TabCore& core) {
    const int allowed[] = {TF_VIEW_TABLE, TF_VIEW_2D, TF_VIEW_3D};
    int n = 0;
    for (int f : allowed) n += (core.creationFlags & f) ? 1 : 0;
    // The view group appears only when the creation flags allow at least two views; with a single
    // view there is nothing to switch between.
    if (n <= 1) return;
    b.Group();
    if (core.creationFlags & TF_VIEW_TABLE)
        b.Add("View as table", MenuAction::Command, kCmdViewTable, true, core.view == kViewTable);
    if (core.creationFlags & TF_VIEW_2D)
        b.Add("View as graph 2D", MenuAction::Command, kCmdView2D, true, core.view == kView2D);
    if (core.creationFlags & TF_VIEW_3D)
        b.Add("View as graph 3D", MenuAction::Command, kCmdView3D, true, core.view == kView3D);
}

void UseOnlyItems(MenuBuilder& b, const CSheet& s) {
    if (!UseOnlyChoice(s)) return;
    b.Group();
    // Axis names go through the translation as well as the fixed words.
    const std::string xName = b.T(s.x.name.View()), yName = b.T(s.y.name.View());
    // Use only X is offered when Y may be collapsed by the user, and it is checked when only Y is
    // collapsed.
    if (s.y.collapseOption == kCollapseByUser)
        b.Add(Joined({b.T("Use only"), xName}), MenuAction::Command, kCmdUseOnlyX, true,
              !s.x.collapsed && s.y.collapsed);
    if (s.x.collapseOption == kCollapseByUser)
        b.Add(Joined({b.T("Use only"), yName}), MenuAction::Command, kCmdUseOnlyY, true,
              s.x.collapsed && !s.y.collapsed);
    b.Add(Joined({b.T("Use"), xName, b.T("and"), yName}), MenuAction::Command, kCmdUseBoth, true,
          !s.x.collapsed && !s.y.collapsed);
}

} // namespace

std::vector<MenuItem> BuildPopupMenu(const TabCore& core, const MenuContext& ctx) {
    std::vector<MenuItem> items;
    const CSheet* sheet = core.Shown();
    if (!sheet) return items;
    const CSheet& s = *sheet;
    MenuBuilder b(core.language, items);
    const bool enabled = s.enabled != 0;

    b.Group();
    if (s.flags & SF_CAN_DISABLE)
        b.Add(b.T(enabled ? "Disable " : "Enable ") + " " + b.T(s.name.View()), MenuAction::Command,
              kCmdToggleSheet);
    // A disabled sheet offers only the toggle.
    if (!enabled) return items;

    const SelectionTargetsResult targets = core.SelectionTargets();
    // A menu opened on a tab never counts as being in the graph.
    const bool inGraph = !ctx.onTab && core.InGraphArea(ctx.x, ctx.y);
    b.Group();
    // While the editor runs, Copy depends on the editor's text selection; otherwise it depends on
    // the selection holding items.
    const bool copy = !ctx.onTab && (core.editor.running ? core.editor.HasSelection() : targets.items != 0);
    if (copy) b.Add("Copy", MenuAction::Command, kCmdCopy);
    if (copy || ctx.onTab || inGraph) b.Add("Copy table", MenuAction::Command, kCmdCopyTable);
    if (inGraph) b.Add("Copy graph", MenuAction::Command, kCmdCopyGraph);
    // Paste table takes precedence when the clipboard holds a table. Plain Paste needs text alone,
    // a menu opened off the tabs, and editable selected items. Both run kCmdPaste.
    if (ctx.clipboardTable && AnyAxisEditable(s))
        b.Add("Paste table", MenuAction::Command, kCmdPaste);
    else if (!ctx.onTab && ctx.clipboardText && !ctx.clipboardTable && targets.editableItems != 0)
        b.Add("Paste", MenuAction::Command, kCmdPaste);
    // A menu opened on a tab ends after the clipboard group.
    if (ctx.onTab) return items;

    b.Group();
    // Interpolate needs more than two selected items and a selection marked as ready for
    // interpolation.
    if (targets.editableItems != 0 && s.selection.interpolationReady && s.selection.count > 2)
        b.Add("Interpolate", MenuAction::Command, kCmdInterpolate);

    LineItems(b, core, s, ctx);

    // The autoscroll pair appears only with a toolbar, in table view, over the table, and when a
    // scroll bar is needed. The two items act as a radio pair on the shared flag, which reads as
    // off when the flag is absent.
    if ((core.creationFlags & TF_TOOLBAR) && core.view == kViewTable && core.InTableArea(ctx.x, ctx.y) &&
        (core.geometry.needsHorizontalBar || core.geometry.needsVerticalBar)) {
        b.Group();
        const bool on = core.autoscroll && *core.autoscroll;
        b.Add("Autoscroll actual position", MenuAction::Autoscroll, 1, true, on);
        b.Add("Disable autoscroll", MenuAction::Autoscroll, 0, true, !on);
    }
    if (core.view == kView3D && inGraph) GraphItems(b, core);
    ViewItems(b, core);
    UseOnlyItems(b, s);
    return items;
}

ActionResult RunMenuItem(TabCore& core, const MenuItem& item) {
    ActionResult result;
    result.used = true;
    switch (item.action) {
    case MenuAction::Command:
        // Commands return ExecuteCommand's result directly and skip the repaint request below.
        return core.ExecuteCommand(item.argument);
    case MenuAction::InsertRow:
        result.message = InsertLine(core, kAxisY, item.argument);
        break;
    case MenuAction::InsertColumn:
        result.message = InsertLine(core, kAxisX, item.argument);
        break;
    case MenuAction::DeleteRows:
        DeleteSelectedLines(core, kAxisY);
        break;
    case MenuAction::DeleteColumns:
        DeleteSelectedLines(core, kAxisX);
        break;
    case MenuAction::Autoscroll:
        // The shared flag is written only when it exists.
        if (core.autoscroll) *core.autoscroll = item.argument;
        break;
    case MenuAction::ColourMode:
        core.graph.view3D.colourMode = item.argument;
        break;
    case MenuAction::ValueLabels:
        core.graph.view3D.valueLabels = item.argument;
        break;
    }
    core.repaintRequested = true;
    return result;
}

} // namespace zavo
