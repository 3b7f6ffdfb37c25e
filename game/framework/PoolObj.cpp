/*
 * Takes the pool cap and an optional parent from named fields, leaving other names to Behaviour.
 * PoolData reads the cap once, when the pool is made, so a later change does not reach an existing
 * pool.
 */
#include "game/framework/PoolObj.h"

#include "engine/core/GameObject.h"

bool PoolObj::SetField(const std::string& name, const engine::FieldValue& value) {
    using Kind = engine::FieldValue::Kind;
    if (name == "maxNum") {
        if (!value.IsNumber()) return false;
        maxNum = value.AsInt();
        return true;
    }
    if (name == "customParent") {
        if (value.IsNull()) {
            customParent.Reset();
            return true;
        }
        if (value.kind == Kind::ObjectRef && value.object) {
            customParent = engine::Ref<engine::Transform>(value.object->transform());
            return true;
        }
        if (value.kind == Kind::ComponentRef) {
            if (auto* t = dynamic_cast<engine::Transform*>(value.component)) {
                customParent = engine::Ref<engine::Transform>(t);
                return true;
            }
        }
        // A value of the wrong kind is refused and the parent set before stays.
        return false;
    }
    return engine::Behaviour::SetField(name, value);
}

void PoolObj::OnEnable() {
    engine::Transform* parent = customParent.Get();
    // With no custom parent, or one destroyed since, the object stays where it is.
    if (!parent || !parent->gameObject()) return;
    if (gameObject()->parent() != parent->gameObject()) gameObject()->SetParent(parent->gameObject(), false);
}
