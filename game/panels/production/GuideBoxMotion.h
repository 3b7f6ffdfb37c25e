#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

// The guide boxes of the production and sales pages share their motion: they
// slide in from 1.2 screen widths to the left (0.4 s, OutBack 1.2) and leave
// with the "pk" sound, 30 units to the right and then 1.3 screen widths off
// to the right (0.05 s InQuad, 0.2 s InBack 1.8). Their complete button
// breathes (1 to 1.2 in 0.8 s, InOutSine).
namespace guidebox {

// A direct child of the box by name, or null.
engine::GameObject* Child(engine::GameObject* box, std::string_view name);

void SlideIn(engine::GameObject* box);
// `onComplete` runs when the box is out (at once, without sound, for a box
// without a rect transform).
void SlideOut(engine::GameObject* box, std::function<void()> onComplete);

void StartBreathing(engine::GameObject* button);
void StopBreathing(engine::GameObject* button);

// The complete button of a pressed box: it takes no more presses, stops
// breathing and gives the upgrade click.
void DisarmButton(engine::GameObject* box);

// Fills a box that only introduces a page (its title, description and
// reward, no progress) and arms its breathing complete button for one press:
// the box then slides out (a leaving box takes no tap), is destroyed, and
// `onGone` runs.
void OfferIntroduction(engine::GameObject* box, const std::string& title, const std::string& description,
                       const std::string& reward,
                       std::function<void()> onGone);

// The screen width in canvas units.
float ScreenWidth();

}  // namespace guidebox
