#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What a file in an archive or in the built-in resource folder loads as. The
// kind follows the file's extension (see AssetTypeForFile); `Any` asks for
// whatever the file is.
enum class AssetType { Any, Text, Template, Texture, AudioClip, Manifest };

const char* AssetTypeName(AssetType type);
// ".json" → Template, ".manifest" → Manifest, ".png" ".jpg" ".jpeg" ".svg"
// ".bmp" → Texture, ".ogg" ".wav" ".mp3" → AudioClip, anything else → Text.
AssetType AssetTypeForFile(std::string_view fileName);
// The name code asks for: the file name without directory and last extension.
std::string AssetNameForFile(std::string_view path);

// Where an asset came from.
struct AssetOrigin {
    std::string name;    // bare name ("ShopPanel")
    std::string path;    // path inside its store, with extension ("Panels/ShopPanel.json")
    std::string source;  // for messages: store and path ("ui/Panels/ShopPanel.json")
};

// A loaded file. Archives and the resource folder hand out shared handles;
// the same file loads as the same object while anyone holds it.
class Asset {
public:
    static constexpr AssetType kType = AssetType::Any;

    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    AssetType type() const { return type_; }
    const std::string& name() const { return origin_.name; }
    const std::string& path() const { return origin_.path; }
    const std::string& source() const { return origin_.source; }

    // The file's content; empty once released.
    const std::string& bytes() const;
    // A shared handle on the content for consumers that must keep reading it
    // after a release (a music stream decoding from memory, say).
    std::shared_ptr<const std::string> data() const { return data_; }

    bool IsReleased() const { return released_; }
    // Drops the content: an archive unloaded together with its assets, or a
    // resource unloaded by its owner. Handles taken with data() stay valid.
    virtual void Release();

    // Builds the asset of the given kind from a file's content; null (with an
    // error logged naming the source) when the content cannot be read as that
    // kind. `type` Any picks the kind from the file name.
    static std::shared_ptr<Asset> FromBytes(AssetType type, AssetOrigin origin, std::string bytes);

protected:
    Asset(AssetType type, AssetOrigin origin, std::string bytes);

private:
    AssetType type_;
    AssetOrigin origin_;
    std::shared_ptr<const std::string> data_;
    bool released_ = false;
};

// Plain text or bytes (UTF-8 text files, ".bytes" blobs).
class TextAsset : public Asset {
public:
    static constexpr AssetType kType = AssetType::Text;
    TextAsset(AssetOrigin origin, std::string bytes) : Asset(kType, std::move(origin), std::move(bytes)) {}
    const std::string& text() const { return bytes(); }
};

// An encoded picture (PNG, SVG, ...). The renderer decodes the bytes; the
// size is read from the header when that is cheap (PNG, SVG with a width and
// height), else 0.
class TextureAsset : public Asset {
public:
    static constexpr AssetType kType = AssetType::Texture;
    TextureAsset(AssetOrigin origin, std::string bytes);
    // Lower-case extension without the dot: "png", "svg", ...
    const std::string& format() const { return format_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::string format_;
    int width_ = 0;
    int height_ = 0;
};

// An encoded sound (OGG, WAV, MP3); the audio layer decodes the bytes.
class AudioClipAsset : public Asset {
public:
    static constexpr AssetType kType = AssetType::AudioClip;
    AudioClipAsset(AssetOrigin origin, std::string bytes);
    const std::string& format() const { return format_; }

private:
    std::string format_;
};

}  // namespace engine
