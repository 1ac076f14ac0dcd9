// What a screen reader finds in the window: every control a user can operate has a name, in the
// window's language.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <gtest/gtest.h>

#include "gui_test_support.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    return a == nullptr ? QString() : a->text(QAccessible::Name);
}

// The operable controls that a screen reader would announce without a name.
QStringList Nameless(QWidget* root) {
    QStringList nameless;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isHidden() || qobject_cast<QTabBar*>(w) != nullptr) continue;
        if (qobject_cast<QAbstractButton*>(w) == nullptr && qobject_cast<QLineEdit*>(w) == nullptr &&
            qobject_cast<QComboBox*>(w) == nullptr)
            continue;
        if (qobject_cast<QLineEdit*>(w) != nullptr && qobject_cast<QComboBox*>(w->parentWidget()) != nullptr)
            continue; // an editable list's own edit is named by the list
        if (AccessibleName(w).trimmed().isEmpty())
            nameless << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                   : w->objectName());
    }
    return nameless;
}

TEST(MainWindowAccessibility, EveryControlHasANameInTheWindowsLanguage) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    form->show();
    EXPECT_TRUE(Nameless(form.get()).isEmpty())
        << Nameless(form.get()).join(QStringLiteral(", ")).toStdString();

    auto name = [&](const char* object) {
        return AccessibleName(form->findChild<QWidget*>(QLatin1String(object))).toStdString();
    };
    EXPECT_EQ(name("EditLambdaBar0"), "Beginning λ");
    EXPECT_EQ(name("EditAFRBar3"), "Ending AFR");
    EXPECT_NE(name("SpeedButtonOpen").find("Open"), std::string::npos); // its hint
    // The two output tables hold sheets of the same name; a screen reader tells them apart, and reads
    // a value without a unit without a trailing space.
    EXPECT_EQ(name("TabOutput1"), "Output 1: Lambda sensor");
    EXPECT_EQ(name("TabOutput2"), "Output 2: Lambda sensor");
    QAccessibleInterface* table =
        QAccessible::queryAccessibleInterface(form->findChild<QWidget*>(QStringLiteral("TabOutput1")));
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->cellAt(0, 0)->text(QAccessible::Name).toStdString(), "10");
    form->SetLanguage(1);
    EXPECT_EQ(name("EditLambdaBar0"), "Beginn λ");
    EXPECT_EQ(name("EditAFRBar3"), "Ende AFR");
    EXPECT_TRUE(Nameless(form.get()).isEmpty())
        << Nameless(form.get()).join(QStringLiteral(", ")).toStdString();
}

} // namespace
} // namespace zavo
