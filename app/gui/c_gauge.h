#pragma once
// CGauge: a horizontal bar gauge with minimum, maximum, progress, fore colour and optional text (the
// percentage), as the programming progress and the monitor's bar graphs use it.
#include <QWidget>
#include <cstdint>

namespace zavo {

class CGauge : public QWidget {
    Q_OBJECT
  public:
    explicit CGauge(QWidget* parent = nullptr);

    void SetMinValue(int value);
    void SetMaxValue(int value);
    void SetProgress(int value);
    // Windows colour value 0x00BBGGRR.
    void SetForeColor(uint32_t colour);
    void SetShowText(bool show);

    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    int Progress() const { return progress_; }
    uint32_t ForeColor() const { return foreColour_; }
    bool ShowText() const { return showText_; }
    // Percent done: (progress - min) * 100 / (max - min), within 0..100; 0 when the range is empty.
    int PercentDone() const;

    QSize sizeHint() const override { return {100, 15}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // What a change of minimum, maximum or progress can alter on screen.
    struct State {
        int filled = 0;  // pixels of the bar
        int percent = 0; // the percentage shown (0 without text)
    };
    int FilledPixels() const;
    State Shown() const;
    void RepaintChange(const State& before);

    int min_ = 0;
    int max_ = 100;
    int progress_ = 0;
    uint32_t foreColour_ = 0x000000; // black, as the gauge starts
    bool showText_ = true;
};

} // namespace zavo
