#pragma once

// Registers the menu panels and their row components with the type registry
// (the templates name them on their roots); calling it again is harmless.
void RegisterMenuPanelComponents();
