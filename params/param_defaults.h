#pragma once
// The default parameter set ("New"), written from the field table.
#include "params/param_image.h"

namespace zavo {

// Writes every field that has a default. Vdd and Vref stay as they are (they belong to the unit);
// bytes 9..11, 15, 95, 119 and 122..191 are not touched. The caller also clears VddVrefKnown and
// recomputes the signature (ParamBuffers::New does all of it).
void LoadDefaults(ParamImage& image);

// The default set over an all-zero image (what zavo-cli and the tests start from).
ParamImage DefaultImage();

} // namespace zavo
