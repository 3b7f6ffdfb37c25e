#include "game/panels/main/MainScreenLinks.h"

#include "game/framework/SingletonRegistry.h"

namespace {
MainScreenLinks& Links() {
    static MainScreenLinks links;
    return links;
}
bool g_registered = false;
}  // namespace

MainScreenLinks& MainScreenLinks::Get() {
    // The registry forgets its resets once it has run them: register again.
    if (!g_registered) {
        g_registered = true;
        SingletonRegistry::Add([] {
            g_registered = false;
            Links() = MainScreenLinks();
        });
    }
    return Links();
}

void MainScreenLinks::Reset() { Links() = MainScreenLinks(); }
