// TIndi: the dial drawn off-screen at 300 x 300 and handed to ImgIndi in one step; the scale's ticks
// and numbers are read back from the picture the dial drew, not from pixels.
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gui_test_support.h"
#include "monitor/gui/dial_painter.h"
#include "monitor/gui/indi_image.h"
#include "monitor/gui/t_indi.h"
#include "widget_test_support.h"

namespace zavo {
namespace {

class IndicatorDial : public test::WithApp, public ::testing::Test {
  protected:
    IndicatorDial() {
        test::App();
        image = new IndiImage(&window);
        window.resize(320, 320);
        indi.Attach(image);
    }

    std::vector<double> Values(DialPart part) const {
        std::vector<double> values;
        for (const DialPrimitive& p : indi.picture().primitives)
            if (p.part == part) values.push_back(p.value);
        return values;
    }
    std::vector<std::string> Numbers() const {
        std::vector<std::string> texts;
        for (const DialPrimitive& p : indi.picture().primitives)
            if (p.part == DialPart::Number) texts.push_back(p.text);
        return texts;
    }
    const DialPrimitive& First(DialPart part) const {
        for (const DialPrimitive& p : indi.picture().primitives)
            if (p.part == part) return p;
        static const DialPrimitive none;
        return none;
    }
    QRgb Pixel(int x, int y) const { return image->Picture().pixel(x, y); }

    QWidget window;
    IndiImage* image = nullptr;
    TIndi indi;
};

TEST_F(IndicatorDial, TheImageIs300By300AndNamedImgIndi) {
    EXPECT_EQ(image->objectName(), QStringLiteral("ImgIndi"));
    EXPECT_EQ(image->size(), QSize(300, 300));
    indi.Paint();
    EXPECT_EQ(image->Picture().size(), QSize(300, 300));
    EXPECT_EQ(indi.picture().width, 300);
    EXPECT_EQ(indi.picture().budget, 20);
}

TEST_F(IndicatorDial, LambdaScaleHasTicksEveryTwoTenthsWithOneDecimal) {
    indi.input().minimum = 0.5;
    indi.input().maximum = 2.0;
    indi.input().value = 1.0;
    indi.Paint();
    EXPECT_DOUBLE_EQ(indi.picture().g, 5.0);
    const std::vector<double> ticks = Values(DialPart::Tick);
    ASSERT_EQ(ticks.size(), 8u);
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i], 0.6 + 0.2 * static_cast<double>(i), 1e-9);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"0.6", "0.8", "1.0", "1.2", "1.4", "1.6", "1.8", "2.0"}));
}

TEST_F(IndicatorDial, AfrScaleHasAWholeNumberTick) {
    indi.input().minimum = 10.0;
    indi.input().maximum = 20.0;
    indi.input().value = 14.7;
    indi.Paint();
    EXPECT_DOUBLE_EQ(indi.picture().g, 1.0);
    const std::vector<double> ticks = Values(DialPart::Tick);
    ASSERT_EQ(ticks.size(), 11u);
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_DOUBLE_EQ(ticks[i], 10.0 + static_cast<double>(i));
    const auto numbers = Numbers();
    ASSERT_EQ(numbers.size(), 11u);
    EXPECT_EQ(numbers.front(), "10");
    EXPECT_EQ(numbers.back(), "20");
    // The numbers were placed with the font the painter draws them in: each lies inside the image.
    for (const DialPrimitive& p : indi.picture().primitives) {
        if (p.part != DialPart::Number) continue;
        const TextSize size = QtDialTextMetrics(&image->Picture()).Measure(p.text, p.fontSize);
        EXPECT_GE(p.x1, 0);
        EXPECT_LE(p.x1 + size.width, 300);
    }
}

TEST_F(IndicatorDial, ActiveAndInactiveColours) {
    indi.input().active = true;
    indi.Paint();
    EXPECT_EQ(First(DialPart::Tick).pen, kBlack);
    EXPECT_EQ(First(DialPart::Hub).brush, kBlack);
    // The hub at the centre is black in the picture on screen.
    EXPECT_EQ(QColor(Pixel(150, 150)), QColor(Qt::black));

    indi.input().active = false;
    indi.Paint();
    EXPECT_EQ(First(DialPart::Tick).pen, kSilver);
    EXPECT_EQ(First(DialPart::Number).pen, kSilver);
    EXPECT_EQ(First(DialPart::NeedleTip).pen, kLightGrey);
    EXPECT_EQ(QColor(Pixel(150, 150)), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(IndicatorDial, RangesKeepTheirColoursAndShowOnTheRing) {
    indi.input().minimum = 0.5;
    indi.input().maximum = 2.0;
    indi.input().rangeCount = 3;
    indi.input().ranges[0] = {0.0, 0.2667, kBlue};
    indi.input().ranges[1] = {0.2667, 0.4, kDarkGreen};
    indi.input().ranges[2] = {0.4, 1.0, kFuchsia};
    indi.input().active = false;
    indi.Paint();
    int pies = 0;
    for (const DialPrimitive& p : indi.picture().primitives)
        if (p.part == DialPart::Range) ++pies;
    EXPECT_EQ(pies, 3);
    // On the ring (radius about 0.92 of the face), straight down from the top: the 2/3 part of the
    // scale, fuchsia.
    const QColor top(Pixel(150, 150 - static_cast<int>(0.92 * indi.picture().ry)));
    EXPECT_EQ(top, QColor(0xFF, 0x00, 0xFF));
}

TEST_F(IndicatorDial, AnUnchangedPictureIsNotDrawnAgain) {
    indi.Paint(); // the first paint after attaching also clears the background
    EXPECT_EQ(indi.picture().primitives.front().part, DialPart::Background);
    indi.Paint();
    EXPECT_NE(indi.picture().primitives.front().part, DialPart::Background);
    const int drawn = indi.drawCount();
    const QImage shown = image->Picture();
    indi.Paint();
    indi.Paint();
    EXPECT_EQ(indi.drawCount(), drawn);
    EXPECT_EQ(image->Picture().constBits(), shown.constBits()); // the very same bitmap
    indi.input().value = 17.0;
    indi.Paint();
    EXPECT_EQ(indi.drawCount(), drawn + 1);
    EXPECT_NE(image->Picture().constBits(), shown.constBits()); // the other bitmap took its turn
}

TEST_F(IndicatorDial, AMovingNeedleKeepsTheScaleDrawnAndLooksTheSameAsAFullPaint) {
    indi.input().rangeCount = 1;
    indi.input().ranges[0] = {0.2, 0.6, kDarkGreen};
    indi.input().active = true;
    indi.Paint();
    indi.Paint(); // the scale without the first paint's background fill
    const int scales = indi.scaleDrawCount();
    for (int i = 0; i < 5; ++i) {
        indi.input().value = 12.0 + i;
        indi.Paint();
    }
    EXPECT_EQ(indi.scaleDrawCount(), scales);
    EXPECT_EQ(indi.drawCount(), 7);

    // What is shown is what one paint of the whole picture gives.
    QImage whole(image->Picture().size(), image->Picture().format());
    whole.setDotsPerMeterX(image->Picture().dotsPerMeterX());
    whole.setDotsPerMeterY(image->Picture().dotsPerMeterY());
    whole.fill(DialColour(kButtonFace, image->palette()));
    {
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        PaintDial(painter, indi.picture(), image->palette());
    }
    EXPECT_EQ(whole, image->Picture());

    // A change of the scale draws it again.
    indi.input().active = false;
    indi.Paint();
    EXPECT_EQ(indi.scaleDrawCount(), scales + 1);
}

// Where the needle's shapes start and end in a picture.
std::size_t NeedleStart(const DialPicture& picture) {
    for (std::size_t i = 0; i < picture.primitives.size(); ++i)
        if (picture.primitives[i].part == DialPart::NeedleTail) return i;
    return picture.primitives.size();
}
std::size_t NeedleEnd(const DialPicture& picture) {
    for (std::size_t i = 0; i < picture.primitives.size(); ++i)
        if (picture.primitives[i].part == DialPart::Hub) return i + 1;
    return picture.primitives.size();
}

TEST_F(IndicatorDial, AMovedNeedleChangesNoPixelOutsideItsOldAndNewPlaces) {
    indi.input().active = true;
    indi.Paint();
    indi.input().value = 11.0;
    indi.Paint();
    const QImage before = image->Picture().copy();
    const DialPicture old = indi.picture();
    indi.input().value = 18.5;
    indi.Paint();
    const QImage after = image->Picture();
    const QRect changed =
        DialShapesBounds(old, NeedleStart(old), NeedleEnd(old)) |
        DialShapesBounds(indi.picture(), NeedleStart(indi.picture()), NeedleEnd(indi.picture()));
    int differing = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                ++differing;
                EXPECT_TRUE(changed.contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(differing, 100); // the needle did move
    EXPECT_LT(changed.width() * changed.height(), 300 * 300);
}

TEST_F(IndicatorDial, TheNeedleStopsFivePercentOutsideTheScale) {
    indi.input().value = 0.0; // far below 10
    indi.Paint();
    EXPECT_DOUBLE_EQ(indi.picture().needleFraction, -0.05);
    indi.input().value = 1000.0;
    indi.Paint();
    EXPECT_DOUBLE_EQ(indi.picture().needleFraction, 1.05);
    indi.input().value = std::nan("");
    indi.Paint(); // no crash, a picture all the same
    EXPECT_FALSE(indi.picture().primitives.empty());
}

TEST_F(IndicatorDial, NothingIsDrawnWithoutAnImage) {
    TIndi loose;
    loose.Paint();
    EXPECT_EQ(loose.drawCount(), 0);
    indi.Release();
    indi.Paint();
    EXPECT_EQ(indi.drawCount(), 0);
    EXPECT_TRUE(image->Picture().isNull());
}

} // namespace
} // namespace zavo

namespace zavo {
namespace {

// Share of a box's pixels that are near black.
double DarkShare(const QImage& picture, const QRect& box) {
    int dark = 0;
    int all = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            ++all;
            if (c.lightness() < 60) ++dark;
        }
    return all == 0 ? 1.0 : static_cast<double>(dark) / all;
}

// The needle pointing at 1.0 on the lambda scale passes under the "1.0" number: the number stays
// legible (drawn above the needle on a plate of the face colour), where drawing it under the needle would bury it.
TEST_F(IndicatorDial, TheNeedleNeverHidesTheNumberItPointsAt) {
    indi.input() = DialInput{};
    indi.input().minimum = 0.5;
    indi.input().maximum = 2.0;
    indi.input().value = 1.0;
    indi.input().active = true;
    indi.Paint();
    indi.Paint();
    const DialPrimitive* one = nullptr;
    for (const DialPrimitive& p : indi.picture().primitives)
        if (p.part == DialPart::Number && p.text == "1.0") one = &p;
    ASSERT_NE(one, nullptr);
    const QRect box(QPoint(one->x1, one->y1), QPoint(one->x2 - 1, one->y2 - 1));
    ASSERT_TRUE(DialShapeBounds(indi.picture().primitives[NeedleStart(indi.picture()) + 1]).intersects(box));
    const double shown = DarkShare(image->Picture(), box);
    EXPECT_LT(shown, 0.4) << "the number is buried under the needle";
    EXPECT_GT(shown, 0.02) << "the number's ink is there";

    // The same picture with the numbers drawn before the needle would bury the number.
    DialPicture underneath = indi.picture();
    std::stable_partition(underneath.primitives.begin(), underneath.primitives.end(),
                          [](const DialPrimitive& p) {
                              return p.part != DialPart::NeedleTail && p.part != DialPart::NeedleTip &&
                                     p.part != DialPart::NeedleCap && p.part != DialPart::Hub;
                          });
    QImage wrong(image->Picture().size(), QImage::Format_ARGB32_Premultiplied);
    wrong.fill(Qt::white);
    {
        QPainter painter(&wrong);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintDial(painter, underneath, image->palette());
    }
    EXPECT_GT(DarkShare(wrong, box), shown + 0.2);
}

// In a layout the control may be wider than high: the dial stays round, centred, and is drawn anew at
// the new size.
TEST_F(IndicatorDial, AResizedImageGetsARoundDialOfItsSmallerSide) {
    image->SetOnResize([this] {
        indi.Attach(image);
        indi.Paint();
    });
    window.resize(520, 420);
    window.show();
    image->resize(500, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(indi.picture().width, 400);
    EXPECT_EQ(indi.picture().height, 400);
    EXPECT_EQ(image->Picture().deviceIndependentSize().toSize(), QSize(400, 400));
    const QImage shown = image->grab().toImage();
    // The dial's face is centred: its white middle at the control's centre, the strips beside it in
    // the form's colour.
    EXPECT_EQ(shown.pixelColor(250 + 100, 200), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(10, 200), image->palette().color(QPalette::Window));
    EXPECT_EQ(shown.pixelColor(490, 200), image->palette().color(QPalette::Window));
}

} // namespace
} // namespace zavo
