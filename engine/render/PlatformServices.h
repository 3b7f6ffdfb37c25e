#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class FontLibrary;

// What the renderer plugs into the rest of the engine: the screen size the
// UI lays out against, the real text measurer, and the window's clipboard,
// links and text input.
namespace PlatformServices {
void SetScreenSize(int width, int height);
Vec2 ScreenSize();

void InstallTextMeasurer(FontLibrary* fonts);
void RemoveTextMeasurer();

// Clipboard and links through SDL, and text input started and stopped with
// the focus of an input field. Needs the video subsystem.
void InstallWindowHooks();
void RemoveWindowHooks();

// Only web links are handed to the desktop: a link from a settings file must
// not open local files or start other programs.
bool IsWebLink(std::string_view url);
}  // namespace PlatformServices

}  // namespace engine
