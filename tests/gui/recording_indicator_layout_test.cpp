// The recording indicator on the status bar keeps its place and size while its text runs on: a new
// second (and the rows with it) repaints the label only and does not lay out the status bar again.
#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <gtest/gtest.h>

#include "app/gui/recording_controls.h"
#include "gui_test_support.h"
#include "settings/language.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

// Counts the layout passes the status bar is asked for.
class LayoutRequests : public QObject {
  public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) ++count;
        return false;
    }
};

TEST(RecordingIndicatorLayout, ANewTextKeepsTheIndicatorsPlaceAndSizeInEveryLanguage) {
    TempDir dir;
    auto form = MakeWindow(dir.path(), {}, true);
    form->show();
    auto* controls = form->findChild<RecordingControls*>(QStringLiteral("RecordingControls"));
    auto* indicator = form->findChild<QLabel*>(QStringLiteral("StatusBarRecording"));
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(indicator, nullptr);
    ASSERT_TRUE(controls->StartRecording(QString::fromStdString((dir.path() / "r.csv").string())));
    for (int language : {kLanguageEnglish, kLanguageGerman, kLanguageCzech}) {
        SCOPED_TRACE(language);
        form->SetLanguage(language);
        test::WaitFor([] { return false; }, 100); // the status bar laid out in this language
        const QRect place = indicator->geometry();
        const QString first = indicator->text();
        ASSERT_FALSE(indicator->isHidden());
        LayoutRequests requests;
        form->statusBar()->installEventFilter(&requests);
        // The next second brings a new text (its rows counted too).
        ASSERT_TRUE(test::WaitFor([&] { return indicator->text() != first; }, 3000));
        test::WaitFor([] { return false; }, 100);
        form->statusBar()->removeEventFilter(&requests);
        EXPECT_EQ(requests.count, 0) << first.toStdString() << " -> " << indicator->text().toStdString();
        EXPECT_EQ(indicator->geometry(), place);
        // A recording of days still fits.
        EXPECT_LE(indicator->fontMetrics().horizontalAdvance(first + QStringLiteral("000000")),
                  indicator->contentsRect().width());
    }
    controls->StopRecording();
    EXPECT_TRUE(indicator->isHidden());
}

} // namespace
} // namespace zavo
