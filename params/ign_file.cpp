/*
 * Reads, loads and saves parameter files. Reading takes at most kIgnFileMaxBytes from a regular
 * file and turns any failure into an IgnFileError naming a message, the path and a detail. Loading
 * parses the text into the image and checks the values read only after a successful load. The
 * ParamBuffers wrappers recompute the signature after every open or save. An open that replaced
 * the image also marks Vdd and Vref unknown.
 */
#include "params/ign_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "params/ign_writer.h"
#include "params/normalise.h"
#include "params/replace_file.h"
#include "settings/file_io.h"
#include "settings/language_texts.h"

namespace zavo {

std::string IgnErrorMessage(const IgnFileError& error, int language) {
    if (!error) return {};
    // When this language has no message for the text name, the name itself is used.
    std::string text = MessageText(error.textName, language).value_or(std::string(error.textName));
    text += " (";
    text += error.path;
    if (!error.detail.empty()) {
        text += ": ";
        text += error.detail;
    }
    text += ")";
    return text;
}

IgnFileText ReadIgnFileText(const std::filesystem::path& path) {
    IgnFileText result;
    // Opened once and judged on what was opened: only a regular file is read (a pipe or device at the
    // path could block or never end), and no other file can be put at the path after the check.
    FileReadResult file = ReadFilePrefix(path, kIgnFileMaxBytes);
    if (file.status != FileReadStatus::Ok) {
        // NotRegular with no errno gives "not a regular file". Otherwise the errno's text is used,
        // or "cannot be opened" when no errno was set.
        const char* reason = file.status == FileReadStatus::NotRegular && file.error == 0
                                 ? "not a regular file"
                             : file.error != 0 ? std::strerror(file.error)
                                               : "cannot be opened";
        result.error = {kTextOpenFileError, path.string(), reason};
        return result;
    }
    // A cut-short read means the file is larger than the limit, so it is refused rather than
    // parsed in part.
    if (file.truncated) {
        result.error = {kTextOpenFileError, path.string(),
                        "larger than " + std::to_string(kIgnFileMaxBytes / 1024) + " KiB: no parameter file"};
        return result;
    }
    result.text = std::move(file.text);
    return result;
}

IgnLoadResult LoadIgnText(std::string_view text, const std::filesystem::path& path, ParamImage& image) {
    IgnLoadResult result;
    IgnValuesRead valuesRead;
    result.outcome = ReadIgnText(text, image, &valuesRead);
    if (result.outcome.status == IgnReadStatus::Loaded)
        result.issues = CheckIgnValues(valuesRead, result.outcome.version, image);
    switch (result.outcome.status) {
    case IgnReadStatus::WrongVersion:
        result.error = {kTextIgnVersionError, path.string(),
                        result.outcome.version != 0 ? "version " + std::to_string(result.outcome.version)
                                                    : "no version number"};
        break;
    case IgnReadStatus::ReadError:
        result.error = {kTextOpenFileError, path.string(), "read error"};
        break;
    case IgnReadStatus::Loaded:
    // NoKey carries no IgnFileError; the caller sees it only in the outcome's status.
    case IgnReadStatus::NoKey:
        break;
    }
    return result;
}

IgnLoadResult LoadIgnFile(const std::filesystem::path& path, ParamImage& image,
                          const std::function<void()>& opened) {
    const IgnFileText file = ReadIgnFileText(path);
    if (file.error) {
        IgnLoadResult result;
        result.error = file.error;
        return result;
    }
    // The callback runs only once the file was read and before parsing, so it fires even when the
    // load then fails.
    if (opened) opened();
    return LoadIgnText(file.text, path, image);
}

IgnFileError SaveIgnFile(const std::filesystem::path& path, ParamImage& image, const IgnVersions& versions) {
    ParamImage normalised = image;
    Normalise(normalised);
    const ReplaceFileResult written = ReplaceFileContents(path, FormatIgnText(normalised, versions));
    if (!written.ok) return {kTextSaveFileError, path.string(), written.detail};
    // The caller's image takes the normalised values only after a successful write, so a failed
    // save leaves it as it was.
    image = normalised;
    return {};
}

namespace {

IgnLoadResult Opened(ParamBuffers& buffers, IgnLoadResult result) {
    if (result.imageReplaced()) buffers.vddVrefKnown = false;
    buffers.RecomputeSignature();
    return result;
}

} // namespace

IgnLoadResult OpenParamFile(ParamBuffers& buffers, const std::filesystem::path& path,
                            const std::function<void()>& opened) {
    return Opened(buffers, LoadIgnFile(path, buffers.image, opened));
}

IgnLoadResult OpenParamText(ParamBuffers& buffers, std::string_view text, const std::filesystem::path& path) {
    return Opened(buffers, LoadIgnText(text, path, buffers.image));
}

IgnFileError SaveParamFile(ParamBuffers& buffers, const std::filesystem::path& path,
                           const IgnVersions& versions) {
    IgnFileError error = SaveIgnFile(path, buffers.image, versions);
    buffers.RecomputeSignature();
    return error;
}

} // namespace zavo
