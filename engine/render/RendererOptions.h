#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Which font files to use. The primary font is the Simplified Chinese face of
// Noto Sans CJK; the fallback is used when the primary cannot be opened.
// Bold text takes the bold file's face when it is of the same family as the
// face in use, else the font engine thickens the regular outlines.
struct FontOptions {
    std::filesystem::path path = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    int face = 2;  // in the .ttc, face 0 is Japanese, face 2 Simplified Chinese
    std::filesystem::path boldPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    int boldFace = 2;
    std::filesystem::path fallbackPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    int fallbackFace = 0;
};

// How the renderer starts.
struct RendererOptions {
    // Window size in pixels (the drawing area keeps the canvas aspect inside it).
    int width = 540;
    int height = 960;
    std::string title = "服装公司";
    bool resizable = true;
    // Empty: the platform's default video driver, which must be a real display
    // (SDL falls back silently to "offscreen" otherwise, which we refuse).
    // A name (for example "dummy" in tests) forces that driver.
    std::string videoDriver;
    // Aspect of the drawing area; the window is letterboxed to it.
    int aspectWidth = 1080;
    int aspectHeight = 1920;
    FontOptions fonts;
};

}  // namespace engine
