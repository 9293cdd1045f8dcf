/*
 * Turns script text into commands whose verb and argument count are checked, while the meaning of
 * the arguments is left to whoever runs them. Parse goes line by line: it trims, cuts off the
 * verb, splits the rest into words and compares their number with the table behind Verbs. That
 * table is shared and can grow, so extra verbs must be added with AddVerb before a script that
 * uses them is parsed. The first bad line ends parsing with an error. The text of an expect line
 * is kept whole, and ExpectedText takes off its prefix and quotes.
 */
#include "engine/automation/AutomationScript.h"

#include <map>

namespace engine {
namespace {

struct VerbSpec {
    int minArgs, maxArgs;  // maxArgs -1: any
    std::string usage;
};

// Built on first use and shared by Parse, AddVerb and Help. A std::map is sorted by key, so Help
// lists the verbs alphabetically and not in the order written here.
std::map<std::string, VerbSpec>& Verbs() {
    static std::map<std::string, VerbSpec> verbs = {
        {"wait", {1, 1, "wait SECONDS            run frames for that much game time"}},
        {"frames", {1, 1, "frames N                run N frames"}},
        {"press", {1, -1, "press PATH              press and release the centre of the UI object at PATH"}},
        {"tree", {0, 0, "tree                    print the active objects with their paths, state and texts"}},
        {"pointer", {3, 3, "pointer down|move|up X Y   a pointer event at canvas units X Y"}},
        {"drag", {5, 5, "drag X1 Y1 X2 Y2 SECONDS  drag the pointer between two canvas points"}},
        {"wheel", {1, 1, "wheel NOTCHES            turn the mouse wheel (positive away from the user)"}},
        {"key", {1, 1, "key escape|space         press a key (escape is also the phone's back key; space holds the breath in the scope)"}},
        {"clock", {1, 1, "clock +SECONDS | clock ISO   move or set the wall clock"}},
        {"focus", {1, 1, "focus lost|gained        send an application focus change"}},
        {"expect-log", {1, -1, "expect-log TEXT          a line containing TEXT was logged"}},
        {"expect", {2, -1, "expect PATH active|inactive|text=TEXT   check an object (TEXT: the rest of the line, or \"quoted\")"}},
        {"audio", {0, 0, "audio                    print each sound channel: clip, playing or stopped, muted or not"}},
        {"dump-prefs", {0, 0, "dump-prefs               print the settings store as JSON"}},
        {"screenshot", {1, 1, "screenshot FILE          save the screen as PNG (needs a renderer)"}},
        {"quit", {0, 0, "quit                     end the run"}},
    };
    return verbs;
}

// The carriage return is trimmed as well, so scripts with Windows line ends parse the same.
std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// Splits on blanks; "..." groups words (no escapes inside).
bool SplitWords(std::string_view s, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= s.size()) break;
        std::string word;
        // A quote groups only at the start of a word: a"b c" gives the two words a"b and c". An
        // empty pair of quotes gives an empty word, which counts as an argument.
        if (s[i] == '"') {
            size_t close = s.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "unterminated quote";
                return false;
            }
            word = std::string(s.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            while (i < s.size() && s[i] != ' ' && s[i] != '\t') word += s[i++];
        }
        out.push_back(std::move(word));
    }
    return true;
}

// Where the text of "expect PATH text=TEXT" starts: at the first word "text=" or "\"text=", or
// npos. Words are walked one by one, so a quoted path that itself holds " text=" is skipped whole.
size_t ExpectedTextAt(std::string_view rest) {
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
        // This view runs to the end of the line, as only its start is tested. For "Menu text=x"
        // text=Hi the quoted path is jumped over and the result is 14.
        std::string_view word = rest.substr(i);
        if (word.rfind("text=", 0) == 0 || word.rfind("\"text=", 0) == 0) return i;
        if (i < rest.size() && rest[i] == '"') {
            const size_t close = rest.find('"', i + 1);
            // Finding no text here is enough: SplitWords then meets the same open quote and
            // returns the error.
            if (close == std::string_view::npos) return std::string_view::npos;
            i = close + 1;
        } else {
            while (i < rest.size() && rest[i] != ' ' && rest[i] != '\t') ++i;
        }
    }
    return std::string_view::npos;
}

// The expected text of "expect" is everything after "text=", blanks and quotes included: it is
// one argument, and only the words before it are split.
bool SplitArguments(const std::string& verb, std::string_view rest, std::vector<std::string>& out, std::string& error) {
    const size_t textAt = verb == "expect" ? ExpectedTextAt(rest) : std::string_view::npos;
    if (textAt == std::string_view::npos) return SplitWords(rest, out, error);
    if (!SplitWords(rest.substr(0, textAt), out, error)) return false;
    // For Score text=Well done this gives two arguments, Score and text=Well done.
    out.emplace_back(rest.substr(textAt));
    return true;
}

}  // namespace

// Quotes can sit around the whole argument or only after the prefix, hence the two passes:
// "text=Hi" and text="Hi" both give Hi. Quotes that do not enclose the text stay, as in text=say
// "hi".
std::string ExpectedText(std::string_view argument) {
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
        argument = argument.substr(1, argument.size() - 2);
    if (argument.rfind("text=", 0) == 0) argument.remove_prefix(5);
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
        argument = argument.substr(1, argument.size() - 2);
    return std::string(argument);
}

// Replaces a verb of the same name. An empty usage keeps the verb out of Help.
void AutomationScript::AddVerb(std::string verb, int minArgs, int maxArgs, std::string usage) {
    Verbs()[std::move(verb)] = {minArgs, maxArgs, std::move(usage)};
}

ScriptParseResult AutomationScript::Parse(std::string_view text) {
    ScriptParseResult result;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // After the last line the position is set one past the end, which is what stops the loop.
        // Text that ends in a newline yields one more, empty line, and that is skipped.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        // Blank and comment lines are counted too, so the numbers in messages match the script.
        ++lineNo;
        if (raw.find('\0') != std::string_view::npos) {
            result.error = "line " + std::to_string(lineNo) + ": contains a NUL byte";
            return result;
        }
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        ScriptCommand cmd;
        cmd.line = lineNo;
        size_t sp = line.find_first_of(" \t");
        cmd.verb = line.substr(0, sp);
        // The rest keeps its blanks and quotes for verbs that take the whole line: press Play
        // Button has the rest Play Button but two arguments.
        cmd.rest = sp == std::string::npos ? std::string() : Trim(std::string_view(line).substr(sp + 1));
        std::string error;
        if (!SplitArguments(cmd.verb, cmd.rest, cmd.args, error)) {
            result.error = "line " + std::to_string(lineNo) + ": " + error;
            return result;
        }
        auto it = Verbs().find(cmd.verb);
        if (it == Verbs().end()) {
            result.error = "line " + std::to_string(lineNo) + ": unknown command \"" + cmd.verb + "\"";
            return result;
        }
        int n = static_cast<int>(cmd.args.size());
        if (n < it->second.minArgs || (it->second.maxArgs >= 0 && n > it->second.maxArgs)) {
            result.error = "line " + std::to_string(lineNo) + ": wrong number of arguments for \"" + cmd.verb + "\"";
            return result;
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

std::string AutomationScript::Help() {
    std::string out;
    for (auto& [verb, spec] : Verbs())
        if (!spec.usage.empty()) out += "  " + spec.usage + "\n";
    return out;
}

}  // namespace engine
