#pragma once
// A dialog that lists field differences between two parameter sets: field, the two values, and
// (before a programming) whether the user edited the field. Used before a programming that changes
// more than the edit (Program / Cancel) and to compare backups with each other or with the page
// (Close). Object names: DialogDifferences, TableDifferences, LabelDifferences.
#include <QDialog>
#include <QString>
#include <vector>

#include "app/program_differences.h"

class QTableWidget;

namespace zavo {

struct DifferencesDialogSetup {
    QString title;
    QString heading;     // the line above the table (may be empty)
    QString leftColumn;  // "Unit now", a backup's time
    QString rightColumn; // "Page (to be written)", "Page"
    bool showEdited = false;
    bool askToProgram = false; // Program / Cancel; else Close
    int language = 0;
};

class DifferencesDialog : public QDialog {
    Q_OBJECT
  public:
    DifferencesDialog(const DifferencesDialogSetup& setup, const std::vector<ProgramChange>& rows,
                      QWidget* parent = nullptr);
    QTableWidget* table() const { return table_; }

  private:
    QTableWidget* table_ = nullptr;
};

} // namespace zavo
