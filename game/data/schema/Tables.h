/*
 * Binds each table file to its row type and gives typed access to the loaded set. A table class
 * adds only a constructor, which passes the parsed root and the Deserialize function of its row
 * type to DataTable. Tables owns one instance of each class and hands out const references that
 * stay valid as long as it lives. Adding a table touches six places: its class, accessor and
 * pointer here, and its name, construction and ResolveRef call in Tables.cpp.
 */
#pragma once
// The authoring schema of the 21 tables: one table class per table file, and
// the root that reads all of them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/schema/BattleBeans.h"
#include "game/data/schema/DataTable.h"
#include "game/data/schema/EconomyBeans.h"
#include "game/data/schema/JsonNode.h"
#include "game/data/schema/StaffBeans.h"

namespace cfg {

// "tbad"
class TbAd final : public DataTable<Ad> {
public:
    explicit TbAd(const JsonNode& root) : DataTable(root, &Ad::DeserializeAd) {}
};

// "tbbaseresource"
class TbBaseResource final : public DataTable<BaseResource> {
public:
    explicit TbBaseResource(const JsonNode& root) : DataTable(root, &BaseResource::DeserializeBaseResource) {}
};

// "tbbuff"
class TbBuff final : public DataTable<Buff> {
public:
    // The base can be written as plain DataTable because its own name, template argument included,
    // is inherited by the derived class. The function pointer lets the shared base create rows
    // without knowing how a Buff is built.
    explicit TbBuff(const JsonNode& root) : DataTable(root, &Buff::DeserializeBuff) {}
};

// "tbcompanypeoplelimit"
class TbCompanyPeopleLimit final : public DataTable<CompanyPeopleLimit> {
public:
    explicit TbCompanyPeopleLimit(const JsonNode& root) : DataTable(root, &CompanyPeopleLimit::DeserializeCompanyPeopleLimit) {}
};

// "tbenemy"
class TbEnemy final : public DataTable<Enemy> {
public:
    explicit TbEnemy(const JsonNode& root) : DataTable(root, &Enemy::DeserializeEnemy) {}
};

// "tbfashiondesign"
class TbFashionDesign final : public DataTable<FashionDesign> {
public:
    explicit TbFashionDesign(const JsonNode& root) : DataTable(root, &FashionDesign::DeserializeFashionDesign) {}
};

// "tbgiftcode"
class TbGiftCode final : public DataTable<GiftCode> {
public:
    explicit TbGiftCode(const JsonNode& root) : DataTable(root, &GiftCode::DeserializeGiftCode) {}
};

// "tbguidetask"
class TbGuideTask final : public DataTable<GuideTask> {
public:
    explicit TbGuideTask(const JsonNode& root) : DataTable(root, &GuideTask::DeserializeGuideTask) {}
};

// "tbmaterials"
class TbMaterials final : public DataTable<Materials> {
public:
    explicit TbMaterials(const JsonNode& root) : DataTable(root, &Materials::DeserializeMaterials) {}
};

// "tbpeople"
class TbPeople final : public DataTable<People> {
public:
    // In Tables, root refers to a temporary that is gone once the table is built, so the reference
    // must not be kept beyond construction.
    explicit TbPeople(const JsonNode& root) : DataTable(root, &People::DeserializePeople) {}
};

// "tbplayerbattle"
class TbPlayerBattle final : public DataTable<PlayerBattle> {
public:
    explicit TbPlayerBattle(const JsonNode& root) : DataTable(root, &PlayerBattle::DeserializePlayerBattle) {}
};

// "tbpolicy"
class TbPolicy final : public DataTable<Policy> {
public:
    explicit TbPolicy(const JsonNode& root) : DataTable(root, &Policy::DeserializePolicy) {}
};

// "tbproductline"
class TbProductLine final : public DataTable<ProductLine> {
public:
    explicit TbProductLine(const JsonNode& root) : DataTable(root, &ProductLine::DeserializeProductLine) {}
};

// "tbrebuildreward"
class TbRebuildReward final : public DataTable<RebuildReward> {
public:
    explicit TbRebuildReward(const JsonNode& root) : DataTable(root, &RebuildReward::DeserializeRebuildReward) {}
};

// "tbrebuildshop"
class TbRebuildShop final : public DataTable<RebuildShop> {
public:
    explicit TbRebuildShop(const JsonNode& root) : DataTable(root, &RebuildShop::DeserializeRebuildShop) {}
};

// "tbresearch"
class TbResearch final : public DataTable<Research> {
public:
    // DeserializeResearch is static, so its address is an ordinary function pointer that can be
    // called without a Research object. A non-static method would give a member pointer instead.
    explicit TbResearch(const JsonNode& root) : DataTable(root, &Research::DeserializeResearch) {}
};

// "tbsellline"
class TbSellLine final : public DataTable<SellLine> {
public:
    explicit TbSellLine(const JsonNode& root) : DataTable(root, &SellLine::DeserializeSellLine) {}
};

// "tbsetting"
class TbSetting final : public DataTable<Setting> {
public:
    explicit TbSetting(const JsonNode& root) : DataTable(root, &Setting::DeserializeSetting) {}
};

// "tbskill"
class TbSkill final : public DataTable<Skill> {
public:
    explicit TbSkill(const JsonNode& root) : DataTable(root, &Skill::DeserializeSkill) {}
};

// "tbtask"
class TbTask final : public DataTable<Task> {
public:
    explicit TbTask(const JsonNode& root) : DataTable(root, &Task::DeserializeTask) {}
};

// "tbtrain"
class TbTrain final : public DataTable<Train> {
public:
    // Differs from classes such as TbResearch and TbPolicy only in its row type, so behaviour
    // meant for tables in general belongs in DataTable.
    explicit TbTrain(const JsonNode& root) : DataTable(root, &Train::DeserializeTrain) {}
};
// The 21 tables, read through a loader that maps a file name ("tbad" ... "tbtrain",
// without extension) to the parsed root of that file. Every table is built in
// file-name order, then every table resolves its references in the same order;
// the first failure leaves the constructor and no tables exist.
class Tables {
public:
    using Loader = std::function<JsonNode(const std::string& fileName)>;

    // Calls the loader 21 times, once per table, and does not store it, so the function only has
    // to live until the constructor returns. If a step throws, ~Tables does not run, but the
    // unique_ptr members already set still free their tables.
    explicit Tables(const Loader& loader);
    // Declaring the destructor also stops the compiler from generating move operations, so with
    // the copies deleted below, a Tables object stays where it was built.
    ~Tables();
    // The tables have one owner, and references from the accessors depend on it. To share the set,
    // pass Tables by reference or hold it through a pointer.
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    // The file names in reading order.
    static const std::vector<std::string>& FileNames();

    // There is no null check because the constructor either sets the 21 pointers or throws. The
    // method has the name of its class, so the return type needs cfg::. Callers get a const
    // reference to the table, not a copy.
    const cfg::TbAd& TbAd() const { return *tbAd_; }
    const cfg::TbBaseResource& TbBaseResource() const { return *tbBaseResource_; }
    const cfg::TbBuff& TbBuff() const { return *tbBuff_; }
    const cfg::TbCompanyPeopleLimit& TbCompanyPeopleLimit() const { return *tbCompanyPeopleLimit_; }
    const cfg::TbEnemy& TbEnemy() const { return *tbEnemy_; }
    const cfg::TbFashionDesign& TbFashionDesign() const { return *tbFashionDesign_; }
    const cfg::TbGiftCode& TbGiftCode() const { return *tbGiftCode_; }
    const cfg::TbGuideTask& TbGuideTask() const { return *tbGuideTask_; }
    const cfg::TbMaterials& TbMaterials() const { return *tbMaterials_; }
    const cfg::TbPeople& TbPeople() const { return *tbPeople_; }
    const cfg::TbPlayerBattle& TbPlayerBattle() const { return *tbPlayerBattle_; }
    const cfg::TbPolicy& TbPolicy() const { return *tbPolicy_; }
    const cfg::TbProductLine& TbProductLine() const { return *tbProductLine_; }
    const cfg::TbRebuildReward& TbRebuildReward() const { return *tbRebuildReward_; }
    const cfg::TbRebuildShop& TbRebuildShop() const { return *tbRebuildShop_; }
    const cfg::TbResearch& TbResearch() const { return *tbResearch_; }
    const cfg::TbSellLine& TbSellLine() const { return *tbSellLine_; }
    const cfg::TbSetting& TbSetting() const { return *tbSetting_; }
    const cfg::TbSkill& TbSkill() const { return *tbSkill_; }
    const cfg::TbTask& TbTask() const { return *tbTask_; }
    // This table is built last, so the accessor has nothing to return during the first pass of the
    // constructor; it works from the second pass on.
    const cfg::TbTrain& TbTrain() const { return *tbTrain_; }

private:
    // The pointers start out null, which lets the constructor body fill them one at a time; a
    // table held by value would need a default constructor, and the table classes have none. The
    // declarations follow the building order.
    std::unique_ptr<cfg::TbAd> tbAd_;
    std::unique_ptr<cfg::TbBaseResource> tbBaseResource_;
    std::unique_ptr<cfg::TbBuff> tbBuff_;
    std::unique_ptr<cfg::TbCompanyPeopleLimit> tbCompanyPeopleLimit_;
    std::unique_ptr<cfg::TbEnemy> tbEnemy_;
    std::unique_ptr<cfg::TbFashionDesign> tbFashionDesign_;
    std::unique_ptr<cfg::TbGiftCode> tbGiftCode_;
    std::unique_ptr<cfg::TbGuideTask> tbGuideTask_;
    std::unique_ptr<cfg::TbMaterials> tbMaterials_;
    std::unique_ptr<cfg::TbPeople> tbPeople_;
    std::unique_ptr<cfg::TbPlayerBattle> tbPlayerBattle_;
    std::unique_ptr<cfg::TbPolicy> tbPolicy_;
    std::unique_ptr<cfg::TbProductLine> tbProductLine_;
    std::unique_ptr<cfg::TbRebuildReward> tbRebuildReward_;
    std::unique_ptr<cfg::TbRebuildShop> tbRebuildShop_;
    std::unique_ptr<cfg::TbResearch> tbResearch_;
    std::unique_ptr<cfg::TbSellLine> tbSellLine_;
    std::unique_ptr<cfg::TbSetting> tbSetting_;
    std::unique_ptr<cfg::TbSkill> tbSkill_;
    std::unique_ptr<cfg::TbTask> tbTask_;
    std::unique_ptr<cfg::TbTrain> tbTrain_;
};

}  // namespace cfg
