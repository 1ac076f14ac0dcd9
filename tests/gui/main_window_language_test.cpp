// The apply-language routine over the menus, buttons, hints, status lines and the Com menu; the hint
// panel of the status bar.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "app/port_advice.h"
#include "gui_test_support.h"
#include "settings/language.h"
#include "settings/language_texts.h"
#include "settings/text_markup.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;
using test::Utf8;

// Finds the control by object name and reads the text it shows: a menu's title, an action's or
// button's text, a group box's title or a label's text. Any other named widget is taken to be a
// page of PageControl1 and gives its tab text. Menus, buttons, group boxes and labels are widgets
// too, so they must be tried before that last branch. A name that matches nothing returns
// "<missing name>", so the failed expectation prints the name.
QString CaptionOf(TFormHlav& form, std::string_view control) {
    const QString name = Utf8(control);
    if (auto* menu = form.findChild<QMenu*>(name)) return menu->title();
    if (auto* action = form.findChild<QAction*>(name)) return action->text();
    if (auto* button = form.findChild<QAbstractButton*>(name)) return button->text();
    // The title is compared after each "&&" becomes a single '&', so a title that doubles an
    // ampersand still matches the table's text with one.
    if (auto* group = form.findChild<QGroupBox*>(name))
        return group->title().replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (auto* label = form.findChild<QLabel*>(name)) return label->text();
    if (auto* page = form.findChild<QWidget*>(name)) {
        auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        return tabs->tabText(tabs->indexOf(page));
    }
    return QStringLiteral("<missing %1>").arg(name);
}

// A menu keeps its status tip on its menuAction(), not on the menu widget, so menus need their own
// branch before the plain widget lookup.
QString StatusTipOf(TFormHlav& form, std::string_view control) {
    const QString name = Utf8(control);
    if (auto* menu = form.findChild<QMenu*>(name)) return menu->menuAction()->statusTip();
    if (auto* action = form.findChild<QAction*>(name)) return action->statusTip();
    if (auto* widget = form.findChild<QWidget*>(name)) return widget->statusTip();
    return QStringLiteral("<missing %1>").arg(name);
}

TEST(MainWindowLanguage, EverySwitchReCaptionsEveryControlOfTheTables) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    // Czech comes twice, with English last, so switching back to a language already shown, and
    // back to English, must also re-caption every control, not just the first switch.
    for (const int language : {kLanguageCzech, kLanguageGerman, kLanguageCzech, kLanguageEnglish}) {
        form->SetLanguage(language);
        ASSERT_EQ(form->Language(), language);
        for (const ControlText& row : CaptionTable())
            EXPECT_EQ(CaptionOf(*form, row.control), Utf8(row.text.For(language)))
                << row.control << " in " << language;
        for (const ControlText& row : HintTable()) {
            const QString hint = Utf8(row.text.For(language));
            // section(sep, 1) takes everything after the first '|'. For example, "Save|Save
            // parameters to file" gives "Save parameters to file". A hint without '|' is expected
            // whole as the status tip.
            const QString longPart =
                hint.contains(QLatin1Char('|')) ? hint.section(QLatin1Char('|'), 1) : hint;
            EXPECT_EQ(StatusTipOf(*form, row.control), longPart) << row.control << " in " << language;
        }
    }
}

TEST(MainWindowLanguage, DeviceButtonsFollowTheirMenuItems) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    form->SetLanguage(kLanguageGerman);
    for (const auto& [menu, button] :
         {std::pair{"MenuRead", "ButtonRead"}, std::pair{"MenuVerify", "ButtonVerify"},
          std::pair{"MenuProgram", "ButtonProgram"}})
        EXPECT_EQ(form->findChild<QAction*>(QString::fromLatin1(menu))->text(),
                  form->findChild<QPushButton*>(QString::fromLatin1(button))->text());
    // A fixed German caption is checked too, because menu and button would also match if neither
    // had been translated.
    EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("ButtonProgram"))->text(),
              QStringLiteral("&Programmieren"));
}

TEST(MainWindowLanguage, ShownStatusLinesAreRedisplayedInTheNewLanguage) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    // The pairs of \x01 mark a fragment that ExpandText looks up in the language tables. With
    // English active, the label shows the text without the markers.
    form->ShowStatus(2, "\x01Verify\x01: OK", 10000, kNoColour, kColourButtonFace, 10);
    auto* result = form->findChild<QLabel*>(QStringLiteral("LabelResult"));
    auto* connection = form->findChild<QLabel*>(QStringLiteral("LabelConnection"));
    EXPECT_EQ(result->text(), QStringLiteral("Verify: OK"));
    for (const int language : {kLanguageCzech, kLanguageGerman}) {
        form->SetLanguage(language);
        EXPECT_EQ(result->text(), Utf8(ExpandText("\x01Verify\x01: OK", language)));
        // The connection line was never set by this test, yet its starting text must also be
        // expanded again in each new language.
        EXPECT_EQ(connection->text(), Utf8(ExpandText("\x01No connection\x01...", language)));
    }
    // German is active after the loop. A text that differs from the English one shows the
    // expansion really translated, rather than both sides staying English.
    EXPECT_NE(result->text(), QStringLiteral("Verify: OK")); // the tables do translate it
}

TEST(MainWindowLanguage, ComMenuFixedItemsAndCaptionFollowTheLanguage) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    // Items 0 and 1 are the fixed entries of the Com menu; their texts come from the language, not
    // from a port number.
    auto* offline = form->findChild<QAction*>(QStringLiteral("MenuComItem0"));
    auto* automatic = form->findChild<QAction*>(QStringLiteral("MenuComItem1"));
    EXPECT_EQ(offline->text(), QStringLiteral("COM &offline"));
    EXPECT_EQ(automatic->text(), QStringLiteral("COM &auto"));
    form->SetLanguage(kLanguageCzech);
    EXPECT_EQ(offline->text(), QStringLiteral("COM &odpojen"));
    EXPECT_EQ(automatic->text(), QStringLiteral("COM &automaticky"));
    // The window title keeps its exact padding in Czech as well.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("  ZAVO       "));
}

TEST(MainWindowLanguage, StatusTextsFromOutsideAreNeverRichText) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    // A foreign unit may call itself anything; its name reaches status line 1 as it is.
    form->ShowStatus(1, "<b>evil</b> <img src=x> HW:1 RS:2", 3000, kColourBlack, kColourRed, 10);
    auto* connection = form->findChild<QLabel*>(QStringLiteral("LabelConnection"));
    // With PlainText the label shows tags literally, so a unit's name can't change the formatting
    // or load an image.
    EXPECT_EQ(connection->textFormat(), Qt::PlainText);
    EXPECT_EQ(connection->text(), QStringLiteral("<b>evil</b> <img src=x> HW:1 RS:2"));
}

// The longest text line 1 shows - a port's trouble and the command that fixes it - stands there whole
// in every language (wrapped, never cut), without covering line 2; a short text takes one line again.
TEST(MainWindowLanguage, APortsTroubleAndItsFixStandWholeOnTheConnectionLine) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    // Events are processed before measuring, so the label's one-line height is the one the layout
    // gave it, not a height from before it was shown.
    form->resize(1280, 720);
    form->show();
    auto* connection = form->findChild<QLabel*>(QStringLiteral("LabelConnection"));
    auto* result = form->findChild<QLabel*>(QStringLiteral("LabelResult"));
    ASSERT_NE(connection, nullptr);
    ASSERT_NE(result, nullptr);
    QApplication::processEvents();
    const int oneLine = connection->height();
    PortDiagnosis trouble;
    trouble.cause = PortCause::NotInGroup;
    trouble.device = "/dev/ttyUSB0";
    trouble.group = "dialout";
    // The advice text is built once and shown unchanged in each language; the label expands it for
    // whichever language is active.
    const std::string advice = PortAdviceStatusText(33, trouble);
    for (const int language : {kLanguageEnglish, kLanguageGerman, kLanguageCzech}) {
        form->SetLanguage(language);
        form->ShowStatus(1, advice, 10000, kColourBlack, kColourRed, 10);
        QApplication::processEvents();
        const QString shown = connection->text();
        EXPECT_EQ(shown.toStdString(), ExpandText(advice, language));
        EXPECT_GT(connection->height(), oneLine) << language;
        // A label at least as tall as heightForWidth at its width shows every wrapped line of the
        // text.
        EXPECT_GE(connection->height(), connection->heightForWidth(connection->width())) << language;
        EXPECT_LE(connection->geometry().bottom(), result->geometry().top()) << language;
        EXPECT_EQ(connection->toolTip(), shown);
    }
    // A short text must shrink the label back to the height it had before the long text.
    form->ShowStatus(1, "ZAVO", 10000, kColourBlack, kColourRed, 10);
    QApplication::processEvents();
    EXPECT_EQ(connection->height(), oneLine);
}

TEST(MainWindowLanguage, StatusLinesExpireOnTheTimerTicks) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    auto* result = form->findChild<QLabel*>(QStringLiteral("LabelResult"));
    // Timer1Timer is called by hand, so expiry is counted in UI ticks rather than real time: 3000
    // ms over 60 ticks is 50 ms a tick.
    const int64_t start = form->session().uiTick();
    form->ShowStatus(2, "\x01Read\x01: OK", 3000, kNoColour, kColourButtonFace, 10);
    // Shown until the tick after the 60 ticks of 3 s have passed.
    while (form->session().uiTick() < start + 60) form->Timer1Timer();
    EXPECT_FALSE(result->isHidden());
    form->Timer1Timer();
    EXPECT_TRUE(result->isHidden());
}

// A status tip sent to the window lands on panel 0 of the status bar, and an empty tip clears it.
TEST(MainWindowLanguage, HintsReachPanelZero) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    auto* panel = form->findChild<QLabel*>(QStringLiteral("StatusBar1Panel0"));
    QStatusTipEvent tip(QStringLiteral("Save parameters to file"));
    QCoreApplication::sendEvent(form.get(), &tip);
    EXPECT_EQ(panel->text(), QStringLiteral("Save parameters to file"));
    QStatusTipEvent empty{QString()};
    QCoreApplication::sendEvent(form.get(), &empty);
    EXPECT_EQ(panel->text(), QString());
    // A menu item's hover sends its long hint.
    form->findChild<QAction*>(QStringLiteral("MenuSave"))->showStatusText(form.get());
    EXPECT_EQ(panel->text(), QStringLiteral("Save parameters to file"));
}

} // namespace
} // namespace zavo
