// What the battle screen shows besides the flights: bars, numbers, rates,
// the rival's picture and skills, the popups, the hit shakes and the shake
// of the whole screen at the end.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "game/battle/BattleEffectData.h"
#include "game/battle/BattleLogic.h"
#include "game/battle/EnemyInfoLogic.h"
#include "game/battle/SkillManager.h"
#include "game/data/runtime/SettingData.h"
#include "game/framework/JsonMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/battle/BattleWidgets.h"
#include "game/panels/battle/EnemyBattlePanel.h"
#include "game/framework/util/FormatNumData.h"

namespace {

// Health, damage and heal figures on the labels and the popups share this one formatter, so the
// same amount reads alike in both places.
std::string Num(double v) { return FormatNumData::Instance()->FormatNumber(v); }

// Sets the bar without raising its change event, so a refresh from code is not taken for a user's
// drag. An empty reference is ignored.
void SetSlider(const engine::Ref<engine::Slider>& s, float v) {
    if (engine::Slider* slider = s.Get()) slider->SetValueWithoutNotify(v);
}

// A rate of zero or less hides the label and leaves its old text alone. The percentage is cut, not
// rounded: 0.257 shows as 25%, and 0.004 is still shown, as 0%.
void RateLabel(const engine::Ref<engine::TextGraphic>& label, const char* pattern, float rate) {
    battleui::Show(label, rate > 0);
    if (rate > 0) battleui::SetText(label, textformat::Fmt(pattern, static_cast<int32_t>(rate * 100.0f)));
}

// The shake distances (the tunables' defaults) were set in world units of a
// scene about 27 units across; this screen is laid out 1080 units across and
// drawn in screen pixels. One such unit is this many layout units, turned
// into pixels by the canvas's scale, so a shake reads the same in any window.
constexpr float kLayoutUnitsPerShakeUnit = 40;

// How far (layout units) a moving popup rises into its place.
constexpr float kPopupRise = 24;

// Pixels per shake unit on the canvas that holds the object. At a canvas scale of 0.5 one unit is
// 40 * 0.5 = 20 pixels; without an object or a canvas the scale counts as 1.
float ShakeUnit(const engine::GameObject* go) {
    const engine::Canvas* canvas = go ? engine::Canvas::Of(go) : nullptr;
    return kLayoutUnitsPerShakeUnit * (canvas ? canvas->scaleFactor() : 1.0f);
}

}  // namespace

// Slots 0 to 4 count the popups of those types, and slot 5 gathers those raised with any other
// type. An index outside the array gives 0.
int32_t EnemyBattlePanel::PopupCount(int32_t effectType) const {
    return effectType >= 0 && effectType < 6 ? popupCounts[effectType] : 0;
}

// ---- first display ----

void EnemyBattlePanel::InitializeUI() {
    // This check also covers InitializeEnemyUI and InitializePlayerUI, which use battleLogic
    // without testing it themselves.
    if (!battleLogic) return;
    InitializeEnemyUI();
    InitializePlayerUI();
    SetSlider(enemyUi.slider, 1);
    SetSlider(playerUi.slider, 1);
    // Rounded up, so a started second counts as a whole one: 59.2 left shows 60, and 0 appears
    // once the time has truly run out.
    battleui::SetText(timerText, textformat::Fmt("剩余时间: {0}秒", static_cast<int32_t>(std::ceil(battleLogic->GetBattleTime()))));
    UpdateBattleAttributesUI();
}

void EnemyBattlePanel::InitializeEnemyUI() {
    if (!currentEnemy) return;
    battleui::SetText(enemyUi.maxHp, "总血量: " + Num(battleLogic->GetMaxEnemyHealth()));
    SetEnemyImage();
    UpdateEnemySkillDescriptions();
    // This call fills the damage labels of both sides, not just the rival's. With no current enemy
    // it is not reached from here.
    RefreshDamageLabels(false);
}

void EnemyBattlePanel::InitializePlayerUI() {
    battleui::SetText(playerUi.maxHp, "总血量: " + Num(battleLogic->GetMaxPlayerHealth()));
}

// Fills the garment slots of both sides. fromEvent picks the formula: after an attribute change it
// is base damage times the side's modifier, otherwise the projectile damage at a multiplier of 1.
// Slots without a valid garment are hidden along with their icon.
void EnemyBattlePanel::RefreshDamageLabels(bool fromEvent) {
    if (!battleLogic) return;
    const int32_t sprites = static_cast<int32_t>(clothTypeSprites.size());
    for (size_t i = 0; i < enemyUi.clothDamage.size(); ++i) {
        const auto& label = enemyUi.clothDamage[i];
        // Slots past the rival's type count get 0 without asking the battle. With two types, slots
        // 0 and 1 are looked up, and slot 2 is hidden.
        const int32_t c = static_cast<int32_t>(i) < battleLogic->GetEnemyTypeNum() ? battleLogic->GetEnemyClothType(static_cast<int32_t>(i)) : 0;
        // Garment types count from 1 while clothTypeSprites counts from 0, so type 1 uses sprite
        // 0. The upper bound keeps the c - 1 below inside the list.
        const bool shown = c > 0 && c <= sprites;
        battleui::Show(label, shown);
        // The icon list may be shorter than the label list, so its size is tested before each use.
        if (i < enemyUi.clothIcons.size()) battleui::Show(enemyUi.clothIcons[i], shown);
        if (!shown) continue;
        const double damage = fromEvent ? battleLogic->CalculateBaseDamage(c, true) * battleLogic->GetDamageModifier(true)
                                        : battleLogic->CalculateProjectileDamage(c, true, 1.0f);
        battleui::SetText(label, "伤害: " + Num(damage));
        if (i < enemyUi.clothIcons.size())
            if (engine::Image* icon = enemyUi.clothIcons[i].Get()) icon->SetSprite(clothTypeSprites[static_cast<size_t>(c - 1)]);
    }
    for (size_t i = 0; i < playerUi.clothDamage.size(); ++i) {
        const auto& label = playerUi.clothDamage[i];
        // The player's slots are bounded by the selected product lines, and a slot past them is
        // hidden like an empty one.
        const int32_t c = i < selectedProductLines.size() ? battleLogic->GetPlayerClothType(static_cast<int32_t>(i)) : 0;
        const bool shown = c >= 1 && c <= sprites;
        battleui::Show(label, shown);
        if (i < playerUi.clothIcons.size()) battleui::Show(playerUi.clothIcons[i], shown);
        if (!shown) continue;
        const double damage = fromEvent ? battleLogic->CalculateBaseDamage(c, false) * battleLogic->GetDamageModifier(false)
                                        : battleLogic->CalculateProjectileDamage(c, false, 1.0f);
        battleui::SetText(label, "伤害: " + Num(damage));
        if (i < playerUi.clothIcons.size())
            if (engine::Image* icon = playerUi.clothIcons[i].Get()) {
                icon->SetSprite(clothTypeSprites[static_cast<size_t>(c - 1)]);
                icon->SetPreserveAspect(true);
                // The size is set on the first fill; later refreshes from events leave whatever
                // scale the icon has by then.
                if (!fromEvent) icon->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
            }
    }
}

// Writes current and maximum health for both sides, but puts the bars at 1 without dividing. It
// therefore suits a battle whose sides stand at full health; later ratios come from UpdateUI.
void EnemyBattlePanel::SetInitialHealthText() {
    if (!battleLogic) return;
    battleui::SetText(enemyUi.hp, Num(battleLogic->GetCurrentEnemyHealth()) + "/" + Num(battleLogic->GetMaxEnemyHealth()));
    battleui::SetText(playerUi.hp, Num(battleLogic->GetCurrentPlayerHealth()) + "/" + Num(battleLogic->GetMaxPlayerHealth()));
    SetSlider(enemyUi.slider, 1);
    SetSlider(playerUi.slider, 1);
    battleui::SetText(enemyUi.maxHp, "总血量: " + Num(battleLogic->GetMaxEnemyHealth()));
    battleui::SetText(playerUi.maxHp, "总血量: " + Num(battleLogic->GetMaxPlayerHealth()));
}

// ---- the rival's picture ----

void EnemyBattlePanel::HideAllEnemyImages() {
    battleui::Show(enemyImage_Default, false);
    for (auto& img : allEnemyImages) battleui::Show(img, false);
}

// Undoes a fade or a scaling left on a picture. Its position is not touched, and a picture without
// an Image component still gets its scale back.
void EnemyBattlePanel::ResetImageState(engine::GameObject* picture) {
    if (!picture) return;
    if (auto* image = picture->GetComponent<engine::Image>()) image->SetAlpha(1.0f);
    picture->transform()->SetLocalScale({1, 1, 1});
}

void EnemyBattlePanel::ResetAllEnemyImagesState() {
    ResetImageState(enemyImage_Default.Get());
    for (auto& img : allEnemyImages) ResetImageState(img.Get());
}

// The rival's place in the chapter's list, counted from 1 and held to 1 to 9, so a tenth enemy
// counts as the ninth. Without an enemy or its logic, or when the id is not in the list, the
// answer is 1.
int32_t EnemyBattlePanel::GetEnemyPositionInChapter() const {
    if (!currentEnemy || !enemyLogic) return 1;
    const std::vector<EnemyData*> list = enemyLogic->GetEnemiesForChapter(currentEnemy->ChapterId);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->id == currentEnemy->id) return std::clamp(static_cast<int32_t>(i) + 1, 1, 9);
    return 1;
}

// Places 3, 6 and 9 have pictures of their own, three per chapter; the other places share the
// default one. A place outside 1 to 9 gives null.
engine::GameObject* EnemyBattlePanel::GetEnemyImageObject(int32_t p, int32_t chapterId) const {
    if (p == 3 || p == 6 || p == 9) {
        // Chapters lie one after another in allEnemyImages. Chapter 2, place 6 gives 3 * 1 + 6 / 3
        // - 1 = 4, the fifth picture. A chapter id below 1 gives a negative index, which the next
        // test rejects.
        const int32_t index = 3 * (chapterId - 1) + p / 3 - 1;
        if (index >= 0 && index < static_cast<int32_t>(allEnemyImages.size())) return allEnemyImages[static_cast<size_t>(index)].Get();
        return nullptr;
    }
    if (p >= 1 && p <= 9) return enemyImage_Default.Get();
    return nullptr;
}

// Picks the one picture to show and remembers it in currentEnemyImage, which the hit shake moves
// and the popups keep clear of.
void EnemyBattlePanel::SetEnemyImage() {
    if (!currentEnemy) return;
    // Everything is hidden and the reference emptied before the choice, so if no picture is found
    // the previous rival's does not linger and hit shakes on that side are skipped.
    HideAllEnemyImages();
    currentEnemyImage.Reset();
    if (enemyIcon) enemyIcon->SetPosition(enemyIconOriginalPosition);
    engine::GameObject* picture = GetEnemyImageObject(GetEnemyPositionInChapter(), currentEnemy->ChapterId);
    // A chapter without its own picture at this place falls back to the default one.
    if (!picture) picture = enemyImage_Default.Get();
    if (!picture) return;
    battleui::Show(picture, true);
    currentEnemyImage = engine::Ref<engine::GameObject>(picture);
    ResetImageState(picture);
}

void EnemyBattlePanel::UpdateEnemySkillDescriptions() {
    // UpdateSingleSkillDescription calls the manager without testing it, so its absence has to be
    // caught here.
    if (!currentEnemy || !SkillSystem::SkillManager::Instance()) return;
    UpdateSingleSkillDescription(EnemySkill1.Get(), currentEnemy->Skill1Id);
    UpdateSingleSkillDescription(EnemySkill2.Get(), currentEnemy->Skill2Id);
    UpdateSingleSkillDescription(EnemySkill3.Get(), currentEnemy->Skill3Id);
}

void EnemyBattlePanel::UpdateSingleSkillDescription(engine::TextGraphic* label, int32_t skillId) {
    if (!label) return;
    auto* skills = SkillSystem::SkillManager::Instance();
    // Ids of zero or less mean no skill and are not looked up. An unknown id ends the same way:
    // the label is emptied and hidden.
    const SkillData* data = skillId > 0 ? skills->GetSkillData(skillId) : nullptr;
    if (!data) {
        label->SetText("");
        battleui::Show(label->gameObject(), false);
        return;
    }
    label->SetText("【<b>" + data->name + "</b>】:" + skills->GetSkillDescription(skillId));
    battleui::Show(label->gameObject(), true);
}

// ---- per frame ----

void EnemyBattlePanel::UpdateUI(float time, double enemyHp, double playerHp) {
    battleui::SetText(timerText, textformat::Fmt("剩余时间: {0}", static_cast<int32_t>(std::ceil(time))));
    // The first call stops after the timer, so the bars and figures set up beforehand stay as they
    // are for one more update.
    if (isFirstUpdate) {
        isFirstUpdate = false;
        return;
    }
    if (!battleLogic) return;
    const double enemyMax = battleLogic->GetMaxEnemyHealth(), playerMax = battleLogic->GetMaxPlayerHealth();
    // A maximum of zero would make the division meaningless, so the bar is shown empty instead.
    // The ratio is taken in double and narrowed afterwards: 150 of 200 gives 0.75.
    SetSlider(enemyUi.slider, enemyMax > 0 ? static_cast<float>(enemyHp / enemyMax) : 0.0f);
    battleui::SetText(enemyUi.hp, Num(enemyHp) + "/" + Num(enemyMax));
    SetSlider(playerUi.slider, playerMax > 0 ? static_cast<float>(playerHp / playerMax) : 0.0f);
    battleui::SetText(playerUi.hp, Num(playerHp) + "/" + Num(playerMax));
    UpdateBattleAttributesUI();
}

// Rebuilds the rates, maximum health and attack speed of both sides from the battle's present
// state. It keeps nothing between calls, so UpdateUI and the attribute events can both call it
// freely.
void EnemyBattlePanel::UpdateBattleAttributesUI() {
    if (!battleLogic) return;
    SkillSystem::BattleSkillController* skills = battleLogic->SkillController();
    for (bool isEnemy : {true, false}) {
        SideUi& ui = isEnemy ? enemyUi : playerUi;
        const EnemyData* e = battleLogic->CurrentEnemy();
        const PlayerBattleData* p = battleLogic->CurrentPlayerBattleData();
        // The base rate comes from the side's own record, or is 0 when that record is missing; the
        // battle then applies its modifiers.
        const float crit = battleLogic->GetModifiedCritRate(isEnemy ? (e ? e->CriticalRate : 0) : (p ? p->CriticalRate : 0), isEnemy);
        // The shown dodge stops at 0.9, as does the shown damage reduction below: a rate of 0.95
        // reads 90%.
        const float dodge = std::min(
            battleLogic->GetModifiedDodgeRate(isEnemy ? (e ? e->MissRate : 0) : (p ? p->MissRate : 0), isEnemy), 0.9f);
        const float cure = battleLogic->GetModifiedCureReduceRate(isEnemy);
        // With a skill controller the reduction is its total for the side; without one, the rate
        // recorded by the battle stands in.
        const float reduce = std::min(skills ? skills->GetTotalDamageReduction(isEnemy) : battleLogic->RecordedDamageReduceRate(isEnemy), 0.9f);
        // The base passed here is 0, unlike critical and dodge, which start from the side's
        // record.
        const float vampire = battleLogic->GetModifiedVampireRate(0, isEnemy);
        RateLabel(ui.critical, "暴击率: {0}%", crit);
        RateLabel(ui.miss, "闪避: {0}%", dodge);
        RateLabel(ui.cureReduce, "减疗: {0}%", cure);
        RateLabel(ui.damageReduce, "减伤: {0}%", reduce);
        RateLabel(ui.vampire, "吸血: {0}%", vampire);
        battleui::SetText(ui.maxHp, "总血量: " + Num(battleLogic->GetMaxHealth(isEnemy)));
        battleui::SetText(ui.speed, "攻击速度: " + textformat::DefaultText(battleLogic->GetModifiedAttackSpeed(isEnemy)));
    }
}

// The values sent with the event are not read; everything is fetched again from battleLogic.
void EnemyBattlePanel::OnBattleAttributesUpdated(const TaggedValueMap&) { OnAttributesChanged(); }

void EnemyBattlePanel::OnAttributesChanged() {
    UpdateBattleAttributesUI();
    // Passing true selects the base-times-modifier formula and leaves the icon scale alone.
    RefreshDamageLabels(true);
}

// ---- popups ----

void EnemyBattlePanel::ShowBattleEffect(engine::Vec3 position, int32_t effectType, double value, bool /*isEnemy*/,
                                        const std::string& customText) {
    try {
        // Types outside 0 to 4 borrow template 0, but the switch below still sees the real type
        // and prints the plain number.
        const int32_t kind = effectType >= 0 && effectType <= 4 ? effectType : 0;
        engine::GameObject* popup = battleui::Spawn(popupTemplates[kind], gameObject());
        // Thrown to leave through the catch below, so a missing template costs one popup and a log
        // line.
        if (!popup) throw std::runtime_error("没有弹字模板");
        popup->transform()->SetPosition(position);
        std::string text;
        switch (effectType) {
            case 0: case 1: text = Num(value); break;
            case 2: text = "Miss"; break;
            case 3: text = "+" + Num(value); break;
            case 4: text = "反伤: " + Num(value); break;
            default: text = textformat::DefaultText(value); break;
        }
        // A custom text replaces the one built from the type and value, while template and
        // animation still follow the type.
        if (!customText.empty()) text = customText;
        if (engine::TextGraphic* label = battleui::FirstLabel(popup)) {
            label->SetText(text);
            // The immunity text arrives as type 2, the type of a miss, so its yellow is set here
            // by comparing the text itself.
            if (customText == "免疫!") label->SetColor({255 / 255.0f, 235 / 255.0f, 4 / 255.0f, 1});
        }
        activeDamageNumbers.emplace_back(popup);
        ++popupCounts[effectType >= 0 && effectType <= 4 ? effectType : 5];
        const engine::Vec3 rest = PopupRestingPlace(popup, position);
        engine::StartRoutine(this, PopupAnimation(engine::Ref<engine::GameObject>(popup), effectType, rest));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("显示战斗效果时出错: ") + e.what() + "\n" + "EnemyBattlePanel::ShowBattleEffect");
    }
}

// Finds where a popup comes to rest, free of the pictures, the labels and other popups, and books
// that area in popupRests. The popup must already hold its final text and stand at the position
// passed in.
engine::Vec3 EnemyBattlePanel::PopupRestingPlace(engine::GameObject* popup, engine::Vec3 from) {
    // Places of popups destroyed meanwhile are dropped first, or they would go on pushing new ones
    // away.
    std::erase_if(popupRests, [](const auto& r) { return !r.first; });
    engine::Transform* enemyPicture = currentEnemyImage ? currentEnemyImage->transform() : enemyIcon.Get();
    engine::Transform* playerPicture = playerIcon.Get();
    // Anything that is not a RectTransform, null included, gives an empty rectangle, so a width of
    // 0 below means there is no such picture.
    auto boundsOf = [](engine::Transform* t) {
        auto* rt = dynamic_cast<engine::RectTransform*>(t);
        return rt ? rt->WorldBounds() : engine::Rect{};
    };
    // The side is the one whose picture is nearer.
    const engine::Rect e = boundsOf(enemyPicture), p = boundsOf(playerPicture);
    // Only the height is compared, since the two pictures are told apart by being one above the
    // other.
    const auto distance = [&from](const engine::Rect& r) {
        return std::fabs(from.y - (r.y + r.height / 2));
    };
    // The rival's picture wins a tie, and a side without a picture loses to one that has it. With
    // neither, the popup stays where it was raised and books no place.
    engine::Rect picture = e.width > 0 && (p.width <= 0 || distance(e) <= distance(p)) ? e : p;
    if (picture.width <= 0) return from;
    const engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    const float unit = canvas ? canvas->scaleFactor() : 1.0f;
    // What the popup draws, around its own place (its tag above the value included).
    engine::Rect look{};
    bool any = false;
    for (engine::Graphic* g : popup->GetComponentsInChildren<engine::Graphic>(false)) {
        auto* rt = dynamic_cast<engine::RectTransform*>(g->transform());
        if (!rt) continue;
        engine::Rect r = rt->WorldBounds();
        if (auto* label = dynamic_cast<engine::TextGraphic*>(g)) {
            // A label draws its text, centred, not its whole box.
            const float w = std::min(r.width, label->preferredWidth() * unit);
            const float h = std::min(r.height, label->preferredHeight() * unit);
            r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
        }
        // The first graphic starts the union; an empty rectangle at the origin would stretch it to
        // the corner of the screen.
        if (!any) look = r;
        const float x0 = std::min(look.x, r.x), y0 = std::min(look.y, r.y);
        const float x1 = std::max(look.xMax(), r.xMax()), y1 = std::max(look.yMax(), r.yMax());
        look = {x0, y0, x1 - x0, y1 - y0};
        any = true;
    }
    // The animations grow a popup up to 1.2 times.
    const engine::Vec3 at = popup->transform()->position();
    const float grown = 1.2f;
    // It rises into its place from a little below: the path is its own too.
    const float rise = kPopupRise * unit;
    // Offsets from the popup's own point, so the area can be tried at any place. At scale 1, a
    // look of 100 by 40 centred on that point gives left -60 and bottom -24 - 24 = -48, with a
    // size of 120 by 72 that covers growth and rise.
    const float left = (look.x - at.x) * grown, bottom = (look.y - at.y) * grown - rise;
    look.width *= grown;
    look.height = look.height * grown + rise;
    // Toward the middle of the screen from the picture (below the rival,
    // above the factory), where the band between the two pictures is free,
    // away from the bars at the edges.
    const float lane = 500 * unit, gap = 8 * unit;
    const float centre = picture.x + picture.width / 2;
    // Without a root canvas the bottom of the picture serves as the middle, which makes the popup
    // go downward.
    const engine::RectTransform* root = canvas ? canvas->rootCanvas()->rectTransform() : nullptr;
    const float middle = root ? root->WorldCenter().y : picture.y;
    const bool down = picture.y + picture.height / 2 > middle;
    // What it settles clear of: both pictures, the popups already up, and
    // every label of the screen.
    std::vector<engine::Rect> taken{e, p};
    for (const auto& r : popupRests) taken.push_back(r.second);
    // Hidden labels take up no room. The list is built anew for each popup, so a rate that has
    // since appeared or gone is respected.
    auto keep = [&taken](engine::Component* c) {
        if (!c || !c->gameObject()->activeInHierarchy()) return;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(c->transform())) taken.push_back(rt->WorldBounds());
    };
    for (const auto& skill : {EnemySkill1, EnemySkill2, EnemySkill3}) keep(skill.Get());
    for (const SideUi* side : {&enemyUi, &playerUi}) {
        for (const auto* label : {&side->speed, &side->critical, &side->miss, &side->cureReduce, &side->damageReduce,
                                  &side->vampire, &side->hp})
            keep(label->Get());
        for (const auto& label : side->clothDamage) keep(label.Get());
        for (const auto& icon : side->clothIcons) keep(icon.Get());
    }
    // The timer's parent is blocked rather than its text, which keeps popups off the whole bar.
    if (engine::TextGraphic* timer = timerText.Get())
        if (engine::Transform* bar = timer->transform()->parent())
            if (auto* rt = dynamic_cast<engine::RectTransform*>(bar)) taken.push_back(rt->WorldBounds());
    // The limits for the popup's point that keep its drawn area within the lane. With centre 540,
    // lane 500, left -60 and width 120 they are 100 and 980. The max keeps xMax from falling below
    // xMin for a very wide popup, as std::clamp requires.
    const float xMin = centre - lane - left, xMax = std::max(xMin, centre + lane - (left + look.width));
    // The nearest height that clears the picture by the gap, or the height it was raised at if
    // that is already clear. Going down from a picture whose bottom is 900, with gap 8 and the
    // popup's top 24 above its point, the limit is 900 - 8 - 24 = 868.
    const float first = down ? std::min(from.y, picture.y - gap - (bottom + look.height))
                             : std::max(from.y, picture.yMax() + gap - bottom);
    // Each overlap moves it past that one. Where it is shown first, else a
    // column to either side, whichever settles nearest the picture.
    auto settle = [&](float x) {
        engine::Vec3 at{x, first, from.z};
        // Moves go one way, so a rectangle once passed is not met again. Each can push the popup
        // at most once, and one more pass finds the place free.
        for (size_t guard = 0; guard <= taken.size(); ++guard) {
            const engine::Rect mine{at.x + left, at.y + bottom, look.width, look.height};
            const auto hit = std::find_if(taken.begin(), taken.end(), [&mine](const engine::Rect& o) {
                // Strict comparisons: areas that merely touch do not count as overlapping.
                return mine.x < o.xMax() && o.x < mine.xMax() && mine.y < o.yMax() && o.y < mine.yMax();
            });
            if (hit == taken.end()) break;
            at.y = down ? hit->y - gap - (bottom + look.height) : hit->yMax() + gap - bottom;
        }
        return at;
    };
    const float x0 = std::clamp(from.x, xMin, xMax);
    engine::Vec3 rest = settle(x0);
    // The side columns are tried only while the popup has been pushed off its first height, and
    // only inside the lane. The strict comparison keeps the earlier column on a tie.
    for (float x : {x0 - look.width - gap, x0 + look.width + gap})
        if (rest.y != first && x >= xMin && x <= xMax)
            if (const engine::Vec3 other = settle(x); std::fabs(other.y - first) < std::fabs(rest.y - first)) rest = other;
    // Booked for as long as the popup lives. PopupAnimation gives the place back at its end, and
    // ClearDamageNumbers empties the whole list.
    popupRests.emplace_back(engine::Ref<engine::GameObject>(popup),
                            engine::Rect{rest.x + left, rest.y + bottom, look.width, look.height});
    return rest;
}

// Runs one popup from its first frame to its destruction. The popup can be destroyed while the
// routine is suspended, so the reference is tested again after a wait before the transform is
// touched.
engine::Routine EnemyBattlePanel::PopupAnimation(engine::Ref<engine::GameObject> popup, int32_t kind, engine::Vec3 rest) {
    // Takes the popup out of both lists before destroying it. It copes with a popup already gone,
    // so the branches may end in a wait without a test of their own.
    auto finish = [this, &popup] {
        std::erase_if(activeDamageNumbers, [&](const engine::Ref<engine::GameObject>& r) { return r.Get() == popup.Get(); });
        std::erase_if(popupRests, [&](const auto& r) { return !r.first || r.first.Get() == popup.Get(); });
        if (popup) engine::Destroy(popup.Get());
    };
    engine::Transform* t = popup->transform();
    // A popup shows clear of the picture it came from: it rises a little
    // into the place it settles in; one that does not travel shows there at once.
    const engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    const engine::Vec3 target = rest;
    const engine::Vec3 start = rest - engine::Vec3{0, kPopupRise * (canvas ? canvas->scaleFactor() : 1.0f), 0};
    // Types 1 and 4 appear in place; the others begin below it and travel up. PopupRestingPlace
    // reserved that stretch as well.
    t->SetPosition(kind == 1 || kind == 4 ? rest : start);
    auto scale = [t](float s) { t->SetLocalScale({s, s, s}); };
    float e = 0;
    if (kind == 1) {
        scale(0);
        while (e < 0.11f) {
            if (!popup) co_return;
            const float u = e / 0.11f;
            // A quarter sine wave: quick at first, slowing toward 1.1 times.
            scale(1.1f * std::sin(u * std::numbers::pi_v<float> / 2));
            const float k = (1 - u) * std::sin(40 * u) * 5;
            // Each jolt is added to where the last one left the popup, so it wanders, by less and
            // less as 1 - u falls. That is why the exact place is set again after the loop.
            t->SetLocalPosition(t->localPosition() + engine::Vec3{k * screenRandom.Range(-1.0f, 1.0f), k * screenRandom.Range(-1.0f, 1.0f), 0});
            co_await engine::NextFrame();
            e += engine::Time::DeltaTime();
        }
        if (!popup) co_return;
        t->SetPosition(rest);  // the jolt over, it holds its place
        co_await engine::WaitSeconds(0.5f);
    } else if (kind == 2) {
        scale(1.2f);
        while (e < 0.2f) {
            if (!popup) co_return;
            const float u = std::min(e / 0.2f, 1.0f);
            t->SetPosition(start + (target - start) * u);
            scale(1.2f - 0.2f * u);
            co_await engine::NextFrame();
            e += engine::Time::DeltaTime();
        }
        co_await engine::WaitSeconds(1.0f);
    } else if (kind == 3) {
        scale(0.8f);
        // A random wait of up to 0.05 seconds, so heals raised in the same frame do not move in
        // step.
        co_await engine::WaitSeconds(screenRandom.Range(0.0f, 0.05f));
        while (e < 0.7f) {
            if (!popup) co_return;
            const float u = e / 0.7f;
            // One and a half waves around 0.8: the size peaks at 1.0 for u = 1/6, dips to 0.6 at
            // the half and peaks again at 5/6.
            scale(0.8f + 0.2f * std::sin(3 * std::numbers::pi_v<float> * u));
            // Fast at first, then slowing: at u = 0.5 the popup has covered 1 - 0.25 = 0.75 of the
            // way.
            t->SetPosition(start + (target - start) * (1 - (1 - u) * (1 - u)));
            co_await engine::NextFrame();
            e += engine::Time::DeltaTime();
        }
    } else if (kind == 4) {
        scale(0);
        engine::TextGraphic* label = battleui::FirstLabel(popup.Get());
        while (e < 0.15f) {
            if (!popup) co_return;
            // Full size is reached before the loop ends, at 0.15 / 1.3, about 0.115 seconds, and
            // is then held.
            scale(std::min(1.3f * e / 0.15f, 1.0f));
            if (label) label->SetColor({1, 0.3f, 0.3f, 1});
            co_await engine::NextFrame();
            e += engine::Time::DeltaTime();
        }
        e = 0;
        while (e < 0.5f) {
            if (!popup) co_return;
            const float u = e / 0.5f;
            // Opaque for the first 0.35 seconds, then fading over the last 0.15: at u = 0.85 the
            // alpha is 0.5.
            if (label && u > 0.7f) label->SetAlpha(1 - (u - 0.7f) / 0.3f);
            co_await engine::NextFrame();
            e += engine::Time::DeltaTime();
        }
    } else {
        // Plain hits, type 0, and types without a branch of their own. This growth to 1.2 is the
        // largest, and PopupRestingPlace allows for it; raise both together.
        scale(1);
        while (e < 0.2f) {
            if (!popup) co_return;
            const float u = std::min(e / 0.2f, 1.0f);
            t->SetPosition(start + (target - start) * u);
            scale(1 + 0.2f * u);
            co_await engine::NextFrame();
            e += engine::Time::DeltaTime();
        }
        co_await engine::WaitSeconds(0.5f);
    }
    finish();
}

// Removes all popups at once. Routines still waiting on one find their reference empty and end.
void EnemyBattlePanel::ClearDamageNumbers() {
    for (auto& p : activeDamageNumbers)
        if (p) engine::Destroy(p.Get());
    activeDamageNumbers.clear();
    popupRests.clear();
}

bool EnemyBattlePanel::IsOwnBattle(const BattleEffectData& data) const {
    // Other battles (a simulated one, say) raise the same events meanwhile:
    // the screen shows its own. A raise that names no battle is taken.
    const BattleLogic* source = data.SourceBattle();
    return !source || source == battleLogic.get();
}

void EnemyBattlePanel::OnMissTriggered(const BattleEffectData& data) {
    // Events that come before the battle has started are dropped, here and in the three handlers
    // below.
    if (!isBattleStarted || !IsOwnBattle(data)) return;
    ShowBattleEffect(data.position, 2, 0, data.targetType == 0);
}

void EnemyBattlePanel::OnVampireTriggered(const BattleEffectData& data) {
    if (!isBattleStarted || !IsOwnBattle(data)) return;
    ProcessVampireEffect(data.value, data.targetType == 0);
}

void EnemyBattlePanel::OnCounterTriggered(const BattleEffectData& data) {
    if (!isBattleStarted || !IsOwnBattle(data)) return;
    ShowBattleEffect(data.position, 4, data.value, data.targetType == 0);
}

void EnemyBattlePanel::OnHealTriggered(const BattleEffectData& data) {
    if (!isBattleStarted || !IsOwnBattle(data)) return;
    // Here 1 marks the player's side and other values go to the rival's, while the handlers above
    // test for 0.
    ProcessVampireEffect(data.value, data.targetType != 1);
}

// Shared by life steal and plain healing. The popup starts at the side's anchor, scattered by up
// to 3 each way so repeated heals do not begin on one spot; without an anchor it starts from the
// origin.
void EnemyBattlePanel::ProcessVampireEffect(double healAmount, bool isEnemy) {
    engine::Transform* anchor = isEnemy ? enemyVampirePosition.Get() : playerVampirePosition.Get();
    const engine::Vec3 base = anchor ? anchor->position() : engine::Vec3{};
    const float x = screenRandom.Range(-3.0f, 3.0f);
    const float y = screenRandom.Range(-3.0f, 3.0f);
    ShowBattleEffect(base + engine::Vec3{x, y, 0}, 3, healAmount, isEnemy);
}

// ---- shakes ----

void EnemyBattlePanel::TriggerHitEffect(bool isEnemy) {
    const double now = engine::Time::TotalTime();
    double& last = isEnemy ? lastEnemyHitTime : lastPlayerHitTime;
    const bool running = isEnemy ? isEnemyHitEffectRunning : isPlayerHitEffectRunning;
    if (now - last < static_cast<double>(hitEffectCooldown) || running) return;
    // Stamped before the target is looked up, so a hit on a side without a picture uses up the
    // cooldown too.
    last = now;
    engine::Transform* target = isEnemy ? (currentEnemyImage ? currentEnemyImage->transform() : nullptr) : playerIcon.Get();
    if (!target) return;
    engine::StartRoutine(this, PlaySimpleHitEffect(engine::Ref<engine::Transform>(target), isEnemy));
}

// Pushes the picture out in a random direction and brings it back. The running flag keeps a second
// shake from starting midway and taking the pushed-out position for the resting one.
engine::Routine EnemyBattlePanel::PlaySimpleHitEffect(engine::Ref<engine::Transform> target, bool isEnemy) {
    bool& runningFlag = isEnemy ? isEnemyHitEffectRunning : isPlayerHitEffectRunning;
    runningFlag = true;
    const engine::Vec3 start = target->position();
    // The resting position is kept in displaced while the picture is away from it, and removed
    // once it is back. emplace leaves an existing entry untouched.
    displaced.emplace(target.Get(), std::make_pair(target, start));
    const float a = screenRandom.Range(0.0f, 360.0f) * std::numbers::pi_v<float> / 180.0f;
    // At least 30% of the largest distance, so no hit is too faint to see; ShakeUnit turns it into
    // pixels.
    const float d = screenRandom.Range(0.3f * maxDisplacement, maxDisplacement) * ShakeUnit(gameObject());
    const engine::Vec3 moved = start + engine::Vec3{std::cos(a) * d, std::sin(a) * d, 0};
    float e = 0;
    while (true) {
        co_await engine::NextFrame();
        if (!target) co_return;
        e += engine::Time::DeltaTime();
        // Leaving before the division below means a duration of 0 simply jumps to the far point on
        // the first frame.
        if (e >= hitMoveDuration) break;
        // Squared progress, so the push starts slowly: half the time covers a quarter of the
        // distance.
        const float k = std::min((e / hitMoveDuration) * (e / hitMoveDuration), 1.0f);
        target->SetPosition(start + (moved - start) * k);
    }
    target->SetPosition(moved);
    e = 0;
    while (e < hitReturnDuration) {
        co_await engine::NextFrame();
        if (!target) co_return;
        e += engine::Time::DeltaTime();
        const float u = 1 - e / hitReturnDuration;
        // The way back starts fast and slows down: at half time u is 0.5 and 1 - 0.25 = 0.75 of it
        // is done.
        target->SetPosition(moved + (start - moved) * std::clamp(1 - u * u, 0.0f, 1.0f));
    }
    // Set exactly, so repeated hits cannot leave the picture drifting away from its place.
    target->SetPosition(start);
    displaced.erase(target.Get());
    runningFlag = false;
}

// Reads the setting from the first stored record. No record, or a failed read, counts as switched
// on.
bool EnemyBattlePanel::IsShakeEnabled() const {
    try {
        auto list = JsonMgr::Instance()->LoadData<std::vector<SettingData>>("tbsettingdata", JsonType::ObjectMapper);
        return list.empty() ? true : list.front().isShakeOn;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[EnemyBattlePanel] 读取震动设置失败: ") + e.what());
        return true;
    }
}

engine::Routine EnemyBattlePanel::ScreenShakeEffect() {
    engine::Transform* layer = shakeLayer.Get();
    // The setting is read once at the start; changing it during the shake has no effect on this
    // run.
    if (!IsShakeEnabled() || !layer) co_return;
    engine::Ref<engine::Transform> ref(layer);
    const engine::Vec3 start = layer->position();
    displaced.emplace(layer, std::make_pair(ref, start));
    const float unit = ShakeUnit(gameObject());
    float e = 0;
    while (e < 0.5f) {
        if (!ref) co_return;
        // The reach shrinks evenly to nothing over half a second. At a canvas scale of 1 it starts
        // at 0.3 * 40 = 12 pixels and is 6 after a quarter of a second.
        const float k = (1 - e / 0.5f) * 0.3f * unit;
        // The two axes swing at different speeds, 20 and 14 radians a second, so the layer does
        // not just circle.
        ref->SetPosition(start + engine::Vec3{k * std::sin(20 * e), k * std::cos(20 * 0.7f * e), 0});
        co_await engine::NextFrame();
        e += engine::Time::DeltaTime();
    }
    ref->SetPosition(start);
    displaced.erase(layer);
}
