/*
 * Chooses at compile time, from the type the caller asks for, how a downloaded body is turned into
 * a result. LoadRes wraps the caller's callbacks in a body handler and passes it to Fetch, which
 * runs the request in a coroutine. A failure can thus arise in the request or later in the
 * handler, and both end in failCallBack.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/framework/SingletonAutoMono.h"

namespace engine {
class AssetArchive;
class TextureAsset;
}  // namespace engine

// Fetches a file by web request (http or https) and hands over its content
// as text (std::string), bytes (std::vector<uint8_t>), a picture
// (std::shared_ptr<engine::TextureAsset>) or an opened archive
// (std::shared_ptr<engine::AssetArchive>). Anything else, a failed request,
// an answer other than 2xx and content that is not of the kind asked for
// call `failCallBack` instead.
class UWQResMgr : public SingletonAutoMono<UWQResMgr> {
public:
    enum class Kind { Text, Bytes, Texture, Archive, Unsupported };
    static constexpr float kTimeoutSeconds = 30.0f;

    template <class T>
    static constexpr Kind KindOf() {
        // The match is exact: a bare engine::TextureAsset without its shared_ptr is Unsupported.
        if constexpr (std::is_same_v<T, std::string>) return Kind::Text;
        else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) return Kind::Bytes;
        else if constexpr (std::is_same_v<T, std::shared_ptr<engine::TextureAsset>>) return Kind::Texture;
        else if constexpr (std::is_same_v<T, std::shared_ptr<engine::AssetArchive>>) return Kind::Archive;
        else return Kind::Unsupported;
    }

    template <class T>
    void LoadRes(const std::string& path, std::function<void(T)> callBack, std::function<void()> failCallBack = {}) {
        constexpr Kind kind = KindOf<T>();
        if constexpr (kind == Kind::Unsupported) {
            // Called before LoadRes returns and without a request, so the caller must be ready for
            // an immediate failure.
            if (failCallBack) failCallBack();
        } else {
            // failCallBack is copied here and moved into Fetch below: this copy serves a body that
            // cannot be decoded, the other a failed request. Only one of the two paths runs.
            auto onBody = [path, callBack, failCallBack](const std::string& body) {
                if constexpr (kind == Kind::Text) {
                    if (callBack) callBack(body);
                } else if constexpr (kind == Kind::Bytes) {
                    // Each char converts modulo 256, so a byte held as -1 arrives as 255. An empty
                    // body gives an empty vector, which counts as success.
                    if (callBack) callBack(std::vector<uint8_t>(body.begin(), body.end()));
                } else {
                    T made;
                    if constexpr (kind == Kind::Texture) made = MakeTexture(path, body);
                    else made = MakeArchive(path, body);
                    // Checked even without a callBack, so a caller that passes only failCallBack
                    // still learns of bad content.
                    if (!made) {
                        if (failCallBack) failCallBack();
                    } else if (callBack) {
                        callBack(made);
                    }
                }
            };
            Fetch(path, std::move(onBody), std::move(failCallBack));
        }
    }

private:
    // The callbacks no longer mention T, so one coroutine serves every kind.
    void Fetch(const std::string& path, std::function<void(const std::string&)> onBody,
               std::function<void()> onFail);
    engine::Routine FetchRoutine(std::string path, std::function<void(const std::string&)> onBody,
                                 std::function<void()> onFail);
    // Static, as is MakeArchive, so the body handler in LoadRes can call them without capturing
    // this.
    static std::shared_ptr<engine::TextureAsset> MakeTexture(const std::string& path, const std::string& body);
    static std::shared_ptr<engine::AssetArchive> MakeArchive(const std::string& path, const std::string& body);
};
