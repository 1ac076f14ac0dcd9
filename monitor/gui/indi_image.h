#pragma once
// ImgIndi: the image control the indicator dial is shown in. It shows a finished picture as it is,
// so the screen never sees a half-drawn dial.
#include <QImage>
#include <QWidget>

namespace zavo {

class IndiImage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kSide = 300;

    explicit IndiImage(QWidget* parent = nullptr);

    // Takes the finished picture (shared, not copied) and repaints; `changed` is where it differs from
    // the picture before (all of it when empty).
    void SetPicture(const QImage& picture, const QRect& changed = {});
    const QImage& Picture() const { return picture_; }

    QSize sizeHint() const override { return {kSide, kSide}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};

} // namespace zavo
