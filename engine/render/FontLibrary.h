#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <SDL2/SDL_ttf.h>

#include "engine/render/RendererOptions.h"

namespace engine {

// The open font files at every pixel size asked for so far. Works without a
// window: the UI measures text through it even in headless runs.
class FontLibrary {
public:
    // Sizes outside this range are clamped: a template with an absurd size
    // must not make the font engine allocate giant glyphs.
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 512;

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Opens the primary font, or the fallback when the primary is missing.
    // Returns false (and logs) when neither can be opened.
    bool Open(const FontOptions& options);
    void Close();
    bool IsOpen() const { return !path_.empty(); }
    // The file and face actually in use.
    const std::string& Path() const { return path_; }
    int Face() const { return face_; }
    // Family name of the face in use ("Noto Sans CJK SC").
    std::string FamilyName();

    // Style bits: drawn by the font engine from the regular outlines.
    static constexpr int kBold = 1;
    static constexpr int kItalic = 2;

    static int ClampSize(int size);
    // The font at a pixel size and style (opened on first use); null when closed.
    TTF_Font* Get(int size, int style = 0);

    // Width in pixels of one line of UTF-8 text.
    int Width(std::string_view text, int size, int style = 0);
    // Distance between baselines of two lines, and the glyph box height.
    int LineSkip(int size);
    int Height(int size);
    int Ascent(int size);

private:
    std::string path_;
    int face_ = 0;
    bool ttfStarted_ = false;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
};

}  // namespace engine
