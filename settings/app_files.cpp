/*
 * Builds the settings and last-run image file names from the program's type and version numbers.
 */
#include "settings/app_files.h"

namespace zavo {

std::string SettingsFileName() {
    return "ZAVO_v" + std::to_string(kProgramTypeNumber) + "_" + std::to_string(kProgramVersionNumber) +
           ".ini";
}

std::string LastRunImageFileName() {
    return "_" + SettingsFileName();
}

} // namespace zavo
