#pragma once
// A hint holds a short part (the tool tip) and a long part (the status bar) joined by '|'; a hint
// without '|' is both.
#include <QString>

namespace zavo {

inline QString ShortHint(const QString& hint) {
    const auto bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

inline QString LongHint(const QString& hint) {
    const auto bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

} // namespace zavo
