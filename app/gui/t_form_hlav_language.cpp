// The apply-language routine: message texts, captions and hints of the menus and buttons, then the
// window caption, the texts of the form's controls and parts, and the status lines.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>

#include "app/gui/hint_text.h"
#include "app/gui/t_form_hlav.h"
#include "settings/language.h"

namespace zavo {

namespace {

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Menus and the device buttons belong to step 2; the other controls of the tables to step 3.
bool IsMenuOrButton(std::string_view control) {
    return control.starts_with("Menu") || control.starts_with("Button") || control.starts_with("SpeedButton");
}

} // namespace

void TFormHlav::ApplyLanguage() {
    // Step 1: the message texts.
    texts_ = BuildMessageTexts(language_);
    // Step 2: captions and hints of the main menu and the tool-bar buttons.
    for (const ControlText& row : CaptionTable()) {
        if (!IsMenuOrButton(row.control)) continue;
        const QString text = Utf8(row.text.For(language_));
        const std::string name(row.control);
        if (const auto menu = menus_.find(name); menu != menus_.end()) {
            menu->second->setTitle(text);
        } else if (const auto action = actions_.find(name); action != actions_.end()) {
            action->second->setText(text);
        } else if (auto* button = formClient_->findChild<QAbstractButton*>(Utf8(row.control))) {
            button->setText(text);
        }
    }
    for (const ControlText& row : HintTable()) {
        const QString hint = Utf8(row.text.For(language_));
        const std::string name(row.control);
        QAction* action = nullptr;
        if (const auto menu = menus_.find(name); menu != menus_.end())
            action = menu->second->menuAction();
        else if (const auto item = actions_.find(name); item != actions_.end())
            action = item->second;
        if (action != nullptr) {
            action->setToolTip(ShortHint(hint));
            action->setStatusTip(LongHint(hint));
        } else if (auto* widget = formClient_->findChild<QWidget*>(Utf8(row.control))) {
            widget->setToolTip(ShortHint(hint));
            widget->setStatusTip(LongHint(hint));
            widget->setAccessibleName(ShortHint(hint));
            widget->setAccessibleDescription(LongHint(hint));
        }
    }
    const char* languageItem = language_ == kLanguageGerman  ? "MenuGerman"
                               : language_ == kLanguageCzech ? "MenuCzech"
                                                             : "MenuEnglish";
    actions_.at(languageItem)->setChecked(true);
    // Step 3.
    ApplyLanguageStep3();
    // The Com menu's first two items are message texts.
    RebuildComMenu();
}

void TFormHlav::ApplyLanguageStep3() {
    // 1. The window caption.
    UpdateCaption();
    // 2. Check boxes, radio group, page tab, bar-graph group and its labels.
    for (const ControlText& row : CaptionTable()) {
        if (IsMenuOrButton(row.control)) continue;
        const QString name = Utf8(row.control);
        QString text = Utf8(row.text.For(language_));
        if (name == QLatin1String("TabSheet_Zavo")) {
            pageControl1_->setTabText(pageControl1_->indexOf(tabSheetZavo_), text);
        } else if (auto* group = formClient_->findChild<QGroupBox*>(name)) {
            // A group box reads '&' as a mnemonic; its captions mean the character.
            group->setTitle(text.replace(QLatin1Char('&'), QLatin1String("&&")));
        } else if (auto* button = formClient_->findChild<QAbstractButton*>(name)) {
            button->setText(text);
        } else if (auto* label = formClient_->findChild<QLabel*>(name)) {
            label->setText(text);
        }
    }
    NameBarGraphEditors();
    const PageTexts page = GetPageTexts(language_);
    for (std::size_t i = 0; i < indiItems_.size(); ++i) indiItems_[i]->setText(Utf8(page.indicatorItems[i]));
    // 3. The texts of the parameter page (and of the other parts).
    for (auto& part : parts_) part->ApplyLanguage(*this);
    // 4. The status lines in the new language.
    RefreshStatusLabels(true);
}

void TFormHlav::NameBarGraphEditors() {
    // The eight editors have no label of their own: a screen reader names each by its row and column
    // ("Beginning λ", "Ending AFR").
    for (int row = 0; row < 4; ++row) {
        const auto* label = formClient_->findChild<QLabel*>(QStringLiteral("LabelLambdaBar%1").arg(row));
        if (label == nullptr) continue;
        const QString rowText = label->text();
        const std::pair<QString, QString> columns[] = {
            {QStringLiteral("EditLambdaBar%1"), QStringLiteral(" λ")},
            {QStringLiteral("EditAFRBar%1"), QStringLiteral(" AFR")}};
        for (const auto& [editName, unit] : columns) {
            const QString name = rowText + unit;
            if (auto* edit = formClient_->findChild<QWidget*>(editName.arg(row)))
                edit->setAccessibleName(name);
            if (auto* upDown = formClient_->findChild<QWidget*>(editName.arg(row) + QStringLiteral("UpDown")))
                upDown->setAccessibleName(name);
        }
    }
}

void TFormHlav::SetLanguage(int language) {
    if (!IsActiveLanguage(language)) return;
    language_ = language;
    ApplyLanguage();
    for (auto& part : parts_) part->Refresh(*this);
}

void TFormHlav::SetCaption(const std::string& text) {
    setWindowTitle(QString::fromStdString(text));
}

void TFormHlav::UpdateCaption() {
    SetCaption(Released() ? BootloaderCaption(currentFile_, language_) : WindowCaption(currentFile_));
}

} // namespace zavo
