#include <memory>

#include "AppOptions.h"
#include "GameRunner.h"

int main(int argc, char** argv) {
    RegisterGameScriptVerbs();
    AppOptions options;
    if (auto exit = ParseOptions(argc, argv, options)) return *exit;
    // On the heap: in the browser main returns to the page while the game goes on running.
    auto runner = std::make_unique<GameRunner>(std::move(options), argc > 0 ? argv[0] : nullptr);
    return runner->Run();
}
