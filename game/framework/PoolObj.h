#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// Placed on pooled templates: the pool's cap, and an optional parent the
// object moves under whenever it becomes active (keeping its local placement).
class PoolObj : public engine::Behaviour {
public:
    int32_t maxNum = 0;
    engine::Ref<engine::Transform> customParent;

    // "maxNum" (number) and "customParent" (a reference to an object or its transform).
    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void OnEnable() override;
};
