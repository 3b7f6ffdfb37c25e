/*
 * Stands in for the sales page: setters store their latest value, while money gains and tips pile
 * up in lists for a test to inspect. The car position written by the sales logic is what it reads
 * back through the getter.
 */
#pragma once
// A sales-page stand-in that records what the sales logic shows.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/company/ISellDisplay.h"

namespace companytest {

class FakeSellDisplay : public engine::Behaviour, public ISellDisplay {
public:
    float carX = 100.0f;
    // No override writes this, so it stays at 40 unless a test sets the field itself.
    float carY = 40.0f;
    std::string carText;
    int textWrites = 0;
    bool shaking = false;
    float shakeBaseX = 0.0f;
    std::vector<float> moneyAnimations;
    std::vector<std::string> tips;
    std::function<void(float)> onMoney;  // a probe of each gain shown

    float GetCarPosX() const override { return carX; }
    float GetCarPosY() const override { return carY; }
    void SetCarPosX(float x) override { carX = x; }
    void SetCarNumText(const std::string& text) override {
        carText = text;
        ++textWrites;
    }
    void StartCarShake() override { shaking = true; }
    void StopCarShake() override { shaking = false; }
    void UpdateCarShakeBasePosition(float x, float /*y*/) override { shakeBaseX = x; }
    void PlayMoneyAnimation(float moneyAmount) override {
        moneyAnimations.push_back(moneyAmount);
        // The gain is already in the list when the probe runs; the check is needed because calling
        // an empty std::function throws.
        if (onMoney) onMoney(moneyAmount);
    }
    void ShowTextTips(const std::string& message, float duration) override {
        // The duration is cut to whole seconds, so "x" shown for 2.9 is kept as "x/2".
        tips.push_back(message + "/" + std::to_string(static_cast<int>(duration)));
    }
};

}  // namespace companytest
