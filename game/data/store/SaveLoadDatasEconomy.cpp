// Migration and composition of the economy areas: sell lines, production
// lines, materials and the currencies.
#include <algorithm>

#include "game/data/store/SaveLoadDatas.h"
#include "game/data/store/StoreSteps.h"

// ---- sell lines ----

void SaveLoadDatas::ProcessSellLineMigration(std::vector<SellLineSaveData>& saveList) {
    // The record built here comes from the table row alone. The three upgrade costs must be copied
    // in, because ComposeRuntimeSellLineData takes them from the save and not from the row; left
    // out, a new line would show the record's default costs.
    storesteps::Migrate(_sellLineConfigs, saveList, [](const SellLineConfig& row) {
        SellLineSaveData save;
        save.id = row.id;
        save.transportUpgradeCost = row.transportUpgradeCost;
        save.sellUpgradeCost = row.sellUpgradeCost;
        save.sellLimitUpgradeCost = row.sellLimitUpgradeCost;
        return save;
    });
}

// Works in two layers: FromConfig fills the line from its table row, then the saved fields are
// laid over it. A field that should follow the table must therefore not be assigned below.
std::vector<::SellLineData> SaveLoadDatas::ComposeRuntimeSellLineData(std::vector<SellLineSaveData>& saveList) {
    return storesteps::Compose<::SellLineData>(
        _sellLineConfigs, saveList, [](const SellLineConfig& row, const SellLineSaveData& save) {
            ::SellLineData line = ::SellLineData::FromConfig(row);

            // May include goods that were on a truck at the time of saving, since
            // UpdateSellLineSaveData adds them to this figure.
            line.saleStockNum = save.saleStockNum;
            line.stockNum = save.stockNum;
            line.transportLevel = save.transportLevel;
            line.sellLevel = save.sellLevel;
            line.sellLimitLevel = save.sellLimitLevel;
            line.transportUpgradeCost = save.transportUpgradeCost;
            line.sellUpgradeCost = save.sellUpgradeCost;
            line.sellLimitUpgradeCost = save.sellLimitUpgradeCost;
            // The sale state and its timers are taken over exactly as saved; time that passed
            // since then is not worked in here.
            line.isOnSale = save.isOnSale;
            line.remainingSaleTime = save.remainingSaleTime;
            line.saleIntervalTime = save.saleIntervalTime;
            line.saleStartTimestamp = save.saleStartTimestamp;
            line.intervalStartTimestamp = save.intervalStartTimestamp;
            line.isUnlocked = save.isUnlocked;
            line.saleTotalDuration = save.saleTotalDuration;
            return line;
        });
}

// ---- production lines ----

void SaveLoadDatas::ProcessProductDataMigration(ProductLinesSaveDataContainer& container) {
    storesteps::Migrate(_productConfigs, container.AllProductSaveData, [](const ProductConfig& row) {
        ProductSaveData save;
        save.id = row.id;
        save.unLockState = row.id == 1;  // a new game starts with the first line only
        return save;
    });
}

// Reads the runtime sell lines for the stock limit buff, so they have to be composed before this
// runs. With no sell lines yet, a product line ends up with a buff of 1.
std::vector<::ProductData> SaveLoadDatas::ComposeRuntimeProductData(ProductLinesSaveDataContainer& container) {
    // The saved lines are kept in id order from here on (equal ids keep
    // their file order, so the first of an id still wins). A held area is
    // written back exactly as read, order included.
    if (IsHeld(HeldArea::Products)) return {};
    std::stable_sort(container.AllProductSaveData.begin(), container.AllProductSaveData.end(),
                     [](const ProductSaveData& a, const ProductSaveData& b) { return a.id < b.id; });
    // Both arms of the choice below name an existing vector, so no list is copied and a null from
    // the accessor simply means an empty one. Inside the class the plain name SellLineData is that
    // accessor, hence the leading :: on the type.
    static const std::vector<::SellLineData> kNoSellLines;
    const std::vector<::SellLineData>* sellLines = SellLineData();
    const storesteps::IdIndex<::SellLineData> sellById(sellLines ? *sellLines : kNoSellLines);
    const float speedMultiplier = container.productionSpeedMultiplier;
    return storesteps::Compose<::ProductData>(
        _productConfigs, container.AllProductSaveData,
        [&sellById, speedMultiplier](const ProductConfig& row, const ProductSaveData& save) {
            ::ProductData line = ::ProductData::FromConfig(row);
            // Shop and product line are matched by equal id. The 1 is set first so that a line
            // without a shop has a defined value: a shop with buff 2 gives 2, no shop gives 1.
            line.productStockLimitUpgradeBuff = 1;
            if (const ::SellLineData* sell = sellById.Find(row.id))
                    line.productStockLimitUpgradeBuff = sell->productStockLimitUpgradeBuff;

            line.stockNum = save.stockNum;
            line.unLockState = save.unLockState;
            line.upgradeLevel = save.upgradeLevel;
            line.productStockLimitLevel = save.productStockLimitLevel;
            line.currentUpgradeCost = save.currentUpgradeCost;
            if (line.id == 1) line.productionSpeedMultiplier = speedMultiplier;
            return line;
        });
}

// ---- materials ----

void SaveLoadDatas::ProcessMaterialsMigration(std::vector<MaterialSaveData>& saveList) {
    // These values matter beyond the first start: ComposeRuntimeMaterials takes all three amounts
    // from the save, so the table's initialNum reaches the game only through this record.
    storesteps::Migrate(_materialConfigs, saveList, [](const MaterialConfig& row) {
        MaterialSaveData save;
        save.id = row.id;
        save.num = row.initialNum;
        save.numDouble = -1;
        save.numLaber = 1;
        return save;
    });
}

std::vector<::Materials> SaveLoadDatas::ComposeRuntimeMaterials(std::vector<MaterialSaveData>& saveList) {
    return storesteps::Compose<::Materials>(
        _materialConfigs, saveList, [](const MaterialConfig& row, const MaterialSaveData& save) {
            ::Materials material = ::Materials::FromConfig(row);
            // Both amounts must be in place before the line below reads the actual number back
            // from them.
            material.num = save.num;
            material.numDouble = save.numDouble;
            material.SetActualNum(material.ActualNum());  // a remainder left by an older save reads and saves as 0
            material.numLaber = save.numLaber;
            // Comes last, so the total is worked out after the saved amounts have replaced the
            // table's.
            material.UpdateTotalPrice();
            return material;
        });
}

// ---- currencies ----

void SaveLoadDatas::ProcessBaseResourceMigration(BaseResourceSaveData& save) {
    // Nothing earned yet reads as a new game, which gets the starting amounts.
    if (save.goldNum != 0 || save.diamondNum != 0 || save.stockCardNum != 0 || !_baseResourceConfig) return;
    // Reached only when all three amounts are 0 and the table row exists. With gold 0 and diamonds
    // 5, for example, the save stays as it is.
    save.goldNum = _baseResourceConfig->initialGoldNum;
    save.diamondNum = _baseResourceConfig->initialDiamondNum;
    save.stockCardNum = _baseResourceConfig->initialStockCardNum;
    save.buildCardNum = _baseResourceConfig->initialBuildCardNum;
}

::BaseResource SaveLoadDatas::ComposeRuntimeBaseResource(BaseResourceSaveData& save) {
    ::BaseResource resource;
    // A plain copy without the table, since the starting amounts are already in the save by then.
    // UpdateBaseResourceSaveData copies the same six fields back; a new field has to go into both.
    resource.id = save.id;
    resource.goldNum = save.goldNum;
    resource.diamondNum = save.diamondNum;
    resource.stockCardNum = save.stockCardNum;
    resource.buildCardNum = save.buildCardNum;
    resource.timeNum = save.timeNum;
    return resource;
}
