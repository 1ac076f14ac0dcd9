#pragma once
// Backups of the units' memories, taken before every programming: one folder per unit below the backup
// folder, and per backup a parameter file `<time>.ign` (readable by File > Open and by people; it also
// names the unit, its hardware and parameter-set versions, its firmware and the time) beside the raw
// 192 bytes `<time>.bin`, which alone holds every byte (the parameter file leaves out the calibration
// words, reserved bytes and block B). The unit's name comes from the unit: it is made into a plain
// folder name and never steers where a file goes.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "params/param_image.h"

namespace zavo {

// What the unit said about itself when it was connected, and the firmware text of its monitor answer.
struct UnitIdentityText {
    std::string name;
    int hardware = 0; // hardware version (identify word 2)
    int version = 0;  // parameter-set version (identify word 3)
    std::string firmware;
};

struct UnitBackup {
    UnitIdentityText unit;
    std::time_t time = 0; // when the memory was read (UTC seconds)
    ParamImage memory;    // the unit's whole memory as it answered
};

// One backup on the disk.
struct UnitBackupEntry {
    std::filesystem::path ign; // <folder>/<unit>/<time>.ign
    std::filesystem::path raw; // the .bin beside it (may be missing in a folder someone tidied)
    std::string folder;        // the unit's folder name
    UnitIdentityText unit;     // as the .ign names it (empty fields when it does not)
    std::time_t time = 0;      // from the .ign, else 0
};

// Result of keeping a backup.
struct UnitBackupKept {
    bool ok = false;
    bool reused = false;       // the newest backup of the unit already holds this memory
    std::filesystem::path ign; // where it is (also when reused)
    std::string error;         // why not: the path and the system's reason
};

// The unit's name as a folder name: letters, digits, '-', '_' and '.' stay, everything else becomes
// '_'; no leading dot (no ".", "..", hidden folders); at most 64 characters; "unit" when nothing is
// left.
std::string UnitFolderName(std::string_view unitName);

// "2026-12-13T10-43-44Z": the time in UTC as a file name that sorts by time.
std::string BackupStem(std::time_t time);
// "2026-12-13T10:43:44Z".
std::string BackupTimeText(std::time_t time);

// The .ign text of a backup: the parameter file of the memory as it stands (not normalised: the
// backup shows what the unit held), its HEX line the unit's firmware, then the lines
//   UNIT  name=<name, %-escaped> HW=<n> RS=<n>
//   TIME  <BackupTimeText>
// whose words can never be taken for keywords of the file.
std::string FormatBackupIgn(const UnitBackup& backup);
// The unit and time lines of such a text (what FormatBackupIgn wrote; empty fields when absent).
void ParseBackupIdentity(std::string_view text, UnitIdentityText& unit, std::time_t& time);

class UnitBackupStore {
  public:
    explicit UnitBackupStore(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}
    const std::filesystem::path& folder() const { return folder_; }

    // Writes the backup into the unit's folder (made when missing, user-only). When the newest backup
    // of that folder holds the same memory, nothing new is written (`reused`). The raw image is
    // written first and the .ign last, each through a temporary file renamed into place, so a listed
    // .ign always has its image; a failure removes what this call wrote.
    UnitBackupKept Keep(const UnitBackup& backup) const;

    // Backups of one unit (by its name) or of every unit (nullopt), newest first. Only regular files
    // are listed; anything else in the folders is passed over.
    std::vector<UnitBackupEntry> List(const std::optional<std::string>& unitName = std::nullopt) const;

  private:
    std::filesystem::path folder_;
};

// The memory kept in a backup: the raw image when it is there (every byte), else what the .ign holds
// on top of the defaults. Nullopt with `error` when neither can be read.
std::optional<ParamImage> LoadBackupMemory(const UnitBackupEntry& entry, std::string* error = nullptr);

} // namespace zavo
