// The Com menu model: which items show, their captions, marks and enabling, and what a click selects.
#include <gtest/gtest.h>

#include "engine_fake_unit.h"
#include "link/com_menu.h"

namespace zavo {
namespace {

// Marks the given numbers present and fills in the selection and the two fixed captions.
ComMenuInput Input(std::initializer_list<int> present, int selection) {
    ComMenuInput in;
    for (int n : present) in.present[static_cast<std::size_t>(n)] = true;
    in.selection = selection;
    in.offlineCaption = "COM &offline";
    in.autoCaption = "COM &auto";
    return in;
}

// Hidden items are skipped. The indexes of the result match menu.items only while every visible
// item comes before the hidden ones, as the tests here rely on.
std::vector<std::string> VisibleCaptions(const ComMenu& menu) {
    std::vector<std::string> out;
    for (const auto& item : menu.items)
        if (item.visible) out.push_back(item.caption);
    return out;
}

TEST(ComMenu, CreatedWithThirtyHiddenItems) {
    // Before any build, each of the kComMenuItems items is a hidden "COM<n>", with n counting from
    // 1.
    const ComMenu menu = CreateComMenu();
    for (int i = 0; i < kComMenuItems; ++i) {
        EXPECT_EQ(menu.items[static_cast<std::size_t>(i)].caption, "COM" + std::to_string(i + 1));
        EXPECT_FALSE(menu.items[static_cast<std::size_t>(i)].visible);
    }
}

TEST(ComMenu, FixedItemsThenPresentPortsInOrder) {
    // The ports are given out of order yet are listed ascending after the two fixed items and the
    // separator. Port 3 has no device text, so its caption is bare.
    ComMenuInput in = Input({1, 33, 3}, 3);
    in.devices[33] = ComDeviceText("/dev/ttyUSB0", "FT232R USB UART");
    in.devices[1] = ComDeviceText("/dev/ttyS0", "");
    const ComMenu menu = BuildComMenu(in);
    EXPECT_EQ(VisibleCaptions(menu),
              (std::vector<std::string>{"COM &offline", "COM &auto", "-", "COM&1 (ttyS0)", "COM&3",
                                        "COM&33 (ttyUSB0, FT232R USB UART)"}));
    EXPECT_FALSE(menu.items[0].checked);
    EXPECT_FALSE(menu.items[1].checked);
    EXPECT_FALSE(menu.items[3].checked);
    // Item 4 is COM&3, the selected port. It is checked without a radio mark because a port, not
    // auto, is selected.
    EXPECT_TRUE(menu.items[4].checked); // the selected port
    EXPECT_FALSE(menu.items[4].radio);
    EXPECT_TRUE(menu.items[5].enabled);
}

// One row of the check-mark table. checked lists items 0 and 1, then each visible port item in
// order.
struct MarkCase {
    int selection;
    bool connected;
    int connectedPort;
    std::vector<bool> checked; // items 0, 1, then the port items
    bool radio;
};

class ComMenuMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ComMenuMarks, CheckMarksFollowTheSelectionOrTheConnectedPort) {
    const MarkCase c = GetParam();
    ComMenuInput in = Input({2, 5, 9}, c.selection);
    in.connected = c.connected;
    in.connectedPort = c.connectedPort;
    const ComMenu menu = BuildComMenu(in);
    std::vector<bool> checked{menu.items[0].checked, menu.items[1].checked};
    // Port items are read from kComMenuFirstPort up to the first hidden one.
    for (int i = kComMenuFirstPort; i < kComMenuItems && menu.items[static_cast<std::size_t>(i)].visible;
         ++i) {
        checked.push_back(menu.items[static_cast<std::size_t>(i)].checked);
        EXPECT_EQ(menu.items[static_cast<std::size_t>(i)].radio, c.radio);
    }
    EXPECT_EQ(checked, c.checked);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, ComMenuMarks,
    ::testing::Values(MarkCase{kSelectionOffline, false, 0, {true, false, false, false, false}, false},
                      MarkCase{kSelectionAuto, false, 5, {false, true, false, false, false}, true},
                      MarkCase{kSelectionAuto, true, 5, {false, true, false, true, false}, true},
                      MarkCase{9, true, 5, {false, false, false, false, true}, false},
                      // A selected port that is not present is listed, checked and disabled.
                      MarkCase{4, false, 0, {false, false, false, true, false, false}, false}));

TEST(ComMenu, AnAbsentSelectedPortIsDisabled) {
    const ComMenu menu = BuildComMenu(Input({2, 5}, 4));
    EXPECT_EQ(VisibleCaptions(menu),
              (std::vector<std::string>{"COM &offline", "COM &auto", "-", "COM&2", "COM&4", "COM&5"}));
    EXPECT_TRUE(menu.items[3].enabled);
    EXPECT_FALSE(menu.items[4].enabled);
    EXPECT_TRUE(menu.items[4].checked);
}

// 40 present ports do not fit 3 fixed items plus 27 port items. A selection beyond the listed
// ports replaces the last port item, so COM&26 sits at index 28 and COM&35 at 29.
TEST(ComMenu, WithMorePortsThanItemsTheSelectedPortTakesTheLastItem) {
    ComMenuInput in;
    for (int n = 1; n <= 40; ++n) in.present[static_cast<std::size_t>(n)] = true;
    in.selection = 35;
    in.offlineCaption = "off";
    in.autoCaption = "auto";
    const ComMenu menu = BuildComMenu(in);
    const auto captions = VisibleCaptions(menu);
    ASSERT_EQ(captions.size(), 30u);
    EXPECT_EQ(captions[3], "COM&1");
    EXPECT_EQ(captions[28], "COM&26");
    EXPECT_EQ(captions[29], "COM&35"); // instead of COM27
    EXPECT_TRUE(menu.items[29].checked);
    EXPECT_TRUE(menu.items[29].enabled);

    in.selection = 20; // already within the list: the last item is a port as usual
    const auto plain = VisibleCaptions(BuildComMenu(in));
    EXPECT_EQ(plain[29], "COM&27");

    in.selection = kSelectionAuto;
    const auto automatic = VisibleCaptions(BuildComMenu(in));
    EXPECT_EQ(automatic[29], "COM&27");
}

TEST(ComMenu, WithoutAPortListEveryNumberCountsAndTheMenuIsFull) {
    ComMenuInput in;
    // With every number present, 0 included, the listing runs from COM&0 to COM&26 and fills all
    // 30 items.
    in.present.fill(true);
    in.selection = 1;
    const auto captions = VisibleCaptions(BuildComMenu(in));
    ASSERT_EQ(captions.size(), 30u);
    EXPECT_EQ(captions[3], "COM&0");
    EXPECT_EQ(captions[29], "COM&26");
}

TEST(ComMenu, CaptionsEscapeAmpersandsInDeviceTexts) {
    // The ampersand in device text is doubled so that the menu shows it literally, while the
    // leading COM& keeps its single ampersand. ComDeviceText keeps the base name of a path, keeps
    // a plain name whole, and adds a description after a comma.
    EXPECT_EQ(ComItemCaption(33, "ttyUSB0, A&B adapter"), "COM&33 (ttyUSB0, A&&B adapter)");
    EXPECT_EQ(ComItemCaption(7, ""), "COM&7");
    EXPECT_EQ(ComDeviceText("/dev/ttyACM2", ""), "ttyACM2");
    EXPECT_EQ(ComDeviceText("demo-unit", "simulated"), "demo-unit, simulated");
}

struct ClickCase {
    int item;
    std::string caption;
    int before;
    int after;
};

class ComMenuClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ComMenuClicks, SelectionAfterAClick) {
    const ClickCase c = GetParam();
    ComMenu menu = CreateComMenu();
    // Only the clicked item's caption is set. Indexes outside 0 to kComMenuItems-1 leave the menu
    // as created.
    if (c.item >= 0 && c.item < kComMenuItems)
        menu.items[static_cast<std::size_t>(c.item)].caption = c.caption;
    EXPECT_EQ(SelectionAfterClick(menu, c.item, c.before), c.after);
}

INSTANTIATE_TEST_SUITE_P(Clicks, ComMenuClicks,
                         ::testing::Values(ClickCase{0, "COM &offline", 5, kSelectionOffline},
                                           ClickCase{1, "COM &auto", 5, kSelectionAuto},
                                           ClickCase{2, "-", 5, 5}, ClickCase{3, "COM&33 (ttyUSB0)", 5, 33},
                                           ClickCase{4, "COM&7 (ttyS6)", kSelectionAuto, 7},
                                           ClickCase{5, "no number", 9, 9},
                                           ClickCase{6, "COM&99999999999", 9, 9}, ClickCase{30, "x", 4, 4},
                                           ClickCase{-1, "x", 4, 4}));

TEST(ComMenu, FirstDecimalNumber) {
    EXPECT_EQ(FirstDecimalNumber("COM&12 (ttyUSB3)", -9), 12);
    EXPECT_EQ(FirstDecimalNumber("abc", -9), -9);
    EXPECT_EQ(FirstDecimalNumber("", -9), -9);
    // "0" gives 0, not the default, so a zero is not taken for a missing number.
    EXPECT_EQ(FirstDecimalNumber("0", -9), 0);
}

TEST(ComMenu, DiscoveryBuildsTheMenuFromItsPortsAndConnection) {
    // The rig's default selection is auto. With fake units on ports 2 and 34 and a connection on
    // 2, auto is checked and the connected port gets the radio check.
    test::EngineRig rig;
    rig.AddUnit(2);
    rig.AddUnit(34);
    rig.ConnectTo(2);
    const ComMenu menu = rig.discovery.BuildComMenu("off", "auto");
    EXPECT_EQ(VisibleCaptions(menu),
              (std::vector<std::string>{"off", "auto", "-", "COM&2 (fake2)", "COM&34 (fake34)"}));
    EXPECT_TRUE(menu.items[1].checked);
    EXPECT_TRUE(menu.items[3].checked); // auto mode: the connected port
    EXPECT_TRUE(menu.items[3].radio);
    EXPECT_FALSE(menu.items[4].checked);
}

} // namespace
} // namespace zavo
