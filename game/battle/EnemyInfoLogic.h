#pragma once
// EnemyInfoLogic: the chapters of rival companies over the data store's
// rival list. It groups rivals into chapters (ordered by id), tells which
// chapter is the active one and how far the player has come, decides whether
// a rival may be challenged, takes the diamond fee when a challenge starts and
// marks the rival beaten when a challenge is won.
//
// A component without state of its own: every instance reads and writes the
// same data-store records, so any instance gives the same answers.
//
// A chapter number that no rival carries (a gap the content check refuses)
// never holds up the chapter order: the active chapter passes over it.
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

class BaseResource;
class EnemyData;

class EnemyInfoLogic : public engine::Behaviour {
public:
    // The data store's rival list and currencies (null before loading).
    std::vector<EnemyData>* EnemyDatas() const;
    ::BaseResource* BaseResource() const;

    int32_t GetTotalChapters() const;
    // The chapter's rivals by id (ties keep table order); copies of the pointers.
    std::vector<EnemyData*> GetEnemiesForChapter(int32_t chapterId) const;
    EnemyData* GetFirstUndefeatedEnemyInChapter(int32_t chapterId) const;
    EnemyData* GetEnemyById(int32_t enemyId) const;
    // 1-based place in its chapter, clamped to 1..9; 0 for an unknown id.
    int32_t GetEnemyPositionInChapter(int32_t enemyId) const;
    // (defeated, total).
    std::pair<int32_t, int32_t> GetChapterProgress(int32_t chapterId) const;
    int32_t GetCurrentActiveChapter() const;
    std::string GetChapterName(int32_t chapterId) const;

    bool CanChallengeEnemy(int32_t enemyId) const;
    // Takes the fee (truncated to whole diamonds), saves, raises E_BaseResource_Updated.
    bool StartChallenge(int32_t enemyId);
    // A victory marks the rival beaten, saves and raises E_EnemyData_Updated; a defeat changes nothing.
    void CompleteChallenge(int32_t enemyId, bool isVictory);

    // ---- queries nothing in the game calls ----
    int32_t GetEnemiesForChapterCount(int32_t chapterId) const;
    bool IsChapterUnlocked(int32_t chapterId) const;
    bool IsChapterCompleted(int32_t chapterId) const;
    // (cloth type, stock, price, capacity) of garment slot 1..3; zeros otherwise.
    std::tuple<int32_t, double, double, double> GetEnemyClothInfo(int32_t enemyId, int32_t index) const;
};

namespace EnemyDataExtensions {
// Skill1Id, Skill2Id, Skill3Id in that order, keeping the ids above 0.
std::vector<int32_t> GetSkillIds(const EnemyData& enemy);
}  // namespace EnemyDataExtensions
