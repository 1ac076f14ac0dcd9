/*
 * Holds the help of every command as one table and prints it in three forms: the main help, one
 * command's help, and a roff manual page. BuildHelps fills the table, and CommandHelps keeps it in
 * a function-local static, so FindCommandHelp and every printer share one copy. The printers meant
 * for a person pass each English text through the Help*Text lookups in the language CliLanguage
 * gives. They lay it out at 80 columns with Wrapped, Indented and OptionLines. PrintManPage uses
 * the English data as it stands, escaped by Roff, and CommandHelpCommand chooses among the three
 * forms from its arguments.
 */
#include "cli/command_help.h"

#include <ostream>

#include "build_info.h"
#include "cli/cli_texts.h"
#include "cli/file_command_support.h"
#include "cli/help_texts.h"
#include "settings/language.h"

namespace zavo::cli {

namespace {

using G = CommandGroup;

// An exit code with its English meaning. ExitText finds a code's text in kExitCodes.
struct ExitHelp {
    int code;
    std::string_view text;
};

// The order here is the order of the exit-code sections in both the main help and the man page.
constexpr ExitHelp kExitCodes[] = {
    {0, "done; for a command that talks to the unit, confirmed by the unit"},
    {1, "the link failed on the way, or a file could not be read or written"},
    {2, "bad usage, or no unit can be reached: none answered, the chosen port does not exist, or the port "
        "choice is offline"},
    {3, "the unit's parameter-set version does not match this program"},
    {4, "the unit's read lock is set: its parameters cannot be read"},
    {5, "the unit holds other data than the file (verify) or than was written (program)"},
};

// English texts of the options every command takes. The main help passes each one, with its option
// string, to HelpGlobalOptionText for the chosen language. The man page prints them untranslated.
constexpr OptionHelp kGlobalOptions[] = {
    {"--config-dir DIR", "keep the settings, the verification log and the other per-user files in DIR"},
    {"--port COMn=PATH", "use the device PATH as COM number n (repeatable; after ZAVO_PORTS and the settings "
                         "file's [Ports], which it overrides)"},
    {"--com auto|offline|N",
     "the port to use (default: the settings file's choice, else an automatic search); "
     "a port that does not exist, or offline, ends the command at once (exit 2)"},
    {"--trace FILE", "write every request and answer to FILE, each line with a time stamp in milliseconds"},
    {"--demo", "talk to the built-in simulated unit (COM99) instead of a serial port"},
    {"-q, --quiet", "write only results and errors"},
    {"--language en|de|cs",
     "the language of messages, errors, listings and this overview (default: the window's language in the "
     "settings file, else the desktop's locale); results for scripts (--json, CSV) are the same in every "
     "language"},
    {"--verbose", "write every change of every status line to standard error, as \"[line] text\""},
    {"-h, --help", "this help; with a command, the command's help"},
    {"--version", "the version of zavo-cli and when it was built"},
};

// What every command that talks to the unit may end with.
const std::vector<int> kUnitExits = {0, 1, 2, 3};

// The order of entries is the order in which the main help and the man page list commands within
// each group. Each entry gives, in CommandHelp's field order: name, group, argument line, summary,
// description, options and exit codes. An empty argument line or description, as for reset, makes
// the printers leave that part out.
std::vector<CommandHelp> BuildHelps() {
    return {
        {"new",
         G::Files,
         "-o FILE.ign",
         "write the default parameter set",
         "Writes the parameter set that \"New\" gives in the window.",
         {{"-o, --output FILE.ign", "the file to write"}},
         {0, 1, 2}},
        {"image",
         G::Files,
         "FILE.ign -o IMAGE.bin",
         "write the 192-byte parameter image that opening FILE.ign gives",
         "Opens FILE.ign as the window does (from an all-zero image) and writes the 192 bytes. Values "
         "outside "
         "the page's ranges are named and held within them.",
         {{"-o, --output IMAGE.bin", "the image to write"}},
         {0, 1, 2}},
        {"ign",
         G::Files,
         "IMAGE.bin -o FILE.ign",
         "save a 192-byte parameter image as a parameter file",
         "Saves the image as the window saves a file (normalised first).",
         {{"-o, --output FILE.ign", "the file to write"}},
         {0, 1, 2}},
        {"show",
         G::Files,
         "FILE.ign|IMAGE.bin [--raw]",
         "list every parameter with its value and unit",
         "Lists every parameter as the page shows it, e.g. \"Output 1 curve point 4: 14.8 AFR \u2192 3.012 "
         "V\". "
         "A file named *.bin, or of 192 bytes and not named *.ign, is read as a raw image.",
         {{"--raw", "the internal names (OutAxis[0][3]) and the stored numbers, every byte field included"}},
         {0, 1, 2}},
        {"export",
         G::Files,
         "FILE.ign|IMAGE.bin --output 1|2 [--afr] [--step VOLTS | --points] [--format csv|text]",
         "an output's voltage -> lambda (or AFR) table for the engine computer",
         "Reads an output's curve backwards: the lambda (or AFR, at the file's fuel ratio) for each voltage, "
         "0..5 V in 0.1 V steps or at the six points, to standard output.",
         {{"--output 1|2", "the output whose curve is read"},
          {"--afr", "AFR instead of lambda"},
          {"--step VOLTS", "the voltage step (0.01 to 5; default 0.1)"},
          {"--points", "only the curve's six points"},
          {"--format csv|text", "CSV (default), or the two tab-separated rows (volts, values) that tuning "
                                "programs take"}},
         {0, 1, 2}},
        {"ports",
         G::Unit,
         "",
         "list the serial ports with their COM numbers",
         "One line per present port: COM number, device, description, and why it cannot be used where the "
         "serial-port doctor sees something in the way.",
         {},
         {0, 2}},
        {"doctor",
         G::Unit,
         "[--no-open]",
         "why a serial port cannot be used, and what fixes it",
         "Tries each port (or the one chosen by --com) and tells what stands in the way: permissions, "
         "another program holding it, a device that is gone. A port chosen with --com that does not exist "
         "is named after the ports that are there, and ends it with exit 2, as for every command.",
         {{"--no-open", "judge the ports without opening them"}},
         {0, 1, 2}},
        {"identify",
         G::Unit,
         "[--timeout S] [--json]",
         "find the unit: name, hardware, parameter-set version, port",
         "Prints \"NAME<TAB>HW:n<TAB>RS:n<TAB>COMn\".",
         {{"--timeout S", "seconds to search for the unit (default 10)"},
          {"--json", "one JSON object: name, hardware, version, port, matching"}},
         kUnitExits},
        {"monitor",
         G::Unit,
         "[--count N] [--csv | --json] [--timeout S] [--outputs-as-lambda] [--curves FILE.ign|IMAGE.bin]",
         "live values, one line per block",
         "Prints the unit's live values, one line per monitor block, until N lines or Ctrl+C. In CSV and "
         "JSON "
         "every row carries the time (ISO 8601, local, with milliseconds and the offset from UTC) and the "
         "seconds since the start; lambda, AFR and oxygen are null (CSV: empty) while the controller does "
         "not "
         "measure (sensor chip reset, warming up, starting, or a chip that does not identify itself).",
         {{"--count N", "stop after N blocks"},
          {"--csv", "comma-separated values with a header line (not together with --json)"},
          {"--json", "one JSON object per line (not together with --csv)"},
          {"--timeout S", "seconds to search for the unit (default 10)"},
          {"--outputs-as-lambda",
           "wiring check: reads the unit's output curves once, then shows each output's voltage taken back "
           "through its curve to lambda beside the measured lambda (CSV/JSON: out1_lambda, out1_lambda_diff, "
           "out1_at_end and the same for output 2); exit 4 when the unit's read lock is set"},
          {"--curves FILE.ign|IMAGE.bin", "the wiring check with the curves of FILE instead of the unit's"}},
         std::vector<int>{0, 1, 2, 3, 4}},
        {"record",
         G::Unit,
         "FILE [--duration S] [--count N] [--timeout S]",
         "live values into a CSV recording",
         "Records the live values into FILE until S seconds or N rows have passed or Ctrl+C; the file is "
         "complete whenever it ends.",
         {{"--duration S", "stop after S seconds"},
          {"--count N", "stop after N rows"},
          {"--timeout S", "seconds to search for the unit (default 10)"}},
         kUnitExits},
        {"read",
         G::Unit,
         "[-o FILE.ign] [--image IMAGE.bin]",
         "read the unit's parameters",
         "Reads the unit's parameter memory and writes it as a parameter file and/or a raw image.",
         {{"-o, --output FILE.ign", "write a parameter file"}, {"--image IMAGE.bin", "write the 192 bytes"}},
         {0, 1, 2, 3, 4}},
        {"verify",
         G::Unit,
         "FILE.ign|IMAGE.bin [--force] [--json] [--raw]",
         "compare the unit with a file",
         "Reads the unit, then compares its memory with what the file holds. When they differ, every "
         "differing parameter is listed with the file's and the unit's value. The file is read before any "
         "port is opened.",
         {{"--force", "go on with a file whose values lie outside the page's ranges (held within them) or "
                      "that lacks some (defaults)"},
          {"--json", "the result as one JSON object: file, match, differences (field, name, file, unit, "
                     "file_stored, unit_stored)"},
          {"--raw", "name the differences by their internal names with the stored numbers"}},
         {0, 1, 2, 3, 5}},
        {"program",
         G::Unit,
         "FILE.ign|IMAGE.bin [--read-first] [--force] [--go-on-without-backup] [--report OUT.pdf]",
         "keep a backup, then write, flash, read back and compare",
         "Keeps the unit's memory as a backup, writes the file into the unit, stores it in the unit's flash, "
         "reads it back and compares; done only when the read-back matched. The file is read before any port "
         "is opened.",
         {{"--read-first", "read the unit first and keep its own calibration words (exit 4 and nothing "
                           "written when its read lock is set)"},
          {"--force", "go on with a file whose values lie outside the page's ranges (held within them) or "
                      "that lacks some (defaults)"},
          {"--go-on-without-backup", "program even when the backup of the unit's memory cannot be kept"},
          {"--report OUT.pdf", "write the programming report: the unit, every field, the curves, the "
                               "verification with the check words and the changes against the backup"}},
         {0, 1, 2, 3, 4, 5}},
        {"diff",
         G::Unit,
         "A B [--json] [--raw]",
         "the fields in which two parameter sets differ",
         "A and B are each a FILE.ign, an IMAGE.bin or the word unit (the unit, read now). Lists every field "
         "that differs with both values in the page's units.",
         {{"--json", "the differences as one JSON object"},
          {"--raw", "the internal names and the stored numbers"}},
         {0, 1, 2, 3, 4, 5}},
        {"reset", G::Unit, "", "restart the unit; done when it answers again", "", {}, kUnitExits},
        {"handover",
         G::Window,
         "--com N release|restart|takeback [--socket PATH]",
         "ask the running zavo window to let go of a port, or to take it back",
         "release: the window lets go of COM N; restart: it first sends the unit into its loader; takeback: "
         "it takes the port back. Done when the window answers \"done\".",
         {{"--com N", "the port"}, {"--socket PATH", "the window's hand-over socket (default: the user's)"}},
         {0, 1, 2}},
    };
}

// `language` defaults to English, so the man page, which calls this without a language, gets
// English group titles.
std::string_view GroupTitle(CommandGroup g, int language = kLanguageEnglish) {
    switch (g) {
    case G::Files:
        return HelpHeadingText(HelpHeading::FilesGroup, language);
    case G::Unit:
        return HelpHeadingText(HelpHeading::UnitGroup, language);
    case G::Window:
        return HelpHeadingText(HelpHeading::WindowGroup, language);
    }
    // Reached only for a value outside the three enumerators; the caller then prints an empty
    // title.
    return "";
}

// Writes `text` broken at blanks before column 80: the first line from `column` (where the caller's
// output stands), the others from `indent`.
void Wrapped(std::ostream& out, std::string_view text, std::size_t indent, std::size_t column) {
    // Line width is measured in bytes. A UTF-8 character such as the arrow in the show command's
    // text counts as more than one column.
    constexpr std::size_t kWidth = 80;
    const std::size_t start = column;
    std::size_t at = 0;
    // Each pass takes one word, up to the next blank. Two blanks in a row give an empty word,
    // which still costs a separating blank.
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(at, end - at);
        // A word moves to a new line only when something already stands on this line after `start`
        // and the word, with its blank, would pass column 80. The first word is never moved, so an
        // over-long word overflows instead of looping. For example, at column 75 a six-letter word
        // needs 75+1+6=82 > 80, so it starts the next line at `indent`.
        if (column > start && column + 1 + word.size() > kWidth) {
            out << "\n" << std::string(indent, ' ');
            column = indent;
        } else if (column > start) {
            out << ' ';
            ++column;
        }
        out << word;
        column += word.size();
        // Steps past the blank. After the last word `at` becomes text.size()+1, which ends the
        // loop.
        at = end + 1;
    }
    // Every call ends with exactly one newline, even for an empty text.
    out << "\n";
}

// The text on lines of its own, from `indent`.
void Indented(std::ostream& out, std::string_view text, std::size_t indent) {
    // The caller's output is taken to stand at the start of a line, so the blanks bring the first
    // line to `indent` as well.
    out << std::string(indent, ' ');
    Wrapped(out, text, indent, indent);
}

// An option and its text in two columns; an option too wide for its column stands on a line of its own.
void OptionLines(std::ostream& out, std::string_view option, std::string_view text) {
    // Options start at column 2 and their texts at column 26. An option fits beside its text when
    // at least one blank remains, that is option.size()+3 <= 26, up to 23 characters. For example,
    // "--com auto|offline|N" (20) is padded with 4 blanks.
    constexpr std::size_t kColumn = 26;
    out << "  " << option;
    if (option.size() + 3 <= kColumn) {
        out << std::string(kColumn - 2 - option.size(), ' ');
        Wrapped(out, text, kColumn, kColumn);
        return;
    }
    // Too wide for the column, such as "--curves FILE.ign|IMAGE.bin" at 27 characters: the text
    // goes on the next line, indented to column 26.
    out << "\n";
    Indented(out, text, kColumn);
}

// Linear search of kExitCodes. A code not listed there gives an empty text.
std::string_view ExitText(int code) {
    for (const ExitHelp& e : kExitCodes)
        if (e.code == code) return e.text;
    return "";
}

// roff needs its hyphens and backslashes escaped, and its own names for the few characters beyond ASCII
// that the texts use.
std::string Roff(std::string_view text) {
    struct Special {
        std::string_view utf8;
        std::string_view roff;
    };
    // Each entry maps a UTF-8 byte sequence to roff's escape for it. The entries are tried at
    // every position before the single-character rules.
    constexpr Special kSpecials[] = {{"\u2192", "\\(->"}, {"\u03bb", "\\(*l"}, {"\u2014", "\\(em"}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        bool special = false;
        for (const Special& sp : kSpecials) {
            // Compares the bytes from i with the whole sequence. substr clips at the end of the
            // text, so a cut-off sequence there never matches. On a match, i skips the remaining
            // bytes of the sequence, and the loop's ++i skips the last one.
            if (text.substr(i, sp.utf8.size()) == sp.utf8) {
                out += sp.roff;
                i += sp.utf8.size() - 1;
                special = true;
                break;
            }
        }
        if (special) continue;
        // For example, "--json" becomes "\-\-json" and a lone backslash becomes "\e", roff's
        // printable backslash.
        if (c == '-')
            out += "\\-";
        else if (c == '\\')
            out += "\\e";
        else
            out += c;
    }
    // A line starting with a dot or an apostrophe would be a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

} // namespace

// The array has static storage, so the returned span stays valid for the program's life.
std::span<const OptionHelp> GlobalOptionHelps() {
    return kGlobalOptions;
}

const std::vector<CommandHelp>& CommandHelps() {
    // Built on the first call and kept from then on; C++ makes that first initialisation
    // thread-safe. Every lookup and printer goes through here, so entry addresses returned by
    // FindCommandHelp stay valid.
    static const std::vector<CommandHelp> helps = BuildHelps();
    return helps;
}

// Exact, case-sensitive match on the name. An unknown name gives nullptr, which CommandHelpCommand
// reports as a usage error.
const CommandHelp* FindCommandHelp(std::string_view name) {
    for (const CommandHelp& h : CommandHelps())
        if (h.name == name) return &h;
    return nullptr;
}

// The overview and the headings in the language of the texts; the man page keeps the English data.
void PrintMainHelp(std::ostream& out) {
    // Read once, so every heading and text in this help comes out in the same language.
    const int language = CliLanguage();
    const auto heading = [language](HelpHeading h) { return HelpHeadingText(h, language); };
    // "usage: " or "Aufruf: ": the lines under the first start where its command does.
    const std::string first = Tr(CliText::Usage, {"zavo-cli"});
    // The blanks are as wide as everything in the usage phrase except "zavo-cli". For "usage:
    // zavo-cli" that is 15-8=7, so the lines below put their "zavo-cli" under the first one's when
    // the name ends the phrase.
    const std::string under(first.size() - std::string_view("zavo-cli").size(), ' ');
    out << first << " " << heading(HelpHeading::GlobalOptionsWord) << " " << heading(HelpHeading::CommandWord)
        << " " << heading(HelpHeading::ArgumentsWord) << "\n"
        << under << "zavo-cli help [" << heading(HelpHeading::CommandWord) << "]\n"
        << under << "zavo-cli --version\n"
        << "\n"
        << heading(HelpHeading::Description) << "\n";
    // Groups appear in this fixed order, and the commands within each in table order. A group's
    // title is printed even if no command belongs to it.
    for (CommandGroup g : {G::Files, G::Unit, G::Window}) {
        out << "\n" << GroupTitle(g, language) << "\n";
        for (const CommandHelp& h : CommandHelps()) {
            if (h.group != g) continue;
            // The blank before the arguments appears only when there are some, so "ports" and
            // "reset" stand alone.
            out << "  " << h.name << (h.arguments.empty() ? "" : " ") << h.arguments << "\n";
            // Each summary is on lines of its own, 8 columns in, below its command line.
            Indented(out, HelpSummaryText(h.name, h.summary, language), 8);
        }
    }
    out << "\n" << heading(HelpHeading::GlobalOptions) << "\n";
    for (const OptionHelp& o : kGlobalOptions)
        OptionLines(out, o.option, HelpGlobalOptionText(o.option, o.text, language));
    out << "\n" << heading(HelpHeading::ExitCodes) << "\n";
    // The code starts at column 2 and its text at column 5, because a one-digit code plus four
    // blanks fills exactly five columns. Wrapped lines are indented to 5 as well.
    for (const ExitHelp& e : kExitCodes) {
        out << "  " << e.code << "  ";
        Wrapped(out, HelpExitText(e.code, e.text, language), 5, 5);
    }
    // The main help ends by pointing to the per-command help.
    out << "\n" << heading(HelpHeading::PointerToCommands) << "\n";
}

// Everything in the language of the texts; the option names, the arguments and the command stay as typed.
void PrintCommandHelp(const CommandHelp& h, std::ostream& out) {
    const int language = CliLanguage();
    const auto heading = [language](HelpHeading which) { return HelpHeadingText(which, language); };
    std::string line = "zavo-cli ";
    // Only commands outside the Files group show the global-options word in their usage line. Only
    // they get the closing note that global options apply.
    if (h.group != G::Files) line += std::string(heading(HelpHeading::GlobalOptionsWord)) + " ";
    line += std::string(h.name) + (h.arguments.empty() ? "" : " ") + std::string(h.arguments);
    // The whole built line goes into the translated usage phrase, so the command and its arguments
    // stay as typed.
    out << Tr(CliText::Usage, {line}) << "\n\n";
    // An indent of 0 starts the summary at the left margin and wraps it at 80.
    Indented(out, HelpSummaryText(h.name, h.summary, language), 0);
    if (!h.description.empty()) {
        out << "\n";
        Indented(out, HelpDescriptionText(h.name, h.description, language), 0);
    }
    if (!h.options.empty()) {
        out << "\n" << heading(HelpHeading::Options) << "\n";
        for (const OptionHelp& o : h.options)
            OptionLines(out, o.option, HelpCommandOptionText(h.name, o.option, o.text, language));
    }
    if (h.group != G::Files) out << "\n" << heading(HelpHeading::GlobalOptionsApply) << "\n";
    out << "\n" << heading(HelpHeading::ExitCodes) << "\n";
    // Only the exit codes this command lists are printed. Each one's English text comes from
    // kExitCodes before translation, and a code missing there passes an empty text.
    for (int code : h.exitCodes) {
        out << "  " << code << "  ";
        Wrapped(out, HelpExitText(code, ExitText(code), language), 5, 5);
    }
}

void PrintManPage(std::ostream& out, std::string_view date, std::string_view version) {
    // The first line is a roff comment. `date` and `version` go into the .TH title line as given,
    // without passing through Roff.
    out << ".\\\" Made by 'zavo-cli help --man' from the help texts of zavo-cli.\n"
        << ".TH ZAVO\\-CLI 1 \"" << date << "\" \"zavo " << version << "\" \"User Commands\"\n"
        << ".SH NAME\nzavo\\-cli \\- the ZAVO lambda controller tool without a window\n"
        << ".SH SYNOPSIS\n.B zavo\\-cli\n.RI [ global\\-options ]\n.I command\n.RI [ arguments ]\n.br\n"
        << ".B zavo\\-cli help\n.RI [ command ]\n"
        << ".SH DESCRIPTION\n.B zavo\\-cli\nruns the same core as\n.BR zavo (1)\nwithout a window: it lists "
           "and "
           "checks serial ports, finds the unit, shows and records its live values, reads, verifies and "
           "programs "
           "its parameters, and converts parameter files.\nIt is meant for scripts, workshops and machines "
           "without a display.\n";
    out << ".SH COMMANDS\n";
    // Uses the same group and table order as the main help. Each command becomes a tagged
    // paragraph: name in bold, arguments in italics, then the summary. The description follows
    // after a line break, and each option is a nested tagged paragraph inside .RS/.RE.
    for (CommandGroup g : {G::Files, G::Unit, G::Window}) {
        out << ".SS " << Roff(GroupTitle(g)) << "\n";
        for (const CommandHelp& h : CommandHelps()) {
            if (h.group != g) continue;
            out << ".TP\n\\fB" << Roff(h.name) << "\\fR";
            if (!h.arguments.empty()) out << " \\fI" << Roff(h.arguments) << "\\fR";
            // The table's summaries and option texts carry no full stop, so one is added here. The
            // exit texts below get one the same way.
            out << "\n" << Roff(h.summary) << ".\n";
            if (!h.description.empty()) out << ".br\n" << Roff(h.description) << "\n";
            for (const OptionHelp& o : h.options)
                out << ".RS\n.TP\n.B " << Roff(o.option) << "\n" << Roff(o.text) << ".\n.RE\n";
        }
    }
    // Global options and exit codes follow in the order of their arrays, as plain tagged
    // paragraphs.
    out << ".SH GLOBAL OPTIONS\nThese may stand anywhere on the line.\n";
    for (const OptionHelp& o : kGlobalOptions)
        out << ".TP\n.B " << Roff(o.option) << "\n" << Roff(o.text) << ".\n";
    out << ".SH EXIT STATUS\n";
    for (const ExitHelp& e : kExitCodes) out << ".TP\n.B " << e.code << "\n" << Roff(e.text) << ".\n";
    // The environment, examples and see-also sections are fixed roff text, already escaped by
    // hand.
    out << ".SH ENVIRONMENT\n.TP\n.B ZAVO_PORTS\nMore COM numbers, as\n.I COMn=PATH\nentries separated by "
           "semicolons, commas or blanks.\n"
        << ".SH EXAMPLES\n.nf\nzavo\\-cli ports\nzavo\\-cli \\-\\-demo monitor \\-\\-count 20\n"
           "zavo\\-cli \\-\\-com 33 read \\-o unit.ign\nzavo\\-cli \\-\\-com 33 program unit.ign "
           "\\-\\-read\\-first\nzavo\\-cli \\-q \\-\\-com 33 verify unit.ign \\-\\-json\n.fi\n"
        << ".SH SEE ALSO\n.BR zavo (1),\n.BR zavo\\-sim (1)\n";
}

// With no arguments it prints the main help. Exactly "--man" gives the manual page, stamped with
// the build's date and version. One other word gives that command's help. Anything else, such as
// two words, is a usage error.
int CommandHelpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        PrintMainHelp(out);
        return kExitOk;
    }
    // Checked before the name lookup, so "--man" is never looked up as a command name.
    if (args.size() == 1 && args[0] == "--man") {
        PrintManPage(out, build::kDate, build::kVersion);
        return kExitOk;
    }
    if (args.size() == 1) {
        if (const CommandHelp* h = FindCommandHelp(args[0])) {
            PrintCommandHelp(*h, out);
            return kExitOk;
        }
        // An unknown command name leaves `out` untouched and reports the name on `err`.
        err << "zavo-cli help: " << Tr(CliText::HelpNoCommand, {args[0]}) << "\n";
        return kExitUsage;
    }
    err << "zavo-cli help: " << Tr(CliText::Usage, {"zavo-cli help [COMMAND | --man]"}) << "\n";
    return kExitUsage;
}

} // namespace zavo::cli
