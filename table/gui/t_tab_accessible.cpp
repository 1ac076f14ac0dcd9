/*
 * Exposes the TTab grid to Qt's accessibility framework as a table whose cells are created only
 * when asked for. Factory, installed once by InstallTableAccessibility, gives each TTab a
 * TTabAccessible. That object maps a flat child index to (row, column), builds TTabAccessibleCell
 * objects through cellAt, registers them with QAccessible and keeps their ids in cells_ so that a
 * cell is reused. Every query reads the currently shown sheet from tab->core().Shown() at call
 * time and translates accessible coordinates to sheet items with ItemOf, so a cell holds no copy
 * of any value. The Notify functions raise the table and selection events after the control
 * changes.
 */
#include "table/gui/t_tab_accessible.h"

#include "table/gui/t_tab.h"
#include "table/table_view_paint.h"

namespace zavo {

namespace {

// Packs (row, column) into one cells_ key: row 2, column 1 gives 2 * 64 + 1 = 129, and keys stay
// distinct while the column stays below the stride.
constexpr int kCellKeyStride = 64; // more than the 51 columns a sheet can show

// Converts by byte count rather than by terminator, so the whole std::string is read as UTF-8.
QString TextOf(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The sheet item behind an accessible cell: column 0 is the row's axis value (the Y header item),
// further columns are the data values of the used columns.
struct ItemAt {
    int column = -2;
    int row = -2;
};

// A collapsed axis pins every row, or every data column, to its fixedIndex. With X not collapsed,
// accessible column 3 is data column 2 and column 0 is the Y header item (-1, r); with X
// collapsed, every column past 0 gives x.fixedIndex.
ItemAt ItemOf(const CSheet& s, int row, int column) {
    const int r = s.y.collapsed ? s.y.fixedIndex : row;
    if (column == 0) return {-1, r};
    const int c = s.x.collapsed ? s.x.fixedIndex : column - 1;
    return {c, r};
}

// Both counts are 0 when no sheet is shown; the extra column is the axis value, so 3 used X
// entries give 4 accessible columns.
int RowsOf(const CSheet* s) {
    return s ? s->y.UsedCount() : 0;
}
int ColumnsOf(const CSheet* s) {
    return s ? 1 + s->x.UsedCount() : 0;
}

// Identified only by row and column: it rereads the shown sheet on every query, so it follows
// edits, and it turns invalid once the sheet has fewer rows or columns.
class TTabAccessibleCell : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface {
  public:
    TTabAccessibleCell(TTab* tab, int row, int column) : tab_(tab), row_(row), column_(column) {}

    // Validity is rechecked against the current counts on each call; tab_ is a QPointer, so a
    // destroyed tab also makes the cell invalid.
    bool isValid() const override {
        return tab_ && row_ < RowsOf(tab_->core().Shown()) && column_ < ColumnsOf(tab_->core().Shown());
    }
    // A cell has no QObject of its own, so its window and parent are reached through the tab.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return tab_ ? tab_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return tab_ ? QAccessible::queryAccessibleInterface(tab_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text t) const override {
        // Name and Value both give the item text that the grid shows; every other text kind is
        // empty, as is the text of an invalid cell.
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value)) return {};
        const CSheet& s = *tab_->core().Shown();
        const ItemAt item = ItemOf(s, row_, column_);
        // A value without a unit is drawn with a trailing space; a screen reader should not read it.
        return TextOf(ItemText(s, item.column, item.row, tab_->Language())).trimmed();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) return {};
        const TabCore& core = tab_->core();
        const ItemAt item = ItemOf(*core.Shown(), row_, column_);
        const HitLayout& l = core.shownItems;
        ItemRect r;
        // Only Y header items (column -1) and cells get rectangles here, after their indices are
        // bounds-checked against the array sizes; an item with no present rectangle in shownItems
        // yields an empty rect.
        if (item.column == -1 && item.row >= 0 && item.row < kMaxRows)
            r = l.yHeaders[static_cast<std::size_t>(item.row)];
        else if (item.column >= 0 && item.row >= 0 && item.column < kMaxColumns && item.row < kMaxRows)
            r = l.Cell(item.column, item.row);
        if (!r.present) return {};
        // Assistive clients expect screen coordinates, so the widget-local corner is mapped with
        // mapToGlobal; right and bottom are exclusive, so their differences are the width and
        // height.
        return QRect(tab_->mapToGlobal(QPoint(r.left, r.top)), QSize(r.right - r.left, r.bottom - r.top));
    }

    QAccessible::State state() const override {
        QAccessible::State st;
        if (!isValid()) {
            st.invalid = true;
            return st;
        }
        const CSheet& s = *tab_->core().Shown();
        const ItemAt item = ItemOf(s, row_, column_);
        st.selectable = true;
        st.focusable = true;
        st.selected = s.selection.IsSelected(item.column, item.row);
        // The current cell: the first item of the selection box.
        const ItemBox& box = s.selection.box;
        // Active needs a non-empty box whose low corner is this item; focused also needs keyboard
        // focus on the tab.
        st.active = !box.Empty() && box.lowColumn == item.column && box.lowRow == item.row;
        st.focused = st.active && tab_->hasFocus();
        // Follows rect(), so a cell without a present rectangle in the shown layout reports itself
        // invisible.
        st.invisible = rect().isEmpty();
        // The core decides editability per item, so the axis value and the data values of one row
        // can differ.
        st.readOnly = !tab_->core().ItemEditable(item.column, item.row);
        return st;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return state().selected; }
    // Empty lists: header text is available only through the table's columnDescription and
    // rowDescription.
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // QAccessibleActionInterface: pressing a cell selects it alone.
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    // Both actions replace the selection with this one item. Clearing, selecting and committing
    // come first, so that the redraw and the SelectionWithin event see the committed selection;
    // only setFocus also moves keyboard focus.
    void doAction(const QString& name) override {
        if (!isValid() || (name != pressAction() && name != setFocusAction())) return;
        TabCore& core = tab_->core();
        const ItemAt item = ItemOf(*core.Shown(), row_, column_);
        TSel& sel = core.Shown()->selection;
        sel.ClearSelection();
        sel.SelectItem(item.column, item.row);
        sel.CommitSelection();
        core.repaintRequested = true;
        if (name == setFocusAction()) tab_->setFocus(Qt::OtherFocusReason);
        tab_->Redraw();
        NotifyAccessibleSelectionChanged(tab_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPointer<TTab> tab_;
    int row_;
    int column_;
};

// Qt asks the installed factories with the object's class name; only a widget named zavo::TTab
// gets a TTabAccessible, and returning nullptr leaves every other object to other factories.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("zavo::TTab") && object && object->isWidgetType())
        return new TTabAccessible(static_cast<TTab*>(object));
    return nullptr;
}

} // namespace

// The static flag makes repeated calls install the factory only once.
void InstallTableAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
}

// Does nothing while no assistive client is active. The model reset makes clients requery all
// cells, and NameChanged follows because the table's name is built from the shown sheet's name.
void NotifyAccessibleTableChanged(TTab* tab) {
    if (!QAccessible::isActive()) return;
    QAccessibleTableModelChangeEvent reset(tab, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
    QAccessibleEvent names(tab, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&names);
}

void NotifyAccessibleSelectionChanged(TTab* tab) {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(tab, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&event);
}

TTabAccessible::TTabAccessible(TTab* tab) : QAccessibleWidget(tab, QAccessible::Table) {}

// Cells were registered with QAccessible, which owns them, so they are released through their ids.
TTabAccessible::~TTabAccessible() {
    for (const QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
}

TTab* TTabAccessible::tab() const {
    return static_cast<TTab*>(widget());
}

// Own name "Output 1" and sheet name "Map" give "Output 1: Map"; an empty or identical own name
// gives just the sheet name, an empty sheet name gives the own name, and with no shown sheet the
// widget's default text is used.
QString TTabAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        // Both output tables hold a sheet of the same name: the name the page gives the control
        // ("Output 1") tells them apart, the sheet's name says what it holds.
        const QString own = widget()->accessibleName();
        const CSheet* s = tab()->core().Shown();
        if (!s) return QAccessibleWidget::text(t);
        const QString sheet = TextOf(TableText(s->name.View(), tab()->Language()));
        if (own.isEmpty() || own == sheet) return sheet;
        if (sheet.isEmpty()) return own;
        return own + QStringLiteral(": ") + sheet;
    }
    return QAccessibleWidget::text(t);
}

int TTabAccessible::childCount() const {
    return rowCount() * columnCount();
}

// Row-major: with 4 columns, index 9 is row 2, column 1. The columns == 0 test prevents division
// by zero when no sheet is shown.
QAccessibleInterface* TTabAccessible::child(int index) const {
    const int columns = columnCount();
    if (index < 0 || columns == 0 || index >= childCount()) return nullptr;
    return cellAt(index / columns, index % columns);
}

// Inverse of child(): row * columnCount() + column. A non-cell, or a cell without the table cell
// interface, gives -1.
int TTabAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child || child->role() != QAccessible::Cell) return -1;
    auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    if (!cell) return -1;
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

// x and y are screen coordinates, like the cell rects; child() creates and registers an interface
// for every cell it visits.
QAccessibleInterface* TTabAccessible::childAt(int x, int y) const {
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface* c = child(i);
        if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
}

void* TTabAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Reuses the interface under the key while QAccessible still has it; otherwise it creates and
// registers a new one, and its id replaces any stale id under that key.
QAccessibleInterface* TTabAccessible::cellAt(int row, int column) const {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
    const int key = row * kCellKeyStride + column;
    if (const auto it = cells_.constFind(key); it != cells_.constEnd())
        if (QAccessibleInterface* existing = QAccessible::accessibleInterface(*it)) return existing;
    auto* cell = new TTabAccessibleCell(tab(), row, column);
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int TTabAccessible::columnCount() const {
    return ColumnsOf(tab()->core().Shown());
}

int TTabAccessible::rowCount() const {
    return RowsOf(tab()->core().Shown());
}

// Column 0 is described by the Y axis name, every data column of a collapsed X axis by the data
// name, and any other column by its X header item (column - 1, row -1).
QString TTabAccessible::columnDescription(int column) const {
    const CSheet* s = tab()->core().Shown();
    if (!s || column < 0 || column >= columnCount()) return {};
    const int language = tab()->Language();
    if (column == 0) return TextOf(TableText(s->y.name.View(), language));
    if (s->x.collapsed) return TextOf(TableText(s->data.name.View(), language));
    return TextOf(ItemText(*s, column - 1, -1, language));
}

QString TTabAccessible::rowDescription(int row) const {
    const CSheet* s = tab()->core().Shown();
    if (!s || row < 0 || row >= rowCount()) return {};
    // With the Y axis collapsed, every row reads the header at fixedIndex and so gets the same
    // description.
    return TextOf(ItemText(*s, -1, s->y.collapsed ? s->y.fixedIndex : row, tab()->Language()));
}

// Visits every accessible cell and creates interfaces for the selected ones; selectedCellCount
// builds this whole list only to count it.
QList<QAccessibleInterface*> TTabAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    const CSheet* s = tab()->core().Shown();
    if (!s) return cells;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            const ItemAt item = ItemOf(*s, r, c);
            if (s->selection.IsSelected(item.column, item.row)) cells.append(cellAt(r, c));
        }
    return cells;
}

int TTabAccessible::selectedCellCount() const {
    return static_cast<int>(selectedCells().size());
}

QList<int> TTabAccessible::selectedColumns() const {
    QList<int> columns;
    for (int c = 0; c < columnCount(); ++c)
        if (isColumnSelected(c)) columns.append(c);
    return columns;
}

QList<int> TTabAccessible::selectedRows() const {
    QList<int> rows;
    for (int r = 0; r < rowCount(); ++r)
        if (isRowSelected(r)) rows.append(r);
    return rows;
}

int TTabAccessible::selectedColumnCount() const {
    return static_cast<int>(selectedColumns().size());
}

int TTabAccessible::selectedRowCount() const {
    return static_cast<int>(selectedRows().size());
}

// A column is selected only when the item in every row of it is selected, so a column is never
// selected when there are no rows.
bool TTabAccessible::isColumnSelected(int column) const {
    const CSheet* s = tab()->core().Shown();
    if (!s || rowCount() == 0) return false;
    for (int r = 0; r < rowCount(); ++r) {
        const ItemAt item = ItemOf(*s, r, column);
        if (!s->selection.IsSelected(item.column, item.row)) return false;
    }
    return true;
}

bool TTabAccessible::isRowSelected(int row) const {
    const CSheet* s = tab()->core().Shown();
    // Needs at least one data column; column 0, the axis value, is skipped.
    if (!s || columnCount() <= 1) return false;
    // A row counts as selected when its data values are (its axis value is another kind of item).
    for (int c = 1; c < columnCount(); ++c) {
        const ItemAt item = ItemOf(*s, row, c);
        if (!s->selection.IsSelected(item.column, item.row)) return false;
    }
    return true;
}

// Assistive clients cannot change the selection by row or column: these four return false and
// leave it untouched.
bool TTabAccessible::selectRow(int) {
    return false;
}
bool TTabAccessible::selectColumn(int) {
    return false;
}
bool TTabAccessible::unselectRow(int) {
    return false;
}
bool TTabAccessible::unselectColumn(int) {
    return false;
}

void TTabAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    // Cells are looked up by row and column on demand; stale ones report themselves invalid.
}

} // namespace zavo
