#pragma once
// The window's texts around the units' backups (the question when a backup cannot be kept, the unit
// history, the differences before programming) in English, German and Czech.
#include "settings/language_texts.h"

namespace zavo {

// "%1" is the reason (a path and the system's reason).
inline constexpr LocalisedText kTextBackupQuestion{
    "The unit's memory could not be kept as a backup:\n%1\n\nNothing was written. Program the unit "
    "without a backup?",
    "Der Speicher der Einheit konnte nicht gesichert werden:\n%1\n\nEs wurde nichts geschrieben. Die "
    "Einheit ohne Sicherung programmieren?",
    "Paměť jednotky nelze zálohovat:\n%1\n\nNic nebylo zapsáno. Programovat jednotku bez zálohy?"};

} // namespace zavo
