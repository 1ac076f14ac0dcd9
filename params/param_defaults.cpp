/*
 * Writes each field's listed defaults from the field table and skips fields whose rule is not
 * Values. DefaultImage does the same on a default-constructed image.
 */
#include "params/param_defaults.h"

#include "params/param_fields.h"

namespace zavo {

void LoadDefaults(ParamImage& image) {
    for (const ParamField& f : ParamFields()) {
        if (f.defaultRule != DefaultRule::Values) continue;
        for (int j = 0; j < f.count; ++j)
            SetFieldValue(image, f.id, j, f.defaults[static_cast<std::size_t>(j)]);
    }
}

ParamImage DefaultImage() {
    ParamImage image;
    LoadDefaults(image);
    return image;
}

} // namespace zavo
