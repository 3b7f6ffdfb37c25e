/*
 * Builds the whole set of tables in two passes and keeps the list of their file names. The
 * constructor first asks the loader for one parsed root per name and makes a table from it, then
 * lets the tables resolve their references against the complete set. FileNames gives the same
 * names in the same order, but the constructor does not read it, so a new table needs a change in
 * both places.
 */
#include "game/data/schema/Tables.h"

namespace cfg {

const std::vector<std::string>& Tables::FileNames() {
    static const std::vector<std::string> names = {
        "tbad",
        "tbbaseresource",
        "tbbuff",
        "tbcompanypeoplelimit",
        "tbenemy",
        "tbfashiondesign",
        "tbgiftcode",
        "tbguidetask",
        "tbmaterials",
        "tbpeople",
        "tbplayerbattle",
        "tbpolicy",
        "tbproductline",
        "tbrebuildreward",
        "tbrebuildshop",
        "tbresearch",
        "tbsellline",
        "tbsetting",
        "tbskill",
        "tbtask",
        "tbtrain",
    };
    return names;
}

Tables::Tables(const Loader& loader) {
    // cfg:: is required: inside Tables the bare name TbAd means the accessor, not the class. The
    // JsonNode from the loader is a temporary that lives to the end of this statement, long enough
    // for the table's constructor. An empty loader throws std::bad_function_call here, on the
    // first call.
    tbAd_ = std::make_unique<cfg::TbAd>(loader("tbad"));
    tbBaseResource_ = std::make_unique<cfg::TbBaseResource>(loader("tbbaseresource"));
    tbBuff_ = std::make_unique<cfg::TbBuff>(loader("tbbuff"));
    tbCompanyPeopleLimit_ = std::make_unique<cfg::TbCompanyPeopleLimit>(loader("tbcompanypeoplelimit"));
    tbEnemy_ = std::make_unique<cfg::TbEnemy>(loader("tbenemy"));
    tbFashionDesign_ = std::make_unique<cfg::TbFashionDesign>(loader("tbfashiondesign"));
    tbGiftCode_ = std::make_unique<cfg::TbGiftCode>(loader("tbgiftcode"));
    tbGuideTask_ = std::make_unique<cfg::TbGuideTask>(loader("tbguidetask"));
    tbMaterials_ = std::make_unique<cfg::TbMaterials>(loader("tbmaterials"));
    tbPeople_ = std::make_unique<cfg::TbPeople>(loader("tbpeople"));
    tbPlayerBattle_ = std::make_unique<cfg::TbPlayerBattle>(loader("tbplayerbattle"));
    tbPolicy_ = std::make_unique<cfg::TbPolicy>(loader("tbpolicy"));
    tbProductLine_ = std::make_unique<cfg::TbProductLine>(loader("tbproductline"));
    tbRebuildReward_ = std::make_unique<cfg::TbRebuildReward>(loader("tbrebuildreward"));
    tbRebuildShop_ = std::make_unique<cfg::TbRebuildShop>(loader("tbrebuildshop"));
    tbResearch_ = std::make_unique<cfg::TbResearch>(loader("tbresearch"));
    tbSellLine_ = std::make_unique<cfg::TbSellLine>(loader("tbsellline"));
    tbSetting_ = std::make_unique<cfg::TbSetting>(loader("tbsetting"));
    tbSkill_ = std::make_unique<cfg::TbSkill>(loader("tbskill"));
    tbTask_ = std::make_unique<cfg::TbTask>(loader("tbtask"));
    tbTrain_ = std::make_unique<cfg::TbTrain>(loader("tbtrain"));
    // The second pass starts only when the 21 pointers are set. tbAd_ resolves first, yet
    // TbTrain(), built last, is already usable; in one combined pass that accessor would
    // dereference a null pointer.
    tbAd_->ResolveRef(*this);
    tbBaseResource_->ResolveRef(*this);
    tbBuff_->ResolveRef(*this);
    tbCompanyPeopleLimit_->ResolveRef(*this);
    tbEnemy_->ResolveRef(*this);
    tbFashionDesign_->ResolveRef(*this);
    tbGiftCode_->ResolveRef(*this);
    tbGuideTask_->ResolveRef(*this);
    tbMaterials_->ResolveRef(*this);
    tbPeople_->ResolveRef(*this);
    tbPlayerBattle_->ResolveRef(*this);
    tbPolicy_->ResolveRef(*this);
    tbProductLine_->ResolveRef(*this);
    tbRebuildReward_->ResolveRef(*this);
    tbRebuildShop_->ResolveRef(*this);
    tbResearch_->ResolveRef(*this);
    tbSellLine_->ResolveRef(*this);
    tbSetting_->ResolveRef(*this);
    tbSkill_->ResolveRef(*this);
    tbTask_->ResolveRef(*this);
    tbTrain_->ResolveRef(*this);
}

// Members are destroyed in reverse order of declaration, tbTrain_ first and tbAd_ last.
Tables::~Tables() = default;

}  // namespace cfg
