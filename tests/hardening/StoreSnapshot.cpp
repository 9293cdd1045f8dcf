/*
 * Turns the printed output of a run into typed snapshots of the settings store, and sums one
 * snapshot up as a line of text. ReadDumps cuts the output into JSON blocks line by line and hands
 * each parsed object to From, which fills the fields key by key. An absent key leaves the field at
 * its default, while a present one of the wrong kind is also noted in unreadable, so a caller has
 * to look there to tell the two apart.
 */
#include "StoreSnapshot.h"

#include <cmath>
#include <sstream>

#include "engine/core/TextFormat.h"

namespace hardening {

namespace {

using nlohmann::json;

}  // namespace

StoreSnapshot StoreSnapshot::From(const json& keys) {
    StoreSnapshot s;
    s.keys = keys;
    // Empty both when the key is absent and when it holds something other than a string; only the
    // second case adds a note.
    const auto text = [&](const char* key) -> std::optional<std::string> {
        if (!keys.contains(key)) return std::nullopt;
        if (!keys[key].is_string()) {
            s.unreadable.push_back(std::string(key) + ": not a text");
            return std::nullopt;
        }
        return keys[key].get<std::string>();
    };
    const auto whole = [&](const char* key, int absent) {
        if (!keys.contains(key)) return absent;
        if (!keys[key].is_number_integer()) {
            s.unreadable.push_back(std::string(key) + ": not an int");
            return absent;
        }
        return keys[key].get<int>();
    };

    if (auto money = text("SaveMoney"); money && !engine::ParseInt(*money, s.money))
        s.unreadable.push_back("SaveMoney: \"" + *money + "\" is not a whole number");
    s.power = whole("SavePhysical", 5);
    s.tallyCount = whole("SavemoneyCount", 0);
    s.information = whole("Information", 0);
    s.radar = whole("Radar", 0);
    s.savepro = whole("SavePro", 0);

    if (auto quit = text("QuitTime")) {
        s.quitTime = engine::DateTime::ParseIso(*quit);
        if (!s.quitTime) s.unreadable.push_back("QuitTime: \"" + *quit + "\" does not parse");
    }
    if (keys.contains("NumTime")) {
        // The kind is tested first because get<double> throws on a value that is not a number. A
        // whole number fails as well: 3.0 passes, while 3 is noted and numTime stays 0.
        if (!keys["NumTime"].is_number_float() || !std::isfinite(keys["NumTime"].get<double>()))
            s.unreadable.push_back("NumTime: not a finite float");
        else
            s.numTime = keys["NumTime"].get<float>();
    }
    if (auto day = text("SavecurrTime")) {
        s.tallyDay = engine::DateTime::Parse(*day);
        if (!s.tallyDay) s.unreadable.push_back("SavecurrTime: \"" + *day + "\" does not parse");
    }
    if (auto record = text("SignInData")) {
        std::string problem;
        if (std::optional<SignInData> read = SignInData::FromJson(*record, problem))
            s.signIn = *read;
        else
            s.unreadable.push_back("SignInData: " + problem);
    }
    return s;
}

std::string StoreSnapshot::Brief() const {
    std::ostringstream out;
    out << "coins " << money << ", power " << power << ", sign-in day " << signIn.consecutiveDays << " on "
        << signIn.lastSignInDate << ", tally " << tallyCount << " on "
        << (tallyDay ? tallyDay->ToDefaultString() : std::string("-"));
    if (power < 5)
        out << ", stamp " << (quitTime ? quitTime->ToIsoString() : std::string("-")) << " + " << numTime << " s";
    return out.str();
}

std::vector<StoreSnapshot> ReadDumps(const std::string& output) {
    std::vector<StoreSnapshot> dumps;
    std::istringstream lines(output);
    std::string block;
    bool inBlock = false;
    for (std::string line; std::getline(lines, line);) {
        if (!inBlock && line == "{}") {
            dumps.push_back(StoreSnapshot::From(json::object()));
        } else if (!inBlock && line == "{") {
            inBlock = true;
            block = line;
        } else if (inBlock) {
            block += line + "\n";
            // Only a brace alone at the start of its line closes the block, so the indented braces
            // of nested values pass through.
            if (line == "}") {
                inBlock = false;
                // With exceptions off, a failed parse yields a discarded value, which is not an
                // object and so is skipped.
                json keys = json::parse(block, nullptr, /*allow_exceptions=*/false);
                if (keys.is_object()) dumps.push_back(StoreSnapshot::From(keys));
            }
        }
    }
    return dumps;
}

}  // namespace hardening
