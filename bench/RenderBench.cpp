// One frame of a busy screen drawn with the software renderer: layout of
// every group, then 300 widgets and 150 labels. With the text cache warm the
// labels are only copied; without, every label is rasterised again each
// frame (the cost of a screen whose numbers all change at once).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

constexpr int kRows = 30, kWidgetsPerRow = 10, kLabelsPerRow = 5;

// A small picture with soft edges, as the panels' icons are.
std::string IconPng() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            int edge = std::min(std::min(x, 63 - x), std::min(y, 63 - y));
            uint32_t a = edge >= 8 ? 255u : static_cast<uint32_t>(edge * 32);
            px[y * (s->pitch / 4) + x] = (a << 24) | 0x00E0A040u;
        }
    auto path = std::filesystem::temp_directory_path() / "cc-render-bench-icon.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// The screen: a full background, then rows laid out by groups, each with
// ten widgets (panels and icons) and five labels.
void BuildScreen(int width, int height) {
    engine::Engine::Shutdown();
    engine::Application::SetHeadless(true);
    engine::RendererOptions opt;
    opt.width = width;
    opt.height = height;
    engine::Renderer::StartHeadless(opt);
    engine::ImageLibrary::Register("BenchIcon", IconPng());

    engine::GameObject* root = engine::CreateUiObject("Canvas", nullptr);
    root->AddComponent<engine::Canvas>();
    auto* background = engine::CreateUiObject("Background", root);
    auto* bgRect = static_cast<engine::RectTransform*>(background->transform());
    bgRect->SetAnchorMin({0, 0});
    bgRect->SetAnchorMax({1, 1});
    bgRect->SetSizeDelta({0, 0});
    background->AddComponent<engine::Image>()->SetColor(engine::Color(0.95f, 0.93f, 0.88f));

    auto* list = engine::CreateUiObject("List", root);
    auto* listRect = static_cast<engine::RectTransform*>(list->transform());
    listRect->SetAnchorMin({0, 0});
    listRect->SetAnchorMax({1, 1});
    listRect->SetSizeDelta({0, 0});
    auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(4);
    column->SetPadding({20, 20, 20, 20});
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(true);

    for (int r = 0; r < kRows; ++r) {
        auto* row = engine::CreateUiObject("Row" + std::to_string(r), list);
        auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
        group->SetSpacing(6);
        group->SetChildControlWidth(true);
        group->SetChildControlHeight(true);
        for (int i = 0; i < kWidgetsPerRow; ++i) {
            auto* w = engine::CreateUiObject("Widget" + std::to_string(i), row);
            auto* img = w->AddComponent<engine::Image>();
            if (i % 2 == 0) {
                img->SetColor(engine::Color(0.3f + 0.05f * i, 0.5f, 0.7f, i % 4 == 0 ? 0.8f : 1.0f));
            } else {
                img->SetSprite(engine::Sprite("BenchIcon"));
            }
            if (i < kLabelsPerRow) {
                auto* label = engine::CreateUiObject("Label", w);
                auto* lr = static_cast<engine::RectTransform*>(label->transform());
                lr->SetAnchorMin({0, 0});
                lr->SetAnchorMax({1, 1});
                lr->SetSizeDelta({0, 0});
                auto* text = label->AddComponent<engine::Text>();
                text->SetText("金币" + std::to_string(1000 + r * 10 + i));
                text->SetFontSize(20);
                text->SetColor(engine::Color(0.1f, 0.1f, 0.1f));
                text->SetAlignment(engine::TextAnchor::MiddleCenter);
            }
        }
    }
}

void Frame(benchmark::State& state, int width, int height, bool cachedText) {
    BuildScreen(width, height);
    engine::OffscreenTarget off(width, height, engine::Renderer::Fonts());
    off.Render(engine::Color::Black());  // warm: pictures decoded, first layout done
    const uint64_t missesBefore = off.target().texts().Misses();
    for (auto _ : state) {
        if (!cachedText) off.target().texts().Clear();
        off.Render(engine::Color::Black());
        benchmark::DoNotOptimize(off.PixelAt(width / 2, height / 2));
    }
    state.counters["ms_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["labels"] = kRows * kLabelsPerRow;
    state.counters["texts_drawn_anew"] = benchmark::Counter(
        static_cast<double>(off.target().texts().Misses() - missesBefore), benchmark::Counter::kAvgIterations);
    state.counters["widgets"] = kRows * kWidgetsPerRow;
    engine::Engine::Shutdown();
    engine::ImageLibrary::Clear();
}

void BM_RenderFrame1080x1920_CachedText(benchmark::State& s) { Frame(s, 1080, 1920, true); }
void BM_RenderFrame1080x1920_UncachedText(benchmark::State& s) { Frame(s, 1080, 1920, false); }
void BM_RenderFrame720x1280_CachedText(benchmark::State& s) { Frame(s, 720, 1280, true); }

}  // namespace

// With --benchmark_repetitions, "min" is the run least disturbed by other
// work on the machine.
double Fastest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_RenderFrame1080x1920_CachedText)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_RenderFrame1080x1920_UncachedText)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_RenderFrame720x1280_CachedText)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
