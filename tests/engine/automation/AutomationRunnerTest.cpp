// Automation lines run against a small UI: an expected text is the whole rest of its line, and a
// game that quits by itself ends the script there.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/automation/AutomationRunner.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::test {
namespace {

class AutomationRunnerTest : public UiTest {
protected:
    void SetUp() override {
        GameObject& canvas = MakeCanvas("Canvas");
        RectTransform& rt = RectTransform::Create("title", canvas);
        rt.gameObject().AddComponent<Text>().SetText("关卡 1");
        RectTransform& quoted = RectTransform::Create("quoted", canvas);
        quoted.gameObject().AddComponent<Text>().SetText("say \"hi\" twice");
        RectTransform& oddName = RectTransform::Create("a text=b", canvas);
        oddName.gameObject().AddComponent<Text>().SetText("x");
    }

    // Runs the script to its end; the error of its failed line, or "".
    std::string Run(const std::string& script, AutomationRunner** keep = nullptr) {
        ScriptParseResult parsed = AutomationScript::Parse(script);
        if (!parsed.ok()) return "parse: " + parsed.error;
        runner_ = std::make_unique<AutomationRunner>(std::move(parsed.commands), AutomationHost{}, nullptr);
        while (runner_->RunNext()) {
        }
        if (keep) *keep = runner_.get();
        return runner_->error();
    }

    std::unique_ptr<AutomationRunner> runner_;
};

TEST_F(AutomationRunnerTest, ExpectedTextIsTheRestOfTheLineInEveryForm) {
    const struct {
        const char* line;
        bool passes;
    } cases[] = {
        {"expect title text=关卡 1", true},
        {"expect Canvas/title text=关卡 1", true},
        {"expect title text=\"关卡 1\"", true},
        {"expect title \"text=关卡 1\"", true},
        {"expect \"Canvas/title\" text=关卡 1", true},
        {"expect title text=关卡  1", false},  // two blanks are not one
        {"expect title text=关卡", false},
        {"expect quoted text=say \"hi\" twice", true},
        {"expect \"Canvas/a text=b\" text=x", true},  // the quoted path holds " text=" itself
        {"expect \"Canvas/a text=b\" text=b", false},
        {"expect quoted text=say \"hi", false},  // a stray quote is text, not a parse error
        {"expect title active", true},
        {"expect title inactive", false},
        {"expect title visible", false},
    };
    for (const auto& c : cases) {
        const std::string error = Run(std::string(c.line) + "\n");
        EXPECT_EQ(error.empty(), c.passes) << c.line << ": " << error;
        EXPECT_EQ(error.find("parse:"), std::string::npos) << c.line << ": " << error;
    }
}

TEST_F(AutomationRunnerTest, AFailedTextSaysWhatWasShown) {
    EXPECT_EQ(Run("expect title text=关卡 2\n"), "line 1: expect: \"title\" shows \"关卡 1\", expected \"关卡 2\"");
}

TEST_F(AutomationRunnerTest, GameThatQuitsItselfEndsTheScriptThere) {
    engine.AddHook(FramePhase::Input, [this] {
        if (engine.frameCount() == 10) engine.RequestQuit();  // the settings panel's exit button
    });
    AutomationRunner* runner = nullptr;
    const std::string error = Run("frames 5\nframes 20\nexpect title inactive\nframes 3\n", &runner);
    EXPECT_EQ(error, "") << "the failing line after the quit must not run";
    EXPECT_TRUE(runner->gameQuit());
    EXPECT_EQ(runner->notRun(), "line 3 and after not run: the game quit during line 2");
    EXPECT_LE(engine.frameCount(), 11) << "no frame runs after the quit";
}

TEST_F(AutomationRunnerTest, QuitOnTheLastLineLeavesNothingUnrun) {
    engine.AddHook(FramePhase::Input, [this] {
        if (engine.frameCount() == 3) engine.RequestQuit();
    });
    AutomationRunner* runner = nullptr;
    EXPECT_EQ(Run("frames 10\n", &runner), "");
    EXPECT_TRUE(runner->gameQuit());
    EXPECT_EQ(runner->notRun(), "");
}

}  // namespace
}  // namespace engine::ui::test
