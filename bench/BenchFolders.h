#pragma once
// What several benchmark cases set up the same way: a data folder of their
// own, removed with the object, and a sales page that draws nothing for the
// sales logic to report to.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Component.h"
#include "game/company/ISellDisplay.h"

namespace benchgame {

// A fresh folder under the temporary directory, named after the case and
// the process, removed at the end.
struct TempFolder {
    std::filesystem::path path;
    explicit TempFolder(const std::string& name) {
        path = std::filesystem::temp_directory_path() / ("cc-" + name + "-" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

// A sales page that draws nothing: it keeps the truck's place and adds up
// the money the sales would have shown.
class SilentSalesPage : public engine::Behaviour, public ISellDisplay {
public:
    float GetCarPosX() const override { return x; }
    float GetCarPosY() const override { return 0.0f; }
    void SetCarPosX(float v) override { x = v; }
    void SetCarNumText(const std::string&) override {}
    void StartCarShake() override {}
    void StopCarShake() override {}
    void UpdateCarShakeBasePosition(float, float) override {}
    void PlayMoneyAnimation(float amount) override { shown += amount; }
    void ShowTextTips(const std::string&, float) override {}
    float x = 0.0f;
    double shown = 0;
};

}  // namespace benchgame
