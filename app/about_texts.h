#pragma once
// Texts of the About box and the path of the user manual.
#include <filesystem>
#include <string>
#include <string_view>

namespace zavo {

// "Version - 24578_1001": the type and version numbers that also name the settings files.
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

} // namespace zavo
