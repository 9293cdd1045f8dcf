// The automation script of headless and windowed runs: one command a line, '#' starts a comment.
// Parsing is separate from running so that a bad script is refused before anything happens.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptCommand {
    int line = 0;                    // 1-based line in the script
    std::string verb;                // "wait", "press", ...
    std::vector<std::string> args;   // the words after the verb; a quoted "..." word may hold blanks
    std::string rest;                // everything after the verb, trimmed (for texts and paths)
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;               // empty when the script is valid; otherwise "line N: ..."
    bool ok() const { return error.empty(); }
};

// The text an "expect PATH text=TEXT" argument asks for: what follows "text=", without the
// quotes of the quoted forms text="..." and "text=...".
std::string ExpectedText(std::string_view argument);

class AutomationScript {
public:
    // The verbs the runner knows; extensions (such as the game's "ad") are added before parsing.
    static void AddVerb(std::string verb, int minArgs, int maxArgs, std::string usage = {});
    static ScriptParseResult Parse(std::string_view text);
    static std::string Help();       // the command list, for --help and the README
};

}  // namespace engine
