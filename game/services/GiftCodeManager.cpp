/*
 * Redeems typed gift codes against a list of records built from two sources: the configured rows
 * give code, reward and text, the save gives only whether and when each was used. Configs must
 * therefore be loaded before the save data, as both Initialize and the data store's starter do.
 * UseGiftCode marks the record, grants the reward and then writes the marks back, with the row id
 * linking a record to its saved entry.
 */
#include "game/services/GiftCodeManager.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/E_EventType.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameSettings.h"
#include "game/framework/JsonMgr.h"
#include "sdk/common/SecretText.h"

namespace {

// Folds only a to z; other bytes, including those of multi-byte UTF-8 characters, pass through
// unchanged and must match exactly.
char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameCode(const std::string& a, const std::string& b) {
    // Equal lengths also keep the index into b within range in the loop.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

// Bytes of white space at `i`, or 0: ASCII white space, the no-break space
// and the ideographic space a Chinese keyboard types.
size_t SpaceAt(const std::string& s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) return 2;
    if (c == 0xE3 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        static_cast<unsigned char>(s[i + 2]) == 0x80)
        return 3;
    return 0;
}

// The mirror of SpaceAt: the length of the white space that ends just before `end`, or 0.
size_t SpaceEndingAt(const std::string& s, size_t end) {
    if (end >= 1) {
        const unsigned char c = static_cast<unsigned char>(s[end - 1]);
        if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    }
    // The exact length matters. In "a b" with end 3, SpaceAt finds the one-byte space at index 1,
    // and accepting that would cut off the "b" as well.
    if (end >= 2 && SpaceAt(s, end - 2) == 2) return 2;
    if (end >= 3 && SpaceAt(s, end - 3) == 3) return 3;
    return 0;
}

GiftCodeConfigData BuiltInRow(int32_t id, std::string code, int32_t diamonds, int32_t cards, std::string text) {
    GiftCodeConfigData row;
    row.id = id;
    row.giftCodeStr = std::move(code);
    row.diamondNum = diamonds;
    row.adCardNum = cards;
    row.description = std::move(text);
    // UseGiftCode refuses inactive rows, so a built-in code has to be active to be redeemable.
    row.isActive = true;
    return row;
}

}  // namespace

// Moves two byte offsets inwards and copies what lies between. An ideographic space, "AB" and a
// plain space make 6 bytes: b goes to 3, e to 5, and the result is "AB". Text of white space alone
// gives an empty string, and white space inside the code stays.
std::string GiftCodeManager::TrimCode(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e) {
        const size_t n = SpaceAt(text, b);
        if (n == 0) break;
        b += n;
    }
    while (e > b) {
        const size_t n = SpaceEndingAt(text, e);
        if (n == 0 || e - n < b) break;
        e -= n;
    }
    return text.substr(b, e - b);
}

void GiftCodeManager::InstallDataStoreStarter() {
    SaveLoadDatas::Instance()->SetGiftCodeManagerStarter([] {
        GiftCodeManager* manager = GiftCodeManager::Instance();
        if (!manager) return;
        manager->LoadGiftCodeConfigs();
        manager->LoadGiftCodeSaveData();
    });
}

void GiftCodeManager::Initialize() {
    LoadGiftCodeConfigs();
    LoadGiftCodeSaveData();
}

void GiftCodeManager::LoadGiftCodeConfigs() {
    JsonLoadResult<std::vector<GiftCodeConfigData>> table =
        JsonMgr::Instance()->TryLoadConfigData<std::vector<GiftCodeConfigData>>("tbgiftcode", JsonType::ObjectMapper);
    // A table that loaded is taken as it is, even without rows; the built-in codes are not added
    // to it.
    if (table.Loaded()) {
        _giftCodeConfigs = std::move(table.value);
        return;
    }
    _giftCodeConfigs.clear();
    engine::Log::Warning("[GiftCodeManager] 未找到兑换码配置文件，使用默认配置");
    GameSettings* settings = GameSettings::Instance();
    // A code left out of the settings file is no code at all.
    const std::string first = settings->GetString("giftCodes.builtInCode1");
    const std::string second = settings->GetString("giftCodes.builtInCode2");
    // The ids 1 and 2 are what a saved redemption is matched by, so changing them would make a
    // used built-in code count as new.
    if (!first.empty()) _giftCodeConfigs.push_back(BuiltInRow(1, first, 100, 5, "新手礼包"));
    if (!second.empty()) _giftCodeConfigs.push_back(BuiltInRow(2, second, 50, 3, "时尚礼包"));
}

// Rebuilds the records from scratch, one for each configured row, which invalidates pointers from
// GetGiftCodeByCode. Without a save, the records keep what FromConfig gave them. A saved id
// without a row gets no record here.
void GiftCodeManager::LoadGiftCodeSaveData() {
    giftCodeData_.clear();
    hasRecords_ = true;
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    const GameSaveData* save = store ? store->gameSaveData() : nullptr;
    for (const GiftCodeConfigData& row : _giftCodeConfigs) {
        GiftCodeRuntimeData record = GiftCodeRuntimeData::FromConfig(row);
        if (save) {
            for (const GiftCodeRuntimeData& saved : save->GiftCodeSave)
                if (saved.id == row.id) {
                    // Only the redemption state is copied, so a reward changed in the table
                    // applies in place of the one stored in the save.
                    record.isUsed = saved.isUsed;
                    record.useTimestamp = saved.useTimestamp;
                    break;
                }
        }
        giftCodeData_.push_back(std::move(record));
    }
}

// The first matching record wins. Only the typed text is trimmed, so a configured code with white
// space around it can never match.
GiftCodeRuntimeData* GiftCodeManager::GetGiftCodeByCode(const std::string& code) {
    if (!hasRecords_) return nullptr;
    const std::string typed = TrimCode(code);
    if (typed.empty()) return nullptr;
    for (GiftCodeRuntimeData& record : giftCodeData_)
        if (SameCode(record.giftCodeStr, typed)) return &record;
    return nullptr;
}

GiftCodeManager::GiftCodeResult GiftCodeManager::UseGiftCode(const std::string& inputCode) {
    if (TrimCode(inputCode).empty()) return GiftCodeResult::Invalid;
    GiftCodeRuntimeData* record = GetGiftCodeByCode(inputCode);
    if (!record) return GiftCodeResult::Invalid;
    // Tested before the used mark, so a code that is both inactive and used reports Inactive.
    if (!record->isActive) return GiftCodeResult::Inactive;
    // Marked before anything else: a second press in the same frame finds it used.
    if (record->isUsed) return GiftCodeResult::AlreadyUsed;
    record->isUsed = true;
    record->useTimestamp = engine::DeviceClock::UtcSeconds();
    // `record` points into giftCodeData_, which a reload clears. The copy keeps the reward and its
    // description usable whatever the update events set off.
    const GiftCodeRuntimeData granted = *record;
    GiveRewards(granted);
    // GiveRewards saves only when it grants ad cards, so a reward of diamonds alone relies on this
    // call to be saved.
    SaveGiftCodeData();
    engine::Log::Info("[GiftCodeManager] 兑换码使用成功: " + SecretText::Mask(TrimCode(inputCode)) +
                      ", 奖励: " + granted.GetRewardDescription());
    return GiftCodeResult::Success;
}

// Amounts of 0 or less are skipped. The ad-card event is raised only when the record carries
// cards, the resource event in every case.
void GiftCodeManager::GiveRewards(const GiftCodeRuntimeData& record) {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    if (record.diamondNum > 0) {
        if (::BaseResource* resource = store->BaseResource()) resource->diamondNum += record.diamondNum;
    }
    if (record.adCardNum > 0) {
        if (::AdData* ad = store->AdData()) ad->adCardNum += record.adCardNum;
        store->SafeSaveAllData();
        EventCenter::Instance()->EventTrigger(E_EventType::E_AdData_Updated);
    }
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
}

void GiftCodeManager::SaveGiftCodeData() {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    if (std::vector<GiftCodeRuntimeData>* list = store->GiftCodeData()) *list = giftCodeData_;
    // Also straight into the save object: when the table could not be read
    // the store keeps the saved gift-code list as it was, and a built-in
    // code redeemed now would otherwise be redeemable again after a restart.
    if (GameSaveData* save = store->gameSaveData()) {
        // Merges by id and leaves other entries alone: with 1 and 7 saved and records 1 and 2,
        // entry 1 is updated, 2 is appended and 7 stays.
        for (const GiftCodeRuntimeData& record : giftCodeData_) {
            bool found = false;
            for (GiftCodeRuntimeData& saved : save->GiftCodeSave)
                if (saved.id == record.id) {
                    saved.isUsed = record.isUsed;
                    saved.useTimestamp = record.useTimestamp;
                    found = true;
                    break;
                }
            if (!found) save->GiftCodeSave.push_back(record);
        }
    }
    store->SaveAllData();
}

// Invalid and Inactive share one text, so the player cannot tell a switched-off code from an
// unknown one. `giftCode` matters only for Success, where null drops the reward from the message.
std::string GiftCodeManager::GetResultMessage(GiftCodeResult result, const GiftCodeRuntimeData* giftCode) const {
    switch (result) {
        case GiftCodeResult::AlreadyUsed: return "兑换码已经使用过了";
        case GiftCodeResult::Invalid:
        case GiftCodeResult::Inactive: return "兑换码错误，请再试";
        case GiftCodeResult::Success:
            return giftCode ? "兑换成功。获得" + giftCode->GetRewardDescription() : "兑换成功";
    }
    // Reached only by a value outside the enumeration.
    return "兑换码错误，请再试";
}
