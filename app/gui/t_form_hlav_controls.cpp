// The controls of the main window: menus, tool bar, status area, status bar and the form's own
// parameter controls. Captions and hints here are the form's design texts; the apply-language routine
// replaces them.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include "app/gui/c_gauge.h"
#include "app/gui/form_layout.h"
#include "app/gui/hint_text.h"
#include "app/gui/t_form_hlav.h"
#include "app/gui/tool_icons.h"
#include "app/status_lines.h"
#include "settings/language.h"

namespace zavo {

namespace layout = form_layout;

namespace {

// The tool tip gets the short part of the hint and the status tip gets the long part, which is the
// part OnHint puts in panel 0 of the status bar.
void SetHint(QAction* action, const QString& hint) {
    action->setToolTip(ShortHint(hint));
    action->setStatusTip(LongHint(hint));
}

// Same split as the action overload, with the two parts also set as the accessible name and
// description.
void SetHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(ShortHint(hint));
    widget->setStatusTip(LongHint(hint));
    // Picture-only tool buttons are known to a screen reader by their hint.
    widget->setAccessibleName(ShortHint(hint));
    widget->setAccessibleDescription(LongHint(hint));
}

} // namespace

// The order matters. formClient_ must exist and be the central widget before the tool bar, the
// form controls and the status area are parented to it. BuildMenus must run before BuildToolBar,
// because BuildToolBar looks up MenuRead, MenuVerify and MenuProgram in actions_ with at(), which
// throws if they are not there yet.
void TFormHlav::BuildControls() {
    formClient_ = new QWidget(this);
    formClient_->setObjectName(QStringLiteral("FormClient"));
    formClient_->setMinimumSize(layout::kClientWidth, layout::kClientHeight);
    formClient_->setAutoFillBackground(true);
    setCentralWidget(formClient_);
    BuildMenus();
    BuildToolBar();
    BuildFormControls();
    BuildStatusArea();
    BuildStatusBar();
}

// The action is parented to the window and filed in actions_ under its name. A second item with
// the same name would replace the first in the map. An empty shortcut is not set, and a null hint
// leaves the tips empty, so the language routine's texts are the only ones the item gets.
QAction* TFormHlav::AddMenuItem(QMenu* menu, const char* name, const char* caption,
                                const QKeySequence& shortcut, const char* hint) {
    auto* action = new QAction(QString::fromUtf8(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    if (hint != nullptr) SetHint(action, QString::fromUtf8(hint));
    menu->addAction(action);
    actions_[name] = action;
    return action;
}

// Each menu is filed in menus_ by its name so later steps can look it up. CreateComMenuItems does
// this for MenuCom.
void TFormHlav::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The menu and its menu-bar action carry the same object name, so either can be found by the
    // design name.
    auto addMenu = [&](const char* name, const char* caption, const char* hint) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        if (hint != nullptr) SetHint(menu->menuAction(), QString::fromUtf8(hint));
        menus_[name] = menu;
        return menu;
    };

    QMenu* file = addMenu("MenuFile", "&File", nullptr);
    connect(AddMenuItem(file, "MenuNew", "&New", Qt::CTRL | Qt::Key_N, "New|Set default parameters"),
            &QAction::triggered, this, &TFormHlav::MenuNewClick);
    // setShortcuts replaces the single F3 shortcut given to AddMenuItem with the list. F3 stays
    // first, which keeps it the primary shortcut.
    QAction* open = AddMenuItem(file, "MenuOpen", "&Open", Qt::Key_F3, "Open|Open file with parameters");
    // The desktop's usual keys beside the function keys.
    open->setShortcuts({QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_O)});
    connect(open, &QAction::triggered, this, [this] { ChooseAndOpen(false); });
    // Passing true starts the file dialog on the program folder's data.ign (defaultParamFile_)
    // instead of the last used folder.
    connect(AddMenuItem(file, "MenuOpenExeDir", "Open &from exe dir", Qt::CTRL | Qt::Key_F3, nullptr),
            &QAction::triggered, this, [this] { ChooseAndOpen(true); });
    QAction* save = AddMenuItem(file, "MenuSave", "&Save", Qt::Key_F2, "Save|Save parameters to file");
    save->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_S)});
    connect(save, &QAction::triggered, this, [this] { ChooseAndSave(false); });
    connect(AddMenuItem(file, "MenuSaveExeDir", "Save to exe &dir", Qt::CTRL | Qt::Key_F2, nullptr),
            &QAction::triggered, this, [this] { ChooseAndSave(true); });
    connect(AddMenuItem(file, "MenuPrint", "&Print", Qt::CTRL | Qt::Key_P, "Print|Print parameters"),
            &QAction::triggered, this, &TFormHlav::MenuPrintClick);
    file->addSeparator();
    // The history slots run from 1 to kMenuItems and stay hidden until the recent list fills them.
    // Slot k is stored at historyItems_[k-1], but MenuHistoryClick gets k itself. For example,
    // "MenuHistory1" is stored at index 0 and calls MenuHistoryClick(1).
    for (int k = 1; k <= RecentFiles::kMenuItems; ++k) {
        const std::string name = "MenuHistory" + std::to_string(k);
        const std::string caption = std::to_string(k) + " history";
        QAction* item = AddMenuItem(file, name.c_str(), caption.c_str(), {}, nullptr);
        item->setVisible(false);
        historyItems_[static_cast<std::size_t>(k - 1)] = item;
        connect(item, &QAction::triggered, this, [this, k] { MenuHistoryClick(k); });
    }
    // The separator that closes the history block is hidden while the block is. It is filed in
    // actions_ so it can be found by name like the items.
    menuHistoryEnd_ = file->addSeparator();
    menuHistoryEnd_->setObjectName(QStringLiteral("MenuHistoryEnd"));
    menuHistoryEnd_->setVisible(false);
    actions_["MenuHistoryEnd"] = menuHistoryEnd_;
    // Exit only closes the window; closeEvent then leads to FormClose.
    connect(AddMenuItem(file, "MenuExit", "E&xit", Qt::CTRL | Qt::Key_Q, "Exit|End of program"),
            &QAction::triggered, this, &QWidget::close);

    // The Com menu is left empty here; CreateComMenuItems fills it later by looking it up as
    // "MenuCom".
    addMenu("MenuCom", "&Com", "Com|Set number of com ");

    QMenu* device = addMenu("MenuDevice", "&Device", nullptr);
    connect(AddMenuItem(device, "MenuRead", "&Read", Qt::Key_F7, "Read|Reading parameters from the unit"),
            &QAction::triggered, this, &TFormHlav::MenuReadClick);
    connect(AddMenuItem(device, "MenuVerify", "&Verify", Qt::Key_F8,
                        "Verify|Compare the set parameters with the parameters of the unit"),
            &QAction::triggered, this, &TFormHlav::MenuVerifyClick);
    connect(AddMenuItem(device, "MenuProgram", "&Program", Qt::Key_F9,
                        "Program|Programming the set parameters into the unit"),
            &QAction::triggered, this, &TFormHlav::MenuProgramClick);
    connect(AddMenuItem(device, "MenuReset", "R&eset", Qt::Key_F12, nullptr), &QAction::triggered, this,
            &TFormHlav::MenuResetClick);

    // Every Tools item except the tuning switch starts disabled.
    QMenu* tools = addMenu("MenuTools", "&Tools", nullptr);
    // The table operations act on the table controls of the parameter page; until a page provides
    // them the items stay disabled (the page connects and enables them).
    AddMenuItem(tools, "MenuToolsMinus", "&Minus ", Qt::Key_F4, nullptr)->setEnabled(false);
    AddMenuItem(tools, "MenuToolsPlus", "&Plus", Qt::Key_F5, nullptr)->setEnabled(false);
    AddMenuItem(tools, "MenuZpet", "&Undo", Qt::CTRL | Qt::Key_Z, nullptr)->setEnabled(false);
    AddMenuItem(tools, "MenuZnovu", "&Redo", Qt::CTRL | Qt::ALT | Qt::Key_Z, nullptr)->setEnabled(false);
    // A checkable item toggles its own check on trigger. The handler below sets it checked again,
    // so it always shows as on.
    QAction* ladeni = AddMenuItem(tools, "MenuLadeniOn", "&Tuning On-Off", Qt::Key_F6, nullptr);
    ladeni->setCheckable(true);
    ladeni->setChecked(true);
    // The item does nothing and keeps its check mark.
    connect(ladeni, &QAction::triggered, ladeni, [ladeni] { ladeni->setChecked(true); });
    AddMenuItem(tools, "MenuInterpol", "&Interpolation", Qt::CTRL | Qt::Key_I, nullptr)->setEnabled(false);

    // A QActionGroup is exclusive by default, so only one language shows as checked. The captions
    // array runs parallel to languages, and the loop bound of 3 matches both.
    QMenu* language = addMenu("MenuLanguage", "&Language", "Language|Set English, German or Czech");
    languageGroup_ = new QActionGroup(this);
    const std::pair<const char*, int> languages[] = {
        {"MenuEnglish", kLanguageEnglish}, {"MenuGerman", kLanguageGerman}, {"MenuCzech", kLanguageCzech}};
    const char* captions[] = {"&English", "&German - Deutsch", "&Czech - Česky"};
    for (std::size_t i = 0; i < 3; ++i) {
        // Only English has a hint, and its short part is empty.
        QAction* item = AddMenuItem(language, languages[i].first, captions[i], {},
                                    i == 0 ? "|Set English menu" : nullptr);
        item->setCheckable(true);
        languageGroup_->addAction(item);
        const int index = languages[i].second;
        // The language constant is captured rather than the loop position, so SetLanguage gets
        // kLanguageEnglish and the others no matter how they are ordered here.
        connect(item, &QAction::triggered, this, [this, index] { SetLanguage(index); });
    }

    QMenu* help = addMenu("MenuHelp", "&Help", "Help|Manual and program information");
    connect(AddMenuItem(help, "MenuContens", "&Contents...", Qt::Key_F1, nullptr), &QAction::triggered, this,
            &TFormHlav::MenuContensClick);
    connect(AddMenuItem(help, "MenuAbout", "&About...", {}, nullptr), &QAction::triggered, this,
            &TFormHlav::MenuAboutClick);
}

// Requires BuildMenus first, since menus_.at throws without "MenuCom". All kComMenuItems items are
// created hidden, with captions from CreateComMenu. Each item passes its 0-based slot to
// MenuCom1Click, unlike the 1-based history items. comMenu_ takes the created menu only after the
// actions exist.
void TFormHlav::CreateComMenuItems() {
    QMenu* menu = menus_.at("MenuCom");
    auto* group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    const ComMenu created = CreateComMenu();
    for (int i = 0; i < kComMenuItems; ++i) {
        auto* item =
            new QAction(QString::fromStdString(created.items[static_cast<std::size_t>(i)].caption), this);
        item->setObjectName(QStringLiteral("MenuComItem%1").arg(i));
        item->setVisible(false);
        menu->addAction(item);
        comItems_[static_cast<std::size_t>(i)] = item;
        connect(item, &QAction::triggered, this, [this, i] { MenuCom1Click(i); });
    }
    comMenu_ = created;
}

void TFormHlav::BuildToolBar() {
    toolBarBox_ = new QGroupBox(formClient_);
    toolBarBox_->setObjectName(QStringLiteral("GroupBoxToolBar"));
    toolBarBox_->setGeometry(layout::kToolBar);
    // One row per tool button: object name, icon and hint, in their left-to-right order.
    struct Speed {
        const char* name;
        ToolIcon icon;
        const char* hint;
    };
    const Speed speeds[] = {
        {"SpeedButtonNew", ToolIcon::New, "New|Set default parameters"},
        {"SpeedButtonOpen", ToolIcon::Open, "Open|Open file with parameters"},
        {"SpeedButtonSave", ToolIcon::Save, "Save|Save parameters to file"},
        {"SpeedButtonPrint", ToolIcon::Print, "Print|Print parameters"},
        {"SpeedButtonZpet", ToolIcon::Undo, "Undo"},
        {"SpeedButtonZnovu", ToolIcon::Redo, "Redo"},
    };
    // Buttons sit side by side, each kSpeedButtonSize wide, with an extra kToolBarGap before Undo.
    // For left L, size S and gap G, the positions are: New L, Open L+S, Save L+2S, Print L+3S,
    // Undo L+4S+G, Redo L+5S+G.
    int x = layout::kSpeedButtonLeft;
    for (const Speed& speed : speeds) {
        auto* button = new QToolButton(toolBarBox_);
        button->setObjectName(QString::fromLatin1(speed.name));
        button->setIcon(MakeToolIcon(speed.icon));
        // The icon is 7 pixels smaller than the button on each axis, which leaves a margin inside
        // the raised frame.
        button->setIconSize(QSize(layout::kSpeedButtonSize - 7, layout::kSpeedButtonSize - 7));
        button->setAutoRaise(true);
        // Like the Delphi-style speed buttons they mimic, these never take keyboard focus and are
        // reached only by mouse or menu.
        button->setFocusPolicy(Qt::NoFocus);
        if (speed.icon == ToolIcon::Undo) x += layout::kToolBarGap;
        button->setGeometry(x, layout::kSpeedButtonTop, layout::kSpeedButtonSize, layout::kSpeedButtonSize);
        SetHint(button, QString::fromUtf8(speed.hint));
        x += layout::kSpeedButtonSize;
        speedButtons_[speed.name] = button;
    }
    // Undo and Redo start disabled, like their Tools menu items.
    speedButtons_.at("SpeedButtonZpet")->setEnabled(false);
    speedButtons_.at("SpeedButtonZnovu")->setEnabled(false);
    connect(speedButtons_.at("SpeedButtonNew"), &QToolButton::clicked, this, &TFormHlav::MenuNewClick);
    // Ctrl held on Open or Save starts the dialog on the program folder's data.ign.
    connect(speedButtons_.at("SpeedButtonOpen"), &QToolButton::clicked, this,
            [this] { ChooseAndOpen(QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier)); });
    connect(speedButtons_.at("SpeedButtonSave"), &QToolButton::clicked, this,
            [this] { ChooseAndSave(QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier)); });
    connect(speedButtons_.at("SpeedButtonPrint"), &QToolButton::clicked, this, &TFormHlav::MenuPrintClick);

    // The device buttons are laid out by index: left = kDeviceButtonLeft + index ×
    // (kDeviceButtonWidth + 4). So Read is at the left edge, Verify one width plus 4 pixels
    // further, and Program two such steps in.
    auto makeButton = [&](const char* name, const char* caption, const char* hint, int index) {
        auto* button = new QPushButton(QString::fromUtf8(caption), toolBarBox_);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(layout::kDeviceButtonLeft + index * (layout::kDeviceButtonWidth + 4),
                            layout::kSpeedButtonTop, layout::kDeviceButtonWidth, layout::kDeviceButtonHeight);
        SetHint(button, QString::fromUtf8(hint));
        button->setEnabled(false); // until the unit is connected with the matching version
        return button;
    };
    buttonRead_ = makeButton("ButtonRead", "&Read", "Read|Reading parameters from the unit", 0);
    buttonVerify_ = makeButton("ButtonVerify", "&Verify",
                               "Verify|Compare the set parameters with the parameters of the unit", 1);
    buttonProgram_ =
        makeButton("ButtonProgram", "&Program", "Program|Programming the set parameters into the unit", 2);
    connect(buttonRead_, &QPushButton::clicked, this, &TFormHlav::MenuReadClick);
    connect(buttonVerify_, &QPushButton::clicked, this, &TFormHlav::MenuVerifyClick);
    connect(buttonProgram_, &QPushButton::clicked, this, &TFormHlav::MenuProgramClick);
    // The matching menu items start disabled with the buttons. at() throws unless BuildMenus has
    // run.
    for (const char* name : {"MenuRead", "MenuVerify", "MenuProgram"}) actions_.at(name)->setEnabled(false);
}

void TFormHlav::BuildFormControls() {
    pageControl1_ = new QTabWidget(formClient_);
    pageControl1_->setObjectName(QStringLiteral("PageControl1"));
    pageControl1_->setGeometry(layout::kPageControl);
    // The sheet is made without a parent; addTab reparents it into the tab widget, which then owns
    // it.
    tabSheetZavo_ = new QWidget();
    tabSheetZavo_->setObjectName(QStringLiteral("TabSheet_Zavo"));
    pageControl1_->addTab(tabSheetZavo_, QStringLiteral("Zavo"));

    checkBoxProgHned_ = new QCheckBox(QStringLiteral("Programming after change"), formClient_);
    checkBoxProgHned_->setObjectName(QStringLiteral("CheckBoxProgHned"));
    checkBoxProgHned_->setGeometry(layout::kCheckBoxProgHned);
    checkBoxZakazCteni_ = new QCheckBox(QStringLiteral("No Reading"), formClient_);
    checkBoxZakazCteni_->setObjectName(QStringLiteral("CheckBoxZakazCteni"));
    checkBoxZakazCteni_->setGeometry(layout::kCheckBoxZakazCteni);

    radioGroupIndi_ = new QGroupBox(QStringLiteral("Indicator view as"), formClient_);
    radioGroupIndi_->setObjectName(QStringLiteral("RadioGroupIndi"));
    radioGroupIndi_->setGeometry(layout::kRadioGroupIndi);
    // The two radio buttons sit 140 pixels apart, at x 10 and 150. Lambda starts checked.
    const char* indiItems[] = {"Lambda", "AFR"};
    for (std::size_t i = 0; i < indiItems_.size(); ++i) {
        auto* item = new QRadioButton(QString::fromLatin1(indiItems[i]), radioGroupIndi_);
        item->setObjectName(QStringLiteral("RadioGroupIndiItem%1").arg(i));
        item->setGeometry(10 + static_cast<int>(i) * 140, 20, 130, 18);
        item->setFocusPolicy(Qt::NoFocus); // radio groups are no tab stops
        indiItems_[i] = item;
    }
    indiItems_[0]->setChecked(true);

    groupBoxLambdaBar_ = new QGroupBox(QStringLiteral("Setting of Lambda & AFR bar graph"), formClient_);
    groupBoxLambdaBar_->setObjectName(QStringLiteral("GroupBoxLambdaBar"));
    groupBoxLambdaBar_->setGeometry(layout::kGroupBoxLambdaBar);
    // The four row labels take their tops from kLambdaBarLabelTops in row order. Their object
    // names are LabelLambdaBar0 to LabelLambdaBar3, and their texts are what NameBarGraphEditors
    // uses as the bar-graph editors' accessible names.
    const char* rows[] = {"Beginning", "1/3", "2/3", "Ending"};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromLatin1(rows[i]), groupBoxLambdaBar_);
        label->setObjectName(QStringLiteral("LabelLambdaBar%1").arg(i));
        label->setGeometry(layout::kLambdaBarLabelLeft, layout::kLambdaBarLabelTops[i], 60, 16);
    }
}

void TFormHlav::BuildStatusArea() {
    struct Line {
        const char* name;
        QRect place;
        const char* caption;
    };
    // The row order sets the status line numbers: statusLabels_[i] is line i+1, which ShowStatus
    // addresses as 1 to 5. The table has exactly as many rows as statusLabels_ has slots, so
    // reordering it moves texts to other lines.
    const Line lines[] = {
        {"LabelConnection", layout::kLabelConnection, ""},
        {"LabelResult", layout::kLabelResult, ""},
        {"LabelEeDataErr", layout::kLabelEeDataErr, "Programmed data error"},
        {"LabelState", layout::kLabelState, ""},
        {"LabelCongruence", layout::kLabelCongruence, ""},
    };
    for (std::size_t i = 0; i < statusLabels_.size(); ++i) {
        auto* label = new QLabel(QString::fromUtf8(lines[i].caption), formClient_);
        label->setObjectName(QString::fromLatin1(lines[i].name));
        label->setGeometry(lines[i].place);
        // Texts can come from a unit (its name) or a file: never read them as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        // Every status line starts hidden and is shown only when a status text is set for it.
        label->setVisible(false);
        statusLabels_[i] = label;
    }
    // The congruence line, at index kLineCongruence - 1, is bold. raise() puts it above any
    // sibling whose placement overlaps it.
    QFont bold = statusLabels_[kLineCongruence - 1]->font();
    bold.setBold(true);
    statusLabels_[kLineCongruence - 1]->setFont(bold);
    statusLabels_[kLineCongruence - 1]->raise();

    // The programming gauge stays hidden until UpdateGauge shows progress.
    gaugeProgram_ = new CGauge(formClient_);
    gaugeProgram_->setObjectName(QStringLiteral("CGaugeProgram"));
    gaugeProgram_->setGeometry(layout::kGaugeProgram);
    gaugeProgram_->setVisible(false);
}

void TFormHlav::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // No size grip is shown, which leaves the panel widths alone.
    bar->setSizeGripEnabled(false);
    // Panels 1 and 3 hold the fixed captions EXE and HEX and are right-aligned; panel 0 shows the
    // long part of hints.
    const char* fixedTexts[] = {"", "EXE", "", "HEX", ""};
    for (std::size_t i = 0; i < statusPanels_.size(); ++i) {
        auto* panel = new QLabel(QString::fromLatin1(fixedTexts[i]), bar);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i == 1 || i == 3) panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // With five panels, panels 0 to 3 get fixed widths from kPanelWidths. Panel 4 has stretch
        // 1 and a zero minimum, so it takes whatever width the bar has left.
        if (i + 1 < statusPanels_.size())
            panel->setFixedWidth(layout::kPanelWidths[i]);
        else
            panel->setMinimumWidth(0); // the last panel takes what is left
        bar->addPermanentWidget(panel, i + 1 < statusPanels_.size() ? 0 : 1);
        statusPanels_[i] = panel;
    }
}

} // namespace zavo
