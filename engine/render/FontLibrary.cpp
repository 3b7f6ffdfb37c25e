#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

FontLibrary::~FontLibrary() { Close(); }

bool FontLibrary::Open(const FontOptions& options) {
    Close();
    if (TTF_Init() != 0) {
        Log::Errorf("[Render] font engine did not start: {}", TTF_GetError());
        return false;
    }
    ttfStarted_ = true;
    const std::pair<std::filesystem::path, int> candidates[] = {
        {options.path, options.face},
        {options.fallbackPath, options.fallbackFace},
    };
    for (const auto& [path, face] : candidates) {
        if (path.empty()) continue;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            Log::Warningf("[Render] font file not found: {}", path.string());
            continue;
        }
        // Probe the face once so that a wrong face index is caught now and
        // not at the first label.
        TTF_Font* probe = TTF_OpenFontIndex(path.c_str(), 16, face);
        if (!probe) {
            Log::Warningf("[Render] font {} face {} cannot be opened: {}", path.string(), face, TTF_GetError());
            continue;
        }
        path_ = path.string();
        face_ = face;
        fonts_[{16, 0}] = probe;
        return true;
    }
    Log::Error("[Render] no usable font: text will not be drawn");
    TTF_Quit();
    ttfStarted_ = false;
    return false;
}

void FontLibrary::Close() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    path_.clear();
    face_ = 0;
    if (ttfStarted_) {
        TTF_Quit();
        ttfStarted_ = false;
    }
}

std::string FontLibrary::FamilyName() {
    TTF_Font* f = Get(16);
    const char* name = f ? TTF_FontFaceFamilyName(f) : nullptr;
    return name ? name : "";
}

int FontLibrary::ClampSize(int size) { return std::clamp(size, kMinSize, kMaxSize); }

TTF_Font* FontLibrary::Get(int size, int style) {
    if (!IsOpen()) return nullptr;
    size = ClampSize(size);
    style &= kBold | kItalic;
    auto key = std::make_pair(size, style);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), size, face_);
    if (!f) {
        Log::Errorf("[Render] font size {} cannot be opened: {}", size, TTF_GetError());
        return nullptr;
    }
    // The CJK faces carry no bold or italic in the regular file: the font
    // engine emboldens and slants the outlines instead.
    if (style) TTF_SetFontStyle(f, ((style & kBold) ? TTF_STYLE_BOLD : 0) | ((style & kItalic) ? TTF_STYLE_ITALIC : 0));
    fonts_[key] = f;
    return f;
}

int FontLibrary::Width(std::string_view text, int size, int style) {
    if (text.empty()) return 0;
    TTF_Font* f = Get(size, style);
    if (!f) return 0;
    std::string s(text);  // the font engine wants a terminated string
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

int FontLibrary::LineSkip(int size) {
    TTF_Font* f = Get(size);
    return f ? TTF_FontLineSkip(f) : ClampSize(size);
}

int FontLibrary::Height(int size) {
    TTF_Font* f = Get(size);
    return f ? TTF_FontHeight(f) : ClampSize(size);
}

int FontLibrary::Ascent(int size) {
    TTF_Font* f = Get(size);
    return f ? TTF_FontAscent(f) : ClampSize(size);
}

}  // namespace engine
