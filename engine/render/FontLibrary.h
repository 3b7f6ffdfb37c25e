#pragma once
#include <map>
#include <string>
#include <string_view>

#include <SDL2/SDL_ttf.h>

#include "engine/render/RendererOptions.h"

namespace engine {

// The open fonts. Works without a window: the UI measures text through it
// even in headless runs.
//
// Each face (the regular one, and the bold one when there is one) is opened
// once and serves every pixel size and style: the size is set on it when
// asked for, so a screen with fifty text sizes holds two faces, not fifty.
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

    // Opens the primary font, or the fallback when the primary is missing,
    // and the bold face when it matches the one in use. Returns false (and
    // logs) when neither regular font can be opened.
    bool Open(const FontOptions& options);
    void Close();
    bool IsOpen() const { return regular_.font != nullptr; }
    // The file and face actually in use.
    const std::string& Path() const { return path_; }
    int Face() const { return face_; }
    // The bold file in use; empty when bold is drawn from the regular face.
    const std::string& BoldPath() const { return boldPath_; }
    // Family name of the face in use ("Noto Sans CJK SC").
    std::string FamilyName();
    // Font faces open (one per file and face, whatever the sizes used).
    int OpenFaceCount() const { return (regular_.font ? 1 : 0) + (bold_.font ? 1 : 0); }

    // Style bits. Bold is the bold face's, or thickened regular outlines
    // without one; italic is always slanted by the font engine.
    static constexpr int kBold = 1;
    static constexpr int kItalic = 2;

    static int ClampSize(int size);
    // The font set to a pixel size and style; null when closed. The font is
    // shared: it stays so only until the next call.
    TTF_Font* Get(int size, int style = 0);

    // Width in pixels of one line of UTF-8 text.
    int Width(std::string_view text, int size, int style = 0);
    // Distance between baselines of two lines, and the glyph box height.
    int LineSkip(int size);
    int Height(int size);
    int Ascent(int size);

private:
    struct OpenFont {
        TTF_Font* font = nullptr;
        int size = 0;
        int style = -1;
    };
    struct Metrics {
        int height, lineSkip, ascent;
    };
    TTF_Font* Set(OpenFont& face, int size, int ttfStyle);
    const Metrics* MetricsOf(int size);

    std::string path_, boldPath_;
    int face_ = 0;
    bool ttfStarted_ = false;
    OpenFont regular_, bold_;
    std::map<int, Metrics> metrics_;
};

}  // namespace engine
