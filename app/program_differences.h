#pragma once
// Before a programming writes, the page is compared with the unit's memory (just read for the backup):
// the fields that would change, each marked whether the user edited it since the page last came in
// whole (a read from the unit, a file, New, a backup, a verified programming). Only a change beyond the
// edit asks the user; the unit's own words (calibration, air value) never count, as programming keeps
// them.
#include <vector>

#include "params/field_listing.h"
#include "params/param_image.h"

namespace zavo {

struct ProgramChange {
    FieldDifference difference; // left: the unit now, right: the page (what the unit will hold)
    bool edited = false;        // the user changed this field since the page came in whole
};

struct ProgramChanges {
    std::vector<ProgramChange> changes; // in listing order
    bool beyondEdit = false;            // some change was not edited by the user
};

ProgramChanges CompareBeforeProgramming(const ParamImage& unit, const ParamImage& page,
                                        const ParamImage& baseline, int language);

} // namespace zavo
