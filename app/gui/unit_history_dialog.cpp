/*
 * Lists backups from the store in a read-only table, either one unit's or every unit's when the
 * check box asks for it. One row can be opened or programmed, and one or two rows can be compared.
 * Fill reloads entries_ from the store and rebuilds the table, and table rows index entries_
 * directly, so the two must stay in step. Choose records the entry and action and accepts the
 * dialog for the caller to read. ShowDifferences loads the backups' memory and shows a comparison
 * through runDialog_ without closing.
 */
#include "app/gui/unit_history_dialog.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/backup_texts.h"
#include "app/gui/differences_dialog.h"

namespace zavo {

namespace {

// The text for the language comes as a view with its own length, so it is converted by size, not
// by a terminating NUL.
QString Text(const LocalisedText& text, int language) {
    const std::string_view t = text.For(language);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Without ItemIsEditable the cells can be selected but never edited.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

std::vector<ProgramChange> Rows(const ParamImage& left, const ParamImage& right, int language) {
    std::vector<ProgramChange> rows;
    // Each field difference becomes a row with its second member set to false.
    for (FieldDifference& d : FieldDifferences(left, right, language)) rows.push_back({std::move(d), false});
    return rows;
}

} // namespace

// Seconds since the epoch become local wall-clock text, so the same backup shows a different hour
// in another time zone.
QString BackupTimeShown(std::time_t time) {
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(time))
        .toLocalTime()
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

UnitHistoryDialog::UnitHistoryDialog(UnitBackupStore store, std::optional<std::string> unitName,
                                     const ParamImage& page, int language,
                                     std::function<int(QDialog&)> runDialog, QWidget* parent)
    : QDialog(parent), store_(std::move(store)), unitName_(std::move(unitName)), page_(page),
      language_(language), runDialog_(std::move(runDialog)) {
    setObjectName(QStringLiteral("DialogUnitHistory"));
    setWindowTitle(Text(kTextHistoryTitle, language));
    auto* layout = new QVBoxLayout(this);
    allUnits_ = new QCheckBox(Text(kTextHistoryAllUnits, language), this);
    allUnits_->setObjectName(QStringLiteral("CheckBoxAllUnits"));
    // Without a connected unit there is nothing to narrow the list to, so the box stays checked
    // and cannot be cleared.
    allUnits_->setChecked(!unitName_);
    allUnits_->setEnabled(unitName_.has_value());
    layout->addWidget(allUnits_);

    table_ = new QTableWidget(0, 6, this);
    table_->setObjectName(QStringLiteral("TableBackups"));
    table_->setHorizontalHeaderLabels({Text(kTextColumnTime, language), Text(kTextColumnUnit, language),
                                       QStringLiteral("HW"), QStringLiteral("RS"),
                                       Text(kTextColumnFirmware, language), Text(kTextColumnFile, language)});
    table_->verticalHeader()->setVisible(false);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setMinimumWidth(720);
    layout->addWidget(table_);
    auto* none = new QLabel(Text(kTextHistoryNone, language), this);
    none->setObjectName(QStringLiteral("LabelNoBackups"));
    layout->addWidget(none);

    auto* buttons = new QHBoxLayout;
    open_ = new QPushButton(Text(kTextButtonOpenBackup, language), this);
    open_->setObjectName(QStringLiteral("ButtonOpenBackup"));
    program_ = new QPushButton(Text(kTextButtonProgramBackup, language), this);
    program_->setObjectName(QStringLiteral("ButtonProgramBackup"));
    differences_ = new QPushButton(Text(kTextButtonDifferences, language), this);
    differences_->setObjectName(QStringLiteral("ButtonBackupDifferences"));
    auto* close = new QPushButton(Text(kTextButtonClose, language), this);
    close->setObjectName(QStringLiteral("ButtonHistoryClose"));
    buttons->addWidget(open_);
    buttons->addWidget(program_);
    buttons->addWidget(differences_);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(allUnits_, &QCheckBox::toggled, this, [this] { Fill(); });
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { Choose(Action::Open); });
    connect(open_, &QPushButton::clicked, this, [this] { Choose(Action::Open); });
    connect(program_, &QPushButton::clicked, this, [this] { Choose(Action::Program); });
    connect(differences_, &QPushButton::clicked, this, [this] { ShowDifferences(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Fill runs last, once the table, the empty-list label and the buttons it touches all exist.
    Fill();
    resize(820, 420);
}

void UnitHistoryDialog::Fill() {
    // An empty optional asks the store for the backups of all units.
    entries_ = store_.List(allUnits_->isChecked() ? std::nullopt : unitName_);
    table_->setRowCount(static_cast<int>(entries_.size()));
    for (int r = 0; r < static_cast<int>(entries_.size()); ++r) {
        const UnitBackupEntry& e = entries_[static_cast<std::size_t>(r)];
        // A time of 0 is shown as an empty cell.
        table_->setItem(r, 0, Cell(e.time != 0 ? BackupTimeShown(e.time) : QString()));
        // An entry whose unit has no name is shown by its folder.
        table_->setItem(r, 1, Cell(QString::fromStdString(e.unit.name.empty() ? e.folder : e.unit.name)));
        table_->setItem(r, 2, Cell(QString::number(e.unit.hardware)));
        table_->setItem(r, 3, Cell(QString::number(e.unit.version)));
        table_->setItem(r, 4, Cell(QString::fromStdString(e.unit.firmware)));
        table_->setItem(r, 5, Cell(QString::fromStdString(e.ign.filename().string())));
        table_->item(r, 5)->setToolTip(QString::fromStdString(e.ign.string()));
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    // The first row is picked by default so Open and Program are usable at once; on an empty list
    // the label is shown instead.
    if (!entries_.empty()) table_->selectRow(0);
    findChild<QLabel*>(QStringLiteral("LabelNoBackups"))->setVisible(entries_.empty());
    // An empty list selects nothing, so the buttons are set here rather than left to the selection
    // signal.
    UpdateButtons();
}

void UnitHistoryDialog::SelectRows(const std::vector<int>& rows) {
    table_->clearSelection();
    for (const int r : rows)
        table_->selectionModel()->select(table_->model()->index(r, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    UpdateButtons();
}

std::vector<int> UnitHistoryDialog::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows.push_back(index.row());
    // Sorted ascending, so rows[0] is the upper of two selected rows whatever order they were
    // picked in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void UnitHistoryDialog::UpdateButtons() {
    const std::size_t n = SelectedRows().size();
    open_->setEnabled(n == 1);
    program_->setEnabled(n == 1);
    differences_->setEnabled(n == 1 || n == 2);
}

void UnitHistoryDialog::Choose(Action action) {
    const std::vector<int> rows = SelectedRows();
    // Anything but exactly one selected row leaves the dialog open and nothing recorded.
    if (rows.size() != 1) return;
    chosen_ = entries_[static_cast<std::size_t>(rows[0])];
    action_ = action;
    // The caller reads action() and chosen() once the dialog returns Accepted.
    accept();
}

void UnitHistoryDialog::ShowDifferences() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty() || rows.size() > 2) return;
    std::optional<ParamImage> images[2];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string error;
        images[i] = LoadBackupMemory(entries_[static_cast<std::size_t>(rows[i])], &error);
        // The first backup that cannot be read shows its error and stops: no comparison is shown.
        if (!images[i]) {
            QMessageBox::warning(this, windowTitle(),
                                 Text(kTextBackupUnreadable, language_) + QStringLiteral(":\n") +
                                     QString::fromStdString(error));
            return;
        }
    }
    DifferencesDialogSetup setup;
    setup.title = Text(kTextDifferencesTitle, language_);
    setup.language = language_;
    const UnitBackupEntry& first = entries_[static_cast<std::size_t>(rows[0])];
    std::vector<ProgramChange> diff;
    if (rows.size() == 2) {
        // The older backup on the left: the changes read forward in time.
        const UnitBackupEntry& second = entries_[static_cast<std::size_t>(rows[1])];
        setup.leftColumn = BackupTimeShown(second.time);
        setup.rightColumn = BackupTimeShown(first.time);
        // With rows {0, 3} selected, row 3 fills the left column and row 0 the right, and the
        // differences run from image 1 to image 0.
        diff = Rows(*images[1], *images[0], language_);
    } else {
        setup.leftColumn = BackupTimeShown(first.time);
        setup.rightColumn = Text(kTextPage, language_);
        // A copy, so the word changes below never reach the page the dialog was given.
        ParamImage page = page_;
        // The page's calibration words are the unit's (or unknown): not a setting to compare.
        page.SetWord(112, images[0]->Word(112));
        page.SetWord(120, images[0]->Word(120));
        diff = Rows(*images[0], page, language_);
    }
    DifferencesDialog dialog(setup, diff, this);
    // The nested dialog's result is not used; runDialog_ decides how it is shown.
    runDialog_(dialog);
}

} // namespace zavo
