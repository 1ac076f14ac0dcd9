/*
 * Walks every readable record in table order, visiting elements in the reader's order so that
 * `position` numbers the values within each record. Absent elements add up to one Missing issue
 * per record. Unreadable ones are listed, and read values are checked against EditorRange
 * converted to the file's units. Values outside the range are listed and clamped in the image. A
 * record's Missing issue comes before its other issues.
 */
#include "params/ign_value_check.h"

#include "params/editor_ranges.h"
#include "params/ign_records.h"

namespace zavo {

std::vector<IgnValueIssue> CheckIgnValues(const IgnValuesRead& read, int version, ParamImage& image) {
    std::vector<IgnValueIssue> issues;
    for (const IgnRecord& record : IgnRecords()) {
        if (!record.read) continue;
        // Counts across all lines and runs of the record, so an output record's axis values start
        // at 2, after mode and init.
        int position = 0;
        int missing = 0;
        int firstMissing = -1;
        // Holds the record's per-value issues so they can follow its Missing issue.
        std::vector<IgnValueIssue> found;
        for (const IgnLine& line : record.Lines()) {
            for (const IgnRun& run : line.Runs()) {
                const ParamField& field = Field(run.field);
                for (int j = run.first; j < run.first + run.count; ++j, ++position) {
                    const IgnValuesRead::Element& e = read.At(run.field, j);
                    if (e.state == IgnValuesRead::State::Absent) {
                        if (firstMissing < 0) firstMissing = position;
                        ++missing;
                        continue;
                    }
                    IgnValueIssue issue;
                    issue.keyword = record.keyword;
                    issue.field = run.field;
                    issue.index = j;
                    issue.position = position;
                    if (e.state == IgnValuesRead::State::Unreadable) {
                        issue.kind = IgnValueIssue::Kind::Unreadable;
                        found.push_back(issue);
                        continue;
                    }
                    const int output = record.output;
                    // The mode is taken from the image as loaded, so an output's ranges follow the
                    // mode the file set.
                    const uint8_t mode =
                        output >= 0 ? static_cast<uint8_t>(FieldValue(image, FieldId::OutMode, output)) : 0;
                    const auto range = EditorRange(run.field, j, mode);
                    // Elements without an editor range are not checked.
                    if (!range) continue;
                    // An older file's lambda axis was written as lambda x 100: its range is a tenth.
                    const bool olderLambdaAxis = version == kIgnOlderVersion && output >= 0 &&
                                                 run.field == OutAxisField(output) && mode == kOutModeLambda;
                    const int64_t scale = field.scale > 0 ? field.scale : 1;
                    const int64_t divisor = olderLambdaAxis ? kIgnOlderAxisFactor : 1;
                    // The range in file units: the minimum rounds up and the maximum down. E.g.
                    // 50..150 with scale 1 on an older lambda axis (divisor 10) gives 5..15.
                    const ValueRange written{(range->minimum * scale + divisor - 1) / divisor,
                                             range->maximum * scale / divisor};
                    if (written.Holds(e.value)) continue;
                    issue.value = e.value;
                    issue.minimum = written.minimum;
                    issue.maximum = written.maximum;
                    found.push_back(issue);
                    // Stored as the file's value held at the range's end would have been.
                    const int64_t stored = written.Clamp(e.value) / scale * divisor;
                    SetFieldValue(image, run.field, j, static_cast<uint16_t>(range->Clamp(stored)));
                }
            }
        }
        // After the loops `position` equals the record's element count, so `total` is every value
        // the record carries.
        if (missing > 0) {
            IgnValueIssue issue;
            issue.kind = IgnValueIssue::Kind::Missing;
            issue.keyword = record.keyword;
            issue.missing = missing;
            issue.total = position;
            issue.firstMissing = firstMissing;
            issues.push_back(issue);
        }
        issues.insert(issues.end(), found.begin(), found.end());
    }
    return issues;
}

// Value numbers are shown 1-based, and an index is shown only for fields with more than one
// element. The held-at value is the end nearer the written value's side.
std::string DescribeIgnValueIssue(const IgnValueIssue& issue) {
    std::string text(issue.keyword);
    text += ": ";
    const auto where = [&issue] {
        std::string name(Field(issue.field).name);
        if (Field(issue.field).count > 1) name += "[" + std::to_string(issue.index) + "]";
        return name;
    };
    switch (issue.kind) {
    case IgnValueIssue::Kind::OutOfRange:
        text += "value " + std::to_string(issue.position + 1) + " (" + where() + ") " +
                std::to_string(issue.value) + " is outside " + std::to_string(issue.minimum) + ".." +
                std::to_string(issue.maximum) + "; held at " +
                std::to_string(issue.value < issue.minimum ? issue.minimum : issue.maximum);
        break;
    case IgnValueIssue::Kind::Unreadable:
        text += "value " + std::to_string(issue.position + 1) + " (" + where() +
                ") is no number in range; the default is used";
        break;
    case IgnValueIssue::Kind::Missing:
        // When every value is absent, one phrase is used; otherwise the counts are given, e.g. "3
        // of 16 values missing (from value 14)".
        if (issue.missing == issue.total)
            text += "missing; the default is used";
        else
            text += std::to_string(issue.missing) + " of " + std::to_string(issue.total) +
                    " values missing (from value " + std::to_string(issue.firstMissing + 1) +
                    "); the defaults are used";
        break;
    }
    return text;
}

std::string IgnIssuesMessage(std::string_view heading, const std::vector<IgnValueIssue>& issues) {
    std::string text(heading);
    // With no issues the message is the heading alone.
    for (const IgnValueIssue& issue : issues) text += "\n" + DescribeIgnValueIssue(issue);
    return text;
}

} // namespace zavo
