#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL_ttf.h>

#include "engine/render/RendererOptions.h"

namespace engine {

// The open fonts. Works without a window: the UI measures text through it
// even in headless runs.
//
// Each font file (the regular one, and the bold one when there is one) is
// read whole into memory once, when opened; the font engine reads its faces
// from there, so no frame touches the disk. Text is drawn from a face per
// pixel size and style in use, because setting another size or style on a
// face drops the glyphs it has rendered. An open face costs the font engine about
// 2.5 MB and its rendered glyphs up to 1.5 MB more at large sizes, so only the
// kMaxSizedFaces most recently used are kept open and only the kWarmFaces
// most recently used of those keep their glyphs (the lines drawn are cached
// as textures anyway, so an older face rarely needs its glyphs again).
// Measuring needs no rendered glyphs: it sets the size on one face per file.
class FontLibrary {
public:
    // Sizes outside this range are clamped: a template with an absurd size
    // must not make the font engine allocate giant glyphs.
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 512;
    // Faces drawn from, kept open at once over both files, sizes and styles.
    // A busy screen draws about twenty, a few of them seldom; the lines
    // drawn are cached, so a face is needed again only for a new line.
    static constexpr size_t kMaxSizedFaces = 12;
    // Of those, the faces that keep the glyphs they rendered.
    static constexpr size_t kWarmFaces = 6;

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Opens the primary font, or the fallback when the primary is missing,
    // and the bold face when it matches the one in use. Returns false (and
    // logs) when neither regular font can be opened.
    bool Open(const FontOptions& options);
    void Close();
    bool IsOpen() const { return !regular_.bytes.empty(); }
    // The file and face actually in use.
    const std::string& Path() const { return path_; }
    int Face() const { return face_; }
    // The bold file in use; empty when bold is drawn from the regular face.
    const std::string& BoldPath() const { return boldPath_; }
    // Family name of the face in use ("Noto Sans CJK SC").
    std::string FamilyName();
    // Font faces open (one per file and face, whatever the sizes used).
    int OpenFaceCount() const { return (regular_.bytes.empty() ? 0 : 1) + (bold_.bytes.empty() ? 0 : 1); }
    // Faces open at a size and style, at most kMaxSizedFaces.
    size_t SizedFaceCount() const { return sized_.size(); }
    // Faces that may hold rendered glyphs, at most kWarmFaces.
    size_t WarmFaceCount() const;
    // Faces opened at a size and style since this library was made.
    uint64_t SizedFaceOpens() const { return sizedOpens_; }
    // Font files mapped from disk since this library was made: the faces
    // read from memory afterwards, so frames add nothing here.
    uint64_t FileReads() const { return fileReads_; }

    // Style bits. Bold is the bold face's, or thickened regular outlines
    // without one; italic is always slanted by the font engine.
    static constexpr int kBold = 1;
    static constexpr int kItalic = 2;

    static int ClampSize(int size);
    // The font set to a pixel size and style; null when closed. The font
    // stays valid only until the next call.
    TTF_Font* Get(int size, int style = 0);

    // Width in pixels of one line of UTF-8 text.
    int Width(std::string_view text, int size, int style = 0);
    // Distance between baselines of two lines, and the glyph box height.
    int LineSkip(int size);
    int Height(int size);
    int Ascent(int size);

private:
    // One font file in memory (empty when not in use), the face in it and
    // that face's family.
    // A font file mapped read-only into memory: the faces read their tables
    // and glyphs from it, never through file reads, and only the pages the
    // shown glyphs touch take up memory (the CJK files are about 20 MB each).
    class MappedBytes {
    public:
        MappedBytes() = default;
        MappedBytes(const unsigned char* data, size_t size) : data_(data), size_(size) {}
        MappedBytes(MappedBytes&& o) noexcept : data_(o.data_), size_(o.size_) { o.data_ = nullptr, o.size_ = 0; }
        MappedBytes& operator=(MappedBytes&& o) noexcept;
        MappedBytes(const MappedBytes&) = delete;
        MappedBytes& operator=(const MappedBytes&) = delete;
        ~MappedBytes() { clear(); }
        const unsigned char* data() const { return data_; }
        size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        void clear();

    private:
        const unsigned char* data_ = nullptr;
        size_t size_ = 0;
    };
    // The whole file mapped (counted in `reads`); empty when it cannot be.
    static MappedBytes MapWhole(const std::filesystem::path& path, uint64_t* reads);
    struct FontFile {
        MappedBytes bytes;
        int index = 0;
        std::string family;
        // The face measured with, at the size and style last set.
        TTF_Font* measuring = nullptr;
        int size = 0;
        int ttfStyle = -1;
    };
    struct SizedFace {
        const FontFile* file;
        int size;
        int ttfStyle;
        TTF_Font* font;
        uint64_t used;  // when last asked for
        bool warm;      // may hold rendered glyphs
    };
    // Drops the glyphs of the least recently used warm faces past kWarmFaces.
    void CoolDown();
    struct Metrics {
        int height, lineSkip, ascent;
    };
    bool Load(FontFile& file, const std::filesystem::path& path, int index, const char* what);
    static void Unload(FontFile& file);
    TTF_Font* Sized(const FontFile& file, int size, int ttfStyle);
    static TTF_Font* Measuring(FontFile& file, int size, int ttfStyle);
    // The file and font-engine style that draw a size and style.
    FontFile* FileFor(int style, int* ttfStyle);
    const Metrics* MetricsOf(int size);

    std::string path_, boldPath_;
    int face_ = 0;
    bool ttfStarted_ = false;
    FontFile regular_, bold_;
    std::vector<SizedFace> sized_;
    uint64_t uses_ = 0;
    uint64_t fileReads_ = 0;
    uint64_t sizedOpens_ = 0;
    std::map<int, Metrics> metrics_;
};

}  // namespace engine
