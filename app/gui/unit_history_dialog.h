#pragma once
// File > Unit history…: the backups of the connected unit (or of all units), newest first. A backup can
// be opened onto the page or programmed back into the unit; Differences compares one backup with the
// page, or two selected backups with each other. Object names: DialogUnitHistory, TableBackups,
// CheckBoxAllUnits, ButtonOpenBackup, ButtonProgramBackup, ButtonBackupDifferences.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/unit_backup.h"
#include "params/param_image.h"

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace zavo {

class UnitHistoryDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Action { None, Open, Program };
    // `unitName`: the connected unit (none: all units are listed); `page`: the page's image for
    // Differences; `runDialog` shows a nested dialog (tests answer it).
    UnitHistoryDialog(UnitBackupStore store, std::optional<std::string> unitName, const ParamImage& page,
                      int language, std::function<int(QDialog&)> runDialog, QWidget* parent = nullptr);

    Action action() const { return action_; }
    const std::vector<UnitBackupEntry>& entries() const { return entries_; }
    // The backup the action is for.
    std::optional<UnitBackupEntry> chosen() const { return chosen_; }
    // Selects the rows (tests and keyboard users alike).
    void SelectRows(const std::vector<int>& rows);

  private:
    void Fill();
    std::vector<int> SelectedRows() const;
    void Choose(Action action);
    void ShowDifferences();
    void UpdateButtons();

    UnitBackupStore store_;
    std::optional<std::string> unitName_;
    ParamImage page_;
    int language_;
    std::function<int(QDialog&)> runDialog_;
    std::vector<UnitBackupEntry> entries_;
    Action action_ = Action::None;
    std::optional<UnitBackupEntry> chosen_;
    QCheckBox* allUnits_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* program_ = nullptr;
    QPushButton* differences_ = nullptr;
};

// Local time of a backup as the list shows it ("2026-12-13 11:43:44").
QString BackupTimeShown(std::time_t time);

} // namespace zavo
