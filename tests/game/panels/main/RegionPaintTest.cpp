// The window paints only what changed since the last frame. Whatever
// changes (pages, dialogs, moves, colours, texts, turns, fades, time), the
// picture it keeps must be the very picture a whole repaint gives, and a
// frame where nothing changed paints nothing.
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/PlatformServices.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowPresenter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/framework/UIMgr.h"
#include "game/panels/main/MainScreenFixture.h"
#include "game/panels/menus/SettingPanel.h"
#include "game/panels/menus/ShopPanel.h"
#include "game/panels/menus/TaskPanel.h"
#include "game/panels/production/MaterialGearChoosePanel.h"

namespace mainscreentest {
namespace {

constexpr int kW = 1080, kH = 1920;

// The first pixel (x, y) where the presenter's picture and a whole repaint
// differ, as text; empty when they are the same.
std::string Difference(const SDL_Surface* kept, engine::OffscreenTarget& whole) {
    whole.Render(engine::Color::Black());
    const SDL_Surface* w = whole.surface();
    for (int y = 0; y < kH; ++y) {
        const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(kept->pixels) + y * kept->pitch);
        const auto* b = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(w->pixels) + y * w->pitch);
        if (std::memcmp(a, b, kW * 4) == 0) continue;
        for (int x = 0; x < kW; ++x)
            if (a[x] != b[x]) {
                char text[128];
                std::snprintf(text, sizeof text, "x %d y %d: region paint %08x, whole repaint %08x", x, y, a[x], b[x]);
                return text;
            }
    }
    return {};
}

template <class T>
void Show() {
    UIMgr::Instance()->ShowPanel<T>(E_UILayer::UpMostTop);
}

TEST_F(MainScreenTest, RegionRepaintsGiveTheWholeRepaintsPictureAfterRandomChanges) {
    InstallUnlocks();
    OpenScreen();
    engine::WindowPresenter presenter(engine::Renderer::Fonts());
    presenter.CheckKeptDrawing(true);
    engine::OffscreenTarget whole(kW, kH, engine::Renderer::Fonts());
    ASSERT_TRUE(whole.ok());
    const engine::Letterbox box = engine::Letterbox::Fit(kW, kH, kW, kH);
    auto paint = [&] {
        const size_t regions = presenter.Paint(kW, kH, box, engine::Color::Black()).size();
        EXPECT_EQ(presenter.KeptDrawingFault(), "");
        return regions;
    };
    ASSERT_EQ(paint(), 1u);
    EXPECT_TRUE(presenter.LastStats().whole);
    EXPECT_EQ(Difference(presenter.Pixels(), whole), "");

    std::mt19937 rng(20260);
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    const std::vector<std::function<void()>> openings = {
        [&] { ui.Click("BottomResource/BottomChoice" + std::to_string(1 + pick(5))); },
        [] { Show<TaskPanel>(); },
        [] { Show<ShopPanel>(); },
        [] { Show<SettingPanel>(); },
        [] { Show<MaterialGearChoosePanel>(); },
        [] { UIMgr::Instance()->HidePanel<TaskPanel>(); },
        [] { UIMgr::Instance()->HidePanel<ShopPanel>(); },
        [] { UIMgr::Instance()->HidePanel<SettingPanel>(); },
        [] { UIMgr::Instance()->HidePanel<MaterialGearChoosePanel>(); },
    };
    uint64_t painted = 0, partial = 0, idle = 0;
    for (int round = 0; round < 90; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const size_t what = pick(10);
        if (what == 0) {
            openings[pick(openings.size())]();
            ui.Frames(2 + static_cast<int>(pick(20)));
        } else if (what == 1) {
            ui.Wait(0.05f + static_cast<float>(pick(100)) / 50.0f);  // tweens, counters, the clock
        } else {
            // A few changes to what is on screen.
            auto graphics = engine::FindObjectsOfType<engine::Graphic>();
            ASSERT_FALSE(graphics.empty());
            for (size_t n = 1 + pick(3); n-- > 0;) {
                engine::Graphic* g = graphics[pick(graphics.size())];
                engine::RectTransform* rt = g->rectTransform();
                switch (pick(6)) {
                    case 0:
                        rt->SetAnchoredPosition(rt->anchoredPosition() +
                                                engine::Vec2{static_cast<float>(pick(81)) - 40.5f,
                                                             static_cast<float>(pick(61)) - 30.25f});
                        break;
                    case 1: g->SetColor(engine::Color(0.2f + 0.1f * pick(8), 0.5f, 0.9f, 0.3f + 0.1f * pick(8))); break;
                    case 2:
                        if (auto* t = dynamic_cast<engine::TextGraphic*>(g)) t->SetText("改 " + std::to_string(rng() % 100000));
                        else g->SetAlpha(0);
                        break;
                    case 3: rt->SetLocalEulerAngles({0, 0, static_cast<float>(pick(90))}); break;
                    case 4: rt->SetLocalScale({0.5f + 0.25f * pick(4), 0.5f + 0.25f * pick(4), 1}); break;
                    default: g->gameObject()->SetActive(!g->gameObject()->activeSelf()); break;
                }
            }
            ui.Frames(1);
        }
        paint();
        const auto& stats = presenter.LastStats();
        painted += stats.pixels;
        if (!stats.whole && stats.pixels > 0) ++partial;
        ASSERT_EQ(Difference(presenter.Pixels(), whole), "");
        // Painted again at once, with nothing changed in between: nothing to do.
        if (paint() == 0) ++idle;
        ASSERT_EQ(Difference(presenter.Pixels(), whole), "");
    }
    EXPECT_EQ(idle, 90u) << "a frame with no change paints nothing";
    EXPECT_GT(partial, 30u) << "most changes repaint a part of the screen";
    EXPECT_LT(painted, 90ull * kW * kH / 2) << "far less than a whole screen per change";
}

TEST_F(MainScreenTest, InAWideWindowTheBackgroundRunsOnBesideThePortraitFrame) {
    InstallUnlocks();
    OpenScreen();
    engine::WindowPresenter presenter(engine::Renderer::Fonts());
    // A landscape window: the frame keeps its portrait shape in the middle.
    constexpr int W = 1800, H = 1200;
    const engine::Letterbox box = engine::Letterbox::Fit(W, H, kW, kH);
    ASSERT_EQ(box.height, H);
    ASSERT_GT(box.x, 400);
    // The screen is the frame, as the window's layout makes it.
    engine::PlatformServices::SetScreenSize(box.width, box.height);
    ui.Frames(3);
    presenter.Paint(W, H, box, engine::Color::Black());
    const SDL_Surface* s = presenter.Pixels();
    auto at = [&](int x, int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFFu;
    };
    size_t black = 0;
    for (int y = 0; y < H; y += 10)
        for (int x : {0, box.x / 2, box.x - 1, box.x + box.width, W - 1})
            if (at(x, y) == 0) ++black;
    EXPECT_EQ(black, 0u) << "no black bars";
    // Mirrored at the frame's edges: the column beside the edge is the edge's own column.
    for (int y : {300, 600, 900}) {
        EXPECT_EQ(at(box.x - 1, y), at(box.x, y)) << y;
        EXPECT_EQ(at(box.x + box.width, y), at(box.x + box.width - 1, y)) << y;
    }
    // The panels stay inside the frame: the tab bar's white strip does not run on.
    EXPECT_NE(at(box.x - 20, H - 10), at(box.x + 20, H - 10));
    if (const char* keep = std::getenv("CC_KEEP_SCREENSHOTS")) {
        const auto file = std::filesystem::path(keep) / "wide-window.png";
        EXPECT_EQ(IMG_SavePNG(presenter.Pixels(), file.c_str()), 0);
    }
}

}  // namespace
}  // namespace mainscreentest
