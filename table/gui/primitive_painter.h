#pragma once
// Paints a table control's primitive list (table/graph_primitives.h) with a QPainter, and measures texts
// with the fonts the painter uses, so that the core's text layout meets the painted characters.
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <map>
#include <string>
#include <tuple>

#include "table/graph_primitives.h"

class QPainter;

namespace zavo {

// The control's own font: the application's family at the size the grid was laid out for.
inline constexpr double kControlFontPoints = 8.0;
QFont ControlFont();

// Text sizes in the control's fonts on `device` (its resolution decides the pixels of a point). Sizes
// are remembered: the grid asks for the same few texts on every repaint.
class QtTableTextMetrics final : public TextMetrics {
  public:
    static constexpr std::size_t kMaxRemembered = 1024;

    QtTableTextMetrics(QFont controlFont, const QPaintDevice* device)
        : controlFont_(std::move(controlFont)), device_(device) {}

    int Width(std::string_view text, int fontSize) const override;
    int Height(int fontSize) const override;
    int StyledWidth(std::string_view text, const TextFont& font) const override;
    int StyledHeight(const TextFont& font) const override;

    QFont FontOf(const TextFont& font) const;
    const QPaintDevice* device() const { return device_; }

  private:
    QFont controlFont_;
    const QPaintDevice* device_;
    using Key = std::tuple<std::string, int, int, int>; // text, size, scale x 1000, style
    mutable std::map<Key, int, std::less<>> widths_;
    mutable std::map<Key, int, std::less<>> heights_;
};

// The named pictures a list may ask for (PrimitiveKind::Picture); a name without a picture is skipped.
using PictureSource = QImage (*)(std::string_view name);

// Draws every primitive of `list` in order. With `direct` (the image the painter draws on, 32-bit
// premultiplied, one pixel per point) filled triangles and one-pixel lines are written straight into its
// pixels, which is many times faster for the 3D graph's ten thousands of them.
void PaintPrimitives(QPainter& painter, const GraphPrimitives& list, const QtTableTextMetrics& metrics,
                     PictureSource pictures, QImage* direct = nullptr);

} // namespace zavo
