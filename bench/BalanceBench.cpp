// The content's reach and pacing: a greedy, seeded player of the real game
// logic for 96 hours of play (48 h figures printed on the way), headless and
// without pages. It plays what the pages call: production and sales
// upgrades, materials bought as they run out, the guide's steps, staff
// trained and assigned, company areas, stock-card upgrades, research draws,
// fashion designs, the tasks' diamonds, seeded battles against each rival in
// turn, rebuilds and their shop, and ads within the daily limit (battle
// rewards first, then diamonds and the production boost). Time runs through
// the engine's own frames at 0.1 s, the pace of the game's timers, with the
// device clock moving along, so every wall-clock timer (training, designs,
// the ad day) follows game time.
//
// The greedy choices:
// - gold: the upgrade (a line level, the shared sell or transport level)
//   that adds the most sales income per gold, a line's levels up to the next
//   garment's unlock counted together with that garment's first income; a
//   minute of materials and three days of wages are kept back;
// - staff: the first five idle employees to the department whose speed adds
//   the most income (where the staff page points), later ones only where
//   they earn their wage; untrained places trained with gold;
// - stock cards: the factory limit while it cannot hold a truck load, then
//   the shop limit while a shop holds its line back;
// - company areas as soon as they open and can be paid (gold areas once the
//   gold is twice the price; diamond areas before new designs);
// - each rival fought as soon as a seeded battle of the best lines is won;
//   its rewards taken with an ad while the day has ads left, else the one
//   that holds the company back most (diamonds for the next fee, build cards
//   for an open area, stock cards for a shop);
// - a rebuild when a moment is open and the rebuild shop then has a level to
//   buy; the levels bought cheapest first;
// - ads: kept for the rivals' rewards while rivals remain, then for the
//   diamonds a fee, an area or a design waits for, then the production boost.
//
// Run by hand:  build-test/bench/clothing-bench --benchmark_filter=BM_Balance
// CC_BENCH_SEED sets the seed (default 1), CC_BENCH_HOURS the hours (default 96),
// CC_BENCH_PACKAGE another package folder (tables being tried), CC_BENCH_TRACE=1
// a line of figures every ten minutes of play.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "BenchFolders.h"

#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/BattleDataHelper.h"
#include "game/battle/BattleSimulator.h"
#include "game/battle/EnemyInfoLogic.h"
#include "game/company/FashionLogic.h"
#include "game/company/GuideManager.h"
#include "game/company/HrPolicyLogic.h"
#include "game/company/ISellDisplay.h"
#include "game/company/PeopleLogic.h"
#include "game/company/ProductLogic.h"
#include "game/company/RebuildManager.h"
#include "game/company/ResearchLogic.h"
#include "game/company/SellLogic.h"
#include "game/company/SystemUnlockManager.h"
#include "game/company/TimeManager.h"
#include "game/company/TrainLogic.h"
#include "game/data/buff/BuffSystem.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameSettings.h"
#include "game/framework/SingletonRegistry.h"
#include "game/company/ShopLogic.h"
#include "game/panels/menus/TaskPanel.h"
#include "game/panels/sales/StockUpgradePanel.h"
#include "game/services/AdManager.h"
#include "sdk/ads/LocalAdSdk.h"

namespace {

constexpr float kFrame = 0.1f;            // the timers' pass
constexpr int kFramesPerTick = 10;        // the player looks once a game second
constexpr double kMinute = 60.0;

using benchgame::SilentSalesPage;
using DataFolder = benchgame::TempFolder;

long EnvLong(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atol(v) : fallback;
}

// What a snapshot of the company says at a moment.
struct Snapshot {
    double minute = 0;
    int unlocked = 0;
    int standing = 0;  // unlocked lines whose factory stock is full
    int capped = 0;    // unlocked lines that make more than their shop lets the truck carry
    int staff = 0;
    double gold = 0;
    double incomePerDay = 0;
    int chaptersCleared = 0;
    int rebuilds = 0;
    int areas = 0;
    int buildCards = 0;
    int stockCards = 0;
    double longestGapMinutes = 0;
};

class GreedyPlayer {
public:
    explicit GreedyPlayer(uint64_t seed) : seed_(seed) {}

    void Open(const DataFolder& folder) {
        engine::Engine::Shutdown();
        SingletonRegistry::ResetAll();
        engine::Application::SetPersistentDataPath(folder.path);
        const char* package = std::getenv("CC_BENCH_PACKAGE");
        engine::Application::SetStreamingAssetsPath(package && *package ? package : CC_STREAMING_DIR);
        engine::Application::SetHeadless(true);
        // No network-clock sites: the benchmark reaches no outside address.
        std::ofstream(folder.path / GameSettings::kFileName, std::ios::trunc) << R"({ "networkTimeSites": [] })";
        engine::Random::Seed(seed_);

        store_ = SaveLoadDatas::Instance();
        store_->InitializeData();
        TimeManager::Instance()->SuspendAutosaveForBenchmark(true);
        BuffSystem::Instance();
        engine::GameObject::Create("GuideManager")->AddComponent<GuideManager>()->Initialize();
        engine::GameObject::Create("SystemUnlockManager")->AddComponent<SystemUnlockManager>();
        RebuildManager::Instance();
        ads_ = AdManager::Instance();
        if (ads_->LocalSdk()) ads_->LocalSdk()->SetVideoSeconds(0);

        engine::GameObject* manager = engine::GameObject::Create("GameManager");
        research_ = manager->AddComponent<ResearchLogic>();
        hr_ = manager->AddComponent<HrPolicyLogic>();
        production_ = engine::GameObject::Create("Product_Middle")->AddComponent<ProductLogic>();
        engine::GameObject* salesPage = engine::GameObject::Create("Sell_Middle");
        display_ = salesPage->AddComponent<SilentSalesPage>();
        sales_ = salesPage->AddComponent<SellLogic>();
        sales_->InitTransportUI(display_);
        sales_->RestorePromotionStates();
        stockPanel_ = salesPage->AddComponent<StockUpgradePanel>();
        engine::GameObject* staffPage = engine::GameObject::Create("People_Middle");
        people_ = staffPage->AddComponent<PeopleLogic>();
        train_ = staffPage->AddComponent<TrainLogic>();
        people_->InitializeData();
        train_->InitializeData();
        fashion_ = engine::GameObject::Create("Fashion_Middle")->AddComponent<FashionLogic>();
        rivals_ = engine::GameObject::Create("EnemyPanel")->AddComponent<EnemyInfoLogic>();
        shop_ = engine::GameObject::Create("ShopPanel")->AddComponent<ShopLogic>();
        hr_->RestoreActivePolicies();
        firstUnlock_.assign(store_->ProductData()->size(), -1);
        chapterCleared_.assign(static_cast<size_t>(rivals_->GetTotalChapters() + 1), -1);
    }

    void Play(double hours) {
        const long ticks = static_cast<long>(hours * 3600.0);
        for (long t = 0; t < ticks; ++t) {
            for (int f = 0; f < kFramesPerTick; ++f) Frame();
            Decide();
            if (t % 600 == 0) {
                if (trace_) Trace();
                quiet_.Clear();
            }
            if (t + 1 == 48L * 3600) at48_ = Snap();
        }
        at96_ = Snap();
    }

    void Print() const {
        std::printf("\n== greedy player, seed %llu ==\n", static_cast<unsigned long long>(seed_));
        std::printf("lines unlocked (first time, minute):");
        for (size_t i = 0; i < firstUnlock_.size(); ++i)
            if (firstUnlock_[i] >= 0) std::printf(" %zu@%.0f", i + 1, firstUnlock_[i]);
        std::printf("\nchapters cleared (minute):");
        for (size_t c = 1; c < chapterCleared_.size(); ++c)
            std::printf(" %zu@%s", c, chapterCleared_[c] >= 0 ? std::to_string(static_cast<int>(chapterCleared_[c])).c_str() : "-");
        std::printf("\nrebuilds (minute, moment, cards):");
        for (const auto& r : rebuilds_) std::printf(" %.0f#%d+%d", r.minute, r.moment, r.cards);
        std::printf("\nareas bought (id, minute, cards left of its kind):");
        for (const auto& a : areas_) std::printf(" %d@%.0f(%s%.0f)", a.id, a.minute, a.kind, a.left);
        std::printf("\nfirst five staff: assigned at minutes");
        for (double m : firstStaffMinutes_) std::printf(" %.1f", m);
        std::printf("; wages %.1f gold/day against %.1f production value added/day\n", firstStaffWage_,
                    firstStaffValue_);
        std::printf("rival rewards handed out: diamonds %lld, stock cards %lld, build cards %lld (taken %lld, %lld, "
                    "%lld); task diamonds %lld, ad diamonds %lld\n",
                    static_cast<long long>(handedOut_[0]), static_cast<long long>(handedOut_[1]),
                    static_cast<long long>(handedOut_[2]), static_cast<long long>(taken_[0]),
                    static_cast<long long>(taken_[1]), static_cast<long long>(taken_[2]),
                    static_cast<long long>(taskDiamonds_),
                    static_cast<long long>(adDiamonds_));
        int designs = 0, unlocked = 0;
        for (const FashionDesignData& d : *store_->FashionDesigns()) ++designs, unlocked += d.unlockState ? 1 : 0;
        int areas = 0;
        for (const CompanyPeopleLimit& a : *store_->CompanyPeopleLimits()) areas += a.ownState ? 1 : 0;
        std::printf("battles fought %d, rivals beaten %d; ads watched %d; research draws %d; design attempts %d, won %d; "
                    "designs unlocked %d of %d; areas owned %d of %zu\n",
                    battles_, beaten_, adsWatched_, draws_, designsTried_, designsWon_, unlocked, designs, areas,
                    store_->CompanyPeopleLimits()->size());
        for (const Snapshot* s : {&at48_, &at96_}) {
            std::printf(
                "at %3.0f h: lines %d, standing with full stock %d, held back by their shop %d; chapters %d; rebuilds %d; areas %d; staff %d; "
                "gold %.3g; income %.3g/day; cards: build %d, stock %d; longest gap without an affordable "
                "upgrade %.1f min\n",
                s->minute / 60, s->unlocked, s->standing, s->capped, s->chaptersCleared, s->rebuilds, s->areas, s->staff, s->gold,
                s->incomePerDay, s->buildCards, s->stockCards, s->longestGapMinutes);
        }
        std::printf("stock upgrades: factory level %d, shop level %d\n", store_->ProductData()->front().productStockLimitLevel,
                    store_->SellLineData()->front().sellLimitLevel);
        std::printf("income doubling time (h) by 4-hour window:");
        for (size_t i = 1; i < incomeAt4h_.size(); ++i) {
            const double a = incomeAt4h_[i - 1], b = incomeAt4h_[i];
            if (a > 0 && b > a)
                std::printf(" %.1f", 4.0 * std::log(2.0) / std::log(b / a));
            else
                std::printf(" -");
        }
        std::printf("\n");
    }

    // A line every ten minutes of play (CC_BENCH_TRACE=1).
    void Trace() {
        const BaseResource& m = *store_->BaseResource();
        const PeopleData& p = *store_->PeopleData();
        std::printf("%6.0f min gold %.4g dia %d stock %d build %d | staff %d free %d train %d wage %.4g | income %.4g/day |",
                    Minute(), m.goldNum, m.diamondNum, m.stockCardNum, m.buildCardNum, p.Total_People, p.Free_People,
                    p.Train_People, p.Total_PeopleCost, TotalIncome() * TimeManager::DayToSecond);
        for (size_t i = 0; i < Lines().size(); ++i)
            if (Lines()[i].unLockState)
                std::printf(" L%zu:%d%s(%.3g/%.3g)", i + 1, Lines()[i].upgradeLevel,
                            production_->IsStockFull(static_cast<int32_t>(i)) ? "F" : "", Lines()[i].stockNum,
                            Shops()[i].saleStockNum);
        std::printf(" | mat");
        for (const Materials& mat : *store_->Materials()) std::printf(" %.3g", mat.ActualNum());
        std::printf(" | sell %d tr %d lim %d | truck %d/%zu %.3g since %.0f\n", Shops()[0].sellLevel, Shops()[0].transportLevel,
                    Shops()[0].sellLimitLevel, sales_->isTransporting ? 1 : 0, sales_->currentTransports.size(),
                    sales_->nextTransportAmount, engine::Time::TotalTime() - sales_->transportStartTime);
    }

    const Snapshot& At48() const { return at48_; }
    const Snapshot& At96() const { return at96_; }

private:
    struct Rebuilt {
        double minute;
        int moment;
        int cards;
    };
    struct Area {
        int id;
        double minute;
        const char* kind;
        double left;
    };

    double Minute() const { return seconds_ / kMinute; }

    void Frame() {
        device_.AdvanceMillis(100);
        engine::Engine::Step(kFrame);
        seconds_ += kFrame;
    }

    // ---- figures the pages show, read from the logic ----

    std::vector<ProductData>& Lines() { return *store_->ProductData(); }
    std::vector<SellLineData>& Shops() { return *store_->SellLineData(); }

    // Units a second each stage can move for line i, with the given factors
    // on production, the truck and the shop.
    double Flow(size_t i, double make, double carry, double sell) {
        const ProductData& line = Lines()[i];
        if (!line.unLockState) return 0;
        const SellLineData& shop = Shops()[i];
        const double produced = production_->GetActualCapacity(static_cast<int32_t>(i)) /
                                ProductLogic::BASE_PRODUCTION_INTERVAL * make;
        // A trip takes the drive and up to a second's wait for the next dispatch.
        const double trip = SellLogic::ANIMATION_DURATION + SellLogic::DISPATCH_INTERVAL * 0.5;
        const double load = std::min(shop.ActualTransportSpeed() * carry * SellLogic::LOGIC_CALCULATION_INTERVAL,
                                     shop.SellNumLimit());
        return std::min({produced, load / trip, shop.ActualSellSpeed() * sell});
    }
    double Price(size_t i) const {
        const SellLineData& shop = (*store_->SellLineData())[i];
        return static_cast<double>(shop.TheoreticalPrice());
    }
    double Income(size_t i, double make = 1, double carry = 1, double sell = 1) {
        return Flow(i, make, carry, sell) * Price(i);
    }
    double TotalIncome(double carry = 1, double sell = 1) {
        double total = 0;
        for (size_t i = 0; i < Lines().size(); ++i) total += Income(i, 1, carry, sell);
        return total;
    }

    // ---- the guide ----

    void Guide() {
        GuideManager* guide = GuideManager::Instance();
        GuideTaskSaveData* record = store_->GuideTaskData();
        if (!guide || !record || record->isGuideCompleted) return;
        const GuideTaskConfig* step = guide->GetCurrentTaskConfig();
        if (!step) return;
        if (step->GetTaskType() == GuideTaskType::ManualProduction &&
            guide->GetCurrentProgress(*step) < static_cast<float>(step->targetValue)) {
            // The production page's hand production: one unit's materials, one T恤.
            ProductData& line = Lines()[0];
            for (size_t k = 0; k < line.costMaterialId.size() && k < line.costMaterialNum.size(); ++k) {
                Materials& m = (*store_->Materials())[static_cast<size_t>(line.costMaterialId[k] - 1)];
                m.SetActualNum(std::max(0.0, m.ActualNum() - line.costMaterialNum[k]));
            }
            line.stockNum += 1;
            guide->IncrementManualProduction();
            return;
        }
        if (guide->GetCurrentProgress(*step) >= static_cast<float>(step->targetValue)) {
            const bool handsOver = record->currentTaskId == 2;
            guide->CompleteCurrentTask();
            if (handsOver) production_->ForceStartProductionTimer(0);
        }
    }

    // ---- materials: a batch whenever a line waits for one ----

    void BuyMaterials() {
        std::vector<Materials>& list = *store_->Materials();
        for (size_t k = 0; k < list.size(); ++k) {
            Materials& m = list[k];
            if (!production_->IsMaterialShortageForProduction(m.id)) continue;
            // The gear that covers about a minute of what the lines use, within a tenth of the gold.
            double use = 0;
            for (size_t i = 0; i < Lines().size(); ++i) {
                const ProductData& line = Lines()[i];
                if (!line.unLockState) continue;
                for (size_t j = 0; j < line.costMaterialId.size() && j < line.costMaterialNum.size(); ++j)
                    if (line.costMaterialId[j] == m.id)
                        use += production_->GetActualCapacity(static_cast<int32_t>(i)) / 5.0 * line.costMaterialNum[j];
            }
            int gear = 1;
            const double gold = store_->BaseResource()->goldNum;
            for (int g = 1; g <= 16; ++g) {
                const double batch = Materials::GetGearValueByIndex(g);
                if (batch * m.price() > gold * 0.5 && g > 1) break;
                gear = g;
                if (batch >= use * 60) break;
            }
            if (m.numLaber != gear) {
                m.numLaber = gear;  // the gear panel's choice
                m.UpdateTotalPrice();
            }
            production_->BuyMaterial(static_cast<int32_t>(k));
        }
    }

    // ---- gold upgrades ----

    struct Option {
        int kind = -1;  // 0 line, 1 transport, 2 sell
        size_t line = 0;
        double cost = 0;     // of the next step
        double ratio = 0;    // income a day per gold
    };

    Option BestOption(bool* anyAffordable) {
        Option best;
        const double gold = store_->BaseResource()->goldNum;
        *anyAffordable = false;
        std::vector<ProductData>& lines = Lines();
        for (size_t i = 0; i < lines.size(); ++i) {
            ProductData& line = lines[i];
            if (!line.unLockState) continue;
            const double cost = line.upgradeCost();
            if (!std::isfinite(cost) || cost <= 0) continue;
            const double now = Income(i);
            double gain = Income(i, line.upgradeBuff) - now;
            double ratio = gain / cost;
            if (i + 1 < lines.size() && !lines[i + 1].unLockState) {
                // The levels up to the next garment, and that garment's first income.
                const int need = lines[i + 1].unlockCondition - line.upgradeLevel;
                if (need >= 1) {
                    double c = 0, step = cost;
                    for (int k = 0; k < need; ++k) {
                        c += step;
                        step *= line.upgradeCostBuff;
                    }
                    const ProductData& next = lines[i + 1];
                    const double nextMade = next.capacityStart * next.upgradeBuff / ProductLogic::BASE_PRODUCTION_INTERVAL;
                    const SellLineData& nextShop = Shops()[i + 1];
                    const double nextIncome =
                        std::min({nextMade, nextShop.ActualSellSpeed(),
                                  nextShop.ActualTransportSpeed() * SellLogic::LOGIC_CALCULATION_INTERVAL / 6.5}) *
                        static_cast<double>(nextShop.BuffedInitialFashionPrice());
                    const double own = Income(i, std::pow(line.upgradeBuff, need)) - now;
                    const double pathRatio = (own + nextIncome) / c;
                    if (pathRatio > ratio) {
                        ratio = pathRatio;
                        gain = own + nextIncome;
                    }
                }
            }
            if (gain > 0 && cost <= gold) *anyAffordable = true;
            if (gain > 0 && ratio > best.ratio) best = {0, i, cost, ratio};
        }
        if (!Shops().empty()) {
            const SellLineData& first = Shops().front();
            const double now = TotalIncome();
            const double carry = TotalIncome(first.transportUpgradeBuff, 1) - now;
            const double sell = TotalIncome(1, first.sellUpgradeBuff) - now;
            const double tc = first.transportUpgradeCost, sc = first.sellUpgradeCost;
            if (carry > 0 && tc <= gold) *anyAffordable = true;
            if (sell > 0 && sc <= gold) *anyAffordable = true;
            if (carry > 0 && carry / tc > best.ratio) best = {1, 0, tc, carry / tc};
            if (sell > 0 && sell / sc > best.ratio) best = {2, 0, sc, sell / sc};
        }
        return best;
    }

    // Gold kept for a minute of materials and a few days of wages.
    double Reserve() {
        double perSecond = 0;
        for (size_t i = 0; i < Lines().size(); ++i) {
            const ProductData& line = Lines()[i];
            if (!line.unLockState) continue;
            double unit = 0;
            for (size_t j = 0; j < line.costMaterialId.size() && j < line.costMaterialNum.size(); ++j)
                unit += (*store_->Materials())[static_cast<size_t>(line.costMaterialId[j] - 1)].price() *
                        line.costMaterialNum[j];
            perSecond += Flow(i, 1, 1, 1) * unit;
        }
        return perSecond * 60 + store_->PeopleData()->Total_PeopleCost * 3;
    }

    bool Buy(const Option& o) {
        const double before = store_->BaseResource()->goldNum;
        if (o.cost + Reserve() > before) return false;
        if (o.kind == 0) production_->UpgradeProduction(static_cast<int32_t>(o.line));
        if (o.kind == 1) sales_->UpgradeAllTransportSpeed();
        if (o.kind == 2) sales_->UpgradeAllSellSpeed();
        return store_->BaseResource()->goldNum < before;
    }

    void Upgrades() {
        if (!SystemUnlockManager::Instance()->IsSellSystemUnlocked()) {
            // Before the sales open only the first line's levels count (the guide's step).
            ProductData& first = Lines()[0];
            if (first.upgradeLevel > 0 && store_->BaseResource()->goldNum >= first.upgradeCost())
                production_->UpgradeProduction(0);
            NoteAffordable(store_->BaseResource()->goldNum >= first.upgradeCost());
            return;
        }
        bool affordable = false;
        for (int n = 0; n < 50; ++n) {
            bool any = false;
            const Option o = BestOption(&any);
            if (n == 0) affordable = any;
            if (o.kind < 0) break;
            if (!Buy(o)) break;  // saving for the best step
        }
        NoteAffordable(affordable);
    }

    void NoteAffordable(bool affordable) {
        if (affordable) {
            gapStart_ = -1;
            return;
        }
        if (gapStart_ < 0) gapStart_ = Minute();
        longestGap_ = std::max(longestGap_, Minute() - gapStart_);
    }

    // ---- staff ----

    void Staff() {
        if (!SystemUnlockManager::Instance()->IsPeopleSystemUnlocked()) return;
        PeopleData& p = *store_->PeopleData();
        // Training: every untrained place, with gold.
        TrainData* t = train_->GetTrainData();
        if (t) {
            if (train_->IsTrainingCompleted()) {
                train_->TrainingCompleteButton();
                people_->UpdatePeopleData();
            } else if (!train_->IsTraining() && p.Train_People > 0) {
                t->TrainType = 1;
                while (train_->AddTrainPeople()) {
                }
                while (!train_->CheckResource() && train_->ReduceTrainPeople()) {
                }
                if (store_->BaseResource()->goldNum >= 4.0 * static_cast<double>(train_->GetCurrentCost()))
                    train_->TryStartTraining();
            }
        }
        people_->UpdatePeopleData();
        if (p.Free_People <= 0) return;
        // Each idle employee where the speed adds most.
        double best = 0;
        std::string kind;
        int dept = 0;
        const double now = TotalIncome();
        for (int d = 1; d <= 6; ++d) {
            if (p.GetProductPeople(d) >= p.Product_PeopleLimit) continue;
            double gain = 0;
            for (size_t i = static_cast<size_t>(2 * d - 2); i < static_cast<size_t>(2 * d) && i < Lines().size(); ++i)
                gain += Income(i, Lines()[i].productPeopleBuff) - Income(i);
            if (gain > best) best = gain, kind = "Product", dept = d;
        }
        if (!Shops().empty()) {
            const SellLineData& s = Shops().front();
            if (p.Sell_People < p.Sell_PeopleLimit) {
                const double gain = TotalIncome(1, s.sellPeopleBuff) - now;
                if (gain > best) best = gain, kind = "Sell", dept = 0;
            }
            if (p.Transport_People < p.Transport_PeopleLimit) {
                const double gain = TotalIncome(s.transportPeopleBuff, 1) - now;
                if (gain > best) best = gain, kind = "Transport", dept = 0;
            }
        }
        if (kind.empty()) return;
        const double wageBefore = p.Total_PeopleCost;
        const double valueBefore = now;
        people_->AddPeople(kind, dept);
        people_->UpdatePeopleData();
        const double wage = p.Total_PeopleCost - wageBefore;
        // The first five go where the page points; later ones only where they pay their wage.
        if (firstStaffMinutes_.size() >= 5 && best * TimeManager::DayToSecond < wage) {
            people_->ReducePeople(kind, dept);
            people_->UpdatePeopleData();
            return;
        }
        if (firstStaffMinutes_.size() < 5) {
            firstStaffMinutes_.push_back(Minute());
            firstStaffWage_ += p.Total_PeopleCost - wageBefore;
            firstStaffValue_ += (TotalIncome() - valueBefore) * TimeManager::DayToSecond;
        }
    }

    // ---- company areas and stock cards ----

    void Areas() {
        if (!SystemUnlockManager::Instance()->IsCompanyExpansionUnlocked()) return;
        BaseResource& money = *store_->BaseResource();
        for (int pass = 3; pass >= 1; --pass)
            for (CompanyPeopleLimit& area : *store_->CompanyPeopleLimits()) {
                if (area.ownState || area.buyType != pass) continue;
                const int line = area.areaProductLine;
                if (line >= 1 && line <= static_cast<int>(Lines().size()) && !Lines()[line - 1].unLockState) continue;
                if (pass == 1 && money.goldNum < 2.0 * area.buyNum) continue;
                if (pass == 2 && money.diamondNum < area.buyNum + NextFee()) continue;
                hr_->SelectCompanyArea(&area);
                if (hr_->TryBuySelectedArea()) {
                    people_->UpdatePeopleData();
                    const char* kind = pass == 1 ? "gold " : pass == 2 ? "diamonds " : "build cards ";
                    const double left = pass == 1 ? money.goldNum : pass == 2 ? money.diamondNum : money.buildCardNum;
                    areas_.push_back({area.id, Minute(), kind, left});
                }
            }
    }

    // A line makes more than its shop lets the truck take.
    bool ShopHoldsBack() {
        for (size_t i = 0; i < Shops().size() && i < Lines().size(); ++i) {
            if (!Lines()[i].unLockState) continue;
            const SellLineData& shop = Shops()[i];
            const double made = production_->GetActualCapacity(static_cast<int32_t>(i)) / 5.0;
            if (made * 6.5 > shop.SellNumLimit() && shop.SellNumLimit() < shop.ActualTransportSpeed() * 10) return true;
        }
        return false;
    }
    // A line's factory stock cannot fill the truck's share of it half as
    // much again, though the line makes that much in three trips.
    bool FactoryTooSmall() {
        for (size_t i = 0; i < Lines().size() && i < Shops().size(); ++i) {
            if (!Lines()[i].unLockState) continue;
            const SellLineData& shop = Shops()[i];
            const double made = production_->GetActualCapacity(static_cast<int32_t>(i)) / 5.0;
            const double load = std::min(shop.SellNumLimit(), shop.ActualTransportSpeed() * 10);
            if (Lines()[i].stockNumLimit() < std::min(load * 1.5, made * 6.5 * 3)) return true;
        }
        return false;
    }
    bool WaitingBuildArea() {
        for (const CompanyPeopleLimit& area : *store_->CompanyPeopleLimits())
            if (!area.ownState && area.buyType == 3 && area.areaProductLine >= 1 &&
                area.areaProductLine <= static_cast<int>(Lines().size()) && Lines()[area.areaProductLine - 1].unLockState &&
                store_->BaseResource()->buildCardNum < area.buyNum)
                return true;
        return false;
    }

    // The build-card areas not owned cost more than the cards held.
    bool BuildCardsStillWanted() {
        int64_t price = 0;
        for (const CompanyPeopleLimit& area : *store_->CompanyPeopleLimits())
            if (!area.ownState && area.buyType == 3) price += area.buyNum;
        return price > store_->BaseResource()->buildCardNum;
    }

    // The price of the cheapest diamond area that is open and not owned (0: none).
    double WaitingDiamondArea() {
        double price = 0;
        for (const CompanyPeopleLimit& area : *store_->CompanyPeopleLimits())
            if (!area.ownState && area.buyType == 2 && area.areaProductLine >= 1 &&
                area.areaProductLine <= static_cast<int>(Lines().size()) && Lines()[area.areaProductLine - 1].unLockState)
                price = price > 0 ? std::min(price, static_cast<double>(area.buyNum)) : area.buyNum;
        return price;
    }

    void StockCards() {
        if (Shops().empty() || !SystemUnlockManager::Instance()->IsSellSystemUnlocked()) return;
        BaseResource& money = *store_->BaseResource();
        for (int n = 0; n < 20; ++n) {
            const SellLineData& first = Shops().front();
            const bool shop = ShopHoldsBack(), factory = FactoryTooSmall();
            const int before = money.stockCardNum;
            const int shopPrice = first.sellLimitUpgradeCost, factoryPrice = first.productStockLimitUpgradeCost;
            // The factory first while it cannot fill a truck load; then the shop that holds a line back.
            if (factory && money.stockCardNum >= factoryPrice)
                stockPanel_->OnProductStockUpgradeClick();
            else if (shop && money.stockCardNum >= shopPrice)
                stockPanel_->OnSellStockUpgradeClick();
            if (money.stockCardNum == before) break;
        }
    }

    // ---- research ----

    void Research() {
        if (!SystemUnlockManager::Instance()->IsResearchSystemUnlocked()) return;
        if (!research_->IsResearchSystemActivated()) research_->ActivateResearchSystem();
        ResearchData& r = *store_->ResearchData();
        if (!r.isDiamondResearchUnlock) {
            // As the research panel checks when it opens.
            for (const EnemyData& e : *store_->EnemyData())
                if (e.EnemyName == r.diamondLockBattleCondition && e.IsDefeated) r.isDiamondResearchUnlock = true;
        }
        BuffSystem* buffs = BuffSystem::Instance();
        for (ResearchType type : {ResearchType::Diamond, ResearchType::Gold, ResearchType::Silver}) {
            if (type == ResearchType::Diamond && !r.isDiamondResearchUnlock) continue;
            if (r.researchPoint < static_cast<float>(research_->GetCurrentResearchCost(type))) continue;
            if (buffs->GetAvailableBuffsByType(type).empty()) continue;
            research_->PayForDraw(type);
            // Three cards dealt; the first is taken.
            BuffData* cards[3] = {buffs->GetRandomBuff(type), buffs->GetRandomBuff(type), buffs->GetRandomBuff(type)};
            if (cards[0]) buffs->AcquireBuff(cards[0]);
            research_->CloseOpenDraw();
            EventCenter::Instance()->EventTrigger(E_EventType::E_BuffData_Updated);
            ++draws_;
            break;
        }
    }

    // ---- fashion designs ----

    double NextFee() {
        const int chapter = rivals_->GetCurrentActiveChapter();
        EnemyData* next = rivals_->GetFirstUndefeatedEnemyInChapter(chapter);
        return next ? next->CallengeDiamondNum : 0;
    }

    void Designs() {
        if (!SystemUnlockManager::Instance()->IsSystemUnlocked("Fashion_Middle")) return;
        if (fashion_->HasDesignFinished()) {
            std::vector<FashionDesignData>& list = *store_->FashionDesigns();
            int unlockedBefore = 0;
            for (const FashionDesignData& d : list) unlockedBefore += d.unlockState ? 1 : 0;
            fashion_->ClaimDesignResult();
            int unlockedAfter = 0;
            for (const FashionDesignData& d : list) unlockedAfter += d.unlockState ? 1 : 0;
            if (unlockedAfter > unlockedBefore) ++designsWon_;
            return;
        }
        if (fashion_->IsDesigning()) return;
        std::vector<FashionDesignData>& list = *store_->FashionDesigns();
        const PeopleData& p = *store_->PeopleData();
        const BaseResource& money = *store_->BaseResource();
        int pick = -1;
        double bestGain = 0;
        std::map<int, bool> seen;
        for (size_t g = 0; g < list.size(); ++g) {
            const FashionDesignData& d = list[g];
            if (d.unlockState || seen[d.FashionId]) continue;
            seen[d.FashionId] = true;  // the garment's next design only
            if (d.FashionId < 1 || d.FashionId > static_cast<int>(Lines().size()) || !Lines()[d.FashionId - 1].unLockState)
                continue;
            if (p.Total_People < d.unlockPeopleNum) continue;
            // An open diamond area is bought first.
            if (money.diamondNum < d.designDiamondNum + NextFee() + WaitingDiamondArea()) continue;
            const double gain = (static_cast<double>(d.clothPrice()) - Price(static_cast<size_t>(d.FashionId - 1))) *
                                Flow(static_cast<size_t>(d.FashionId - 1), 1, 1, 1);
            if (gain > bestGain) bestGain = gain, pick = static_cast<int>(g);
        }
        if (pick < 0) return;
        if (fashion_->BeginDesign(list[static_cast<size_t>(pick)].FashionId, pick)) ++designsTried_;
    }

    // ---- battles and rebuilds ----

    void Battles() {
        if (!SystemUnlockManager::Instance()->IsBattleSystemUnlocked()) return;
        if (Minute() < nextBattleCheck_) return;
        nextBattleCheck_ = Minute() + 1.0;
        const int chapter = rivals_->GetCurrentActiveChapter();
        EnemyData* rival = rivals_->GetFirstUndefeatedEnemyInChapter(chapter);
        if (!rival || !rivals_->CanChallengeEnemy(rival->id)) return;
        // The best lines the formation may take.
        BattleDataHelper* helper = BattleDataHelper::Instance();
        std::vector<std::pair<double, int32_t>> order;
        for (int32_t i = 0; i < helper->GetUnlockedProductCount(); ++i)
            order.push_back({helper->GetProductCapacity(i) * helper->GetProductPrice(i), i});
        std::sort(order.rbegin(), order.rend());
        std::vector<int32_t> lineUp;
        for (size_t k = 0; k < order.size() && static_cast<int32_t>(k) < std::max(rival->PlayerLineNum, 1); ++k)
            lineUp.push_back(order[k].second);
        const uint64_t seed = seed_ * 1000003ULL + static_cast<uint64_t>(rival->id) * 7919ULL + static_cast<uint64_t>(tries_++);
        BattleSimulator battle(*rival, lineUp, seed);
        const BattleSimulator::Result result = battle.Run();
        if (!result.playerWon) return;
        if (!rivals_->StartChallenge(rival->id)) return;
        ++battles_;
        rivals_->CompleteChallenge(rival->id, true);
        ++beaten_;
        // The result panel: all three rewards for an ad, else the build cards.
        BaseResource& money = *store_->BaseResource();
        EnemyData* beaten = rival;
        bool all = false;
        if (AdsLeft() > 0) all = WatchAd();
        const int before[3] = {money.diamondNum, money.stockCardNum, money.buildCardNum};
        if (all) {
            money.diamondNum += beaten->RewardDiamond;
            money.stockCardNum += beaten->RewardStockCard;
            money.buildCardNum += beaten->RewardBuildCard;
        } else if (money.diamondNum < NextFee()) {
            money.diamondNum += beaten->RewardDiamond;  // one of the three: what holds the company back most
        } else if (WaitingBuildArea()) {
            money.buildCardNum += beaten->RewardBuildCard;
        } else if (ShopHoldsBack() || FactoryTooSmall()) {
            money.stockCardNum += beaten->RewardStockCard;
        } else if (BuildCardsStillWanted()) {
            money.buildCardNum += beaten->RewardBuildCard;
        } else {
            money.stockCardNum += beaten->RewardStockCard;
        }
        taken_[0] += money.diamondNum - before[0];
        taken_[1] += money.stockCardNum - before[1];
        taken_[2] += money.buildCardNum - before[2];
        handedOut_[0] += beaten->RewardDiamond;
        handedOut_[1] += beaten->RewardStockCard;
        handedOut_[2] += beaten->RewardBuildCard;
        beaten->IsDefeated = true;
        store_->SaveBaseResource();
        store_->SaveEnemyData();
        EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
        EventCenter::Instance()->EventTrigger(E_EventType::E_Enemy_Defeated);
        const auto [won, total] = rivals_->GetChapterProgress(chapter);
        if (won == total && chapter >= 1 && static_cast<size_t>(chapter) < chapterCleared_.size() &&
            chapterCleared_[static_cast<size_t>(chapter)] < 0)
            chapterCleared_[static_cast<size_t>(chapter)] = Minute();
    }

    void Rebuild() {
        RebuildManager* rebuild = RebuildManager::Instance();
        const RebuildRewardConfig* moment = rebuild->GetCurrentAvailableRebuildMoment();
        if (!moment) return;
        int cheapest = -1;
        for (int type = 1; type <= 4; ++type) {
            const int price = rebuild->GetRebuildShopPrice(type);
            if (price >= 0 && (cheapest < 0 || price < cheapest)) cheapest = price;
        }
        const int cards = store_->RebuildData()->rebuildCardNum + moment->rebuildCardReward;
        if (cheapest < 0 || cards < cheapest) return;
        const int id = moment->id;
        const auto granted = rebuild->ExecuteRebuild();
        if (!granted) return;
        rebuilds_.push_back({Minute(), id, *granted});
        for (;;) {
            int pick = -1, price = 0;
            for (int type = 1; type <= 4; ++type) {
                const int p = rebuild->GetRebuildShopPrice(type);
                if (p >= 0 && p <= store_->RebuildData()->rebuildCardNum && (pick < 0 || p < price)) pick = type, price = p;
            }
            if (pick < 0 || rebuild->BuyRebuildShopLevel(pick) != RebuildManager::ShopPurchase::Bought) break;
        }
        people_->UpdatePeopleData();
    }

    // ---- ads ----

    int AdsLeft() const {
        const AdData* ad = store_->AdData();
        return ad ? ad->adDailyLimit - ad->adTodayGetNum + ad->adCardNum : 0;
    }

    bool WatchAd() {
        bool done = false, ok = false;
        ads_->PlayAdWithCheck([&] { done = ok = true; }, [&] { done = true; });
        for (int i = 0; i < 200 && !done; ++i) {
            if (ads_->LocalSdk()) ads_->LocalSdk()->WaitIdle();
            Frame();
        }
        if (ok) ++adsWatched_;
        return ok;
    }

    void ProductionBoost() {
        if (!SystemUnlockManager::Instance()->IsSellSystemUnlocked()) return;
        AdData* ad = store_->AdData();
        if (!ad) return;
        if (boostEnds_ > 0 && Minute() >= boostEnds_) {
            production_->SetAdBoostMultiplier(1);
            ad->isProductAdBoostActive = false;
            boostEnds_ = -1;
            nextBoost_ = Minute() + ad->productAdIntervalTime;
        }
        // Ads kept for the rewards of the rivals still to come today.
        if (boostEnds_ > 0 || Minute() < nextBoost_ || AdsLeft() <= AdReserve()) return;
        if (!WatchAd()) return;
        production_->SetAdBoostMultiplier(ad->productAdEffect() + 1.0f);
        ad->isProductAdBoostActive = true;
        boostEnds_ = Minute() + ad->productAdLastTime();
    }

    // ---- tasks and the shop's diamonds ----

    void Tasks() {
        if (Minute() < nextTaskCheck_) return;
        nextTaskCheck_ = Minute() + 1.0;
        TaskPanel::CheckAllTaskCompletion();
        // The task panel's "claim all".
        int64_t total = 0;
        for (TaskData& t : *store_->TaskData())
            if (t.getState == 2) {
                t.getState = 3;
                total += t.ActualRewardNum();
            }
        if (total <= 0) return;
        store_->BaseResource()->diamondNum += static_cast<int32_t>(total);
        store_->SaveBaseResource();
        store_->SaveTaskData();
        EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
        EventCenter::Instance()->EventTrigger(E_EventType::E_TaskData_Updated);
        taskDiamonds_ += total;
    }

    int RivalsLeft() const {
        int left = 0;
        for (const EnemyData& e : *store_->EnemyData()) left += e.IsDefeated ? 0 : 1;
        return left;
    }
    // Ads kept for the rewards of the rivals still to come.
    int AdReserve() const { return std::min(RivalsLeft(), 12); }

    // What the diamonds are wanted for next: the next fight's fee, else the
    // next design stake or diamond area that waits for them.
    double DiamondNeed() {
        if (RivalsLeft() > 0) return NextFee();
        if (const double area = WaitingDiamondArea(); area > 0) return area;
        double need = 0;
        const PeopleData& p = *store_->PeopleData();
        std::map<int, bool> seen;
        for (const FashionDesignData& d : *store_->FashionDesigns()) {
            if (d.unlockState || seen[d.FashionId]) continue;
            seen[d.FashionId] = true;
            if (d.FashionId >= 1 && d.FashionId <= static_cast<int>(Lines().size()) &&
                Lines()[d.FashionId - 1].unLockState && p.Total_People >= d.unlockPeopleNum && !fashion_->IsDesigning())
                need = need > 0 ? std::min(need, static_cast<double>(d.designDiamondNum))
                                : static_cast<double>(d.designDiamondNum);
        }
        for (const CompanyPeopleLimit& area : *store_->CompanyPeopleLimits())
            if (!area.ownState && area.buyType == 2 && area.areaProductLine >= 1 &&
                area.areaProductLine <= static_cast<int>(Lines().size()) && Lines()[area.areaProductLine - 1].unLockState)
                need = need > 0 ? std::min(need, static_cast<double>(area.buyNum)) : static_cast<double>(area.buyNum);
        return need;
    }

    void DiamondAd() {
        if (!SystemUnlockManager::Instance()->IsBattleSystemUnlocked()) return;
        const double need = DiamondNeed();
        BaseResource& money = *store_->BaseResource();
        if (need <= 0 || money.diamondNum >= need) return;
        // The next fee may take one of the kept ads; anything else only a spare one.
        if (AdsLeft() <= (RivalsLeft() > 0 ? 3 : AdReserve())) return;
        const int before = money.diamondNum;
        shop_->OnGetDiamond();
        for (int i = 0; i < 200 && money.diamondNum == before; ++i) {
            if (ads_->LocalSdk()) ads_->LocalSdk()->WaitIdle();
            Frame();
        }
        if (money.diamondNum > before) ++adsWatched_, adDiamonds_ += money.diamondNum - before;
    }

    // ---- the player's second ----

    void Decide() {
        Guide();
        BuyMaterials();
        Rebuild();
        Tasks();
        DiamondAd();
        Battles();
        Areas();
        StockCards();
        Staff();
        Research();
        Designs();
        ProductionBoost();
        Upgrades();
        Observe();
    }

    void Observe() {
        for (size_t i = 0; i < Lines().size(); ++i)
            if (Lines()[i].unLockState && firstUnlock_[i] < 0) firstUnlock_[i] = Minute();
        const long s = static_cast<long>(seconds_ + 0.5);
        if (s >= static_cast<long>(incomeAt4h_.size()) * 4 * 3600)
            incomeAt4h_.push_back(TotalIncome() * TimeManager::DayToSecond);
    }

    // Per unlocked line: units a second made, carried and sold at most, and
    // whether the factory stock is full.
    void PrintFlows() {
        std::printf("  %3.0f h flows (made/carried/sold per s, ad boost x%.0f):", Minute() / 60,
                    production_->adBoostMultiplier);
        for (size_t i = 0; i < Lines().size(); ++i) {
            if (!Lines()[i].unLockState) continue;
            const SellLineData& shop = Shops()[i];
            const double made = production_->GetActualCapacity(static_cast<int32_t>(i)) / 5.0;
            const double carried = std::min(shop.ActualTransportSpeed() * 10, shop.SellNumLimit()) / 6.5;
            std::printf(" L%zu %.2g/%.2g/%.2g%s", i + 1, made, carried, shop.ActualSellSpeed(),
                        production_->IsStockFull(static_cast<int32_t>(i)) ? "F" : "");
        }
        std::printf("\n");
    }

    Snapshot Snap() {
        PrintFlows();
        Snapshot s;
        s.minute = Minute();
        for (size_t i = 0; i < Lines().size(); ++i) {
            if (!Lines()[i].unLockState) continue;
            ++s.unlocked;
            if (production_->IsStockFull(static_cast<int32_t>(i))) ++s.standing;
            // What the line makes in its own stride, the ad boost left out.
            const SellLineData& shop = Shops()[i];
            const double made =
                production_->GetActualCapacity(static_cast<int32_t>(i)) / 5.0 / production_->adBoostMultiplier;
            if (made * 6.5 > std::min(shop.ActualTransportSpeed() * 10, shop.SellNumLimit())) ++s.capped;
        }
        people_->UpdatePeopleData();
        s.staff = store_->PeopleData()->Total_People;
        s.gold = store_->BaseResource()->goldNum;
        s.incomePerDay = TotalIncome() * TimeManager::DayToSecond;
        for (size_t c = 1; c < chapterCleared_.size(); ++c) s.chaptersCleared += chapterCleared_[c] >= 0 ? 1 : 0;
        s.rebuilds = static_cast<int>(rebuilds_.size());
        s.areas = static_cast<int>(areas_.size());
        s.buildCards = store_->BaseResource()->buildCardNum;
        s.stockCards = store_->BaseResource()->stockCardNum;
        s.longestGapMinutes = longestGap_;
        return s;
    }

    uint64_t seed_;
    bool trace_ = EnvLong("CC_BENCH_TRACE", 0) != 0;
    engine::LogCapture quiet_;
    engine::ManualDeviceClock device_{1'760'000'000'000};
    SaveLoadDatas* store_ = nullptr;
    AdManager* ads_ = nullptr;
    ProductLogic* production_ = nullptr;
    SellLogic* sales_ = nullptr;
    SilentSalesPage* display_ = nullptr;
    StockUpgradePanel* stockPanel_ = nullptr;
    PeopleLogic* people_ = nullptr;
    TrainLogic* train_ = nullptr;
    HrPolicyLogic* hr_ = nullptr;
    ResearchLogic* research_ = nullptr;
    FashionLogic* fashion_ = nullptr;
    EnemyInfoLogic* rivals_ = nullptr;
    ShopLogic* shop_ = nullptr;

    double seconds_ = 0;
    double gapStart_ = -1, longestGap_ = 0;
    double nextBattleCheck_ = 0, nextTaskCheck_ = 0;
    int64_t handedOut_[3] = {0, 0, 0};
    int64_t taken_[3] = {0, 0, 0};
    int64_t taskDiamonds_ = 0, adDiamonds_ = 0;
    uint64_t tries_ = 0;
    double boostEnds_ = -1, nextBoost_ = 0;
    std::vector<double> firstUnlock_, chapterCleared_;
    std::vector<Rebuilt> rebuilds_;
    std::vector<Area> areas_;
    std::vector<double> firstStaffMinutes_;
    double firstStaffWage_ = 0, firstStaffValue_ = 0;
    std::vector<double> incomeAt4h_;
    int battles_ = 0, beaten_ = 0, adsWatched_ = 0, draws_ = 0, designsWon_ = 0, designsTried_ = 0;
    Snapshot at48_, at96_;
};

void BM_Balance_GreedyPlayer(benchmark::State& state) {
    const uint64_t seed = static_cast<uint64_t>(EnvLong("CC_BENCH_SEED", 1));
    const double hours = static_cast<double>(EnvLong("CC_BENCH_HOURS", 96));
    for (auto _ : state) {
        DataFolder folder("balancebench");
        {
            GreedyPlayer player(seed);
            player.Open(folder);
            player.Play(hours);
            player.Print();
            const Snapshot& end = hours >= 96 ? player.At96() : player.At48();
            state.counters["lines"] = end.unlocked;
            state.counters["standing"] = end.standing;
            state.counters["held_back"] = end.capped;
            state.counters["chapters"] = end.chaptersCleared;
            state.counters["rebuilds"] = end.rebuilds;
            state.counters["areas"] = end.areas;
            state.counters["staff"] = end.staff;
            state.counters["gap_min"] = end.longestGapMinutes;
            engine::Engine::Shutdown();
            SingletonRegistry::ResetAll();
        }
    }
}
BENCHMARK(BM_Balance_GreedyPlayer)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
