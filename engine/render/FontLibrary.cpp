/*
 * Maps font files into memory and opens SDL_ttf faces over those bytes, for drawing and for
 * measuring text. Opening loads a regular file and, if its family matches, a bold one; each keeps
 * one face that is resized at will for measuring. Drawing goes through a separate list of faces,
 * one per file, size and style, trimmed by a use counter. Both paths pick the file and style bits
 * the same way, so measured and drawn text agree. Closing must release every face before the bytes
 * it reads and before SDL_ttf shuts down.
 */
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The size a file's face is first opened at, to check it.
constexpr int kProbeSize = 16;

}  // namespace

// Releases the mapping held so far, then takes the other's and leaves it empty, so that its
// destructor does not unmap the same pages. Without the self check, clear() would drop the very
// mapping being moved.
FontLibrary::MappedBytes& FontLibrary::MappedBytes::operator=(MappedBytes&& o) noexcept {
    if (this != &o) {
        clear();
        data_ = o.data_;
        size_ = o.size_;
        o.data_ = nullptr;
        o.size_ = 0;
    }
    return *this;
}

void FontLibrary::MappedBytes::clear() {
    if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

// The whole file mapped read-only (counted as one read); empty when it
// cannot be mapped.
FontLibrary::MappedBytes FontLibrary::MapWhole(const std::filesystem::path& path, uint64_t* reads) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    void* map = MAP_FAILED;
    // An empty file cannot be mapped, and SDL_RWFromConstMem takes its length as an int, hence
    // both size limits.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= INT32_MAX)
        map = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    // The descriptor is closed by now on either path; a mapping outlives the descriptor it was
    // made from.
    if (map == MAP_FAILED) return {};
    ++*reads;
    return FontLibrary::MappedBytes(static_cast<const unsigned char*>(map), static_cast<size_t>(st.st_size));
}

FontLibrary::~FontLibrary() { Close(); }

// On any failure the slot is left unloaded, which IsOpen() and FileFor() read from its empty
// bytes. An empty path means no font was configured and fails without a warning.
bool FontLibrary::Load(FontFile& file, const std::filesystem::path& path, int index, const char* what) {
    Unload(file);
    std::error_code ec;
    if (path.empty()) return false;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Warningf("[Render] {} font file not found: {}", what, path.string());
        return false;
    }
    file.bytes = MapWhole(path, &fileReads_);
    if (file.bytes.empty()) {
        Log::Warningf("[Render] {} font file cannot be read: {}", what, path.string());
        return false;
    }
    // Opening probes the face, so a wrong face index is caught now and not
    // at the first label.
    TTF_Font* f = TTF_OpenFontIndexRW(SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())), 1,
                                      kProbeSize, index);
    if (!f) {
        Log::Warningf("[Render] {} font {} face {} cannot be opened: {}", what, path.string(), index, TTF_GetError());
        Unload(file);
        return false;
    }
    const char* family = TTF_FontFaceFamilyName(f);
    file.family = family ? family : "";
    file.index = index;
    // The probe face stays open as the measuring face, so the size and style recorded here must be
    // those it really has: Measuring() skips setting values that match.
    file.measuring = f;
    file.size = kProbeSize;
    file.ttfStyle = TTF_STYLE_NORMAL;
    return true;
}

// The face goes before the bytes, since it reads from them. Works on a slot that was never loaded
// too.
void FontLibrary::Unload(FontFile& file) {
    if (file.measuring) TTF_CloseFont(file.measuring);
    file.measuring = nullptr;
    file.size = 0;
    file.ttfStyle = -1;
    file.bytes.clear();
    file.family.clear();
    file.index = 0;
}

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
    // The first candidate that loads wins; the fallback is tried only when the primary fails.
    for (const auto& [path, face] : candidates) {
        if (!Load(regular_, path, face, "text")) continue;
        path_ = path.string();
        face_ = face;
        break;
    }
    if (!IsOpen()) {
        Log::Error("[Render] no usable font: text will not be drawn");
        TTF_Quit();
        ttfStarted_ = false;
        return false;
    }
    // A bold face of another family would make titles look like another font.
    if (Load(bold_, options.boldPath, options.boldFace, "bold")) {
        // An unnamed regular family matches nothing: two empty names would compare equal without
        // showing that the fonts belong together.
        if (!regular_.family.empty() && regular_.family == bold_.family) {
            boldPath_ = options.boldPath.string();
        } else {
            Log::Infof("[Render] bold font {} is not of the family {}: bold is drawn from the regular face",
                       options.boldPath.string(), regular_.family.empty() ? "?" : regular_.family);
            Unload(bold_);
        }
    }
    return true;
}

// Also run by Open() and the destructor, so it must work when nothing is open. Metrics go as well,
// since they describe the font being closed; the use, read and open counters run on.
void FontLibrary::Close() {
    // The faces read from the files' memory: closed before it is freed.
    for (SizedFace& s : sized_) TTF_CloseFont(s.font);
    sized_.clear();
    Unload(regular_);
    Unload(bold_);
    metrics_.clear();
    path_.clear();
    boldPath_.clear();
    face_ = 0;
    if (ttfStarted_) {
        TTF_Quit();
        ttfStarted_ = false;
    }
}

std::string FontLibrary::FamilyName() { return regular_.family; }

int FontLibrary::ClampSize(int size) { return std::clamp(size, kMinSize, kMaxSize); }

// Finds or opens the face for this exact file, size and style. Files are told apart by address,
// which holds because they are members of a library that cannot be copied.
TTF_Font* FontLibrary::Sized(const FontFile& file, int size, int ttfStyle) {
    ++uses_;
    for (SizedFace& s : sized_) {
        if (s.file == &file && s.size == size && s.ttfStyle == ttfStyle) {
            s.used = uses_;
            // A cooled face is about to render glyphs again, so it counts as warm and may push
            // another one out.
            if (!s.warm) {
                s.warm = true;
                CoolDown();
            }
            return s.font;
        }
    }
    // Room is made before opening, so the count stays within the limit. Closing the oldest face
    // invalidates the pointer handed out for it earlier.
    if (sized_.size() >= kMaxSizedFaces) {
        auto oldest = std::min_element(sized_.begin(), sized_.end(),
                                       [](const SizedFace& a, const SizedFace& b) { return a.used < b.used; });
        TTF_CloseFont(oldest->font);
        sized_.erase(oldest);
    }
    // The 1 hands the stream to the font, which closes it with itself; the mapped bytes stay with
    // the file.
    TTF_Font* f = TTF_OpenFontIndexRW(SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())), 1,
                                      size, file.index);
    if (!f) {
        Log::Errorf("[Render] font size {} cannot be set: {}", size, TTF_GetError());
        return nullptr;
    }
    if (ttfStyle != TTF_STYLE_NORMAL) TTF_SetFontStyle(f, ttfStyle);
    ++sizedOpens_;
    sized_.push_back(SizedFace{&file, size, ttfStyle, f, uses_, true});
    CoolDown();
    return f;
}

size_t FontLibrary::WarmFaceCount() const {
    return static_cast<size_t>(std::count_if(sized_.begin(), sized_.end(), [](const SizedFace& s) { return s.warm; }));
}

// With six warm faces, warming a seventh cools the one with the lowest use stamp. The face just
// asked for has the highest, so it keeps its glyphs.
void FontLibrary::CoolDown() {
    while (WarmFaceCount() > kWarmFaces) {
        SizedFace* oldest = nullptr;
        for (SizedFace& s : sized_)
            if (s.warm && (!oldest || s.used < oldest->used)) oldest = &s;
        // Setting the size it already has makes the font engine drop the
        // face's rendered glyphs and nothing else.
        TTF_SetFontSize(oldest->font, oldest->size);
        oldest->warm = false;
    }
}

// Changes the file's one shared face, so the result holds its size and style only until the next
// call for that file. If the size cannot be set, the old one stays recorded and a later call tries
// again.
TTF_Font* FontLibrary::Measuring(FontFile& file, int size, int ttfStyle) {
    // Setting a size drops the face's glyphs: set only when it changes.
    if (file.size != size) {
        if (TTF_SetFontSize(file.measuring, size) != 0) {
            Log::Errorf("[Render] font size {} cannot be set: {}", size, TTF_GetError());
            return nullptr;
        }
        file.size = size;
    }
    if (file.ttfStyle != ttfStyle) {
        TTF_SetFontStyle(file.measuring, ttfStyle);
        file.ttfStyle = ttfStyle;
    }
    return file.measuring;
}

// A real bold face already has the weight, so only italic is passed on; adding the bold bit would
// thicken it twice. Bold and italic together give bold_ with italic, or regular_ with both bits
// when no bold face is loaded.
FontLibrary::FontFile* FontLibrary::FileFor(int style, int* ttfStyle) {
    const int italic = (style & kItalic) ? TTF_STYLE_ITALIC : 0;
    if ((style & kBold) && !bold_.bytes.empty()) {
        *ttfStyle = italic;
        return &bold_;
    }
    *ttfStyle = italic | ((style & kBold) ? TTF_STYLE_BOLD : 0);
    return &regular_;
}

TTF_Font* FontLibrary::Get(int size, int style) {
    if (!IsOpen()) return nullptr;
    int ttfStyle = 0;
    const FontFile* file = FileFor(style, &ttfStyle);
    return Sized(*file, ClampSize(size), ttfStyle);
}

// Measures on the file's own face, so layout neither evicts nor cools a drawing face. Gives 0 for
// empty text, a closed library or a failed measurement.
int FontLibrary::Width(std::string_view text, int size, int style) {
    if (text.empty() || !IsOpen()) return 0;
    int ttfStyle = 0;
    FontFile* file = FileFor(style, &ttfStyle);
    TTF_Font* f = Measuring(*file, ClampSize(size), ttfStyle);
    if (!f) return 0;
    std::string s(text);  // the font engine wants a terminated string
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Cached under the clamped size: 600 and 512 share one entry. Taken from the regular face alone,
// so line spacing does not depend on style. Map entries stay put as others are added, so the
// pointer holds until Close().
const FontLibrary::Metrics* FontLibrary::MetricsOf(int size) {
    size = ClampSize(size);
    if (auto it = metrics_.find(size); it != metrics_.end()) return &it->second;
    if (!IsOpen()) return nullptr;
    TTF_Font* f = Measuring(regular_, size, TTF_STYLE_NORMAL);
    if (!f) return nullptr;
    return &metrics_.emplace(size, Metrics{TTF_FontHeight(f), TTF_FontLineSkip(f), TTF_FontAscent(f)}).first->second;
}

// Without a font the clamped size stands in, so layout still gets a height of at least 1; Height()
// and Ascent() do likewise.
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
