// The outputs' voltage-table export and fuel awareness on the running window's page: the export
// button's menu (also the box's context menu), a table written through the page, the other unit's
// range and the warnings under each table following the fuel, the mode and the language.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "params/gui/param_page_view.h"
#include "params/param_fields.h"
#include "settings/language.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

class OutputExport : public ::testing::Test {
  protected:
    void SetUp() override {
        form = MakeWindow(dir.path(), {}, false);
        form->show();
    }
    template <typename T> T* Find(const QString& name) {
        T* found = form->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString Text(const char* label) { return Find<QLabel>(QLatin1String(label))->text(); }
    void Pick(const char* list, int index) {
        auto* combo = Find<QComboBox>(QLatin1String(list));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    ParamPageView* View() { return form->PageSheet()->findChild<ParamPageView*>(); }

    TempDir dir;
    std::unique_ptr<TFormHlav> form;
};

TEST_F(OutputExport, EachOutputHasItsMenuOnTheButtonAndTheBox) {
    for (const char* n : {"1", "2"}) {
        auto* button = Find<QToolButton>(QStringLiteral("ToolButtonExportOutput") + QLatin1String(n));
        auto* box = Find<QGroupBox>(QStringLiteral("GroupBoxOutput") + QLatin1String(n));
        ASSERT_NE(button->menu(), nullptr);
        EXPECT_EQ(button->parentWidget(), box); // inside the output's group
        EXPECT_EQ(box->contextMenuPolicy(), Qt::CustomContextMenu);
        const auto actions = button->menu()->actions();
        ASSERT_EQ(actions.size(), 4);
        EXPECT_EQ(actions[0]->text(), QStringLiteral("Lambda over voltage, 0.1 V steps..."));
        EXPECT_EQ(actions[3]->text(), QStringLiteral("AFR at the six points..."));
        EXPECT_FALSE(button->accessibleName().isEmpty());
        // A right click on the box's free area opens the same menu.
        emit box->customContextMenuRequested(QPoint(240, 300));
        EXPECT_TRUE(button->menu()->isVisible());
        button->menu()->hide();
    }
    form->SetLanguage(kLanguageCzech);
    EXPECT_EQ(Find<QToolButton>(QStringLiteral("ToolButtonExportOutput1"))->menu()->actions()[1]->text(),
              QStringLiteral("AFR podle napětí, kroky 0.1 V..."));
}

TEST_F(OutputExport, WritesWhatThePageShows) {
    // Ethanol as a free ratio: "Option", then 9.00 typed into the coefficient.
    Pick("ComboBoxFuelType", 0);
    auto& image = form->session().buffers().image;
    SetFieldValue(image, FieldId::AfrCoef, 0, 900);
    View()->Refresh();
    const auto path = dir.path() / "out2.txt";
    const ExportOutcome outcome =
        View()->ExportOutputTo(1, ExportChoice::AfrPoints, QString::fromStdString(path));
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(test::ReadText(path),
              "0.030\t0.066\t0.263\t0.895\t0.961\t0.968\n18.90\t10.62\t9.09\t8.28\t7.56\t5.85\n");
}

TEST_F(OutputExport, SideBySideAndWarningsFollowFuelModeAndLanguage) {
    // Defaults: output 1 in AFR (petrol), output 2 in lambda and narrow.
    EXPECT_EQ(Text("LabelOutOtherUnit1"), QStringLiteral("λ 0.680–1.224"));
    EXPECT_EQ(Text("LabelOutOtherUnit2"), QStringLiteral("AFR 9.6–30.9"));
    EXPECT_EQ(Text("LabelOutWarning1"), QString());
    EXPECT_EQ(Text("LabelOutWarning2"), QStringLiteral("Span < 1 V"));
    EXPECT_TRUE(Find<QLabel>(QStringLiteral("LabelOutWarning2"))
                    ->toolTip()
                    .startsWith(QStringLiteral("The curve spans only 0.938 V")));
    EXPECT_TRUE(Find<QLabel>(QStringLiteral("LabelOutOtherUnit1"))
                    ->toolTip()
                    .contains(QStringLiteral("4: λ 1.007 = AFR 14.80 → 3.012 V")));

    Pick("ComboBoxFuelType", 3); // methanol: output 1 works in AFR of another fuel
    EXPECT_EQ(Text("LabelOutWarning1"), QStringLiteral("AFR ≠ petrol"));
    EXPECT_EQ(Text("LabelOutOtherUnit2"), QStringLiteral("AFR 4.2–13.4")); // 0.650 x 6.40, 2.100 x 6.40
    form->SetLanguage(kLanguageGerman);
    EXPECT_EQ(Text("LabelOutWarning1"), QStringLiteral("AFR ≠ Benzin"));
    EXPECT_EQ(Text("LabelOutWarning2"), QStringLiteral("Spanne < 1 V"));

    Find<QRadioButton>(QStringLiteral("RadioButtonLambda1"))->click(); // lambda is the same for every fuel
    EXPECT_EQ(Text("LabelOutWarning1"), QString());
    EXPECT_TRUE(Text("LabelOutOtherUnit1").startsWith(QStringLiteral("AFR ")));
}

// The longest the notes can be: all three warnings on one output, in every language; two lines fit
// under the table, the third is in the tool tip.
TEST_F(OutputExport, EveryWarningFitsUnderTheTable) {
    Pick("ComboBoxFuelType", 3); // methanol, output 1 in AFR
    auto& image = form->session().buffers().image;
    const uint16_t volts[] = {2000, 2300, 2100, 2200, 2250, 2400}; // turns and spans 0.4 V
    for (int j = 0; j < 6; ++j) SetFieldValue(image, FieldId::OutVolt0, j, volts[j]);
    for (const int language : {kLanguageEnglish, kLanguageGerman, kLanguageCzech}) {
        form->SetLanguage(language);
        View()->Refresh();
        for (const char* name : {"LabelOutWarning1", "LabelOutOtherUnit1", "LabelOutOtherUnit2"}) {
            auto* label = Find<QLabel>(QLatin1String(name));
            EXPECT_LE(label->sizeHint().width(), label->width()) << language << " " << name;
            EXPECT_LE(label->sizeHint().height(), label->height()) << language << " " << name;
        }
        auto* warning = Find<QLabel>(QStringLiteral("LabelOutWarning1"));
        EXPECT_EQ(warning->text().count(QLatin1Char('\n')), 1) << language;
        EXPECT_TRUE(warning->text().endsWith(QStringLiteral(" …"))) << language;
        EXPECT_EQ(warning->toolTip().count(QStringLiteral("\n\n")), 2) << language;
    }
}

} // namespace
} // namespace zavo
