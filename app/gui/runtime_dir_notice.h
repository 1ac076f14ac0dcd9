#pragma once
// zavo-cli makes a Qt application only to write the programming report. Run as root or from a service,
// there is often no XDG_RUNTIME_DIR, and Qt then says so on standard error ("QStandardPaths:
// XDG_RUNTIME_DIR not set, defaulting to ..."): a notice about a folder the report never uses, which
// scripts would take for an error. Only that one notice is dropped; every other message goes on to the
// handler that was installed before.

namespace zavo {

// Puts the filter in front of the handler installed now (a second call changes nothing). Call before
// the Qt application is made.
void SilenceRuntimeDirNotice();

} // namespace zavo
