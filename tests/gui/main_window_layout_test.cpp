// The window's layout: it fits a 1280 x 720 screen with its status bar, no control sticks out or lies
// on another, and a larger window gives its room to the page and the dial.
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <vector>

#include "gui_test_support.h"
#include "monitor/gui/indi_image.h"

namespace zavo {
namespace {

using test::TempDir;

// The window's own controls (those with a name) that are shown, with their place in the window. Parts
// of a control (a tab widget's stack, a table's cells) are the control's own business.
struct Placed {
    QWidget* widget;
    QRect rect;
};
std::vector<Placed> ShownControls(QWidget& window) {
    std::vector<Placed> out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        out.push_back({w, QRect(w->mapTo(&window, QPoint(0, 0)), w->size())});
    }
    return out;
}

bool Contains(const QWidget* outer, const QWidget* inner) {
    for (const QWidget* w = inner; w != nullptr; w = w->parentWidget())
        if (w == outer) return true;
    return false;
}

void ShowAt(TFormHlav& form, QSize size) {
    form.setGeometry(QRect(QPoint(0, 0), size));
    form.show();
    ASSERT_TRUE(test::WaitFor([&] { return form.size() == size; }, 2000))
        << form.size().width() << "x" << form.size().height();
    test::WaitFor([] { return false; }, 100); // layouts settle, the dial redraws at its size
}

class MainWindowLayoutIn : public ::testing::TestWithParam<const char*> {};

TEST_P(MainWindowLayoutIn, FitsA1280By720ScreenWithoutOverlaps) {
    TempDir dir;
    auto form = test::MakeWindow(dir.path(), {GetParam()}, true);
    // The window can be as small as the screen (a title bar of up to 40 pixels included).
    EXPECT_LE(form->minimumSizeHint().width(), 1280);
    EXPECT_LE(form->minimumSizeHint().height(), 720 - 40);
    ShowAt(*form, QSize(1280, 690));
    // The monitor values, the state line and the test labels show up with the first blocks.
    ASSERT_TRUE(test::WaitFor(
        [&] { return form->findChild<QLabel*>(QStringLiteral("LabelMon1"))->isVisible(); }, 15000));
    test::WaitFor([] { return false; }, 300);

    const QRect window = form->rect();
    EXPECT_TRUE(form->statusBar()->isVisible());
    EXPECT_LE(form->statusBar()->geometry().bottom(), window.bottom());
    const std::vector<Placed> controls = ShownControls(*form);
    EXPECT_GT(controls.size(), 60u);
    for (const Placed& c : controls)
        EXPECT_TRUE(window.contains(c.rect))
            << c.widget->objectName().toStdString() << " at " << c.rect.x() << "," << c.rect.y() << " "
            << c.rect.width() << "x" << c.rect.height();
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Placed& a = controls[i];
            const Placed& b = controls[j];
            if (Contains(a.widget, b.widget) || Contains(b.widget, a.widget)) continue;
            EXPECT_FALSE(a.rect.intersects(b.rect))
                << a.widget->objectName().toStdString() << " and " << b.widget->objectName().toStdString();
        }

    // The comparison line stands beside the tool bar, above the page control's tabs.
    auto* pages = form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* congruence = form->findChild<QLabel*>(QStringLiteral("LabelCongruence"));
    const QRect tabs(pages->mapTo(form.get(), QPoint(0, 0)),
                     QSize(pages->width(), pages->tabBar()->height()));
    EXPECT_FALSE(QRect(congruence->mapTo(form.get(), QPoint(0, 0)), congruence->size()).intersects(tabs));
}

// The strip of live values keeps its room before the first block: the page does not jump when a
// unit starts sending (a window without a unit and one with values have the same page).
TEST(MainWindowLayout, ThePageDoesNotJumpWhenTheFirstValuesArrive) {
    TempDir quietDir;
    auto quiet = test::MakeWindow(quietDir.path());
    ShowAt(*quiet, QSize(1280, 690));
    TempDir liveDir;
    auto live = test::MakeWindow(liveDir.path(), {}, true);
    ShowAt(*live, QSize(1280, 690));
    ASSERT_TRUE(test::WaitFor(
        [&] { return live->findChild<QLabel*>(QStringLiteral("LabelMon1"))->isVisible(); }, 15000));
    test::WaitFor([] { return false; }, 100);
    EXPECT_FALSE(quiet->findChild<QLabel*>(QStringLiteral("LabelMon1"))->isVisible());
    const auto page = [](TFormHlav& form) {
        return form.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->geometry();
    };
    EXPECT_EQ(page(*quiet), page(*live));
}

// The same in each language: German and Czech texts are longer than the English ones.
INSTANTIATE_TEST_SUITE_P(Languages, MainWindowLayoutIn, ::testing::Values("ENGLISH", "DEUTSCH", "CESKY"));

TEST(MainWindowLayout, ALargerWindowGivesItsRoomToThePageAndTheDial) {
    TempDir dir;
    auto form = test::MakeWindow(dir.path(), {}, true);
    auto* pages = form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* dial = form->findChild<IndiImage*>(QStringLiteral("ImgIndi"));
    auto* table = form->findChild<QWidget*>(QStringLiteral("TabOutput1"));
    ASSERT_NE(table, nullptr);
    ShowAt(*form, QSize(1280, 690));
    const QSize page = pages->size();
    const int side = dial->DialSide();
    const QSize tableSize = table->size();
    ShowAt(*form, QSize(1920, 1050));
    EXPECT_GT(pages->width(), page.width() + 400);
    EXPECT_GT(pages->height(), page.height() + 250);
    EXPECT_GT(table->width(), tableSize.width());
    EXPECT_GT(table->height(), tableSize.height());
    EXPECT_GT(dial->DialSide(), side);
    EXPECT_GE(dial->DialSide(), 300);
    // The dial draws at its new size.
    EXPECT_EQ(dial->Picture().deviceIndependentSize().toSize(), QSize(dial->DialSide(), dial->DialSide()));
}

} // namespace
} // namespace zavo
