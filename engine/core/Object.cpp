/*
 * Gives objects rising ids from 1 and ends their life tokens.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextId = 1;
}
Object::Object() : life_(std::make_shared<LifeToken>()), id_(g_nextId++) {}
Object::~Object() { life_->alive = false; }
}  // namespace engine
