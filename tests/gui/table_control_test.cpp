// The table control widget (TTab) driven with synthetic Qt events, checked in its core: selections by
// click and drag, typing into a cell, Enter walking the one-column table, the spinner, coalesced change
// reports, the pop-up menu, the system clipboard, a dragged graph point, the wheel with a button held
// and the accessible table.
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/gui/system_clipboard.h"
#include "table/gui/t_tab.h"
#include "table/page_sheets.h"
#include "widget_test_support.h"

namespace zavo {
namespace {

// ----- synthetic input -----

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, modifiers);
    QApplication::sendEvent(w, &event);
}
void MoveTo(QWidget* w, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
    Mouse(w, QEvent::MouseMove, at, Qt::NoButton, held);
}
void Press(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    MoveTo(w, at);
    Mouse(w, QEvent::MouseButtonPress, at, button, button, modifiers);
}
void Release(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}
void Click(QWidget* w, QPoint at) {
    Press(w, at);
    Release(w, at);
}
void WheelAt(QWidget* w, QPoint at, int delta, Qt::MouseButtons held) {
    QWheelEvent event(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, delta), held,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}
void Key(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
}
void TypeKeys(QWidget* w, const QString& text) {
    for (const QChar c : text) Key(w, 0, QString(c));
}

// Counts a table's change reports (tableChanged).
struct ChangeCount {
    explicit ChangeCount(TTab* tab) {
        QObject::connect(tab, &TTab::tableChanged, [this] { ++n; });
    }
    int count() const { return n; }
    int n = 0;
};

// ----- a window with the page's tables -----

class TableControl : public test::WithApp, public ::testing::Test {
  protected:
    TableControl() {
        test::App();
        window.resize(800, 300);
        output = MakeTable(PageTable::Output, OutputAxisMode::Afr,
                           {{100, 116, 132, 148, 164, 180}, {30, 1024, 2018, 3012, 4006, 5000}});
        correction = MakeTable(PageTable::Correction, OutputAxisMode::Lambda,
                               {{0, 1000, 2000, 3000, 4000, 5000}, {100, 100, 100, 100, 100, 100}});
        correction->move(300, 0);
        window.show();
        QApplication::setActiveWindow(&window); // focus follows clicks only in the active window
    }

    TTab* MakeTable(PageTable table, OutputAxisMode mode, const PageSheetValues& values) {
        const PageTableFrame frame = PageTableFrameOf(table);
        auto* tab = new TTab(&window, kPageTableCreationFlags, QSize(frame.width, frame.height));
        SetUpPageControl(tab->core(), table, mode);
        SetPageSheetValues(*tab->core().Shown(), values);
        tab->Redraw();
        return tab;
    }

    static QPoint CellCentre(const TTab* tab, int c, int r) {
        const ItemRect& rc = c == -1 ? tab->core().shownItems.yHeaders[static_cast<std::size_t>(r)]
                                     : tab->core().shownItems.Cell(c, r);
        return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    static const CSheet& Sheet(const TTab* tab) { return *tab->core().Shown(); }
    static int Cell(const TTab* tab, int r) { return Sheet(tab).Cell(0, r); }
    static void Ticks(TTab* tab, int n) {
        for (int i = 0; i < n; ++i) tab->Tick();
    }
    static QStringList MenuTexts(QMenu* menu) {
        QStringList texts;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) texts << a->text();
        return texts;
    }

    QWidget window;
    TTab* output = nullptr;
    TTab* correction = nullptr;
};

TEST_F(TableControl, ClickAndDragSelect) {
    Click(correction, CellCentre(correction, 0, 1));
    const TSel& sel = Sheet(correction).selection;
    EXPECT_EQ(sel.count, 1);
    EXPECT_TRUE(sel.IsSelected(0, 1));
    // Drag from row 1 to row 4: four cells, an interpolation rectangle.
    Press(correction, CellCentre(correction, 0, 1));
    MoveTo(correction, CellCentre(correction, 0, 3), Qt::LeftButton);
    MoveTo(correction, CellCentre(correction, 0, 4), Qt::LeftButton);
    Release(correction, CellCentre(correction, 0, 4));
    EXPECT_EQ(sel.count, 4);
    EXPECT_EQ(sel.kind, kSelCells);
    EXPECT_TRUE(sel.interpolationReady);
    EXPECT_EQ(sel.rectangle.top, 1);
    EXPECT_EQ(sel.rectangle.bottom, 4);
    // A Y value then: its own kind of selection.
    Click(correction, CellCentre(correction, -1, 2));
    EXPECT_EQ(sel.kind, kSelYHeaders);
    EXPECT_EQ(sel.count, 1);
    EXPECT_TRUE(correction->hasFocus());
}

TEST_F(TableControl, TypingADecimalCommaIntoAVoltageCell) {
    ChangeCount changed(output);
    Click(output, CellCentre(output, 0, 2));
    TypeKeys(output, QStringLiteral("1,5"));
    EXPECT_TRUE(output->core().editor.running);
    EXPECT_EQ(output->core().editor.text, "1,5");
    Key(output, Qt::Key_Return);
    EXPECT_FALSE(output->core().editor.running);
    EXPECT_EQ(Cell(output, 2), 1500);
    EXPECT_EQ(changed.count(), 1); // a committed edit reports at once
}

TEST_F(TableControl, EnterWalksTheOneColumnTable) {
    Click(correction, CellCentre(correction, 0, 0));
    std::vector<std::pair<int, int>> walked;
    for (int i = 0; i < 13; ++i) {
        Key(correction, Qt::Key_Return);
        const ItemBox& b = Sheet(correction).selection.box;
        walked.emplace_back(b.lowColumn, b.lowRow);
    }
    // Down the data column, from its last row to the first Y value, down those, back to the first cell.
    const std::vector<std::pair<int, int>> expected = {{0, 1},  {0, 2},  {0, 3},  {0, 4},  {0, 5},
                                                       {-1, 0}, {-1, 1}, {-1, 2}, {-1, 3}, {-1, 4},
                                                       {-1, 5}, {0, 0},  {0, 1}};
    EXPECT_EQ(walked, expected);
}

TEST_F(TableControl, SpinnerStepsOnceAtReleaseAndRepeatsFromTheSixthTick) {
    MoveTo(correction, CellCentre(correction, 0, 2));
    const SpinnerState& spinner = correction->core().spinner;
    ASSERT_TRUE(spinner.visible);
    const QPoint up((spinner.up.left + spinner.up.right) / 2, (spinner.up.top + spinner.up.bottom) / 2);
    MoveTo(correction, up);
    Press(correction, up);
    Ticks(correction, 3);
    EXPECT_EQ(Cell(correction, 2), 100); // nothing until the release
    Release(correction, up);
    EXPECT_EQ(Cell(correction, 2), 101);

    Press(correction, up);
    Ticks(correction, 5);
    EXPECT_EQ(Cell(correction, 2), 101);
    Ticks(correction, 1); // the sixth tick after the press
    EXPECT_EQ(Cell(correction, 2), 102);
    Ticks(correction, 3);
    EXPECT_EQ(Cell(correction, 2), 105);
    Release(correction, up);
    EXPECT_EQ(Cell(correction, 2), 105); // no extra step after a repeat
}

TEST_F(TableControl, FivePlusPressesReportOnce) {
    ChangeCount changed(correction);
    Click(correction, CellCentre(correction, 0, 3));
    for (int i = 0; i < 5; ++i) {
        Key(correction, Qt::Key_Plus, QStringLiteral("+"));
        Ticks(correction, 2); // 100 ms between presses
    }
    EXPECT_EQ(Cell(correction, 3), 105);
    EXPECT_EQ(changed.count(), 0);
    Ticks(correction, 3); // 250 ms after the last press
    EXPECT_EQ(changed.count(), 1);
    Ticks(correction, 10);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(TableControl, PopUpMenuOfTheProgramTables) {
    QGuiApplication::clipboard()->clear();
    // A right click on an unselected cell selects it and opens the menu.
    Press(correction, CellCentre(correction, 0, 2), Qt::RightButton);
    Release(correction, CellCentre(correction, 0, 2), Qt::RightButton);
    EXPECT_TRUE(Sheet(correction).selection.IsSelected(0, 2));
    auto* shown = correction->findChild<QMenu*>(QStringLiteral("TTabPopupMenu"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(MenuTexts(shown), (QStringList{"Copy", "Copy table", "View as table", "View as graph 2D"}));
    const auto views = shown->actions();
    EXPECT_TRUE(views.at(views.size() - 2)->isChecked()); // "View as table"
    shown->close();

    // Three rows selected: Interpolate; text on the clipboard: Paste; the table format: Paste table.
    Press(correction, CellCentre(correction, 0, 1));
    MoveTo(correction, CellCentre(correction, 0, 3), Qt::LeftButton);
    Release(correction, CellCentre(correction, 0, 3));
    QGuiApplication::clipboard()->setText(QStringLiteral("1.5"));
    std::unique_ptr<QMenu> menu(
        correction->BuildMenu(CellCentre(correction, 0, 2).x(), CellCentre(correction, 0, 2).y(), false));
    EXPECT_EQ(MenuTexts(menu.get()), (QStringList{"Copy", "Copy table", "Paste", "Interpolate",
                                                  "View as table", "View as graph 2D"}));
    correction->ExecuteCommand(kCmdCopyTable);
    menu.reset(
        correction->BuildMenu(CellCentre(correction, 0, 2).x(), CellCentre(correction, 0, 2).y(), false));
    EXPECT_TRUE(MenuTexts(menu.get()).contains(QStringLiteral("Paste table")));
    EXPECT_FALSE(MenuTexts(menu.get()).contains(QStringLiteral("Paste")));

    // Choosing "View as graph 2D" switches the view.
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("View as graph 2D")) a->trigger();
    EXPECT_EQ(correction->View(), kView2D);
}

TEST_F(TableControl, PopUpMenuOfAResizableTableCountsTheRowsToDelete) {
    auto* tab = new TTab(&window, TF_VIEW_TABLE | TF_TITLE, QSize(400, 300));
    const int i = AddSheet(tab->book(), "General", "RPM", "TPS", "Time", 3, 5, 0);
    for (int axis : {kAxisX, kAxisY}) {
        AxisSettings s;
        s.maxValue = 10000;
        s.count = axis == kAxisX ? 3 : 5;
        s.options = kOptionProportional;
        SetAxis(tab->book(), i, axis, s);
    }
    tab->SelectSheet(i);
    auto rowStrip = [&](int r) {
        const ItemRect& s = tab->core().shownItems.rowStrips[static_cast<std::size_t>(r)];
        return QPoint((s.left + s.right) / 2, (s.top + s.bottom) / 2);
    };
    Press(tab, rowStrip(1));
    MoveTo(tab, rowStrip(3), Qt::LeftButton);
    Release(tab, rowStrip(3));
    std::unique_ptr<QMenu> menu(tab->BuildMenu(rowStrip(2).x(), rowStrip(2).y(), false));
    const QStringList texts = MenuTexts(menu.get());
    EXPECT_TRUE(texts.contains(QStringLiteral("Insert row here")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Delete rows (3)")));
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("Delete rows (3)")) a->trigger();
    EXPECT_EQ(Sheet(tab).y.count, 2);
    // With every row selected there is no delete item.
    tab->core().SelectAllCells();
    menu.reset(tab->BuildMenu(rowStrip(0).x(), rowStrip(0).y(), false));
    for (const QString& t : MenuTexts(menu.get())) EXPECT_FALSE(t.startsWith(QStringLiteral("Delete")));
}

TEST_F(TableControl, CopyAndPasteThroughTheSystemClipboard) {
    // Copy table: plain text and the table format, both on the real clipboard.
    correction->ExecuteCommand(kCmdCopyTable);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(SheetMimeType()));
    EXPECT_TRUE(SheetMimeType().contains(QStringLiteral("CF_MARVOLAN_SHEET")));
    const QByteArray table = data->data(SheetMimeType());
    EXPECT_TRUE(table.startsWith("Label:\tLambda correction\n"));
    EXPECT_TRUE(table.endsWith('\0'));
    EXPECT_EQ(data->text(), QStringLiteral("0\t100\n1\t100\n2\t100\n3\t100\n4\t100\n5\t100"));

    // Values change, the table text (preferred over the plain text) brings them back.
    Click(correction, CellCentre(correction, 0, 0));
    TypeKeys(correction, QStringLiteral("140"));
    Key(correction, Qt::Key_Return);
    ASSERT_EQ(Cell(correction, 0), 140);
    Key(correction, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    EXPECT_EQ(Cell(correction, 0), 100);

    // Plain text from a spreadsheet: a column of voltages into the output table's cells.
    QGuiApplication::clipboard()->setText(QStringLiteral("1.5\n2.5\r\n3,5\n"));
    Click(output, CellCentre(output, 0, 1));
    Key(output, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    EXPECT_EQ(Cell(output, 1), 1500);
    EXPECT_EQ(Cell(output, 2), 2500);
    EXPECT_EQ(Cell(output, 3), 3500);

    // Ctrl+C of a selection: the selected cells as text.
    Press(output, CellCentre(output, 0, 1));
    MoveTo(output, CellCentre(output, 0, 2), Qt::LeftButton);
    Release(output, CellCentre(output, 0, 2));
    Key(output, Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1.5\n2.5"));
}

TEST_F(TableControl, HostileClipboardContentIsCutBeforeTheParsersSeeIt) {
    // The table format read up to its first zero byte; a text of several MiB cut at 1 MiB.
    auto* data = new QMimeData;
    data->setData(SheetMimeType(), QByteArray("Label:\tX\n\0garbage after the end", 33));
    data->setText(QString(3 * 1024 * 1024, QLatin1Char('7')));
    QGuiApplication::clipboard()->setMimeData(data);
    SystemClipboard clipboard;
    const std::optional<ClipboardContent> read = clipboard.Read();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->hasTable);
    EXPECT_EQ(read->table, "Label:\tX\n");
    EXPECT_TRUE(read->hasText);
    EXPECT_EQ(read->text.size(), kClipboardReadLimit);
    // The table text takes precedence over the plain text and, without sizes, is refused: nothing changes.
    Click(correction, CellCentre(correction, 0, 1));
    Key(correction, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(Cell(correction, r), 100);
}

TEST_F(TableControl, CopyGraphPutsTheGraphAreaOnTheClipboardAsAPicture) {
    correction->SetView(kView2D);
    const QImage before = correction->backBuffer();
    correction->ExecuteCommand(kCmdCopyGraph);
    const QImage picture = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(picture.isNull());
    const GraphArea area = correction->core().GraphAreaNow();
    EXPECT_EQ(picture.size(),
              QSize(area.width - area.left - area.right, area.height - area.top - area.bottom));
    // Painted on white, the control itself back in its own colour afterwards.
    EXPECT_EQ(picture.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(correction->backBuffer().pixelColor(area.left + 1, area.top + 1),
              before.pixelColor(area.left + 1, area.top + 1));
}

TEST_F(TableControl, DraggedGraphPointPushesItsNeighbourAndReportsOnce) {
    ChangeCount changed(output);
    output->SetView(kView2D);
    output->core().RecomputeGraphs();
    const Graph2D& g = output->core().graph.view2D;
    const QPoint p2(g.pointX[2], g.pointY[2]);
    const QPoint p3(g.pointX[3], g.pointY[3]);
    MoveTo(output, p2);
    ASSERT_EQ(g.hoverItem, 2);
    Press(output, p2);
    EXPECT_EQ(g.dragging, 1);
    // Past point 3 to the right: point 3 (14.8 AFR) is pushed one step beyond the dragged one.
    for (int x = p2.x() + 5; x <= p3.x() + 12; x += 5) MoveTo(output, QPoint(x, p2.y()), Qt::LeftButton);
    const CSheet& s = Sheet(output);
    EXPECT_GT(s.y.Value(2), 148);
    EXPECT_EQ(s.y.Value(3), s.y.Value(2) + 1);
    EXPECT_EQ(changed.count(), 0);
    Release(output, QPoint(p3.x() + 12, p2.y()));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(g.dragging, 0);
    // Back to where it came from: the neighbour springs back home.
    MoveTo(output, QPoint(g.pointX[2], g.pointY[2]));
    Press(output, QPoint(g.pointX[2], g.pointY[2]));
    MoveTo(output, p2, Qt::LeftButton);
    Release(output, p2);
    EXPECT_EQ(s.y.Value(3), 148);
}

TEST_F(TableControl, WheelWithAButtonHeldDoesNothing) {
    MoveTo(correction, CellCentre(correction, 0, 4));
    ASSERT_TRUE(correction->core().spinner.visible);
    WheelAt(correction, CellCentre(correction, 0, 4), 120, Qt::LeftButton);
    WheelAt(correction, CellCentre(correction, 0, 4), 120, Qt::RightButton);
    EXPECT_EQ(Cell(correction, 4), 100);
    WheelAt(correction, CellCentre(correction, 0, 4), 120, Qt::NoButton);
    EXPECT_EQ(Cell(correction, 4), 101);
    // Half notches of a fine wheel add up.
    WheelAt(correction, CellCentre(correction, 0, 4), -60, Qt::NoButton);
    EXPECT_EQ(Cell(correction, 4), 101);
    WheelAt(correction, CellCentre(correction, 0, 4), -60, Qt::NoButton);
    EXPECT_EQ(Cell(correction, 4), 100);
}

TEST_F(TableControl, AccessibleTableReportsTheCells) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(output);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Table);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Lambda sensor"));
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 6);
    EXPECT_EQ(table->columnCount(), 2);
    const QStringList values = {"0.03 V", "1.024 V", "2.018 V", "3.012 V", "4.006 V", "5 V"};
    for (int r = 0; r < 6; ++r) {
        QAccessibleInterface* cell = table->cellAt(r, 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name), values[r]);
        EXPECT_EQ(cell->rect().width(), 66);
        EXPECT_EQ(cell->rect().height(), r == 2 || r == 5 ? 24 : 23); // rows of 140 / 6 pixels
        EXPECT_EQ(cell->rect().topLeft(),
                  output->mapToGlobal(QPoint(90, output->core().shownItems.Cell(0, r).top)));
    }
    EXPECT_EQ(table->cellAt(3, 0)->text(QAccessible::Name).trimmed(), QStringLiteral("14.8"));
    EXPECT_EQ(table->columnDescription(0), QStringLiteral("AFR"));
    EXPECT_EQ(iface->childCount(), 12);

    // The selection and the current cell show as states; pressing a cell selects it.
    Click(output, CellCentre(output, 0, 4));
    QAccessibleInterface* cell = table->cellAt(4, 1);
    EXPECT_TRUE(cell->state().selected);
    EXPECT_TRUE(cell->state().active);
    EXPECT_FALSE(table->cellAt(2, 1)->state().selected);
    table->cellAt(2, 1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(Sheet(output).selection.IsSelected(0, 2));
    EXPECT_FALSE(Sheet(output).selection.IsSelected(0, 4));
    EXPECT_EQ(table->selectedCellCount(), 1);

    // A changed value reads back changed; the other table is named after its own sheet.
    SetPageSheetValues(*output->core().Shown(),
                       {{100, 116, 132, 148, 164, 180}, {30, 1024, 2018, 3012, 4500, 5000}});
    EXPECT_EQ(table->cellAt(4, 1)->text(QAccessible::Name), QStringLiteral("4.5 V"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(correction)->text(QAccessible::Name),
              QStringLiteral("Lambda correction"));
}

} // namespace
} // namespace zavo
