// Decodes arbitrary monitor blocks against arbitrary parameter images and feeds the result on to the
// indicator dial, in both views and at arbitrary sizes; the dial is also given arbitrary (NaN,
// infinite, reversed) scales directly. Nothing may crash or read beyond its buffers, and the results
// must stay within their bounds: bands tile their gauge, gauges fill 0..1, the dial keeps its ticks on
// its scale, its needle within 5 % of it and its coordinates near the picture.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "monitor/dial_feed.h"
#include "monitor/dial_geometry.h"
#include "monitor/dial_scale.h"
#include "monitor/monitor_context.h"
#include "monitor/monitor_display.h"
#include "monitor/monitor_render.h"
#include "params/param_image.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// Takes bytes from the front of the input; missing bytes read as zero.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    void Take(uint8_t* out, size_t count) {
        const size_t n = std::min(count, size_ - pos_);
        if (n > 0) std::memcpy(out, data_ + pos_, n);
        std::memset(out + n, 0, count - n);
        pos_ += n;
    }
    template <typename T> T Get() {
        uint8_t bytes[sizeof(T)];
        Take(bytes, sizeof bytes);
        T value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

void CheckBands(const zavo::BandRow& row, int left, int width) {
    Check(row.bands[0].left == left);
    for (const zavo::BandBox& b : row.bands) Check(b.width >= 0);
    Check(row.bands[2].left + row.bands[2].width == left + width);
}

void CheckDial(const zavo::DialPicture& p, const zavo::DialInput& in, int width, int height) {
    Check(p.primitives.size() <= 64);
    Check(p.needleFraction >= zavo::kDialNeedleMin && p.needleFraction <= zavo::kDialNeedleMax);
    for (const zavo::DialPrimitive& q : p.primitives) {
        if (q.part == zavo::DialPart::Tick) Check(q.value >= in.minimum && q.value <= in.maximum);
        if (q.shape == zavo::DialShape::Pie) Check(q.spanDegrees > 0.0 && q.spanDegrees <= 270.0);
        if (q.shape == zavo::DialShape::Text) Check(q.text.size() < 48);
        // Shapes stay within a generous margin round the picture (text may overhang a little).
        const int margin = std::max(width, height);
        Check(q.x1 >= -margin && q.x1 <= width + margin && q.y1 >= -margin && q.y1 <= height + margin);
        Check(q.x2 >= -margin && q.x2 <= width + margin && q.y2 >= -margin && q.y2 <= height + margin);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in(data, size);
    zavo::MonitorRecord record;
    in.Take(record.data(), record.size());
    zavo::ParamImage image;
    in.Take(image.data(), image.size());
    const auto signature = in.Get<uint16_t>();
    const auto flags = in.Get<uint8_t>();
    const int gaugeLeft = in.Get<int16_t>();
    const int gaugeWidth = in.Get<uint16_t>() % 4096;
    const int dialWidth = in.Get<uint16_t>() % 1200;
    const int dialHeight = in.Get<uint16_t>() % 1200;

    zavo::MonitorContext context = zavo::MonitorContextOf(image, signature, (flags & 1) != 0);
    context.gaugeLeft = gaugeLeft;
    context.gaugeWidth = gaugeWidth;
    zavo::MonitorDisplay display;
    zavo::DecodeMonitor(record, context, display);
    // A second block over the same display, as the window decodes block after block.
    zavo::MonitorRecord second = record;
    std::reverse(second.begin(), second.end());
    zavo::DecodeMonitor(second, context, display);

    CheckBands(display.lambdaBands, gaugeLeft, gaugeWidth);
    CheckBands(display.afrBands, gaugeLeft, gaugeWidth);
    for (const zavo::GaugeModel* g :
         {&display.lambdaGauge, &display.afrGauge, &display.temperatureGauge, &display.heaterGauge}) {
        const double fill = zavo::GaugeFill(*g);
        Check(fill >= 0.0 && fill <= 1.0);
    }
    for (int language : {0, 1, 3}) Check(zavo::RenderMonitorText(display, language).size() < 4096);

    const zavo::ApproxTextMetrics metrics;
    zavo::DialFeed feed;
    zavo::DialPicture picture;
    const bool live = ((flags >> 1) & 3) != 0;
    for (int tick = 0; tick < 3; ++tick) {
        const zavo::DialView view = ((flags >> 3) + tick) & 1 ? zavo::DialView::Afr : zavo::DialView::Lambda;
        const zavo::DialInput dial = feed.Next(view, context.bars, display.values, live);
        Check(dial.minimum < dial.maximum);
        zavo::ComputeDial(dialWidth, dialHeight, dial, tick == 0, metrics, picture);
        CheckDial(picture, dial, dialWidth, dialHeight);
    }

    // The dial on its own, with whatever scale the remaining bytes spell.
    zavo::DialInput raw;
    raw.minimum = in.Get<double>();
    raw.maximum = in.Get<double>();
    raw.value = in.Get<double>();
    raw.active = (flags & 0x20) != 0;
    raw.rangeCount = in.Get<int8_t>();
    for (zavo::DialRange& r : raw.ranges) {
        r.start = in.Get<double>();
        r.end = in.Get<double>();
    }
    zavo::ComputeDial(dialWidth, dialHeight, raw, false, metrics, picture);
    Check(picture.primitives.size() <= 64);
    Check(picture.needleFraction >= zavo::kDialNeedleMin && picture.needleFraction <= zavo::kDialNeedleMax);
    return 0;
}
