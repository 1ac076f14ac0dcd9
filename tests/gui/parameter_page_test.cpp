// The parameter page in the running window: fuel and coefficient, an output switched between lambda
// and AFR, the CAN controls, the filters' "OFF", Vdd and Vref while unknown, the captions of the three
// languages fitting their places, and edits reaching the simulated unit.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "params/gui/param_page_view.h"
#include "settings/language.h"
#include "settings/test_mode.h"
#include "sim/demo_port.h"
#include "table/format_value.h"
#include "table/gui/t_tab.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

// Generous limits for connecting to the simulated unit and for a programming to finish.
constexpr int kConnectTimeoutMs = 15000;
constexpr int kProgrammingTimeoutMs = 15000;
// After the expected count is reached, ProgrammedExactly waits this long more, so a second,
// unwanted programming in that time is caught.
constexpr int kQuietMs = 600;

class ParameterPage : public ::testing::Test {
  protected:
    // With testMode the marker file is written before the window is built so the window starts in
    // test mode; demo gives the window its simulated unit, which Programmings and UnitFlashWord
    // require. The window is made active so focus and shortcut keys behave as for a user.
    void Open(bool testMode = false, bool demo = false) {
        if (testMode) test::WriteText(dir.path() / "test_talvik.txt", std::string(kDefaultTestModeWord));
        form = MakeWindow(dir.path(), {}, demo);
        form->show();
        QApplication::setActiveWindow(form.get());
    }

    // Uses EXPECT, not ASSERT: a missing widget is reported with its name and the call returns
    // null.
    template <typename T> T* Find(const QString& name) {
        T* found = form->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(QLatin1String(name)); }
    QWidget* Widget(const char* name) { return Find<QWidget>(QLatin1String(name)); }
    // Visibility relative to the page sheet, so the answer does not depend on whether the page is
    // the tab being shown.
    bool Shown(const char* name) { return Widget(name)->isVisibleTo(form->PageSheet()); }

    // A pick from a drop-down list, as the mouse makes it: the item, then the list's activation.
    void Pick(const char* list, int index) {
        auto* combo = Find<QComboBox>(QLatin1String(list));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    void Click(const char* button) { Find<QAbstractButton>(QLatin1String(button))->click(); }
    // selectAll makes the typed text replace the old value; Return is what commits it.
    void TypeAndEnter(const char* edit, const QString& text) {
        QLineEdit* e = Edit(edit);
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }

    const ParamImage& Image() { return form->session().buffers().image; }
    ParamPageView* View() { return form->PageSheet()->findChild<ParamPageView*>(); }
    // What output 2's table shows in its input column.
    std::vector<std::string> Output2Axis() {
        // Formats output 2's six input points with the axis's own scale, the same text the table
        // shows.
        const CSheet* sheet = View()->table(PageCurve::Output2).core->Shown();
        std::vector<std::string> shown;
        for (int j = 0; j < 6; ++j)
            shown.push_back(FormatValue(sheet->y.Value(j), sheet->y.scale, "", false));
        return shown;
    }

    // The simulated unit.
    int Programmings() {
        return form->session().session().demoUnit()->With(
            [](SimUnit& u) { return int{u.programmingCount()}; });
    }
    bool Idle() { return !form->session().session().sequencer().Busy(); }
    // Waits for at least `count` programmings with the sequencer idle, then stays quiet for
    // kQuietMs and demands exactly `count`; one extra programming fails the check.
    bool ProgrammedExactly(int count) {
        test::WaitFor([&] { return Programmings() >= count && Idle(); }, kProgrammingTimeoutMs);
        QTest::qWait(kQuietMs);
        return Programmings() == count && Idle();
    }
    uint16_t UnitFlashWord(int offset) {
        return form->session().session().demoUnit()->With(
            [offset](SimUnit& u) { return ImageWord(u.memory().flash(), offset); });
    }
    // The Program button turns enabled once the unit is reachable; the test stops if that takes
    // longer than kConnectTimeoutMs.
    void WaitForUnit() {
        ASSERT_TRUE(
            test::WaitFor([&] { return Find<QPushButton>(QStringLiteral("ButtonProgram"))->isEnabled(); },
                          kConnectTimeoutMs));
    }

    TempDir dir;
    std::unique_ptr<TFormHlav> form;
};

// The coefficient is held in hundredths: diesel (index 4) stores 1450 and locks the box, "Option"
// (index 0) keeps 14.5 but unlocks it, and a typed "12,3" becomes 1230.
TEST_F(ParameterPage, DieselSetsItsRatioAndLocksTheCoefficientOptionUnlocksAndKeepsIt) {
    Open();
    QLineEdit* coefficient = Edit("EditAfrCoef");
    EXPECT_EQ(coefficient->text(), QStringLiteral("14.7"));
    EXPECT_FALSE(coefficient->isEnabled()); // petrol
    Pick("ComboBoxFuelType", 4);
    EXPECT_EQ(coefficient->text(), QStringLiteral("14.5"));
    EXPECT_FALSE(coefficient->isEnabled());
    EXPECT_FALSE(Widget("EditAfrCoefUpDown")->isEnabled());
    EXPECT_EQ(FieldValue(Image(), FieldId::FuelType), 4);
    EXPECT_EQ(FieldValue(Image(), FieldId::AfrCoef), 1450);
    // The choice was committed: one step to undo.
    EXPECT_TRUE(Find<QAction>(QStringLiteral("MenuZpet"))->isEnabled());

    Pick("ComboBoxFuelType", 0);
    EXPECT_EQ(coefficient->text(), QStringLiteral("14.5"));
    EXPECT_TRUE(coefficient->isEnabled());
    TypeAndEnter("EditAfrCoef", QStringLiteral("12,3"));
    EXPECT_EQ(FieldValue(Image(), FieldId::AfrCoef), 1230);
}

// Switching to AFR multiplies each point by 14.7: 2.1 × 14.7 = 30.87 shows as 30.9, and back in
// lambda 30.9 / 14.7 gives 2.102 (stored 2102), so the round trip does not bring the defaults
// back; only the two undos do.
TEST_F(ParameterPage, Output2SwitchedToAfrAndBackConvertsItsTable) {
    Open();
    EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("RadioButtonLambda2"))->isChecked());
    EXPECT_EQ(Output2Axis(), (std::vector<std::string>{"0.65", "0.84", "0.92", "1.01", "1.18", "2.1"}));
    Click("RadioButtonAFR2");
    EXPECT_EQ(Output2Axis(), (std::vector<std::string>{"9.6", "12.4", "13.6", "14.9", "17.4", "30.9"}));
    EXPECT_EQ(View()->table(PageCurve::Output2).core->Shown()->y.name.View(), "AFR");
    EXPECT_EQ(FieldValue(Image(), FieldId::OutMode, 1), kOutModeAfr);
    Click("RadioButtonLambda2");
    EXPECT_EQ(Output2Axis(),
              (std::vector<std::string>{"0.653", "0.843", "0.925", "1.013", "1.183", "2.102"}));
    EXPECT_EQ(View()->table(PageCurve::Output2).core->Shown()->y.name.View(), "Lambda");
    EXPECT_EQ(FieldValue(Image(), FieldId::OutAxis1, 5), 2102);
    // Each switch is one undo step; two undos bring the defaults back.
    Find<QAction>(QStringLiteral("MenuZpet"))->trigger();
    Find<QAction>(QStringLiteral("MenuZpet"))->trigger();
    EXPECT_EQ(Output2Axis(), (std::vector<std::string>{"0.65", "0.84", "0.92", "1.01", "1.18", "2.1"}));
    EXPECT_FALSE(Find<QAction>(QStringLiteral("MenuZpet"))->isEnabled());
}

TEST_F(ParameterPage, ACanTypeShowsOnlyItsControls) {
    Open();
    // For each CAN type, which of the identifier, ECU address and speed controls are shown; the
    // filter is shown for every type.
    struct Case {
        const char* button;
        bool id, ecu, speed;
    };
    const Case cases[] = {{"RadioButtonCanMarvolan", true, false, true},
                          {"RadioButtonCanJ1939", false, true, true},
                          {"RadioButtonCanProprietal", false, false, true},
                          {"RadioButtonCanNone", false, false, false}};
    for (const Case& c : cases) {
        Click(c.button);
        EXPECT_EQ(Shown("EditCanId"), c.id) << c.button;
        EXPECT_EQ(Shown("EditCanIdUpDown"), c.id) << c.button;
        EXPECT_EQ(Shown("LabelCanId"), c.id) << c.button;
        EXPECT_EQ(Shown("EditCanEcu"), c.ecu) << c.button;
        EXPECT_EQ(Shown("LabelCanEcu"), c.ecu) << c.button;
        EXPECT_EQ(Shown("ComboBoxCanSpeed"), c.speed) << c.button;
        EXPECT_EQ(Shown("LabelCanSpeed"), c.speed) << c.button;
        EXPECT_TRUE(Shown("EditCanFlt")) << c.button;
        EXPECT_TRUE(Shown("LabelCanFlt")) << c.button;
    }
    Click("RadioButtonCanMarvolan");
    // 2047 is the largest identifier that fits in 11 bits, shown in the label as 0x7FF.
    EXPECT_EQ(Find<QLabel>(QStringLiteral("LabelCanId"))->text(), QStringLiteral("CAN ID = 0x322"));
    TypeAndEnter("EditCanId", QStringLiteral("2047"));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("LabelCanId"))->text(), QStringLiteral("CAN ID = 0x7FF"));
    Pick("ComboBoxCanSpeed", 1);
    EXPECT_EQ(FieldValue(Image(), FieldId::CanSpeed), 1);
}

// A filter byte of 0 shows as "OFF"; the byte is the typed value in tens, so "70" stores 7. A
// typed "0" is left as typed until the next tick turns it into "OFF" and stores 0.
TEST_F(ParameterPage, FiltersShowOffForZeroAndATypedZeroTurnsIntoOffOnTheNextTick) {
    Open();
    for (const char* filter : {"EditOutFlt1", "EditOutFlt2", "EditCanFlt"})
        EXPECT_EQ(Edit(filter)->text(), QStringLiteral("OFF")) << filter;
    TypeAndEnter("EditOutFlt2", QStringLiteral("70"));
    EXPECT_EQ(FieldValue(Image(), FieldId::OutFlt, 1), 7);
    EXPECT_EQ(Edit("EditOutFlt2")->text(), QStringLiteral("70"));
    // "0" typed, nothing committed yet: the next tick turns it into "OFF" and the byte into 0.
    QLineEdit* filter = Edit("EditOutFlt2");
    filter->selectAll();
    QTest::keyClicks(filter, QStringLiteral("0"));
    EXPECT_EQ(filter->text(), QStringLiteral("0"));
    form->Timer1Timer();
    EXPECT_EQ(filter->text(), QStringLiteral("OFF"));
    EXPECT_EQ(FieldValue(Image(), FieldId::OutFlt, 1), 0);
}

// The word for a filter at 0 follows the language; it is only shown, so the stored byte and the
// saved file stay the same in every language, and what the user typed is never replaced.
TEST_F(ParameterPage, FiltersSayOffInTheWindowsLanguageAndTheFileStaysTheSame) {
    Open();
    TypeAndEnter("EditOutFlt2", QStringLiteral("70"));
    // The word for a filter at 0 in each language; English comes last so the other two files are
    // compared against it.
    const struct {
        int language;
        QString off;
    } cases[] = {{kLanguageGerman, QStringLiteral("AUS")},
                 {kLanguageCzech, QStringLiteral("VYP")},
                 {kLanguageEnglish, QStringLiteral("OFF")}};
    std::string englishFile;
    std::vector<std::string> files;
    for (const auto& c : cases) {
        form->SetLanguage(c.language);
        form->Timer1Timer();
        EXPECT_EQ(Edit("EditOutFlt1")->text(), c.off) << c.language;
        EXPECT_EQ(Edit("EditCanFlt")->text(), c.off) << c.language;
        EXPECT_EQ(Edit("EditOutFlt2")->text(), QStringLiteral("70")) << c.language;
        EXPECT_EQ(FieldValue(Image(), FieldId::OutFlt, 0), 0);
        EXPECT_EQ(FieldValue(Image(), FieldId::CanFlt), 0);
        // One file per language; equal contents show that the shown word never reaches the stored
        // bytes.
        const std::string path = (dir.path() / ("filters-" + std::to_string(c.language) + ".ign")).string();
        ASSERT_TRUE(form->SaveFile(path));
        files.push_back(test::ReadText(path));
    }
    EXPECT_EQ(files[0], files[2]);
    EXPECT_EQ(files[1], files[2]);
    // A typed 0 turns into the language's word on the next tick.
    form->SetLanguage(kLanguageCzech);
    QLineEdit* filter = Edit("EditOutFlt2");
    filter->selectAll();
    QTest::keyClicks(filter, QStringLiteral("0"));
    form->Timer1Timer();
    EXPECT_EQ(filter->text(), QStringLiteral("VYP"));
    EXPECT_EQ(FieldValue(Image(), FieldId::OutFlt, 1), 0);
}

// The image holds 4990 and 2450, yet the fields show only "?" and cannot be edited; committing
// another field leaves both words as they were, though "5000" was left in the Vdd box.
TEST_F(ParameterPage, VddAndVrefShowQuestionMarksWhileUnknownAndAreNotReadBack) {
    Open(true);
    ASSERT_TRUE(form->TestMode());
    ParamImage& image = form->session().buffers().image;
    image.SetWord(kVddOffset, 4990);
    image.SetWord(kVrefOffset, 2450);
    for (const char* name : {"EditVdd", "EditVref"}) {
        EXPECT_TRUE(Shown(name)) << name;
        EXPECT_EQ(Edit(name)->text(), QStringLiteral("?")) << name;
        EXPECT_FALSE(Edit(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(Shown("LabelVdd"));
    // Whatever gets into the fields is "?" again on the next tick.
    Edit("EditVdd")->setText(QStringLiteral("5000"));
    form->Timer1Timer();
    EXPECT_EQ(Edit("EditVdd")->text(), QStringLiteral("?"));
    // A commit reads the page back without touching them.
    Edit("EditVdd")->setText(QStringLiteral("5000"));
    TypeAndEnter("EditOutInit2", QStringLiteral("1.7"));
    EXPECT_EQ(FieldValue(Image(), FieldId::OutInit, 1), 1700);
    EXPECT_EQ(Image().Word(kVddOffset), 4990);
    EXPECT_EQ(Image().Word(kVrefOffset), 2450);
}

TEST_F(ParameterPage, VddAndVrefAreHiddenOutsideTestMode) {
    Open();
    for (const char* name :
         {"EditVdd", "EditVddUpDown", "LabelVdd", "EditVref", "EditVrefUpDown", "LabelVref"})
        EXPECT_FALSE(Shown(name)) << name;
}

// Every shown control of `parent` lies inside it (below a group box's title) and overlaps no other.
void ExpectNothingClippedOrOverlapping(QWidget* parent, const std::string& where) {
    // Only direct children that would be visible with the parent are checked; controls hidden for
    // the current CAN type do not count.
    std::vector<QWidget*> shown;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(parent)) shown.push_back(child);
    QRect room = parent->rect();
    // In a group box the room starts below the title, so a control over the title counts as
    // sticking out.
    if (auto* group = qobject_cast<QGroupBox*>(parent)) room.setTop(group->contentsRect().top());
    for (QWidget* child : shown) {
        QRect needed = child->geometry();
        // A label needs the room of its whole text.
        if (auto* label = qobject_cast<QLabel*>(child)) needed.setWidth(label->sizeHint().width());
        EXPECT_TRUE(room.contains(needed)) << where << ": " << child->objectName().toStdString()
                                           << " sticks out of " << parent->objectName().toStdString();
        if (auto* label = qobject_cast<QLabel*>(child)) {
            EXPECT_GE(label->width(), label->sizeHint().width())
                << where << ": " << child->objectName().toStdString() << " cuts its text";
        }
        // The name order makes each pair be checked once, and a label counts with the full width
        // of its text in both roles.
        for (QWidget* other : shown)
            if (other != child && other->objectName() < child->objectName()) {
                QRect a = child->geometry();
                if (auto* label = qobject_cast<QLabel*>(child)) a.setWidth(label->sizeHint().width());
                QRect b = other->geometry();
                if (auto* label = qobject_cast<QLabel*>(other)) b.setWidth(label->sizeHint().width());
                EXPECT_FALSE(a.intersects(b)) << where << ": " << child->objectName().toStdString()
                                              << " overlaps " << other->objectName().toStdString();
            }
    }
}

// Methanol is picked first so that the choice has to survive every language switch (checked at
// 701) while the captions change.
TEST_F(ParameterPage, CaptionsOfEveryLanguageFitWithoutOverlapping) {
    Open(true);
    struct Expected {
        int language;
        const char* fuelBox;
        const char* option;
        const char* coefficient;
        const char* output;
        const char* correction;
    };
    const Expected languages[] = {
        {kLanguageGerman, "Kraftstoff", "Wählbar", "Stöchiometrisch Lambda-AFR", "Ausgang 1",
         "Korrektur-Poti benutzen"},
        {kLanguageCzech, "Palivo", "Volitelně", "Stechiometrický Lambda-AFR", "Výstup 1",
         "Použití korekčního pot."},
        {kLanguageEnglish, "Fuel", "Option", "Stoichiometric Lambda-AFR", "Output 1", "Use correction poti"},
    };
    Pick("ComboBoxFuelType", 3);
    for (const Expected& e : languages) {
        form->SetLanguage(e.language);
        const std::string where = "language " + std::to_string(e.language);
        EXPECT_EQ(Find<QGroupBox>(QStringLiteral("GroupBoxFuel"))->title(), test::Utf8(e.fuelBox)) << where;
        auto* fuel = Find<QComboBox>(QStringLiteral("ComboBoxFuelType"));
        EXPECT_EQ(fuel->itemText(0), test::Utf8(e.option)) << where;
        EXPECT_EQ(fuel->currentIndex(), 3) << where; // the choice stays
        EXPECT_EQ(Find<QLabel>(QStringLiteral("LabelAfrCoef"))->text(), test::Utf8(e.coefficient)) << where;
        EXPECT_EQ(Find<QGroupBox>(QStringLiteral("GroupBoxOutput1"))->title(), test::Utf8(e.output)) << where;
        EXPECT_EQ(Find<QGroupBox>(QStringLiteral("RadioGroupCorMode"))->title(), test::Utf8(e.correction))
            << where;
        // The tables take the language at once, before their next tick.
        for (const PageCurve curve : {PageCurve::Output1, PageCurve::Output2, PageCurve::Correction})
            EXPECT_EQ(View()->table(curve).core->language, e.language) << where;
        // With each CAN type, so that the identifier and the ECU address are both looked at.
        for (const char* can : {"RadioButtonCanMarvolan", "RadioButtonCanJ1939"}) {
            Click(can);
            ExpectNothingClippedOrOverlapping(form->PageSheet(), where);
            for (QGroupBox* group : form->PageSheet()->findChildren<QGroupBox*>())
                ExpectNothingClippedOrOverlapping(group, where);
        }
    }
}

TEST_F(ParameterPage, EveryControlHasANameForTestsAndAssistiveTechnology) {
    Open(true);
    for (QWidget* w : form->PageSheet()->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w);
        // Controls inside a button are part of that button and are skipped.
        if (!control || qobject_cast<QAbstractButton*>(w->parentWidget()) != nullptr) continue;
        // The arrows of an up/down are named by the up/down itself.
        if (w->parentWidget() != nullptr &&
            w->parentWidget()->objectName().endsWith(QStringLiteral("UpDown")))
            continue;
        // Every remaining control needs an object name, and either an accessible name or its own
        // visible text (a button's text or a group's title).
        EXPECT_FALSE(w->objectName().isEmpty()) << w->metaObject()->className();
        const auto* button = qobject_cast<QAbstractButton*>(w);
        const auto* group = qobject_cast<QGroupBox*>(w);
        const bool named = !w->accessibleName().isEmpty() || (button && !button->text().isEmpty()) ||
                           (group && !group->title().isEmpty());
        EXPECT_TRUE(named) << w->objectName().toStdString();
    }
    EXPECT_EQ(Edit("EditOutInit2")->accessibleName(), QStringLiteral("Output 2: Initial [V]"));
    form->SetLanguage(kLanguageCzech);
    EXPECT_EQ(Edit("EditOutInit2")->accessibleName(), QStringLiteral("Výstup 2: Výchozí [V]"));
}

// Offset 68 holds the first output's initial voltage in thousandths (4,2 → 4200) and offset 16 the
// AFR coefficient in hundredths; each commit and each undo programs the unit exactly once, and the
// two undos restore 14.70 with petrol selected, then 2.500 V.
TEST_F(ParameterPage, ATypedValueReachesTheUnitsFlashOnceAndUndoRestoresPageAndUnit) {
    Open(false, true);
    WaitForUnit();
    Find<QCheckBox>(QStringLiteral("CheckBoxProgHned"))->click();
    const int before = Programmings();
    TypeAndEnter("EditOutInit1", QStringLiteral("4,2"));
    ASSERT_TRUE(ProgrammedExactly(before + 1)) << Programmings() - before;
    EXPECT_EQ(UnitFlashWord(68), 4200);

    // A choice in a list: one commit, one programming.
    Pick("ComboBoxFuelType", 4);
    ASSERT_TRUE(ProgrammedExactly(before + 2)) << Programmings() - before;
    EXPECT_EQ(UnitFlashWord(16), 1450);

    Find<QAction>(QStringLiteral("MenuZpet"))->trigger();
    ASSERT_TRUE(ProgrammedExactly(before + 3)) << Programmings() - before;
    EXPECT_EQ(UnitFlashWord(16), 1470);
    EXPECT_EQ(Find<QComboBox>(QStringLiteral("ComboBoxFuelType"))->currentIndex(), 1);
    Find<QAction>(QStringLiteral("MenuZpet"))->trigger();
    ASSERT_TRUE(ProgrammedExactly(before + 4)) << Programmings() - before;
    EXPECT_EQ(UnitFlashWord(68), 2500);
    EXPECT_EQ(Edit("EditOutInit1")->text(), QStringLiteral("2.5"));
}

// The centre of an item of a page table (column -1: the input points).
QPoint ItemCentre(const TTab* tab, int column, int row) {
    const ItemRect& r = column == -1 ? tab->core().shownItems.yHeaders[static_cast<std::size_t>(row)]
                                     : tab->core().shownItems.Cell(column, row);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Clicks an item of a page table, types `text` and presses Enter, as a user does.
void TypeIntoTable(TTab* tab, int column, int row, const QString& text) {
    QTest::mouseClick(tab, Qt::LeftButton, Qt::NoModifier, ItemCentre(tab, column, row));
    QTest::keyClicks(tab, text);
    QTest::keyClick(tab, Qt::Key_Return);
}

// The correction is one byte per point in percent; byte 86 is CorCor[2], set from 100 to 120 and
// restored to 100 by the undo.
TEST_F(ParameterPage, ACorrectionTypedIntoItsTableReachesTheUnitsFlashAndUndoRestoresBoth) {
    Open(false, true);
    WaitForUnit();
    Find<QCheckBox>(QStringLiteral("CheckBoxProgHned"))->click();
    const int before = Programmings();
    TTab* correction = View()->table(PageCurve::Correction).tab;
    TypeIntoTable(correction, 0, 2, QStringLiteral("120"));
    ASSERT_TRUE(ProgrammedExactly(before + 1)) << Programmings() - before;
    const auto flashByte = [this](int offset) {
        return form->session().session().demoUnit()->With(
            [offset](SimUnit& u) { return int{u.memory().flash()[static_cast<std::size_t>(offset)]}; });
    };
    EXPECT_EQ(flashByte(86), 120); // CorCor[2]
    EXPECT_EQ(FieldValue(Image(), FieldId::CorCor, 2), 120);

    Find<QAction>(QStringLiteral("MenuZpet"))->trigger();
    ASSERT_TRUE(ProgrammedExactly(before + 2)) << Programmings() - before;
    EXPECT_EQ(flashByte(86), 100);
    EXPECT_EQ(correction->core().Shown()->Cell(0, 2), 100);
}

// The arrow click alone would commit 250 ms later; the table's commit takes it along, so one
// programming carries both 2501 (2.500 V one step up) and 500 (0,5 → 0.500 V).
TEST_F(ParameterPage, AnOutputTableChangeCommitsAWaitingArrowClickWithIt) {
    Open(false, true);
    WaitForUnit();
    Find<QCheckBox>(QStringLiteral("CheckBoxProgHned"))->click();
    const int before = Programmings();
    // An arrow click waits 250 ms before it commits; the table's change comes first.
    Widget("EditOutInit1UpDown")->findChild<QToolButton*>(QStringLiteral("Up"))->click();
    TypeIntoTable(View()->table(PageCurve::Output1).tab, 0, 0, QStringLiteral("0,5"));
    ASSERT_TRUE(ProgrammedExactly(before + 1)) << Programmings() - before;
    EXPECT_EQ(UnitFlashWord(68), 2501); // OutInit[0], one step up
    EXPECT_EQ(UnitFlashWord(44), 500);  // OutVolt[0][0]
}

TEST_F(ParameterPage, ToolsMenuStepsAndInterpolatesTheFocusedTable) {
    Open();
    TTab* correction = View()->table(PageCurve::Correction).tab;
    QTest::mouseClick(correction, Qt::LeftButton, Qt::NoModifier, ItemCentre(correction, 0, 1));
    ASSERT_TRUE(correction->hasFocus());
    // The menu action and its F5 shortcut each add 1: 100 → 101 → 102; the change reaches the
    // image only after the gathering ticks.
    Find<QAction>(QStringLiteral("MenuToolsPlus"))->trigger();
    QTest::keyClick(correction, Qt::Key_F5); // the shortcut reaches the menu through the table
    EXPECT_EQ(correction->core().Shown()->Cell(0, 1), 102);
    // Gathered: the page takes the change five ticks after the last step.
    for (int i = 0; i < 6; ++i) form->Timer1Timer();
    EXPECT_EQ(FieldValue(Image(), FieldId::CorCor, 1), 102);
    Find<QAction>(QStringLiteral("MenuToolsMinus"))->trigger();
    for (int i = 0; i < 6; ++i) form->Timer1Timer();
    EXPECT_EQ(FieldValue(Image(), FieldId::CorCor, 1), 101);

    // Rows 0..5 selected with 50 % at the top and 150 % at the bottom, then Ctrl+I.
    TypeIntoTable(correction, 0, 0, QStringLiteral("50"));
    TypeIntoTable(correction, 0, 5, QStringLiteral("150"));
    QTest::mouseClick(correction, Qt::LeftButton, Qt::NoModifier, ItemCentre(correction, 0, 0));
    QTest::mouseClick(correction, Qt::LeftButton, Qt::ShiftModifier, ItemCentre(correction, 0, 5));
    QTest::keyClick(correction, Qt::Key_I, Qt::ControlModifier);
    for (int i = 0; i < 6; ++i) form->Timer1Timer();
    for (int j = 0; j < 6; ++j) EXPECT_EQ(FieldValue(Image(), FieldId::CorCor, j), 50 + 20 * j) << j;

    // With the focus in an edit box no table is the target.
    Edit("EditOutInit1")->setFocus(Qt::MouseFocusReason);
    const ParamImage before = Image();
    Find<QAction>(QStringLiteral("MenuToolsPlus"))->trigger();
    for (int i = 0; i < 6; ++i) form->Timer1Timer();
    EXPECT_EQ(Image(), before);
}

// Arrow keys move the table's selection and keep the focus; Tab is left to the window and moves
// the focus out.
TEST_F(ParameterPage, TablesTakeTheirKeysAndLetTabMoveOn) {
    Open();
    TTab* output = View()->table(PageCurve::Output1).tab;
    QTest::mouseClick(output, Qt::LeftButton, Qt::NoModifier, ItemCentre(output, 0, 1));
    const TSel& selection = output->core().Shown()->selection;
    ASSERT_TRUE(selection.IsSelected(0, 1));
    QTest::keyClick(output, Qt::Key_Down);
    EXPECT_TRUE(selection.IsSelected(0, 2));
    EXPECT_TRUE(output->hasFocus());
    // One sheet: Tab is not the table's, the focus moves on.
    QTest::keyClick(output, Qt::Key_Tab);
    EXPECT_FALSE(output->hasFocus());
}

// Without a connected unit the table carries the no-data bit; once connected, the potentiometer
// voltage arrives even while lambda may not be measured yet.
TEST_F(ParameterPage, TablesFollowTheLiveValuesOnlyWithAUnit) {
    Open(false, true);
    TabCore& correction = *View()->table(PageCurve::Correction).core;
    form->Timer1Timer();
    EXPECT_EQ(correction.liveValues.bits, kLiveNoData);
    WaitForUnit();
    ASSERT_TRUE(test::WaitFor([&] { return correction.liveValues.liveU > 0.0; }, 5000));
    // The simulated sensor may still warm up (lambda not measured); the potentiometer counts at once.
    EXPECT_EQ(correction.liveValues.bits & kLiveNoData, 0);
    EXPECT_NEAR(correction.liveValues.liveU, 2.5, 0.1); // the simulated potentiometer stands near 2.5 V
    ASSERT_TRUE(test::WaitFor([&] { return correction.Shown()->liveState > 0; }, 5000));
}

// The repaint counter must rise after New and after an undo, not only when a value the table shows
// changes.
TEST_F(ParameterPage, NewOpenAndUndoRedrawTheTables) {
    Open();
    TTab* output = View()->table(PageCurve::Output2).tab;
    int repaints = output->repaintCount();
    form->MenuNewClick();
    EXPECT_GT(output->repaintCount(), repaints);
    Click("RadioButtonAFR2");
    repaints = output->repaintCount();
    Find<QAction>(QStringLiteral("MenuZpet"))->trigger();
    EXPECT_GT(output->repaintCount(), repaints);
    EXPECT_EQ(Output2Axis()[0], "0.65");
}

TEST_F(ParameterPage, NewShowsTheDefaultsAndReadShowsTheUnitsValues) {
    Open(false, true);
    WaitForUnit();
    // The unit holds a CAN set-up of its own.
    form->session().session().demoUnit()->With([](SimUnit& u) {
        // The identifier is two bytes, low byte first: 0x23, 0x01 give 0x123 = 291; the test reads
        // them back through a Read from the unit.
        const uint8_t can[] = {0x23, 0x01, 1, 7, 2}; // CanId 0x123, CanType 1, CanEcu 7, CanSpeed 2
        u.mutableMemory().Write(90, can, 5);
    });
    form->MenuReadClick();
    ASSERT_TRUE(test::WaitFor(
        [&] { return form->session().session().sequencer().outcome() == Sequencer::Outcome::ReadOk; },
        10000));
    form->Timer1Timer();
    EXPECT_EQ(Edit("EditCanId")->text(), QStringLiteral("291"));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("LabelCanId"))->text(), QStringLiteral("CAN ID = 0x123"));
    EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("RadioButtonCanMarvolan"))->isChecked());
    EXPECT_TRUE(Shown("EditCanId"));
    EXPECT_EQ(Find<QComboBox>(QStringLiteral("ComboBoxCanSpeed"))->currentIndex(), 2);

    // New puts back the defaults: identifier 802 (0x322) and no CAN, which hides the identifier
    // box.
    form->MenuNewClick();
    EXPECT_EQ(Edit("EditCanId")->text(), QStringLiteral("802"));
    EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("RadioButtonCanNone"))->isChecked());
    EXPECT_FALSE(Shown("EditCanId"));
}

// Fuel index 2 has the coefficient 15.5, and output 2 in AFR starts at 0.65 × 15.5 = 10.075, shown
// as 10.1; New resets the fuel list to index 1 and the filter to "OFF" before the open brings all
// of it back.
TEST_F(ParameterPage, SaveAndOpenCarryThePage) {
    Open();
    Pick("ComboBoxFuelType", 2);
    Click("RadioButtonAFR2");
    TypeAndEnter("EditOutFlt1", QStringLiteral("120"));
    const std::string path = (dir.path() / "page.ign").string();
    ASSERT_TRUE(form->SaveFile(path));
    form->MenuNewClick();
    EXPECT_EQ(Find<QComboBox>(QStringLiteral("ComboBoxFuelType"))->currentIndex(), 1);
    EXPECT_EQ(Edit("EditOutFlt1")->text(), QStringLiteral("OFF"));
    ASSERT_TRUE(form->OpenFile(path));
    EXPECT_EQ(Find<QComboBox>(QStringLiteral("ComboBoxFuelType"))->currentIndex(), 2);
    EXPECT_EQ(Edit("EditAfrCoef")->text(), QStringLiteral("15.5"));
    EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("RadioButtonAFR2"))->isChecked());
    EXPECT_EQ(Output2Axis()[0], "10.1"); // 0.65 lambda at 15.50
    EXPECT_EQ(Edit("EditOutFlt1")->text(), QStringLiteral("120"));
}

} // namespace
} // namespace zavo
