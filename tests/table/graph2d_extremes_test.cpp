// The 2D and 3D graphs with hostile sheets: extreme raw values, absurd scales and broken grid-step
// records (a sheet can hold any 32-bit value and tables come from pasted text and files). Every
// computed position must stay finite and bounded, and nothing may overflow (the sanitizer build runs
// these too).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "graph_test_sheets.h"
#include "table/graph2d_drag.h"
#include "table/graph2d_hover.h"
#include "table/graph2d_layout.h"
#include "table/graph2d_paint.h"
#include "table/graph2d_status.h"
#include "table/graph3d_paint.h"
#include "table/tab_graph.h"

namespace zavo {
namespace {

using namespace graph_test;

// Integer limits and non-finite doubles that the spoilers write into a sheet.
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The name also becomes the suffix of the instantiated test's name.
struct HostileCase {
    const char* name;
    std::function<void(CSheet&)> spoil;
};

// The data limits span the whole int range, and the cells alternate between the extremes like a
// checkerboard. As a result, every neighbouring pair of cells differs by almost 2^32.
void ExtremeData(CSheet& s) {
    s.data.minValue = kMin;
    s.data.maxValue = kMax;
    for (int r = 0; r < s.y.count; ++r)
        for (int c = 0; c < s.x.count; ++c) s.SetCell(c, r, ((c + r) % 2) ? kMax : kMin);
}

// Each axis starts at int min and then counts up to int max in steps of 1. For a count of 6, the
// values are kMin, kMax-4 … kMax, so the first gap nearly spans the whole int range.
void ExtremeAxes(CSheet& s) {
    for (CAxe* a : {&s.x, &s.y}) {
        for (int i = 0; i < a->count; ++i) a->SetValue(i, i == 0 ? kMin : kMax - (a->count - 1 - i));
    }
}

// Three step records per axis: one with a NaN threshold, one with a negative threshold holding
// infinite and negative entries, and one with a huge threshold whose entries are all NaN.
void BrokenRecords(CSheet& s) {
    for (CAxe* a : {&s.x, &s.y, &s.data}) {
        a->stepRangeCount = 3;
        a->stepRanges[0] = StepRange{kNaN, {0.0, 0.0, 1.0, 0.0}};
        a->stepRanges[1] = StepRange{-1.0, {-5.0, kInf, 1.0, -1.0}};
        a->stepRanges[2] = StepRange{1e9, {kNaN, kNaN, kNaN, kNaN}};
    }
}

const HostileCase kCases[] = {
    {"extreme_data", ExtremeData},
    {"extreme_axes", ExtremeAxes},
    {"extreme_axes_and_data",
     [](CSheet& s) {
         ExtremeAxes(s);
         ExtremeData(s);
     }},
    {"huge_scales",
     [](CSheet& s) {
         s.x.scale = 1e300;
         s.y.scale = 1e-300;
         s.data.scale = 1e300;
     }},
    {"zero_and_negative_scales",
     [](CSheet& s) {
         s.x.scale = 0.0;
         s.y.scale = -0.1;
         s.data.scale = 0.0;
     }},
    {"nan_scales",
     [](CSheet& s) {
         s.x.scale = kNaN;
         s.data.scale = kNaN;
         s.data.displayQuantum = 0.0;
     }},
    {"broken_step_records", BrokenRecords},
    {"broken_records_extreme_data",
     [](CSheet& s) {
         BrokenRecords(s);
         ExtremeData(s);
     }},
    {"stacked_extremes",
     [](CSheet& s) {
         ExtremeData(s);
         // Turns on every marker clamp and live tracking, with the live cell at column 3, row 2,
         // inside the 6 x 4 grid.
         s.flags |= SF_MARKER_CLAMP_1 | SF_MARKER_CLAMP_2 | SF_MARKER_CLAMP_3 | SF_TRACK_LIVE;
         s.liveColumn = 3;
         s.liveRow = 2;
         s.liveState = 1;
     }},
};

// Every point must be finite and within 2e6 in each coordinate, every radius must be finite, and
// the item count must stay under maxItems. The ASSERTs end the helper at the first bad point.
void ExpectBounded(const GraphPrimitives& out, std::size_t maxItems) {
    EXPECT_LE(out.items.size(), maxItems);
    for (const Primitive& p : out.items) {
        for (const PointF& q : p.points) {
            ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
            ASSERT_LE(std::fabs(q.x), 2e6F);
            ASSERT_LE(std::fabs(q.y), 2e6F);
        }
        ASSERT_TRUE(std::isfinite(p.radius));
    }
}

class HostileSheets : public ::testing::TestWithParam<HostileCase> {};

// Only the first sheet is spoiled. The second, a plain 3 x 3 grid, is linked to it on all three
// axes through linkMask 1, so recomputation handles both together.
TEST_P(HostileSheets, GraphsStayBounded) {
    SheetBook book;
    const int index = AddGrid(book, 6, 4, [](int c, int r) { return 100 * c + 50 * r; });
    AddGrid(book, 3, 3, [](int c, int r) { return c - r; });
    CSheet& sheet = book.At(index);
    sheet.x.name = "RPM";
    GetParam().spoil(sheet);
    book.At(1).x.linkMask = book.At(1).y.linkMask = book.At(1).data.linkMask = 1;
    sheet.x.linkMask = sheet.y.linkMask = sheet.data.linkMask = 1;
    LiveValues live;
    // The markers and the live RPM sit at the integer extremes as well.
    live.markers = {kMax, kMin, kMax};
    live.liveRpm = kMax;
    FixedPitchMetrics metrics;
    const GraphArea area{10, 10, 27, 27, 500, 400};

    TTabGraph graph;
    Recompute2D(graph, Sheets(book), index, area, live);
    GraphPrimitives out;
    Paint2DStyle style2;
    style2.metrics = &metrics;
    style2.shift = true;
    Paint2D(graph.view2D, sheet, live, style2, out);
    ExpectBounded(out, 20000);
    (void)StatusText2D(graph.view2D, sheet, live, 0);

    // Pointer anywhere, then a drag far outside.
    for (int x : {0, 60, 250, 499}) {
        // Hovers a spread of pointer positions, including the area's corners, before grabbing
        // point (1, 2).
        for (int y : {0, 100, 372}) Hover2D(graph.view2D, sheet, live, x, y);
    }
    const std::size_t id = static_cast<std::size_t>(PointId(1, 2));
    Hover2D(graph.view2D, sheet, live, graph.view2D.pointX[id], graph.view2D.pointY[id]);
    // A sheet where nothing can be grabbed skips the drag. Otherwise the pointer jumps to
    // (-100000, 100000), then (0, 0), then (100000, -100000), with Shift and Ctrl held so whole
    // groups move, and the returned pointer must stay within 2e6.
    if (BeginDrag2D(graph.view2D, sheet, live, graph.view2D.pointX[id], graph.view2D.pointY[id])) {
        for (int step = 0; step < 3; ++step) {
            const Drag2DStep s = DragTo2D(graph.view2D, Sheets(book), index, live, 100000 * (step - 1),
                                          -100000 * (step - 1), true, true);
            EXPECT_LE(std::abs(s.pointerX), 2000000);
            EXPECT_LE(std::abs(s.pointerY), 2000000);
        }
        EndDrag2D(graph.view2D);
    }

    // Runs every colour mode from wire to the last grain mode, cycling valueLabels through 0..3,
    // and recomputes the 3D view each time. The 3D check allows ten times as many primitives as
    // the 2D one.
    for (int mode = kColourWire; mode <= kColourHeightGrain3; ++mode) {
        graph.view3D.colourMode = mode;
        graph.view3D.valueLabels = mode % 4;
        Recompute3D(graph, Sheets(book), index, area, live);
        out.Clear();
        Paint3DStyle style3;
        style3.metrics = &metrics;
        Paint3D(graph, sheet, area, live, style3, out);
        ExpectBounded(out, 200000);
    }
}

// Names each instance after its case, such as "huge_scales".
INSTANTIATE_TEST_SUITE_P(Cases, HostileSheets, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace zavo
