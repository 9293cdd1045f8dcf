// What a flush of the settings store costs on the main thread. The game flushes after a coin
// change, a power step or a used hint: twenty changed keys is a generous batch, and it must stay
// under 5 ms so a flush never costs a visible frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/PrefsStore.h"

namespace {

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_PrefsFlushTwentyChangedKeys(benchmark::State& state) {
    BenchFolder folder;
    engine::PrefsOpenResult opened = engine::PrefsStore::Open(folder.Path() / "prefs.sqlite");
    if (!opened.store->IsPersistent()) {
        state.SkipWithError(opened.message.c_str());
        return;
    }
    engine::PrefsStore& store = *opened.store;
    // A store of realistic size: the game's keys plus a sign-in record.
    for (int i = 0; i < 40; ++i) store.SetInt("weapon" + std::to_string(i), 0);
    store.SetString("SignInData", std::string(300, 'x'));
    store.Save();

    std::int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 10; ++i) store.SetInt("int" + std::to_string(i), round + i);
        for (int i = 0; i < 5; ++i) store.SetFloat("float" + std::to_string(i), static_cast<float>(round) * 0.5f);
        for (int i = 0; i < 5; ++i) store.SetString("text" + std::to_string(i), std::to_string(round));
        if (!store.Save()) state.SkipWithError("Save failed");
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_PrefsFlushTwentyChangedKeys)->Unit(benchmark::kMillisecond);

}  // namespace
