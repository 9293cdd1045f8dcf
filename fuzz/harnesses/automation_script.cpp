// Automation scripts (--script FILE) read by AutomationScript::Parse, with the game's "ad" verb
// added as the game adds it.
//
// Invariants: a refused script names a line of the text; an accepted one has known verbs on
// increasing lines within the text, and writing each command back as "verb rest" reads back to the
// same verbs, words and rests; the text an "expect ... text=" line asks for ends its line.
#include <set>

#include "FuzzCheck.h"
#include "engine/automation/AutomationScript.h"

using engine::AutomationScript;
using engine::ScriptParseResult;

namespace {

int LineCount(std::string_view text) {
    int lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

std::string Words(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += "[" + w + "]";
    return out;
}

void CheckRefusal(const ScriptParseResult& result, int lines) {
    FUZZ_CHECK(result.error.rfind("line ", 0) == 0, "error does not name a line: " + result.error);
    const int line = std::atoi(result.error.c_str() + 5);
    FUZZ_CHECK(line >= 1 && line <= lines, "error names a line outside the script: " + result.error);
}

void CheckAccepted(const ScriptParseResult& result, int lines) {
    int previous = 0;
    std::string rewritten;
    for (const auto& command : result.commands) {
        FUZZ_CHECK(command.line > previous && command.line <= lines, "line " + std::to_string(command.line));
        previous = command.line;
        FUZZ_CHECK(!command.verb.empty() && command.verb.find_first_of(" \t\n") == std::string::npos,
                   "verb \"" + command.verb + "\"");
        if (command.verb == "expect" && !command.args.empty()) {
            const std::string& last = command.args.back();
            if (last.rfind("text=", 0) == 0 || last.rfind("\"text=", 0) == 0) {
                const std::string wanted = engine::ExpectedText(last);
                FUZZ_CHECK(command.rest.size() >= last.size() &&
                               command.rest.compare(command.rest.size() - last.size(), last.size(), last) == 0 &&
                               last.find(wanted) != std::string::npos,
                           "expected text \"" + wanted + "\" is not the end of \"" + command.rest + "\"");
            }
        }
        rewritten += command.rest.empty() ? command.verb : command.verb + " " + command.rest;
        rewritten += '\n';
    }

    const ScriptParseResult again = AutomationScript::Parse(rewritten);
    FUZZ_CHECK(again.ok(), "rewritten script is refused: " + again.error);
    FUZZ_CHECK(again.commands.size() == result.commands.size(), "rewritten script has another command count");
    for (std::size_t i = 0; i < again.commands.size(); ++i) {
        const auto& a = result.commands[i];
        const auto& b = again.commands[i];
        FUZZ_CHECK(a.verb == b.verb && a.rest == b.rest && a.args == b.args,
                   "command " + std::to_string(i) + " reads back as " + b.verb + " " + Words(b.args) +
                       " instead of " + a.verb + " " + Words(a.args));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    AutomationScript::AddVerb("ad", 1, 1);  // as the desktop ad stand-in adds it
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const ScriptParseResult result = AutomationScript::Parse(text);
    const int lines = LineCount(text);
    if (result.ok())
        CheckAccepted(result, lines);
    else
        CheckRefusal(result, lines);
    return 0;
}
