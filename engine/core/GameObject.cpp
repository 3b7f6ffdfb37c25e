/*
 * Keeps the scene tree: a parent's children_ or the World's root list owns each object, and
 * parent_ is a plain pointer back up. Reparenting moves the ownership first, then bumps the
 * version counters and paint stamps, tells the transforms involved, and last hands any change of
 * effective active state to the World. The counters are shared by all objects and only grow, so a
 * reader compares a remembered value with the current one. Destroy only queues its target with the
 * World.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {
uint64_t g_treeVersion = 1;
uint64_t g_hitTreeVersion = 1;

void TellChildrenChanged(GameObject* parent) {
    if (parent && parent->transform()) parent->transform()->ChildrenChanged();
}
}  // namespace

uint64_t GameObject::TreeVersion() { return g_treeVersion; }
uint64_t GameObject::HitTreeVersion() { return g_hitTreeVersion; }

void GameObject::HitTreeChanged() {
    ++g_treeVersion;
    ++g_hitTreeVersion;
}

// Counts as a hit change only if the subtree holds a hit shaper; null means the place is unknown,
// so both counters move.
void GameObject::TreeChangedAt(const GameObject* where) {
    ++g_treeVersion;
    if (!where || where->HoldsHitShapers()) ++g_hitTreeVersion;
}

void GameObject::TreeChangedBy(const Component* c) {
    ++g_treeVersion;
    // A hit shaper not yet on an object cannot be placed in the tree, so its change is taken as
    // one that matters.
    if (!c || (c->ShapesHits() && (!c->gameObject() || c->gameObject()->UnderHitGatherer()))) ++g_hitTreeVersion;
}

void GameObject::HitShaperChanged(const GameObject* at) {
    ++g_treeVersion;
    if (!at || at->UnderHitGatherer()) ++g_hitTreeVersion;
}

bool GameObject::UnderHitGatherer() const {
    for (const GameObject* g = this; g; g = g->parent_)
        for (const auto& c : g->components_)
            if (c->GathersHits()) return true;
    return false;
}

// Looks down through inactive and dead objects too, whereas UnderHitGatherer looks up from the
// object itself to the root.
bool GameObject::HoldsHitShapers() const {
    for (const auto& c : components_)
        if (c->ShapesHits()) return true;
    for (const auto& child : children_)
        if (child->HoldsHitShapers()) return true;
    return false;
}

namespace {
uint64_t g_paintClock = 1;
uint64_t g_paintEpoch = 1;
uint64_t g_seenPaintChanges = 1;
}  // namespace

uint64_t GameObject::PaintClock() { return g_paintClock; }
uint64_t GameObject::AdvancePaintClock() { return ++g_paintClock; }
uint64_t GameObject::PaintEpoch() { return g_paintEpoch; }
uint64_t GameObject::SeenPaintChanges() { return g_seenPaintChanges; }
void GameObject::PaintChangedSomewhere() { ++g_seenPaintChanges; }
void GameObject::PaintChangedEverywhere() {
    ++g_paintEpoch;
    ++g_seenPaintChanges;
}

void GameObject::PaintChanged() {
    // Up to the root, or to the first object above that was drawn hidden:
    // what changed inside it is not seen (the hidden object's own change,
    // its mask moved or switched off, may be, so it does not stop itself).
    for (GameObject* g = this; g; g = g->parent_) {
        // Several changes between two clock advances share one reading. With A > B > C and B
        // hidden, a change in C stamps C and B, then stops: A keeps its stamp and the seen count
        // stands.
        g->paintStamp_ = g_paintClock;
        if (g != this && g->paintHidden_) return;
    }
    ++g_seenPaintChanges;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    MarkDead();
    // Children first, then components, so nothing below outlives its parent.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    if (parent) {
        go->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        World::Get().AddRoot(std::move(owned));
    }
    // Attached once the object has its place, so the paint stamp climbs to the parent and on
    // upwards.
    go->AttachComponent(std::make_unique<Transform>());
    TellChildrenChanged(parent);
    return go;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_ || !g->IsAlive()) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag flips: under an inactive parent both readings are false and the World
    // has no state change to carry out.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    TreeChangedAt(this);
    PaintChanged();
    // A layout lines up only the children that are active themselves.
    TellChildrenChanged(parent_);
    bool now = activeInHierarchy();
    if (was == now) return;
    if (now)
        World::Get().AwakeAndEnable(this);
    else
        World::Get().DisableTree(this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    bool was = activeInHierarchy();
    // Taken while the old parent still applies; put back below, after the transform has been told
    // of its new parent.
    Vec3 world = transform_ ? transform_->position() : Vec3{};
    std::unique_ptr<GameObject> owned;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
        // The pointer is moved out before the erase; erasing a slot that still owned this object
        // would delete it in mid-call.
        owned = std::move(*it);
        sib.erase(it);
    } else {
        owned = World::Get().TakeRoot(this);
    }
    GameObject* oldParent = parent_;
    // The old branch needs its own stamp, since the PaintChanged further down climbs the new
    // parent's chain.
    if (oldParent) oldParent->PaintChanged();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        World::Get().AddRoot(std::move(owned));
    }
    TreeChangedAt(this);
    PaintChanged();
    TellChildrenChanged(oldParent);
    TellChildrenChanged(parent);
    if (transform_) transform_->ParentChanged();
    if (worldPositionStays && transform_) transform_->SetPosition(world);
    bool now = activeInHierarchy();
    if (was != now) {
        if (now)
            World::Get().AwakeAndEnable(this);
        else
            World::Get().DisableTree(this);
    }
}

// Builds a new list at each call, leaving out objects that are destroyed but not yet freed;
// childCount and GetChild go through it, so their numbers count live children.
std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_)
        if (c->IsAlive()) out.push_back(c.get());
    return out;
}

int GameObject::childCount() const { return static_cast<int>(children().size()); }

GameObject* GameObject::GetChild(int index) const {
    auto c = children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return c[static_cast<size_t>(index)];
}

// Under a parent, a dead object gives -1, as it is missing from the live list.
int GameObject::GetSiblingIndex() const {
    if (!parent_) return World::Get().RootIndex(this);
    auto sib = parent_->children();
    auto it = std::find(sib.begin(), sib.end(), this);
    return it == sib.end() ? -1 : static_cast<int>(it - sib.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) {
        World::Get().MoveRoot(this, index);
        return;
    }
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
    auto owned = std::move(*it);
    sib.erase(it);
    // Clamped after the removal: with four children the list now holds three, so 3 is the last
    // place and SetAsLastSibling's huge index lands there too.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, std::move(owned));
    TreeChangedAt(this);
    parent_->PaintChanged();
    TellChildrenChanged(parent_);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes one path part per round: "A/B" looks for A among the children, then for B among A's. The
// first live match at a level is kept, with no return to a later namesake. An empty path gives
// null.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->IsAlive() && c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
    return p;
}

GameObject* GameObject::Root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->go_ = this;
    components_.push_back(std::move(c));
    // The first Transform attached is cached here; later ones do not replace it, which is
    // SwapTransform's job.
    if (!transform_)
        if (auto* t = dynamic_cast<Transform*>(raw)) transform_ = t;
    TreeChangedBy(raw);
    PaintChanged();
    if (transform_ && transform_ != raw) transform_->ComponentsChanged();
    World::Get().RegisterComponent(raw);
    if (!World::Get().InBatch()) World::Get().UpdateComponentState(raw);
    return raw;
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    for (auto& c : components_)
        if (c->IsAlive()) out.push_back(c.get());
    return out;
}

void GameObject::WalkTree(bool includeInactive, const std::function<void(const GameObject&)>& fn) const {
    if (!IsAlive()) return;
    // A skipped object takes its whole subtree with it, so nothing below a dead or unwanted
    // inactive object is visited.
    if (!includeInactive && !activeInHierarchy()) return;
    fn(*this);
    // Copy: the visitor may add children.
    std::vector<GameObject*> kids = children();
    for (auto* k : kids) k->WalkTree(includeInactive, fn);
}

// A name without a slash matches at any depth, while a path must start with a root's name: "A/B"
// needs a root A. If the match under one root is inactive, the search goes on with the next root.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    size_t slash = nameOrPath.find('/');
    for (GameObject* root : World::Get().Roots()) {
        if (slash != std::string_view::npos) {
            if (root->name_ != nameOrPath.substr(0, slash)) continue;
            GameObject* g = root->FindChild(nameOrPath.substr(slash + 1));
            if (g && g->activeInHierarchy()) return g;
            continue;
        }
        GameObject* found = nullptr;
        root->WalkTree(false, [&](const GameObject& g) {
            if (!found && g.name_ == nameOrPath) found = const_cast<GameObject*>(&g);
        });
        if (found) return found;
    }
    return nullptr;
}

// Puts the new transform into the old one's slot, so it stays the first component. The old one is
// freed before the return, so pointers to it must be fetched again.
void GameObject::SwapTransform(std::unique_ptr<Transform> t) {
    Transform* old = transform_;
    t->CopyFrom(*old);
    Transform* raw = t.get();
    raw->go_ = this;
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == old; });
    std::unique_ptr<Component> oldOwned = std::move(*it);
    *it = std::move(t);
    transform_ = raw;
    TreeChangedAt(this);  // the pointer's marks were on the old transform
    PaintChanged();
    TellChildrenChanged(parent_);
    World::Get().RegisterComponent(raw);
    if (!World::Get().InBatch()) World::Get().UpdateComponentState(raw);
    oldOwned.reset();  // a plain transform has no hooks worth running
}

// Only the root's flag counts, so an object moved under another root follows that root.
bool GameObject::keepAcrossLoads() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->persistent_;
}

void Destroy(GameObject* go) {
    if (go && go->IsAlive()) World::Get().QueueDestroy(go);
}
void Destroy(Component* c) {
    if (c && c->IsAlive()) World::Get().QueueDestroy(c);
}
void DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    go->Root()->persistent_ = true;
}

}  // namespace engine
