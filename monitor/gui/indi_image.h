#pragma once
// ImgIndi: the image control the indicator dial is shown in. It shows a finished picture as it is,
// so the screen never sees a half-drawn dial. In a layout it takes the room it is given; the dial
// (square) is drawn in the largest square of it, centred.
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace zavo {

class IndiImage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kSide = 300;    // the size it is made with
    static constexpr int kMinSide = 200; // the smallest the window's layout may make it

    explicit IndiImage(QWidget* parent = nullptr);

    // Takes the finished picture (shared, not copied) and repaints; `changed` is where it differs from
    // the picture before (all of it when empty).
    void SetPicture(const QImage& picture, const QRect& changed = {});
    const QImage& Picture() const { return picture_; }

    QSize sizeHint() const override { return {kSide, kSide}; }
    QSize minimumSizeHint() const override { return {kMinSide, kMinSide}; }
    // The side of the square the dial is drawn in.
    int DialSide() const { return std::min(width(), height()); }
    // Called after the control changed its size (the dial takes bitmaps of the new size).
    void SetOnResize(std::function<void()> onResize) { onResize_ = std::move(onResize); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Where the picture's top-left corner stands: centred.
    QPoint PictureOrigin() const;

    QImage picture_;
    std::function<void()> onResize_;
};

} // namespace zavo
