#pragma once
// The Com menu as a model: 30 items under MenuCom, the fixed items "offline", "auto" and a separator,
// then one item per port that is present or selected. The window shows the model as it is.
#include <array>
#include <map>
#include <string>
#include <string_view>

namespace zavo {

inline constexpr int kComMenuItems = 30;
inline constexpr int kComMenuOffline = 0;
inline constexpr int kComMenuAuto = 1;
inline constexpr int kComMenuSeparator = 2;
inline constexpr int kComMenuFirstPort = 3;
inline constexpr int kComPortNumbers = 256; // port numbers 0..255

// COM selection.
inline constexpr int kSelectionOffline = -2;
inline constexpr int kSelectionAuto = -1;

struct ComMenuItem {
    std::string caption;
    bool visible = false;
    bool checked = false;
    bool radio = false;
    bool enabled = true;
};

struct ComMenu {
    std::array<ComMenuItem, kComMenuItems> items;
};

struct ComMenuInput {
    std::array<bool, kComPortNumbers> present{};
    int selection = kSelectionAuto;
    bool connected = false; // a unit is connected (link state not 0)
    int connectedPort = 0;
    std::string offlineCaption;         // TextComOffline in the current language
    std::string autoCaption;            // TextComAuto
    std::map<int, std::string> devices; // what to show after a port's number ("ttyUSB0, FT232R USB UART")
    std::map<int, std::string> marks;   // why a port cannot be used ("no permission"), after the device
};

// The menu as created with the window: 30 hidden items "COM1" ... "COM30".
ComMenu CreateComMenu();
// The menu for the present ports, the selection and the connection.
ComMenu BuildComMenu(const ComMenuInput& input);
// The caption of a port item: "COM&33 (ttyUSB0)", or "COM&33" without a device text. '&' in the device
// text is doubled so that it shows as itself.
std::string ComItemCaption(int port, std::string_view device);
// The device text of a port: the device's file name, and the product name where known.
std::string ComDeviceText(std::string_view path, std::string_view description);
// The selection after a click on item `item`: offline, auto, or the first decimal number in a port
// item's caption (unchanged when it has none or the item is not a choice).
int SelectionAfterClick(const ComMenu& menu, int item, int selection);
// The first decimal number in a text, or `fallback` when there is none (or it is absurdly long).
int FirstDecimalNumber(std::string_view text, int fallback);

} // namespace zavo
