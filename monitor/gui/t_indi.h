#pragma once
// TIndi: the round indicator dial. A plain object that draws ComputeDial's picture into an off-screen
// bitmap the size of its image control and hands the finished bitmap to the control in one step.
// Two bitmaps take turns, so the one on screen is never drawn into. Nothing is computed or drawn while
// the needle would move by less than a pixel and no colour changed; a needle that moved is computed
// alone (the scale's shapes and the sizes of its numbers stay), and drawn only in its old and new
// places. Everything but the needle (rim, face, ranges, ticks, numbers) is kept drawn in layers of its
// own until the scale changes. The numbers lie above the needle: in the needle's place the layer
// without them is laid down, then the needle, then the layer of the numbers alone.
// The dial is square: it takes the largest square of its image control.
#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <optional>

#include "monitor/dial_model.h"
#include "monitor/gui/dial_painter.h"

namespace zavo {

class IndiImage;

class TIndi {
  public:
    TIndi() = default;
    ~TIndi() { Release(); }
    TIndi(const TIndi&) = delete;
    TIndi& operator=(const TIndi&) = delete;

    // Remembers `image`, makes the bitmaps of its size; the next paint first clears the background.
    // With `owned` the dial destroys the image on release.
    void Attach(IndiImage* image, bool owned = false);
    // Lets go of the bitmaps (and of the image; destroyed when owned).
    void Release();
    // Draws the dial and shows it; nothing without an image.
    void Paint();

    DialInput& input() { return model_.input; }
    const DialInput& input() const { return model_.input; }
    void SetInput(const DialInput& input) { model_.input = input; }
    // The picture of the last paint (what the image shows).
    const DialPicture& picture() const { return shown_; }
    // Paints that drew (not skipped as unchanged), for tests and measurements.
    int drawCount() const { return drawCount_; }
    // Paints that had to draw the scale under the needle too.
    int scaleDrawCount() const { return scaleDrawCount_; }

  private:
    // Bitmaps of the image's size at its device pixel ratio (two device pixels per point at 200 %).
    void MakeBitmaps();

    // Draws the scale's layers from `picture` (its shapes before `needle` and from `needleEnd` on).
    void DrawScaleLayers(const DialPicture& picture, std::size_t needle, std::size_t needleEnd);

    DialModel model_;
    std::optional<QtDialTextMetrics> metrics_; // of the attached bitmaps
    IndiImage* image_ = nullptr;
    bool imageOwned_ = false;
    std::array<QImage, 2> bitmaps_{};
    // What each bitmap holds besides its scale layer: the generation of that layer (0: none) and the
    // place of the needle drawn over it.
    std::array<uint64_t, 2> heldScale_{};
    std::array<QRect, 2> heldNeedle_{};
    std::size_t next_ = 0;
    DialPicture picture_;
    DialPicture shown_;
    QImage scaleLayer_;    // the picture without the needle, drawn
    QImage baseLayer_;     // the same without the numbers (what lies under the needle)
    QImage numbersLayer_;  // the numbers alone on a transparent ground (what lies above the needle)
    DialPicture scaleKey_; // the shapes drawn into the scale layer
    uint64_t scaleGeneration_ = 0;
    bool scaleValid_ = false;
    std::size_t needleFirst_ = 0; // where the needle's shapes start and end in shown_
    std::size_t needleEnd_ = 0;
    int shownScaleDraws_ = 0; // scale draws up to the picture on screen
    bool shownValid_ = false;
    DialInput shownInput_; // the input of the picture on screen
    int drawCount_ = 0;
    int scaleDrawCount_ = 0;
};

} // namespace zavo
