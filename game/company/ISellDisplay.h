#pragma once
#include <string>

// What the sales logic shows on the sales page: the truck picture with its
// amount label and shake, the flying-coin gain display, and the floating
// red message. The sales page implements it (and adds the shake effect to
// its truck picture); tests put a recording one on the logic's object.
class ISellDisplay {
public:
    virtual ~ISellDisplay() = default;

    // The truck picture's position in UI units.
    virtual float GetCarPosX() const = 0;
    virtual float GetCarPosY() const = 0;
    // Moves the truck along x; its height stays.
    virtual void SetCarPosX(float x) = 0;
    // The amount label on the truck.
    virtual void SetCarNumText(const std::string& text) = 0;

    // The truck's shake effect.
    virtual void StartCarShake() = 0;
    virtual void StopCarShake() = 0;
    virtual void UpdateCarShakeBasePosition(float x, float y) = 0;

    // The sales page's gain display after a sale step.
    virtual void PlayMoneyAnimation(float moneyAmount) = 0;
    // The floating red message, shown for `duration` seconds.
    virtual void ShowTextTips(const std::string& message, float duration) = 0;
};
