/*
 * Builds the Com menu model from the present ports, the selection and the connection state, and
 * maps a click on an item back to a selection. Port items get their captions from ComItemCaption,
 * with any mark appended. SelectionAfterClick recovers the port by reading the first decimal
 * number back out of the caption, so the port number must be the first digits in a caption.
 */
#include "link/com_menu.h"

#include <cstdio>

namespace zavo {

ComMenu CreateComMenu() {
    ComMenu menu;
    for (int i = 0; i < kComMenuItems; ++i)
        menu.items[static_cast<std::size_t>(i)].caption = "COM" + std::to_string(i + 1);
    return menu;
}

std::string ComItemCaption(int port, std::string_view device) {
    std::string caption = "COM&" + std::to_string(port);
    if (device.empty()) return caption;
    caption += " (";
    for (char ch : device) {
        if (ch == '&') caption += '&'; // a single '&' would underline the next letter
        caption += ch;
    }
    caption += ')';
    return caption;
}

// Example: "/dev/ttyUSB0" with "FT232R USB UART" gives "ttyUSB0, FT232R USB UART". A path without
// '/' is used whole.
std::string ComDeviceText(std::string_view path, std::string_view description) {
    const auto slash = path.find_last_of('/');
    std::string text(slash == std::string_view::npos ? path : path.substr(slash + 1));
    if (!description.empty()) {
        if (!text.empty()) text += ", ";
        text += description;
    }
    return text;
}

ComMenu BuildComMenu(const ComMenuInput& in) {
    ComMenu menu = CreateComMenu();
    // A selected port is listed even when it is absent, so the user still sees it; present() then
    // shows it disabled.
    auto listed = [&](int n) { return in.present[static_cast<std::size_t>(n)] || n == in.selection; };
    auto device = [&](int n) {
        const auto it = in.devices.find(n);
        return it == in.devices.end() ? std::string_view() : std::string_view(it->second);
    };
    // "COM&33 (ttyUSB0) - in use: minicom": the mark says why the port cannot be used.
    auto caption = [&](int n) {
        std::string text = ComItemCaption(n, device(n));
        const auto it = in.marks.find(n);
        if (it == in.marks.end() || it->second.empty()) return text;
        text += " - ";
        for (char ch : it->second) {
            if (ch == '&') text += '&';
            text += ch;
        }
        return text;
    };
    auto present = [&](int n) {
        return n >= 0 && n < kComPortNumbers && in.present[static_cast<std::size_t>(n)];
    };

    // k ends as one past the last port item: 3 plus the number of listed ports, capped at 30, so
    // at most 27 ports are shown.
    int k = kComMenuFirstPort;
    for (int n = 0; n < kComPortNumbers; ++n)
        if (listed(n)) ++k;
    if (k > kComMenuItems) k = kComMenuItems;

    ComMenuItem& offline = menu.items[kComMenuOffline];
    // The three fixed items are always visible and enabled.
    offline = ComMenuItem{in.offlineCaption, true, in.selection == kSelectionOffline, false, true};
    ComMenuItem& automatic = menu.items[kComMenuAuto];
    automatic = ComMenuItem{in.autoCaption, true, in.selection == kSelectionAuto, false, true};
    menu.items[kComMenuSeparator] = ComMenuItem{"-", true, false, false, true};

    int j = kComMenuFirstPort;
    for (int n = 0; n < kComPortNumbers && j < k; ++n) {
        if (!listed(n)) continue;
        ComMenuItem& item = menu.items[static_cast<std::size_t>(j)];
        item.caption = caption(n);
        // In auto mode the items are radio items and the check follows the connected port;
        // otherwise the check marks the selected port.
        item.radio = in.selection == kSelectionAuto;
        item.checked =
            in.selection == kSelectionAuto ? (in.connected && n == in.connectedPort) : n == in.selection;
        item.enabled = present(n);
        // Example: with ports 0..39 present and selection 35, k is 30 and the last item would show
        // COM26, so it shows COM35 checked instead. Without the cap, the last listed port is never
        // below a selected port, so this branch does not fire.
        if (j == k - 1 && n < in.selection) {
            // The last visible item: a selected port further up the list must not drop out of the menu.
            item.caption = caption(in.selection);
            item.checked = true;
            item.enabled = present(in.selection);
        }
        ++j;
    }
    // Items from k on keep their hidden "COMi" captions from CreateComMenu.
    for (int i = kComMenuFirstPort; i < k; ++i) menu.items[static_cast<std::size_t>(i)].visible = true;
    return menu;
}

int FirstDecimalNumber(std::string_view text, int fallback) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] < '0' || text[i] > '9')) ++i;
    if (i == text.size()) return fallback;
    long value = 0;
    // More than nine digits returns `fallback`, which keeps the value within int, since nine
    // digits reach at most 999999999. Example: "COM&33 (ttyUSB0)" gives 33.
    for (int digits = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        if (digits >= 9) return fallback;
        value = value * 10 + (text[i] - '0');
    }
    return static_cast<int>(value);
}

int SelectionAfterClick(const ComMenu& menu, int item, int selection) {
    if (item == kComMenuOffline) return kSelectionOffline;
    if (item == kComMenuAuto) return kSelectionAuto;
    // The separator and item numbers outside the menu leave the selection unchanged.
    if (item < kComMenuFirstPort || item >= kComMenuItems) return selection;
    return FirstDecimalNumber(menu.items[static_cast<std::size_t>(item)].caption, selection);
}

} // namespace zavo
