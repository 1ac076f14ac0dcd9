/*
 * Builds the About box's strings from the build stamps and picks its caption by language. It also
 * finds a language's manual and composes the message shown when that manual cannot be opened. Both
 * ManualPath and DescribeManualFailure read the file name or texts from the same language's
 * message texts, so a path from ManualPath fits the failure message for that language.
 */
#include "app/about_texts.h"

#include "build_info.h"
#include "params/ign_versions.h"
#include "settings/app_files.h"
#include "settings/language.h"
#include "settings/language_texts.h"

namespace zavo {

std::string AboutVersionText() {
    return std::string("Version ") + build::kVersion;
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
    // The error_code overload of exists reports a failure through ec instead of throwing and
    // returns false, so a location that cannot be checked counts as absent.
    std::error_code ec;
    // The file beside the executable wins whenever it exists. When neither exists, the beside path
    // is returned, so the failure message names that one.
    if (!std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec)) return installed;
    return beside;
}

ManualFailure DescribeManualFailure(const std::filesystem::path& manual, bool manualExists, int language) {
    const MessageTexts texts = BuildMessageTexts(language);
    ManualFailure failure;
    // For a missing file the message is the error, a blank line, the missing reason, then the
    // where-text and the full path, each on its own line.
    failure.message = texts.TextManualError + "\n\n" +
                      (manualExists ? texts.TextManualNoViewer : texts.TextManualMissing) + "\n" +
                      texts.TextManualWhere + "\n" + manual.string();
    // The folder is offered only for an existing file, because then the viewer is at fault and the
    // folder holds something to open.
    if (manualExists) {
        failure.offerFolder = true;
        failure.folder = manual.parent_path();
        failure.message += "\n\n" + texts.TextOpenFolderQuestion;
    }
    return failure;
}

} // namespace zavo
