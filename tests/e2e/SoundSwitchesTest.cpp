// The settings panel's two sound switches, heard through the automation's `audio` lines: the
// music switch mutes only the music channel, the sound switch the three effect channels, each
// press turns its switch back, and muting never stops what plays.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "E2eFolder.h"
#include "E2eSupport.h"
#include "SniperProcess.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kMusic = "MessagePanel(Clone)/main/body/content/musicPanel/musicRow/music";
// The object is called vibration, yet the steps below show it muting sound, auxiliarysound and
// ailen together.
constexpr const char* kSound = "MessagePanel(Clone)/main/body/content/musicPanel/vibrationRow/vibration";

// The state expected after one press. Each channel text is compared in full, so clip name, playing
// or stopped, and mute all have to match.
struct Step {
    const char* press;  // nullptr: the panel just opened (its button's click has ended)
    const char* music;  // the "AUDIO" line of each channel, from "clip="
    const char* sound;
    const char* auxiliary;
    const char* target;
};

// Each row builds on the switches as the rows before left them, so the order matters: music comes
// back on while sound is still muted. The sound channel goes from stopped to playing at the first
// press because the press itself clicks.
const Step kSteps[] = {
    {nullptr, "clip=\"music1\" playing unmuted", "clip=\"button(1)\" stopped unmuted", "clip=none stopped unmuted",
     "clip=none stopped unmuted"},
    {kMusic, "clip=\"music1\" playing muted", "clip=\"button(1)\" playing unmuted", "clip=none stopped unmuted",
     "clip=none stopped unmuted"},
    {kSound, "clip=\"music1\" playing muted", "clip=\"button(1)\" playing muted", "clip=none stopped muted",
     "clip=none stopped muted"},
    {kMusic, "clip=\"music1\" playing unmuted", "clip=\"button(1)\" playing muted", "clip=none stopped muted",
     "clip=none stopped muted"},
    {kSound, "clip=\"music1\" playing unmuted", "clip=\"button(1)\" playing unmuted", "clip=none stopped unmuted",
     "clip=none stopped unmuted"},
};

TEST(SoundSwitchesTest, EachSwitchMutesItsOwnChannelsAndTurnsBack) {
    e2e::E2eFolder folder;
    // The second of waiting lets the opening button's click end, hence `stopped` for it in the
    // first row.
    std::string script = "wait 4\npress Start(Clone)/set\nwait 1\naudio\n";
    // Only two frames follow a press, few enough that its click is still playing when the `audio`
    // lines are written.
    for (const Step& step : kSteps)
        if (step.press) script += std::string("press ") + step.press + "\nframes 2\naudio\n";
    std::vector<std::string> args = e2e::HeadlessArgs(folder / "data", "2026-06-01T10:00:00+02:00");
    args.insert(args.end(), {"--script", folder.Write("switches.txt", script).string()});
    e2e::SniperProcess run;
    run.Start(args);
    ASSERT_EQ(run.Wait(60s), 0) << run.output();

    std::vector<std::string> lines;
    std::istringstream output(run.output());
    for (std::string line; std::getline(output, line);)
        if (line.rfind("AUDIO ", 0) == 0) lines.push_back(line);
    // Five steps of four channels make 20 lines. The check is fatal because the loop below indexes
    // `lines` without looking at its size.
    ASSERT_EQ(lines.size(), std::size(kSteps) * 4) << run.output();
    for (size_t i = 0; i < std::size(kSteps); ++i) {
        const Step& step = kSteps[i];
        SCOPED_TRACE(testing::Message() << "after press " << i << (step.press ? step.press : " (none)"));
        // Same order as the channels in each `audio` output: lines[i * 4 + c] is channel c after
        // step i, so step 2's ailen line is lines[11]. The two blanks after a name are part of the
        // printed text.
        const std::pair<const char*, const char*> channels[] = {{"AudioManager/music  ", step.music},
                                                                {"AudioManager/sound  ", step.sound},
                                                                {"AudioManager/auxiliarysound  ", step.auxiliary},
                                                                {"AudioManager/ailen  ", step.target}};
        for (size_t c = 0; c < 4; ++c)
            EXPECT_EQ(lines[i * 4 + c], std::string("AUDIO ") + channels[c].first + channels[c].second);
    }
}

}  // namespace
