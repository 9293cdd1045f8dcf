/*
 * Finds templates, texts, pictures and audio clips by resource path and keeps them in one State,
 * reached through S(). What was registered in code is looked up first; after that come the caches,
 * and then a template factory or a file under the root. File loads go through Locate for the path
 * check and the confined lookup, and their result is cached even when it is null. Registering a
 * path drops the cached entry it replaces, while SetRoot and ClearCache drop loaded items and
 * leave registered ones in place. Preparation steps fill the same caches piece by piece, so that a
 * later load finds its item there.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/core/Debug.h"
#include "engine/resources/ResourcePath.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

template <class T>
using Cache = std::unordered_map<std::string, std::shared_ptr<T>>;

// The prefix is stored without a trailing slash; make gets what follows the prefix and its slash.
struct TemplateFactory {
    std::string prefix;
    std::function<TemplatePtr(std::string_view)> make;
};

// Items are held by shared pointer, so dropping an entry here leaves a caller's copy alive.
struct State {
    // Unset until SetRoot; Root() then answers with the "Resources" folder beside the program.
    std::optional<fs::path> root;
    std::optional<fs::path> canonicalRoot;  // known once rootChecked
    bool rootChecked = false;

    std::unordered_map<std::string, TemplatePtr> templates;  // registered
    std::vector<TemplateFactory> factories;
    Cache<const Picture> registeredPictures;
    // A path is in this map or in registeredPictures, not in both: each RegisterPicture erases the
    // other's entry.
    std::unordered_map<std::string, std::function<Image()>> pictureMakers;  // registered, not yet made
    Cache<AudioClip> registeredClips;

    // Loaded items; a null entry is a failure that has been reported and is not retried.
    Cache<const TextAsset> texts;
    // What the factories returned, including null for a path that no factory could serve.
    Cache<const Template> madeTemplates;
    Cache<const Picture> pictures;
    Cache<AudioClip> clips;
    std::unordered_set<std::string> reported;
};

// Never destroyed: pictures and clips that the GPU or the audio device hold copies of would
// otherwise die after those modules' own statics, at exit, in no fixed order.
State& S() {
    static State* state = new State;
    return *state;
}

// Kept outside State so that Reset moves it on instead of setting it back; a step that remembers
// an older number can then tell that the root changed.
std::uint64_t g_rootVersion = 1;

// Paths come from data: keep control characters out of the log.
std::string Printable(std::string_view text) {
    // Bytes are compared as unsigned: where char is signed, the UTF-8 bytes from 0x80 up would
    // count as negative and be replaced too.
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return out;
}

void ReportOnce(std::string_view kind, std::string_view path, const std::string& what) {
    // The kind is part of the key, so a path can be reported once as text and once as a picture. A
    // second reason for the same kind and path is dropped until ClearCache or Reset.
    std::string key = std::string(kind) + '\n' + std::string(path);
    if (!S().reported.insert(std::move(key)).second) return;
    Debug::Log("RESOURCES: [" + Printable(path) + "] " + what);
}

fs::path ExecutableFolder() {
    std::error_code ec;
#ifdef __EMSCRIPTEN__
    // A WebAssembly program's folder is its working folder: "/" in the page, where its data is
    // unpacked, and the build folder under node (whose /proc/self/exe would name node itself).
    return fs::current_path(ec);
#else
    // On Linux this link names the running program; if it can't be read, the working folder is
    // used.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
#endif
}

// Resolves the root on first use and remembers the outcome, failure included, so a bad root is
// logged once and a folder created later goes unnoticed until ClearCache. The pointer leads into
// State and is valid until ClearCache or Reset.
const fs::path* CanonicalRoot() {
    State& s = S();
    if (!s.rootChecked) {
        s.rootChecked = true;
        fs::path root = Resources::Root();
        std::error_code ec;
        fs::path real = fs::canonical(root, ec);
        if (!ec && fs::is_directory(real, ec)) s.canonicalRoot = real;
        else Debug::Log("RESOURCES: the resource root " + root.string() + " is not a folder; nothing can be loaded");
    }
    return s.canonicalRoot ? &*s.canonicalRoot : nullptr;
}

// For a text this gives " (tried .json .txt and the exact name)", the order in which FindFile
// looks.
std::string Tried(std::initializer_list<std::string_view> extensions) {
    std::string out = " (tried";
    for (auto ext : extensions) out += " " + std::string(ext);
    return out + " and the exact name)";
}

// The steps every load from a file shares: the path check, the cache, the confined lookup.
// load(file) reads the file; it logs its own failures.
// The file a path names, confined to the root; nullopt (reported once) when there is none.
std::optional<fs::path> Locate(std::string_view kind, std::string_view path,
                               std::initializer_list<std::string_view> extensions) {
    if (std::string problem = ResourcePath::Problem(path); !problem.empty()) {
        ReportOnce(kind, path, "refused: " + problem);
        return std::nullopt;
    }
    const fs::path* root = CanonicalRoot();
    // Nothing is reported for this path, because CanonicalRoot has already logged the bad root.
    if (!root) return std::nullopt;
    auto found = ResourcePath::FindFile(*root, path, extensions);
    switch (found.outcome) {
        case ResourcePath::Lookup::Outcome::Missing:
            ReportOnce(kind, path, "no " + std::string(kind) + " under " + root->string() + Tried(extensions));
            return std::nullopt;
        case ResourcePath::Lookup::Outcome::Outside:
            ReportOnce(kind, path, "refused: it leads outside the resource root, to " + found.file.string());
            return std::nullopt;
        case ResourcePath::Lookup::Outcome::Found:
            break;
    }
    return found.file;
}

template <class T, class LoadFile>
std::shared_ptr<T> LoadFromFile(Cache<T>& cache, std::string_view kind, std::string_view path,
                                std::initializer_list<std::string_view> extensions, LoadFile load) {
    // The key is the path as written: "Data/A" and "Data/A.json" may name one file, yet they are
    // cached as two entries.
    std::string key(path);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<T> result;
    if (std::optional<fs::path> file = Locate(kind, path, extensions)) result = load(*file);
    // Stored even when null, so a missing or unreadable file is not looked for again at every
    // call.
    cache[key] = result;
    return result;
}

std::shared_ptr<const TextAsset> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The input stream is tested, not the string stream: an empty file sets the fail bit of the
    // latter, and still loads as an empty text.
    if (!in) {
        Debug::Log("RESOURCES: cannot read " + file.string());
        return nullptr;
    }
    std::string s = std::move(text).str();
    // Drops a UTF-8 byte order mark, which a parser would otherwise meet as the first character.
    if (s.starts_with("\xEF\xBB\xBF")) s.erase(0, 3);
    return std::make_shared<const TextAsset>(TextAsset{file.stem().string(), std::move(s)});
}

std::shared_ptr<const Picture> ReadPicture(const fs::path& file) {
    std::optional<Image> image = Image::LoadPng(file);
    if (!image) return nullptr;
    return std::make_shared<const Picture>(Picture{file.stem().string(), std::move(*image)});
}

// A bad path stops a build with asserts. With NDEBUG the result is false and the callers return
// without registering anything.
bool AssertRegistrable(std::string_view path) {
    [[maybe_unused]] std::string problem = ResourcePath::Problem(path);
    assert(problem.empty() && "Resources::Register...: not a resource path (relative, '/'-separated, no '..')");
    return problem.empty();
}

}  // namespace

// [Root]

void Resources::SetRoot(const fs::path& root) {
    std::error_code ec;
    // Made absolute now, so that a later change of the working folder doesn't move the root.
    fs::path absolute = fs::absolute(root, ec);
    S().root = ec ? root : absolute;
    // Stops clip preparations begun under the old root; ClearCache alone would let them go on.
    ++g_rootVersion;
    ClearCache();
}

fs::path Resources::Root() {
    if (S().root) return *S().root;
    return ExecutableFolder() / "Resources";
}

// [Loading]

std::shared_ptr<const TextAsset> Resources::LoadTextAsset(std::string_view path) {
    return LoadFromFile(S().texts, "text", path, {".json", ".txt"}, ReadText);
}

// Hands out a copy of the text. An empty file gives an empty string, a failed load nullopt.
std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto asset = LoadTextAsset(path);
    if (!asset) return std::nullopt;
    return asset->text;
}

TemplatePtr Resources::LoadTemplate(std::string_view path) {
    State& s = S();
    std::string key(path);
    if (std::string problem = ResourcePath::Problem(path); !problem.empty()) {
        ReportOnce("template", path, "refused: " + problem);
        return nullptr;
    }
    // A template registered for exactly this path wins over any factory.
    if (auto it = s.templates.find(key); it != s.templates.end()) return it->second;
    if (auto it = s.madeTemplates.find(key); it != s.madeTemplates.end()) return it->second;

    const TemplateFactory* best = nullptr;
    // The longest matching prefix wins: with "Enemy" and "Enemy/Boss" registered, "Enemy/Boss/1"
    // goes to the second with rest "1". The slash test keeps "EnemyX/1" away from "Enemy", and a
    // path with nothing after the prefix matches no factory.
    for (const auto& f : s.factories)
        if (path.size() > f.prefix.size() + 1 && path.starts_with(f.prefix) && path[f.prefix.size()] == '/' &&
            (!best || f.prefix.size() > best->prefix.size()))
            best = &f;
    TemplatePtr result;
    if (!best) {
        ReportOnce("template", path, "no template is registered under this path");
    } else {
        auto make = best->make;  // the factory may register more, which would move the list
        std::string_view rest = path.substr(best->prefix.size() + 1);
        try {
            result = make(rest);
        } catch (const std::exception& e) {
            ReportOnce("template", path, std::string("the template factory failed: ") + e.what());
        }
        std::string_view name = ResourcePath::LastElement(path);
        // The template is const and the factory may hand out the same one for several paths, so a
        // copy gets the path's last element as its name.
        if (result && result->name != name)
            result = std::make_shared<const Template>(Template{std::string(name), result->build, result->prepare});
        // After an exception the path is already reported, so this adds a line just for a factory
        // that returned null.
        if (!result) ReportOnce("template", path, "no template");
    }
    // Looked up by key only now, since the factory may have loaded other templates and changed the
    // map.
    s.madeTemplates[key] = result;
    return result;
}

std::shared_ptr<const Picture> Resources::LoadPicture(std::string_view path) {
    State& s = S();
    if (auto it = s.registeredPictures.find(std::string(path)); it != s.registeredPictures.end()) return it->second;
    if (auto it = s.pictureMakers.find(std::string(path)); it != s.pictureMakers.end()) {
        // The maker is moved out and its entry erased before it runs: it may load or register
        // pictures itself, which could invalidate the iterator.
        const std::function<Image()> make = std::move(it->second);
        s.pictureMakers.erase(it);
        RegisterPicture(path, make());
        return s.registeredPictures[std::string(path)];
    }
    return LoadFromFile(s.pictures, "picture", path, {".png"}, ReadPicture);
}

std::vector<std::shared_ptr<const Picture>> Resources::LoadAllPictures(std::string_view folderPath) {
    State& s = S();
    if (std::string problem = ResourcePath::Problem(folderPath); !problem.empty()) {
        ReportOnce("picture set", folderPath, "refused: " + problem);
        return {};
    }
    const std::string folder(folderPath);
    // Direct children only: for "Picture/Item", "Picture/Item/01" passes and "Picture/Item/Old/01"
    // doesn't.
    auto inFolder = [&folder](const std::string& path) {
        return path.size() > folder.size() + 1 && path.starts_with(folder) && path[folder.size()] == '/' &&
               path.find('/', folder.size() + 1) == std::string::npos;
    };
    // Paths are collected first because LoadPicture erases from pictureMakers, which must not
    // happen while looping over it.
    std::vector<std::string> toMake;
    for (const auto& item : s.pictureMakers)
        if (inFolder(item.first)) toMake.push_back(item.first);
    for (const std::string& path : toMake) LoadPicture(path);
    // The order is that of plain string comparison, so "10" comes before "2".
    std::map<std::string, std::shared_ptr<const Picture>> byName;  // name order
    for (const auto& [path, picture] : s.registeredPictures)
        if (inFolder(path)) byName[path.substr(folder.size() + 1)] = picture;

    bool folderFound = false;
    if (const fs::path* root = CanonicalRoot()) {
        auto found = ResourcePath::FindFolder(*root, folderPath);
        if (found.outcome == ResourcePath::Lookup::Outcome::Outside) {
            ReportOnce("picture set", folderPath, "refused: it leads outside the resource root, to " + found.file.string());
        } else if (found.outcome == ResourcePath::Lookup::Outcome::Found) {
            folderFound = true;
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(found.file, ec)) {
                std::error_code fileEc;
                if (entry.path().extension() != ".png" || !fs::is_regular_file(entry.path(), fileEc)) continue;
                std::string name = entry.path().stem().string();
                if (byName.contains(name)) continue;  // a registered picture comes first
                // Loaded without its extension, so it shares the cache entry of a direct
                // LoadPicture for that name. A file that fails to load is left out of the set.
                if (auto picture = LoadPicture(folder + "/" + name)) byName[name] = std::move(picture);
            }
        }
    }
    // An existing but empty folder gives an empty set silently. After a refusal above, the key is
    // taken and this logs nothing more.
    if (!folderFound && byName.empty()) ReportOnce("picture set", folderPath, "no picture set (no such folder)");

    std::vector<std::shared_ptr<const Picture>> out;
    out.reserve(byName.size());
    for (auto& [name, picture] : byName) out.push_back(std::move(picture));
    return out;
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    State& s = S();
    if (auto it = s.registeredClips.find(std::string(path)); it != s.registeredClips.end()) return it->second;
    return LoadFromFile(s.clips, "audio clip", path, {".ogg", ".wav"},
                        [](const fs::path& file) { return AudioClip::LoadFile(file); });
}

// [Ahead of use]

WorkStep Resources::PrepareTemplate(std::string_view path) {
    struct Progress {
        bool loaded = false;
        WorkStep own;  // the template's preparation, if it has one
    };
    // Shared, so that copies of the step continue the same work instead of starting over.
    auto progress = std::make_shared<Progress>();
    return [key = std::string(path), progress]() -> float {
        if (!progress->loaded) {
            progress->loaded = true;
            TemplatePtr made = LoadTemplate(key);
            if (made && made->prepare) progress->own = made->prepare();
            return progress->own ? 0.1f : 1.0f;
        }
        const float done = progress->own ? progress->own() : 1.0f;
        // Loading counts as the first tenth: own progress of 0.5 gives 0.1 + 0.45 = 0.55. A
        // negative value counts as 0.
        return done < 1 ? 0.1f + 0.9f * std::max(done, 0.0f) : 1.0f;
    };
}

// Spreads the decoding of a clip over several calls, each reading up to 65536 frames, about three
// seconds of sound at 22 kHz. The clip enters the cache when it is complete, under the key
// LoadAudioClip uses.
WorkStep Resources::PrepareAudioClip(std::string_view path) {
    // About three milliseconds of decoding on a slow machine, for 22 kHz mono.
    constexpr std::int64_t kFramesPerStep = 65536;
    struct Progress {
        std::unique_ptr<AudioClipReader> reader;
        std::uint64_t rootVersion = 0;
    };
    auto progress = std::make_shared<Progress>();
    return [key = std::string(path), progress]() -> float {
        State& s = S();
        // Asked at every step, as LoadAudioClip may have run in between. A null entry, meaning a
        // reported failure, ends the work too.
        if (s.registeredClips.contains(key) || s.clips.contains(key)) return 1;  // loaded meanwhile
        if (!progress->reader) {
            std::optional<fs::path> file = Locate("audio clip", key, {".ogg", ".wav"});
            if (!file) {
                // Locate has reported the failure; the null entry keeps LoadAudioClip from
                // searching again.
                s.clips[key] = nullptr;
                return 1;
            }
            progress->reader = std::make_unique<AudioClipReader>(*file);
            progress->rootVersion = g_rootVersion;
        }
        // Ends without storing anything, so the next load looks under the new root.
        if (progress->rootVersion != g_rootVersion) return 1;  // the root changed: the file may be another's
        if (progress->reader->ReadSome(kFramesPerStep)) return progress->reader->Progress();
        s.clips[key] = progress->reader->Take();
        return 1;
    };
}

// [Made in code]

void Resources::RegisterTemplate(std::string_view path, std::function<void(GameObject&)> build) {
    assert(build && "Resources::RegisterTemplate needs a builder");
    if (!AssertRegistrable(path)) return;
    std::string key(path);
    S().templates[key] =
        std::make_shared<const Template>(Template{std::string(ResourcePath::LastElement(path)), std::move(build)});
    // Lets go of a template that a factory made for this path, or of a remembered failure.
    S().madeTemplates.erase(key);
}

void Resources::RegisterTemplateFactory(std::string_view prefix,
                                        std::function<TemplatePtr(std::string_view rest)> factory) {
    assert(factory && "Resources::RegisterTemplateFactory needs a factory");
    while (prefix.ends_with('/')) prefix.remove_suffix(1);
    // With trailing slashes gone, "Enemy/" and "Enemy" are one prefix, in the form LoadTemplate
    // compares.
    if (!AssertRegistrable(prefix)) return;
    State& s = S();
    std::string key(prefix);
    bool replaced = false;
    for (auto& f : s.factories)
        if (f.prefix == key) {
            f.make = std::move(factory);
            replaced = true;
        }
    if (!replaced) s.factories.push_back({key, std::move(factory)});
    // Everything made below the prefix is dropped, failures included, so that the next load asks
    // the factories again. Templates from a longer prefix go as well and are simply remade.
    std::erase_if(s.madeTemplates, [&](const auto& item) {
        return item.first.starts_with(key) && item.first.size() > key.size() && item.first[key.size()] == '/';
    });
}

void Resources::RegisterPicture(std::string_view path, Image image) {
    if (!AssertRegistrable(path)) return;
    std::string key(path);
    S().registeredPictures[key] =
        std::make_shared<const Picture>(Picture{std::string(ResourcePath::LastElement(path)), std::move(image)});
    S().pictureMakers.erase(key);
    S().pictures.erase(key);
}

// The maker runs at the first load of the path, alone or with its folder; until then only the
// function is kept.
void Resources::RegisterPicture(std::string_view path, std::function<Image()> make) {
    assert(make && "Resources::RegisterPicture needs a maker");
    if (!AssertRegistrable(path)) return;
    std::string key(path);
    S().registeredPictures.erase(key);
    S().pictures.erase(key);
    S().pictureMakers[key] = std::move(make);
}

void Resources::RegisterAudioClip(std::string_view path, std::shared_ptr<AudioClip> clip) {
    assert(clip && "Resources::RegisterAudioClip needs a clip");
    if (!AssertRegistrable(path)) return;
    std::string key(path);
    S().registeredClips[key] = std::move(clip);
    // Without this, a clip loaded from a file would stay in memory behind the registered one.
    S().clips.erase(key);
}

// [Housekeeping]

void Resources::ClearCache() {
    State& s = S();
    s.texts.clear();
    s.madeTemplates.clear();
    s.pictures.clear();
    s.clips.clear();
    s.reported.clear();
    s.rootChecked = false;
    s.canonicalRoot.reset();
}

void Resources::Reset() {
    // Assigned in place, so references obtained from S() still refer to the live State. Registered
    // items and the chosen root go as well.
    S() = State{};
    ++g_rootVersion;
}

std::uint64_t Resources::RootVersion() { return g_rootVersion; }

}  // namespace engine
