#pragma once
// The strip of live values under the parameter page: value labels, bar gauges with their range bands,
// the controller-state line, the two check boxes and the test labels keep their places relative to
// one another inside it (the bands are computed against the gauges' left edge), and the window's
// layout places the strip. It asks for the room its controls take, hidden or not (the values appear
// with the first block: the page above must not jump then), except for controls marked as taking room
// only while shown (MarkRoomOnlyWhenShown: the test labels of test mode).
#include <QWidget>

namespace zavo {

class MonitorArea : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kFormTop = 502; // the strip's top in the form's old coordinates
    static constexpr int kMargin = 4;    // below and right of the lowest and rightmost control

    explicit MonitorArea(QWidget* parent);

    // Makes `widget` a control of the strip at `formPlace` (the form's old coordinates).
    void Adopt(QWidget* widget, QPoint formPlace);

    // `widget` takes room in the strip only while it is shown.
    static void MarkRoomOnlyWhenShown(QWidget* widget);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;
};

} // namespace zavo
