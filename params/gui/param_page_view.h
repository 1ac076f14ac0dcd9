#pragma once
// The parameter page ("Zavo" tab) as widgets: builds every control of the page on the page widget,
// binds them to the page model (params/param_page.h) and the commit machinery, shows the model after
// every refresh and reports the controls into it before every read-back. The rules live in the model;
// this class only mirrors them.
#include <QObject>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "params/gui/value_editors.h"
#include "params/output_table_export.h"
#include "params/param_page.h"
#include "params/table_controls.h"

class QAction;
class QComboBox;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QToolButton;

namespace zavo {

class ParamBuffers;
class ParamEditing;
class TabCore;
class TRadioGroup;
class TTab;

// A table control of the page and the core that holds its sheet.
struct PageTableSlot {
    TTab* tab = nullptr;
    TabCore* core = nullptr;
};

// The 3D colouring every table control of the window starts with: height colours, grain 2.
inline constexpr int kTable3DColourMode = 4;

class ParamPageView : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls on `page` and adds them to `editing` as one group of controls.
    ParamPageView(QWidget* page, ParamEditing& editing, ParamBuffers& buffers, bool testMode);
    ~ParamPageView() override;

    // Refresh: image -> model -> controls (in the page's order: the output tables' axes first, the
    // enabling and visibility last).
    void Refresh();
    // ReadBack: controls -> model -> image.
    void ReadBack();
    // Captions and items of the current language.
    void ApplyLanguage(int language);
    // The page control's change.
    void PageChanged(int index);

    // Timer1Timer step 2: "?" in Vdd and Vref while they are unknown.
    void ShowUnknownCalibration();
    // Timer1Timer step 12: a filter editor holding "0" turns into "OFF" (and its image byte 0).
    void ApplyFilterOffRule();
    // Timer1Timer step 3: the tables follow the live values and run their tick.
    void TickTables(const TableLiveInput& live);

    ParamPage& model() { return model_; }
    const PageTableSlot& table(PageCurve curve) const { return tables_[static_cast<std::size_t>(curve)]; }
    // The page table that has the focus, or had it last while a menu was open; none otherwise.
    TTab* FocusedTable() const;
    TableControlList& tableControls() { return tableList_; }

    // The export of output i's voltage table to `path` (CSV or text by its suffix), after the pending
    // edit is committed; what the user is told when it fails is in the outcome. The menu's actions ask
    // for the file and come here.
    ExportOutcome ExportOutputTo(int output, ExportChoice choice, const QString& path);
    // The settings file that keeps the export's folder ("ExportDir"): the dialog opens in the folder
    // of the last export while it still exists, else in the documents folder.
    void SetSettingsFile(std::filesystem::path settingsFile) { settingsFile_ = std::move(settingsFile); }
    // For tests: what asks for the file instead of the dialog (given the folder it would open in;
    // an empty answer cancels).
    void SetFileChooser(std::function<QString(const QString& folder)> chooser) {
        chooser_ = std::move(chooser);
    }
    // The folder the export's dialog opens in.
    QString ExportFolder() const;

  private:
    struct OutputBox {
        QGroupBox* box = nullptr;
        QRadioButton* lambda = nullptr;
        QRadioButton* afr = nullptr;
        QLabel* initialLabel = nullptr;
        QLabel* filterLabel = nullptr;
        QToolButton* exportButton = nullptr;
        QMenu* exportMenu = nullptr; // also the box's context menu
        std::array<QAction*, kExportChoiceCount> exportActions{};
        QLabel* otherUnit = nullptr; // lambda beside AFR: the range in the unit the output does not use
        QLabel* warning = nullptr;
    };

    void Build(QWidget* page);
    void BuildFuelBox(QWidget* page);
    void BuildOutputBox(QWidget* page, int output);
    void BuildExport(OutputBox& o, int output);
    void BuildCanBox(QWidget* page);
    void BuildRightColumn(QWidget* page);
    // The page's groups in layouts, in their order: fuel, CAN and the right column's groups on top,
    // the two outputs and the correction table below; the tables take the room the page is given.
    void Arrange(QWidget* page);
    void ArrangeOutputBox(const OutputBox& o, int output);
    // An editor's edit and up/down with its label on one line, `indent` pixels in.
    QHBoxLayout* EditorRow(PageEditor id, QLabel* label, int indent);
    PageTableSlot BuildTable(QWidget* parent, QPoint place, PageCurve curve, const char* name);
    // CreateTableControl of the main window: a table control on `parent`, with the window's shared
    // autoscroll flag, the 3D colouring of the window, in the window's list; none when it holds 20.
    TTab* CreateTableControl(int width, int height, int creationFlags, QWidget* parent);
    void FocusChanged(QWidget* now);
    void PlaceEditor(QWidget* parent, PageEditor id, QPoint place, int editWidth);

    void Show();
    // The other unit's range and the warnings of each output, in the current language.
    void ShowOutputNotes();
    void Collect();
    void ShowEditor(PageEditor id);
    int EditorPosition(PageEditor id) const;
    QLineEdit* Edit(PageEditor id) const;
    void SetEditorVisible(PageEditor id, bool visible);
    void SetEditorEnabled(PageEditor id, bool enabled);
    void NameForAccessibility(PageEditor id, const QString& name);

    void FuelSelected(int index);
    void OutputModeClicked(int output);
    // A choice of the export menu: says why there is no table, or asks for the file and writes it.
    void ExportChosen(int output, ExportChoice choice);
    // A table reports its values changed (the change protocol gathered them).
    void TableChanged(PageCurve curve);

    ParamEditing& editing_;
    ParamBuffers& buffers_;
    std::filesystem::path settingsFile_;
    std::function<QString(const QString&)> chooser_;
    ParamPage model_;
    int language_ = 0;

    QGroupBox* fuelBox_ = nullptr;
    QComboBox* fuelList_ = nullptr;
    QLabel* coefficientLabel_ = nullptr;
    std::array<OutputBox, kOutputs> outputs_{};
    QGroupBox* canBox_ = nullptr;
    std::array<QRadioButton*, 4> canButtons_{};
    QLabel* canIdLabel_ = nullptr;
    QLabel* canEcuLabel_ = nullptr;
    QComboBox* canSpeedList_ = nullptr;
    QLabel* canSpeedLabel_ = nullptr;
    QLabel* canFilterLabel_ = nullptr;
    QLabel* vddLabel_ = nullptr;
    QLabel* vrefLabel_ = nullptr;
    TRadioGroup* lambdaRange_ = nullptr;
    TRadioGroup* correctionMode_ = nullptr;

    std::array<DecimalEditor, kPageEditorCount> decimals_{};
    std::array<IntegerEditor, kPageEditorCount> integers_{};
    std::array<PageTableSlot, kPageCurveCount> tables_{};
    TableControlList tableList_;
    TTab* focusedTable_ = nullptr;
    bool built_ = false; // table changes are ignored until the page exists
};

} // namespace zavo
