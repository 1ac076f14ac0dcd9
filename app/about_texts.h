#pragma once
// Texts of the About box and the path of the user manual.
#include <filesystem>
#include <string>
#include <string_view>

namespace zavo {

// "Version 1.0.0": the program's version, the same as `zavo --version` prints.
std::string AboutVersionText();
// The build date as "Sep 22 2016" and the time as "15:27:52", from the build's "YYYY-MM-DD" and
// "hh:mm:ss" stamps.
std::string AboutDateText(std::string_view isoDate);
std::string AboutDateText(); // of this build
std::string AboutTimeText(); // of this build
// The box's caption: "About ZAVO", "Über Programm ZAVO", "Information ZAVO" (French), "O programu ZAVO";
// English for any other language.
std::string AboutCaption(int language);

// The manual of a language beside the executable: exeDir / TextManualFile of that language; where it
// is not there but in the documentation folder of an installation (exeDir/../share/doc/zavo), that one.
std::filesystem::path ManualPath(const std::filesystem::path& exeDir, int language);

// What Help > Contents says when the manual could not be shown: the manual error, why (the file is not
// there, or nothing on this computer shows PDF files), the manual's full path, and, when the file is
// there, the offer to open the folder that holds it (a file manager can still copy or print it).
struct ManualFailure {
    std::string message;
    bool offerFolder = false;
    std::filesystem::path folder;
};
ManualFailure DescribeManualFailure(const std::filesystem::path& manual, bool manualExists, int language);

} // namespace zavo
