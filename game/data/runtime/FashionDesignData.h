#pragma once
#include <cstdint>
#include <string>

// One clothing design (style) of a garment with its design run: a
// "tbfashiondesign" row and its saved state.
class FashionDesignData {
public:
    // The most diamonds a player can stake on one attempt.
    static constexpr int32_t MaxDesignDiamond = 200;

    // From the row.
    int32_t id = 0;
    int32_t FashionTypeId = 0;  // kept, read by nothing
    int32_t FashionId = 0;      // garment index 1..12
    int32_t DesignIndex = 0;    // a higher index replaces a lower one in the shop
    std::string clothType;
    std::string clothName;
    int32_t baseClothPrice = 0;
    float originalDesignTime = 0;  // seconds
    float designStartChance = 0;
    int32_t unlockPeopleNum = 0;
    float failChanceAdd = 0;
    float designNumBuffA = 0;
    float designDiamondBuffA = 0;
    float designNumBuffB = 0;
    float designDiamondBuffB = 0;

    // Saved.
    bool unlockState = false;
    int32_t failureCount = 0;
    int32_t designDiamondNum = 0;  // the stake, 0..200
    bool isDesigning = false;
    bool isCompleted = false;
    int64_t designStartTimeStamp = 0;  // UTC Unix seconds
    double designTotalDuration = 0;
    double designRemainTime = 0;

    // Runtime, computed by the design logic for the current stake and staff.
    double designTime = 0;
    float designChance = 0;

    // Unit price once unlocked (0 for a FashionId outside 1..12).
    float clothPrice() const;
    // The garment's design-chance factor (0 for a FashionId outside 1..12).
    float chanceAddBuff() const;
    // Design time before staff and stake: the garment's time factor (garment
    // 1's for any FashionId outside 2..12) × policy 2 × originalDesignTime.
    float baseDesignTime() const;

    void StartDesign(double seconds);
    void CompleteDesign();
    void CleanupDesign();
    // Ignored during a run; otherwise the stake moves by delta within 0..200.
    void AdjustDiamondNum(int32_t delta);
    bool CanClaimResult() const { return isDesigning && isCompleted; }
    // 0..1; a run without a length reads as finished.
    float GetProgress() const;
    bool CanStartDesign(int32_t headcount, int32_t diamonds) const;
    // Why a run cannot start, first reason first; empty when it can.
    std::string GetStartDesignFailReason(int32_t headcount, int32_t diamonds) const;
};
