// The store across processes: a second running copy is refused, and a copy killed at any moment
// loses nothing but its unsaved changes.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine::test {
namespace {

// A forked copy of this test process that runs body until killed. It reports readiness through
// a pipe; the guard kills it if the test ends early.
class Child {
public:
    // The body is called with one argument, a callable that writes a byte to the pipe; it decides
    // itself when it counts as ready. It runs in a copy of the whole test process, so references
    // it captured, such as the fixture's file path, still work there.
    template <class Body>
    explicit Child(Body body) {
        int fds[2];
        if (::pipe(fds) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        // If the fork fails, pid_ is -1: WaitReady then sees the end of the pipe and returns
        // false, and Kill does nothing.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            body([fd = fds[1]] {
                const char ready = 'r';
                [[maybe_unused]] ssize_t n = ::write(fd, &ready, 1);
            });
            // The child must never return from this constructor, or it would run the rest of the
            // test as a second process and tear down the fixture's folder.
            for (;;) ::pause();
        }
        ::close(fds[1]);
        // The parent has closed its write end, so if the child dies before reporting, the read in
        // WaitReady ends instead of blocking for ever.
        readFd_ = fds[0];
    }
    ~Child() {
        Kill();
        if (readFd_ >= 0) ::close(readFd_);
    }
    pid_t Pid() const { return pid_; }
    // Blocks until the byte arrives or the pipe ends. The byte is used up, so call it once for
    // each report.
    bool WaitReady() {
        char c;
        return ::read(readFd_, &c, 1) == 1;
    }
    void Kill() {
        // Also makes a second call harmless, as when the destructor follows an explicit Kill. The
        // check matters: kill() with pid -1 would signal every process this user may signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        // Waiting reaps the child, and by then the kernel has closed its files, so a test can open
        // the store straight after Kill.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int readFd_ = -1;
};

using PrefsProcess = PrefsFileTest;

// Two opens in one process need their own test: POSIX record locks, for one, do not conflict
// within a process.
TEST_F(PrefsProcess, SecondOpenInTheSameProcessIsRefusedAndWritesNothing) {
    PrefsOpenResult first = PrefsStore::Open(file);
    ASSERT_EQ(first.status, OpenStatus::Ok) << first.message;
    first.store->SetInt("SavePro", 4);
    ASSERT_TRUE(first.store->Save());

    PrefsOpenResult second = PrefsStore::Open(file);
    EXPECT_EQ(second.status, OpenStatus::HeldByOtherProcess) << second.message;
    EXPECT_NE(second.message.find("held by another running copy"), std::string::npos) << second.message;
    EXPECT_FALSE(second.store->IsPersistent());
    EXPECT_EQ(second.store->GetInt("SavePro"), 4) << "the refused copy still shows the saved state";
    // Setters on a refused store still work in memory; only Save reports that nothing is written.
    second.store->SetInt("SavePro", 99);
    second.store->SetInt("Radar", 1);
    EXPECT_FALSE(second.store->Save());
    // Destroying a store normally flushes its pending changes. Here 99 and Radar are still
    // pending, so this shows that the destructor of a refused store writes nothing either.
    second.store.reset();

    EXPECT_EQ(first.store->GetInt("SavePro"), 4);
    // The first store must be released before the reopen, or OpenOk would be refused too.
    first.store.reset();
    auto reopened = OpenOk();
    EXPECT_EQ(reopened->GetInt("SavePro"), 4);
    EXPECT_FALSE(reopened->HasKey("Radar"));
}

TEST_F(PrefsProcess, StoreHeldByAnotherProcessIsReportedUntilThatProcessDies) {
    Child holder([&](auto ready) {
        PrefsOpenResult opened = PrefsStore::Open(file);
        if (opened.status == OpenStatus::Ok) ready();
        // Returning would destroy the opened store and release the file, so the child waits here
        // to be killed.
        for (;;) ::pause();
    });
    ASSERT_TRUE(holder.WaitReady());

    PrefsOpenResult refused = PrefsStore::Open(file);
    EXPECT_EQ(refused.status, OpenStatus::HeldByOtherProcess) << refused.message;
    // The message names the holder's process id, so the id must be readable by the process that is
    // refused.
    EXPECT_NE(refused.message.find(std::to_string(holder.Pid())), std::string::npos) << refused.message;
    refused.store.reset();

    // SIGKILL runs no destructors, so the hold has to end with the process itself and not by
    // cleanup code.
    holder.Kill();
    OpenOk();
}

TEST_F(PrefsProcess, KilledProcessLosesOnlyItsUnsavedWrites) {
    Child writer([&](auto ready) {
        PrefsOpenResult opened = PrefsStore::Open(file);
        opened.store->SetInt("SavePro", 1);
        opened.store->SetString("SaveMoney", "100");
        opened.store->Save();
        // From here on nothing is saved: an overwrite, a delete and a new key, one of each kind of
        // pending change.
        opened.store->SetInt("SavePro", 2);
        opened.store->DeleteKey("SaveMoney");
        opened.store->SetInt("Radar", 3);
        // Reported only now, so the kill is sure to find the three changes pending.
        ready();
        for (;;) ::pause();
    });
    ASSERT_TRUE(writer.WaitReady());
    writer.Kill();

    auto store = OpenOk();
    EXPECT_EQ(store->GetInt("SavePro"), 1);
    EXPECT_EQ(store->GetString("SaveMoney"), "100");
    EXPECT_FALSE(store->HasKey("Radar"));
}

// Each flush writes a, b and c from one counter: after a kill the three must still agree, the
// counter must never go back, and the file must open without recovery.
TEST_F(PrefsProcess, KillDuringSaveNeverLeavesAPartialOrUnopenableStore) {
    // The fixed seed repeats the same delays on each run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 25000);
    std::int32_t lastSeen = 0;
    for (int iteration = 0; iteration < 30; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        Child writer([&](auto ready) {
            // Reported before the open, so that short delays can also kill the child while it is
            // creating or opening the file.
            ready();
            PrefsOpenResult opened = PrefsStore::Open(file);
            PrefsStore& store = *opened.store;
            // Carries on from the last saved counter: after a saved 41 the first write is 42, and
            // on a new file the default 0 gives 1.
            for (std::int32_t n = store.GetInt("a") + 1;; ++n) {
                store.SetInt("a", n);
                store.SetInt("b", n);
                store.SetString("c", std::to_string(n));
                store.SetFloat("d", static_cast<float>(n));
                store.Save();
            }
        });
        ASSERT_TRUE(writer.WaitReady());
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        writer.Kill();

        // This store is destroyed at the end of each pass, which frees the file for the next
        // child.
        PrefsOpenResult opened = PrefsStore::Open(file);
        ASSERT_EQ(opened.status, OpenStatus::Ok) << opened.message;
        const PrefsStore& store = *opened.store;
        const std::int32_t a = store.GetInt("a");
        EXPECT_EQ(store.GetInt("b"), a);
        // The default "0" matches the default 0 of a, so a child killed before its first save
        // passes as well.
        EXPECT_EQ(store.GetString("c", "0"), std::to_string(a));
        EXPECT_EQ(store.GetFloat("d"), static_cast<float>(a));
        // Equal is allowed, because a kill may come before this pass has saved anything.
        EXPECT_GE(a, lastSeen) << "a saved flush was lost";
        lastSeen = a;
    }
    EXPECT_GT(lastSeen, 0) << "the writer never got to flush; the test proved nothing";
}

}  // namespace
}  // namespace engine::test
