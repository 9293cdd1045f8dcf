/*
 * Checks loading by path under one resource root: texts, pictures, audio clips and templates. A
 * path is checked for its form and for where its links lead, then looked up among what code
 * registered, the cache and the files. A path that is missing or refused gives an empty result and
 * a log line, not an exception. Resources keeps static state and the tests reuse paths, so the
 * fixture resets it before setting the root and again before it deletes the temporary tree.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as given, such as those of a byte-order mark. The stream is a
// temporary, closed at the end of its statement, so the file is complete when a test loads it.
void WriteFile(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The width is what tells pictures apart in the tests. A failed ASSERT returns from this helper
// only; the test goes on, marked as failed.
void WritePng(const fs::path& file, int width) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(Image(width, 1, Color::red()).SavePng(file));
}

// The smallest valid WAV: mono 16-bit PCM.
void WriteWav(const fs::path& file, int frames) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Copies the value's bytes in memory order, which on a little-endian machine is the order WAV
    // uses.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(frames) * 2;
    out << "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 4 for "WAVE", 24 for the format
    // chunk and 8 for the data header make 36, then come the samples.
    u32(36 + bytes);
    out << "WAVEfmt ";
    // Format chunk: 16 bytes long, PCM, one channel, 8000 frames a second, hence 16000 bytes a
    // second at 2 bytes a frame, 16 bits a sample.
    u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
    out << "data";
    u32(bytes);
    // A rising ramp that wraps in the cast, first at i = 656 (65600 becomes 64). The tests read
    // only the number of frames, so the wrap does not matter to them.
    for (int i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(i * 100));
}

// A resource root reached through a symlink (as the build's "Resources" link is), a folder
// outside it with a secret, and links that try to get out.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // Process id and counter keep the folders apart, both between test processes running side
        // by side and between the tests of one process.
        base = fs::temp_directory_path() / ("sniper-resources-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(base);
        const fs::path real = base / "shipped";
        WriteFile(base / "outside/secret.txt", "secret");
        WriteFile(real / "Data/WeaponDefine.json", "{\"01\":{}}");
        WriteFile(real / "Data/Note.txt", "note");
        WriteFile(real / "Data/Both.json", "json");
        WriteFile(real / "Data/Both.txt", "txt");
        WriteFile(real / "Data/exact.cfg", "exact");
        WriteFile(real / "Data/Bom.json", "\xEF\xBB\xBF{}");
        WriteFile(real / "Sub/Deep/leaf.txt", "leaf");
        WriteFile(real / "Scenes/关卡1.json", "{\"city\":1}");
        fs::create_directories(real / "Evil");
        // The first two links lead out, one to a file and one to a folder; the third stays inside
        // and has to keep working. So a refusal must go by where a link ends, not by its being a
        // link.
        fs::create_symlink(base / "outside/secret.txt", real / "Evil/link.txt");
        fs::create_symlink(base / "outside", real / "EvilDir");
        fs::create_symlink(real / "Data/Note.txt", real / "Inside.txt");
        // The root is itself a link to "shipped", so files with their links resolved lie under
        // "shipped", not under the root as written. The confinement check has to resolve the root
        // too, or it would refuse everything.
        fs::create_directory_symlink(real, base / "root");
        root = base / "root";
        Resources::Reset();
        Resources::SetRoot(root);
    }
    void TearDown() override {
        Resources::Reset();
        fs::remove_all(base);
    }

    fs::path base;
    fs::path root;
};

TEST_F(ResourcesTest, PathsThatWouldLeaveTheRootAreRefused) {
    struct Case {
        std::string path;
        const char* expect;  // the text, or null when refused
        const char* why;     // in the log line of a refusal
    };
    // Names a file that exists within the root, to show that an absolute path is refused for its
    // form, wherever it leads.
    const std::string absoluteInside = (root / "Data/Note.txt").string();
    // "Data/../Data/Note" would end inside the root and is still refused, for its ".." alone. The
    // NUL case passes the length 14, since a plain literal would end at the NUL and become
    // "Data/Note", which loads.
    const Case cases[] = {
        {"Data/Note", "note", nullptr},
        {"Sub/Deep/leaf", "leaf", nullptr},
        {"Inside", "note", nullptr},  // a symlink that stays inside
        {"../outside/secret", nullptr, "\"..\""},
        {"Data/../Data/Note", nullptr, "\"..\""},
        {"Evil/link", nullptr, "outside the resource root"},
        {"EvilDir/secret", nullptr, "outside the resource root"},
        {"/etc/hostname", nullptr, "absolute"},
        {absoluteInside, nullptr, "absolute"},
        {"Data\\Note", nullptr, "backslash"},
        {"", nullptr, "empty"},
        {"Data//Note", nullptr, "empty element"},
        {"Data/", nullptr, "empty element"},
        {"./Data/Note", nullptr, "\".\""},
        {std::string("Data/Note\0.txt", 14), nullptr, "NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case, so the single line counted below belongs to this path.
        ScopedLogCapture log;
        auto text = Resources::LoadText(c.path);
        if (c.expect) {
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(*text, c.expect);
            EXPECT_TRUE(log->Lines().empty());
        } else {
            EXPECT_FALSE(text.has_value());
            ASSERT_EQ(log->Lines().size(), 1u);
            EXPECT_TRUE(log->Lines()[0].starts_with("RESOURCES: ")) << log->Lines()[0];
            EXPECT_TRUE(log->Contains(c.why)) << log->Lines()[0];
        }
    }
    // The same confinement holds for every kind of resource.
    EXPECT_EQ(Resources::LoadPicture("../outside/x"), nullptr);
    EXPECT_EQ(Resources::LoadAudioClip("EvilDir/secret"), nullptr);
    EXPECT_TRUE(Resources::LoadAllPictures("EvilDir").empty());
    EXPECT_EQ(Resources::LoadTemplate("../Scenes/x"), nullptr);
}

TEST_F(ResourcesTest, ExtensionsAreTriedInOrderThenTheExactName) {
    // Both.json and Both.txt exist, so the text tells which extension was tried first.
    // "Data/Both.txt" further down names one file in full and gets that one.
    auto both = Resources::LoadTextAsset("Data/Both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->text, "json");  // .json before .txt
    EXPECT_EQ(both->name, "Both");
    EXPECT_EQ(Resources::LoadText("Data/Note"), "note");
    EXPECT_EQ(Resources::LoadText("Data/exact.cfg"), "exact");
    EXPECT_EQ(Resources::LoadText("Data/Both.txt"), "txt");
    EXPECT_EQ(Resources::LoadText("Data/Bom"), "{}");  // a byte-order mark is not part of the text
    ScopedLogCapture log;
    EXPECT_FALSE(Resources::LoadText("Sub/Deep").has_value());  // a folder is not a text
    EXPECT_EQ(Resources::LoadTextAsset("Scenes/关卡1")->name, "关卡1");
}

TEST_F(ResourcesTest, MissingResourceIsLoggedOncePerPath) {
    ScopedLogCapture log;
    // Three rounds over six paths must leave six lines, not eighteen. A refused path such as
    // "../up" is remembered in the same way as a missing one.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Resources::LoadText("Data/Nope").has_value());
        EXPECT_EQ(Resources::LoadPicture("Picture/Weapon/99"), nullptr);
        EXPECT_EQ(Resources::LoadAudioClip("AudioSource/Sound/none"), nullptr);
        EXPECT_EQ(Resources::LoadTemplate("UI-Prefabs/SystemUIPrefabs/Nope"), nullptr);
        EXPECT_TRUE(Resources::LoadAllPictures("Picture/none").empty());
        EXPECT_FALSE(Resources::LoadText("../up").has_value());
    }
    EXPECT_EQ(log->Count("[Data/Nope]"), 1);
    EXPECT_EQ(log->Count("[Picture/Weapon/99]"), 1);
    EXPECT_EQ(log->Count("[AudioSource/Sound/none]"), 1);
    EXPECT_EQ(log->Count("[UI-Prefabs/SystemUIPrefabs/Nope]"), 1);
    EXPECT_EQ(log->Count("[Picture/none]"), 1);
    EXPECT_EQ(log->Count("[../up]"), 1);
    EXPECT_EQ(log->Count("RESOURCES: "), 6);
}

TEST_F(ResourcesTest, RootThatIsNotAFolderFailsEveryLoadWithALogLine) {
    ScopedLogCapture log;
    Resources::SetRoot(base / "no-such-folder");
    EXPECT_FALSE(Resources::LoadText("Data/Note").has_value());
    EXPECT_FALSE(Resources::LoadText("Data/Note").has_value());
    EXPECT_EQ(log->Count("is not a folder"), 1);
    Resources::SetRoot(root);
    // This path failed a moment ago under the other root and loads now: setting a root must not
    // leave earlier misses in force.
    EXPECT_EQ(Resources::LoadText("Data/Note"), "note");
}

TEST_F(ResourcesTest, TemplatesByPathAndByPrefixFactory) {
    Engine engine;
    // The template takes its name from the last element of the path, "Star", and an instance adds
    // "(Clone)".
    Resources::RegisterTemplate("UI-Prefabs/ItemUIPrefabs/Star", [](GameObject& root) {
        GameObject::Create("glow", &root);
    });
    int factoryCalls = 0;
    std::string asked;
    // The factory serves paths that begin with the prefix and is handed the rest: "Scenes/关卡1"
    // asks for "关卡1". Returning null says that there is no such level.
    Resources::RegisterTemplateFactory("Scenes/", [&](std::string_view level) -> TemplatePtr {
        ++factoryCalls;
        asked = std::string(level);
        auto file = Resources::LoadText("Scenes/" + std::string(level));
        if (!file) return nullptr;
        return std::make_shared<const Template>(Template{"whatever", [](GameObject& root) { root.SetTag("City"); }});
    });

    TemplatePtr star = Resources::LoadTemplate("UI-Prefabs/ItemUIPrefabs/Star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->name, "Star");
    GameObject* copy = GameObject::Instantiate(star);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Star(Clone)");
    EXPECT_NE(copy->FindChild("glow"), nullptr);

    TemplatePtr level = Resources::LoadTemplate("Scenes/关卡1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(asked, "关卡1");
    EXPECT_EQ(level->name, "关卡1");  // named after its path, whatever the factory called it
    EXPECT_EQ(Resources::LoadTemplate("Scenes/关卡1"), level);
    EXPECT_EQ(factoryCalls, 1);  // cached
    EXPECT_EQ(GameObject::Instantiate(level)->tag(), "City");

    ScopedLogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Scenes/关卡99"), nullptr);  // the factory has no such level
    EXPECT_EQ(log->Count("[Scenes/关卡99]"), 2);  // its text, then the template
    EXPECT_EQ(Resources::LoadTemplate("Scenes"), nullptr);  // the prefix alone names nothing

    // Registering again replaces what was cached.
    Resources::RegisterTemplate("Scenes/关卡1", [](GameObject& root) { root.SetTag("Own"); });
    // A registration for the exact path wins over the prefix factory and over the level cached
    // above, whose tag was "City".
    EXPECT_EQ(GameObject::Instantiate(Resources::LoadTemplate("Scenes/关卡1"))->tag(), "Own");
}

TEST_F(ResourcesTest, FailingFactoryIsLoggedNotThrown) {
    // The exception stops inside LoadTemplate: its message goes to the log and the caller gets
    // null, as for a missing template. This prefix has no trailing slash and still matches
    // "Broken/a".
    Resources::RegisterTemplateFactory("Broken", [](std::string_view) -> TemplatePtr {
        throw std::runtime_error("bad level file");
    });
    ScopedLogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Broken/a"), nullptr);
    EXPECT_TRUE(log->Contains("bad level file"));
}

TEST_F(ResourcesTest, PictureSetIsInNameOrderAndSharesTheCache) {
    const fs::path set = root / "Picture/xiaoguo";
    // Written unsorted, but returned in string order, not by number, so "10" comes before "2".
    for (auto name : {"c", "a", "10", "b", "2"}) WritePng(set / (std::string(name) + ".png"), 3);
    WriteFile(set / "notes.txt", "not a picture");
    fs::create_directories(set / "nested");
    WritePng(set / "nested/z.png", 1);
    // A picture from code joins the files of its folder at its place in the order, "aa" between
    // "a" and "b"; its width of 5 tells it from the files' 3. The text file and the nested
    // folder's picture are left out.
    Resources::RegisterPicture("Picture/xiaoguo/aa", Image(5, 5, Color::white()));

    auto pictures = Resources::LoadAllPictures("Picture/xiaoguo");
    std::vector<std::string> names;
    for (auto& p : pictures) names.push_back(p->name);
    EXPECT_EQ(names, (std::vector<std::string>{"10", "2", "a", "aa", "b", "c"}));
    EXPECT_EQ(pictures[0]->width(), 3);
    EXPECT_EQ(pictures[3]->width(), 5);  // the one drawn in code
    EXPECT_EQ(Resources::LoadPicture("Picture/xiaoguo/a"), pictures[2]);
    EXPECT_EQ(Resources::LoadAllPictures("Picture/xiaoguo")[2], pictures[2]);
}

TEST_F(ResourcesTest, LoadedItemsAreCachedUntilCleared) {
    WritePng(root / "Picture/Item/Group 3.png", 2);
    auto first = Resources::LoadPicture("Picture/Item/Group 3");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Group 3");
    EXPECT_EQ(Resources::LoadPicture("Picture/Item/Group 3"), first);

    EXPECT_EQ(Resources::LoadText("Data/Note"), "note");
    // The file changes behind the cache, so the old text keeps coming until ClearCache.
    WriteFile(root / "Data/Note.txt", "changed");
    EXPECT_EQ(Resources::LoadText("Data/Note"), "note");
    Resources::ClearCache();
    EXPECT_EQ(Resources::LoadText("Data/Note"), "changed");

    // A picture drawn in code wins over the file of the same path.
    Resources::RegisterPicture("Picture/Item/Group 3", Image(7, 7));
    EXPECT_EQ(Resources::LoadPicture("Picture/Item/Group 3")->width(), 7);
}

// Pictures registered with a maker are made once, when first asked for by path or by set, and
// a later registration of either kind replaces the earlier one.
TEST_F(ResourcesTest, APictureRegisteredWithAMakerIsMadeOnceWhenFirstAskedFor) {
    int made = 0;
    // The returned function keeps its own copy of width and counts its runs in the test's `made`.
    // That reference is to the test's local, so it stays valid after the outer lambda has
    // returned.
    auto maker = [&made](int width) {
        return [&made, width] {
            ++made;
            return Image(width, 1);
        };
    };
    Resources::RegisterPicture("Picture/late/one", maker(4));
    Resources::RegisterPicture("Picture/late/two", maker(6));
    EXPECT_EQ(made, 0);
    auto one = Resources::LoadPicture("Picture/late/one");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->name, "one");
    EXPECT_EQ(one->width(), 4);
    EXPECT_EQ(Resources::LoadPicture("Picture/late/one"), one);
    EXPECT_EQ(made, 1);

    auto set = Resources::LoadAllPictures("Picture/late");
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0], one);
    EXPECT_EQ(set[1]->width(), 6);
    EXPECT_EQ(made, 2);

    Resources::RegisterPicture("Picture/late/one", maker(8));
    EXPECT_EQ(Resources::LoadPicture("Picture/late/one")->width(), 8);
    Resources::RegisterPicture("Picture/late/one", Image(9, 1));
    EXPECT_EQ(Resources::LoadPicture("Picture/late/one")->width(), 9);
    // Three runs in all, for the widths 4, 6 and 8; the finished Image of width 9 replaces the
    // last one without a maker.
    EXPECT_EQ(made, 3);
}

TEST_F(ResourcesTest, BrokenPictureFileIsAnEmptyResultAndIsNotDecodedAgain) {
    WriteFile(root / "Picture/bad.png", "not a png");
    ScopedLogCapture log;
    EXPECT_EQ(Resources::LoadPicture("Picture/bad"), nullptr);
    // The first load may write more than one line, so the test takes that count and asks only that
    // the second load adds none.
    size_t lines = log->Lines().size();
    EXPECT_GE(lines, 1u);
    EXPECT_EQ(Resources::LoadPicture("Picture/bad"), nullptr);
    EXPECT_EQ(log->Lines().size(), lines);
}

// A mod's picture can claim any size in a few kilobytes of file: one beyond the limit is refused
// from its header, before its pixels are decoded, and the caller keeps its own picture.
TEST_F(ResourcesTest, PictureAboveTheSizeLimitIsRefusedBeforeDecoding) {
    // The other side is just 2, so a refused picture has no more than 4097 * 2 = 8194 pixels: the
    // limit is on each side, not on the area.
    const struct {
        const char* name;
        int width, height;
        bool loads;
    } cases[] = {
        {"AtTheLimit", Image::kMaxSide, 2, true},
        {"TooWide", Image::kMaxSide + 1, 2, false},
        {"TooTall", 2, Image::kMaxSide + 1, false},
    };
    fs::create_directories(root / "Picture");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Image(c.width, c.height, Color::white()).SavePng(root / "Picture" / (std::string(c.name) + ".png")));
        ScopedLogCapture log;
        auto picture = Resources::LoadPicture(std::string("Picture/") + c.name);
        EXPECT_EQ(picture != nullptr, c.loads);
        // The 4096 is written out in this text, so it must change along with Image::kMaxSide.
        EXPECT_EQ(log->Contains("is above the limit of 4096 x 4096"), !c.loads);
    }
}

TEST_F(ResourcesTest, AudioClipsFromFilesAndFromCode) {
    WriteWav(root / "AudioSource/Sound/shot.wav", 800);
    auto shot = Resources::LoadAudioClip("AudioSource/Sound/shot");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->frames(), 800);
    EXPECT_EQ(Resources::LoadAudioClip("AudioSource/Sound/shot"), shot);

    auto tone = AudioClip::FromSamples("beep", 8000, 1, std::vector<std::int16_t>(80, 0));
    Resources::RegisterAudioClip("AudioSource/Sound/beep", tone);
    EXPECT_EQ(Resources::LoadAudioClip("AudioSource/Sound/beep"), tone);
}

// What a loading screen prepares is what the later load returns, without reading the file again,
// and a failure is reported once, as a plain load reports it.
TEST_F(ResourcesTest, PreparedClipsAreReadyForTheirLoad) {
    WriteWav(root / "AudioSource/Music/music3.wav", 200000);
    WorkStep step = Resources::PrepareAudioClip("AudioSource/Music/music3");
    // Starts at 1 because the call that returns 1 ends the loop before ++steps can count it.
    int steps = 1;
    for (float last = 0, done; (done = step()) < 1; ++steps) {
        EXPECT_GE(done, last);
        last = done;
    }
    EXPECT_GT(steps, 2) << "decoded a piece a step";
    // With the file gone, only a clip kept from the preparation can satisfy the load.
    fs::remove(root / "AudioSource/Music/music3.wav");
    auto clip = Resources::LoadAudioClip("AudioSource/Music/music3");
    ASSERT_NE(clip, nullptr) << "the load found the prepared clip";
    EXPECT_EQ(clip->frames(), 200000);
    EXPECT_EQ(Resources::PrepareAudioClip("AudioSource/Music/music3")(), 1.0f) << "nothing left to do";

    ScopedLogCapture log;
    EXPECT_EQ(Resources::PrepareAudioClip("AudioSource/Music/none")(), 1.0f);
    EXPECT_EQ(Resources::LoadAudioClip("AudioSource/Music/none"), nullptr);
    EXPECT_EQ(log->Count("[AudioSource/Music/none]"), 1);
}

TEST_F(ResourcesTest, PreparingATemplateLoadsItOnceThenRunsItsOwnSteps) {
    Engine engine;
    int factoryCalls = 0, ownSteps = 0;
    Resources::RegisterTemplateFactory("Scenes", [&](std::string_view) -> TemplatePtr {
        ++factoryCalls;
        auto t = std::make_shared<Template>();
        t->name = "named otherwise";  // renamed after its path: the preparation must stay
        t->build = [](GameObject&) {};
        t->prepare = [&]() -> WorkStep { return [&]() -> float { return ++ownSteps / 2.0f; }; };
        return t;
    });
    WorkStep step = Resources::PrepareTemplate("Scenes/关卡1");
    std::vector<float> progress;
    for (float done = 0; done < 1;) progress.push_back(done = step());
    // Loading the template is the first step and counts for 0.1; the template's own progress fills
    // the other 0.9: 0.1 + 0.9 * 0.5 = 0.55, then 0.1 + 0.9 * 1 = 1. The floats are compared
    // exactly, so rearranging that arithmetic can break the test.
    EXPECT_EQ(progress, (std::vector<float>{0.1f, 0.55f, 1.0f}));
    EXPECT_EQ(ownSteps, 2);
    EXPECT_EQ(Resources::LoadTemplate("Scenes/关卡1")->name, "关卡1");
    EXPECT_EQ(factoryCalls, 1);

    ScopedLogCapture log;
    EXPECT_EQ(Resources::PrepareTemplate("UI-Prefabs/none")(), 1.0f) << "no template: done at once";
    EXPECT_EQ(log->Count("[UI-Prefabs/none]"), 1);
}

}  // namespace
