/*
 * Builds the 2D graph's hint text, with the dragged item taking precedence over the hovered one. A
 * point id is split into curve and index. The horizontal axis value and the value of that point's
 * cell are formatted with their units after their translated axis names. The curve's label goes in
 * front when there is more than one curve. Markers 1 and 2 give their live value.
 */
#include "table/graph2d_status.h"

#include "table/format_value.h"
#include "table/table_texts.h"

namespace zavo {

namespace {

constexpr char kDraggingPrefix[] = "Dragging: ";
constexpr char kMarker1Name[] = "Base advance";
constexpr char kMarker2Name[] = "Limiter";
constexpr char kNotFound[] = "?STR not found?";

std::string Join(const std::string& prefix, const std::string& name, const std::string& value) {
    return prefix + name + " = " + value;
}

// Percent mode shows the raw value with scale 1.0 and a % unit.
std::string DataText(const CSheet& sheet, int value) {
    if (sheet.InPercentMode()) return FormatValue(value, 1.0, "%", true);
    return FormatValue(value, sheet.data.scale, sheet.data.unit.View(), true);
}

std::string AxisText(const CAxe& axis, int value) {
    return FormatValue(value, axis.scale, axis.unit.View(), true);
}

} // namespace

std::string CurveLabel(const Graph2D& graph, const CSheet& sheet, int curve, int language) {
    const CAxe& axis = sheet.Axis(graph.curveAxis);
    // A curve outside the curve axis's storage gets an empty label.
    if (curve < 0 || curve >= axis.Capacity()) return {};
    const int value = axis.Value(curve);
    if (axis.codedValues) {
        // Coded texts are looked up by the id + 1 first, then by the id itself.
        std::string text = TableTextById(value + 1, language);
        // The id itself is tried only when the id + 1 lookup returns the not-found text.
        if (text == kNotFound) text = TableTextById(value, language);
        return text;
    }
    return AxisText(axis, value);
}

std::optional<std::string> StatusText2D(const Graph2D& graph, const CSheet& sheet, const LiveValues& live,
                                        int language) {
    const int item = graph.dragging ? graph.drag.item : graph.hoverItem;
    const std::string prefix = graph.dragging ? TableText(kDraggingPrefix, language) : std::string();
    const CAxe& horizontal = sheet.Axis(graph.horizontalAxis);
    if (item >= 0) {
        const int index = PointIndex(item);
        const int curve = PointCurve(item);
        const std::string point = TableText(horizontal.name.View(), language) + " = " +
                                  AxisText(horizontal, horizontal.Value(index)) + "; " +
                                  TableText(sheet.data.name.View(), language) + " = " +
                                  DataText(sheet, sheet.data.Value(graph.CellOf(curve, index)));
        if (graph.curveCount > 1) {
            const CAxe& curveAxis = sheet.Axis(graph.curveAxis);
            return Join(prefix, TableText(curveAxis.name.View(), language),
                        CurveLabel(graph, sheet, curve, language)) +
                   "; " + point;
        }
        return prefix + point;
    }
    // Marker 1 is formatted as a data value and marker 2 as a value of the horizontal axis; marker
    // 3 and kHoverNothing fall through to nullopt.
    if (item == kHoverMarker1)
        return Join(prefix, TableText(kMarker1Name, language), DataText(sheet, live.markers[0]));
    if (item == kHoverMarker2)
        return Join(prefix, TableText(kMarker2Name, language), AxisText(horizontal, live.markers[1]));
    return std::nullopt;
}

} // namespace zavo
