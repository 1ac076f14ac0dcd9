#pragma once
// The table control as assistive technology sees it (AT-SPI on Linux): a table named after its sheet
// ("Lambda sensor", "Lambda correction"), one row per sheet row and one column per shown column (the
// axis value first, then the data values). Each cell is named by the text the grid shows, has its
// screen rectangle, carries the selection and the current cell as states, and can be pressed (which
// selects it). Changes of values, of the shown sheet and of the selection raise the matching events.
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace zavo {

class TTab;

// Creates the interfaces for TTab widgets; installed once by the first TTab.
void InstallTableAccessibility();

// Raise the events after a flushed change (values, counts or the shown sheet) or a selection change.
void NotifyAccessibleTableChanged(TTab* tab);
void NotifyAccessibleSelectionChanged(TTab* tab);

class TTabAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit TTabAccessible(TTab* tab);
    ~TTabAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    TTab* tab() const;

  private:
    mutable QHash<int, QAccessible::Id> cells_;
};

} // namespace zavo
