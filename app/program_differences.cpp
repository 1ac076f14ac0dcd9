/*
 * Lists what programming would change by diffing the unit's memory against the page, skipping
 * fields the unit keeps. Each change is marked as edited when the page also differs from the
 * baseline at the same field and index. beyondEdit is set as soon as any change lacks that mark.
 */
#include "app/program_differences.h"

#include <algorithm>

namespace zavo {

namespace {

bool SameElement(const ListedField& a, const ListedField& b) {
    return a.field == b.field && a.index == b.index;
}

} // namespace

ProgramChanges CompareBeforeProgramming(const ParamImage& unit, const ParamImage& page,
                                        const ParamImage& baseline, int language) {
    ProgramChanges result;
    const std::vector<FieldDifference> edits = FieldDifferences(baseline, page, language);
    // The unit is on the left, so unitOwned is read from the unit's side.
    for (FieldDifference& d : FieldDifferences(unit, page, language)) {
        if (d.left.unitOwned) continue; // the unit keeps its own: programming does not change them
        ProgramChange change;
        change.edited = std::any_of(edits.begin(), edits.end(),
                                    [&](const FieldDifference& e) { return SameElement(e.left, d.left); });
        result.beyondEdit = result.beyondEdit || !change.edited;
        change.difference = std::move(d);
        result.changes.push_back(std::move(change));
    }
    return result;
}

} // namespace zavo
