/*
 * Writes and reads unit backups as a pair of files per backup in a per-unit folder: the raw image
 * (.bin) and a parameter text (.ign) that ends with UNIT and TIME lines. Keep makes the folder,
 * returns the newest backup unchanged when its raw image equals the memory, else picks a free name
 * from the time and writes raw then text. List and ListFolder gather the .ign files and read their
 * identity back with ParseBackupIdentity, which undoes FormatBackupIgn's escaping.
 * LoadBackupMemory prefers the raw image and falls back to loading the .ign.
 */
#include "app/unit_backup.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "params/ign_file.h"
#include "params/ign_writer.h"
#include "settings/file_io.h"

namespace zavo {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxFolderName = 64;
constexpr std::string_view kIgnExtension = ".ign";
constexpr std::string_view kRawExtension = ".bin";
constexpr std::string_view kUnitLine = "UNIT  ";
constexpr std::string_view kTimeLine = "TIME  ";
// A backup .ign is a couple of kilobytes; anything much larger is no backup of ours.
constexpr std::size_t kMaxBackupText = 64 * 1024;
// Suffixes _2 up to _1000 are tried for backups stamped in the same second.
constexpr int kMaxSameSecond = 1000;

bool FolderNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.';
}

// The name with every character outside the plain set as %XX, so that no word of it is a keyword.
std::string EscapeName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (FolderNameChar(c)) {
            out += c;
        } else {
            char hex[4];
            // Each byte outside the plain set becomes '%' and two upper-case hex digits, so "My
            // ECU" is written as "My%20ECU" and never splits into two words.
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += hex;
        }
    }
    return out;
}

std::string UnescapeName(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only '%' followed by two hex digits is decoded; any other '%' is kept as it stands.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<std::time_t> ParseTimeText(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char z = 0;
    const std::string copy(text);
    // The text must end in 'Z' right after the seconds; the fields are then read as UTC by timegm.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &z) != 7 || z != 'Z')
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return ::timegm(&tm);
}

std::string SystemReason(int error) {
    // An error of 0 still gives a reason, that of EIO.
    return std::strerror(error != 0 ? error : EIO);
}

std::string WriteError(const fs::path& path, const FileWriteResult& result) {
    if (result.status == FileWriteStatus::NotRegular)
        return path.string() + " (not a regular file; it was left as it is)";
    return path.string() + " (" + SystemReason(result.error) + ")";
}

bool IsRegular(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a symbolic link is never counted as a regular file.
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

std::optional<ParamImage> ReadRaw(const fs::path& path) {
    // One byte more than the image is read, so a longer file fails the size test instead of being
    // cut short.
    const FileReadResult read = ReadFilePrefix(path, kImageSize + 1);
    if (read.status != FileReadStatus::Ok || read.text.size() != kImageSize) return std::nullopt;
    std::array<uint8_t, kImageSize> bytes{};
    std::memcpy(bytes.data(), read.text.data(), kImageSize);
    return ParamImage::FromBytes(bytes);
}

// Newest first: by the time the backup names, then by file name ("..Z_2" after "..Z").
bool Newer(const UnitBackupEntry& a, const UnitBackupEntry& b) {
    if (a.time != b.time) return a.time > b.time;
    const std::string an = a.ign.stem().string(), bn = b.ign.stem().string();
    // At equal times a longer stem is newer, so "..Z_10" comes before "..Z_9" and both before
    // "..Z".
    if (an.size() != bn.size()) return an.size() > bn.size();
    return an > bn;
}

void ListFolder(const fs::path& unitFolder, std::vector<UnitBackupEntry>& out) {
    std::error_code ec;
    // A unit folder that is a symbolic link, or not a folder, is passed over.
    if (!fs::is_directory(fs::symlink_status(unitFolder, ec))) return;
    for (fs::directory_iterator it(unitFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() != kIgnExtension || !IsRegular(path)) continue;
        UnitBackupEntry entry;
        entry.ign = path;
        entry.raw = fs::path(path).replace_extension(kRawExtension);
        entry.folder = unitFolder.filename().string();
        const FileReadResult read = ReadFilePrefix(path, kMaxBackupText);
        // An .ign that cannot be read is still listed, with empty unit fields and time 0.
        if (read.status == FileReadStatus::Ok) ParseBackupIdentity(read.text, entry.unit, entry.time);
        out.push_back(std::move(entry));
    }
}

} // namespace

std::string UnitFolderName(std::string_view unitName) {
    std::string out;
    for (const char c : unitName) {
        // The name is cut at 64 characters; each byte outside the plain set becomes one '_'.
        if (out.size() == kMaxFolderName) break;
        out += FolderNameChar(c) ? c : '_';
    }
    // A leading '.' becomes '_', so "..x" turns into "_.x" and no name can be "." or "..".
    if (!out.empty() && out.front() == '.') out.front() = '_';
    if (out.empty()) out = "unit";
    return out;
}

std::string BackupTimeText(std::time_t time) {
    std::tm tm{};
    ::gmtime_r(&time, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

std::string BackupStem(std::time_t time) {
    std::string stem = BackupTimeText(time);
    // Colons become dashes for use in file names: "10:43:44" becomes "10-43-44".
    std::replace(stem.begin(), stem.end(), ':', '-');
    return stem;
}

std::string FormatBackupIgn(const UnitBackup& backup) {
    std::string text = FormatIgnText(backup.memory, BuildIgnVersions(backup.unit.firmware));
    text += kIgnLineBreak;
    text += kUnitLine;
    text += "name=" + EscapeName(backup.unit.name) + " HW=" + std::to_string(backup.unit.hardware) +
            " RS=" + std::to_string(backup.unit.version);
    text += kIgnLineBreak;
    text += kTimeLine;
    text += BackupTimeText(backup.time);
    text += kIgnLineBreak;
    return text;
}

void ParseBackupIdentity(std::string_view text, UnitIdentityText& unit, std::time_t& time) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Words are split at single spaces; "name=" is unescaped, and HW and RS go through atoi,
        // so a word that is not a number gives 0. A later line overwrites an earlier one, and a
        // field whose line is missing keeps the caller's value.
        if (line.starts_with(kUnitLine)) {
            line.remove_prefix(kUnitLine.size());
            std::size_t w = 0;
            while (w < line.size()) {
                const std::size_t space = std::min(line.find(' ', w), line.size());
                const std::string_view word = line.substr(w, space - w);
                if (word.starts_with("name=")) unit.name = UnescapeName(word.substr(5));
                if (word.starts_with("HW=")) unit.hardware = std::atoi(std::string(word.substr(3)).c_str());
                if (word.starts_with("RS=")) unit.version = std::atoi(std::string(word.substr(3)).c_str());
                w = space + 1;
            }
        } else if (line.starts_with(kTimeLine)) {
            // A TIME line that does not parse leaves `time` as it was.
            if (const auto t = ParseTimeText(line.substr(kTimeLine.size()))) time = *t;
        } else if (line.starts_with("HEX  ")) {
            unit.firmware = std::string(line.substr(5));
        }
        start = end + 1;
    }
}

UnitBackupKept UnitBackupStore::Keep(const UnitBackup& backup) const {
    UnitBackupKept kept;
    if (folder_.empty()) {
        kept.error = "no folder for backups (neither XDG_DATA_HOME nor HOME names one)";
        return kept;
    }
    const fs::path unitFolder = folder_ / UnitFolderName(backup.unit.name);
    std::error_code ec;
    fs::create_directories(unitFolder, ec);
    if (ec) {
        kept.error = unitFolder.string() + " (" + ec.message() + ")";
        return kept;
    }
    if (!fs::is_directory(unitFolder, ec)) {
        kept.error = unitFolder.string() + " (" + SystemReason(ENOTDIR) + ")";
        return kept;
    }
    // Errors from setting owner-only permissions are not reported.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, ec);
    fs::permissions(unitFolder, fs::perms::owner_all, fs::perm_options::replace, ec);

    std::vector<UnitBackupEntry> existing;
    ListFolder(unitFolder, existing);
    std::sort(existing.begin(), existing.end(), Newer);
    if (!existing.empty()) {
        // Only the newest backup is compared; when its .bin is missing or unreadable, a new backup
        // is written.
        const auto newest = ReadRaw(existing.front().raw);
        if (newest && *newest == backup.memory) {
            kept.ok = true;
            kept.reused = true;
            kept.ign = existing.front().ign;
            return kept;
        }
    }

    const std::string stem = BackupStem(backup.time);
    fs::path ign, raw;
    for (int n = 1; n <= kMaxSameSecond; ++n) {
        const std::string name = n == 1 ? stem : stem + "_" + std::to_string(n);
        ign = unitFolder / (name + std::string(kIgnExtension));
        raw = unitFolder / (name + std::string(kRawExtension));
        // A name counts as taken when either its .ign or its .bin exists, even as a link.
        if (!fs::exists(fs::symlink_status(ign, ec)) && !fs::exists(fs::symlink_status(raw, ec))) break;
        if (n == kMaxSameSecond) {
            kept.error = unitFolder.string() + " (too many backups within one second)";
            return kept;
        }
    }
    // Both files are created with mode 0600.
    const ReplaceFileOptions options{0600, false};
    const auto bytes = backup.memory.Bytes();
    const FileWriteResult rawWritten = ReplaceFile(
        raw, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), options);
    if (!rawWritten.ok()) {
        kept.error = WriteError(raw, rawWritten);
        fs::remove(raw, ec);
        return kept;
    }
    const FileWriteResult ignWritten = ReplaceFile(ign, FormatBackupIgn(backup), options);
    if (!ignWritten.ok()) {
        kept.error = WriteError(ign, ignWritten);
        // The .ign failed after the .bin was written, so the .bin is removed too, leaving no image
        // without its text.
        fs::remove(raw, ec);
        return kept;
    }
    kept.ok = true;
    kept.ign = ign;
    return kept;
}

std::vector<UnitBackupEntry> UnitBackupStore::List(const std::optional<std::string>& unitName) const {
    std::vector<UnitBackupEntry> entries;
    if (folder_.empty()) return entries;
    if (unitName) {
        ListFolder(folder_ / UnitFolderName(*unitName), entries);
    } else {
        std::error_code ec;
        // Each entry of the backup folder is tried as a unit folder; ListFolder passes over
        // anything else.
        for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
            ListFolder(it->path(), entries);
    }
    std::sort(entries.begin(), entries.end(), Newer);
    return entries;
}

std::optional<ParamImage> LoadBackupMemory(const UnitBackupEntry& entry, std::string* error) {
    if (IsRegular(entry.raw)) {
        // The raw image is used only when it is a regular file of exactly the image size.
        if (auto raw = ReadRaw(entry.raw)) return raw;
    }
    ParamImage image;
    const IgnLoadResult loaded = LoadIgnFile(entry.ign, image);
    if (loaded.accepted()) return image;
    if (error != nullptr)
        *error = loaded.error ? IgnErrorMessage(loaded.error) : entry.ign.string() + ": not a parameter file";
    return std::nullopt;
}

} // namespace zavo
