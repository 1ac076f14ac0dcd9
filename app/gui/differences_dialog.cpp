/*
 * Builds a table dialog that cannot be edited, with one row per ProgramChange: the field name, the
 * left and right values, and optionally an Edited column. The setup chooses the captions, whether
 * Edited is shown and which buttons appear. In the asking mode the dialog's result carries the
 * answer: accepted for Program, rejected for Cancel or Close.
 */
#include "app/gui/differences_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/backup_texts.h"

namespace zavo {

namespace {

// For gives the language's string as a view; it is converted from UTF-8 with an explicit length,
// so no terminator is needed.
QString Text(const LocalisedText& text, int language) {
    const std::string_view t = text.For(language);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

// The flags leave out ItemIsEditable, so a cell can be selected but not changed, in addition to
// the table's NoEditTriggers.
QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

DifferencesDialog::DifferencesDialog(const DifferencesDialogSetup& setup,
                                     const std::vector<ProgramChange>& rows, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DialogDifferences"));
    setWindowTitle(setup.title);
    auto* layout = new QVBoxLayout(this);
    // An empty list replaces the caller's heading with the no-differences text, so the heading
    // never claims changes that are not there.
    auto* heading = new QLabel(rows.empty() ? Text(kTextNoDifferences, setup.language) : setup.heading, this);
    heading->setObjectName(QStringLiteral("LabelDifferences"));
    heading->setWordWrap(true);
    layout->addWidget(heading);

    // The table has three columns, or four with Edited, and zero rows for an empty list.
    table_ = new QTableWidget(static_cast<int>(rows.size()), setup.showEdited ? 4 : 3, this);
    table_->setObjectName(QStringLiteral("TableDifferences"));
    QStringList headers{Text(kTextColumnField, setup.language), setup.leftColumn, setup.rightColumn};
    if (setup.showEdited) headers << Text(kTextColumnEdited, setup.language);
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->setVisible(false);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const ProgramChange& row = rows[static_cast<std::size_t>(r)];
        // The field name is read from the left entry only.
        table_->setItem(r, 0, Cell(row.difference.left.name));
        table_->setItem(r, 1, Cell(row.difference.left.value));
        table_->setItem(r, 2, Cell(row.difference.right.value));
        if (setup.showEdited) {
            // Edited rows get the language's "yes" and unedited ones an empty cell.
            table_->setItem(r, 3,
                            Cell(row.edited ? std::string(kTextYes.For(setup.language)) : std::string()));
            if (!row.edited) {
                // What the user did not edit stands out: it is why the dialog asks.
                QFont bold = table_->font();
                bold.setBold(true);
                // Only the first three cells are set in bold; the Edited cell of an unedited row
                // is empty anyway.
                for (int c = 0; c < 3; ++c) table_->item(r, c)->setFont(bold);
            }
        }
    }
    // Columns are sized after every cell is filled so they fit the contents, and the last column
    // then stretches to the table's width.
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setMinimumWidth(560);
    layout->addWidget(table_);

    auto* buttons = new QDialogButtonBox(this);
    // Program carries the accept role and Cancel the reject role, so the result tells the caller
    // whether to write.
    if (setup.askToProgram) {
        QPushButton* program =
            buttons->addButton(Text(kTextButtonProgram, setup.language), QDialogButtonBox::AcceptRole);
        program->setObjectName(QStringLiteral("ButtonDifferencesProgram"));
        QPushButton* cancel =
            buttons->addButton(Text(kTextButtonCancel, setup.language), QDialogButtonBox::RejectRole);
        cancel->setObjectName(QStringLiteral("ButtonDifferencesCancel"));
        cancel->setDefault(true); // nothing unexpected is written by pressing Enter
    } else {
        // Without a question, the only button is Close with the reject role, so the dialog always
        // ends rejected.
        QPushButton* close =
            buttons->addButton(Text(kTextButtonClose, setup.language), QDialogButtonBox::RejectRole);
        close->setObjectName(QStringLiteral("ButtonDifferencesClose"));
    }
    // The button box's roles are mapped onto the dialog's accept and reject, which set the result
    // that exec returns.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 420);
}

} // namespace zavo
