// The link thread with the UI side on the test thread: connect, read and write through the real
// thread, status calls handed over in order, disconnects and hand-over sends from the UI side, and a
// stop that joins. Runs under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine_fake_unit.h"
#include "link/hand_over.h"
#include "link/link_protocol.h"
#include "link/link_thread.h"
#include "link/status_queue.h"

namespace zavo::test {
namespace {

using namespace std::chrono_literals;

// The program's two threads: the link thread runs by itself, the test plays the UI thread.
class LinkThreadTest : public ::testing::Test {
  protected:
    // Host serial ports are turned off, so after EnumeratePorts the fake unit registered as COM12
    // is the only port the automatic selection can find. The hand-over test later names that same
    // number 12.
    void SetUp() override {
        directory.SetSystemPortsEnabled(false);
        discovery.SetSelection(kSelectionAuto);
        unit = std::make_shared<FakeUnit>();
        // Fills the unit's 192 parameters with i XOR 0x5A, which never equals i, so the later
        // write of image[i] = i must change every byte. For example, parameter 0 starts at 0x5A
        // and must end at 0.
        for (int i = 0; i < 192; ++i)
            unit->params[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i ^ 0x5A);
        directory.AddVirtual(12, "unit", unit->Opener());
        com.EnumeratePorts();
    }
    // One UI tick's share of the work: apply what the link thread queued.
    void UiTick() {
        // Drain runs the queued status calls on this thread, the way the UI applies them. The
        // short sleep leaves the link thread time to advance between checks.
        queue.Drain(ui);
        std::this_thread::sleep_for(2ms);
    }
    // Polls `done` once per tick and returns false after `limit`, which is 10 s by default. The
    // predicate is read before each drain, so one more drain after it turns true puts every call
    // queued so far into `ui` before the test looks.
    bool UiWaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            UiTick();
        }
        queue.Drain(ui);
        return true;
    }

    // Members are built in this order and destroyed in reverse. Each object is declared after the
    // ones it is handed, so `thread` is destroyed first and `unit` last.
    std::shared_ptr<FakeUnit> unit;
    PortDirectory directory;
    COMData com{directory};
    StatusQueue queue;
    RecordingSink ui;
    Discovery discovery{com, queue};
    TraceFile trace;
    LinkEngine engine{com, discovery, trace};
    LinkThread thread{com, engine};
};

// Runs a full read, write and flash through the link thread. Each engine result is waited for and
// taken on this thread, as the UI would.
TEST_F(LinkThreadTest, ConnectsReadsAndWritesThroughTheThread) {
    ASSERT_TRUE(thread.Start());
    EXPECT_FALSE(thread.Start()); // already running
    ASSERT_TRUE(UiWaitFor([&] { return discovery.LinkState() == kLinkMatching; }));

    ASSERT_TRUE(engine.StartRead(0, 191)); // waits for the first monitor answer
    ASSERT_TRUE(UiWaitFor([&] { return engine.Result() != kResultNone; }));
    EXPECT_EQ(engine.TakeResult(), kResultSuccess);
    // The read covered parameters 0 to 191, so the copied buffer must match the XOR pattern set in
    // SetUp.
    const ImageBytes read = engine.CopyTransferBuffer();
    EXPECT_TRUE(std::equal(read.begin(), read.end(), unit->params.begin()));

    ImageBytes image{};
    for (int i = 0; i < 192; ++i) image[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
    ASSERT_TRUE(engine.StartWrite(0, 191, image));
    ASSERT_TRUE(UiWaitFor([&] { return engine.Result() != kResultNone; }));
    EXPECT_EQ(engine.TakeResult(), kResultSuccess);
    ASSERT_TRUE(engine.StartCommand(kCmdFlash, 0, 800));
    ASSERT_TRUE(UiWaitFor([&] { return engine.Result() != kResultNone; }));
    EXPECT_EQ(engine.TakeResult(), kResultSuccess);
    // The link thread is joined before the unit's parameters are read below, so those reads cannot
    // race with the thread's writes to the fake unit.
    thread.Stop();
    EXPECT_FALSE(thread.Running());
    for (int i = 0; i < 192; ++i)
        EXPECT_EQ(unit->params[static_cast<std::size_t>(i)], image[static_cast<std::size_t>(i)]);

    // The predicate is always true, so UiWaitFor only takes the new-monitor flag once and drains
    // once more, leaving in `ui` every status call made before Stop.
    ASSERT_TRUE(UiWaitFor([&] { return engine.TakeNewMonitor() || true; }));
    // The link thread's status calls reached the UI in the order they were made.
    const auto calls = ui.Calls();
    ASSERT_GE(calls.size(), 3u);
    // The very first status call must carry exactly this text, separators included, which holds
    // only if calls are applied in the order they were made.
    EXPECT_EQ(calls[0].text, std::string("\x01No connection\x01..."));
    // Finds the first COM menu change. The status call right after it must carry the connected
    // text, so the menu update and the following status line kept their order.
    const auto menu = std::find_if(calls.begin(), calls.end(),
                                   [](const StatusCall& c) { return c.kind == StatusCall::ComMenu; });
    ASSERT_NE(menu, calls.end());
    // Checked on its own so that `menu + 1` is never dereferenced past the end of the list.
    ASSERT_NE(menu + 1, calls.end());
    EXPECT_EQ((menu + 1)->text, std::string("ZAVO \x01"
                                            "connected\x01"));
    // No call was dropped, so the order checks above saw the complete sequence.
    EXPECT_EQ(queue.Dropped(), 0);
}

// Tick counts link-thread cycles. It must freeze once Stop has joined and move on again after a
// second Start.
TEST_F(LinkThreadTest, StopJoinsAndTheTickStops) {
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(UiWaitFor([&] { return thread.Tick() > 3; }));
    thread.Stop();
    const uint32_t stopped = thread.Tick();
    // Tick is read again 30 ms after the join. An unchanged value shows no further cycle ran.
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(thread.Tick(), stopped);
    thread.Stop();               // twice is fine
    ASSERT_TRUE(thread.Start()); // and it can run again, counting on
    // Waits for at least three cycles after the restart; with stopped at 5, the tick must reach 8.
    ASSERT_TRUE(UiWaitFor([&] { return thread.Tick() > stopped + 2; }));
    thread.Stop();
}

// A silent unit leaves the read waiting for an answer. The 20 ms sleep lets the link thread send
// the request before it is stopped.
TEST_F(LinkThreadTest, StoppingDuringAReadEndsTheThreadBeforeThePortLayerGoes) {
    unit->SetAnswer(kCmdReadParams, FakeUnit::Answer::Silent);
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(UiWaitFor([&] { return discovery.LinkState() == kLinkMatching; }));
    ASSERT_TRUE(engine.StartRead(0, 191));
    std::this_thread::sleep_for(20ms);
    thread.Stop(); // joined: nothing runs on the port layer from here on
    // Disconnect runs on this thread only after the join. An open count of zero shows it closed
    // the port the link thread had opened.
    discovery.Disconnect();
    EXPECT_EQ(com.OpenCount(), 0);
    // The read was cut off before anything could end it, so no result was ever posted.
    EXPECT_EQ(engine.Result(), kResultNone);
}

// Switches offline and then back to auto from the UI thread five times while the link thread keeps
// running. ThreadSanitizer thereby sees both threads touch the discovery state.
TEST_F(LinkThreadTest, TheUiMayDisconnectAndChooseWhileTheLinkThreadRuns) {
    ASSERT_TRUE(thread.Start());
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(UiWaitFor([&] { return discovery.LinkState() == kLinkMatching; })) << round;
        // A fresh menu is built before each click. The offline state takes effect at once on this
        // thread, before the link thread has run again.
        ComMenu menu = discovery.BuildComMenu("off", "auto");
        discovery.MenuCom1Click(menu, kComMenuOffline);
        EXPECT_EQ(discovery.LinkState(), kLinkNone);
        // One tick drains what the link thread queued around the offline switch before auto is
        // chosen again.
        UiTick();
        menu = discovery.BuildComMenu("off", "auto");
        discovery.MenuCom1Click(menu, kComMenuAuto);
    }
    // After the last auto choice, the link must come back to matching.
    ASSERT_TRUE(UiWaitFor([&] { return discovery.LinkState() == kLinkMatching; }));
    thread.Stop();
}

// The restart is handed over from this thread while the link thread keeps sending read requests to
// the silent unit.
TEST_F(LinkThreadTest, HandOverRestartFramesArriveWholeWhileTheLinkThreadSends) {
    unit->SetAnswer(kCmdReadParams, FakeUnit::Answer::Silent); // the engine keeps sending meanwhile
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(UiWaitFor([&] { return discovery.LinkState() == kLinkMatching; }));
    ASSERT_TRUE(engine.StartRead(0, 191));
    // Hands over on COM12, the number the fake unit was registered under. The pending read must
    // then end, which the wait below relies on.
    EXPECT_EQ(HandleHandOver(discovery, com, 12, kHandOverRestart), HandOverAction::Restarted);
    ASSERT_TRUE(UiWaitFor([&] { return engine.Result() != kResultNone; }));
    thread.Stop();
    // Every frame the unit received parsed whole: three restarts among the engine's requests.
    const auto restarts = unit->RequestsOf(kCmdRestart);
    // Each restart frame must parse with value 1500. A frame mixed with bytes of an engine request
    // would not parse and would be missing from this count.
    ASSERT_EQ(restarts.size(), 3u);
    for (const auto& r : restarts) EXPECT_EQ(r.value, 1500);
    // After the hand-over, scanning stays off and the read ends as a failure.
    EXPECT_FALSE(discovery.ScanningEnabled());
    EXPECT_EQ(engine.Result(), kResultFailure); // the read lost its unit
}

// ---- The queue itself ----

TEST(StatusQueue, KeepsCallOrderAcrossKinds) {
    // Five calls of three kinds go in before any drain. Pending counts them, and Drain returns how
    // many it applied.
    StatusQueue queue;
    RecordingSink ui;
    queue.ShowStatus(1, "one", 3000, 1, 2, 10);
    queue.ComMenuChanged();
    queue.ResetStatusPriority(1, 100);
    // With no text and unchanged colours, the sink must see an empty optional rather than an empty
    // string.
    queue.ShowStatus(2, std::nullopt, 0, kColourUnchanged, kColourUnchanged, 10);
    // The view holds an embedded NUL. The text is kept by its length of 3, not cut at the NUL.
    queue.ShowStatus(1, std::string_view("a\0b", 3), -1, 3, 4, 5);
    EXPECT_EQ(queue.Pending(), 5);
    EXPECT_EQ(queue.Drain(ui), 5);
    EXPECT_EQ(queue.Pending(), 0);
    const auto calls = ui.Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].text, std::string("one"));
    EXPECT_EQ(calls[0].durationMs, 3000);
    EXPECT_EQ(calls[0].textColour, 1u);
    EXPECT_EQ(calls[0].backColour, 2u);
    EXPECT_EQ(calls[0].priority, 10);
    EXPECT_EQ(calls[1].kind, StatusCall::ComMenu);
    EXPECT_EQ(calls[2].kind, StatusCall::ResetPriority);
    EXPECT_EQ(calls[2].priority, 100);
    EXPECT_EQ(calls[3].line, 2);
    EXPECT_FALSE(calls[3].text.has_value());
    EXPECT_EQ(calls[4].text, std::string("a\0b", 3));
    // A second Drain on the emptied queue applies nothing.
    EXPECT_EQ(queue.Drain(ui), 0);
}

TEST(StatusQueue, AFullQueueDropsTheOldestAndLongTextsAreCut) {
    StatusQueue queue;
    RecordingSink ui;
    for (int i = 0; i < StatusQueue::kCapacity + 10; ++i) queue.ShowStatus(1, std::to_string(i), 0, 0, 0, i);
    queue.ShowStatus(1, std::string(1000, 'x'), 0, 0, 0, 0);
    // kCapacity + 11 pushes into a queue that holds kCapacity drop the 11 oldest. Texts 0 to 10
    // are lost, so the first kept call is 11.
    EXPECT_EQ(queue.Dropped(), 11);
    queue.Drain(ui);
    const auto calls = ui.Calls();
    ASSERT_EQ(calls.size(), static_cast<std::size_t>(StatusQueue::kCapacity));
    EXPECT_EQ(calls.front().text, std::string("11"));
    // The 1000-character text is shortened to kTextMax and kept, so it is not among the dropped.
    EXPECT_EQ(calls.back().text, std::string(StatusQueue::kTextMax, 'x'));
}

// A UI sink that calls back into the queue while it is drained.
class ReentrantSink final : public StatusSink {
  public:
    // Pushes into the same queue from ComMenuChanged, so a push happens while Drain is still
    // applying calls.
    explicit ReentrantSink(StatusQueue& queue) : queue_(queue) {}
    void ShowStatus(int, std::optional<std::string_view>, int, uint32_t, uint32_t, int) override { ++shows; }
    void ResetStatusPriority(int, int) override {}
    void ComMenuChanged() override {
        ++menus;
        queue_.ShowStatus(1, "from the rebuild", 0, 0, 0, 0);
    }
    int shows = 0;
    int menus = 0;

  private:
    StatusQueue& queue_;
};

// Each of the two drained menu changes pushes a status call during that drain. Drain applies only
// the two calls it started with, and the new ones wait for the next Drain, where they reach
// ShowStatus.
TEST(StatusQueue, CallsMadeWhileDrainingWaitForTheNextDrain) {
    StatusQueue queue;
    ReentrantSink ui(queue);
    queue.ComMenuChanged();
    queue.ComMenuChanged();
    EXPECT_EQ(queue.Drain(ui), 2);
    EXPECT_EQ(ui.menus, 2);
    EXPECT_EQ(ui.shows, 0);
    EXPECT_EQ(queue.Pending(), 2);
    EXPECT_EQ(queue.Drain(ui), 2);
    EXPECT_EQ(ui.shows, 2);
}

// Two threads push 2000 calls each while this thread drains. Drops are allowed, but every call
// must end up either applied or counted as dropped.
TEST(StatusQueue, TwoThreadsPushWhileTheUiDrains) {
    StatusQueue queue;
    RecordingSink ui;
    constexpr int kEach = 2000;
    auto pusher = [&](int line) {
        for (int i = 0; i < kEach; ++i) queue.ShowStatus(line, std::to_string(i), 0, 0, 0, i);
    };
    std::thread a(pusher, 1);
    std::thread b(pusher, 2);
    // The loop drains until applied plus dropped reaches 4000. The drain after the joins picks up
    // anything left.
    int applied = 0;
    while (applied + queue.Dropped() < 2 * kEach) applied += queue.Drain(ui);
    a.join();
    b.join();
    applied += queue.Drain(ui);
    EXPECT_EQ(applied + queue.Dropped(), 2 * kEach);
    // Each thread's calls keep their order.
    int last1 = -1, last2 = -1;
    // Each thread pushes priorities 0, 1, 2 and so on. Drops may skip values, but within a line
    // each applied priority must still exceed the one before.
    for (const auto& c : ui.Calls()) {
        int& last = c.line == 1 ? last1 : last2;
        EXPECT_GT(c.priority, last);
        last = c.priority;
    }
}

} // namespace
} // namespace zavo::test
