#pragma once
// The table control without its window: the sheets, the selected view, the layout and hit layouts,
// the change protocol, the cell editor, the spinner, the drag gestures, the tick and the numbered
// commands. The Qt widget (TTab) owns one, forwards pointer, key and timer events to it and paints
// from its state; everything that is not drawing lives and is tested here.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "table/cell_editor.h"
#include "table/change_protocol.h"
#include "table/clipboard_port.h"
#include "table/hit_layout.h"
#include "table/scroll_bar.h"
#include "table/sheet_book.h"
#include "table/tab_geometry.h"
#include "table/tab_graph.h"
#include "table/table_texts.h"
#include "table/toolbar.h"

namespace zavo {

// Numbered commands (toolbar slots use their slot number).
inline constexpr int kCmdCopy = 0;
inline constexpr int kCmdCopyTable = 1;
inline constexpr int kCmdPaste = 2;
inline constexpr int kCmdIncrement = 3;
inline constexpr int kCmdDecrement = 4;
inline constexpr int kCmdViewTable = 5;
inline constexpr int kCmdView2D = 6;
inline constexpr int kCmdView3D = 7;
inline constexpr int kCmdUseOnlyX = 13;
inline constexpr int kCmdUseOnlyY = 14;
inline constexpr int kCmdUseBoth = 15;
inline constexpr int kCmdViewTop = 16;
inline constexpr int kCmdViewIso1 = 17;
inline constexpr int kCmdViewIso2 = 18;
inline constexpr int kCmdToggleSheet = 19;
inline constexpr int kCmdPositionBeginning = 20;
inline constexpr int kCmdPositionCentre = 21;
inline constexpr int kCmdPositionEnd = 22;
inline constexpr int kCmdCopyGraph = 40;
inline constexpr int kCmdInterpolate = 101;
inline constexpr int kCmdScrollHorizontal = 1001;
inline constexpr int kCmdScrollVertical = 1002;

// Key codes as the control maps them: characters as they are, special keys as virtual key x 256.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyCtrlC = 3;
inline constexpr int kKeyCtrlV = 22;
inline constexpr int kKeyPageUp = 0x21 * 256;
inline constexpr int kKeyPageDown = 0x22 * 256;
inline constexpr int kKeyEnd = 0x23 * 256;
inline constexpr int kKeyHome = 0x24 * 256;
inline constexpr int kKeyLeft = 0x25 * 256;
inline constexpr int kKeyUp = 0x26 * 256;
inline constexpr int kKeyRight = 0x27 * 256;
inline constexpr int kKeyDown = 0x28 * 256;
inline constexpr int kKeyInsert = 0x2D * 256;
inline constexpr int kKeyDelete = 0x2E * 256;

// MoveCursor targets from this value on are absolute: 10000 + index.
inline constexpr int kAbsoluteTarget = 10000;

// Spinner timing: repeat from 6 ticks after the press, steps of 10 from 26 ticks on every second tick
// (only with the sheet's acceleration flag).
inline constexpr int kSpinRepeatTicks = 6;
inline constexpr int kSpinAccelerateTicks = 26;
inline constexpr int kSpinAcceleratedStep = 10;
inline constexpr int kSpinnerWidth = 15;
inline constexpr int kSpinnerInset = 10; // left edge this far left of the item's right edge

// Selection box hover distances.
inline constexpr int kFillHandleReach = 5;
inline constexpr int kEdgeReach = 2;

inline constexpr int kMaxTableControls = 20;

enum class SpinPart { None, Up, Down };

struct SpinnerState {
    bool visible = false;
    int column = -2; // the item it sits on
    int row = -2;
    ItemRect up;
    ItemRect down;
    SpinPart pressed = SpinPart::None;
    SpinPart hovered = SpinPart::None;
    uint32_t pressTick = 0;
    bool repeated = false;
};

enum class GestureKind { None, Fill, Copy };

struct DragGesture {
    GestureKind kind = GestureKind::None;
    ItemBox source;
    ItemBox target;
    GridPoint press;
};

enum class BoxEdge { None, Top, Left, Right, Bottom };

struct HoverState {
    int tab = 0; // hovered sheet tab + 1, 0 none
    bool fillHandle = false;
    BoxEdge edge = BoxEdge::None;
    bool interpolationCorner = false;
    bool ibeam = false;
    bool inTable = false;
    bool inGraph = false;
};

// What the selection offers to the commands (pop-up menu, toolbar).
struct SelectionTargetsResult {
    int kind = 0; // 0 none, 1 cells, 2 X header items, 4 Y header items
    int items = 0;
    int editableItems = 0;
};

// What one action asks of the widget besides repainting.
struct ActionResult {
    bool used = false;                         // the key or pointer event was taken
    TableMessage message = TableMessage::None; // an error to show (caption "Error")
    int widgetCommand = -1;                    // a command the widget carries out itself: copy graph
    bool warpPointer = false; // put the system pointer at (warpX, warpY) (a 2D drag rescaled its axes)
    int warpX = 0;
    int warpY = 0;
};

// The pointer shape the control shows.
enum class CursorShape { Arrow, IBeam, Cross, SizeAll };

class TabCore {
  public:
    TabCore(int width, int height, int creationFlags);

    // ----- state -----
    SheetBook book;
    LiveValues liveValues;
    int creationFlags = 0;
    int width = 0;
    int height = 0;
    int view = kViewTable;
    int shownViews = kViewTable;
    int visibleColumns = kDefaultVisibleColumns;
    int visibleRows = kDefaultVisibleRows;
    TabGeometry geometry;
    HitLayout allItems;
    HitLayout shownItems;
    std::vector<int32_t> scratch; // drag gestures and the interpolation preview
    int autoscrollFallback = 1;
    int* autoscroll = &autoscrollFallback; // the owner's shared flag
    uint32_t tickCounter = 0;
    ChangeState changes;
    CellEditor editor;
    SpinnerState spinner;
    DragGesture gesture;
    HoverState hover;
    bool shift = false;
    bool ctrl = false;
    int active = 1;
    int language = 0;     // the program's language index, read by the owner before every tick
    int positionMode = 0; // 2D graph: 0 Beginning, 1 Centre, 2 End
    GridPoint pointer;
    bool repaintRequested = false;
    bool relayoutRequested = false;
    bool toolbarRebuildRequested = false;
    TTabGraph graph;        // the 2D and 3D views' state
    Toolbar toolbar;        // with TF_TOOLBAR
    ScrollBarInput hScroll; // the held or hovered part of each scroll bar
    ScrollBarInput vScroll;
    bool skipNextMove = false; // the pointer was moved by the control itself: ignore that move once
    bool hasFocus = false;     // set by the widget: the current box is drawn thicker
    MemoryClipboard fallbackClipboard;
    ClipboardPort* clipboard = &fallbackClipboard;
    std::function<void()> onTableChanged; // a burst of changes was flushed, or a sheet was selected

    CSheet* Shown() { return book.Shown(); }
    const CSheet* Shown() const { return book.Shown(); }

    // ----- frame (sheets, views, layout, change protocol, tick, commands) -----
    void SelectSheet(int index);
    void SetView(int mask);
    void Relayout();
    void Resize(int newWidth, int newHeight);
    void ReportChange(int kinds, ChangeKey key);
    ActionResult ExecuteCommand(int code);
    void Tick();
    // Whether the shown sheet's tabs fit left of the toolbar (several sheets with a toolbar).
    int ToolbarLeft() const;

    // ----- table view -----
    SelectionTargetsResult SelectionTargets() const;
    void ScrollBy(int dc, int dr);
    void ScrollTo(int column, int row);
    void MoveCursor(int dx, int dy, bool extend);
    void StartEdit(int column, int row, bool empty);
    void CommitEdit();
    void CancelEdit();
    // The editor's text for an item: its value formatted without unit.
    std::string EditText(int column, int row) const;
    // Key handling of the control: +/- increment, copy/paste keys, Tab between sheets, then the view.
    ActionResult KeyDown(int code);
    // The table view's own keys (editor or grid).
    bool TableKey(int code);

    // Pointer events in client pixels, routed to the views as the control's message handling does.
    ActionResult PointerMove(int x, int y, bool leftHeld);
    ActionResult LeftPress(int x, int y);
    ActionResult LeftRelease(int x, int y);
    // Right press before the pop-up menu: adjusts the selection; false when a graph took the press (the
    // menu then does not open).
    bool RightPress(int x, int y);
    void DoubleClick(int x, int y);
    bool Wheel(int notches);

    // ----- graph views -----
    // The area the graphs are drawn in (margins and client size).
    GraphArea GraphAreaNow() const { return GraphAreaOf(geometry); }
    // Whether (x, y) lies in the area of a shown graph.
    bool InGraphArea(int x, int y) const;
    // Axis roles, ranges, layout and positions of the shown graph views, again for the current values.
    void RecomputeGraphs();

    // ----- toolbar and scroll bars -----
    // Fills the toolbar's slots for the shown sheet (run when asked for by toolbarRebuildRequested).
    void BuildToolbar();
    // Shown, down and picture states of the slots; true (and a repaint) when one changed.
    bool RefreshToolStates();
    void EnsureToolbar() {
        if (toolbarRebuildRequested) BuildToolbar();
    }

    // ----- hint and cursor -----
    CursorShape Cursor() const;
    // The hint of what the pointer is on ("text" pop-up and status line, "|text" status line only,
    // "a|b" both parts); empty for none.
    std::string Hint() const;

    // Steps the item under the spinner (or the selection it is part of) by `step` raw units or cell
    // steps; `repeatKey` names the operation so that repeats coalesce.
    void SpinStep(int column, int row, int step);
    void PlaceSpinner(int column, int row);
    void HideSpinner();

    // Whether an item's axis may be edited (X header, Y header or cell).
    bool ItemEditable(int column, int row) const;
    // Whether the pointer is over the table area (origin to cells right/bottom + 15).
    bool InTableArea(int x, int y) const;

    // The sheet tab under (x, y) (several sheets), or -1.
    int TabAt(int x, int y) const;
    // The select-all box (the square between the strips, or the caption box of a collapsed axis).
    bool InSelectAllBox(int x, int y) const;
    // The corner region left of the X header and above the Y header: kSelXHeaders or kSelYHeaders
    // for the header kind a press there selects, 0 outside it.
    int CornerRegionAt(int x, int y) const;
    // The view-switch icon of a control without toolbar.
    bool InViewSwitchIcon(int x, int y) const;

    // Selection helpers used by the view and by commands.
    void SelectAllCells();
    void SelectAllHeaders(bool xHeaders);
    bool AllCellsSelected() const;
    // The selection box in pixels (header dimensions use the header band); false without a box.
    bool BoxPixels(const ItemBox& box, int& left, int& top, int& right, int& bottom) const;

  private:
    void BuildHitLayouts();
    void UpdateHover(int x, int y, bool leftHeld);
    ActionResult TableLeftPress(int x, int y);
    bool TableLeftRelease(int x, int y);
    bool TableRightPress(int x, int y);
    bool TableWheel(int notches);
    void Graph2DMove(int x, int y, ActionResult& result);
    void Graph3DMove(int x, int y);
    bool Graph2DLeftPress(int x, int y);
    bool Graph2DLeftRelease();
    void Graph2DRightPress();
    bool Graph2DWheel(int notch);
    bool Graph3DWheel(int x, int notch);
    void UpdateStatusText2D();
    bool ToolbarMove(int x, int y);
    bool ToolbarPress(int x, int y, ActionResult& result);
    bool ToolbarRelease(int x, int y, ActionResult& result);
    std::string ToolbarHint() const;
    bool ScrollBarPress(int x, int y);
    bool ScrollBarMove(int x, int y);
    bool ScrollBarRelease();
    void ScrollBarTick();
    void ScrollTo(bool horizontal, int position);
    std::span<CSheet> UsedSheets() { return std::span<CSheet>(book.sheets.data(), book.count); }
    void UpdateGesture(int x, int y);
    void DragAutoscroll();
    void SpinnerTick();
    int lastLanguage_ = -1;
    bool lastShift_ = false;
    bool lastCtrl_ = false;
    int lastRpm_ = 0;
    double lastAfr_ = 0.0;
    double lastLambda_ = 0.0;
};

// Cell editor text of the value the editor starts with; exposed for tests.
std::string FormatItemForEdit(const CSheet& sheet, int column, int row);

} // namespace zavo
