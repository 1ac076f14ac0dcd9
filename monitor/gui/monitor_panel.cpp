#include "monitor/gui/monitor_panel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QWidget>
#include <algorithm>

#include "app/gui/c_gauge.h"
#include "monitor/gui/dial_painter.h"
#include "monitor/gui/monitor_area.h"
#include "monitor/text_shape.h"
#include "settings/text_markup.h"

namespace zavo {

namespace {

// Value labels that live on the form, with their places.
struct Place {
    const char* name;
    int left;
    int top;
};
constexpr Place kValueLabels[] = {
    {"LabelMon1", 18, 506},   {"LabelMon2", 18, 560},      {"LabelMon3", 271, 506},  {"LabelMon9", 271, 560},
    {"LabelMon4", 410, 506},  {"LabelMon5", 410, 532},     {"LabelMon8", 411, 560},  {"LabelMon7", 411, 585},
    {"LabelMon20", 411, 611}, {"LabelMonCLrat", 784, 600}, {"LabelMonO2", 784, 626},
};
constexpr const char* kProgrammingsLabel = "LabelPocetProgramovani";
constexpr QPoint kProgrammingsPlace{614, 119};
constexpr const char* kProgrammingsCaption = "Number of Programing: -----";
constexpr const char* kOxygenCaption = "O2= ---";
constexpr int kGaugeHeight = 15;
constexpr int kSmallGaugeWidth = 122;

const char* const kBandNames[2][3] = {{"LabelLambdaBlue", "LabelLambdaGreen", "LabelLambdaRed"},
                                      {"LabelAFRBlue", "LabelAFRGreen", "LabelAFRRed"}};

QString TestLabelName(int i) {
    // Row 1: LabelTest1..8, row 2: LabelTest11..18.
    return QStringLiteral("LabelTest%1").arg(i < 8 ? i + 1 : i + 3);
}

} // namespace

MonitorPanel::MonitorPanel(QWidget* formClient, QWidget* page) : QObject(formClient), client_(formClient) {
    // The strip under the page; the ratio and oxygen labels stand in the form's right column.
    area_ = new MonitorArea(formClient);
    area_->setGeometry(0, MonitorArea::kFormTop, kAreaWidth, kAreaHeight);
    for (const Place& p : kValueLabels) {
        const bool inStrip = p.left < kRightColumnLeft;
        QLabel* label = MakeLabel(inStrip ? area_ : formClient, p.name, p.left, p.top);
        if (inStrip) area_->Adopt(label, QPoint(p.left, p.top));
    }
    labels_.at("LabelMonO2")->setText(QLatin1String(kOxygenCaption));
    labels_.at("LabelMonO2")->adjustSize();
    labels_.at("LabelMonO2")->setEnabled(false); // no value until the first block

    QWidget* pageParent = page != nullptr ? page : formClient;
    if (auto* existing = pageParent->findChild<QLabel*>(QLatin1String(kProgrammingsLabel))) {
        labels_[kProgrammingsLabel] = existing;
        existing->setVisible(false);
    } else {
        MakeLabel(pageParent, kProgrammingsLabel, kProgrammingsPlace.x(), kProgrammingsPlace.y(),
                  QLatin1String(kProgrammingsCaption));
    }

    MakeGauge("CGaugeLambda", kBarGaugeLeft, 527, kBarGaugeWidth);
    MakeGauge("CGaugeAFR", kBarGaugeLeft, 582, kBarGaugeWidth);
    MakeGauge("CGaugeT", 271, 527, kSmallGaugeWidth);
    MakeGauge("CGaugeGlow", 271, 581, kSmallGaugeWidth);

    for (int row = 0; row < 2; ++row) {
        auto& bands = row == 0 ? lambdaBands_ : afrBands_;
        for (int i = 0; i < 3; ++i) {
            auto* band = new QLabel(area_);
            band->setObjectName(QLatin1String(kBandNames[row][i]));
            band->setAutoFillBackground(true);
            QPalette palette = band->palette();
            palette.setColor(QPalette::Window, DialColour(kBandColours[i], palette));
            band->setPalette(palette);
            band->setVisible(false);
            bands[static_cast<std::size_t>(i)] = band;
        }
    }

    for (int i = 0; i < 16; ++i) {
        auto* label = new QLabel(area_);
        label->setObjectName(TestLabelName(i));
        label->setTextFormat(Qt::PlainText);
        label->move(kTestLabelLeft + (i % 8) * kTestLabelStep, kTestRowTops[i / 8] - MonitorArea::kFormTop);
        label->setText(QStringLiteral("Test%1 = ---").arg(i < 8 ? i + 1 : i + 3));
        label->adjustSize();
        label->setVisible(false);
        MonitorArea::MarkRoomOnlyWhenShown(label);
        tests_[static_cast<std::size_t>(i)] = label;
        labels_[label->objectName().toStdString()] = label;
    }
    tests_[0]->setText(QLatin1String(kTest1Caption.data(), static_cast<qsizetype>(kTest1Caption.size())));
    tests_[1]->setText(QLatin1String(kTest2Caption.data(), static_cast<qsizetype>(kTest2Caption.size())));
}

QLabel* MonitorPanel::MakeLabel(QWidget* parent, const char* name, int left, int top,
                                const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText); // texts are the unit's numbers and the tool's tables, never markup
    label->move(left, top);
    label->adjustSize();
    // Only the oxygen label is there from the start.
    label->setVisible(std::string_view(name) == "LabelMonO2");
    labels_[name] = label;
    return label;
}

CGauge* MonitorPanel::MakeGauge(const char* name, int left, int top, int width) {
    auto* gauge = new CGauge(area_);
    gauge->setObjectName(QLatin1String(name));
    gauge->setGeometry(left, top - MonitorArea::kFormTop, width, kGaugeHeight);
    gauge->SetShowText(false);
    gauge->setVisible(false);
    gauges_[name] = gauge;
    return gauge;
}

QLabel* MonitorPanel::Label(const char* name) const {
    const auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

CGauge* MonitorPanel::Gauge(const char* name) const {
    const auto it = gauges_.find(name);
    return it == gauges_.end() ? nullptr : it->second;
}

void MonitorPanel::SetText(QLabel* label, std::string_view markup, int language) {
    const std::string expanded = ExpandText(markup, language);
    const QString text = QString::fromUtf8(expanded.data(), static_cast<qsizetype>(expanded.size()));
    if (label->text() != text) label->setText(text);
    // The values change about ten times a second, mostly in their digits: a label is measured only for
    // a shape of text it has not shown yet, and it only grows (to the longest text it has shown). Its
    // size is fixed, so a new value repaints the label alone; neither the label nor its layout is laid
    // out again. A hidden label is measured once it is shown.
    if (label->isHidden()) return;
    std::string shape = DigitShape(expanded);
    Measured& measured = measured_[label];
    if (label->font() != measured.font) {
        measured.font = label->font();
        measured.shapes.clear();
    }
    if (std::find(measured.shapes.begin(), measured.shapes.end(), shape) != measured.shapes.end()) return;
    if (measured.shapes.size() >= kMeasuredShapes) measured.shapes.clear();
    measured.shapes.push_back(std::move(shape));
    QSize needed = label->sizeHint();
    // Room for the widest digits of the font in every digit's place (fonts whose digits are not all
    // equally wide).
    const QFontMetrics metrics(label->font());
    int widestDigit = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widestDigit = std::max(widestDigit, metrics.horizontalAdvance(QLatin1Char(digit)));
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            needed.rwidth() += widestDigit - metrics.horizontalAdvance(c);
    const int width = std::max(needed.width(), label->minimumWidth());
    if (width != label->minimumWidth() || width != label->maximumWidth() ||
        needed.height() != label->minimumHeight() || needed.height() != label->maximumHeight())
        label->setFixedSize(width, needed.height());
    // A label in a layout (the right column's) is placed by its layout.
    if (const QWidget* parent = label->parentWidget();
        parent != nullptr && parent->layout() != nullptr && parent->layout()->indexOf(label) >= 0)
        return;
    // A longer text (another language, a bigger font than the form was made for) is kept inside its
    // parent rather than cut at the parent's edge.
    if (const QWidget* parent = label->parentWidget()) {
        const int room = parent->width() - kEdgeGap - label->width();
        const int home = homeLeft_.try_emplace(label, label->x()).first->second;
        const int left = std::max(0, std::min(home, room));
        if (left != label->x()) label->move(left, label->y());
    }
}

void MonitorPanel::ShowBands(const BandRow& row, const std::array<QLabel*, 3>& labels, int top) {
    for (std::size_t i = 0; i < 3; ++i) {
        const QRect place(row.bands[i].left, top - MonitorArea::kFormTop, row.bands[i].width, kBandHeight);
        if (labels[i]->geometry() != place) labels[i]->setGeometry(place);
        const bool visible = row.bands[i].width > 0;
        if (labels[i]->isVisible() != visible) labels[i]->setVisible(visible);
    }
}

void MonitorPanel::Show(const MonitorDisplay& display, int language, bool live) {
    // Greyed is drawn disabled: the palette's disabled colours, whatever the desktop's theme.
    const auto grey = [](QWidget* widget, bool greyed) {
        if (widget->isEnabled() == greyed) widget->setEnabled(!greyed);
    };
    if (!display.shown) {
        // Before the first block only the oxygen label is there; it shows no value yet.
        grey(labels_.at("LabelMonO2"), true);
        return;
    }
    for (const LabelText& entry : MonitorLabelTexts(display)) {
        QLabel* label = labels_.at(std::string(entry.label));
        if (label->isHidden()) label->setVisible(true);
        SetText(label, entry.text, language);
        grey(label, ValueGreyed(display, live, entry.sensor));
    }
    for (const GaugeEntry& entry : MonitorGauges(display)) {
        CGauge* gauge = gauges_.at(std::string(entry.gauge));
        const GaugeModel& model = *entry.model;
        gauge->SetMinValue(model.minimum);
        gauge->SetMaxValue(model.maximum);
        gauge->SetProgress(model.progress);
        gauge->SetForeColor(model.colour.value);
        grey(gauge, ValueGreyed(display, live, entry.sensor));
        if (!gauge->isVisible()) gauge->setVisible(true);
    }
    ShowBands(display.lambdaBands, lambdaBands_, kLambdaBandTop);
    ShowBands(display.afrBands, afrBands_, kAfrBandTop);

    for (QLabel* label : tests_)
        if (label->isHidden() == display.testLabelsVisible) label->setVisible(display.testLabelsVisible);
    const auto names = TestLabelNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        QLabel* label = labels_.at(std::string(names[i]));
        SetText(label, display.tests[i], language);
        grey(label, ValueGreyed(display, live, false));
    }
}

} // namespace zavo
