/*
 * Implements the parts of components that need the World, the game object or run-time type
 * information. Each object looks up its shared ComponentClass record once and keeps the pointer,
 * which lets ComponentCast read offsets by index. Field names pass from a derived class up to
 * Behaviour and end at Component, which knows none.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/ComponentCast.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() { World::Get().UnregisterComponent(this); }

namespace detail {
const ComponentClass& ClassOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>> classes;
    // Records are never erased and their addresses stay fixed as the map grows, so components may
    // hold on to them.
    auto& slot = classes[std::type_index(type)];
    if (!slot) {
        slot = std::make_unique<ComponentClass>();
        slot->type = &type;
    }
    return *slot;
}
int NextCastKind() {
    static int next = 0;
    return next++;
}
}  // namespace detail

const detail::ComponentClass& Component::Class() const {
    // The first answer is kept for the object's life. Asked during a base constructor, typeid
    // would name the base class, and that would stick.
    if (!class_) class_ = &detail::ClassOf(typeid(*this));
    return *class_;
}

Transform* Component::transform() const { return go_ ? go_->transform() : nullptr; }

std::string Component::TypeName() const {
    if (auto name = TypeRegistry::NameOf(typeid(*this)); !name.empty()) return name;
    return DemangledName(typeid(*this));
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && go_ && go_->activeInHierarchy() && IsEnabledSelf();
}

bool Component::SetField(const std::string& /*name*/, const FieldValue& /*value*/) { return false; }

void Component::RefreshEnabledState() { World::Get().UpdateComponentState(this); }

bool Behaviour::SetField(const std::string& name, const FieldValue& value) {
    if (name == "enabled") {
        SetEnabled(value.AsBool(true));
        return true;
    }
    return Component::SetField(name, value);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Flipped before the notifications, so code they reach that asks IsEnabledSelf gets the new
    // value.
    enabled_ = value;
    GameObject::TreeChangedBy(this);
    if (gameObject()) gameObject()->PaintChanged();
    if (GameObject* go = gameObject(); go && go->transform()) go->transform()->ComponentsChanged();
    RefreshEnabledState();
}

}  // namespace engine
