#pragma once
// What the serial-port doctor found, as texts: the status-line message of a port (why it cannot be
// used and what fixes it), the short mark after the port in the Com menu and `zavo-cli ports`, and
// the whole explanation of `zavo-cli doctor`. Status texts and marks are text markup (phrases
// between two 0x01 bytes are shown in the current language, see the rows of text table 1).
#include <string>
#include <vector>

#include "link/port_doctor.h"

namespace zavo {

// "COM33 (/dev/ttyUSB0): <why> - <fix>" in markup; empty when nothing is in the way.
std::string PortAdviceStatusText(int port, const PortDiagnosis& diagnosis);
// "no permission", "in use", ... in markup; empty when nothing is in the way.
std::string PortAdviceMark(const PortDiagnosis& diagnosis);
// What fixes it, one line each, in plain text for the command line: sentences in `language` (English,
// German or Czech), the commands themselves (indented) the same in every language.
std::vector<std::string> PortAdviceFix(const PortDiagnosis& diagnosis, int language = 0);
// Every phrase the texts above use (the keys of their text-table rows), for the tests.
std::vector<std::string> PortAdvicePhrases();

} // namespace zavo
