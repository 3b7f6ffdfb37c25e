/*
 * Builds one fixed, heavy UI tree for the frame benchmarks and hands back its labels so that a
 * case can change their texts. Build starts from an engine it has shut down, registers the icon
 * picture, then nests canvas, column, rows, widgets and labels. The groups do the sizing, so the
 * first layout happens when the caller steps the engine. TearDown ends the engine and also empties
 * the image library that Build added to.
 */
#include "BusyScreen.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace busyscreen {
namespace {

// A small picture with soft edges, as the panels' icons are.
std::string IconPng() {
    // ARGB8888 fixes the layout within each 32-bit pixel, alpha in the top byte, which the shift
    // below relies on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Distance to the nearest border gives the alpha: 0 on the outermost pixels, 32 one
            // pixel in, 224 at seven, and 255 from eight inwards.
            int edge = std::min(std::min(x, 63 - x), std::min(y, 63 - y));
            uint32_t a = edge >= 8 ? 255u : static_cast<uint32_t>(edge * 32);
            // The pitch is in bytes and may include padding, so it is divided by four to step over
            // whole rows of pixels.
            px[y * (s->pitch / 4) + x] = (a << 24) | 0x00E0A040u;
        }
    // IMG_SavePNG writes to a file, so the encoded bytes go through a temporary one that is read
    // back and removed.
    auto path = std::filesystem::temp_directory_path() / "cc-busy-screen-icon.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// The cast is unchecked: it holds only for objects whose transform is a RectTransform, as those
// from CreateUiObject are here.
engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

// Anchors on the parent's opposite corners with no extra size make the rectangle follow the
// parent's.
void Stretch(engine::GameObject* go) {
    Rect(go)->SetAnchorMin({0, 0});
    Rect(go)->SetAnchorMax({1, 1});
    Rect(go)->SetSizeDelta({0, 0});
}

}  // namespace

std::string LabelText(int number) { return "金币" + std::to_string(number); }

std::vector<engine::Text*> Build(int width, int height) {
    engine::Engine::Shutdown();
    engine::Application::SetHeadless(true);
    engine::RendererOptions opt;
    opt.width = width;
    opt.height = height;
    engine::Renderer::StartHeadless(opt);
    // Registered under the name that the odd widgets' sprites ask for below.
    engine::ImageLibrary::Register("BenchIcon", IconPng());

    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* root = engine::CreateUiObject("Canvas", nullptr);
    root->AddComponent<engine::Canvas>();
    auto* background = engine::CreateUiObject("Background", root);
    Stretch(background);
    background->AddComponent<engine::Image>()->SetColor(engine::Color(0.95f, 0.93f, 0.88f));

    auto* list = engine::CreateUiObject("List", root);
    Stretch(list);
    auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(4);
    column->SetPadding({20, 20, 20, 20});
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(true);

    std::vector<engine::Text*> labels;
    for (int r = 0; r < kRows; ++r) {
        auto* row = engine::CreateUiObject("Row" + std::to_string(r), list);
        auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
        group->SetSpacing(6);
        group->SetChildControlWidth(true);
        group->SetChildControlHeight(true);
        for (int i = 0; i < kWidgetsPerRow; ++i) {
            auto* w = engine::CreateUiObject("Widget" + std::to_string(i), row);
            auto* img = w->AddComponent<engine::Image>();
            // Even widgets are plain panels, translucent at 0, 4 and 8 and opaque at 2 and 6; odd
            // ones show the icon. With labels on the first five, three sit on panels and two on
            // icons.
            if (i % 2 == 0) {
                img->SetColor(engine::Color(0.3f + 0.05f * i, 0.5f, 0.7f, i % 4 == 0 ? 0.8f : 1.0f));
            } else {
                img->SetSprite(engine::Sprite("BenchIcon"));
            }
            if (i < kLabelsPerRow) {
                auto* label = engine::CreateUiObject("Label", w);
                Stretch(label);
                auto* text = label->AddComponent<engine::Text>();
                // Row 2, widget 3 reads 1023, and the last label 1294, so the starting texts all
                // differ yet have the same length.
                text->SetText(LabelText(1000 + r * 10 + i));
                text->SetFontSize(20);
                text->SetColor(engine::Color(0.1f, 0.1f, 0.1f));
                text->SetAlignment(engine::TextAnchor::MiddleCenter);
                labels.push_back(text);
            }
        }
    }
    return labels;
}

void TearDown() {
    engine::Engine::Shutdown();
    engine::ImageLibrary::Clear();
}

}  // namespace busyscreen
