// Self-drawn controls on a scaled screen and with a dark palette: the dial draws every device pixel
// at 200 % (the same picture as at 100 %, twice as fine, not enlarged), and the bar gauge keeps its
// text readable on a dark palette, on both sides of the bar's edge.
#include <QImage>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/gui/c_gauge.h"
#include "app/gui/t_form_hlav.h"
#include "gui_test_support.h"
#include "monitor/gui/indi_image.h"
#include "monitor/gui/t_indi.h"

namespace zavo {
namespace {

// An ImgIndi that tells its painter the device has `ratio` device pixels per point, as a widget on a
// screen scaled to 200 % does.
class ScaledIndiImage : public IndiImage {
  public:
    ScaledIndiImage(QWidget* parent, int ratio) : IndiImage(parent), ratio_(ratio) {}

  protected:
    int metric(PaintDeviceMetric m) const override {
        if (m == PdmDevicePixelRatio) return ratio_;
        if (m == PdmDevicePixelRatioScaled) return static_cast<int>(ratio_ * devicePixelRatioFScale());
        return IndiImage::metric(m);
    }

  private:
    int ratio_;
};

QImage DrawDial(int ratio) {
    QWidget window;
    window.resize(320, 320);
    auto* image = new ScaledIndiImage(&window, ratio);
    TIndi indi;
    indi.Attach(image);
    indi.input() = DialInput{};
    indi.input().active = true;
    indi.input().value = 14.7;
    indi.Paint();
    return image->Picture().copy();
}

// Mean difference per channel (0..255) between two pictures of one size.
double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

TEST(HighDpi, TheDialDrawsEveryDevicePixelAtTwoHundredPercent) {
    test::App();
    const QImage normal = DrawDial(1);
    const QImage fine = DrawDial(2);
    ASSERT_EQ(normal.size(), QSize(300, 300));
    ASSERT_EQ(fine.size(), QSize(600, 600)); // device pixels, shown in 300 x 300 points
    EXPECT_EQ(fine.devicePixelRatio(), 2.0);
    // The same picture: brought down to 300 x 300 it matches the one drawn at 100 % (edges and text
    // smoothing differ a little) ...
    const QImage down = fine.scaled(300, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(normal.format());
    EXPECT_LT(MeanDifference(down, normal), 6.0);
    // ... and it is finer than the 100 % picture enlarged: edges lie between the enlarged pixels.
    const QImage enlarged =
        normal.scaled(600, 600, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(fine.format());
    EXPECT_GT(MeanDifference(fine, enlarged), 1.0);
    if (const char* dir = std::getenv("ZAVO_SCREENSHOT_DIR")) {
        fine.save(QString::fromLocal8Bit(dir) + QStringLiteral("/dial-200.png"));
        normal.save(QString::fromLocal8Bit(dir) + QStringLiteral("/dial-100.png"));
    }
}

QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xE8, 0xE8, 0xE8));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Mid, QColor(0x60, 0x60, 0x60));
    return dark;
}

// The lightest and darkest grey level among the pixels of a column range.
std::pair<int, int> LightnessRange(const QImage& image, int x0, int x1) {
    int lo = 255, hi = 0;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = x0; x < x1; ++x) {
            const int level = qGray(image.pixel(x, y));
            lo = std::min(lo, level);
            hi = std::max(hi, level);
        }
    return {lo, hi};
}

TEST(DarkPalette, TheGaugeTextReadsOnTheBarAndBesideIt) {
    test::App();
    struct Case {
        uint32_t fore; // Windows colour 0x00BBGGRR
        bool darkPalette;
    };
    const Case cases[] = {{0x0000FF00, true}, {0x00800000, true}, {0x0000FF00, false}, {0x00800000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fore) + (c.darkPalette ? " dark" : " light"));
        CGauge gauge;
        if (c.darkPalette) gauge.setPalette(DarkPalette());
        gauge.resize(200, 24);
        gauge.SetMinValue(0);
        gauge.SetMaxValue(100);
        gauge.SetProgress(50); // the edge of the bar runs through the middle of "50 %"
        gauge.SetForeColor(c.fore);
        gauge.SetShowText(true);
        const QImage picture = gauge.grab().toImage();
        // Left of the edge the text stands on the bar, right of it on the empty part: in both the
        // text's pixels stand out from what is under them.
        const auto [barLo, barHi] = LightnessRange(picture, 80, 100);
        const auto [emptyLo, emptyHi] = LightnessRange(picture, 101, 120);
        EXPECT_GT(barHi - barLo, 100);
        EXPECT_GT(emptyHi - emptyLo, 100);
        const int emptyBackground = qGray(picture.pixel(190, 12));
        EXPECT_EQ(emptyBackground, qGray(gauge.palette().color(QPalette::Base).rgb()));
    }
}

TEST(DarkPalette, TheWindowFollowsADarkPalette) {
    test::App();
    const QPalette light = QApplication::palette();
    QApplication::setPalette(DarkPalette());
    {
        test::TempDir dir;
        auto form = test::MakeWindow(dir.path(), {}, true);
        form->show();
        ASSERT_TRUE(test::WaitFor([&] { return form->session().LinkState() == kLinkMatching; }, 15000));
        // A few monitor blocks for the gauges and the dial.
        test::WaitFor([] { return false; }, 1500);
        const auto* image = form->findChild<IndiImage*>(QStringLiteral("ImgIndi"));
        ASSERT_NE(image, nullptr);
        // Round the dial: the window's dark colour, not a light square around it.
        EXPECT_EQ(image->Picture().pixelColor(1, 1).rgb(), DarkPalette().color(QPalette::Window).rgb());
        for (const char* name : {"CGaugeLambda", "CGaugeT"}) {
            auto* gauge = form->findChild<CGauge*>(QString::fromLatin1(name));
            ASSERT_NE(gauge, nullptr) << name;
            const QImage picture = gauge->grab().toImage();
            // The empty end of the gauge is the palette's dark base.
            EXPECT_EQ(picture.pixelColor(picture.width() - 3, picture.height() / 2).rgb(),
                      DarkPalette().color(QPalette::Base).rgb())
                << name;
        }
        if (const char* out = std::getenv("ZAVO_SCREENSHOT_DIR"))
            form->grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/window-dark.png"));
        form->close();
    }
    QApplication::setPalette(light);
}

} // namespace
} // namespace zavo
