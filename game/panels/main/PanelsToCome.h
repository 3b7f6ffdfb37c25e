#pragma once
#include <string_view>

// Panels whose pages are still being built: asking for one logs that it is
// not there yet instead of opening it. Each call is replaced by the real
// UIMgr::ShowPanel<T> once that panel lands.
void PanelNotBuiltYet(std::string_view caller, std::string_view panelClass);
