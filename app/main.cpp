#include "engine/core/Engine.h"
int main() { engine::Engine::Step(0.016f); return 0; }
