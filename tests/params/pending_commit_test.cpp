// The pending commit: up/down clicks wait five ticks after the last one, other controls and now
// events commit at once.
#include <gtest/gtest.h>

#include <vector>

#include "params/pending_commit.h"

namespace zavo {
namespace {

// Three distinct controls. kMainWindowControl and kNoControl come from the header.
constexpr EditControl kUpDownA = 100;
constexpr EditControl kUpDownB = 200;
constexpr EditControl kEdit = 300;

// Runs ticks from..to (inclusive) and returns the ticks at which a commit was due.
std::vector<int64_t> CommitTicks(PendingCommit& pending, int64_t from, int64_t to) {
    std::vector<int64_t> ticks;
    for (int64_t t = from; t <= to; ++t)
        if (pending.Tick(t)) ticks.push_back(t);
    return ticks;
}

// Each click moves the deadline to its tick + 5. After clicks at 10, 11 and 13 the commit falls at
// 18, and the waiting control is then cleared.
TEST(PendingCommit, ThreeClicksCommitOnceFiveTicksAfterTheLast) {
    PendingCommit pending;
    EXPECT_FALSE(pending.Raise(kUpDownA, EditKind::UpDown, 10));
    EXPECT_TRUE(CommitTicks(pending, 11, 11).empty());
    EXPECT_FALSE(pending.Raise(kUpDownA, EditKind::UpDown, 11));
    EXPECT_TRUE(CommitTicks(pending, 12, 13).empty());
    EXPECT_FALSE(pending.Raise(kUpDownA, EditKind::UpDown, 13));
    EXPECT_EQ(pending.deadline(), 18);
    EXPECT_EQ(CommitTicks(pending, 14, 40), std::vector<int64_t>{18});
    EXPECT_EQ(pending.control(), kNoControl);
}

// A click on B while A waits commits at once and clears the wait, so no later tick fires.
TEST(PendingCommit, AnotherControlCommitsAtOnce) {
    PendingCommit pending;
    pending.Raise(kUpDownA, EditKind::UpDown, 10);
    EXPECT_TRUE(pending.Raise(kUpDownB, EditKind::UpDown, 11)); // becomes a now event
    EXPECT_EQ(pending.control(), kNoControl);
    EXPECT_TRUE(CommitTicks(pending, 12, 30).empty());
}

// A Now event from the same control ends the wait, so the pending commit is not repeated at tick
// 15.
TEST(PendingCommit, LeavingTheEditOrEnterCommitsAWaitingUpDownAtOnce) {
    PendingCommit pending;
    pending.Raise(kUpDownA, EditKind::UpDown, 10);
    EXPECT_TRUE(pending.Raise(kUpDownA, EditKind::Now, 12));
    EXPECT_FALSE(pending.waiting());
    EXPECT_TRUE(CommitTicks(pending, 13, 30).empty());
}

TEST(PendingCommit, NowEventsCommitEveryTime) {
    PendingCommit pending;
    EXPECT_TRUE(pending.Raise(kEdit, EditKind::Now, 1));
    EXPECT_TRUE(pending.Raise(kEdit, EditKind::Now, 1));
    EXPECT_TRUE(pending.Raise(kMainWindowControl, EditKind::Now, 2));
    EXPECT_TRUE(CommitTicks(pending, 3, 20).empty());
}

TEST(PendingCommit, TheMainWindowCommitsAWaitingUpDown) {
    PendingCommit pending;
    pending.Raise(kUpDownA, EditKind::UpDown, 5);
    EXPECT_TRUE(pending.Raise(kMainWindowControl, EditKind::Now, 6));
    EXPECT_TRUE(CommitTicks(pending, 7, 20).empty());
}

// After the commit at 5, a click at 20 waits again and commits at 25.
TEST(PendingCommit, ClicksAfterACommitWaitAgain) {
    PendingCommit pending;
    pending.Raise(kUpDownA, EditKind::UpDown, 0);
    EXPECT_EQ(CommitTicks(pending, 1, 10), std::vector<int64_t>{5});
    pending.Raise(kUpDownA, EditKind::UpDown, 20);
    EXPECT_EQ(CommitTicks(pending, 21, 40), std::vector<int64_t>{25});
}

} // namespace
} // namespace zavo
