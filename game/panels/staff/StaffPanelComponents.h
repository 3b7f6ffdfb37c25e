#pragma once

// Registers the staff page, its dialogs and its widgets with the type
// registry, so templates can name them.
void RegisterStaffPanelComponents();
