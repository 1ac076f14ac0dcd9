/*
 * Parses the simulator's command line into SimOptions and turns errors and usage into text.
 * ParseSimOptions walks the arguments once and splits --opt=value forms. It checks each value with
 * range-checked integers or the name, legacy and fault parsers, and stops at the first error,
 * recording its kind and the offending argument. Role options are counted so that any second role
 * is rejected. SimOptionErrorText and SimUsageText build the messages a caller prints.
 */
#include "sim/sim_options.h"

#include <charconv>

#include "link/frame.h"
#include "link/posix_serial_port.h"
#include "sim/unit_image.h"

namespace zavo {

namespace {

// Accepts only a complete decimal number, with an optional leading minus, inside low..high.
// from_chars rejects spaces and a plus sign, and "12x" fails because ptr stops at the x. Overflow
// of long long fails through ec.
bool ParseInt(const std::string& text, long long low, long long high, long long& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= low && value <= high;
}

// Narrows only after the range check, so each caller picks bounds that fit T. On failure, out is
// left untouched.
template <typename T> bool ParseInto(const std::string& text, long long low, long long high, T& out) {
    long long value = 0;
    if (!ParseInt(text, low, high, value)) return false;
    out = static_cast<T>(value);
    return true;
}

// Only control characters below 0x20 are rejected. Bytes above 0x7F pass, so a multibyte name
// counts its bytes against the length limit.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > static_cast<std::size_t>(kSimMaxNameLength)) return false;
    for (char ch : name)
        if (static_cast<unsigned char>(ch) < 0x20) return false;
    return true;
}

bool ParseLegacy(const std::string& text, SimConfig& unit) {
    // Without a colon, npos makes substr take the whole text as the kind.
    const auto colon = text.find(':');
    int kind = 0;
    // A kind is valid only when FixedBlockSize returns a nonzero size for it.
    if (!ParseInto(text.substr(0, colon), 0, 9999, kind) || FixedBlockSize(kind) == 0) return false;
    int code = DefaultLegacyCode(kind);
    if (colon != std::string::npos) {
        // The 300-byte blocks carry a 16-bit code, the others one byte.
        const long long high = kind == kKindBlocks300 ? 0xFFFF : 0xFF;
        if (!ParseInto(text.substr(colon + 1), 0, high, code)) return false;
    }
    // The unit is changed only after both parts parse, so a bad value leaves earlier settings
    // intact.
    unit.legacyKind = kind;
    unit.legacyCode = code;
    return true;
}

} // namespace

// Each fault sets one field, so several --fault options combine. A repeated kind overwrites its
// earlier value.
bool ParseSimFault(const std::string& text, SimFaults& faults) {
    if (text == "ack") {
        faults.acknowledge = true;
        return true;
    }
    if (text == "gone-after-restart") {
        faults.goneAfterRestart = true;
        return true;
    }
    const auto colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string kind = text.substr(0, colon);
    const std::string value = text.substr(colon + 1);
    // silent-after:0 is accepted and silences every answer. drop and corrupt need at least 1
    // because 0 means off.
    constexpr long long kMaxCount = 1000000;
    if (kind == "drop") return ParseInto(value, 1, kMaxCount, faults.dropEvery);
    if (kind == "corrupt") return ParseInto(value, 1, kMaxCount, faults.corruptEvery);
    if (kind == "silent-after") return ParseInto(value, 0, kMaxCount, faults.silentAfter);
    // Addresses are limited to the bytes of the unit's memory image.
    if (kind == "bad-store") return ParseInto(value, 0, kUnitMemorySize - 1, faults.badStoreAddress);
    return false;
}

SimOptionsResult ParseSimOptions(const std::vector<std::string>& args) {
    SimOptionsResult result;
    SimOptions& o = result.options;
    int roles = 0;
    // Records the error and returns a copy of result, so returning it ends parsing at the first
    // error.
    auto fail = [&result](SimOptionError error, const std::string& argument) {
        result.error = error;
        result.argument = argument;
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::string value;
        bool inlineValue = false;
        // Only arguments that start with -- split at the first '='. So --name=a=b gives the value
        // a=b, while -h=x stays whole and ends as unknown.
        if (const auto eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = option.substr(eq + 1);
            option = option.substr(0, eq);
            inlineValue = true;
        }
        const bool flag = option == "--echo" || option == "--locked" || option == "--help" || option == "-h";
        if (flag) {
            // Flags take no value, so --echo=1 is reported as unknown.
            if (inlineValue) return fail(SimOptionError::UnknownOption, args[i]);
        } else if (!inlineValue) {
            const bool known = option == "--name" || option == "--version" || option == "--hw" ||
                               option == "--word1" || option == "--baud" || option == "--image" ||
                               option == "--link" || option == "--legacy" || option == "--foreign" ||
                               option == "--fault" || option == "--seed" || option == "--memory-out";
            if (!known) return fail(SimOptionError::UnknownOption, args[i]);
            if (i + 1 >= args.size()) return fail(SimOptionError::MissingValue, option);
            // The next argument is taken as the value even when it looks like an option, e.g.
            // --name --echo names the unit --echo.
            value = args[++i];
        }
        if (option == "--help" || option == "-h") {
            // --help does not stop the loop, so a later bad argument still fails the whole parse.
            o.help = true;
        } else if (option == "--echo") {
            o.unit.role = SimRole::Echo;
            ++roles;
        } else if (option == "--locked") {
            o.unit.locked = true;
        } else if (option == "--name") {
            if (!ValidName(value)) return fail(SimOptionError::BadName, value);
            o.unit.name = value;
        } else if (option == "--foreign") {
            if (!ValidName(value)) return fail(SimOptionError::BadName, value);
            o.unit.role = SimRole::Foreign;
            // --foreign sets the name, and a later --name overrides it again, so argument order
            // decides.
            o.unit.name = value;
            ++roles;
        } else if (option == "--legacy") {
            if (!ParseLegacy(value, o.unit)) return fail(SimOptionError::BadLegacy, value);
            o.unit.role = SimRole::Legacy;
            ++roles;
        } else if (option == "--version") {
            if (!ParseInto(value, 0, 0xFFFF, o.unit.version)) return fail(SimOptionError::BadNumber, value);
        } else if (option == "--hw") {
            if (!ParseInto(value, 0, 0xFFFF, o.unit.hardware)) return fail(SimOptionError::BadNumber, value);
        } else if (option == "--word1") {
            if (!ParseInto(value, 0, 0xFFFF, o.unit.word1)) return fail(SimOptionError::BadNumber, value);
        } else if (option == "--seed") {
            if (!ParseInto(value, 0, 0xFFFFFFFFLL, o.unit.seed))
                return fail(SimOptionError::BadNumber, value);
        } else if (option == "--baud") {
            // The rate must also map to a termios speed through BaudToSpeed; a number in range
            // that the system lacks is still BadBaud.
            if (!ParseInto(value, 1, 4000000, o.baud) || BaudToSpeed(o.baud) == 0)
                return fail(SimOptionError::BadBaud, value);
        } else if (option == "--image") {
            // An empty value, whether from --image= or from an empty next argument, counts as
            // missing.
            if (value.empty()) return fail(SimOptionError::MissingValue, option);
            o.imagePath = value;
        } else if (option == "--link") {
            if (value.empty()) return fail(SimOptionError::MissingValue, option);
            o.linkPath = value;
        } else if (option == "--memory-out") {
            if (value.empty()) return fail(SimOptionError::MissingValue, option);
            o.memoryOutPath = value;
        } else if (option == "--fault") {
            if (!ParseSimFault(value, o.unit.faults)) return fail(SimOptionError::BadFault, value);
        } else {
            // An unknown --opt=value form passes the checks above and lands here.
            return fail(SimOptionError::UnknownOption, args[i]);
        }
        // Checked after every option, so the error names the second role option. Repeating one
        // role, such as --echo twice, also conflicts.
        if (roles > 1) return fail(SimOptionError::RoleConflict, option);
    }
    return result;
}

std::string SimOptionErrorText(const SimOptionsResult& result) {
    const std::string& a = result.argument;
    switch (result.error) {
    case SimOptionError::None:
        return {};
    case SimOptionError::UnknownOption:
        return "unknown option \"" + a + "\" (see --help)";
    case SimOptionError::MissingValue:
        return "option " + a + " needs a value";
    case SimOptionError::BadNumber:
        return "\"" + a + "\" is not a number in the range of its option (see --help)";
    case SimOptionError::BadBaud:
        return "\"" + a + "\" is not a line speed this system supports (e.g. 57600 or 115200)";
    case SimOptionError::BadLegacy:
        return "\"" + a + "\" is not an older unit: use 3100, 3150 or 3300, optionally :CODE";
    case SimOptionError::BadFault:
        return "\"" + a +
               "\" is not a fault: use drop:N, ack, bad-store:ADDR (0..191), silent-after:N, corrupt:N or "
               "gone-after-restart";
    case SimOptionError::RoleConflict:
        return "--legacy, --foreign and --echo exclude each other (" + a + ")";
    case SimOptionError::BadName:
        return "\"" + a + "\" is not a unit name: 1 to 63 printable characters";
    }
    // Reached only for a value outside the enumerators.
    return {};
}

std::string SimUsageText() {
    return "usage: zavo-sim [options]\n"
           "A simulated ZAVO unit on a pseudo-terminal. Prints the device path on the first line.\n"
           "\n"
           "  --link PATH          place a symlink to the device at PATH (a stale symlink is replaced)\n"
           "  --baud N             answer only at this line speed (default 57600; 115200 for --legacy 3300)\n"
           "  --image FILE         start with this raw 192-byte parameter memory\n"
           "  --name NAME          name in the identify reply (default ZAVO-SIM)\n"
           "  --version N          parameter-set version (default 1001; 1000 plays an older unit)\n"
           "  --hw N               hardware version in the identify reply (default 24578)\n"
           "  --word1 N            word 1 of the identify reply (default 48)\n"
           "  --seed N             seed of the measurement noise (default 1)\n"
           "  --locked             set the read lock in the unit's memory\n"
           "  --legacy KIND[:CODE] play an older fixed-block unit: 3100, 3150 or 3300\n"
           "  --foreign NAME       play another product that answers only the identify request\n"
           "  --echo               play a loop-back plug\n"
           "  --fault drop:N       lose every Nth answer\n"
           "  --fault ack          acknowledge instead of reply (requests stay undone)\n"
           "  --fault bad-store:ADDR  store the byte at ADDR wrongly\n"
           "  --fault silent-after:N  answer nothing after N answers\n"
           "  --fault corrupt:N    flip a bit in every Nth answer\n"
           "  --fault gone-after-restart  never answer again after a restart\n"
           "  --memory-out FILE    at the end write the unit's memory to FILE: the flash and working\n"
           "                       copies, and what they would hold with every cell sound\n"
           "  --help               this text\n";
}

} // namespace zavo
