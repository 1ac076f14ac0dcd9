/*
 * Builds the parameter page's widgets, arranges them in layouts, and moves values between them and
 * the ParamPage model. Refresh has the model read the buffers, and Show then writes the model's
 * PageValues and PageLook into the controls. ReadBack runs the other way through Collect and is
 * skipped while the model is refreshing. The constructor registers both with ParamEditing, and
 * table changes, the fuel list, the output-mode buttons and the CAN speed list commit through
 * ParamEditing. Further parts handle each output's export menu, the tracking of which table has
 * the keyboard, and the language of every text.
 */
#include "params/gui/param_page_view.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>

#include "params/editor_text.h"
#include "params/gui/page_controls.h"
#include "params/gui/page_layout.h"
#include "params/param_editing.h"
#include "settings/folder_setting.h"
#include "settings/language.h"
#include "settings/language_texts.h"
#include "table/gui/t_tab.h"
#include "table/page_sheets.h"

namespace zavo {

namespace layout = page_layout;

namespace {

// The view's explicit length is used, so a string_view that is not null-terminated is read
// correctly.
QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Joins the items with commas for the factories' comma-separated lists; an item that contains a
// comma would come out as two.
QString Items(std::span<const std::string_view> items) {
    QStringList list;
    for (const std::string_view item : items) list << Utf8(item);
    return list.join(QLatin1Char(','));
}

// Passes the object's address as the EditControl that ParamEditing::Clicked receives.
EditControl ControlOf(const QObject* object) {
    return reinterpret_cast<EditControl>(object);
}

constexpr const char* kProgrammingsLabel = "LabelPocetProgramovani";
constexpr const char* kProgrammingsCaption = "Number of Programing: -----";
// These are in the order of the CanType field's items, so button i stands for stored type i, both
// in Show and in Collect.
constexpr const char* kCanTypeNames[4] = {"RadioButtonCanNone", "RadioButtonCanMarvolan",
                                          "RadioButtonCanJ1939", "RadioButtonCanProprietal"};

} // namespace

// Build runs before the callbacks are registered, so ParamEditing cannot call Refresh or ReadBack
// on controls that are not yet made.
ParamPageView::ParamPageView(QWidget* page, ParamEditing& editing, ParamBuffers& buffers, bool testMode)
    : QObject(page), editing_(editing), buffers_(buffers), model_(testMode) {
    Build(page);
    editing_.AddControls({[this](ParamImage&) { ReadBack(); }, [this](const ParamBuffers&) { Refresh(); }});
    // Focus changes of the whole application are followed, so that FocusedTable knows which page
    // table has the keyboard.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

ParamPageView::~ParamPageView() = default;

// ---- Build ----

void ParamPageView::Build(QWidget* page) {
    // Every control must exist before Arrange puts it in layouts and ApplyLanguage sets its texts.
    BuildFuelBox(page);
    for (int i = 0; i < kOutputs; ++i) BuildOutputBox(page, i);
    BuildCanBox(page);
    BuildRightColumn(page);
    // The number of programmings: filled and shown by the monitor display.
    auto* programmings = PlaceLabel(page, layout::kProgrammingsLabel.x(), layout::kProgrammingsLabel.y(),
                                    QLatin1String(kProgrammingsCaption), QLatin1String(kProgrammingsLabel));
    programmings->setVisible(false);
    Arrange(page);
    // The texts of language 0 are applied once, so every caption and accessible name is set before
    // the first Show. built_ is set last, so TableChanged ignores table events raised during
    // building.
    ApplyLanguage(0);
    built_ = true;
}

// Builds a row of indent, edit and up-down, then the label after kLabelGap when one is given, with
// a final stretch that keeps the row to the left. The edit and up-down are fixed at the size they
// were made with, so the layout neither stretches nor squeezes them.
QHBoxLayout* ParamPageView::EditorRow(PageEditor id, QLabel* label, int indent) {
    const auto at = static_cast<std::size_t>(id);
    QWidget* upDown =
        EditorSetup(id).decimal ? static_cast<QWidget*>(decimals_[at].upDown) : integers_[at].upDown;
    QWidget* edit = Edit(id);
    edit->setFixedSize(edit->size());
    upDown->setFixedSize(upDown->size());
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addSpacing(indent);
    row->addWidget(edit);
    row->addWidget(upDown);
    if (label != nullptr) {
        row->addSpacing(layout::kLabelGap);
        row->addWidget(label);
    }
    row->addStretch(1);
    return row;
}

// Stacks three parts: the mode row, the output's table (the only part with a stretch factor), and
// a two-row grid under it. Row 0 of the grid holds the other-unit label and the initial-value
// editor, and row 1 holds the warnings and the filter editor.
void ParamPageView::ArrangeOutputBox(const OutputBox& o, int output) {
    auto* box = new QVBoxLayout(o.box);
    box->setContentsMargins(layout::kBoxMargins);
    box->setSpacing(layout::kRowSpacing);
    // The Lambda/AFR buttons with the voltage-table export at the row's end.
    auto* modes = new QHBoxLayout;
    o.lambda->setMinimumSize(o.lambda->size());
    o.afr->setMinimumSize(o.afr->size());
    modes->addWidget(o.lambda);
    modes->addWidget(o.afr);
    modes->addStretch(1);
    if (o.exportButton != nullptr) {
        o.exportButton->setFixedSize(o.exportButton->size());
        modes->addWidget(o.exportButton);
    }
    box->addLayout(modes);
    box->addWidget(tables_[static_cast<std::size_t>(OutputCurve(output))].tab, 1);
    // Under the table: the other unit's range and the warnings on the left, the editors beside them.
    auto* under = new QGridLayout;
    under->setHorizontalSpacing(0);
    under->setVerticalSpacing(layout::kRowSpacing);
    // Each note keeps the width it was made with but may grow taller, so more lines of warning add
    // height rather than push the editors right.
    for (QLabel* note : {o.otherUnit, o.warning}) {
        if (note == nullptr) continue;
        note->setFixedWidth(note->width());
        note->setMinimumHeight(note->height());
    }
    if (o.otherUnit != nullptr) under->addWidget(o.otherUnit, 0, 0);
    if (o.warning != nullptr) under->addWidget(o.warning, 1, 0);
    // Column 0 is at least kOutputEditorIndent wide, so the editors line up even where a note is
    // missing.
    under->setColumnMinimumWidth(0, layout::kOutputEditorIndent);
    under->addLayout(EditorRow(OutInitEditor(output), o.initialLabel, 0), 0, 1);
    // The filter row is aligned to the top of its cell, because the warning beside it may be
    // taller.
    under->addLayout(EditorRow(OutFltEditor(output), o.filterLabel, 0), 1, 1, Qt::AlignTop);
    under->setColumnStretch(1, 1);
    box->addLayout(under);
}

void ParamPageView::Arrange(QWidget* page) {
    // Groups whose inside keeps its places (the CAN identifier and ECU editors share one) are as large
    // as they were made, and not taller.
    for (QWidget* fixedInside :
         {static_cast<QWidget*>(fuelBox_), static_cast<QWidget*>(canBox_),
          static_cast<QWidget*>(lambdaRange_), static_cast<QWidget*>(correctionMode_)}) {
        fixedInside->setMinimumSize(fixedInside->size());
        fixedInside->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    for (const PageTableSlot& slot : tables_) {
        // A table may grow beyond its made size but never shrink below it. The maximum is lifted
        // so the layout can enlarge it.
        slot.tab->setMinimumSize(slot.tab->size());
        slot.tab->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        slot.tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    for (int i = 0; i < kOutputs; ++i) ArrangeOutputBox(outputs_[static_cast<std::size_t>(i)], i);

    // The page grid puts the fuel and CAN boxes in row 0, the two outputs in row 1, and the right
    // column in column 2 across both rows. Only row 1 stretches, so extra height goes to the
    // output boxes and to the right column's correction table.
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(layout::kPageMargins);
    grid->setHorizontalSpacing(layout::kColumnSpacing);
    grid->setVerticalSpacing(layout::kRowSpacing);
    grid->addWidget(fuelBox_, 0, 0);
    grid->addWidget(canBox_, 0, 1);
    grid->addWidget(outputs_[0].box, 1, 0);
    grid->addWidget(outputs_[1].box, 1, 1);

    // The right column: Vdd and Vref (test mode), the lambda range, the correction's use, its table
    // and the number of programmings.
    auto* right = new QVBoxLayout;
    right->setSpacing(layout::kRowSpacing);
    auto* calibration = new QHBoxLayout;
    calibration->addLayout(EditorRow(PageEditor::Vdd, vddLabel_, 0));
    calibration->addLayout(EditorRow(PageEditor::Vref, vrefLabel_, 0));
    right->addLayout(calibration);
    right->addWidget(lambdaRange_);
    right->addWidget(correctionMode_);
    auto* table = new QHBoxLayout;
    table->addSpacing(layout::kCorrectionTableIndent);
    table->addWidget(tables_[static_cast<std::size_t>(PageCurve::Correction)].tab, 1);
    right->addLayout(table, 1);
    // The label is found by its object name, because Build made it without keeping a pointer.
    if (auto* programmings = page->findChild<QLabel*>(QLatin1String(kProgrammingsLabel))) {
        // Hidden until the first block, but its line is kept so the table does not jump.
        QSizePolicy keep = programmings->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        programmings->setSizePolicy(keep);
        auto* line = new QHBoxLayout;
        line->addSpacing(layout::kCorrectionTableIndent);
        line->addWidget(programmings, 1);
        right->addLayout(line);
    }
    grid->addLayout(right, 0, 2, 2, 1);
    // The three columns share extra width equally.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);
}

// Each PageEditor id has a slot in both decimals_ and integers_. Only the slot its setup's decimal
// flag selects is filled, and every later access (Edit, EditorPosition, ShowEditor, visibility)
// chooses the array by the same flag.
void ParamPageView::PlaceEditor(QWidget* parent, PageEditor id, QPoint place, int editWidth) {
    const PageEditorSetup& setup = EditorSetup(id);
    const QString name = Utf8(setup.name);
    const auto at = static_cast<std::size_t>(id);
    if (setup.decimal) {
        decimals_[at] = PlaceDecimalEditor(parent, editing_, place.x(), place.y(), setup.minimum,
                                           setup.maximum, setup.divisor, editWidth, name);
    } else {
        integers_[at] = PlaceIntegerEditor(parent, editing_, place.x(), place.y(), setup.minimum,
                                           setup.maximum, setup.increment, editWidth, name);
    }
}

void ParamPageView::BuildFuelBox(QWidget* page) {
    const QRect& r = layout::kFuelBox;
    fuelBox_ = PlaceGroupBox(page, r.x(), r.y(), r.width(), r.height(), QStringLiteral("GroupBoxFuel"));
    // These fixed words are renamed by position in ApplyLanguage, so their order must match
    // texts.fuelItems.
    fuelList_ = PlaceDropDownList(fuelBox_, layout::kFuelList.x(), layout::kFuelList.y(),
                                  layout::kFuelListWidth, QStringLiteral("option,Benzin,LPG,Metyl,Diesel"),
                                  QStringLiteral("ComboBoxFuelType"));
    // activated is emitted only for a choice the user makes, not for setCurrentIndex, so the
    // selection Show makes does not reach FuelSelected.
    connect(fuelList_, &QComboBox::activated, this, &ParamPageView::FuelSelected);
    PlaceEditor(fuelBox_, PageEditor::AfrCoef, layout::kCoefficientEditor, layout::kEditWidth);
    coefficientLabel_ = PlaceLabel(fuelBox_, layout::kCoefficientLabel.x(), layout::kCoefficientLabel.y(),
                                   QStringLiteral("Lambda to AFR coeff."), QStringLiteral("LabelAfrCoef"));
}

void ParamPageView::BuildOutputBox(QWidget* page, int output) {
    OutputBox& o = outputs_[static_cast<std::size_t>(output)];
    // n is the 1-based output number used in object names, so output 0 gives GroupBoxOutput1,
    // RadioButtonLambda1 and so on.
    const QString n = QString::number(output + 1);
    o.box =
        PlaceGroupBox(page, layout::kOutputBoxLeft[output], layout::kOutputBoxTop, layout::kOutputBoxWidth,
                      layout::kOutputBoxHeight, QStringLiteral("GroupBoxOutput") + n);
    o.box->setTitle(QStringLiteral("Output %1").arg(output + 1));
    const QRect& l = layout::kLambdaButton;
    const QRect& a = layout::kAfrButton;
    // commitOnClick is false: these clicks go to OutputModeClicked, which lets the model decide
    // before anything is committed.
    o.lambda = PlaceRadioButton(o.box, editing_, l.x(), l.y(), l.width(), l.height(),
                                QStringLiteral("Lambda"), QStringLiteral("RadioButtonLambda") + n, false);
    o.afr = PlaceRadioButton(o.box, editing_, a.x(), a.y(), a.width(), a.height(), QStringLiteral("AFR"),
                             QStringLiteral("RadioButtonAFR") + n, false);
    // The two buttons go to the page's selection handler.
    connect(o.lambda, &QRadioButton::clicked, this, [this, output] { OutputModeClicked(output); });
    connect(o.afr, &QRadioButton::clicked, this, [this, output] { OutputModeClicked(output); });
    const std::string tableName = "TabOutput" + n.toStdString();
    tables_[static_cast<std::size_t>(OutputCurve(output))] =
        BuildTable(o.box, layout::kOutputTable, OutputCurve(output), tableName.c_str());
    PlaceEditor(o.box, OutInitEditor(output), layout::kInitialEditor, layout::kEditWidth);
    o.initialLabel = PlaceLabel(o.box, layout::kInitialLabel.x(), layout::kInitialLabel.y(),
                                QStringLiteral("Initial [V]"), QStringLiteral("LabelOutInit") + n);
    PlaceEditor(o.box, OutFltEditor(output), layout::kFilterEditor, layout::kEditWidth);
    o.filterLabel = PlaceLabel(o.box, layout::kFilterLabel.x(), layout::kFilterLabel.y(),
                               QStringLiteral("Filter [ms]"), QStringLiteral("LabelOutFlt") + n);
    BuildExport(o, output);
}

void ParamPageView::BuildExport(OutputBox& o, int output) {
    const QString n = QString::number(output + 1);
    // The menu gets one action per ExportChoice. Each action is created without text, which
    // ApplyLanguage fills in, and each carries its output and choice into ExportChosen.
    o.exportMenu = new QMenu(o.box);
    o.exportMenu->setObjectName(QStringLiteral("MenuExportOutput") + n);
    for (int c = 0; c < kExportChoiceCount; ++c) {
        const auto choice = static_cast<ExportChoice>(c);
        QAction* action = o.exportMenu->addAction(QString());
        connect(action, &QAction::triggered, this, [this, output, choice] { ExportChosen(output, choice); });
        o.exportActions[static_cast<std::size_t>(c)] = action;
    }
    const QRect& r = layout::kExportButton;
    o.exportButton = new QToolButton(o.box);
    o.exportButton->setObjectName(QStringLiteral("ToolButtonExportOutput") + n);
    o.exportButton->setGeometry(r);
    o.exportButton->setIcon(o.box->style()->standardIcon(QStyle::SP_DialogSaveButton));
    o.exportButton->setMenu(o.exportMenu);
    // InstantPopup opens the menu on any press, so the button has no action of its own.
    o.exportButton->setPopupMode(QToolButton::InstantPopup);
    // The same menu on the box's free area (the table keeps its own pop-up menu).
    o.box->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* menu = o.exportMenu;
    QGroupBox* box = o.box;
    connect(o.box, &QWidget::customContextMenuRequested, this,
            [menu, box](const QPoint& at) { menu->popup(box->mapToGlobal(at)); });

    // A size smaller than the page's: the two lines share the room left of the editors.
    QFont small = o.box->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    const QRect& u = layout::kOtherUnitLabel;
    o.otherUnit = new QLabel(o.box);
    o.otherUnit->setFont(small);
    o.otherUnit->setObjectName(QStringLiteral("LabelOutOtherUnit") + n);
    o.otherUnit->setGeometry(u);
    const QRect& w = layout::kWarningLabel;
    o.warning = new QLabel(o.box);
    o.warning->setFont(small);
    o.warning->setObjectName(QStringLiteral("LabelOutWarning") + n);
    o.warning->setGeometry(w);
    // Top alignment keeps the first warning line level with the top of its grid row.
    o.warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Dark red reads on light and dark palettes alike.
    o.warning->setStyleSheet(QStringLiteral("color: #c00000;"));
}

void ParamPageView::BuildCanBox(QWidget* page) {
    const QRect& r = layout::kCanBox;
    canBox_ = PlaceGroupBox(page, r.x(), r.y(), r.width(), r.height(), QStringLiteral("GroupBoxCan"));
    canBox_->setTitle(QStringLiteral("CAN"));
    // Only the field's first four items are used, one per button; ApplyLanguage later replaces
    // only the first button's caption.
    const std::span<const std::string_view> types = Field(FieldId::CanType).items;
    for (int i = 0; i < 4; ++i)
        canButtons_[static_cast<std::size_t>(i)] =
            PlaceRadioButton(canBox_, editing_, layout::kCanButtonLeft, layout::kCanButtonTops[i],
                             layout::kCanButtonWidth, layout::kCanButtonHeight,
                             Utf8(types[static_cast<std::size_t>(i)]), QLatin1String(kCanTypeNames[i]));
    // The identifier and the ECU address share one place; only one of them is shown.
    PlaceEditor(canBox_, PageEditor::CanId, layout::kCanIdEditor, layout::kEditWidth);
    canIdLabel_ = PlaceLabel(canBox_, layout::kCanIdLabel.x(), layout::kCanIdLabel.y(),
                             Utf8(kCanIdLabelDesign), QStringLiteral("LabelCanId"));
    PlaceEditor(canBox_, PageEditor::CanEcu, layout::kCanIdEditor, layout::kEditWidth);
    // The ECU label shares the CAN ID label's place as well, and Show ties each label's visibility
    // to its editor's.
    canEcuLabel_ = PlaceLabel(canBox_, layout::kCanIdLabel.x(), layout::kCanIdLabel.y(),
                              QStringLiteral(" ECU"), QStringLiteral("LabelCanEcu"));
    canSpeedList_ = PlaceDropDownList(canBox_, layout::kCanSpeedList.x(), layout::kCanSpeedList.y(),
                                      layout::kCanSpeedListWidth, Items(Field(FieldId::CanSpeed).items),
                                      QStringLiteral("ComboBoxCanSpeed"));
    // The CAN speed commits at once.
    connect(canSpeedList_, &QComboBox::activated, this,
            [this] { editing_.Clicked(ControlOf(canSpeedList_)); });
    canSpeedLabel_ = PlaceLabel(canBox_, layout::kCanSpeedLabel.x(), layout::kCanSpeedLabel.y(),
                                QStringLiteral("CAN speed"), QStringLiteral("LabelCanSpeed"));
    PlaceEditor(canBox_, PageEditor::CanFlt, layout::kCanFilterEditor, layout::kEditWidth);
    canFilterLabel_ = PlaceLabel(canBox_, layout::kCanFilterLabel.x(), layout::kCanFilterLabel.y(),
                                 QStringLiteral("Filter [ms]"), QStringLiteral("LabelCanFlt"));
}

void ParamPageView::BuildRightColumn(QWidget* page) {
    PlaceEditor(page, PageEditor::Vdd, layout::kVddEditor, layout::kCalibrationEditWidth);
    vddLabel_ = PlaceLabel(page, layout::kVddLabel.x(), layout::kVddLabel.y(), QStringLiteral("Vdd"),
                           QStringLiteral("LabelVdd"));
    PlaceEditor(page, PageEditor::Vref, layout::kVrefEditor, layout::kCalibrationEditWidth);
    vrefLabel_ = PlaceLabel(page, layout::kVrefLabel.x(), layout::kVrefLabel.y(), QStringLiteral("Vref"),
                            QStringLiteral("LabelVref"));
    const QRect& range = layout::kLambdaRangeGroup;
    lambdaRange_ =
        PlaceRadioGroup(page, editing_, range.x(), range.y(), range.width(), range.height(),
                        QStringLiteral("Lambda range (for precision):"), Items(Field(FieldId::VlMode).items),
                        QStringLiteral("RadioGroupLambdaRange"));
    // The lambda range items are laid out in two columns inside the group's fixed height.
    lambdaRange_->SetColumns(2);
    const QRect& correction = layout::kCorrectionGroup;
    correctionMode_ =
        PlaceRadioGroup(page, editing_, correction.x(), correction.y(), correction.width(),
                        correction.height(), QStringLiteral("Use corection potenc."),
                        Items(Field(FieldId::CorMode).items), QStringLiteral("RadioGroupCorMode"));
    tables_[static_cast<std::size_t>(PageCurve::Correction)] =
        BuildTable(page, layout::kCorrectionTable, PageCurve::Correction, "TabCorrection");
}

// The correction curve gets the Correction table kind, and every other curve gets the Output kind;
// the size comes from that kind's frame. The change callback carries the curve to TableChanged,
// and the slot keeps both the widget and its core.
PageTableSlot ParamPageView::BuildTable(QWidget* parent, QPoint place, PageCurve curve, const char* name) {
    const PageTable kind = curve == PageCurve::Correction ? PageTable::Correction : PageTable::Output;
    const PageTableFrame frame = PageTableFrameOf(kind);
    TTab* tab = CreateTableControl(frame.width, frame.height, kPageTableCreationFlags, parent);
    tab->setObjectName(QLatin1String(name));
    tab->move(place);
    SetUpPageControl(tab->core(), kind);
    tab->SetOnTableChanged([this, curve] { TableChanged(curve); });
    return PageTableSlot{tab, &tab->core()};
}

TTab* ParamPageView::CreateTableControl(int width, int height, int creationFlags, QWidget* parent) {
    // At most kMaxTableControls tables are made. Past that the call returns nullptr and adds
    // nothing to tableList_.
    if (tableList_.size() >= kMaxTableControls) return nullptr;
    auto* tab = new TTab(parent, creationFlags, QSize(width, height));
    tab->graph3D().colourMode = kTable3DColourMode;
    // The list hands the tick its live values and language; the widget's tick repaints after the core's.
    tableList_.Add(tab->core(), [tab] {
        tab->SetLanguage(tab->core().language);
        tab->Tick();
    });
    return tab;
}

void ParamPageView::FocusChanged(QWidget* now) {
    // A menu taking the keyboard for a moment leaves the table that had the focus its target.
    if (now != nullptr && qobject_cast<QMenu*>(now) != nullptr) return;
    // Any other focus change clears the target first. It is set again only when the newly focused
    // widget is itself one of the page's tables, so focus on a widget inside a table, or focus
    // leaving the application, leaves it null.
    focusedTable_ = nullptr;
    for (const PageTableSlot& slot : tables_)
        if (slot.tab != nullptr && slot.tab == now) focusedTable_ = slot.tab;
}

TTab* ParamPageView::FocusedTable() const {
    return focusedTable_;
}

// ---- Refresh and read-back ----

void ParamPageView::Refresh() {
    // The model reads the buffers first, so Show writes fresh values.
    model_.Refresh(buffers_);
    Show();
}

void ParamPageView::ReadBack() {
    // The read-back is skipped while the model reports that it is refreshing, so values that Show
    // is still writing are not taken back into the buffers.
    if (model_.refreshing()) return;
    Collect();
    model_.ReadBack(buffers_);
}

// The model learns of every tab switch. The controls are written only when the parameter page
// becomes active.
void ParamPageView::PageChanged(int index) {
    model_.PageChanged(index, buffers_);
    if (index == kParamPageIndex) Show();
}

void ParamPageView::Show() {
    // Off the parameter page nothing is written; PageChanged calls Show again when the page is
    // entered.
    if (model_.activePage() != kParamPageIndex) return;
    // The refresh scope is held for the whole of Show, together with the programmatic guard, so
    // every write below happens while the model is refreshing.
    ParamPage::RefreshScope refreshing(model_);
    ParamEditing::ProgrammaticUpdate guard(editing_);
    const PageValues& v = model_.values();
    const PageLook& look = model_.look();
    // 1. The output tables' input axes for their units.
    for (int i = 0; i < kOutputs; ++i)
        if (CSheet* sheet = tables_[static_cast<std::size_t>(OutputCurve(i))].core->Shown())
            SetOutputAxisMode(*sheet, look.outputAxisMode[static_cast<std::size_t>(i)]);
    // 2. Fuel and coefficient.
    SetItemIndex(editing_, fuelList_, v.fuelIndex);
    ShowEditor(PageEditor::AfrCoef);
    // 3. The outputs.
    for (int i = 0; i < kOutputs; ++i) {
        const OutputBox& o = outputs_[static_cast<std::size_t>(i)];
        const int mode = v.outputMode[static_cast<std::size_t>(i)];
        // Both buttons are set from the one mode, so a mode that is neither Lambda nor AFR leaves
        // both unticked.
        SetChecked(editing_, o.lambda, mode == kOutModeLambda);
        SetChecked(editing_, o.afr, mode == kOutModeAfr);
        if (CSheet* sheet = tables_[static_cast<std::size_t>(OutputCurve(i))].core->Shown())
            SetPageSheetValues(*sheet, v.Table(OutputCurve(i)));
        ShowEditor(OutInitEditor(i));
        ShowEditor(OutFltEditor(i));
    }
    // 4. The correction table.
    if (CSheet* sheet = tables_[static_cast<std::size_t>(PageCurve::Correction)].core->Shown())
        SetPageSheetValues(*sheet, v.Table(PageCurve::Correction));
    // 5. Vdd and Vref ("?" while unknown).
    ShowEditor(PageEditor::Vdd);
    ShowEditor(PageEditor::Vref);
    // This runs after the two ShowEditor calls, so the unknown text replaces the numbers they
    // wrote.
    ShowUnknownCalibration();
    // 6. CAN.
    ShowEditor(PageEditor::CanId);
    for (int i = 0; i < 4; ++i)
        SetChecked(editing_, canButtons_[static_cast<std::size_t>(i)], v.canType == i);
    ShowEditor(PageEditor::CanEcu);
    SetItemIndex(editing_, canSpeedList_, v.canSpeed);
    SetLabelText(canIdLabel_, QString::fromStdString(look.canIdLabel));
    // 7. The tables are drawn again.
    for (const PageTableSlot& slot : tables_) slot.tab->Redraw();
    // 8. Lambda range, correction mode, CAN filter.
    SetItemIndex(editing_, lambdaRange_, v.vlMode);
    SetItemIndex(editing_, correctionMode_, v.corMode);
    ShowEditor(PageEditor::CanFlt);
    // 9. Enabling and visibility.
    SetEditorEnabled(PageEditor::AfrCoef, look.coefficientEnabled);
    for (const PageEditor calibration : {PageEditor::Vdd, PageEditor::Vref}) {
        SetEditorVisible(calibration, look.vddVrefVisible);
        // Vdd and Vref are hidden unless look.vddVrefVisible is set, and are disabled while their
        // values are not known.
        SetEditorEnabled(calibration, look.vddVrefKnown);
    }
    vddLabel_->setVisible(look.vddVrefVisible);
    vrefLabel_->setVisible(look.vddVrefVisible);
    SetEditorVisible(PageEditor::CanId, look.canIdVisible);
    canIdLabel_->setVisible(look.canIdVisible);
    SetEditorVisible(PageEditor::CanEcu, look.canEcuVisible);
    canEcuLabel_->setVisible(look.canEcuVisible);
    canSpeedList_->setVisible(look.canSpeedVisible);
    canSpeedLabel_->setVisible(look.canSpeedVisible);
    // The notes come last, so the warnings follow the model's look for the values just shown.
    ShowOutputNotes();
}

// For each output, the other-unit label shows the range of the curve read straight from
// buffers_.image, not from the page's values, and its tool tip holds the list of points. The
// warnings come from the model's look.
void ParamPageView::ShowOutputNotes() {
    for (int i = 0; i < kOutputs; ++i) {
        const OutputBox& o = outputs_[static_cast<std::size_t>(i)];
        const OutputCurvePoints curve = OutputCurveOf(buffers_.image, i);
        o.otherUnit->setText(Utf8(OtherUnitRangeText(curve)));
        o.otherUnit->setToolTip(Utf8(CurvePointsText(curve, language_)));
        o.otherUnit->setAccessibleDescription(o.otherUnit->toolTip());
        // Two short lines at most fit under the table; the tool tip holds every warning in full.
        QStringList shortTexts, fullTexts;
        for (const OutputWarning& w : model_.look().outputWarnings[static_cast<std::size_t>(i)]) {
            shortTexts << Utf8(OutputWarningShortText(w.kind, language_));
            fullTexts << Utf8(OutputWarningText(w, language_));
        }
        // With three or more warnings, only the first two short texts are shown and the second
        // gets an ellipsis; for example, kinds A, B and C show "A" and "B …".
        if (shortTexts.size() > 2) {
            shortTexts = shortTexts.mid(0, 2);
            shortTexts.last() += QStringLiteral(" …");
        }
        const QString shown = shortTexts.join(QLatin1Char('\n'));
        if (o.warning->text() != shown) o.warning->setText(shown);
        // In the tool tip the full texts are separated by blank lines, and the accessible
        // description copies the tool tip.
        o.warning->setToolTip(fullTexts.join(QStringLiteral("\n\n")));
        o.warning->setAccessibleDescription(o.warning->toolTip());
    }
}

// Copies every control into the model's PageValues: list indices, editor positions, output modes,
// the values of shown sheets, and the radio states. The buffers are not touched here; ReadBack and
// the selection handlers pass the values on through the model.
void ParamPageView::Collect() {
    PageValues& v = model_.values();
    v.fuelIndex = fuelList_->currentIndex();
    for (int e = 0; e < kPageEditorCount; ++e) {
        const auto id = static_cast<PageEditor>(e);
        v.Editor(id) = EditorPosition(id);
    }
    for (int i = 0; i < kOutputs; ++i) {
        const OutputBox& o = outputs_[static_cast<std::size_t>(i)];
        // Lambda wins when both buttons are ticked, and neither ticked gives kNoItem.
        v.outputMode[static_cast<std::size_t>(i)] = o.lambda->isChecked() ? kOutModeLambda
                                                    : o.afr->isChecked()  ? kOutModeAfr
                                                                          : kNoItem;
    }
    // A table with no shown sheet keeps whatever v.tables already held for it.
    for (int t = 0; t < kPageCurveCount; ++t)
        if (const CSheet* sheet = tables_[static_cast<std::size_t>(t)].core->Shown())
            v.tables[static_cast<std::size_t>(t)] = GetPageSheetValues(*sheet);
    v.canType = kNoItem;
    // With several CAN buttons ticked the highest index wins; with none, canType stays kNoItem.
    for (int i = 0; i < 4; ++i)
        if (canButtons_[static_cast<std::size_t>(i)]->isChecked()) v.canType = i;
    // currentIndex is -1 when nothing is selected, and -1 is stored as it is.
    v.canSpeed = canSpeedList_->currentIndex();
    v.vlMode = lambdaRange_->ItemIndex();
    v.corMode = correctionMode_->ItemIndex();
}

// ---- Editors ----

void ParamPageView::ShowEditor(PageEditor id) {
    // A decimal editor shows only the position. An integer editor whose setup has offWhenZero
    // shows its off word in the current language over a 0 position.
    const auto at = static_cast<std::size_t>(id);
    const int position = model_.values().Editor(id);
    if (EditorSetup(id).decimal) {
        decimals_[at].Show(editing_, position);
        return;
    }
    integers_[at].Show(editing_, position);
    if (EditorSetup(id).offWhenZero && position == 0) integers_[at].ShowOff(editing_, language_);
}

int ParamPageView::EditorPosition(PageEditor id) const {
    const auto at = static_cast<std::size_t>(id);
    return EditorSetup(id).decimal ? decimals_[at].Position() : integers_[at].Position();
}

QLineEdit* ParamPageView::Edit(PageEditor id) const {
    const auto at = static_cast<std::size_t>(id);
    return EditorSetup(id).decimal ? static_cast<QLineEdit*>(decimals_[at].edit) : integers_[at].edit;
}

// The edit and its up-down change together, so one is never shown without the other.
void ParamPageView::SetEditorVisible(PageEditor id, bool visible) {
    const auto at = static_cast<std::size_t>(id);
    QWidget* upDown =
        EditorSetup(id).decimal ? static_cast<QWidget*>(decimals_[at].upDown) : integers_[at].upDown;
    Edit(id)->setVisible(visible);
    upDown->setVisible(visible);
}

// The edit and its up-down are enabled or disabled together.
void ParamPageView::SetEditorEnabled(PageEditor id, bool enabled) {
    const auto at = static_cast<std::size_t>(id);
    QWidget* upDown =
        EditorSetup(id).decimal ? static_cast<QWidget*>(decimals_[at].upDown) : integers_[at].upDown;
    Edit(id)->setEnabled(enabled);
    upDown->setEnabled(enabled);
}

// The edit and its up-down get the same accessible name, so both are announced as the one value.
void ParamPageView::NameForAccessibility(PageEditor id, const QString& name) {
    const auto at = static_cast<std::size_t>(id);
    QWidget* upDown =
        EditorSetup(id).decimal ? static_cast<QWidget*>(decimals_[at].upDown) : integers_[at].upDown;
    Edit(id)->setAccessibleName(name);
    upDown->setAccessibleName(name);
}

void ParamPageView::ShowUnknownCalibration() {
    // Once the calibration is known nothing changes, and the numbers written by ShowEditor stay.
    if (buffers_.vddVrefKnown) return;
    const QString unknown = Utf8(kUnknownCalibrationText);
    // The text is set only where it differs, under a guard so the change is not taken as an edit.
    ParamEditing::ProgrammaticUpdate guard(editing_);
    for (const PageEditor calibration : {PageEditor::Vdd, PageEditor::Vref})
        if (Edit(calibration)->text() != unknown) Edit(calibration)->setText(unknown);
}

// For each of the three filter editors, the model judges the typed text against the buffers. Where
// the rule applies, the editor is set to position 0 and shows its off word; the other editors keep
// what is typed.
void ParamPageView::ApplyFilterOffRule() {
    for (const PageEditor filter : {PageEditor::OutFlt1, PageEditor::OutFlt2, PageEditor::CanFlt}) {
        IntegerEditor& editor = integers_[static_cast<std::size_t>(filter)];
        if (!model_.FilterOffRule(filter, editor.edit->text().toStdString(), buffers_)) continue;
        editor.Show(editing_, 0);
        editor.ShowOff(editing_, language_);
    }
}

// Hands the live input to every table registered in tableList_.
void ParamPageView::TickTables(const TableLiveInput& live) {
    tableList_.Tick(live);
}

void ParamPageView::TableChanged(PageCurve curve) {
    // Table events raised while Build makes the tables are ignored, because built_ is set only at
    // Build's end.
    if (!built_) return;
    // An output table first commits the pending edit (which commits the page); then the page is
    // committed in any case.
    if (curve != PageCurve::Correction) editing_.CommitPending();
    editing_.Commit();
}

// ---- Selection handler ----

void ParamPageView::FuelSelected(int index) {
    // Collect runs first, so the model sees every current control value, and then the chosen index
    // replaces the list's. When the model returns false nothing is shown or committed; otherwise
    // Show writes the model's result and the pending edit is committed.
    Collect();
    model_.values().fuelIndex = index;
    if (!model_.FuelSelected(buffers_)) return;
    Show();
    editing_.CommitPending();
}

// As in FuelSelected, the model gets the collected values, and only a mode change it accepts is
// shown and committed.
void ParamPageView::OutputModeClicked(int output) {
    Collect();
    if (!model_.OutputModeSelected(buffers_, output)) return;
    Show();
    editing_.CommitPending();
}

// ---- Export of the voltage tables ----

ExportOutcome ParamPageView::ExportOutputTo(int output, ExportChoice choice, const QString& path) {
    // The table is what the page shows: a value still being typed is committed first.
    editing_.CommitPending();
    // The export reads buffers_.image, not the controls, which is why the commit above must come
    // first.
    return ExportOutputTable(buffers_.image, output, choice, path.toStdString(), language_);
}

// Commits pending input, then refuses with a warning when NoTableMessage returns text. Otherwise
// it asks for a path (through chooser_ when one is set, else a save dialog opened at
// ExportFolder), exports, and on success stores the file's folder for the next time.
void ParamPageView::ExportChosen(int output, ExportChoice choice) {
    editing_.CommitPending();
    const VoltageExportTexts texts = GetVoltageExportTexts(language_);
    // arg fills the title's placeholder with the 1-based output number.
    const QString title = Utf8(texts.dialogTitle).arg(output + 1);
    QWidget* parent = outputs_[static_cast<std::size_t>(output)].box;
    if (const std::string refused = NoTableMessage(buffers_.image, output, language_); !refused.empty()) {
        QMessageBox::warning(parent, title, Utf8(refused));
        return;
    }
    const QString csv = Utf8(texts.csvFilter);
    const QString text = Utf8(texts.textFilter);
    // CSV is the default filter. chooser_ offers no filter, so a bare name chosen through it gets
    // .csv.
    QString chosenFilter = csv;
    const QString folder = ExportFolder();
    QString path = chooser_ ? chooser_(folder)
                            : QFileDialog::getSaveFileName(parent, title, folder,
                                                           csv + QStringLiteral(";;") + text, &chosenFilter);
    // An empty path, as from a cancelled dialog, ends the export without a message. A bare name
    // then takes a suffix: out1 with the text filter becomes out1.txt, while out1.dat keeps its
    // own.
    if (path.isEmpty()) return;
    // A name without a suffix gets the chosen filter's, so that the file is what the user picked.
    if (QFileInfo(path).suffix().isEmpty())
        path += chosenFilter == text ? QStringLiteral(".txt") : QStringLiteral(".csv");
    const ExportOutcome outcome = ExportOutputTo(output, choice, path);
    if (!outcome.ok) {
        QMessageBox::warning(parent, title, Utf8(outcome.message));
        return;
    }
    // The folder is stored only when a settings file is set and only after a successful export, so
    // a failed write does not move the next dialog's starting folder.
    if (!settingsFile_.empty())
        StoreFolderSetting(settingsFile_, kIniKeyExportDir,
                           QFile::encodeName(QFileInfo(path).absolutePath()).toStdString());
}

// FolderToOffer chooses among the stored folder, the documents folder and the home folder. The
// paths pass to std::string in the file-system encoding and come back the same way.
QString ParamPageView::ExportFolder() const {
    const std::string stored =
        settingsFile_.empty() ? std::string() : LoadFolderSetting(settingsFile_, kIniKeyExportDir);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFile::decodeName(FolderToOffer(stored, QFile::encodeName(documents).toStdString(),
                                           QFile::encodeName(QDir::homePath()).toStdString())
                                 .c_str());
}

// ---- Language ----

void ParamPageView::ApplyLanguage(int language) {
    // language_ is set first, because ShowOutputNotes and ShowOff below read it.
    language_ = language;
    const PageTexts texts = GetPageTexts(language);
    fuelBox_->setTitle(LiteralCaption(Utf8(texts.fuelBox)));
    QStringList fuels;
    for (const std::string_view fuel : texts.fuelItems) fuels << Utf8(fuel);
    // The fuel items are renamed by position, and the selection is kept.
    SetItems(editing_, fuelList_, fuels);
    SetLabelText(coefficientLabel_, Utf8(texts.stoichLabel));
    SetLabelText(canSpeedLabel_, Utf8(texts.canSpeedLabel));
    for (int i = 0; i < kOutputs; ++i) {
        const OutputBox& o = outputs_[static_cast<std::size_t>(i)];
        const QString caption = Utf8(texts.outputBox) + QStringLiteral(" %1").arg(i + 1);
        o.box->setTitle(LiteralCaption(caption));
        SetLabelText(o.filterLabel, Utf8(texts.filterLabel));
        SetLabelText(o.initialLabel, Utf8(texts.initialLabel));
        // An accessible name joins the box caption and the label text with a colon, so a screen
        // reader tells the two outputs' editors apart.
        NameForAccessibility(OutInitEditor(i), caption + QStringLiteral(": ") + Utf8(texts.initialLabel));
        NameForAccessibility(OutFltEditor(i), caption + QStringLiteral(": ") + Utf8(texts.filterLabel));
        tables_[static_cast<std::size_t>(OutputCurve(i))].tab->setAccessibleName(caption);
    }
    const VoltageExportTexts exportTexts = GetVoltageExportTexts(language);
    for (int i = 0; i < kOutputs; ++i) {
        const OutputBox& o = outputs_[static_cast<std::size_t>(i)];
        o.exportButton->setToolTip(Utf8(exportTexts.buttonTip));
        o.exportButton->setAccessibleName(Utf8(exportTexts.buttonTip));
        for (int c = 0; c < kExportChoiceCount; ++c)
            o.exportActions[static_cast<std::size_t>(c)]->setText(
                Utf8(exportTexts.choices[static_cast<std::size_t>(c)]));
    }
    // The other-unit tool tips and the warnings are rebuilt in the new language.
    ShowOutputNotes();
    SetLabelText(canFilterLabel_, Utf8(texts.filterLabel));
    correctionMode_->setTitle(LiteralCaption(Utf8(texts.correctionGroup)));
    // Only item 0 of the correction group is translated; the other items keep the field's item
    // texts.
    correctionMode_->SetItemText(0, Utf8(texts.correctionFirstItem));
    lambdaRange_->setTitle(LiteralCaption(Utf8(texts.lambdaRangeGroup)));
    for (std::size_t i = 0; i < texts.lambdaRangeItems.size(); ++i)
        lambdaRange_->SetItemText(static_cast<int>(i), Utf8(texts.lambdaRangeItems[i]));
    // Only the first CAN button's caption depends on the language; the other three keep the
    // CanType item names.
    canButtons_[0]->setText(LiteralCaption(Utf8(texts.canTypeNone)));
    // A filter showing its word for 0 says it in the new language (the word is only shown; the
    // position stays 0). Whatever the user is typing is left alone.
    for (const PageEditor filter : {PageEditor::OutFlt1, PageEditor::OutFlt2, PageEditor::CanFlt}) {
        IntegerEditor& editor = integers_[static_cast<std::size_t>(filter)];
        const std::string shown = editor.edit->text().toStdString();
        // The shown text is compared with the off word of each of the three languages, so a filter
        // showing the off word in any of them is rewritten in the new one.
        for (const int other : {kLanguageEnglish, kLanguageGerman, kLanguageCzech})
            if (shown == OffText(other)) editor.ShowOff(editing_, language);
    }

    // Names for assistive technology: the text each control is known by on the page.
    fuelList_->setAccessibleName(LiteralCaption(Utf8(texts.fuelBox)));
    NameForAccessibility(PageEditor::AfrCoef, Utf8(texts.stoichLabel));
    NameForAccessibility(PageEditor::CanId, QStringLiteral("CAN ID"));
    NameForAccessibility(PageEditor::CanEcu, QStringLiteral("ECU"));
    canSpeedList_->setAccessibleName(Utf8(texts.canSpeedLabel));
    NameForAccessibility(PageEditor::CanFlt, QStringLiteral("CAN: ") + Utf8(texts.filterLabel));
    NameForAccessibility(PageEditor::Vdd, QStringLiteral("Vdd"));
    NameForAccessibility(PageEditor::Vref, QStringLiteral("Vref"));
    tables_[static_cast<std::size_t>(PageCurve::Correction)].tab->setAccessibleName(
        Utf8(texts.correctionGroup));
    // The tables' names and axes in the new language at once (their tick would take it up too, but a
    // printout or picture taken before the next tick must not show the old one).
    for (const PageTableSlot& slot : tables_) {
        slot.tab->SetLanguage(language);
        slot.tab->Redraw();
    }
}

} // namespace zavo
