/*
 * Answers each sprite request with an empty result, whatever path is given.
 */
#include "game/framework/EditorResMgr.h"

engine::Sprite EditorResMgr::LoadSprite(const std::string& /*path*/, const std::string& /*spriteName*/) { return {}; }

std::map<std::string, engine::Sprite> EditorResMgr::LoadSprites(const std::string& /*path*/) { return {}; }
