#pragma once

// Registers the framework's component classes that templates may name
// ("PoolObj"), so the template loader can make them. Safe to call again.
void RegisterFrameworkComponents();
