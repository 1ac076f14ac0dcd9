/*
 * Builds a quoted JSON string literal one byte at a time. Bytes from 0x80 up are copied unchanged,
 * so UTF-8 text passes through as it is.
 */
#pragma once
// A JSON string literal for a text (quotes, backslashes and control bytes escaped).
#include <cstdio>
#include <string>
#include <string_view>

namespace zavo::cli {

inline std::string JsonString(std::string_view text) {
    std::string out = "\"";
    // Reading bytes as unsigned keeps bytes from 0x80 up out of the below-0x20 test.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

} // namespace zavo::cli
