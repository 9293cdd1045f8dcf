#include "AppOptions.h"
#include "GameRunner.h"

int main(int argc, char** argv) {
    RegisterGameScriptVerbs();
    AppOptions options;
    if (auto exit = ParseOptions(argc, argv, options)) return *exit;
    GameRunner runner(std::move(options), argc > 0 ? argv[0] : nullptr);
    return runner.Run();
}
