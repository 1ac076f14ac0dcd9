#pragma once
// zavo-cli commands that work on parameter files and raw parameter images, without a unit:
//   new -o FILE.ign             the default parameter set
//   image FILE.ign -o IMAGE.bin the 192 bytes that opening the file gives (from an all-zero image)
//   ign IMAGE.bin -o FILE.ign   a raw image saved as a parameter file (normalised as a save does)
//   show FILE.ign|IMAGE.bin     every field with its shown value and unit
// Each takes the arguments after its name and returns the exit code: 0 success, 1 failure, 2 bad usage.
#include <iosfwd>
#include <string>
#include <vector>

namespace zavo::cli {

int CommandNew(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CommandImage(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CommandIgn(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CommandShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zavo::cli
