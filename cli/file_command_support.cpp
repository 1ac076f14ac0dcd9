/*
 * Helpers shared by the file commands: splitting their arguments into inputs and a single output
 * name, reading a raw parameter image that must be exactly kImageSize bytes long, writing one
 * through ReplaceFileContents, telling a raw image from a parameter file by extension or size, and
 * wording a value issue of an opened file. Each function stands alone and keeps no state. Failures
 * come back as finished texts for the caller to print, worded through Tr with CliText keys, so
 * they follow the current CLI language.
 */
#include "cli/file_command_support.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>

#include "cli/cli_texts.h"
#include "params/field_listing.h"
#include "params/ign_file.h"
#include "params/replace_file.h"
#include "settings/file_io.h"

namespace zavo::cli {

// One pass over the arguments. "-o"/"--output" takes the next argument as the output name. Any
// other argument longer than one character that starts with '-' is an unknown option. Everything
// else, a lone "-" included, is an input. Most errors end the parse at once. How many inputs there
// are is not checked here.
FileArgs ParseFileArgs(const std::vector<std::string>& args) {
    FileArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" || a == "--output") {
            // A trailing "-o" with nothing after it: the error names the option as it was typed,
            // e.g. "--output".
            if (i + 1 >= args.size()) {
                parsed.error = Tr(CliText::FileOptionNeedsName, {a});
                return parsed;
            }
            // A second output option is refused even when it names the same file as the first.
            if (!parsed.output.empty()) {
                parsed.error = Tr(CliText::FileOptionTwice);
                return parsed;
            }
            // The ++i consumes the name so that it is not read again as an input or option. A name
            // that starts with '-' is taken as it stands, so "-o -x" writes to "-x".
            parsed.output = args[++i];
            // An empty name such as -o "" sets the error but does not return, so the remaining
            // arguments are still read. The text always names "-o", whichever spelling was used.
            if (parsed.output.empty()) parsed.error = Tr(CliText::FileOptionNeedsName, {"-o"});
        } else if (a.size() > 1 && a[0] == '-') {
            parsed.error = Tr(CliText::UnknownOption, {a});
            return parsed;
        } else {
            parsed.inputs.push_back(a);
        }
    }
    return parsed;
}

ImageRead ReadRawImage(const std::filesystem::path& path) {
    ImageRead result;
    // Opened once and judged on what was opened (a pipe put at the path after a check would be read as
    // an empty file); one byte more than an image tells a longer file from an image.
    const FileReadResult file = ReadFilePrefix(path, kImageSize);
    // Something at the path that is not a regular file: a directory (EISDIR) gets its own text,
    // and any other kind gets the general one.
    if (file.status == FileReadStatus::NotRegular) {
        result.error =
            Tr(file.error == EISDIR ? CliText::IsDirectory : CliText::NotRegularFile, {path.string()});
        return result;
    }
    // Other failures carry the system's message when there is an errno, e.g. "img.bin: No such
    // file or directory". Without one, a generic cannot-be-opened text is used.
    if (file.status != FileReadStatus::Ok) {
        result.error = file.error != 0 ? path.string() + ": " + std::strerror(file.error)
                                       : Tr(CliText::CannotBeOpened, {path.string()});
        return result;
    }
    // Both too short and too long are refused. A 100-byte file reports its size as "100".
    if (file.truncated || file.text.size() != kImageSize) {
        std::string size = std::to_string(file.text.size());
        // Only a prefix of a longer file was read, so its true size is asked of the file system.
        // If that fails, the size reads as "more than" the image size.
        if (file.truncated) {
            std::error_code ec;
            const auto total = std::filesystem::file_size(path, ec);
            size = ec ? Tr(CliText::MoreThan, {std::to_string(kImageSize)}) : std::to_string(total);
        }
        result.error = Tr(CliText::NotParameterImage, {path.string(), std::to_string(kImageSize), size});
        return result;
    }
    const std::string& bytes = file.text;
    ParamImage image;
    // The size check above guarantees that bytes holds exactly kImageSize bytes, so the copy stays
    // within it.
    std::copy_n(reinterpret_cast<const uint8_t*>(bytes.data()), kImageSize, image.data());
    result.image = image;
    return result;
}

// An empty string on success. A failure is worded by IgnErrorMessage with the save-error text and
// ReplaceFileContents' detail, in CliLanguage(), so it reads like a failed save of a parameter
// file.
std::string WriteRawImage(const std::filesystem::path& path, const ParamImage& image) {
    const ReplaceFileResult written =
        ReplaceFileContents(path, std::string_view(reinterpret_cast<const char*>(image.data()), kImageSize));
    if (written.ok) return {};
    return IgnErrorMessage(IgnFileError{kTextSaveFileError, path.string(), written.detail}, CliLanguage());
}

namespace {

// The extension keeps its dot and is lower-cased byte by byte, so "A.BIN" gives ".bin" and a name
// without an extension gives "". The unsigned char parameter keeps tolower defined for bytes above
// 127.
std::string LowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

} // namespace

// The extension decides first. Only for other extensions does the size count: "dump.dat" of
// kImageSize bytes is an image, while "x.ign" of the same size is not. A size that cannot be read
// (missing file, directory) gives false.
bool LooksLikeRawImage(const std::filesystem::path& path) {
    const std::string ext = LowerExtension(path);
    if (ext == ".bin") return true;
    if (ext == ".ign") return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size == kImageSize;
}

std::string IssueText(const IgnValueIssue& issue) {
    // A record's missing values name no single field (its field is FieldId::Count): the name is only
    // looked up for an issue of one element.
    const auto where = [&issue] {
        return issue.field == FieldId::Count ? std::string(issue.keyword)
                                             : RawFieldName(issue.field, issue.index);
    };
    // issue.position and issue.firstMissing are zero-based, so the texts show them plus one:
    // position 0 prints as "1".
    const std::string keyword(issue.keyword);
    const std::string position = std::to_string(issue.position + 1);
    switch (issue.kind) {
    case IgnValueIssue::Kind::OutOfRange:
        // The last argument is the bound the value is held to. With range 0..255, a value of 300
        // gives 255 and a value of -4 gives 0.
        return Tr(CliText::IssueOutOfRange,
                  {keyword, position, where(), std::to_string(issue.value), std::to_string(issue.minimum),
                   std::to_string(issue.maximum),
                   std::to_string(issue.value < issue.minimum ? issue.minimum : issue.maximum)});
    case IgnValueIssue::Kind::Unreadable:
        return Tr(CliText::IssueUnreadable, {keyword, position, where()});
    // Missing values are worded after the switch from the counts, not from one element.
    case IgnValueIssue::Kind::Missing:
        break;
    }
    // When every value of the record is missing, a shorter text without counts is used. Otherwise,
    // e.g. 3 of 8 missing with the first at index 5, the text gets "3", "8" and "6".
    if (issue.missing == issue.total) return Tr(CliText::IssueMissingAll, {keyword});
    return Tr(CliText::IssueMissingSome, {keyword, std::to_string(issue.missing), std::to_string(issue.total),
                                          std::to_string(issue.firstMissing + 1)});
}

} // namespace zavo::cli
