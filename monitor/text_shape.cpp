/*
 * Copies the text and turns each digit 1 to 9 into 0.
 */
#include "monitor/text_shape.h"

namespace zavo {

std::string DigitShape(std::string_view text) {
    std::string shape(text);
    for (char& c : shape)
        if (c >= '1' && c <= '9') c = '0';
    return shape;
}

} // namespace zavo
