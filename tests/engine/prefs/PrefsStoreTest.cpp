// Values, kinds, defaults and the pending-until-Save rule of the settings store.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include <sqlite3.h>

#include "engine/core/compat/BitCast.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine::test {
namespace {

using PrefsStoreValues = PrefsFileTest;

// The alternative held by value decides both the setter and the getter, so a new case needs only a
// line in the table.
struct StoredCase {
    const char* key;
    PrefsValue value;
};

// Values at the edges of each kind; floats are compared bit for bit so -0 and denormals count.
const StoredCase kStoredCases[] = {
    {"int-min", std::numeric_limits<std::int32_t>::min()},
    {"int-max", std::numeric_limits<std::int32_t>::max()},
    {"int-zero", 0},
    {"float-tenth", 0.1f},
    {"float-negative-zero", -0.0f},
    {"float-max", FLT_MAX},
    {"float-denormal", std::numeric_limits<float>::denorm_min()},
    {"NumTime", 3600.0f},
    {"text-empty", std::string()},
    {"text-chinese", std::string("关卡1")},
    {"text-with-nul", std::string("a\0b", 3)},
    {"text-long", std::string(100000, 'x')},
    {"", std::string("empty key")},
};

// Every default differs from the stored values: int-zero is read with -1, so a lost key cannot
// pass for a stored 0.
void ExpectSame(const PrefsStore& store, const StoredCase& c) {
    SCOPED_TRACE(c.key);
    // ASSERT leaves only this helper, so the caller's loop still checks the remaining keys.
    ASSERT_TRUE(store.HasKey(c.key));
    if (const auto* i = std::get_if<std::int32_t>(&c.value)) {
        EXPECT_EQ(store.GetInt(c.key, -1), *i);
    } else if (const auto* f = std::get_if<float>(&c.value)) {
        EXPECT_EQ(engine::compat::BitCast<std::uint32_t>(store.GetFloat(c.key, -1.0f)), engine::compat::BitCast<std::uint32_t>(*f));
    } else {
        EXPECT_EQ(store.GetString(c.key, "default"), std::get<std::string>(c.value));
    }
}

// A variant holds one alternative at a time, so no more than one of these setters runs.
void Set(PrefsStore& store, const StoredCase& c) {
    if (const auto* i = std::get_if<std::int32_t>(&c.value)) store.SetInt(c.key, *i);
    if (const auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
    if (const auto* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
}

// A default passed by the caller wins; without one the reads give 0, 0.0f and an empty string.
TEST_F(PrefsStoreValues, AbsentKeysReadAsTheGivenOrBuiltInDefault) {
    auto store = OpenOk();
    EXPECT_FALSE(store->HasKey("SavePro"));
    EXPECT_EQ(store->GetInt("SavePro"), 0);
    EXPECT_EQ(store->GetInt("SavePro", 7), 7);
    EXPECT_EQ(store->GetFloat("NumTime"), 0.0f);
    EXPECT_EQ(store->GetFloat("NumTime", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("Equip"), "");
    EXPECT_EQ(store->GetString("Equip", "01"), "01");
}

TEST_F(PrefsStoreValues, EdgeValuesComeBackExactlyAfterReopen) {
    {
        auto store = OpenOk();
        // All values are written before the first is checked, so a write that disturbs another key
        // is noticed.
        for (const StoredCase& c : kStoredCases) Set(*store, c);
        // These reads see the values before Save; the loop after the reopen checks what came back
        // from the file.
        for (const StoredCase& c : kStoredCases) ExpectSame(*store, c);
        EXPECT_TRUE(store->Save());
    }
    // The first store had to go out of scope before this, as a file that is still held refuses a
    // second open.
    auto reopened = OpenOk();
    for (const StoredCase& c : kStoredCases) ExpectSame(*reopened, c);
}

TEST_F(PrefsStoreValues, ReadingAKeyAsAnotherKindGivesTheDefaultNotAConversion) {
    {
        auto store = OpenOk();
        // Nothing calls Save here; the values reach the file when the store is destroyed at the
        // end of the block.
        store->SetInt("i", 5);
        store->SetFloat("f", 2.5f);
        store->SetString("t", "7");
    }
    auto store = OpenOk();  // the kinds must survive the file too
    EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f"), "");
    // The text "7" would convert to 7, but a read of the wrong kind must give the caller's
    // default, here -1.
    EXPECT_EQ(store->GetInt("t", -1), -1);
    EXPECT_EQ(store->GetFloat("t"), 0.0f);
    // HasKey ignores the kind: the key exists even though the int and float reads above gave
    // defaults.
    EXPECT_TRUE(store->HasKey("t"));
}

TEST_F(PrefsStoreValues, WritingAnotherKindReplacesTheOldKind) {
    {
        auto store = OpenOk();
        store->SetInt("SaveMoney", 250);
        store->SetString("SaveMoney", "300");
        // A key has one value of one kind, so the int 250 is gone at once and not kept beside the
        // text.
        EXPECT_EQ(store->GetInt("SaveMoney", -1), -1);
    }
    auto store = OpenOk();
    EXPECT_EQ(store->GetString("SaveMoney"), "300");
    EXPECT_EQ(store->GetInt("SaveMoney", -1), -1);
}

TEST_F(PrefsStoreValues, ReadsSeePendingWritesAndDeletesBeforeSave) {
    auto store = OpenOk();
    store->SetInt("a", 1);
    // Saving first means that the delete below has to hide a value already in the file, not just
    // drop a pending one.
    EXPECT_TRUE(store->Save());
    store->SetInt("b", 2);
    store->DeleteKey("a");
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
}

TEST_F(PrefsStoreValues, DestroyingTheStoreFlushesPendingChanges) {
    {
        auto store = OpenOk();
        store->SetInt("kept", 1);
        store->SetInt("gone", 1);
        EXPECT_TRUE(store->Save());
        // An overwrite, a delete and a new key, one of each kind of change, are left for the
        // destructor to write.
        store->SetInt("kept", 2);
        store->DeleteKey("gone");
        store->SetString("added", "x");
    }
    auto store = OpenOk();
    EXPECT_EQ(store->GetInt("kept"), 2);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetString("added"), "x");
}

TEST_F(PrefsStoreValues, DeleteAllThenWriteAgainKeepsOnlyTheNewWrites) {
    {
        auto store = OpenOk();
        store->SetInt("old-saved", 1);
        EXPECT_TRUE(store->Save());
        // DeleteAll must drop this unsaved write as well as the saved key above it.
        store->SetInt("old-pending", 2);
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("old-saved"));
        // Written after DeleteAll, so it must survive: when both are flushed together, the
        // clearing has to come before the new write.
        store->SetInt("SavePhysical", 5);
        EXPECT_TRUE(store->Save());
        // The second round repeats this without a Save, so the destructor has to keep the same
        // order.
        store->DeleteAll();
        store->SetString("QuitTime", "later");  // flushed by the destructor
    }
    auto store = OpenOk();
    EXPECT_FALSE(store->HasKey("old-saved"));
    EXPECT_FALSE(store->HasKey("old-pending"));
    EXPECT_FALSE(store->HasKey("SavePhysical"));
    EXPECT_EQ(store->GetString("QuitTime"), "later");
}

TEST_F(PrefsStoreValues, NonFiniteFloatIsRefusedAndTheOldValueKept) {
    auto store = OpenOk();
    store->SetFloat("NumTime", 60.0f);
    store->SetFloat("NumTime", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("NumTime", std::numeric_limits<float>::infinity());
    // Both bad values were refused, so the 60 set before them still stands.
    EXPECT_EQ(store->GetFloat("NumTime"), 60.0f);
    // One message for each refusal, the NaN and the infinity.
    EXPECT_EQ(log->Count("PREFS: SetFloat(\"NumTime\")"), 2);
}

TEST_F(PrefsStoreValues, FailedSaveReportsFalseAndKeepsChangesForTheNextSave) {
    auto store = OpenOk();
    store->SetInt("a", 1);
    {
        // Another connection that holds the write lock makes the commit fail after its wait.
        sqlite3* blocker = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &blocker), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, without having to write anything.
        ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_FALSE(store->Save());
        EXPECT_TRUE(store->HasPendingChanges());
        EXPECT_TRUE(log->Contains("PREFS: saving"));
        // Ends the transaction and with it the lock, so the next Save can get through.
        sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(blocker);
    }
    // The value is not set again, so what gets saved here is the change kept from the failed
    // attempt.
    EXPECT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(OpenOk()->GetInt("a"), 1);
}

TEST(PrefsMemoryStore, SaveSaysNothingReachedAFile) {
    auto store = PrefsStore::CreateMemoryOnly();
    store->SetInt("a", 1);
    // False does not mean the value is lost: it is still read back below, but it will not outlive
    // the store.
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("a"), 1);
}

TEST(PlayerPrefsFacade, CallsWithoutAnInstalledStoreDoNotCrash) {
    // The installed store is shared by the whole process, so this clears whatever an earlier test
    // may have left.
    PlayerPrefs::Install(nullptr);
    PlayerPrefs::SetInt("Radar", 3);
    // Without a store, writes are not dropped: the 3 goes to a fallback and can be read back.
    EXPECT_EQ(PlayerPrefs::GetInt("Radar"), 3);
    EXPECT_FALSE(PlayerPrefs::Save());
    // Also keeps Radar from staying in the fallback for later tests.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Radar"));
}

TEST(PlayerPrefsFacade, CallsReachTheInstalledStore) {
    auto store = PrefsStore::CreateMemoryOnly();
    // Install is given a raw pointer; the unique_ptr here remains the owner.
    PlayerPrefs::Install(store.get());
    PlayerPrefs::SetString("Equip", "02");
    PlayerPrefs::SetFloat("NumTime", 10.0f);
    // This key equals the text stored under Equip. Deleting it must remove the key "02" and leave
    // Equip's value "02" alone.
    PlayerPrefs::SetInt("02", 2);
    PlayerPrefs::DeleteKey("02");
    EXPECT_EQ(store->GetString("Equip"), "02");
    EXPECT_EQ(PlayerPrefs::GetFloat("NumTime"), 10.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "01"), "01");
    EXPECT_FALSE(store->HasKey("02"));
    PlayerPrefs::Install(nullptr);
}

TEST(PlayerPrefsFacade, DestroyedStoreIsUninstalledInsteadOfDangling) {
    auto store = PrefsStore::CreateMemoryOnly();
    PlayerPrefs::Install(store.get());
    // There is no Install(nullptr) before this on purpose of the check: destroying the store has
    // to uninstall it by itself.
    store.reset();
    EXPECT_EQ(PlayerPrefs::GetInt("anything", 4), 4);  // reaches the fallback, not freed memory
}

}  // namespace
}  // namespace engine::test
