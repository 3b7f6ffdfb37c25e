/*
 * Registers PoolObj by name; the Has check makes a repeated call do nothing.
 */
#include "game/framework/FrameworkComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/framework/PoolObj.h"

void RegisterFrameworkComponents() {
    if (!engine::TypeRegistry::Has("PoolObj")) engine::TypeRegistry::Register<PoolObj>("PoolObj");
}
