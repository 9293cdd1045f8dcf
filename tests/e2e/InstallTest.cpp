// `cmake --install` of this build into a fresh prefix: the executable, the resources, the desktop
// entry and the icon land where a desktop finds them, and the installed game finds its resources
// (../share/sniper/Resources beside bin/) and runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "E2eFolder.h"
#include "SniperProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(InstallTest, InstalledGameFindsItsResourcesAndRunsHeadless) {
    e2e::E2eFolder folder;
    const fs::path prefix = folder / "prefix";
    e2e::SniperProcess install;
    install.StartProgram("cmake", {"--install", fs::path(SNIPER_BINARY).parent_path().string(), "--prefix", prefix.string()});
    ASSERT_EQ(install.Wait(120s), 0) << install.output();

    const fs::path binary = prefix / "bin/sniper";
    EXPECT_TRUE(fs::is_regular_file(binary));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/sniper/Resources/Data/SceneDefine.json"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor/256x256/apps/sniper.png"));
    const std::string entry = ReadText(prefix / "share/applications/sniper.desktop");
    EXPECT_NE(entry.find("Exec=sniper"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=sniper"), std::string::npos) << entry;

    // Away from the source tree and the build, so that nothing but the installed copy serves.
    const std::string script = "wait 4\nexpect StartmainPanel(Clone)/startBut active\n";
    e2e::SniperProcess run;
    run.StartProgram(binary.string(), {"--headless", "--seed", "7", "--frames", "300", "--data-dir",
                                       (folder / "data").string(), "--script",
                                       folder.Write("menu.txt", script).string()});
    const int exitCode = run.Wait(60s);
    run.PrintFigures("installed copy, 300 frames");
    EXPECT_EQ(exitCode, 0) << run.output();
    EXPECT_EQ(run.output().find("RESOURCES:"), std::string::npos) << run.output();
    EXPECT_EQ(run.output().find("BOOT:"), std::string::npos) << run.output();
    EXPECT_NE(run.output().find("RUN: 540 frames"), std::string::npos) << "240 frames of script, then 300";
}

}  // namespace
