#pragma once
// Direct drawing into a 32-bit image for the shapes the 3D graph emits by the ten thousand: filled
// triangles (sampled at pixel centres, so triangles that share an edge tile it without gaps or double
// pixels) and one-pixel lines. QPainter spends most of a frame on the per-call set-up of such small
// shapes; writing the pixels directly keeps a rotating 50 x 30 surface well above 60 frames a second.
#include <cstdint>

#include "table/graph_primitives.h"

namespace zavo {

struct RasterTarget {
    uint32_t* pixels = nullptr; // premultiplied ARGB, rows `stride` pixels apart
    int stride = 0;
    int width = 0;
    int height = 0;
};

// An opaque colour as a premultiplied ARGB pixel.
inline uint32_t OpaquePixel(const Rgb& c) {
    return 0xFF000000u | (static_cast<uint32_t>(c.red & 0xFF) << 16) |
           (static_cast<uint32_t>(c.green & 0xFF) << 8) | static_cast<uint32_t>(c.blue & 0xFF);
}

// Fills the pixels whose centres lie inside the triangle (left and top edges included).
void FillTriangle(const RasterTarget& target, PointF a, PointF b, PointF c, uint32_t pixel);

// A one-pixel line from a to b, both ends included (the pixels nearest the ideal line).
void DrawThinLine(const RasterTarget& target, PointF a, PointF b, uint32_t pixel);

} // namespace zavo
