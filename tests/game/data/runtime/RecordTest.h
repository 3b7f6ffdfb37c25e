#pragma once
// Support for the record and registry tests: a data store that owns the
// records and counts what it is asked to do, and a fixture that writes table
// files into a temporary package folder, reads them back through JsonMgr and
// composes records from the rows the way the data store does.
#include <optional>
#include <string>
#include <vector>

#include "game/data/buff/BuffData.h"
#include "game/data/config/BattleConfigs.h"
#include "game/data/config/EconomyConfigs.h"
#include "game/data/config/StaffConfigs.h"
#include "game/data/runtime/AdData.h"
#include "game/data/runtime/BaseResource.h"
#include "game/data/runtime/FashionDesignData.h"
#include "game/data/runtime/IRuntimeDataStore.h"
#include "game/data/runtime/Materials.h"
#include "game/data/runtime/PeopleData.h"
#include "game/data/runtime/PolicyData.h"
#include "game/data/runtime/ProductData.h"
#include "game/data/runtime/RebuildData.h"
#include "game/data/runtime/ResearchData.h"
#include "game/data/runtime/SellLineData.h"
#include "game/data/runtime/TrainData.h"
#include "game/framework/JsonMgr.h"
#include "game/support/GameTest.h"

namespace recordtest {

// Areas left empty read as not composed (null), as before the store's load.
class TestDataStore : public IRuntimeDataStore {
public:
    std::optional<std::vector<BuffData>> buffs;
    std::optional<std::vector<ProductData>> products;
    std::optional<BaseResource> resource;
    std::optional<PeopleData> people;
    std::optional<std::vector<FashionDesignData>> designs;
    std::optional<ResearchData> research;
    std::optional<std::vector<PolicyData>> policies;
    std::optional<AdData> ad;
    std::optional<RebuildData> rebuild;

    int buffSaves = 0;
    int battleRefreshes = 0;

    std::vector<BuffData>* GetBuffData() override { return Ptr(buffs); }
    std::vector<ProductData>* GetProductData() override { return Ptr(products); }
    BaseResource* GetBaseResource() override { return Ptr(resource); }
    PeopleData* GetPeopleData() override { return Ptr(people); }
    std::vector<FashionDesignData>* GetFashionDesigns() override { return Ptr(designs); }
    ResearchData* GetResearchData() override { return Ptr(research); }
    std::vector<PolicyData>* GetPolicyData() override { return Ptr(policies); }
    AdData* GetAdData() override { return Ptr(ad); }
    RebuildData* GetRebuildData() override { return Ptr(rebuild); }
    void SaveBuffData() override { ++buffSaves; }
    void RefreshPlayerBattleData() override { ++battleRefreshes; }

private:
    template <class T>
    static T* Ptr(std::optional<T>& o) { return o ? &*o : nullptr; }
};

// One "tbbuff" row as JSON.
struct BuffRow {
    int id = 1;
    int type = 0;
    int effect = 6;
    float value = 0.1f;
    int valueType = 1;
    float weight = 1;
    int limit = 10;
    int condition = 0;
    std::string describe = "";
    std::string Json() const;
};
std::string BuffTable(const std::vector<BuffRow>& rows);

// Records composed from rows, with the saved state at its defaults.
std::vector<BuffData> ComposeBuffs(const std::vector<BuffConfig>& rows);
ProductData ComposeProduct(const ProductConfig& row);
SellLineData ComposeSellLine(const SellLineConfig& row);
Materials ComposeMaterial(const MaterialConfig& row);
FashionDesignData ComposeDesign(const FashionDesignConfig& row);
PolicyData ComposePolicy(const PolicyConfig& row);
TrainData ComposeTrain(const TrainConfig& row);
ResearchData ComposeResearch(const ResearchConfig& row);

class RecordTest : public testsupport::GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes Json/<name>.json into the test's package folder.
    void WriteTable(const std::string& name, const std::string& text);
    // Reads the table back through the game's loader.
    template <class Row>
    std::vector<Row> LoadTable(const std::string& name) {
        return JsonMgr::Instance()->LoadConfigData<std::vector<Row>>(name, JsonType::ObjectMapper);
    }
    // Writes a "tbbuff" of these rows and puts its records into the store.
    void UseBuffs(const std::vector<BuffRow>& rows);
    // The registry's part of the store's load: recalculation, caches, unlock check.
    void StartRegistry();
    // Policy `id` owned with the buff at its current level, counting down or not.
    void OwnPolicy(int id, float buff, bool countingDown);

    TestDataStore store_;
    testsupport::TempDir package_;
};

}  // namespace recordtest
