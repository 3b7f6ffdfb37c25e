#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

World& World::Get() {
    static World w;
    return w;
}

World::~World() {
    // No hooks now: the rest of the program may be gone already. Only the
    // memory goes, roots first, each component unregistering as it is freed.
    while (!roots_.empty()) {
        std::unique_ptr<GameObject> last = std::move(roots_.back());
        roots_.pop_back();
        last.reset();
    }
    pendingObjects_.clear();
    pendingComponents_.clear();
    components_.clear();
    for (auto& list : passLists_) list.clear();
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        if (r->IsAlive()) out.push_back(r.get());
    return out;
}

void World::AddRoot(std::unique_ptr<GameObject> go) {
    go->parent_ = nullptr;
    roots_.push_back(std::move(go));
}

std::unique_ptr<GameObject> World::TakeRoot(GameObject* go) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == go; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    owned->persistent_ = false;
    return owned;
}

int World::RootIndex(const GameObject* go) const {
    int i = 0;
    for (auto& r : roots_) {
        if (r.get() == go) return i;
        if (r->IsAlive()) ++i;
    }
    return -1;
}

void World::MoveRoot(const GameObject* go, int index) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == go; });
    if (it == roots_.end()) return;
    auto owned = std::move(*it);
    roots_.erase(it);
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, std::move(owned));
}

void World::RegisterComponent(Component* c) {
    c->worldIndex_ = components_.size();
    components_.push_back(c);
    if (auto known = classSkips_.find(&c->Class()); known != classSkips_.end()) c->skippedPasses_ |= known->second;
    for (int k = 0; k < kPasses; ++k) {
        if (c->skippedPasses_ & (1u << k)) continue;
        c->passIndex_[k] = passLists_[k].size();
        passLists_[k].push_back(c);
    }
}

void World::UnregisterComponent(Component* c) {
    if (c->worldIndex_ < components_.size() && components_[c->worldIndex_] == c) {
        components_[c->worldIndex_] = nullptr;
        ++componentGaps_;
    }
    for (int k = 0; k < kPasses; ++k) {
        size_t i = c->passIndex_[k];
        if (i < passLists_[k].size() && passLists_[k][i] == c) {
            passLists_[k][i] = nullptr;
            passGaps_[k] = true;
        }
        c->passIndex_[k] = Component::kNotInPass;
    }
    if (c->enabledState_ && !c->started_) --awaitingStart_;
}

void World::UpdateComponentState(Component* c) {
    if (!c->IsAlive() || !c->go_) return;
    // Inside a batch (a template being built) nothing new wakes early, not even
    // through a field that flips the enabled switch: closing the batch wakes it.
    if (batch_ > 0 && !c->awoken_) return;
    bool active = c->go_->activeInHierarchy();
    if (active && !c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (!c->IsAlive() || !c->go_->activeInHierarchy()) return;
    }
    bool want = c->IsAlive() && c->awoken_ && c->go_->activeInHierarchy() && c->IsEnabledSelf();
    if (want == c->enabledState_) return;
    c->enabledState_ = want;
    if (!c->started_) {
        awaitingStart_ += want ? 1 : -1;
        if (want) startQueue_.emplace_back(c);
    }
    if (want)
        c->OnEnable();
    else
        c->OnDisable();
}

void World::AwakeAndEnable(GameObject* go) {
    // Snapshot the tree first: hooks may add or move objects.
    std::vector<Ref<Component>> comps;
    go->WalkTree(false, [&](const GameObject& g) {
        for (auto& c : g.components_) comps.emplace_back(c.get());
    });
    for (auto& c : comps)
        if (c) UpdateComponentState(c.Get());
}

void World::DisableTree(GameObject* go) {
    std::vector<Ref<Component>> comps;
    go->WalkTree(true, [&](const GameObject& g) {
        for (auto& c : g.components_) comps.emplace_back(c.get());
    });
    for (auto& c : comps) {
        if (!c) continue;
        if (hostStopped) hostStopped(c.Get());
        UpdateComponentState(c.Get());
    }
}

void World::EndBatch(GameObject* root) {
    if (batch_ > 0) --batch_;
    if (batch_ == 0 && root && root->IsAlive()) AwakeAndEnable(root);
}

void World::QueueDestroy(GameObject* go) {
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
    pendingObjects_.push_back(go);
    // Gone from its parent's children at once, for layouts too.
    GameObject::TreeChangedAt(go);
    if (go->parent_)
        go->parent_->PaintChanged();
    else
        GameObject::PaintChangedSomewhere();  // a root, perhaps a layer of its own
    if (go->parent_ && go->parent_->IsAlive() && go->parent_->transform_) go->parent_->transform_->ChildrenChanged();
    // Dead at once, with everything below it.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->MarkDead();
        for (auto& c : g->components_) {
            if (c->IsAlive() && hostStopped) hostStopped(c.get());
            c->MarkDead();
        }
        for (auto& k : g->children_) stack.push_back(k.get());
    }
}

void World::QueueDestroy(Component* c) {
    if (c->destroyQueued_) return;
    if (c->go_ && c == c->go_->transform_) {
        Log::Error("[engine] a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    c->destroyQueued_ = true;
    if (hostStopped) hostStopped(c);
    c->MarkDead();
    pendingComponents_.push_back(c);
    GameObject::TreeChangedBy(c);
    if (c->go_) c->go_->PaintChanged();
    if (c->go_ && c->go_->IsAlive() && c->go_->transform_) c->go_->transform_->ComponentsChanged();
}

void World::RunDestroyHooks(Component* c) {
    if (c->enabledState_) {
        c->enabledState_ = false;
        if (!c->started_) --awaitingStart_;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
}

void World::RunDestroyHooks(GameObject* go) {
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (GameObject* g : order)
        for (size_t i = 0; i < g->components_.size(); ++i) RunDestroyHooks(g->components_[i].get());
}

void World::FreeObject(GameObject* go) {
    if (go->parent_) {
        auto& sib = go->parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == go; });
        if (it != sib.end()) {
            auto owned = std::move(*it);
            sib.erase(it);
        }
    } else {
        auto owned = TakeRoot(go);
    }
}

void World::FlushDestroyed() {
    for (int round = 0; round < 64 && (!pendingObjects_.empty() || !pendingComponents_.empty()); ++round) {
        auto comps = std::move(pendingComponents_);
        auto objs = std::move(pendingObjects_);
        pendingComponents_.clear();
        pendingObjects_.clear();
        // An object inside a destroyed subtree goes with its top.
        auto inDestroyedAncestor = [&](const GameObject* g) {
            for (const GameObject* p = g->parent_; p; p = p->parent_)
                if (p->destroyQueued_) return true;
            return false;
        };
        for (Component* c : comps) {
            if (c->go_->destroyQueued_ || inDestroyedAncestor(c->go_)) continue;
            RunDestroyHooks(c);
        }
        std::vector<GameObject*> tops;
        for (GameObject* g : objs)
            if (!inDestroyedAncestor(g)) tops.push_back(g);
        for (GameObject* g : tops) RunDestroyHooks(g);
        for (Component* c : comps) {
            if (c->go_->destroyQueued_ || inDestroyedAncestor(c->go_)) continue;
            auto& list = c->go_->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == c; });
            if (it != list.end()) {
                auto owned = std::move(*it);
                list.erase(it);
            }
        }
        for (GameObject* g : tops) FreeObject(g);
    }
    CompactPassLists();
    if (componentGaps_ == 0 || componentGaps_ * 4 < components_.size()) return;
    componentGaps_ = 0;
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->worldIndex_ = i;
}

void World::CompactPassLists() {
    // Not under a pass that is still walking its list (a synchronous scene
    // load from an update): the gaps wait for the next end of frame.
    if (passDepth_ > 0) return;
    for (int k = 0; k < kPasses; ++k) {
        if (!passGaps_[k]) continue;
        passGaps_[k] = false;
        auto& list = passLists_[k];
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i) list[i]->passIndex_[k] = i;
    }
}

std::vector<Component*> World::PassMembers(Pass pass) const {
    std::vector<Component*> out;
    for (Component* c : passLists_[static_cast<int>(pass)])
        if (c && c->IsAlive()) out.push_back(c);
    return out;
}

template <class Call>
void World::RunPass(int k, Call&& call) {
    const uint8_t none = static_cast<uint8_t>(1u << k);
    auto& list = passLists_[k];
    ++passDepth_;
    // Components added during the pass wait for the next one.
    const size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !c->IsAlive() || !c->started_ || !c->enabledState_) continue;
        if (!(c->skippedPasses_ & none)) call(c);
        // Its class has no such step: it leaves the list, and the class's
        // later components never join. (A component freed inside its own
        // call has emptied its slot already.)
        if (list[i] == c && (c->skippedPasses_ & none)) {
            classSkips_[&c->Class()] |= none;
            list[i] = nullptr;
            c->passIndex_[k] = Component::kNotInPass;
            passGaps_[k] = true;
        }
    }
    --passDepth_;
}

namespace {
template <class Fn>
void ForEachRunnable(std::vector<Component*>& list, Fn&& fn) {
    // Components added during the pass wait for the next one.
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (c && c->IsAlive()) fn(c);
    }
}
}  // namespace

void World::RunStartPass() {
    if (awaitingStart_ <= 0) {
        startQueue_.clear();
        return;
    }
    // The components due, in the order they were added, as a walk over every
    // component would meet them: one made due by a Start further on in that
    // order starts in this pass too; one made due behind it, or added during
    // the pass, waits for the next.
    const size_t n = components_.size();
    auto due = [](const Ref<Component>& r) -> Component* {
        Component* c = r.Get();
        return c && !c->started_ && c->enabledState_ ? c : nullptr;
    };
    // Each with its place in the order, read while it was alive (one a
    // Start destroys is never read again).
    struct Due {
        size_t index;
        Ref<Component> component;
    };
    auto before = [](const Due& a, const Due& b) { return a.index < b.index; };
    std::vector<Due> queue;
    std::vector<Ref<Component>> later;
    for (Ref<Component>& r : startQueue_)
        if (Component* c = due(r)) queue.push_back(Due{c->worldIndex_, std::move(r)});
    startQueue_.clear();
    std::stable_sort(queue.begin(), queue.end(), before);
    size_t passed = 0;  // components_ below this index were walked past
    for (size_t next = 0; next < queue.size(); ++next) {
        Component* c = due(queue[next].component);
        if (!c) continue;  // started already, or no longer due
        if (c->worldIndex_ < passed || c->worldIndex_ >= n) {
            later.push_back(queue[next].component);
            continue;
        }
        passed = c->worldIndex_ + 1;
        c->started_ = true;
        --awaitingStart_;
        c->Start();
        // Made due meanwhile: ahead in the order, this pass; else the next.
        for (Ref<Component>& r : startQueue_) {
            Component* d = due(r);
            if (!d) continue;
            if (d->worldIndex_ >= passed && d->worldIndex_ < n) {
                const Due item{d->worldIndex_, r};
                queue.insert(std::upper_bound(queue.begin() + static_cast<long>(next) + 1, queue.end(), item, before),
                             item);
            } else {
                later.push_back(r);
            }
        }
        startQueue_.clear();
    }
    startQueue_.insert(startQueue_.begin(), later.begin(), later.end());
}

void World::RunUpdatePass() {
    RunPass(static_cast<int>(Pass::Update), [](Component* c) { c->Update(); });
}

void World::RunFixedUpdatePass() {
    RunPass(static_cast<int>(Pass::FixedUpdate), [](Component* c) { c->FixedUpdate(); });
}

void World::RunLateUpdatePass() {
    RunPass(static_cast<int>(Pass::LateUpdate), [](Component* c) { c->LateUpdate(); });
}

void World::BroadcastPause(bool paused) {
    ForEachRunnable(components_, [&](Component* c) { c->OnApplicationPause(paused); });
}
void World::BroadcastFocus(bool focused) {
    ForEachRunnable(components_, [&](Component* c) { c->OnApplicationFocus(focused); });
}
void World::BroadcastQuit() {
    ForEachRunnable(components_, [](Component* c) { c->OnApplicationQuit(); });
}

void World::DestroySceneObjects() {
    for (GameObject* r : Roots())
        if (!r->persistent_) QueueDestroy(r);
    FlushDestroyed();
}

void World::DestroyAll() {
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
        for (GameObject* r : Roots()) QueueDestroy(r);
        FlushDestroyed();
    }
    roots_.clear();
    components_.clear();
    for (auto& list : passLists_) list.clear();
    for (bool& gap : passGaps_) gap = false;
    passDepth_ = 0;
    pendingObjects_.clear();
    pendingComponents_.clear();
    awaitingStart_ = 0;
    startQueue_.clear();
    componentGaps_ = 0;
    batch_ = 0;
}

}  // namespace engine
