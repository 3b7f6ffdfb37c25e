/*
 * Binds UI component classes to the names under which the type registry finds them, one call per
 * class.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// A new component needs its include above and a line here before a template can name it. The
// string is a literal the compiler does not compare with the class, so a typo builds without
// complaint; if a class is renamed, keeping its string leaves existing templates working.
void RegisterUiComponents() {
    // A transform rather than an added behaviour: EnsureRectTransform puts it in place of the
    // object's plain one.
    TypeRegistry::Register<RectTransform>("RectTransform");
    TypeRegistry::Register<Canvas>("Canvas");
    TypeRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    TypeRegistry::Register<CanvasGroup>("CanvasGroup");
    TypeRegistry::Register<RectMask2D>("RectMask2D");
    TypeRegistry::Register<Image>("Image");
    TypeRegistry::Register<RawImage>("RawImage");
    TypeRegistry::Register<Text>("Text");
    TypeRegistry::Register<RichText>("RichText");
    TypeRegistry::Register<Button>("Button");
    TypeRegistry::Register<Toggle>("Toggle");
    // Registered on its own because toggles refer to a group through their "group" field instead
    // of containing one.
    TypeRegistry::Register<ToggleGroup>("ToggleGroup");
    TypeRegistry::Register<Slider>("Slider");
    TypeRegistry::Register<Scrollbar>("Scrollbar");
    TypeRegistry::Register<ScrollRect>("ScrollRect");
    TypeRegistry::Register<InputField>("InputField");
    TypeRegistry::Register<Dropdown>("Dropdown");
    TypeRegistry::Register<EventTrigger>("EventTrigger");
    TypeRegistry::Register<EventSystem>("EventSystem");
    TypeRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    TypeRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    TypeRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    TypeRegistry::Register<LayoutElement>("LayoutElement");
}

}  // namespace engine
