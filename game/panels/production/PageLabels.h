#pragma once
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

// Writing the texts of the economy pages' composed controls.
namespace pagelabels {

// The first text label at or below the object (a button's caption).
void SetFirstLabel(engine::GameObject* go, const std::string& text);
// The text label of a direct child by name (the guide boxes' parts).
void SetChildText(engine::GameObject* parent, std::string_view child, const std::string& text);
void ShowChild(engine::GameObject* parent, std::string_view child, bool shown);

}  // namespace pagelabels
