#pragma once

// Registers the battle screens' panel classes for their templates.
void RegisterBattlePanelComponents();
