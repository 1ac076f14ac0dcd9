#pragma once
// The live values of the main window: the value labels (LabelMon1 ...), the four bar gauges with the
// range bands under the lambda and AFR gauges, the ratio and oxygen labels, the number of programmings
// on the parameter page, and the test labels of test mode. The panel only shows the monitor's display
// model; the decoding is the core's. Everything but LabelMonO2 stays hidden until the first decoded
// block.
#include <QFont>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "monitor/monitor_display.h"

class QLabel;
class QWidget;

namespace zavo {

class CGauge;
class MonitorArea;

class MonitorPanel : public QObject {
    Q_OBJECT
  public:
    static constexpr int kTestLabelLeft = 18;
    static constexpr int kTestLabelStep = 135;
    static constexpr int kTestRowTops[2] = {634, 656};
    static constexpr int kLambdaBandTop = 544;
    static constexpr int kAfrBandTop = 599;
    static constexpr int kEdgeGap = 4;
    static constexpr int kRightColumnLeft = 784; // labels from here on stand in the form's right column
    static constexpr int kAreaWidth = 780;       // the strip's size before a layout places it
    static constexpr int kAreaHeight = 200;

    // Makes the controls on `formClient` (and the number of programmings on `page`, unless the page
    // already has a label of that name).
    MonitorPanel(QWidget* formClient, QWidget* page);

    // Shows the display in `language`; values that are not live (ValueGreyed) are drawn greyed. Cheap
    // when nothing changed.
    void Show(const MonitorDisplay& display, int language, bool live);

    QLabel* Label(const char* name) const;
    // The strip under the page that holds the values, gauges, bands and test labels.
    MonitorArea* Area() const { return area_; }
    CGauge* Gauge(const char* name) const;

  private:
    QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, const QString& caption = {});
    CGauge* MakeGauge(const char* name, int left, int top, int width);
    void SetText(QLabel* label, std::string_view markup, int language);
    void ShowBands(const BandRow& row, const std::array<QLabel*, 3>& labels, int top);

    QWidget* client_;
    MonitorArea* area_ = nullptr;
    std::map<std::string, QLabel*, std::less<>> labels_;
    std::map<std::string, CGauge*, std::less<>> gauges_;
    std::array<QLabel*, 3> lambdaBands_{};
    std::array<QLabel*, 3> afrBands_{};
    std::array<QLabel*, 16> tests_{};
    std::map<const QLabel*, int> homeLeft_; // where each label stands when its text fits
    // What each label was sized for: the shapes of text (DigitShape) it has shown in its font.
    static constexpr std::size_t kMeasuredShapes = 16;
    struct Measured {
        std::vector<std::string> shapes;
        QFont font;
    };
    std::map<const QLabel*, Measured> measured_;
};

} // namespace zavo
