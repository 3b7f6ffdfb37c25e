#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/ui/Sprite.h"
#include "game/framework/BaseManager.h"

// Loads art straight from the authoring folder while the game runs inside
// its editor. A shipped build has no such folder: every operation answers
// with nothing.
class EditorResMgr : public BaseManager<EditorResMgr> {
public:
    const std::string rootPath = "Assets/Editor/ArtRes/";

    template <class T>
    std::shared_ptr<T> LoadEditorRes(const std::string& /*path*/) {
        return nullptr;
    }
    // An empty sprite.
    engine::Sprite LoadSprite(const std::string& path, const std::string& spriteName);
    // Sprite name → sprite; empty.
    std::map<std::string, engine::Sprite> LoadSprites(const std::string& path);

private:
    friend class BaseManager<EditorResMgr>;
    EditorResMgr() = default;
};
