#include "app/port_advice.h"

#include <cstdio>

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
    std::string out = text.substr(0, max);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

std::string Phrase(const char* key) {
    return std::string("\x01") + key + "\x01";
}

// The device as the status line names it: at most 80 bytes, like the other port messages.
std::string Head(int port, const PortDiagnosis& d) {
    return "COM" + std::to_string(port) + " (" + Plain(d.device, 80) + "): ";
}

std::string Holder(const PortHolder& holder) {
    return Plain(holder.name, 32) + " (PID " + std::to_string(holder.pid) + ")";
}

std::string UsermodCommand(const std::string& group) {
    return "sudo usermod -aG " + group + " \"$USER\"";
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
        return head + Phrase(kNotInGroup) + " " + Plain(d.group, 32) + ". " + Phrase(kFix) + ": " +
               UsermodCommand(Plain(d.group, 32)) + " " + Phrase(kLogInAgain);
    case PortCause::GroupNotActive:
        return head + Phrase(kGroupNotActive) + " (" + Plain(d.group, 32) + ")";
    case PortCause::OwnerOnly:
        return head + Phrase(kOwnerOnly) + " " + Plain(d.owner, 32) + " - " + Phrase(kNeedsRule);
    case PortCause::NoAccess:
        return head + Phrase(kNoAccess);
    case PortCause::HeldByProcess: {
        std::string text = head + Phrase(kHeld) + ": " + Holder(d.holders.front());
        if (d.holders.size() > 1) text += " +" + std::to_string(d.holders.size() - 1);
        return text;
    }
    case PortCause::ModemManager:
        return head + Phrase(kModemManager) + " - " + Phrase(kModemManagerFix);
    case PortCause::HeldUnseen:
        return head + Phrase(kHeldUnseen);
    }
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
    case PortCause::OwnerOnly:
    case PortCause::NoAccess:
        return Phrase(kMarkNoPermission);
    case PortCause::HeldByProcess:
        return Phrase(kMarkInUse) + ": " + Plain(d.holders.front().name, 32);
    case PortCause::HeldUnseen:
        return Phrase(kMarkInUse);
    case PortCause::ModemManager:
        return Phrase(kMarkModemManager);
    }
    return {};
}

std::vector<std::string> PortAdviceFix(const PortDiagnosis& d) {
    const std::string rule = UdevRuleFor(d, d.group.empty() ? "dialout" : d.group);
    const std::string installRule = "  echo '" + rule + "' | sudo tee /etc/udev/rules.d/60-zavo-serial.rules";
    const std::string reload =
        "  sudo udevadm control --reload && sudo udevadm trigger --subsystem-match=tty";
    switch (d.cause) {
    case PortCause::Usable:
        return {};
    case PortCause::Vanished: {
        std::vector<std::string> fix{"plug the adapter in again (or check its cable); it may come back under "
                                     "another name: zavo-cli ports"};
        for (const PortHolder& h : d.holders)
            fix.push_back(Holder(h) + " still holds the removed device; while it does, the adapter comes "
                                      "back under another name - close that program");
        return fix;
    }
    case PortCause::NotInGroup:
        return {"add your user to the group " + d.group + ", then log out and in again:",
                "  " + UsermodCommand(d.group)};
    case PortCause::GroupNotActive:
        return {"your user is in the group " + d.group +
                " now, but this session began before: log out and in "
                "again (or run: newgrp " +
                d.group + ")"};
    case PortCause::OwnerOnly:
        return {"only " + d.owner + " may use the device; a udev rule can give it to the group dialout:",
                installRule, reload, "then add your user to dialout if needed: " + UsermodCommand("dialout")};
    case PortCause::NoAccess:
        return {"the mode bits allow it, but the system refuses: check access control lists (getfacl " +
                d.device + ") and security modules (AppArmor, SELinux)"};
    case PortCause::HeldByProcess: {
        std::vector<std::string> fix;
        for (const PortHolder& h : d.holders)
            fix.push_back("close " + Holder(h) + ", or: kill " + std::to_string(h.pid));
        return fix;
    }
    case PortCause::ModemManager:
        return {
            "ModemManager opens new serial ports for a few seconds to look for a modem; keep it away from "
            "this adapter with a udev rule:",
            installRule, reload};
    case PortCause::HeldUnseen:
        return {"a program of another user (or a system service) has it open: sudo fuser -v " + d.device};
    }
    return {};
}

std::vector<std::string> PortAdvicePhrases() {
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
