#pragma once
// The benchmark's busy screen: a full background and 30 rows laid out by
// groups, each with ten widgets (panels and icons) and five labels — 300
// widgets and 150 labels, with an event system as every game screen has.
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace busyscreen {

constexpr int kRows = 30, kWidgetsPerRow = 10, kLabelsPerRow = 5;
constexpr int kWidgets = kRows * kWidgetsPerRow, kLabels = kRows * kLabelsPerRow;

// A fresh engine with a headless renderer of that size and the screen on it.
// Returns the labels in tree order.
std::vector<engine::Text*> Build(int width, int height);
// The engine back to nothing.
void TearDown();

// What a label shows for a number: "金币" and the number.
std::string LabelText(int number);

}  // namespace busyscreen
