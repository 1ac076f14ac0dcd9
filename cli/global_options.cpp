/*
 * Parses the global options of a device command and the value of --com. ExtractGlobalOptions scans
 * the argument list once, removes each recognised option wherever it stands and keeps the other
 * arguments in their order. Only the first usage error is kept, as a CliText key with its detail,
 * so that it can be worded once the language is known.
 */
#include "cli/global_options.h"

#include <cctype>

#include "cli/cli_language.h"
#include "link/port_directory.h"

namespace zavo::cli {

// "auto" and "offline" map to -1 and -2, the encoding GlobalOptions::com uses. Only these exact
// lower-case spellings are accepted.
std::optional<int> ParseComChoice(const std::string& text) {
    if (text == "auto") return -1;
    if (text == "offline") return -2;
    std::string digits = text;
    // The prefix is dropped only when something follows it, and only as "COM" or "com". So "COM"
    // alone and "Com5" keep their letters and fail the digit check.
    if (digits.size() > 3 && (digits.compare(0, 3, "COM") == 0 || digits.compare(0, 3, "com") == 0))
        digits = digits.substr(3);
    // At most three digits keeps std::stoi far from overflow. "COM007" becomes 7, but "0007" is
    // refused for its length.
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int n = std::stoi(digits);
    // Zero and numbers above kMaxComNumber are refused, e.g. "COM0" or "300".
    if (n < 1 || n > kMaxComNumber) return std::nullopt;
    return n;
}

GlobalOptions ExtractGlobalOptions(std::vector<std::string>& args) {
    GlobalOptions o;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Accepts "--name VALUE" and "--name=VALUE".
        auto value = [&](const std::string& name, std::string& out) {
            if (a == name) {
                if (i + 1 >= args.size()) {
                    if (!o.error) o.error = GlobalOptions::Error{CliText::OptionNeedsValue, name};
                    return true;
                }
                // The next argument is taken whatever it is, so "--trace --demo" traces to a file
                // named "--demo".
                out = args[++i];
                return true;
            }
            // The "--name=VALUE" form. "--com=" yields an empty value, which then fails as a
            // syntax error.
            if (a.rfind(name + "=", 0) == 0) {
                out = a.substr(name.size() + 1);
                return true;
            }
            return false;
        };
        std::string v;
        if (a == "--demo") {
            o.demo = true;
        } else if (a == "--quiet" || a == "-q") {
            o.verbosity = Verbosity::Quiet;
        } else if (a == "--verbose") {
            o.verbosity = Verbosity::Verbose;
        } else if (value("--config-dir", v)) {
            if (v.empty() && !o.error) o.error = GlobalOptions::Error{CliText::ConfigDirNeedsFolder, {}};
            // An empty folder leaves configDir unset, so the default paths stay in use.
            if (!v.empty()) o.configDir = v;
        } else if (value("--port", v)) {
            if (auto entry = ParsePortOverride(v))
                o.ports.push_back(*entry);
            else if (!o.error)
                o.error = GlobalOptions::Error{CliText::PortOptionSyntax, v};
        } else if (value("--com", v)) {
            // A later --com replaces an earlier one. Each --port instead adds an entry.
            if (auto choice = ParseComChoice(v))
                o.com = *choice;
            else if (!o.error)
                o.error = GlobalOptions::Error{CliText::ComOptionSyntax, v};
        } else if (value("--trace", v)) {
            if (v.empty() && !o.error) o.error = GlobalOptions::Error{CliText::TraceNeedsFile, {}};
            o.trace = v;
        } else if (value("--language", v)) {
            if (auto language = ParseLanguageOption(v))
                o.language = *language;
            else if (!o.error)
                o.error = GlobalOptions::Error{CliText::LanguageOptionSyntax, v};
        } else {
            // Anything unrecognised, command names and command options included, passes through in
            // its original order.
            rest.push_back(a);
        }
    }
    // Replacing args in place is what removes the global options from the caller's list.
    args = std::move(rest);
    return o;
}

} // namespace zavo::cli
