/*
 * Turns a PortDiagnosis into three kinds of text. Two of them, a one-line status message and a
 * short port mark, are markup in which fixed phrases sit between 0x01 bytes and are translated
 * later. The third is a list of plain fix lines whose sentences come from three-language tables.
 * Each of the three functions switches on the diagnosis cause and returns nothing for a usable
 * port. Values from outside the program pass through Plain before they go into markup, and
 * PortAdvicePhrases hands the phrase keys to the tests.
 */
#include "app/port_advice.h"

#include <cstdio>

#include "settings/language_texts.h"

namespace zavo {

namespace {

// Phrases of text table 1.
constexpr const char* kNotInGroup = "No permission: your user is not in the group";
constexpr const char* kFix = "Fix";
constexpr const char* kLogInAgain = "and log in again";
constexpr const char* kGroupNotActive = "No permission until you log in again - you were added to the group "
                                        "after this session began";
constexpr const char* kOwnerOnly = "No permission: the device is open only to its owner";
constexpr const char* kNeedsRule = "a udev rule must give it to a group";
constexpr const char* kNoAccess = "No permission (access control of the system)";
constexpr const char* kHeld = "In use by another program";
constexpr const char* kHeldUnseen = "In use by another program that this user cannot see";
constexpr const char* kModemManager = "ModemManager is probing this port";
constexpr const char* kModemManagerFix = "wait a few seconds, or keep it away with a udev rule";
constexpr const char* kVanished = "The device is gone - plug the adapter in again";
constexpr const char* kMarkNoPermission = "no permission";
constexpr const char* kMarkLogInAgain = "log in again";
constexpr const char* kMarkInUse = "in use";
constexpr const char* kMarkModemManager = "probed by ModemManager";
constexpr const char* kMarkGone = "gone";

// Texts from outside (a process's name, a path, a group name) as plain text of at most `max` bytes:
// control bytes would end the line or open a phrase of the markup.
std::string Plain(const std::string& text, std::size_t max) {
    // Truncation happens before replacement, so the limit counts bytes of the original. A tab or
    // newline becomes '?', so "a\nb" gives "a?b".
    std::string out = text.substr(0, max);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

std::string Phrase(const char* key) {
    // The key itself, not its translation, is stored between the markers: Phrase(kFix) yields 0x01
    // "Fix" 0x01, to be shown later in the current language.
    return std::string("\x01") + key + "\x01";
}

// The device as the status line names it: at most 80 bytes, like the other port messages.
std::string Head(int port, const PortDiagnosis& d) {
    // For port 33 on /dev/ttyUSB0 this gives "COM33 (/dev/ttyUSB0): ".
    return "COM" + std::to_string(port) + " (" + Plain(d.device, 80) + "): ";
}

std::string Holder(const PortHolder& holder) {
    // A holder named "minicom" with PID 1234 appears as "minicom (PID 1234)".
    return Plain(holder.name, 32) + " (PID " + std::to_string(holder.pid) + ")";
}

std::string UsermodCommand(const std::string& group) {
    // The group name goes in unquoted, while $USER stays inside double quotes so that the shell
    // the command is pasted into expands it.
    return "sudo usermod -aG " + group + " \"$USER\"";
}

// The sentences of the fixes; {1} and {2} take the values in the word order of each language.
using T = LocalisedText;
// Each table holds the English, German and Czech sentence, in that order. kFixReplug and
// kFixModemManager have no placeholder and are read through For directly, without Fill.
constexpr T kFixReplug{
    "plug the adapter in again (or check its cable); it may come back under another name: "
    "zavo-cli ports",
    "Adapter wieder einstecken (oder sein Kabel prüfen); er kann unter einem anderen Namen "
    "wiederkommen: zavo-cli ports",
    "připojte adaptér znovu (nebo zkontrolujte kabel); může se vrátit pod jiným názvem: "
    "zavo-cli ports"};
constexpr T kFixStillHeld{
    "{1} still holds the removed device; while it does, the adapter comes back under "
    "another name - close that program",
    "{1} hält das entfernte Gerät noch offen; solange das so ist, kommt der Adapter unter "
    "einem anderen Namen wieder - dieses Programm schließen",
    "{1} stále drží odpojené zařízení; dokud jej drží, vrátí se adaptér pod jiným názvem - "
    "ukončete tento program"};
constexpr T kFixAddToGroup{"add your user to the group {1}, then log out and in again:",
                           "Benutzer zur Gruppe {1} hinzufügen, dann ab- und wieder anmelden:",
                           "přidejte uživatele do skupiny {1}, pak se odhlaste a znovu přihlaste:"};
constexpr T kFixGroupNotActive{
    "your user is in the group {1} now, but this session began before: log out and in "
    "again (or run: newgrp {1})",
    "Ihr Benutzer ist jetzt in der Gruppe {1}, aber diese Sitzung begann vorher: ab- "
    "und wieder anmelden (oder ausführen: newgrp {1})",
    "uživatel je nyní ve skupině {1}, ale tato relace začala dříve: odhlaste se a znovu "
    "přihlaste (nebo spusťte: newgrp {1})"};
constexpr T kFixOwnerOnly{
    "only {1} may use the device; a udev rule can give it to the group dialout:",
    "nur {1} darf das Gerät benutzen; eine udev-Regel kann es der Gruppe dialout geben:",
    "zařízení smí používat jen {1}; pravidlo udev jej může přidělit skupině dialout:"};
constexpr T kFixThenAddToDialout{"then add your user to dialout if needed: {1}",
                                 "dann bei Bedarf den Benutzer zu dialout hinzufügen: {1}",
                                 "pak podle potřeby přidejte uživatele do skupiny dialout: {1}"};
constexpr T kFixNoAccess{
    "the mode bits allow it, but the system refuses: check access control lists (getfacl "
    "{1}) and security modules (AppArmor, SELinux)",
    "die Zugriffsrechte erlauben es, aber das System verweigert es: Zugriffssteuerungslisten "
    "(getfacl {1}) und Sicherheitsmodule (AppArmor, SELinux) prüfen",
    "přístupová práva to dovolují, ale systém přístup odmítá: zkontrolujte seznamy řízení "
    "přístupu (getfacl {1}) a bezpečnostní moduly (AppArmor, SELinux)"};
// {1} takes the holder and {2} its bare PID, giving "close minicom (PID 1234), or: kill 1234".
constexpr T kFixClose{"close {1}, or: kill {2}", "{1} schließen, oder: kill {2}",
                      "ukončete {1}, nebo: kill {2}"};
constexpr T kFixModemManager{
    "ModemManager opens new serial ports for a few seconds to look for a modem; keep it "
    "away from this adapter with a udev rule:",
    "ModemManager öffnet neue serielle Schnittstellen einige Sekunden lang, um ein Modem "
    "zu suchen; eine udev-Regel hält ihn von diesem Adapter fern:",
    "ModemManager na několik sekund otevírá nové sériové porty a hledá modem; pravidlo "
    "udev mu v přístupu k tomuto adaptéru zabrání:"};
constexpr T kFixHeldUnseen{
    "a program of another user (or a system service) has it open: sudo fuser -v {1}",
    "ein Programm eines anderen Benutzers (oder ein Systemdienst) hält es offen: sudo "
    "fuser -v {1}",
    "má jej otevřený program jiného uživatele (nebo systémová služba): sudo fuser -v {1}"};

// `text` in `language` with {1} and {2} replaced (every time they stand there).
std::string Fill(const LocalisedText& text, int language, const std::string& first,
                 const std::string& second = {}) {
    // When only `first` is passed, {2} is given an empty string.
    return FillPlaceholders(text.For(language), {first, second});
}

} // namespace

std::string PortAdviceStatusText(int port, const PortDiagnosis& d) {
    const std::string head = Head(port, d);
    switch (d.cause) {
    case PortCause::Usable:
        return {};
    case PortCause::Vanished:
        return head + Phrase(kVanished);
    case PortCause::NotInGroup:
        // The group is cut to 32 bytes and cleaned for the sentence, and again the same way for
        // the usermod command, so both show the same name.
        return head + Phrase(kNotInGroup) + " " + Plain(d.group, 32) + ". " + Phrase(kFix) + ": " +
               UsermodCommand(Plain(d.group, 32)) + " " + Phrase(kLogInAgain);
    case PortCause::GroupNotActive:
        return head + Phrase(kGroupNotActive) + " (" + Plain(d.group, 32) + ")";
    case PortCause::OwnerOnly:
        return head + Phrase(kOwnerOnly) + " " + Plain(d.owner, 32) + " - " + Phrase(kNeedsRule);
    case PortCause::NoAccess:
        return head + Phrase(kNoAccess);
    case PortCause::HeldByProcess: {
        // Needs at least one holder, because front() of an empty list is undefined. Only the first
        // holder is named; with three holders the text ends in " +2".
        std::string text = head + Phrase(kHeld) + ": " + Holder(d.holders.front());
        if (d.holders.size() > 1) text += " +" + std::to_string(d.holders.size() - 1);
        return text;
    }
    case PortCause::ModemManager:
        return head + Phrase(kModemManager) + " - " + Phrase(kModemManagerFix);
    case PortCause::HeldUnseen:
        return head + Phrase(kHeldUnseen);
    }
    // Reached for a cause value that none of the cases names.
    return {};
}

std::string PortAdviceMark(const PortDiagnosis& d) {
    switch (d.cause) {
    case PortCause::Usable:
        return {};
    case PortCause::Vanished:
        return Phrase(kMarkGone);
    case PortCause::GroupNotActive:
        return Phrase(kMarkLogInAgain);
    case PortCause::NotInGroup:
    // The three permission causes share one mark; the status text and the fix lines tell them
    // apart.
    case PortCause::OwnerOnly:
    case PortCause::NoAccess:
        return Phrase(kMarkNoPermission);
    case PortCause::HeldByProcess:
        // The mark names the first holder's process, cut to 32 bytes. HeldUnseen has no visible
        // process to name and shows the bare mark.
        return Phrase(kMarkInUse) + ": " + Plain(d.holders.front().name, 32);
    case PortCause::HeldUnseen:
        return Phrase(kMarkInUse);
    case PortCause::ModemManager:
        return Phrase(kMarkModemManager);
    }
    return {};
}

std::vector<std::string> PortAdviceFix(const PortDiagnosis& d, int language) {
    // An empty group falls back to dialout for the udev rule. The rule, install line and reload
    // line are built for every cause but used only by OwnerOnly and ModemManager.
    const std::string rule = UdevRuleFor(d, d.group.empty() ? "dialout" : d.group);
    // The rule is put between single quotes for the shell, and tee writes it as
    // 60-zavo-serial.rules under /etc/udev/rules.d.
    const std::string installRule = "  echo '" + rule + "' | sudo tee /etc/udev/rules.d/60-zavo-serial.rules";
    const std::string reload =
        "  sudo udevadm control --reload && sudo udevadm trigger --subsystem-match=tty";
    switch (d.cause) {
    case PortCause::Usable:
        return {};
    case PortCause::Vanished: {
        std::vector<std::string> fix{std::string(kFixReplug.For(language))};
        // After the replug sentence, each program still holding the removed device gets its own
        // line.
        for (const PortHolder& h : d.holders) fix.push_back(Fill(kFixStillHeld, language, Holder(h)));
        return fix;
    }
    case PortCause::NotInGroup:
        // Two lines: the sentence naming the group, then the indented usermod command for that
        // same group.
        return {Fill(kFixAddToGroup, language, d.group), "  " + UsermodCommand(d.group)};
    case PortCause::GroupNotActive:
        return {Fill(kFixGroupNotActive, language, d.group)};
    case PortCause::OwnerOnly:
        return {Fill(kFixOwnerOnly, language, d.owner), installRule, reload,
                Fill(kFixThenAddToDialout, language, UsermodCommand("dialout"))};
    case PortCause::NoAccess:
        return {Fill(kFixNoAccess, language, d.device)};
    case PortCause::HeldByProcess: {
        std::vector<std::string> fix;
        for (const PortHolder& h : d.holders)
            fix.push_back(Fill(kFixClose, language, Holder(h), std::to_string(h.pid)));
        return fix;
    }
    case PortCause::ModemManager:
        return {std::string(kFixModemManager.For(language)), installRule, reload};
    case PortCause::HeldUnseen:
        return {Fill(kFixHeldUnseen, language, d.device)};
    }
    return {};
}

std::vector<std::string> PortAdvicePhrases() {
    // Seventeen keys, one for each phrase constant above.
    return {kNotInGroup,       kFix,
            kLogInAgain,       kGroupNotActive,
            kOwnerOnly,        kNeedsRule,
            kNoAccess,         kHeld,
            kHeldUnseen,       kModemManager,
            kModemManagerFix,  kVanished,
            kMarkNoPermission, kMarkLogInAgain,
            kMarkInUse,        kMarkModemManager,
            kMarkGone};
}

} // namespace zavo
