#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The size faces are opened at; any other is set when asked for.
constexpr int kOpenSize = 16;

TTF_Font* OpenFace(const std::filesystem::path& path, int face, const char* what) {
    std::error_code ec;
    if (path.empty()) return nullptr;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Warningf("[Render] {} font file not found: {}", what, path.string());
        return nullptr;
    }
    // Opening probes the face, so a wrong face index is caught now and not
    // at the first label.
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), kOpenSize, face);
    if (!f) Log::Warningf("[Render] {} font {} face {} cannot be opened: {}", what, path.string(), face, TTF_GetError());
    return f;
}

}  // namespace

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
        TTF_Font* f = OpenFace(path, face, "text");
        if (!f) continue;
        path_ = path.string();
        face_ = face;
        regular_ = OpenFont{f, kOpenSize, TTF_STYLE_NORMAL};
        break;
    }
    if (!regular_.font) {
        Log::Error("[Render] no usable font: text will not be drawn");
        TTF_Quit();
        ttfStarted_ = false;
        return false;
    }
    // A bold face of another family would make titles look like another font.
    if (TTF_Font* b = OpenFace(options.boldPath, options.boldFace, "bold")) {
        const char* a = TTF_FontFaceFamilyName(regular_.font);
        const char* c = TTF_FontFaceFamilyName(b);
        if (a && c && std::strcmp(a, c) == 0) {
            bold_ = OpenFont{b, kOpenSize, TTF_STYLE_NORMAL};
            boldPath_ = options.boldPath.string();
        } else {
            Log::Infof("[Render] bold font {} is not of the family {}: bold is drawn from the regular face",
                       options.boldPath.string(), a ? a : "?");
            TTF_CloseFont(b);
        }
    }
    return true;
}

void FontLibrary::Close() {
    for (OpenFont* f : {&regular_, &bold_}) {
        if (f->font) TTF_CloseFont(f->font);
        *f = OpenFont{};
    }
    metrics_.clear();
    path_.clear();
    boldPath_.clear();
    face_ = 0;
    if (ttfStarted_) {
        TTF_Quit();
        ttfStarted_ = false;
    }
}

std::string FontLibrary::FamilyName() {
    const char* name = regular_.font ? TTF_FontFaceFamilyName(regular_.font) : nullptr;
    return name ? name : "";
}

int FontLibrary::ClampSize(int size) { return std::clamp(size, kMinSize, kMaxSize); }

TTF_Font* FontLibrary::Set(OpenFont& face, int size, int ttfStyle) {
    // Setting a size drops the font engine's cache of rendered glyphs, so
    // it is set only when it changes.
    if (face.size != size) {
        if (TTF_SetFontSize(face.font, size) != 0) {
            Log::Errorf("[Render] font size {} cannot be set: {}", size, TTF_GetError());
            return nullptr;
        }
        face.size = size;
    }
    if (face.style != ttfStyle) {
        TTF_SetFontStyle(face.font, ttfStyle);
        face.style = ttfStyle;
    }
    return face.font;
}

TTF_Font* FontLibrary::Get(int size, int style) {
    if (!IsOpen()) return nullptr;
    size = ClampSize(size);
    const int italic = (style & kItalic) ? TTF_STYLE_ITALIC : 0;
    if ((style & kBold) && bold_.font) return Set(bold_, size, italic);
    return Set(regular_, size, italic | ((style & kBold) ? TTF_STYLE_BOLD : 0));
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

const FontLibrary::Metrics* FontLibrary::MetricsOf(int size) {
    size = ClampSize(size);
    if (auto it = metrics_.find(size); it != metrics_.end()) return &it->second;
    TTF_Font* f = Get(size);
    if (!f) return nullptr;
    return &metrics_.emplace(size, Metrics{TTF_FontHeight(f), TTF_FontLineSkip(f), TTF_FontAscent(f)}).first->second;
}

int FontLibrary::LineSkip(int size) {
    const Metrics* m = MetricsOf(size);
    return m ? m->lineSkip : ClampSize(size);
}

int FontLibrary::Height(int size) {
    const Metrics* m = MetricsOf(size);
    return m ? m->height : ClampSize(size);
}

int FontLibrary::Ascent(int size) {
    const Metrics* m = MetricsOf(size);
    return m ? m->ascent : ClampSize(size);
}

}  // namespace engine
