#pragma once

// Registers every panel class that a panel template names on its root, so
// the template loader can make it. Static libraries drop self-registering
// globals, so the program and the tests call this once before loading
// panels; calling it again is harmless. (UIMgr::ShowPanel<T> also makes sure
// of T itself.) It also makes the tip panel show the logic's notices.
void RegisterGamePanelComponents();
