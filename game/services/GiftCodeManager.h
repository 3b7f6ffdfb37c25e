#pragma once
// Gift codes: the player types one in the settings panel and receives
// diamonds and ad cards. The manager holds the known codes with their
// rewards and redemption state, redeems a typed code at most once per save,
// grants the reward and saves at once. The codes come from the table
// "tbgiftcode"; when it cannot be read two built-in codes stand in, their
// code strings taken from the settings file.
//
// A typed code matches after surrounding white space is removed, with ASCII
// letters compared in either case; it is never written to the log whole.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/config/EconomyConfigs.h"
#include "game/data/runtime/GiftCodeRuntimeData.h"
#include "game/framework/SingletonAutoMono.h"

class GiftCodeManager : public SingletonAutoMono<GiftCodeManager> {
public:
    enum class GiftCodeResult : int32_t { Success = 0, Invalid = 1, AlreadyUsed = 2, Inactive = 3 };

    void LoadGiftCodeConfigs();
    void LoadGiftCodeSaveData();
    void Initialize();

    GiftCodeResult UseGiftCode(const std::string& inputCode);
    // The record the text matches, or null (also before the records exist).
    GiftCodeRuntimeData* GetGiftCodeByCode(const std::string& code);
    std::string GetResultMessage(GiftCodeResult result, const GiftCodeRuntimeData* giftCode) const;

    void GiveRewards(const GiftCodeRuntimeData& record);
    void SaveGiftCodeData();

    // Tells the data store to fill the manager at the end of each load.
    static void InstallDataStoreStarter();
    // The text as it is compared: surrounding white space removed.
    static std::string TrimCode(const std::string& text);

    const std::vector<GiftCodeConfigData>& Configs() const { return _giftCodeConfigs; }
    std::vector<GiftCodeRuntimeData>* GiftCodeData() { return hasRecords_ ? &giftCodeData_ : nullptr; }

private:
    std::vector<GiftCodeConfigData> _giftCodeConfigs;
    std::vector<GiftCodeRuntimeData> giftCodeData_;
    bool hasRecords_ = false;
};
