#pragma once
// Keeping a sheet valid after every change: breakpoints strictly rising with at least minStep between
// neighbours and inside [minValue, maxValue] (points pushed aside by a moving neighbour spring back when
// it moves back), data cells inside the data axis limits, and the point a collapsed axis uses.
#include "table/sheet.h"

namespace zavo {

// Kinds of Normalise (also the change kinds of the change protocol).
inline constexpr int kNormaliseX = kAxisX;
inline constexpr int kNormaliseY = kAxisY;
inline constexpr int kNormaliseData = kAxisData;
inline constexpr int kNormaliseRestartTracking = 0x100; // forget which point moved last

void NormaliseAxis(CAxe& axis);
void ClampData(CSheet& sheet);
void Normalise(CSheet& sheet, int kinds);
// fixedIndex from fixedIndexRequest: -1 first, -2 last, -3 middle, else that index, within the count.
void ResolveFixedIndex(CAxe& axis);

} // namespace zavo
