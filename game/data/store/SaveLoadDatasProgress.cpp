// Migration and composition of the service, progress and battle areas: ads,
// gift codes, rivals, the battle record, skills, tasks, settings and the
// rebuild; the re-compositions other features ask for.
#include "game/data/store/SaveLoadDatas.h"
#include "game/data/store/StoreSteps.h"

namespace {

// Holds the player's half of the ad data, kept apart from the table's half. UpdateAdSaveData
// writes the same seven fields back, so the two lists have to stay in step.
void TakeSavedAds(AdData& ad, const AdSaveData& save) {
    ad.adCardNum = save.adCardNum;
    ad.adTodayGetNum = save.adTodayGetNum;
    ad.hasAutoMaterial = save.hasAutoMaterial;
    ad.autoMaterialEnabled = save.autoMaterialEnabled;
    ad.productAdBoostStartTimestamp = save.productAdBoostStartTimestamp;
    ad.productAdBoostDuration = save.productAdBoostDuration;
    ad.isProductAdBoostActive = save.isProductAdBoostActive;
}

// What the settings are composed from when the settings table has no row.
SettingConfig FallbackSettingRow() {
    // These are the values a player gets for whatever the save marks as not set: a saved music
    // volume of −1 without a table row gives 0.5, while a saved 0.2 stays 0.2.
    SettingConfig row;
    row.id = 1;
    row.MusicVolume = 0.5f;
    row.SoundVolume = 0.8f;
    row.isShakeOn = true;
    // Must be false, because ComposeRuntimeSettingData joins it with the saved flag by "or"; true
    // here would mark the story as shown for everyone without a table row.
    row.hasShownStory = false;
    return row;
}

}  // namespace

// ---- ads ----

void SaveLoadDatas::ProcessAdDataMigration(AdSaveData&) {}

::AdData SaveLoadDatas::ComposeRuntimeAdData(AdSaveData& save) {
    ::AdData ad;
    // Without the table row these fields keep the defaults of a new AdData, and the player's cards
    // and boost are still taken over below.
    if (_adConfig) {
        const AdConfig& row = *_adConfig;
        ad.id = row.id;
        ad.productAdIntervalTime = row.productAdIntervalTime;
        ad.productAdShowTime = row.productAdShowTime;
        ad.originalProductAdLastTime = row.originalProductAdLastTime;
        ad.originalProductAdEffect = row.originalProductAdEffect;
        ad.originalResearchAdLastTime = row.originalResearchAdLastTime;
        ad.originalResearchAdEffect = row.originalResearchAdEffect;
        ad.designAdReduceTime = row.designAdReduceTime;
        ad.adDailyLimit = row.adDailyLimit;
        ad.adDiamondNum = row.adDiamondNum;
        ad.adGoldTimeNum = row.adGoldTimeNum;
        ad.adResearchTimeNum = row.adResearchTimeNum;
        ad.adResetTime = row.adResetTime;
        ad.AutoMaterualCardNum = row.AutoMaterualCardNum;
    }
    // None of these fields is also set from the table, so limits and rewards follow the table
    // while counts and boost state follow the player.
    TakeSavedAds(ad, save);
    return ad;
}

// ---- gift codes ----

void SaveLoadDatas::ProcessGiftCodeDataMigration(std::vector<GiftCodeRuntimeData>& saveList) {
    // Gift codes use one type for both the save and the game, so the record made from the row can
    // go into the save list as it is.
    storesteps::Migrate(_giftCodeConfigs, saveList,
                        [](const GiftCodeConfigData& row) { return GiftCodeRuntimeData::FromConfig(row); });
}

// Goes through the table and not through the save, so the result has one code per row in table
// order. A saved code whose row is gone does not appear in it.
std::vector<GiftCodeRuntimeData> SaveLoadDatas::ComposeRuntimeGiftCodeData(
    std::vector<GiftCodeRuntimeData>& saveList) {
    // A code's text, rewards and active flag always come from the table;
    // only whether and when it was redeemed comes from the save.
    std::vector<GiftCodeRuntimeData> codes;
    codes.reserve(_giftCodeConfigs.size());
    // Built once before the loop, so that each row needs only a lookup by id.
    const storesteps::IdIndex<GiftCodeRuntimeData> savedById(saveList);
    for (const GiftCodeConfigData& row : _giftCodeConfigs) {
        GiftCodeRuntimeData code = GiftCodeRuntimeData::FromConfig(row);
        // A row with no saved record keeps the redeemed state that FromConfig gave it.
        if (const GiftCodeRuntimeData* saved = savedById.Find(row.id)) {
            code.isUsed = saved->isUsed;
            code.useTimestamp = saved->useTimestamp;
        }
        codes.push_back(std::move(code));
    }
    return codes;
}

// ---- rivals ----

void SaveLoadDatas::ProcessEnemyDataMigration(std::vector<EnemySaveData>& saveList) {
    // Only the id is needed: the rest of a rival comes from the table on each composition, and the
    // defeated flag starts at the record's default.
    storesteps::Migrate(_enemyConfigs, saveList, [](const EnemyConfig& row) {
        EnemySaveData save;
        save.id = row.id;
        return save;
    });
}

// A rival is nearly all table data, so changed names, rewards or strengths in the table reach
// existing saves as well. The save adds one thing, whether the rival is beaten.
std::vector<::EnemyData> SaveLoadDatas::ComposeRuntimeEnemyData(std::vector<EnemySaveData>& saveList) {
    return storesteps::Compose<::EnemyData>(_enemyConfigs, saveList, [](const EnemyConfig& row,
                                                                         const EnemySaveData& save) {
        ::EnemyData enemy;
        enemy.id = row.id;
        enemy.EnemyName = row.EnemyName;
        enemy.ChapterId = row.ChapterId;
        enemy.EnemyTypeNum = row.EnemyTypeNum;
        enemy.RewardDiamond = row.RewardDiamond;
        enemy.RewardStockCard = row.RewardStockCard;
        enemy.RewardBuildCard = row.RewardBuildCard;
        // The runtime record keeps this number as a double, as it does the stock, price and
        // capacity figures below, so the table's values are converted on the way.
        enemy.CallengeDiamondNum = static_cast<double>(row.CallengeDiamondNum);
        enemy.BattleTime = row.BattleTime;
        enemy.EnemyAttackSpeed = row.EnemyAttackSpeed;
        enemy.CriticalRate = row.CriticalRate;
        enemy.CriticalDamage = row.CriticalDamage;
        enemy.MissRate = row.MissRate;
        enemy.VampireRate = row.VampireRate;
        enemy.DamageReduceRate = row.DamageReduceRate;
        enemy.CureReduceRate = row.CureReduceRate;
        enemy.Skill1Id = row.Skill1Id;
        enemy.Skill2Id = row.Skill2Id;
        enemy.Skill3Id = row.Skill3Id;
        enemy.EnemyClothType_1 = row.EnemyClothType_1;
        enemy.EnemyStockNum_1 = static_cast<double>(row.EnemyStockNum_1);
        enemy.EnemyPriceNum_1 = static_cast<double>(row.EnemyPriceNum_1);
        enemy.EnemyCapityNum_1 = static_cast<double>(row.EnemyCapityNum_1);
        enemy.EnemyClothType_2 = row.EnemyClothType_2;
        enemy.EnemyStockNum_2 = static_cast<double>(row.EnemyStockNum_2);
        enemy.EnemyPriceNum_2 = static_cast<double>(row.EnemyPriceNum_2);
        enemy.EnemyCapityNum_2 = static_cast<double>(row.EnemyCapityNum_2);
        enemy.EnemyClothType_3 = row.EnemyClothType_3;
        enemy.EnemyStockNum_3 = static_cast<double>(row.EnemyStockNum_3);
        enemy.EnemyPriceNum_3 = static_cast<double>(row.EnemyPriceNum_3);
        enemy.EnemyCapityNum_3 = static_cast<double>(row.EnemyCapityNum_3);
        enemy.PlayerLineNum = row.PlayerLineNum;
        enemy.ChapterName = row.ChapterName;
        // The one field taken from the save. EnemySaveData is written back with just this and the
        // id, so any other progress kept on a rival would be lost at the next load.
        enemy.IsDefeated = save.IsDefeated;
        return enemy;
    });
}

// ---- battle record ----

void SaveLoadDatas::ProcessPlayerBattleDataMigration(GameSaveData&) {
    // The battle record is always there: a null in the file reads as a
    // default record.
}

::PlayerBattleData SaveLoadDatas::ComposeRuntimePlayerBattleData(PlayerBattleSaveData& save) {
    // Without the table row the figures are 0, but the line-up and the help
    // flag are still the player's.
    ::PlayerBattleData battle = _playerBattleConfig ? ::PlayerBattleData(*_playerBattleConfig) : ::PlayerBattleData();
    // The bonuses are added to a record freshly made from the table, so composing again does not
    // stack them: a table value of 10 with a bonus of 2 gives 12 the first time and 12 the second.
    battle.AttackSpeed += save.attackSpeedBonus;
    battle.CriticalRate += save.criticalRateBonus;
    battle.CriticalDamage += save.criticalDamageBonus;
    battle.MissRate += save.missRateBonus;
    battle.VampireRate += save.vampireRateBonus;
    battle.DamageReduceRate += save.damageReduceRateBonus;
    battle.CureReduceRate += save.cureReduceRateBonus;
    // These two are replaced, not added, as they are the player's own state and have no table
    // value to build on.
    battle.LastFormation = save.LastFormation;
    battle.hasShownBattleHelp = save.hasShownBattleHelp;
    return battle;
}

// Rebuilds the figures from the table and the bonuses in the save object, for use after those
// bonuses change. The line-up and the help flag come from the save object too, so a newer runtime
// value has to be copied there by UpdatePlayerBattleSaveData first.
void SaveLoadDatas::RefreshPlayerBattleData() {
    // Before a save object exists there are no bonuses to compose from, and a record already held
    // stays untouched.
    if (!gameSaveData_) return;
    ::PlayerBattleData fresh = ComposeRuntimePlayerBattleData(gameSaveData_->PlayerBattleSave);
    // Same address: whoever holds the record reads the new figures.
    if (playerBattleData_)
        *playerBattleData_ = std::move(fresh);
    else
        playerBattleData_ = std::move(fresh);
}

// ---- skills ----

std::vector<::SkillData> SaveLoadDatas::ComposeRuntimeSkillData() {
    // Skills hold no player state here: they come from the table alone, in table order, and there
    // is no save list to migrate or write back.
    std::vector<::SkillData> skills;
    skills.reserve(_skillConfigs.size());
    for (const SkillDataTable& row : _skillConfigs) {
        ::SkillData skill;
        skill.id = row.id;
        skill.name = row.name;
        skill.description = row.description;
        // The table stores plain numbers and the cast takes them as they stand, so the table's
        // numbering has to match the enum values. The same goes for the trigger and for the
        // effect's target and type.
        skill.type = static_cast<E_SkillType>(row.type);
        skill.trigger = static_cast<E_TriggerCondition>(row.trigger);
        skill.triggerValue = row.triggerValue;
        skill.duration = row.duration;
        skill.cooldown = row.cooldown;
        // Each row has two effect slots, and an unused one is left out. Both tests must hold for
        // that: type 0 with value 0 is dropped, while type 0 with value 1.5 or type 3 with value 0
        // is kept.
        auto addEffect = [&skill](int32_t target, int32_t type, float value, int32_t isMultiplier) {
            if (type <= 0 && value == 0.0f) return;
            SkillEffect effect;
            effect.target = static_cast<E_EffectTarget>(target);
            effect.effectType = static_cast<E_EffectType>(type);
            effect.value = value;
            effect.isMultiplier = isMultiplier != 0;
            skill.effects.push_back(effect);
        };
        // The slots are added in order, but a skipped first slot makes the second one effects[0].
        // Code that reads the effects must go by the list's size and not by slot number.
        addEffect(row.effect1_target, row.effect1_type, row.effect1_value, row.effect1_isMultiplier);
        addEffect(row.effect2_target, row.effect2_type, row.effect2_value, row.effect2_isMultiplier);
        skills.push_back(std::move(skill));
    }
    return skills;
}

// ---- tasks ----

void SaveLoadDatas::ProcessTaskDataMigration(std::vector<TaskSaveData>& saveList) {
    // The state has to be set here because ComposeRuntimeTaskData takes it from the save: a task
    // new to the player starts at 1.
    storesteps::Migrate(_taskConfigs, saveList, [](const TaskConfig& row) {
        TaskSaveData save;
        save.id = row.id;
        save.getState = 1;
        return save;
    });
}

// Type, goal and reward follow the table; getState is the only part that belongs to the player and
// the only one, besides the id, that is written back.
std::vector<::TaskData> SaveLoadDatas::ComposeRuntimeTaskData(std::vector<TaskSaveData>& saveList) {
    return storesteps::Compose<::TaskData>(_taskConfigs, saveList, [](const TaskConfig& row, const TaskSaveData& save) {
        ::TaskData task;
        task.id = row.id;
        task.taskType = row.taskType;
        task.taskNum = row.taskNum;
        task.rewardNum = row.rewardNum;
        task.getState = save.getState;
        return task;
    });
}

// ---- settings ----

void SaveLoadDatas::ProcessSettingDataMigration(GameSaveData&) {
    // Always there: a null in the file reads as a record with nothing set.
}

::SettingData SaveLoadDatas::ComposeRuntimeSettingData(SettingSaveData& save) {
    // Saved values win over the table's; "not set" (below 0, −1) takes the
    // table's; the story counts as shown when either says so. Without a
    // table row the same rules run against built-in values, so the player's
    // saved settings and story flag survive a broken table.
    const SettingConfig row = _settingConfig ? *_settingConfig : FallbackSettingRow();
    ::SettingData settings;
    // The id follows the table row or the built-in one, not the save; UpdateSettingSaveData later
    // writes it into the save.
    settings.id = row.id;
    // Only a value below 0 counts as not set. A volume of 0 is a real choice and stays 0, so a
    // player who muted the music does not get the table's volume back.
    settings.MusicVolume = save.MusicVolume < 0 ? row.MusicVolume : save.MusicVolume;
    settings.SoundVolume = save.SoundVolume < 0 ? row.SoundVolume : save.SoundVolume;
    // Three states in one number: −1 takes the table's choice, 1 is on, and other values, such as
    // 0, are off.
    settings.isShakeOn = save.isShakeOn == -1 ? row.isShakeOn : save.isShakeOn == 1;
    settings.hasShownStory = row.hasShownStory || save.hasShownStory;
    return settings;
}

// ---- rebuild ----

void SaveLoadDatas::ProcessRebuildDataMigration(GameSaveData&) {
    // Always there: a null in the file reads as a default record.
}

// Stores its result in rebuildData_ itself instead of returning it like the other compositions,
// because the multipliers are worked out on the stored record in a second step.
void SaveLoadDatas::ComposeRuntimeRebuildData(RebuildSaveData& save) {
    ::RebuildData rebuild;
    rebuild.id = save.id;
    rebuild.rebuildCardNum = save.rebuildCardNum;
    rebuild.lastRebuildEnemyId = save.lastRebuildEnemyId;
    for (const RebuildShopProgress& entry : save.ShopProgress)
        rebuild.ShopProgress.try_emplace(entry.TypeId, entry.Level);  // the first entry of a type wins
    // The tables are copied into the record, so it holds its own rows; a table that did not load
    // leaves an empty list there.
    if (rebuildShopConfigs_) rebuild.AllShopConfigs = *rebuildShopConfigs_;
    if (rebuildRewardConfigs_) rebuild.AllRewardConfigs = *rebuildRewardConfigs_;
    // Has to come before UpdateRebuildBuffs, which works on rebuildData_ and would otherwise find
    // nothing or the previous record.
    rebuildData_ = std::move(rebuild);
    UpdateRebuildBuffs();
}

// Derives the four multipliers from the shop levels. They are not saved, so this has to run again
// after a level in ShopProgress changes.
void SaveLoadDatas::UpdateRebuildBuffs() {
    if (!rebuildData_ || !rebuildShopConfigs_) return;
    ::RebuildData& rebuild = *rebuildData_;
    // The position in this array is the shop type less 1: type 1 is gold gain, 2 research speed, 3
    // research limit and 4 battle power. Reordering the entries would hand a buff to the wrong
    // multiplier.
    float* multipliers[4] = {&rebuild.GoldGainMultiplier, &rebuild.ResearchSpeedMultiplier,
                             &rebuild.ResearchLimitMultiplier, &rebuild.BattlePowerMultiplier};
    for (int32_t type = 1; type <= 4; ++type) {
        // A type the player has no entry for counts as level 1, and so does a stored level of 0,
        // so the table's level 1 row supplies the starting buff.
        int32_t level = 1;
        if (auto it = rebuild.ShopProgress.find(type); it != rebuild.ShopProgress.end() && it->second != 0)
            level = it->second;
        // The first row with this type and level wins. With type 2 at level 3, its rebuildBuff
        // goes to multipliers[1], the research speed. Without a matching row the multiplier keeps
        // the value it had.
        for (const RebuildShopConfig& row : *rebuildShopConfigs_)
            if (row.rebuildShopType == type && row.rebuildShopLevel == level) {
                *multipliers[type - 1] = row.rebuildBuff;
                break;
            }
    }
}
