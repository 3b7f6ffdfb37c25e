#pragma once

namespace engine {

// Registers every UI component class in the type registry under its class
// name, so templates can name them: RectTransform, Canvas, GraphicRaycaster,
// CanvasGroup, RectMask2D, Image, RawImage, Text, RichText, Button, Toggle,
// ToggleGroup, Slider, Scrollbar, ScrollRect, InputField, Dropdown,
// EventTrigger, EventSystem, VerticalLayoutGroup, HorizontalLayoutGroup,
// GridLayoutGroup, ContentSizeFitter, LayoutElement.
void RegisterUiComponents();

}  // namespace engine
