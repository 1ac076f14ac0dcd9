#pragma once
// The shape of a shown value text: the text with each of its digits written as 0. The live values change
// ten times a second, mostly in their digits only; texts of one shape take the same room in a font whose
// digits are equally wide (the usual user-interface fonts), so a label is measured again only when the
// shape of its text changes, not with every new value.
#include <string>
#include <string_view>

namespace zavo {

std::string DigitShape(std::string_view text);

} // namespace zavo
