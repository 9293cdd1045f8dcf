// The catalogues written back as JSON text, the way the shipped files are laid out, so a harness
// can read a catalogue, write it and read it again. The game itself never writes them.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/TextFormat.h"

#include "Scripts/Data/CatalogueReader.h"

namespace fuzz {

inline std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

inline std::string WriteWeapons(const game::WeaponCatalogue& weapons) {
    std::string out = "{";
    const char* separator = "\n  ";
    for (const auto& [key, w] : weapons) {
        out += separator;
        separator = ",\n  ";
        out += Quoted(key) + ": { \"ID\": " + Quoted(w.ID) + ", \"Name\": " + Quoted(w.Name) +
               ", \"Money\": " + Quoted(w.Money) + ", \"Status\": " + std::to_string(w.Status) +
               ", \"Zoom\": " + engine::FloatText(w.figures.Zoom) + ", \"Steadiness\": " +
               engine::FloatText(w.figures.Steadiness) + ", \"Handling\": " + engine::FloatText(w.figures.Handling) + " }";
    }
    return out + "\n}\n";
}

inline std::string WriteScenes(const game::SceneCatalogue& levels) {
    std::string out = "{";
    const char* separator = "\n  ";
    for (const auto& [key, level] : levels) {
        out += separator;
        separator = ",\n  ";
        out += Quoted(key) + ": { \"Name\": " + Quoted(level.Name) + ", \"Count\": " + std::to_string(level.Count) + " }";
    }
    return out + "\n}\n";
}

inline bool operator==(const WeaponData& a, const WeaponData& b) {
    return a.ID == b.ID && a.Name == b.Name && a.Money == b.Money && a.Status == b.Status &&
           a.figures.Zoom == b.figures.Zoom && a.figures.Steadiness == b.figures.Steadiness &&
           a.figures.Handling == b.figures.Handling;
}
inline bool operator==(const ScenesData& a, const ScenesData& b) { return a.Name == b.Name && a.Count == b.Count; }

// Same keys in the same order with the same records.
template <class Catalogue>
bool SameCatalogue(const Catalogue& a, const Catalogue& b) {
    if (a.Count() != b.Count()) return false;
    auto ib = b.begin();
    for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib)
        if (ia->first != ib->first || !(ia->second == ib->second)) return false;
    return true;
}

}  // namespace fuzz
