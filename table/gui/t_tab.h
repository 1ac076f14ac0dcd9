#pragma once
// TTab: the table control as a Qt widget. It owns a TabCore (table/tab_core.h), which holds every rule
// (sheets, views, layout, selection, editor, spinner, gestures, graphs, change protocol, commands); the
// widget draws the core's primitive list into a back buffer, copies it to the screen with the caret,
// and routes Qt's keys, characters, pointer, double clicks, wheel, leave and focus into the core.
//
// How an owner (the parameter page) uses it:
//
//   auto frame = PageTableFrameOf(PageTable::Output);                       // table/page_sheets.h
//   auto* tab = new TTab(parent, kPageTableCreationFlags, QSize(frame.width, frame.height));
//   tab->move(10, 30);
//   SetUpPageControl(tab->core(), PageTable::Output, OutputAxisMode::Afr);  // sheet, visible rows, shown
//   tab->SetOnTableChanged([this] { OnTableChanged(); });  // a burst of edits settled (or sheet shown);
//                                                           // also the signal tableChanged()
//   tab->SetAutoscrollFlag(&sharedAutoscroll);              // one flag for all tables, initially 1
//   tab->graph3D().colourMode = 4;                          // as the main window sets it
//
//   every 50 ms timer tick, for each table:
//     tab->SetLanguage(language);                          // language index 0, 1, 3
//     tab->SetLiveValues(afr, lambda, potVolts, !connected); // the live position follows these
//     tab->Tick();                                         // spinner repeat, caret, flush of changes...
//
//   page refresh:  SetPageSheetValues(*tab->core().Shown(), values); SetOutputAxisMode(...);
//                  tab->Redraw();                          // relayout and repaint now
//   page read-back: GetPageSheetValues(*tab->core().Shown())
//   Tools menu:    tab->CanIncrement() / tab->Increment(+1 or -1),
//                  tab->CanInterpolate() / tab->Interpolate()  (on the focused table: hasFocus())
//   view:          tab->SetView(kViewTable or kView2D)
//
// Hints: hintChanged(text) carries the status-line text of what the pointer is on (the tool tip shows
// the pop-up part). Errors of operations (a full table, a table paste that does not fit) are shown in a
// message box with the caption "Error".
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "table/gui/primitive_painter.h"
#include "table/gui/system_clipboard.h"
#include "table/tab_core.h"

class QMenu;

namespace zavo {

class TTab : public QWidget {
    Q_OBJECT

  public:
    // A control of `size` (the table's size is part of its behaviour) with creation flags TF_*.
    TTab(QWidget* parent, int creationFlags, QSize size = QSize(250, 230));
    ~TTab() override;

    TabCore& core() { return *core_; }
    const TabCore& core() const { return *core_; }
    SheetBook& book() { return core_->book; }
    Graph3D& graph3D() { return core_->graph.view3D; }

    // Sheets and views.
    void SelectSheet(int index);
    void SetView(int mask);
    int View() const { return core_->view; }

    // The owner's 50 ms tick, its live values and language, and its shared autoscroll flag.
    void Tick();
    // True while nothing of the control runs on the ticks by itself: no editor with its caret, no held
    // spinner arrow, no burst of changes waiting to be reported (scroll bars and drags hold a button).
    bool Quiet() const;
    void SetLiveValues(double afr, double lambda, double potVolts, bool noLiveData);
    void SetLiveValues(const LiveValues& values);
    void SetLanguage(int language);
    int Language() const { return language_; }
    void SetAutoscrollFlag(int* flag);

    // Told when a burst of changes settled and after a sheet was shown (also the signal tableChanged).
    void SetOnTableChanged(std::function<void()> handler) { onTableChanged_ = std::move(handler); }

    // The owner changed values or settings: lay out and draw again now.
    void Redraw();

    // The Tools menu's operations on this control and whether they would do anything.
    bool CanIncrement() const;
    void Increment(int step);
    bool CanInterpolate() const;
    void Interpolate();

    // A numbered command (table/tab_core.h kCmd*).
    void ExecuteCommand(int code);

    // What the control shows (the back buffer) and the texts of the last pop-up menu (tests).
    const QImage& backBuffer() const { return buffer_; }
    int repaintCount() const { return repaintCount_; }
    QString hint() const { return hint_; }

    // The pop-up menu for the pointer at (x, y) in client pixels, built as it would be shown now
    // (opened on a tab when `onTab`). The caller owns it.
    QMenu* BuildMenu(int x, int y, bool onTab);

  signals:
    void tableChanged();
    void hintChanged(const QString& text);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Draws everything into the back buffer and shows it (at most once at a time).
    void Repaint();
    // After every core action: messages, widget commands, pointer warps, repaint, hint and cursor.
    void Finish(const ActionResult& result);
    void ReadModifiers(Qt::KeyboardModifiers modifiers);
    void UpdateHintAndCursor();
    void UpdateTabStop();
    void CopyGraph();
    void ShowMenu(const QPoint& at, bool onTab);

    std::unique_ptr<TabCore> core_;
    SystemClipboard clipboard_;
    QImage buffer_;
    std::unique_ptr<QtTableTextMetrics> metrics_;
    GraphPrimitives list_;
    std::function<void()> onTableChanged_;
    int language_ = 0;
    bool painting_ = false;
    bool whiteBackground_ = false; // while copying a graph
    int wheelRemainder_ = 0;
    int repaintCount_ = 0;
    QString hint_;
    std::string coreHint_; // the core's hint that hint_ was made from
    // What the selection was at the last accessibility notice: sheet, count and box.
    std::array<int, 6> selectionKey_{-1, -1, -1, -1, -1, -1};
};

} // namespace zavo
