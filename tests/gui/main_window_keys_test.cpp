// Keys of the window in every language: each menu level and the window's own level (menu bar, push
// buttons, check boxes, radio buttons of the form and the parameter page) has unique mnemonics, every
// menu has one, the usual Ctrl keys stand beside the function keys without colliding, and a table
// control with the focus leaves Ctrl and Alt keys to the window. The German and Czech windows show no
// English text that has a translation.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "gui_test_support.h"
#include "settings/language.h"
#include "settings/language_texts.h"
#include "settings/text_tables.h"
#include "table/gui/t_tab.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

constexpr std::pair<int, const char*> kLanguages[] = {
    {kLanguageEnglish, "English"}, {kLanguageGerman, "German"}, {kLanguageCzech, "Czech"}};

// The underlined letter of a caption ('&' before it; "&&" is a plain '&'); a null QChar when none.
QChar Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Names of the captions that share a mnemonic, as "x: A, B".
std::vector<std::string> Duplicates(const std::vector<QString>& captions) {
    std::map<QChar, std::vector<QString>> byKey;
    for (const QString& caption : captions)
        if (const QChar key = Mnemonic(caption); !key.isNull()) byKey[key].push_back(caption);
    std::vector<std::string> found;
    for (const auto& [key, owners] : byKey) {
        if (owners.size() < 2) continue;
        std::string line = QString(key).toStdString() + ":";
        for (const QString& owner : owners) line += " \"" + owner.toStdString() + "\"";
        found.push_back(line);
    }
    return found;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

// The visible items of a menu that are no separators.
std::vector<QAction*> Items(const QMenu& menu) {
    std::vector<QAction*> items;
    for (QAction* action : menu.actions())
        if (action->isVisible() && !action->isSeparator()) items.push_back(action);
    return items;
}

bool IsComPortItem(const QAction& action) {
    return action.objectName().startsWith(QStringLiteral("MenuComItem")) &&
           action.objectName() != QStringLiteral("MenuComItem0") &&
           action.objectName() != QStringLiteral("MenuComItem1");
}

TEST(MainWindowKeys, EveryMenuLevelHasUniqueMnemonicsInEveryLanguage) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    // A recent file, so the history items take part.
    const std::string path = (dir.path() / "R&D.ign").string();
    ASSERT_TRUE(form->SaveFile(path));
    ASSERT_TRUE(form->SaveFile((dir.path() / "second.ign").string()));
    for (const auto& [language, name] : kLanguages) {
        SCOPED_TRACE(name);
        form->SetLanguage(language);
        int menusWalked = 0;
        std::vector<QMenu*> pending;
        for (QAction* title : form->menuBar()->actions())
            if (title->menu() != nullptr) pending.push_back(title->menu());
        while (!pending.empty()) {
            QMenu* menu = pending.back();
            pending.pop_back();
            ++menusWalked;
            std::vector<QString> captions;
            for (QAction* item : Items(*menu)) {
                if (item->menu() != nullptr) pending.push_back(item->menu());
                // Port items are numbered ("COM&33"): ports with the same first digit share it, and the
                // key steps through them; the fixed items must stay apart from every port.
                if (IsComPortItem(*item)) {
                    captions.push_back(item->text());
                    continue;
                }
                EXPECT_FALSE(Mnemonic(item->text()).isNull())
                    << menu->objectName().toStdString() << ": \"" << item->text().toStdString()
                    << "\" has no mnemonic";
                captions.push_back(item->text());
            }
            std::vector<std::string> duplicates = Duplicates(captions);
            if (menu->objectName() == QStringLiteral("MenuCom")) {
                // Only a clash with "COM auto" or "COM offline" counts here.
                const QChar fixed[] = {Mnemonic(captions.at(0)), Mnemonic(captions.at(1))};
                std::erase_if(duplicates, [&](const std::string& line) {
                    return line.front() != fixed[0].toLatin1() && line.front() != fixed[1].toLatin1();
                });
            }
            EXPECT_TRUE(duplicates.empty()) << menu->objectName().toStdString() << Join(duplicates);
        }
        EXPECT_EQ(menusWalked, 6);
    }
}

TEST(MainWindowKeys, TheWindowLevelHasUniqueMnemonicsAndEveryMenuOne) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    form->show();
    for (const auto& [language, name] : kLanguages) {
        SCOPED_TRACE(name);
        form->SetLanguage(language);
        // One level: Alt with a letter reaches the menu bar and every button of the form and the page.
        std::vector<QString> captions;
        for (QAction* title : form->menuBar()->actions()) {
            EXPECT_FALSE(Mnemonic(title->text()).isNull()) << "\"" << title->text().toStdString() << "\"";
            captions.push_back(title->text());
        }
        int buttons = 0;
        for (QAbstractButton* button : form->FormClient()->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(form.get())) continue;
            captions.push_back(button->text());
            ++buttons;
        }
        for (QGroupBox* group : form->FormClient()->findChildren<QGroupBox*>())
            if (group->isVisibleTo(form.get())) captions.push_back(group->title());
        for (QLabel* label : form->FormClient()->findChildren<QLabel*>())
            if (label->buddy() != nullptr && label->isVisibleTo(form.get()))
                captions.push_back(label->text());
        EXPECT_GT(buttons, 10); // the device buttons, the check boxes and the page's radio buttons
        const std::vector<std::string> duplicates = Duplicates(captions);
        EXPECT_TRUE(duplicates.empty()) << Join(duplicates);
    }
}

TEST(MainWindowKeys, CtrlKeysBesideTheFunctionKeysWithoutCollisions) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    const std::pair<const char*, std::vector<QKeySequence>> expected[] = {
        {"MenuOpen", {QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {"MenuSave", {QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {"MenuPrint", {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {"MenuExit", {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
    };
    for (const auto& [name, keys] : expected) {
        const QAction* action = form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->shortcuts(), QList<QKeySequence>(keys.begin(), keys.end())) << name;
    }
    // No key belongs to two actions of the window.
    std::map<QKeySequence, QString> owners;
    for (const QAction* action : form->findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            const auto [at, inserted] = owners.emplace(key, action->objectName());
            EXPECT_TRUE(inserted) << key.toString().toStdString() << ": " << at->second.toStdString()
                                  << " and " << action->objectName().toStdString();
        }
    }
    // A table with the focus takes its own keys (Ctrl+C, Ctrl+V, digits) but leaves the window's.
    auto* table = form->findChild<TTab*>(QStringLiteral("TabOutput1"));
    ASSERT_NE(table, nullptr);
    const std::pair<QKeyCombination, bool> keys[] = {
        {Qt::CTRL | Qt::Key_O, false}, {Qt::CTRL | Qt::Key_S, false},      {Qt::CTRL | Qt::Key_P, false},
        {Qt::CTRL | Qt::Key_Q, false}, {Qt::ALT | Qt::Key_S, false},       {Qt::ALT | Qt::Key_D, false},
        {Qt::CTRL | Qt::Key_C, true},  {Qt::NoModifier | Qt::Key_5, true},
    };
    for (const auto& [key, tableKeeps] : keys) {
        const QString text = key.keyboardModifiers() == Qt::NoModifier ? QStringLiteral("5") : QString();
        QKeyEvent override(QEvent::ShortcutOverride, key.key(), key.keyboardModifiers(), text);
        override.ignore();
        QCoreApplication::sendEvent(table, &override);
        EXPECT_EQ(override.isAccepted(), tableKeeps) << QKeySequence(key).toString().toStdString();
    }
}

// Every English text of the program that has a translation of its own in `language`.
std::set<QString> EnglishWithTranslation(int language) {
    std::set<QString> english;
    for (const CatalogueText& entry : LanguageTextCatalogue())
        if (entry.text.For(language) != entry.text.english) english.insert(test::Utf8(entry.text.english));
    for (int table = 1; table <= kTextTableCount; ++table) {
        const auto rows = TextTable(table);
        for (std::size_t row = 1; row < rows.size(); ++row) {
            const char* translated = rows[row].Column(language);
            if (translated != nullptr && std::string_view(translated) != rows[row].english &&
                *rows[row].english)
                english.insert(QString::fromUtf8(rows[row].english));
        }
    }
    return english;
}

QString Plain(QString caption) {
    caption.replace(QLatin1String("&&"), QLatin1String("\x01"));
    caption.remove(QLatin1Char('&'));
    return caption.replace(QLatin1Char('\x01'), QLatin1Char('&')).trimmed();
}

TEST(MainWindowKeys, GermanAndCzechWindowsShowNoEnglishText) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    form->show();
    for (const auto& [language, name] : kLanguages) {
        if (language == kLanguageEnglish) continue;
        SCOPED_TRACE(name);
        form->SetLanguage(language);
        const std::set<QString> english = EnglishWithTranslation(language);
        std::vector<QString> shown;
        for (const QAction* action : form->findChildren<QAction*>()) {
            shown.push_back(action->text());
            shown.push_back(action->toolTip());
            shown.push_back(action->statusTip());
        }
        for (const QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
            shown.push_back(button->text());
            shown.push_back(button->toolTip());
        }
        for (const QGroupBox* group : form->findChildren<QGroupBox*>()) shown.push_back(group->title());
        for (const QLabel* label : form->findChildren<QLabel*>()) shown.push_back(label->text());
        int checked = 0;
        for (const QString& text : shown) {
            if (text.isEmpty()) continue;
            ++checked;
            EXPECT_FALSE(english.contains(Plain(text))) << "English: \"" << text.toStdString() << "\"";
        }
        EXPECT_GT(checked, 100);
    }
}

} // namespace
} // namespace zavo
