/*
 * Turns the raw content of a file into a typed asset object. FromBytes is the entry: it settles
 * the kind, from the file's extension when the caller passes Any, then hands origin and bytes to
 * the matching class or parser. Each asset built through the Asset constructor holds its content
 * in one shared immutable string, so Release can drop the asset's hold while handles from data()
 * keep theirs. The helpers at the top work on paths and picture headers; a texture's size comes
 * from a few header fields, without decoding pixels.
 */
#include "engine/assets/Asset.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/assets/AssetManifest.h"
#include "engine/assets/TemplateAsset.h"

namespace engine {
namespace {

// Only the part after the last slash is searched, so a dot in a directory name doesn't count:
// "a.b/readme" gives "". A leading dot isn't an extension either, so ".json" gives "", while
// "x.tar.GZ" gives "gz".
std::string LowerExtension(std::string_view fileName) {
    size_t slash = fileName.find_last_of('/');
    std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    size_t dot = base.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    std::string ext(base.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// The caller must ensure that at + 3 is inside the string. Each byte goes through unsigned char
// first, since a negative char would sign-extend and overwrite the higher bytes.
uint32_t BigEndian32(const std::string& b, size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// The signature, then the first chunk, which must be IHDR: width, height.
bool PngSize(const std::string& b, int& w, int& h) {
    static const char kSig[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover all the reads below: signature 0-7, chunk length 8-11, chunk type 12-15,
    // width 16-19, height 20-23.
    if (b.size() < 24 || b.compare(0, 8, kSig, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
    uint32_t width = BigEndian32(b, 16), height = BigEndian32(b, 20);
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

// Reads a length attribute of the opening <svg> tag ("120", "120px");
// relative units ("%", "em") give nothing.
int SvgLength(std::string_view tag, std::string_view attr) {
    size_t at = 0;
    while ((at = tag.find(attr, at)) != std::string_view::npos) {
        // Needs whitespace before the name, so the "width" inside "stroke-width" is passed over.
        bool wordStart = at > 0 && (std::isspace(static_cast<unsigned char>(tag[at - 1])) != 0);
        size_t p = at + attr.size();
        // Moved on before any check, so each continue resumes the search after this match and the
        // loop ends.
        at = p;
        if (!wordStart) continue;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        char quote = tag[p++];
        size_t end = tag.find(quote, p);
        if (end == std::string_view::npos) return 0;
        std::string value(tag.substr(p, end - p));
        char* rest = nullptr;
        double v = std::strtod(value.c_str(), &rest);
        std::string_view unit(rest);
        // Written as !(v > 0) so that NaN is refused too; the upper bound keeps the cast to int in
        // range.
        if (!(v > 0) || v > 1e6 || !(unit.empty() || unit == "px")) return 0;
        // Rounds to nearest: "120.5px" gives 121, and "0.3" gives 0, which SvgSize treats as no
        // size.
        return static_cast<int>(v + 0.5);
    }
    return 0;
}

bool SvgSize(const std::string& b, int& w, int& h) {
    size_t open = b.find("<svg");
    if (open == std::string::npos) return false;
    size_t close = b.find('>', open);
    if (close == std::string::npos) return false;
    std::string_view tag(b.data() + open, close - open);
    w = SvgLength(tag, "width");
    h = SvgLength(tag, "height");
    // Both or nothing: a width of 120 with no usable height leaves 0 x 0.
    if (w <= 0 || h <= 0) w = h = 0;
    return w > 0;
}

// A static string, so that bytes() can return a reference even after the content is gone.
const std::string& EmptyBytes() {
    static const std::string empty;
    return empty;
}

}  // namespace

const char* AssetTypeName(AssetType type) {
    switch (type) {
        case AssetType::Any: return "asset";
        case AssetType::Text: return "text";
        case AssetType::Template: return "template";
        case AssetType::Texture: return "texture";
        case AssetType::AudioClip: return "audio clip";
        case AssetType::Manifest: return "manifest";
    }
    return "asset";
}

AssetType AssetTypeForFile(std::string_view fileName) {
    std::string ext = LowerExtension(fileName);
    if (ext == "json") return AssetType::Template;
    if (ext == "manifest") return AssetType::Manifest;
    if (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "svg" || ext == "bmp") return AssetType::Texture;
    if (ext == "ogg" || ext == "wav" || ext == "mp3") return AssetType::AudioClip;
    return AssetType::Text;
}

// Strips just the last extension: "Panels/Shop.v2.json" gives "Shop.v2", and ".json" stays whole.
std::string AssetNameForFile(std::string_view path) {
    size_t slash = path.find_last_of('/');
    std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = base.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) base = base.substr(0, dot);
    return std::string(base);
}

Asset::Asset(AssetType type, AssetOrigin origin, std::string bytes)
    : type_(type), origin_(std::move(origin)), data_(std::make_shared<const std::string>(std::move(bytes))) {}

const std::string& Asset::bytes() const { return data_ ? *data_ : EmptyBytes(); }

// References obtained earlier from bytes() dangle after this unless someone still holds a data()
// handle.
void Asset::Release() {
    released_ = true;
    data_.reset();
}

std::shared_ptr<Asset> Asset::FromBytes(AssetType type, AssetOrigin origin, std::string bytes) {
    if (type == AssetType::Any) type = AssetTypeForFile(origin.path);
    switch (type) {
        case AssetType::Template: return TemplateAsset::Parse(std::move(origin), std::move(bytes));
        case AssetType::Manifest: return AssetManifest::Parse(std::move(origin), std::move(bytes));
        case AssetType::Texture: return std::make_shared<TextureAsset>(std::move(origin), std::move(bytes));
        case AssetType::AudioClip: return std::make_shared<AudioClipAsset>(std::move(origin), std::move(bytes));
        case AssetType::Text:
        // AssetTypeForFile never returns Any, so by here it has been replaced by a concrete kind.
        case AssetType::Any: return std::make_shared<TextAsset>(std::move(origin), std::move(bytes));
    }
    return nullptr;
}

TextureAsset::TextureAsset(AssetOrigin origin, std::string bytes)
    : Asset(kType, std::move(origin), std::move(bytes)), format_(LowerExtension(path())) {
    // The parameters were moved into the base, hence this->bytes() and path(). PNG is recognised
    // by content whatever the extension; SVG is tried only for "svg". Otherwise the size stays 0 x
    // 0.
    if (!PngSize(this->bytes(), width_, height_) && format_ == "svg") SvgSize(this->bytes(), width_, height_);
}

AudioClipAsset::AudioClipAsset(AssetOrigin origin, std::string bytes)
    : Asset(kType, std::move(origin), std::move(bytes)), format_(LowerExtension(path())) {}

}  // namespace engine
