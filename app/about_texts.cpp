#include "app/about_texts.h"

#include "build_info.h"
#include "params/ign_versions.h"
#include "settings/app_files.h"
#include "settings/language.h"
#include "settings/language_texts.h"

namespace zavo {

std::string AboutVersionText() {
    return "Version - " + std::to_string(kProgramTypeNumber) + "_" + std::to_string(kProgramVersionNumber);
}

std::string AboutDateText(std::string_view isoDate) {
    return ExeDateText(isoDate);
}
std::string AboutDateText() {
    return AboutDateText(build::kDate);
}
std::string AboutTimeText() {
    return build::kTime;
}

std::string AboutCaption(int language) {
    std::string_view prefix = "About ";
    switch (language) {
    case kLanguageGerman:
        prefix = "Über Programm ";
        break;
    case kLanguageFrench:
        prefix = "Information ";
        break;
    case kLanguageCzech:
        prefix = "O programu ";
        break;
    default:
        break;
    }
    return std::string(prefix) + "ZAVO";
}

std::filesystem::path ManualPath(const std::filesystem::path& exeDir, int language) {
    const std::string file = BuildMessageTexts(language).TextManualFile;
    const std::filesystem::path beside = exeDir / file;
    // An installed program lives in <prefix>/bin, its manuals in <prefix>/share/doc/zavo.
    const std::filesystem::path installed = exeDir.parent_path() / "share" / "doc" / "zavo" / file;
    std::error_code ec;
    if (!std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec)) return installed;
    return beside;
}

} // namespace zavo
