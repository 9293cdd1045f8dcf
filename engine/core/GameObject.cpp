/*
 * Creates, finds, moves and tears down the tree of scene objects. Each placed object is owned by
 * one list, its parent's children_ or a scene's roots_, and parent_ and scene_ say which, so a
 * move must change the list and both links together. activeInHierarchy_ caches the object's own
 * flag combined with its parent's and has to be refreshed down the subtree after a switch or a
 * move. While a template builder runs, activation mostly changes flags only; otherwise
 * Lifecycle::RefreshActive takes over. Structural changes also bump the shared hierarchy version.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) { HierarchyChanged(); }

GameObject::~GameObject() {
    HierarchyChanged();
    // Children first, then components, so that nothing outlives what it points at.
    children_.clear();
    // Left to themselves, members are destroyed in reverse order of declaration, which would take
    // the components before the children.
    components_.clear();
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    Engine& engine = Engine::Current();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    // The reference stays good after the pointer is moved into a list, because the object itself
    // does not move.
    GameObject& go = *owned;
    if (parent) {
        go.parent_ = parent;
        parent->children_.push_back(std::move(owned));
        go.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        // A scene under construction takes its own top-level objects, even while another scene is
        // the active one.
        Scene* building = engine.internal().buildingScene;
        Scene& scene = building ? *building : engine.activeScene();
        go.scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
        go.activeInHierarchy_ = true;
        if (Lifecycle::Constructing()) Lifecycle::NoteConstructed(go);
    }
    return go;
}

GameObject& GameObject::Instantiate(const Template& source, GameObject* parent) {
    Lifecycle::BeginConstruction();
    GameObject& go = Create(source.name + "(Clone)", parent);
    // Create notes only top-level objects, so a copy made under a parent is noted here; without
    // the condition a top-level copy could be noted twice.
    if (parent) Lifecycle::NoteConstructed(go);
    if (source.build) {
        // A std::exception from the builder is logged and goes no further, so EndConstruction
        // still runs and the caller gets the object as far as it was built.
        try {
            source.build(go);
        } catch (const std::exception& e) {
            Debug::Log("TEMPLATE: [" + source.name + "] builder failed: " + e.what());
        }
    }
    Lifecycle::EndConstruction();
    return go;
}

GameObject* GameObject::Instantiate(const TemplatePtr& source, GameObject* parent) {
    if (!source) {
        Debug::Log("TEMPLATE: cannot create a copy of an empty template");
        return nullptr;
    }
    return &Instantiate(*source, parent);
}

void GameObject::Destroy(GameObject* object) {
    // The flag makes repeated calls harmless: the object is handed to MarkForDestroy here only the
    // first time.
    if (!object || object->destroying_) return;
    object->destroying_ = true;
    Lifecycle::MarkForDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    Lifecycle::MarkForDestroy(*component);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    // Only top-level objects sit in a scene's list, so asking to keep a child keeps its whole
    // tree.
    GameObject* top = &object;
    while (top->parent_) top = top->parent_;
    Engine& engine = Engine::Current();
    Scene& persistent = engine.persistentScene();
    if (top->scene_ == &persistent) return;
    Scene* from = top->scene_;
    if (!from) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == top; });
    if (it == from->roots_.end()) return;
    // Ownership is taken out before the slot is erased; erasing a slot that still owned the object
    // would delete it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->roots_.erase(it);
    HierarchyChanged();
    top->scene_ = &persistent;
    persistent.roots_.push_back(std::move(owned));
}

namespace {

GameObject* FindByName(GameObject& go, std::string_view name) {
    // A child of an inactive object is inactive too, so the whole subtree can be skipped.
    // Otherwise the object is tested before its children, depth first.
    if (!go.activeInHierarchy()) return nullptr;
    if (go.name() == name) return &go;
    for (int i = 0; i < go.childCount(); ++i)
        if (GameObject* found = FindByName(*go.GetChild(i), name)) return found;
    return nullptr;
}

void CollectTagged(GameObject& go, std::string_view tag, std::vector<GameObject*>& out) {
    if (!go.activeInHierarchy()) return;
    if (go.CompareTag(tag)) out.push_back(&go);
    for (int i = 0; i < go.childCount(); ++i) CollectTagged(*go.GetChild(i), tag, out);
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    GameObject* found = nullptr;
    // "/a" is searched like "a", at any depth; only a slash further in makes it a path.
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    Engine::Current().ForEachRoot([&](GameObject& root) {
        // The callback cannot stop the walk, so once something is found the remaining roots fall
        // through here.
        if (found) return;
        if (slash == std::string_view::npos) {
            found = FindByName(root, nameOrPath);
        } else if (root.activeInHierarchy() && root.name() == nameOrPath.substr(0, slash)) {
            GameObject* g = root.FindChild(nameOrPath.substr(slash + 1));
            // FindChild also returns inactive objects, hence the check. If the rest of the path
            // fails here, a later root with the same name still gets its turn.
            if (g && g->activeInHierarchy()) found = g;
        }
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Engine::Current().ForEachRoot([&](GameObject& root) { CollectTagged(root, tag, out); });
    return out;
}

// Only the top-level object holds scene_, so this climbs the parents; it gives null for a tree
// that is in no scene.
Scene* GameObject::scene() const {
    const GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return top->scene_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    HierarchyChanged();
    // An object already marked for destruction keeps the new flag but is not brought back to life.
    if (destroying_ && active) return;
    // A top-level object counts as having an active parent only if it is in a scene.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene() != nullptr;
    if (Lifecycle::Constructing()) {
        // Callbacks wait for the end of the builder; only the flags change now.
        std::function<void(GameObject&, bool)> flags = [&](GameObject& g, bool pa) {
            // A child whose own flag is on still comes out inactive under an inactive parent; its
            // activeSelf_ is left alone, so it returns when the parent does.
            g.activeInHierarchy_ = pa && g.activeSelf_;
            for (auto& c : g.children_) flags(*c, g.activeInHierarchy_);
        };
        if (!active) {
            // Components that were already enabled still need their OnDisable.
            Lifecycle::RefreshActive(*this, parentActive);
        } else {
            flags(*this, parentActive);
        }
        return;
    }
    Lifecycle::RefreshActive(*this, parentActive);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // A top-level object that is given no parent stays in its scene and keeps its place in the
    // list.
    if (newParent == parent_ && (newParent || scene_)) return;
    // The walk starts at newParent itself, so it also covers parenting an object to itself. Either
    // case would make a ring of objects owning each other.
    for (GameObject* p = newParent; p; p = p->parent_)
        assert(p != this && "SetParent: an object cannot become a child of its own descendant");
    // Read before the links change, since world values are worked out through the current parents.
    Vector3 worldPos = transform_.position();
    Quaternion worldRot = transform_.rotation();
    Vector3 worldScale = transform_.lossyScale();

    std::unique_ptr<GameObject> owned;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    };
    if (parent_) take(parent_->children_);
    else if (scene_) take(scene_->roots_);
    // Nothing has been changed yet if the object was not in the list its links point to.
    if (!owned) return;

    if (newParent) {
        parent_ = newParent;
        scene_ = nullptr;
        newParent->children_.push_back(std::move(owned));
    } else {
        parent_ = nullptr;
        // A detached object goes to the scene being built or the active one, which need not be the
        // scene it came from.
        Scene* building = Engine::Current().internal().buildingScene;
        scene_ = building ? building : &Engine::Current().activeScene();
        scene_->roots_.push_back(std::move(owned));
    }
    transform_.Touch();  // its world placement now hangs on another chain
    HierarchyChanged();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        Vector3 ps = newParent ? newParent->transform_.lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 gives a local 3. On an axis where the
        // parent's scale is 0 no local value can restore it, so the world value is used as it is.
        auto safe = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.SetLocalScale({safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)});
    }
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    if (Lifecycle::Constructing()) {
        std::function<void(GameObject&, bool)> flags = [&](GameObject& g, bool pa) {
            g.activeInHierarchy_ = pa && g.activeSelf_;
            for (auto& c : g.children_) flags(*c, g.activeInHierarchy_);
        };
        // During construction, only an active object moved under an inactive parent goes through
        // RefreshActive at once; in the other cases the flags are enough.
        if (parentActive || !activeInHierarchy_) flags(*this, parentActive);
        else Lifecycle::RefreshActive(*this, parentActive);
    } else {
        Lifecycle::RefreshActive(*this, parentActive);
    }
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

// Each part takes the first child of that name and never goes back to try a second one with the
// same name. Empty parts are skipped, so "a//b/" equals "a/b", and an empty path returns this
// object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

int GameObject::GetSiblingIndex() const {
    if (!parent_ && !scene_) return 0;
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    int from = GetSiblingIndex();
    // With 3 siblings, SetAsLastSibling's 1 << 30 becomes 2. The list holds at least this object,
    // so the upper bound is not negative.
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == index) return;
    auto owned = std::move((*list)[from]);
    list->erase(list->begin() + from);
    // The index is the final position, counted after removal: moving A to 1 in [A, B, C] leaves
    // [B, C] and then gives [B, A, C].
    list->insert(list->begin() + index, std::move(owned));
    HierarchyChanged();
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // The owner must be set before EnableComponent, since a component reaches its siblings through
    // owner_.
    ref.owner_ = this;
    components_.push_back(std::move(c));
    ++updatingComponents_;
    HierarchyChanged();
    // While a builder runs, or on an inactive object, the component is attached but not enabled
    // here.
    if (!Lifecycle::Constructing() && activeInHierarchy_ && ref.enabled_) Lifecycle::EnableComponent(ref);
    return ref;
}

}  // namespace engine
