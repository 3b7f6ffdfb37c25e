// The throws of both sides: each line's cadence with its first delay, the
// pooled garments in flight, and the landing, where alone damage is dealt.
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleEffectData.h"
#include "game/battle/BattleLogic.h"
#include "game/framework/PoolData.h"
#include "game/framework/PoolMgr.h"
#include "game/panels/battle/EnemyBattlePanel.h"

namespace {

// Taken from BattleLogic, so the flight on screen and the battle's own reckoning use one number.
constexpr float kFlightTime = BattleLogic::PROJECTILE_FLIGHT_TIME;
// How far, to either side, a bend of the flight path may lie from its end point.
constexpr float kSpread = 40.0f;
// A switch (above 0 means it spins), then the slowest and fastest turn in degrees per second.
// ProjectileMovement reads them by position.
const std::vector<float> kEnemySpin{1, 90, 180};
const std::vector<float> kPlayerSpin{1, 270, 450};

// Names one line of one side, such as "Enemy_2". The first delays and the last throw times share
// these keys, and ClearThrowTimesForTarget relies on the prefixes.
std::string Key(bool isEnemy, int32_t slot) { return (isEnemy ? "Enemy_" : "Player_") + std::to_string(slot); }

// The pool's name for a garment. CanThrow and ThrowProjectile must build the same one, or the
// check would look at another pool.
std::string BulletPath(bool isEnemy, int32_t clothType) {
    return (isEnemy ? "Prefabs/Bullet/EnemyBullet_" : "Prefabs/Bullet/Bullet_") + std::to_string(clothType);
}

}  // namespace

// Gives every line of both sides a random first delay of 0.3 to 0.7 seconds, so they do not all
// throw in one frame. Without a current enemy the table stays empty, and HandleSide takes a
// missing entry as no delay.
void EnemyBattlePanel::InitializeThrowTimeOffsets() {
    throwTimeOffsets.clear();
    if (!currentEnemy) return;
    for (int32_t i = 0; i < currentEnemy->EnemyTypeNum; ++i) throwTimeOffsets[Key(true, i)] = screenRandom.Range(0.3f, 0.7f);
    for (size_t i = 0; i < selectedProductLines.size(); ++i)
        throwTimeOffsets[Key(false, static_cast<int32_t>(i))] = screenRandom.Range(0.3f, 0.7f);
}

void EnemyBattlePanel::HandleProjectiles() {
    if (!battleLogic) return;
    HandleSide(true);
    HandleSide(false);
}

// Goes through one side's lines and throws for those whose interval has passed. Called once per
// update for each side; the caller has already checked battleLogic.
void EnemyBattlePanel::HandleSide(bool isEnemy) {
    const double now = engine::Time::TotalTime();
    const int32_t count = isEnemy ? battleLogic->GetEnemyTypeNum() : battleLogic->GetPlayerProductLineCount();
    for (int32_t i = 0; i < count; ++i) {
        if (battleLogic->IsProductLineDisabled(i, isEnemy)) continue;
        // The speed modifier belongs to the whole side, so at zero or below the remaining lines
        // are skipped too.
        if ((isEnemy ? battleLogic->enemyAttackSpeedModifier : battleLogic->playerAttackSpeedModifier) <= 0.0f) return;
        const int32_t c = isEnemy ? battleLogic->GetEnemyClothType(i) : battleLogic->GetPlayerClothType(i);
        if (c < 1) continue;
        const float interval = battleLogic->CalculateThrowInterval(isEnemy);
        // "Never" means never, not once.
        if (interval == BattleLogic::NeverInterval || !std::isfinite(interval)) continue;
        const std::string key = Key(isEnemy, i);
        auto offset = throwTimeOffsets.find(key);
        const double delay = offset == throwTimeOffsets.end() ? 0.0 : static_cast<double>(offset->second);
        auto last = lastThrowTimes.find(key);
        // A line seen for the first time gets a made-up last throw, so that just its delay
        // remains. At time 10 with interval 2 and delay 0.5 it is 8.5, and the first throw comes
        // at 10.5.
        if (last == lastThrowTimes.end())
            last = lastThrowTimes.emplace(key, now - static_cast<double>(interval) + delay).first;
        if (now - last->second < static_cast<double>(interval)) continue;
        // Every garment in the air has its own object: with the pool at its
        // limit the throw waits for the next frame instead of taking over one
        // that is still flying.
        if (!CanThrow(c, isEnemy)) continue;
        // Stamped only once a throw is possible, so a line held up by a full pool throws as soon
        // as there is room rather than waiting another interval.
        last->second = now;
        ThrowProjectile(c, isEnemy, isEnemy ? kEnemySpin : kPlayerSpin);
    }
}

// A pool that does not exist yet counts as having room. Otherwise there must be a spare object, or
// the pool must still be allowed to create one.
bool EnemyBattlePanel::CanThrow(int32_t clothType, bool isEnemy) {
    PoolData* pool = PoolMgr::Instance()->FindPool(BulletPath(isEnemy, clothType));
    return !pool || pool->Count() > 0 || pool->NeedCreate();
}

// Takes a garment from the pool, places it on the thrower's picture and starts its flight. The
// flight reads its start from the transform, so the position must be set before the routine
// begins.
void EnemyBattlePanel::ThrowProjectile(int32_t clothType, bool isEnemy, const std::vector<float>& rotationSettings) {
    try {
        if (clothType < 1) return;
        if (clothType > (isEnemy ? enemyClothPrefabCount : clothPrefabCount)) return;
        engine::GameObject* obj = PoolMgr::Instance()->GetObj(BulletPath(isEnemy, clothType));
        if (!obj) return;
        for (auto& flying : activeProjectiles)
            if (flying.Get() == obj) return;  // never two flights on one object
        activeProjectiles.emplace_back(obj);
        obj->SetParent(gameObject(), false);
        obj->transform()->SetLocalScale({1, 1, 1});
        engine::Transform* from = isEnemy ? enemyIcon.Get() : playerIcon.Get();
        if (from) obj->transform()->SetPosition(from->position());
        ++throwCount;
        ++sideThrows[isEnemy ? 1 : 0];
        engine::StartRoutine(this, ProjectileMovement(engine::Ref<engine::GameObject>(obj), clothType, isEnemy, 1.0f,
                                                      rotationSettings));
    } catch (...) {
        // A throw that cannot be made is skipped.
    }
}

// A cubic Bezier curve: p0 at t = 0, p3 at t = 1, with p1 and p2 pulling the path without lying on
// it. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
engine::Vec3 EnemyBattlePanel::BezierCurve(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// Flies one garment to a random point of the other side's hurt area, has the battle settle the
// hit, shows the result and returns the object to its pool. The settings are passed by value
// because the routine outlives the call that started it.
engine::Routine EnemyBattlePanel::ProjectileMovement(engine::Ref<engine::GameObject> projectile, int32_t clothType,
                                                     bool isEnemy, float damageMultiplier,
                                                     std::vector<float> rotationSettings) {
    if (!projectile) co_return;
    engine::Transform* t = projectile->transform();
    const engine::Vec3 start = t->position();
    engine::RectTransform* area = isEnemy ? playerHurtArea.Get() : enemyHurtArea.Get();
    // Without a hurt area the garment stays where it began and still lands after the flight time.
    engine::Vec3 end = start;
    if (area) {
        const engine::Rect r = area->rect();
        const float x = screenRandom.Range(-r.width / 2, r.width / 2);
        const float y = screenRandom.Range(-r.height / 2, r.height / 2);
        end = area->TransformPoint({x, y, 0});
    }
    const float dy = std::fabs(end.y - start.y);
    // The rival throws downward and the player upward. From y 800 to 200, dy is 600 and both bends
    // lie at 500, halfway, with just their sideways shift differing.
    const float up = isEnemy ? -0.5f : 0.5f;
    const engine::Vec3 c1{start.x + screenRandom.Range(-kSpread, kSpread), start.y + up * dy, start.z};
    const engine::Vec3 c2{end.x + screenRandom.Range(-kSpread, kSpread), end.y - up * dy, end.z};
    t->SetLocalScale({0, 0, 0});
    bool spin = true;
    float speed;
    if (rotationSettings.size() >= 3) {
        spin = rotationSettings[0] > 0;
        speed = screenRandom.Range(rotationSettings[1], rotationSettings[2]);
    } else {
        speed = screenRandom.Range(180.0f, 360.0f);
    }
    if (screenRandom.Value() < 0.5f) speed = -speed;
    // The garment turns on its round badge ("Spin"); a badge turning with it
    // would look the same and cost three times the painting.
    engine::GameObject* spinPart = projectile->FindChild("Spin");
    engine::Transform* spinner = spinPart ? spinPart->transform() : t;
    const engine::Vec3 startRotation = spinner->localEulerAngles();
    const double startTime = engine::Time::TotalTime();

    for (;;) {
        if (!projectile) co_return;
        const float e = static_cast<float>(engine::Time::TotalTime() - startTime);
        if (e >= kFlightTime) break;
        t->SetPosition(BezierCurve(start, c1, c2, end, std::clamp(e / kFlightTime, 0.0f, 1.0f)));
        // Grows over the first 0.2 seconds and shrinks from 0.8 on: the scale is 0.5 at 0.1 and
        // again at 0.9. These are seconds, not shares of kFlightTime, so a new flight time needs
        // new limits here.
        const float s = e < 0.2f ? e / 0.2f : e < 0.8f ? 1.0f : 1.0f - (e - 0.8f) / 0.2f;
        t->SetLocalScale({s, s, s});
        // The angle is worked out from the start each frame, not added up, so the frame rate does
        // not affect it.
        if (spin) spinner->SetLocalEulerAngles({startRotation.x, startRotation.y, startRotation.z + speed * e});
        co_await engine::NextFrame();
    }

    t->SetPosition(end);
    ++landingCount;
    // This must come before the questions below: WasLastAttackDodged and GetLastAttackResult tell
    // about the latest hit, which has to be this one.
    const double damage = battleLogic ? battleLogic->ProcessProjectileHit(clothType, isEnemy, damageMultiplier, end, start) : 0;
    TriggerHitEffect(!isEnemy);
    // A dodge shows nothing here; the "Miss" popup is raised by OnMissTriggered.
    if (battleLogic && !battleLogic->WasLastAttackDodged()) {
        switch (battleLogic->GetLastAttackResult()) {
            case BattleLogic::AttackResultType::Normal: ShowBattleEffect(end, 0, damage, isEnemy); break;
            case BattleLogic::AttackResultType::Critical: ShowBattleEffect(end, 1, damage, isEnemy); break;
            case BattleLogic::AttackResultType::Immune: ShowBattleEffect(end, 2, 0, isEnemy, "免疫!"); break;
            case BattleLogic::AttackResultType::ZeroDamage: ShowBattleEffect(end, 0, 0, isEnemy); break;
            default: break;
        }
    }
    std::erase_if(activeProjectiles, [&](const engine::Ref<engine::GameObject>& r) { return r.Get() == projectile.Get(); });
    // The object will be thrown again, so its turn is undone before it goes back; the next flight
    // takes the angle it finds as its start.
    spinner->SetLocalEulerAngles(startRotation);
    PoolMgr::Instance()->PushObj(projectile.Get());
}

// Returns garments still in the air to their pools without a landing, so they deal no damage;
// unlandedCount keeps their number.
void EnemyBattlePanel::ClearAllProjectiles() {
    for (auto& p : activeProjectiles)
        if (p) {
            PoolMgr::Instance()->PushObj(p.Get());
            ++unlandedCount;
        }
    activeProjectiles.clear();
}

void EnemyBattlePanel::OnDisableAttackTriggered(const BattleEffectData& data) {
    if (!IsOwnBattle(data)) return;
    ClearThrowTimesForTarget(data.targetType == 0);
}

// Forgets the last throws of one side. When its lines throw again, HandleSide treats them as new
// and applies their first delay once more, instead of letting them all go at once.
void EnemyBattlePanel::ClearThrowTimesForTarget(bool isEnemy) {
    const std::string prefix = isEnemy ? "Enemy_" : "Player_";
    std::erase_if(lastThrowTimes, [&](const auto& entry) { return entry.first.rfind(prefix, 0) == 0; });
}
