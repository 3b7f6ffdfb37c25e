// A landscape window: the portrait frame in the middle, and beside it the
// frame's background running on (mirrored at its edges), never plain white
// or black bars: at the first frame after the window turned landscape, after
// a tab switch, after another resize and with a dialog open.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"
#include "engine/render/PlatformServices.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowPresenter.h"
#include "game/framework/UIMgr.h"
#include "game/panels/main/MainScreenFixture.h"
#include "game/panels/menus/TaskPanel.h"

namespace mainscreentest {
namespace {

class LandscapeWindowTest : public MainScreenTest {
protected:
    // The window takes a new size; the screen is the frame inside it, as
    // the window's layout makes it.
    void Resize(int w, int h) {
        W = w, H = h;
        box = engine::Letterbox::Fit(w, h, 1080, 1920);
        engine::PlatformServices::SetScreenSize(box.width, box.height);
        ui.Frames(1);
    }
    void Paint() { presenter.Paint(W, H, box, engine::Color::Black()); }
    uint32_t At(int x, int y) const {
        const SDL_Surface* s = presenter.Pixels();
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFFu;
    }
    // Columns of both bars, sampled down the window.
    std::vector<uint32_t> Bars() const {
        std::vector<uint32_t> px;
        for (int y = 0; y < H; y += 7)
            for (int x : {0, box.x / 3, box.x - 2, box.x - 1, box.x + box.width, box.x + box.width + 1,
                          W - 1 - box.x / 3, W - 1})
                px.push_back(At(x, y));
        return px;
    }
    // The bars show the backdrop: nowhere plain white or black, and beside
    // the right edge the frame's own column (rows where only the background
    // lies at that edge).
    void ExpectBackdropInTheBars(const std::string& when) {
        SCOPED_TRACE(when);
        ASSERT_GT(box.x, 0) << "a landscape window";
        size_t plain = 0;
        for (uint32_t p : Bars())
            if (p == 0xFFFFFFu || p == 0) ++plain;
        EXPECT_EQ(plain, 0u) << "bar pixels plain white or black";
        for (int y : {H / 4, H / 2}) EXPECT_EQ(At(box.x + box.width, y), At(box.x + box.width - 1, y)) << "row " << y;
        if (const char* keep = std::getenv("CC_KEEP_SCREENSHOTS")) {
            std::string name = "landscape-" + when + ".png";
            for (char& c : name)
                if (c == ' ') c = '-';
            EXPECT_EQ(IMG_SavePNG(presenter.Pixels(), (std::filesystem::path(keep) / name).c_str()), 0);
        }
    }

    engine::WindowPresenter presenter{engine::Renderer::Fonts()};
    engine::Letterbox box;
    int W = 0, H = 0;
};

TEST_F(LandscapeWindowTest, TheBarsShowTheBackgroundAfterResizesTabSwitchesAndDialogs) {
    InstallUnlocks();
    OpenScreen();
    Resize(540, 960);
    Paint();
    // 1200 x 700: a frame 394 wide beside bars 403 wide.
    Resize(1200, 700);
    Paint();
    ExpectBackdropInTheBars("first frame");
    ASSERT_TRUE(ui.Click("BottomResource/BottomChoice2")) << ui.last();
    ui.Frames(3);
    Paint();
    ExpectBackdropInTheBars("tab switch");
    Resize(1300, 760);
    Paint();
    ASSERT_TRUE(presenter.LastStats().whole);
    ExpectBackdropInTheBars("second resize");
    const std::vector<uint32_t> before = Bars();
    // A dialog dims the frame; the bars keep the background as it was.
    UIMgr::Instance()->ShowPanel<TaskPanel>(E_UILayer::UpMostTop);
    ui.Frames(3);
    Paint();
    EXPECT_EQ(Bars(), before) << "the dialog stays inside the frame";
    size_t plain = 0;
    for (uint32_t p : Bars())
        if (p == 0xFFFFFFu || p == 0) ++plain;
    EXPECT_EQ(plain, 0u) << "with the dialog open";
}

}  // namespace
}  // namespace mainscreentest
