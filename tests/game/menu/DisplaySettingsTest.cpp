// The language and text-size choices: the two text tables agree, English fits its boxes, the
// stored choices survive missing and unreadable values, and a choice redraws what is on screen.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Content/Templates/ResultTemplates.h"
#include "Content/Templates/RewardTemplates.h"
#include "Content/Templates/ShopTemplates.h"
#include "MenuFixture.h"
#include "Scripts/Data/StoreKeys.h"
#include "Scripts/Data/UiText.h"
#include "Scripts/UI/DisplaySettings.h"
#include "Scripts/UI/LocalizedText.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/core/Screen.h"

using engine::PlayerPrefs;
using game::Language;
using game::UiText;

namespace menutest {
namespace {

// Collects the distinct marks such as {0} in a text. A set ignores order and repetition, so "{0}
// of {1}" and "{1}: {0}, {0}" count as equal, since a translation may need another word order.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> marks;
    static const std::regex mark(R"(\{\d+\})");
    for (std::sregex_iterator it(text.begin(), text.end(), mark), end; it != end; ++it) marks.insert(it->str());
    return marks;
}

// The tables are kept between frames; a new resource root (a mod, a test's folder) must not
// leave the texts of the old one on screen.
TEST(TextTableTest, TablesAreReadAgainFromANewResourceRoot) {
    // The root holds for the whole process, so the shipped one is kept here and put back before
    // the test ends; later tests read their texts from it.
    const std::filesystem::path shipped = engine::Resources::Root();
    // The process id keeps test processes that run at the same time out of each other's folders.
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("text-roots-" + std::to_string(::getpid()));
    for (const char* name : {"a", "b"}) {
        std::filesystem::create_directories(base / name / "Text");
        // Each table holds one key whose value is the name of its folder, so the text itself tells
        // which root it was read from. The stream is a temporary that closes at the end of the
        // statement, so the file is complete before anything reads it.
        for (const char* table : {"zh", "en"})
            std::ofstream(base / name / "Text" / (std::string(table) + ".json")) << R"({"probe": ")" << name << R"("})";
    }
    engine::Resources::SetRoot(base / "a");
    EXPECT_EQ(UiText::Lookup(Language::Chinese, "probe"), "a");
    engine::Resources::SetRoot(base / "b");
    EXPECT_EQ(UiText::Lookup(Language::Chinese, "probe"), "b");
    engine::Resources::SetRoot(shipped);
    // The shipped tables have no such key, and Lookup answers that with an empty text, where Get
    // would return the key itself.
    EXPECT_EQ(UiText::Lookup(Language::Chinese, "probe"), "");
    std::filesystem::remove_all(base);
}

TEST(TextTableTest, EveryKeyHasATextInBothLanguagesWithTheSamePlaceholders) {
    const std::vector<std::string> chinese = UiText::Keys(Language::Chinese);
    const std::vector<std::string> english = UiText::Keys(Language::English);
    // Two tables that both failed to load would be equal, and the loop below would have nothing to
    // check, so this has to stop the test.
    ASSERT_FALSE(chinese.empty()) << "the Chinese table did not load";
    EXPECT_EQ(chinese, english) << "both tables hold the same keys";
    for (const std::string& key : chinese) {
        const std::string zh = UiText::Lookup(Language::Chinese, key);
        const std::string en = UiText::Lookup(Language::English, key);
        EXPECT_FALSE(zh.empty()) << key;
        EXPECT_FALSE(en.empty()) << key;
        EXPECT_EQ(Placeholders(zh), Placeholders(en)) << key << ": the values put in must be the same";
    }
}

TEST(TextTableTest, AMissingKeyShowsItselfAndTheChineseTextIsTheFallback) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(UiText::Get("no.such.key"), "no.such.key");
    EXPECT_TRUE(log->Contains("TEXT: no text for \"no.such.key\""));
    EXPECT_EQ(UiText::Format("hud.level", {"7"}), "关卡 7");
}

// [Stored choices]

struct StoredCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* what;
    // Optional, because a key that is missing and a key that holds an empty text are separate
    // cases.
    std::optional<std::string> language;  // nullopt: no key
    Language expected;
};

class StoredLanguageTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredLanguageTest, ReadsAsTheStoredLanguageOrChinese) {
    // There is no fixture to clean up here, so the preferences are emptied before and after each
    // case; otherwise one case's language would reach the next.
    PlayerPrefs::DeleteAll();
    if (GetParam().language) PlayerPrefs::SetString(StoreKeys::Language.name, *GetParam().language);
    engine::ScopedLogCapture quiet;
    EXPECT_EQ(UI::DisplaySettings::StoredLanguage(), GetParam().expected);
    // The text tables must follow the same choice that the settings report, or the panel would
    // mark one language while the labels show another.
    EXPECT_EQ(UiText::Current(), GetParam().expected);
    PlayerPrefs::DeleteAll();
}

// The match is exact: "en" selects English, while "EN" and the unlisted "fr" both end at Chinese,
// just like a missing key.
INSTANTIATE_TEST_SUITE_P(Table, StoredLanguageTest,
                         ::testing::Values(StoredCase{"missing", std::nullopt, Language::Chinese},
                                           StoredCase{"chinese", "zh", Language::Chinese},
                                           StoredCase{"english", "en", Language::English},
                                           StoredCase{"unknown", "fr", Language::Chinese},
                                           StoredCase{"wrong_case", "EN", Language::Chinese},
                                           StoredCase{"empty", "", Language::Chinese}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(StoredSettingsTest, UnreadableValuesFallBackWithALogLine) {
    PlayerPrefs::DeleteAll();
    // The key exists but holds a number where a text is expected, so asking only whether the key
    // is there would not be enough.
    PlayerPrefs::SetInt(StoreKeys::Language.name, 3);  // not a text at all
    PlayerPrefs::SetString(StoreKeys::TextSize.name, "huge");
    engine::ScopedLogCapture log;
    EXPECT_EQ(UI::DisplaySettings::StoredLanguage(), Language::Chinese);
    EXPECT_EQ(UI::DisplaySettings::StoredTextSize(), UI::TextSize::Normal);
    EXPECT_TRUE(log->Contains("SETTINGS: stored TextSize \"huge\" is not a choice"));
    PlayerPrefs::DeleteKey(StoreKeys::TextSize.name);
    EXPECT_EQ(UI::DisplaySettings::StoredTextSize(), UI::TextSize::Normal) << "missing";
    PlayerPrefs::DeleteAll();
}

// [On screen]

class DisplayChoicesTest : public MenuFixture {
protected:
    // MenuFixture registers empty templates for the victory, fail, reward and turntable panels.
    // The real ones are registered after it, so that those panels have labels to measure.
    void SetUp() override {
        MenuFixture::SetUp();
        game::RegisterVictoryPanelTemplate();
        game::RegisterFailPanelTemplate();
        game::RegisterRewardPanelTemplate();
        game::RegisterTurntablePanelTemplate();
        game::RegisterItemMessageTemplate();
        game::RegisterAddMoneyPanelTemplate();
        PlayerPrefs::DeleteKey(StoreKeys::Language.name);
        PlayerPrefs::DeleteKey(StoreKeys::TextSize.name);
    }
    void TearDown() override {
        PlayerPrefs::DeleteKey(StoreKeys::Language.name);
        // The minimum size is static and outlives the engine of this test, so a large choice left
        // in place would enlarge the labels of later tests.
        engine::ui::Text::SetMinimumFontSize(0);
        MenuFixture::TearDown();
    }
    // Hides the fixture's OpenSettings, which presses the button of the profile bar. This one asks
    // the manager directly, so it has no press animation to wait for.
    void OpenSettings() {
        Manager::UIManager::Instance().ShowUI(uifaceName::MessagePanel);
        engine.RunFrames(2);
    }
    // Every label of the shown panels that takes its text from the tables.
    static std::vector<engine::ui::Text*> LocalizedLabels() {
        std::vector<engine::ui::Text*> labels;
        // A std::function, because the lambda has to call itself. It goes into inactive children
        // as well, so a caller that wants only what is on screen must filter the result.
        std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& go) {
            if (go.GetComponent<UI::LocalizedText>())
                if (auto* text = go.GetComponent<engine::ui::Text>()) labels.push_back(text);
            for (int i = 0; i < go.childCount(); ++i) walk(*go.GetChild(i));
        };
        engine::Engine::Current().ForEachRoot([&](engine::GameObject& root) { walk(root); });
        return labels;
    }
};

TEST_F(DisplayChoicesTest, ChoosingEnglishRedrawsTheOpenScreensAtOnceAndIsStored) {
    OpenMenu();
    OpenSettings();
    // Read before the choice, so that the change to "Play" below can come only from the press.
    EXPECT_EQ(TextOf(uifaceName::StartmainPanel, "startBut/face/label"), "开始游戏");
    Press(uifaceName::MessagePanel, "main/body/content/musicPanel/languageRow/languageEn");
    engine.Step();
    EXPECT_EQ(PlayerPrefs::GetString(StoreKeys::Language.name), "en");
    EXPECT_EQ(TextOf(uifaceName::StartmainPanel, "startBut/face/label"), "Play") << "the menu under the panel too";
    EXPECT_EQ(TextOf(uifaceName::MessagePanel, "main/body/titleBar/til"), "Settings");
    EXPECT_TRUE(Active(uifaceName::MessagePanel, "main/body/content/musicPanel/languageRow/languageEn/chosen"));
    EXPECT_FALSE(Active(uifaceName::MessagePanel, "main/body/content/musicPanel/languageRow/languageZh/chosen"));

    // The way back is tested too: a label must keep its link to the tables after it has been
    // redrawn once.
    Press(uifaceName::MessagePanel, "main/body/content/musicPanel/languageRow/languageZh");
    engine.Step();
    EXPECT_EQ(TextOf(uifaceName::StartmainPanel, "startBut/face/label"), "开始游戏");
}

TEST_F(DisplayChoicesTest, LargeTextRaisesTheSmallestLabelsTo14PixelsAt540x960) {
    // Set before the menu is built, so that the panels are laid out for this screen from the
    // start.
    engine::Screen::SetResolution(540, 960);
    OpenMenu();
    OpenSettings();
    Press(uifaceName::MessagePanel, "main/body/content/musicPanel/textSizeRow/textLarge");
    EXPECT_EQ(PlayerPrefs::GetString(StoreKeys::TextSize.name), "large");
    for (engine::ui::Text* label : LocalizedLabels()) {
        // The font size is in the units of the label's own box; screen height over box height
        // turns it into pixels. A font of 28 in a box 60 units high that covers 30 pixels gives 28
        // * 30 / 60 = 14. The max keeps a box of no height from dividing by zero.
        const float pixels = label->shownFontSize() * label->rectTransform()->ScreenRect().height /
                             std::max(1.0f, label->rectTransform()->rect().height);
        // The small allowance takes up float rounding in the scale, so a label that lands at
        // 13.995 still passes.
        EXPECT_GE(pixels, 14 - 0.01f) << label->gameObject().Path();
    }
    // Normal text lifts the limit altogether: a minimum of 0 leaves each label at its own size.
    Press(uifaceName::MessagePanel, "main/body/content/musicPanel/textSizeRow/textNormal");
    EXPECT_EQ(engine::ui::Text::MinimumFontSize(), 0);
}

TEST_F(DisplayChoicesTest, NoEnglishTextOverflowsItsBoxAt540x960) {
    engine::Screen::SetResolution(540, 960);
    // Chosen before any panel exists, so the labels are filled in English when they are built and
    // no redraw is needed.
    UiText::SetLanguage(Language::English);
    OpenMenu();
    auto& panels = Manager::UIManager::Instance();
    for (uifaceName panel : {uifaceName::MessagePanel, uifaceName::Message, uifaceName::VictoryPanel,
                             uifaceName::FailPanel, uifaceName::RewardPanel, uifaceName::TurntablePanel,
                             uifaceName::ItemMessage, uifaceName::AddMoneyPanelControl, uifaceName::LoadPanel})
        panels.ShowUI(panel);
    engine.RunFrames(2);
    // The panels' own sections, hidden by default, are measured too.
    for (const char* section : {"weaponPanel", "gamePanel"})
        In(uifaceName::MessagePanel, std::string("main/body/content/") + section).SetActive(true);
    engine.RunFrames(1);
    const std::vector<engine::ui::Text*> labels = LocalizedLabels();
    // Guards the loop below against passing because it found nothing, as it would if the panels
    // failed to show or lost their LocalizedText components.
    ASSERT_GT(labels.size(), 40u);
    for (engine::ui::Text* label : labels) {
        // Objects that are still hidden and labels without a text are left out; only what a player
        // could read is measured.
        if (!label->gameObject().activeInHierarchy() || label->text().empty()) continue;
        const engine::Vector2 box = label->rectTransform()->rect().size();
        const engine::Vector2 needed = label->preferredSize();
        // One unit of slack for rounding: in a box 200 wide a text may need 201, but not 201.5.
        // Width and height are checked apart, so a failure tells whether a line is too long or
        // there are too many.
        EXPECT_LE(needed.x, box.x + 1) << label->gameObject().Path() << " \"" << label->text() << "\"";
        EXPECT_LE(needed.y, box.y + 1) << label->gameObject().Path() << " \"" << label->text() << "\"";
    }
}

}  // namespace
}  // namespace menutest
