#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() { World::Get().UnregisterComponent(this); }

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
    enabled_ = value;
    RefreshEnabledState();
}

}  // namespace engine
