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
// The commands that fix it, one per line, in plain text (English), for the command line.
std::vector<std::string> PortAdviceFix(const PortDiagnosis& diagnosis);
// Every phrase the texts above use (the keys of their text-table rows), for the tests.
std::vector<std::string> PortAdvicePhrases();

} // namespace zavo
