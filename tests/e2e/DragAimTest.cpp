// Aiming with drags alone, as a player's mouse does it: at the default settings the crosshair
// reaches the first alien of level 1 in a few drags with the naked eye, in the scope as it opens
// and in the scope zoomed in all the way, each time from an aim a drag put off. A turn per pixel that ignored the zoom would overshoot
// in the scope and never settle within reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2eFolder.h"
#include "E2eSupport.h"
#include "SniperProcess.h"

namespace {

using namespace std::chrono_literals;

TEST(DragAimTest, ThreeDragsPutTheCrosshairOnTheFirstAlienAtEveryZoom) {
    e2e::E2eFolder folder;
    const auto data = folder / "data";
    std::vector<std::string> args = e2e::HeadlessArgs(data, "2026-06-01T10:00:00+02:00");
    const std::string script = R"(
wait 4
press StartmainPanel(Clone)/startBut
wait 8
expect GameMainUI active
aim 3 "Alien 0"
press sightBu
wait 1
drag 400 900 560 1000 0.5
aim 3 "Alien 0"
wheel 20
wait 1
drag 600 900 450 800 0.5
aim 3 "Alien 0"
quit
)";
    args.insert(args.end(), {"--script", folder.Write("aim.txt", script).string()});
    e2e::SniperProcess run;
    run.Start(args);
    const int exitCode = run.Wait(120s);
    const std::string& out = run.output();
    EXPECT_EQ(exitCode, 0) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    int aimed = 0;
    for (size_t at = out.find("AIM: Alien 0 within"); at != std::string::npos; at = out.find("AIM: Alien 0 within", at + 1))
        ++aimed;
    EXPECT_EQ(aimed, 3) << "naked eye, opening zoom, deepest zoom";
}

}  // namespace
