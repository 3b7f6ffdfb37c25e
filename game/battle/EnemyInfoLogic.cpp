/*
 * Answers questions about rivals and their chapters by scanning the data store's list afresh on
 * each call, so a change to a record shows in the next answer. A challenge passes through three
 * steps: CanChallengeEnemy checks the order and the fee, StartChallenge repeats that check before
 * it deducts, and CompleteChallenge marks the record, which makes the following rival the next one
 * open. Both writing methods save first and raise their event afterwards.
 */
#include "game/battle/EnemyInfoLogic.h"

#include <algorithm>
#include <cmath>

#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/util/TextFormat.h"

std::vector<EnemyData>* EnemyInfoLogic::EnemyDatas() const {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    return store ? store->EnemyData() : nullptr;
}

BaseResource* EnemyInfoLogic::BaseResource() const {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    return store ? store->BaseResource() : nullptr;
}

int32_t EnemyInfoLogic::GetTotalChapters() const {
    const std::vector<EnemyData>* enemies = EnemyDatas();
    if (!enemies || enemies->empty()) return 0;
    // Starts from a real record, so the answer is the highest ChapterId present and not a count of
    // distinct chapters: ids 1, 2 and 5 give 5.
    int32_t highest = (*enemies)[0].ChapterId;
    for (const EnemyData& e : *enemies) highest = std::max(highest, e.ChapterId);
    return highest;
}

// The pointers lead into the store's own vector. Writing through them changes the records, and
// they dangle once that vector reallocates.
std::vector<EnemyData*> EnemyInfoLogic::GetEnemiesForChapter(int32_t chapterId) const {
    std::vector<EnemyData*> list;
    if (std::vector<EnemyData>* enemies = EnemyDatas())
        for (EnemyData& e : *enemies)
            if (e.ChapterId == chapterId) list.push_back(&e);
    // Only the pointers are sorted; the store's list keeps its order. The next rival, the position
    // and the chapter name all depend on this order.
    std::stable_sort(list.begin(), list.end(), [](const EnemyData* a, const EnemyData* b) { return a->id < b->id; });
    return list;
}

EnemyData* EnemyInfoLogic::GetFirstUndefeatedEnemyInChapter(int32_t chapterId) const {
    for (EnemyData* e : GetEnemiesForChapter(chapterId))
        if (!e->IsDefeated) return e;
    // Null covers both a chapter fully beaten and one without rivals.
    return nullptr;
}

EnemyData* EnemyInfoLogic::GetEnemyById(int32_t enemyId) const {
    if (std::vector<EnemyData>* enemies = EnemyDatas())
        for (EnemyData& e : *enemies)
            if (e.id == enemyId) return &e;
    return nullptr;
}

int32_t EnemyInfoLogic::GetEnemyPositionInChapter(int32_t enemyId) const {
    const EnemyData* enemy = GetEnemyById(enemyId);
    if (!enemy) return 0;
    const std::vector<EnemyData*> chapter = GetEnemiesForChapter(enemy->ChapterId);
    // The tenth rival has i = 9, which gives 10 and is clamped to 9, so later rivals share
    // position 9.
    for (size_t i = 0; i < chapter.size(); ++i)
        if (chapter[i]->id == enemyId) return std::clamp(static_cast<int32_t>(i) + 1, 1, 9);
    return 0;
}

std::pair<int32_t, int32_t> EnemyInfoLogic::GetChapterProgress(int32_t chapterId) const {
    int32_t defeated = 0, total = 0;
    if (const std::vector<EnemyData>* enemies = EnemyDatas()) {
        for (const EnemyData& e : *enemies) {
            if (e.ChapterId != chapterId) continue;
            ++total;
            if (e.IsDefeated) ++defeated;
        }
    }
    return {defeated, total};
}

int32_t EnemyInfoLogic::GetCurrentActiveChapter() const {
    const int32_t chapters = GetTotalChapters();
    // With chapter 1 at 3 of 3 and chapter 2 at 1 of 3, the loop returns 2. When every chapter is
    // beaten the last one stays active, and an empty list gives 1.
    for (int32_t c = 1; c <= chapters; ++c) {
        const auto [defeated, total] = GetChapterProgress(c);
        // A chapter without rivals has nothing to fight: the order goes on past it.
        if (defeated < total) return c;
    }
    return chapters > 1 ? chapters : 1;
}

std::string EnemyInfoLogic::GetChapterName(int32_t chapterId) const {
    const std::vector<EnemyData*> chapter = GetEnemiesForChapter(chapterId);
    if (chapter.empty()) return textformat::Fmt("章节 {0}", chapterId);
    return chapter.front()->ChapterName;
}

bool EnemyInfoLogic::CanChallengeEnemy(int32_t enemyId) const {
    const EnemyData* enemy = GetEnemyById(enemyId);
    if (!enemy) return false;
    // Rivals fall strictly in id order: with 11 beaten and 12 and 13 open, only 12 passes. A rival
    // already beaten is refused here too, as it is never the next one.
    const EnemyData* next = GetFirstUndefeatedEnemyInChapter(enemy->ChapterId);
    if (!next || next->id != enemyId) return false;
    const ::BaseResource* resources = BaseResource();
    if (!resources) return false;
    // The fee is compared with its fraction, so 2.5 needs 3 diamonds in hand although 2 are taken.
    // The balance therefore cannot drop below 0.
    return enemy->CallengeDiamondNum <= static_cast<double>(resources->diamondNum);
}

bool EnemyInfoLogic::StartChallenge(int32_t enemyId) {
    // Success here proves that the rival and the currency record exist, which is why the pointers
    // below are used without a null test.
    if (!CanChallengeEnemy(enemyId)) return false;
    const EnemyData* enemy = GetEnemyById(enemyId);
    ::BaseResource* resources = BaseResource();
    // The fee is taken in whole diamonds, the fraction dropped (2.5 costs 2);
    // a fee below 0 (a table fault) costs nothing rather than paying out.
    const double fee = std::trunc(enemy->CallengeDiamondNum);
    if (fee > 0.0) resources->diamondNum -= static_cast<int32_t>(fee);
    SaveLoadDatas::Instance()->SaveBaseResource();
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    return true;
}

void EnemyInfoLogic::CompleteChallenge(int32_t enemyId, bool isVictory) {
    EnemyData* enemy = GetEnemyById(enemyId);
    if (!enemy || !isVictory) return;
    enemy->IsDefeated = true;
    SaveLoadDatas::Instance()->SaveEnemyData();
    EventCenter::Instance()->EventTrigger(E_EventType::E_EnemyData_Updated);
}

int32_t EnemyInfoLogic::GetEnemiesForChapterCount(int32_t chapterId) const { return GetChapterProgress(chapterId).second; }

bool EnemyInfoLogic::IsChapterUnlocked(int32_t chapterId) const {
    if (chapterId == 1) return true;
    const auto [defeated, total] = GetChapterProgress(chapterId - 1);
    // A preceding chapter without rivals counts as 0 of 0 and passes, so a gap does not lock what
    // follows. IsChapterCompleted differs by requiring at least one rival.
    return defeated >= total;
}

bool EnemyInfoLogic::IsChapterCompleted(int32_t chapterId) const {
    const auto [defeated, total] = GetChapterProgress(chapterId);
    return total >= 1 && defeated >= total;
}

std::tuple<int32_t, double, double, double> EnemyInfoLogic::GetEnemyClothInfo(int32_t enemyId, int32_t index) const {
    const EnemyData* e = GetEnemyById(enemyId);
    if (!e) return {0, 0.0, 0.0, 0.0};
    switch (index) {
        case 1: return {e->EnemyClothType_1, e->EnemyStockNum_1, e->EnemyPriceNum_1, e->EnemyCapityNum_1};
        case 2: return {e->EnemyClothType_2, e->EnemyStockNum_2, e->EnemyPriceNum_2, e->EnemyCapityNum_2};
        case 3: return {e->EnemyClothType_3, e->EnemyStockNum_3, e->EnemyPriceNum_3, e->EnemyCapityNum_3};
        default: return {0, 0.0, 0.0, 0.0};
    }
}

std::vector<int32_t> EnemyDataExtensions::GetSkillIds(const EnemyData& enemy) {
    std::vector<int32_t> ids;
    for (int32_t id : {enemy.Skill1Id, enemy.Skill2Id, enemy.Skill3Id})
        if (id > 0) ids.push_back(id);
    return ids;
}
