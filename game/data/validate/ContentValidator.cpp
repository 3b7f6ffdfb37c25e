/*
 * Checks a folder of JSON game tables and returns the problems found as a list of issues. Each
 * file is read and parsed once, then goes through two independent readers: the strict schema, row
 * by row, and the binder that the game itself uses. Rules about the game's content then run on the
 * rows that the schema accepted. All passes share one Checker, which holds the raw tables, the
 * typed rows and the growing issue list. The order matters: reading comes first, typed rows come
 * before the rules, and the rival rule precedes those that look up rivals by name or chapter.
 */
#include "game/data/validate/ContentValidator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/data/config/BattleConfigs.h"
#include "game/data/config/EconomyConfigs.h"
#include "game/data/config/StaffConfigs.h"
#include "game/data/schema/BeanColumns.h"
#include "game/data/schema/Tables.h"
#include "game/framework/JsonMgr.h"
#include "game/framework/util/TextFormat.h"

// Builds for example "tbskill row 12 column trigger: trigger 9 is outside 0 to 8". A negative row
// id and an empty column are left out, so an issue about a whole table reads as the table name and
// the message.
std::string ContentIssue::Text() const {
    std::string s = table;
    if (rowId >= 0) s += " row " + std::to_string(rowId);
    if (!column.empty()) s += " column " + column;
    return s + ": " + message;
}

namespace {

using cfg::JsonNode;
// The rows are shared and const, so the groupings by chapter, modifier or garment can hold the
// same row without copying or changing it.
template <class B>
using Rows = std::vector<std::shared_ptr<const B>>;

// ---- what the row classes hold ------------------------------------------------
enum class MemberKind { Int32, Int64, Float, Double, Text, Flag, IntList, Other };

// Maps a member's C++ type to the kind whose limits CheckMemberValue knows. The match is exact, so
// an enum or a nested type becomes Other and gets no value check.
template <class M>
constexpr MemberKind KindOf() {
    if constexpr (std::is_same_v<M, int32_t>) return MemberKind::Int32;
    else if constexpr (std::is_same_v<M, int64_t>) return MemberKind::Int64;
    else if constexpr (std::is_same_v<M, float>) return MemberKind::Float;
    else if constexpr (std::is_same_v<M, double>) return MemberKind::Double;
    else if constexpr (std::is_same_v<M, std::string>) return MemberKind::Text;
    else if constexpr (std::is_same_v<M, bool>) return MemberKind::Flag;
    else if constexpr (std::is_same_v<M, std::vector<int32_t>>) return MemberKind::IntList;
    else return MemberKind::Other;
}

// A visitor for the jsonmap functions. It notes the name and the type of each member it is shown
// and never reads a value.
struct MemberKindProbe {
    std::map<std::string, MemberKind, std::less<>> kinds;
    template <class M>
    void operator()(std::string_view name, M&) {
        // Const is stripped first, because KindOf compares exact types and a const int32_t would
        // otherwise count as Other. If a name is visited twice, the later kind replaces the
        // earlier one.
        kinds[std::string(name)] = KindOf<std::remove_const_t<M>>();
    }
    // Read-only members are left out of the map on purpose of the empty body, so Bind finds no
    // kind for such a key and skips its value check.
    template <class M>
    void ReadOnly(std::string_view, const M&) {}
};

template <class Row>
std::map<std::string, MemberKind, std::less<>> MembersOf() {
    // The default-made row only gives the visitors something to walk over. Fields are visited
    // after properties, so a field wins where both carry the same name.
    Row row;
    MemberKindProbe probe;
    jsonmap::VisitProperties(row, probe);
    jsonmap::VisitFields(row, probe);
    return probe.kinds;
}

// ---- small helpers --------------------------------------------------------------
std::string Number(double v) { return textformat::DefaultText(v); }

// Accepts a text only if all of it is one finite number. "1.5e3" gives 1500, while "12x", "nan"
// and "1e400" give nothing.
std::optional<double> ParseDecimal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* begin = text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    // The end pointer must reach the end of the string, which rejects trailing text. The finite
    // test is needed because strtod itself accepts "inf" and "nan" and returns infinity on
    // overflow.
    if (end != begin + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "c-k": two whole numbers joined by one "-".
std::optional<std::pair<int, int>> ParseRivalRef(const std::string& text) {
    auto dash = text.find('-');
    // Rejects a text with no dash, with a leading one such as "-3" and with a trailing one such as
    // "3-". Both halves are therefore non-empty below.
    if (dash == std::string::npos || dash == 0 || dash + 1 >= text.size()) return std::nullopt;
    auto digits = [](std::string_view s) {
        // At most eight digits are allowed, so the largest value is 99999999. That fits an int,
        // and the std::stoi calls below cannot throw.
        return !s.empty() && s.size() < 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // The split is at the first dash. For "1-2-3" the second part is "2-3", which fails the digit
    // test because of its dash.
    std::string_view a(text.data(), dash), b(text.data() + dash + 1, text.size() - dash - 1);
    if (!digits(a) || !digits(b)) return std::nullopt;
    // "3-12" gives the pair 3 and 12. Zero is accepted here as well; whether the chapter and the
    // position exist is decided by Tasks.
    return std::make_pair(std::stoi(std::string(a)), std::stoi(std::string(b)));
}

std::string Trimmed(const std::string& s) {
    // The two ends move towards each other and stop when they meet, so a text made only of white
    // space comes out empty.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string Lower(std::string s) {
    // The cast to unsigned char is required, since passing a negative char to tolower is undefined
    // behaviour and the bytes of non-ASCII text can be negative.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Finds the column in the bean's own column list and names the type it wants, for the message of a
// failed row.
template <class Bean>
const char* SchemaKindOf(const std::string& key) {
    for (const auto& c : Bean::Columns()) {
        if (key != c.key) continue;
        // The cases follow the order of the alternatives in the column's member variant. Adding or
        // moving an alternative there means changing these numbers too, as nothing at compile time
        // ties the two together.
        switch (c.member.index()) {
            case 0: return "int";
            case 1: return "long";
            case 2: return "float";
            case 3: return "double";
            case 4: return "string";
            case 5: return "bool";
            case 6: return "list of int";
            case 7: return "BuffType number";
            default: return "BuffEffect number";
        }
    }
    // Reached when the key is not a column of the bean, so the message still reads as a sentence.
    return "value";
}

// The wording is made to follow "holds" or "is" in the messages of Strict. The kind None stands
// for a key that is not there, unlike Null, which is a written null.
const char* NodeKindName(const JsonNode& n) {
    switch (n.GetKind()) {
        case JsonNode::Kind::None: return "nothing";
        case JsonNode::Kind::Null: return "null";
        case JsonNode::Kind::Number: return "a number";
        case JsonNode::Kind::String: return "text";
        case JsonNode::Kind::Bool: return "a flag";
        case JsonNode::Kind::Array: return "a list";
        case JsonNode::Kind::Object: return "an object";
    }
    return "something else";
}

// Effect to modifier: 0..105 keep their number, the battle health effect reads
// modifier 111, the five battle rates 106..110, the set pieces none.
int ModifierOf(int effect) {
    // Effect 50 stays 50, 106 becomes 111, 107 becomes 106 and 111 becomes 110. Effects 112 to 117
    // give -1, which Buffs takes as having no modifier to check.
    if (effect >= 0 && effect <= 105) return effect;
    if (effect == 106) return 111;
    if (effect >= 107 && effect <= 111) return effect - 1;
    return -1;
}

// Modifiers whose readers multiply by them: without a multiplicative row they
// read 0 and zero a price, a speed, a cost or a time.
bool IsFactorModifier(int m) {
    // Of the modifiers 0 to 111 this leaves out 58 to 61, 80, 93, 96 to 99, 104 and 106 to 111. A
    // modifier missing from both this list and the additive one gets neither of the two general
    // checks, and 111 has a check of its own in Buffs.
    if (m >= 0 && m <= 57) return true;
    if (m >= 62 && m <= 79) return true;
    if (m >= 81 && m <= 92) return true;
    return m == 94 || m == 95 || m == 100 || m == 101 || m == 102 || m == 103 || m == 105;
}

// Modifiers that are added where they are read: a multiplicative row would
// make them start at 1 (a certain second ad card, a whole extra diamond, a
// certain dodge).
constexpr int kCritDamageEffect = 21;

// Shares no number with IsFactorModifier. An overlap would make the two checks contradict each
// other, one demanding a multiplicative row and the other reporting it.
bool IsAdditiveOnlyModifier(int m) { return m == 80 || m == 104 || (m >= 106 && m <= 110); }

// ---- the checks -------------------------------------------------------------------
class Checker {
public:
    // Only stores the folder. Nothing is opened before Run.
    explicit Checker(const std::filesystem::path& folder) : folder_(folder) {}

    std::vector<ContentIssue> Run();

private:
    // The flags tell how far a file got. One that was read but not parsed still goes to the binder
    // as text, while the schema pass needs a parsed root that is also a list.
    struct RawTable {
        bool read = false;
        bool parsed = false;
        std::string text;
        JsonNode root;
    };

    // Row -1 and an empty column mark an issue that belongs to no single row or column. Issues
    // stay in the order in which they are found.
    void Add(const std::string& table, int64_t row, const std::string& column, std::string message) {
        issues_.push_back({table, row, column, std::move(message)});
    }
    // Takes the id from the raw node, so an issue can name its row even when no typed row could be
    // built. A row whose id is missing or not a number counts as -1.
    static int64_t RowId(const JsonNode& row) { return row["id"].IsNumber() ? row["id"].AsLong() : -1; }

    void ReadAll();
    template <class Bean>
    Rows<Bean> Strict(const std::string& name, std::shared_ptr<Bean> (*deserialize)(const JsonNode&));
    void WholeSchema();
    template <class Row>
    void Bind(const std::string& name);
    void CheckMemberValue(const std::string& table, int64_t row, const std::string& key, MemberKind kind,
                          const JsonNode& v);

    void Products();
    void Materials();
    void SellLines();
    void Guide();
    void Tasks();
    void Rivals();
    void Skills();
    void Rebuild();
    void Research();
    void Buffs();
    void Fashion();
    void Areas();
    void Policies();
    void Rates();
    void GiftCodes();
    void People();

    // Searches by id, not by position, in the rows that Strict accepted. The products must
    // therefore be loaded before any rule asks.
    bool HasProduct(int id) const {
        return std::any_of(products_.begin(), products_.end(), [&](const auto& p) { return p->Id == id; });
    }
    // Answers from the set that Rivals fills, so every name would seem unknown if a rule called
    // this before Rivals ran.
    bool HasRival(const std::string& name) const { return rivalNames_.count(name) > 0; }

    std::filesystem::path folder_;
    // Keyed by table name without the ".json" ending. ReadAll makes the entries, and the later
    // passes look their tables up by the same names.
    std::map<std::string, RawTable> raw_;
    std::vector<ContentIssue> issues_;

    // These typed lists are filled once in Run. Elements that are no object, fail the schema or
    // repeat an id are absent, so the content rules see only unique, well-typed rows.
    Rows<cfg::Ad> ads_;
    Rows<cfg::BaseResource> baseResources_;
    Rows<cfg::Buff> buffs_;
    Rows<cfg::CompanyPeopleLimit> areas_;
    Rows<cfg::Enemy> enemies_;
    Rows<cfg::FashionDesign> designs_;
    Rows<cfg::GiftCode> giftCodes_;
    Rows<cfg::GuideTask> guide_;
    Rows<cfg::Materials> materials_;
    Rows<cfg::People> people_;
    Rows<cfg::PlayerBattle> playerBattle_;
    Rows<cfg::Policy> policies_;
    Rows<cfg::ProductLine> products_;
    Rows<cfg::RebuildReward> rebuildRewards_;
    Rows<cfg::RebuildShop> rebuildShop_;
    Rows<cfg::Research> research_;
    Rows<cfg::SellLine> sellLines_;
    Rows<cfg::Setting> settings_;
    Rows<cfg::Skill> skills_;
    Rows<cfg::Task> tasks_;
    Rows<cfg::Train> train_;

    // Both this set and the chapter map are filled by Rivals and read by later rules. An index
    // into a chapter's list is one less than the position used in a name such as "2-3".
    std::set<std::string> rivalNames_;
    std::map<int, std::vector<std::shared_ptr<const cfg::Enemy>>> chapters_;  // rivals by id within each chapter
};

void Checker::ReadAll() {
    for (const auto& name : cfg::Tables::FileNames()) {
        // The entry is made before the file is opened, so a missing file also leaves one, with
        // both flags false, and the later passes skip it.
        RawTable& t = raw_[name];
        const auto path = folder_ / (name + ".json");
        // Binary mode hands the parser and the binder the bytes as they are in the file, without
        // newline translation.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Add(name, -1, "", "file " + path.string() + " is missing");
            continue;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        t.text = ss.str();
        // Set before parsing, so that Bind still tries the text when this parser rejects it and
        // can say what the game would make of it.
        t.read = true;
        try {
            t.root = JsonNode::Parse(t.text);
            t.parsed = true;
        } catch (const std::exception& e) {
            Add(name, -1, "", std::string("not valid JSON: ") + e.what());
            continue;
        }
        // The table stays marked as parsed even with a wrong root. That is why Strict and Bind
        // test both the flag and the kind of the root.
        if (!t.root.IsArray()) Add(name, -1, "", "the root must be a list of rows");
    }
}

// Deserializes row by row rather than the whole table at once, so a fault in one row does not hide
// the faults of the rows after it.
template <class Bean>
Rows<Bean> Checker::Strict(const std::string& name, std::shared_ptr<Bean> (*deserialize)(const JsonNode&)) {
    Rows<Bean> out;
    const RawTable& t = raw_[name];
    // Both cases already have an issue from ReadAll, so the empty list is returned without another
    // one.
    if (!t.parsed || !t.root.IsArray()) return out;
    std::set<int32_t> seen;
    size_t position = 0;
    for (const auto& child : t.root.Children()) {
        // Counts from 1 and includes rejected elements, so the number in the message is the
        // element's place in the file.
        ++position;
        if (!child.IsObject()) {
            Add(name, -1, "", fmt::format("element {} is {}, not a row object", position, NodeKindName(child)));
            continue;
        }
        try {
            auto bean = deserialize(child);
            // With the ids 1, 2, 2 the third row is reported and dropped, and the first row with
            // id 2 is the one that the rules see.
            if (!seen.insert(bean->Id).second) {
                Add(name, bean->Id, "id", "duplicate id (an earlier row has it)");
                continue;
            }
            out.push_back(std::move(bean));
        } catch (const cfg::SerializationError& e) {
            // Looks the failing column up in the raw row to tell a missing key from a wrong kind.
            // The exception ends the row's deserialization, so a row yields one such issue even if
            // several columns are wrong.
            const JsonNode v = child[e.Key()];
            std::string what = v.IsNone() ? "is missing" : std::string("holds ") + NodeKindName(v);
            // The bean does not exist at this point, so the id has to come from the raw node. A
            // message reads, for example, "holds text, the schema wants int".
            Add(name, RowId(child), e.Key(), what + ", the schema wants " + SchemaKindOf<Bean>(e.Key()));
        }
    }
    return out;
}

void Checker::WholeSchema() {
    // The schema reader needs every table, so one unparsed file ends this pass. ReadAll has
    // already named that file.
    for (const auto& [name, t] : raw_)
        if (!t.parsed) return;  // already reported
    size_t before = issues_.size();
    try {
        // The loader hands over the roots parsed earlier, so no file is read again. The resulting
        // object is thrown away, as only a failure to build it is of interest.
        cfg::Tables tables([&](const std::string& name) { return raw_[name].root; });
    } catch (const std::exception&) {
        if (issues_.size() == before) Add("tables", -1, "", "the schema reader fails on the tables as a whole");
    }
}

void Checker::CheckMemberValue(const std::string& table, int64_t row, const std::string& key, MemberKind kind,
                               const JsonNode& v) {
    // Compares as double, which represents every 32-bit integer exactly, so the limits themselves
    // pass and the next whole number on either side is reported.
    auto outOfInt32 = [](double d) { return d < -2147483648.0 || d > 2147483647.0; };
    switch (kind) {
        case MemberKind::Int32:
        case MemberKind::Int64:
            if (!v.IsNumber()) return;  // a kind fault; the schema pass names it
            // This looks at how the number is written, not just at its value: 3.0 and 1e3 are
            // reported for an integer member although both are whole.
            if (!v.IsIntegerLiteral()) {
                Add(table, row, key,
                    "integer member holds " + Number(v.AsDouble()) + "; a whole number without fraction or exponent is needed");
            } else if (kind == MemberKind::Int32 && outOfInt32(v.AsDouble())) {
                Add(table, row, key, "integer member holds " + Number(v.AsDouble()) + ", beyond the 32-bit range");
            } else if (kind == MemberKind::Int64 && v.AsDouble() > 9.2233720368547758e18) {
                // The limit is 2 to the power 63 as a double. The largest 64-bit integer rounds to
                // that same double, so the comparison has to be strict or that valid value would
                // be reported.
                Add(table, row, key, "integer member holds a value beyond the 64-bit range");
            }
            return;
        case MemberKind::Float:
        case MemberKind::Double:
            if (!v.IsNumber()) return;
            // In a float or double member 3000000000 is reported, while 3000000000.0 passes this
            // test because it is not written as an integer.
            if (v.IsIntegerLiteral() && outOfInt32(v.AsDouble()))
                Add(table, row, key,
                    "whole number " + Number(v.AsDouble()) + " beyond 32 bits binds only when written with a decimal point");
            // A float member holding 1e39 is reported and a double member with the same value is
            // not. This test stands apart from the previous one, so a very long whole number can
            // bring both issues.
            if (kind == MemberKind::Float && std::fabs(v.AsDouble()) > std::numeric_limits<float>::max())
                Add(table, row, key, "value " + Number(v.AsDouble()) + " is beyond the float range (it would read as infinity)");
            return;
        case MemberKind::IntList:
            if (!v.IsArray()) return;
            for (const auto& e : v.Children()) {
                // An element that is not a number is a fault of kind rather than of range, so it
                // is passed over here.
                if (!e.IsNumber()) continue;
                if (!e.IsIntegerLiteral() || outOfInt32(e.AsDouble())) {
                    Add(table, row, key, "list element " + Number(e.AsDouble()) + " is not a 32-bit whole number");
                    // Stops at the first bad element, so a list gives at most one issue for each
                    // row and column.
                    return;
                }
            }
            return;
        default:
            return;
    }
}

template <class Row>
void Checker::Bind(const std::string& name) {
    const RawTable& t = raw_[name];
    // Asks only whether the text was read. Text that failed to parse is still given to the binder.
    if (!t.read) return;
    {
        // The capture lives until the end of this block, which is why the binding has its own
        // braces. Code after the block logs normally again.
        engine::LogCapture quiet;  // the binder reports every step; the issue below says what matters
        // Uses the row type and the binder of the game, so it finds problems that the strict
        // schema does not. Either reader may accept a table that the other refuses.
        auto result =
            JsonMgr::Instance()->TryDeserializeJsonString<std::vector<Row>>(t.text, JsonType::ObjectMapper, name);
        if (!result.Loaded())
            Add(name, -1, "", "the game cannot bind the table and would load it empty (" + result.error + ")");
        else if (result.value.empty())
            Add(name, -1, "", "the table has no rows");
    }
    if (!t.parsed || !t.root.IsArray()) return;
    // The kinds depend only on the row type, so they are gathered once per table and not for each
    // row.
    const auto members = MembersOf<Row>();
    // Goes through the raw rows, so rows that Strict dropped for a bad column or a repeated id
    // have their values checked here too.
    for (const auto& row : t.root.Children()) {
        if (!row.IsObject()) continue;
        const int64_t id = RowId(row);
        // A key that is no member of the row class is passed over without an issue.
        for (const auto& key : row.Keys()) {
            auto it = members.find(key);
            if (it != members.end()) CheckMemberValue(name, id, key, it->second, row[key]);
        }
    }
}

// ---- economy ---------------------------------------------------------------------------
void Checker::Products() {
    const std::string t = "tbproductline";
    // An empty list means that an earlier pass has reported the table or that it has no rows.
    // Going on would only add follow-up issues, and the same holds for the similar returns in
    // other rules.
    if (products_.empty()) return;
    if (products_.size() != 12)
        Add(t, -1, "", fmt::format("the game expects 12 products, the table has {}", products_.size()));
    for (size_t p = 0; p < products_.size(); ++p) {
        const auto& r = *products_[p];
        // p counts from 0 and ids from 1, so the row at index 4 must have id 5. Positions are
        // those in the accepted list, so a dropped row moves the later ones up by one.
        if (r.Id != static_cast<int32_t>(p + 1))
            Add(t, r.Id, "id", fmt::format("row at position {} must have id {} (products are addressed by position)", p + 1, p + 1));
        if (r.Cloth < 1 || r.Cloth > 12) Add(t, r.Id, "cloth", fmt::format("cloth type {} is outside 1 to 12", r.Cloth));
        if (r.CostMaterialId.size() != r.CostMaterialNum.size())
            Add(t, r.Id, "costMaterialNum", "the recipe lists must have the same length as costMaterialId");
        for (size_t i = 0; i < r.CostMaterialId.size(); ++i) {
            // A recipe names a material by its position counted from 1, which is why the number of
            // material rows is the upper limit.
            int m = r.CostMaterialId[i];
            if (m < 1 || m > static_cast<int>(materials_.size()))
                Add(t, r.Id, "costMaterialId", fmt::format("material {} is not a row of tbmaterials", m));
            // The bound on i covers a recipe whose two lists differ in length. That case has its
            // own issue above, and the amounts that exist are still checked.
            if (i < r.CostMaterialNum.size() && r.CostMaterialNum[i] < 0)
                Add(t, r.Id, "costMaterialNum", "a negative amount per unit");
            // The production page's strip shows material n once a product of
            // line n is unlocked, and products unlock in order: a recipe that
            // names a later material waits for a stock the player cannot buy.
            const int shownBy = static_cast<int>(p / 2) + 1;
            // Two products share a line: products 1 and 2 give 1, products 3 and 4 give 2, and
            // product 12 gives 6. For product 5 the value is 3, so material 4 is reported and
            // material 3 is not. The upper bound avoids a second issue for a material that does
            // not exist.
            if (m > shownBy && m <= static_cast<int>(materials_.size()))
                Add(t, r.Id, "costMaterialId",
                    fmt::format("material {} is offered for purchase only from line {}; product {} opens on line {}", m, m,
                                r.Id, shownBy));
        }
        // The cost is stored as text and must parse as a whole. "1.5e6" is accepted, while an
        // empty text, "0" and "100 gold" are reported.
        auto cost = ParseDecimal(r.BaseUpgradeCostString);
        if (!cost || *cost <= 0)
            Add(t, r.Id, "baseUpgradeCostString", "\"" + r.BaseUpgradeCostString + "\" is no positive number (it would read as 0)");
        if (r.CapacityStart <= 0) Add(t, r.Id, "capacityStart", "capacity at level 0 must be positive");
        if (r.OriginalStockNumLimit <= 0) Add(t, r.Id, "originalStockNumLimit", "stock limit must be positive");
        // The first product is exempt, so a negative unlock level is reported only from the second
        // one on.
        if (p > 0 && r.UnlockCondition < 0) Add(t, r.Id, "unlockCondition", "negative unlock level");
    }
}

void Checker::Materials() {
    const std::string t = "tbmaterials";
    // A name has to match one of these entries exactly. Even a stray space around it counts as a
    // different name.
    static const std::set<std::string> named = {"棉布", "丝绸", "羊毛", "皮革", "涤纶", "纤维", "纱布"};
    for (size_t p = 0; p < materials_.size(); ++p) {
        const auto& r = *materials_[p];
        // Recipes find a material by position, so a gap or a swap in the ids would make them point
        // to another material than the one with that id.
        if (r.Id != static_cast<int32_t>(p + 1))
            Add(t, r.Id, "id", fmt::format("row at position {} must have id {} (recipes name materials by position)", p + 1, p + 1));
        if (!named.count(r.Name)) Add(t, r.Id, "name", "\"" + r.Name + "\" picks no cost-reduction modifier");
        if (r.BasePrice <= 0) Add(t, r.Id, "basePrice", "price must be positive");
        if (r.InitialNum < 0) Add(t, r.Id, "initialNum", "negative starting stock");
    }
}

void Checker::SellLines() {
    const std::string t = "tbsellline";
    if (sellLines_.empty() || products_.empty()) return;
    if (sellLines_.size() != products_.size())
        Add(t, -1, "", fmt::format("{} sell lines for {} products; each product needs the sell line at its position",
                                   sellLines_.size(), products_.size()));
    // Stops at the end of the shorter list. A difference in length has been reported just above,
    // and the pairs that do exist are still compared.
    for (size_t p = 0; p < sellLines_.size() && p < products_.size(); ++p)
        if (sellLines_[p]->Id != products_[p]->Id)
            Add(t, sellLines_[p]->Id, "id",
                fmt::format("sell line at position {} must have the id of the product there ({})", p + 1, products_[p]->Id));
}

void Checker::Guide() {
    const std::string t = "tbguidetask";
    if (guide_.empty()) return;
    bool has100 = false, has101 = false;
    // The id that the next ordinary step should have. Steps 100 and 101 are skipped before the
    // comparison, so they may stand anywhere in the table.
    int expected = 1;
    static const std::set<std::string> kinds = {"introduction", "manualproduction", "productionlevel",
                                                "money", "specialpeople", "specialsell"};
    for (const auto& r : guide_) {
        // The kind is compared without regard to case, unlike the target panel below, which must
        // match exactly.
        if (!kinds.count(Lower(r->TaskType))) Add(t, r->Id, "taskType", "\"" + r->TaskType + "\" is no guide step kind");
        if (r->Id == 100) {
            has100 = true;
            continue;
        }
        if (r->Id == 101) {
            has101 = true;
            continue;
        }
        if (r->Id != expected)
            Add(t, r->Id, "id", fmt::format("ordinary steps run 1, 2, 3, ... in order; step {} was expected here", expected));
        // Continues from the id found instead of the one expected, so a single gap gives a single
        // issue. With the steps 1, 2, 4, 5 only step 4 is reported.
        expected = r->Id + 1;
        if (r->TargetPanel != "Product_Middle")
            Add(t, r->Id, "targetPanel", "ordinary steps are shown and completed only on \"Product_Middle\"");
        // The index counts from 0, so with 12 products the values 0 to 11 are valid. For the other
        // step kinds the column is not checked.
        if (Lower(r->TaskType) == "productionlevel" &&
            (r->ProductLineIndex < 0 || r->ProductLineIndex >= static_cast<int>(products_.size())))
            Add(t, r->Id, "productLineIndex", fmt::format("no product at position {}", r->ProductLineIndex));
    }
    if (!has100) Add(t, -1, "id", "the staff page's one-time step 100 is missing");
    if (!has101) Add(t, -1, "id", "the sales page's one-time step 101 is missing");
    int ordinary = 0;
    // Each comparison adds 1 for a step that is neither 100 nor 101. This counts rows only;
    // whether they are numbered in order was settled in the loop above.
    for (const auto& r : guide_) ordinary += (r->Id != 100 && r->Id != 101);
    if (ordinary < 7) Add(t, -1, "id", fmt::format("the system unlocks need ordinary steps 1 to 7, the table has {}", ordinary));
}

void Checker::Tasks() {
    const std::string t = "tbtask";
    for (const auto& r : tasks_) {
        if (r->TaskType == 1) {
            // For type 1 the text is a number of years and may have a fraction. For type 2 the
            // same column holds a rival reference instead.
            auto years = ParseDecimal(r->TaskNum);
            if (!years || *years <= 0) Add(t, r->Id, "taskNum", "\"" + r->TaskNum + "\" is no positive number of years");
        } else if (r->TaskType == 2) {
            auto ref = ParseRivalRef(r->TaskNum);
            if (!ref) {
                Add(t, r->Id, "taskNum", "\"" + r->TaskNum + "\" is not chapter-position");
                continue;
            }
            // Needs the chapter map from Rivals. If chapter 2 has four rivals, "2-4" is found and
            // "2-5" is reported.
            auto it = chapters_.find(ref->first);
            if (it == chapters_.end() || ref->second < 1 || ref->second > static_cast<int>(it->second.size()))
                Add(t, r->Id, "taskNum", "no rival \"" + r->TaskNum + "\" (chapter and position)");
        } else {
            Add(t, r->Id, "taskType", fmt::format("task type {} is never completed", r->TaskType));
        }
        if (r->RewardNum < 0) Add(t, r->Id, "rewardNum", "negative reward");
    }
}

// ---- battle ---------------------------------------------------------------------------
void Checker::Rivals() {
    const std::string t = "tbenemy";
    std::set<int> skillIds;
    for (const auto& s : skills_) skillIds.insert(s->Id);
    for (const auto& r : enemies_) {
        // Adds the shared row to its chapter, creating the chapter on first use. The lists are in
        // table order until the sort below.
        chapters_[r->ChapterId].push_back(r);
        // Only the first rival of a name enters the set. Rebuild rewards and the research
        // condition refer to rivals by name, so a repeated name would be ambiguous.
        if (!rivalNames_.insert(r->EnemyName).second) Add(t, r->Id, "EnemyName", "\"" + r->EnemyName + "\" names two rivals");
    }
    // Sorting by id fixes each rival's position in its chapter. The label check below and the
    // references in Tasks both count in this order.
    for (auto& [c, list] : chapters_)
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
    if (!chapters_.empty()) {
        // The map is ordered, so its first key is the lowest chapter. One issue is enough, placed
        // at that chapter's first rival.
        if (chapters_.begin()->first < 1)
            Add(t, chapters_.begin()->second.front()->Id, "ChapterId", "chapters are numbered from 1");
        const int last = chapters_.rbegin()->first;
        for (int c = 1; c < last; ++c) {
            if (chapters_.count(c)) continue;
            // A missing chapter has no row of its own, so the issue goes to the first rival of the
            // next existing one, which is certain to exist because c is below the last. With
            // chapters 1, 2 and 5, the issues for 3 and 4 both point into chapter 5.
            auto next = chapters_.upper_bound(c);
            Add(t, next->second.front()->Id, "ChapterId", fmt::format("chapter {} has no rivals (chapters run to {})", c, last));
        }
    }
    for (const auto& [c, list] : chapters_) {
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& r = *list[i];
            // The third rival by id in chapter 2 must be called "2-3". Only then do a lookup by
            // name and one by chapter and position lead to the same rival.
            const std::string label = fmt::format("{}-{}", c, i + 1);
            if (r.EnemyName != label)
                Add(t, r.Id, "EnemyName", "\"" + r.EnemyName + "\" should read \"" + label + "\" (chapter and position by id)");
        }
    }
    for (const auto& r : enemies_) {
        if (r->EnemyTypeNum < 1 || r->EnemyTypeNum > 3)
            Add(t, r->Id, "EnemyTypeNum", fmt::format("{} garment slots; a rival fields 1 to 3", r->EnemyTypeNum));
        const int32_t cloth[3] = {r->EnemyClothType1, r->EnemyClothType2, r->EnemyClothType3};
        // A slot's health is its stock times its price. All three are worked out, but only the
        // counted slots enter the total.
        const double health[3] = {r->EnemyStockNum1 * r->EnemyPriceNum1, r->EnemyStockNum2 * r->EnemyPriceNum2,
                                  r->EnemyStockNum3 * r->EnemyPriceNum3};
        double total = 0;
        // The minimum keeps the index inside the three-element arrays when the slot count is too
        // high. A count of 0 or below checks no slot.
        for (int k = 0; k < std::min(3, r->EnemyTypeNum); ++k) {
            if (cloth[k] < 1 || cloth[k] > 12)
                Add(t, r->Id, fmt::format("EnemyClothType_{}", k + 1), fmt::format("cloth type {} is outside 1 to 12", cloth[k]));
            total += health[k];
        }
        // The first condition leaves out rows without any slots, which already have an issue about
        // their slot count.
        if (r->EnemyTypeNum >= 1 && total <= 0)
            Add(t, r->Id, "EnemyStockNum_1", "the counted slots hold no stock or price (health would fall back to 100)");
        const int32_t skills[3] = {r->Skill1Id, r->Skill2Id, r->Skill3Id};
        // An id of 0 or below means that the slot holds no skill, so only positive ids must exist
        // in tbskill.
        for (int k = 0; k < 3; ++k)
            if (skills[k] > 0 && !skillIds.count(skills[k]))
                Add(t, r->Id, fmt::format("Skill{}Id", k + 1), fmt::format("no skill {} in tbskill", skills[k]));
        if (r->BattleTime <= 0) Add(t, r->Id, "BattleTime", "a battle needs time");
        if (r->PlayerLineNum < 1) Add(t, r->Id, "PlayerLineNum", "the player needs at least one line");
        if (r->CallengeDiamondNum < 0) Add(t, r->Id, "CallengeDiamondNum", "negative fee");
        if (r->EnemyAttackSpeed <= 0) Add(t, r->Id, "EnemyAttackSpeed", "a rival that never throws");
    }
}

void Checker::Skills() {
    const std::string t = "tbskill";
    for (const auto& s : skills_) {
        if (s->Type < 0 || s->Type > 2) Add(t, s->Id, "type", fmt::format("skill type {} is outside 0 to 2", s->Type));
        if (s->Trigger < 0 || s->Trigger > 8) Add(t, s->Id, "trigger", fmt::format("trigger {} is outside 0 to 8", s->Trigger));
        // Pairs each effect's values with its column names, so one loop can check both effects and
        // still name the right column.
        struct Effect {
            int target, type;
            float value;
            const char *targetKey, *typeKey;
        };
        const Effect effects[2] = {{s->Effect1Target, s->Effect1Type, s->Effect1Value, "effect1_target", "effect1_type"},
                                   {s->Effect2Target, s->Effect2Type, s->Effect2Value, "effect2_target", "effect2_type"}};
        int count = 0;
        for (const auto& e : effects) {
            // An effect is absent only if both its type and its value are 0. Type 0 with a value
            // other than 0 is a real effect and is checked.
            if (e.type == 0 && e.value == 0) continue;  // no such effect
            ++count;
            if (e.type < 0 || e.type > 22) Add(t, s->Id, e.typeKey, fmt::format("effect type {} is outside 0 to 22", e.type));
            // The battle takes the critical multiplier from the fighter's
            // record: a critical-damage effect would be shown and do nothing.
            if (e.type == kCritDamageEffect)
                Add(t, s->Id, e.typeKey, "critical damage (effect type 21) is read by no battle rule");
            if (e.target < 0 || e.target > 2) Add(t, s->Id, e.targetKey, fmt::format("effect target {} is outside 0 to 2", e.target));
        }
        // A placeholder for an effect the skill lacks would show as written.
        if (count < 1 && s->Description.find("{e1v") != std::string::npos)
            Add(t, s->Id, "description", "names {e1v} but the skill has no effect");
        // The search text has no closing brace, so a placeholder with something between the name
        // and the brace is found as well.
        if (count < 2 && s->Description.find("{e2v") != std::string::npos)
            Add(t, s->Id, "description", "names {e2v} but the skill has fewer than two effects");
        // Only trigger 8 uses its value as a period here, so a value of 0 is accepted for the
        // other triggers.
        if (s->Trigger == 8 && s->TriggerValue <= 0)
            Add(t, s->Id, "triggerValue", "a periodic skill needs a positive period");
    }
}

// ---- rebuild and research ----------------------------------------------------------------
void Checker::Rebuild() {
    for (const auto& r : rebuildRewards_) {
        // Relies on the names gathered by Rivals. The comparison is exact, so the reward must use
        // the same spelling as the rival table.
        if (!HasRival(r->RebuildEnemyName))
            Add("tbrebuildreward", r->Id, "rebuildEnemyName", "no rival named \"" + r->RebuildEnemyName + "\"");
        // A rebuild that grants nothing reads to the panel as no rebuild at all.
        if (r->RebuildCardReward < 1)
            Add("tbrebuildreward", r->Id, "rebuildCardReward",
                fmt::format("a rebuild must grant at least 1 card, not {}", r->RebuildCardReward));
    }

    const std::string t = "tbrebuildshop";
    if (rebuildShop_.empty()) return;
    // Bonus type first, then level. The inner map is sorted by level, which lets the loop below
    // spot gaps and take the last key as the top level, whatever the order of the rows.
    std::map<int, std::map<int, std::shared_ptr<const cfg::RebuildShop>>> byType;
    for (const auto& r : rebuildShop_) {
        if (r->RebuildShopType < 1 || r->RebuildShopType > 4) {
            Add(t, r->Id, "rebuildShopType", fmt::format("bonus type {} is outside 1 to 4", r->RebuildShopType));
            continue;
        }
        // emplace keeps the first row of a level, so a repeated one is reported and plays no part
        // in the checks below.
        if (!byType[r->RebuildShopType].emplace(r->RebuildShopLevel, r).second)
            Add(t, r->Id, "rebuildShopLevel", fmt::format("level {} of type {} is listed twice", r->RebuildShopLevel, r->RebuildShopType));
    }
    // Walks the four types rather than the entries of the map, so a type with no rows at all is
    // noticed too.
    for (int type = 1; type <= 4; ++type) {
        auto it = byType.find(type);
        if (it == byType.end()) {
            Add(t, -1, "rebuildShopType", fmt::format("bonus type {} has no levels", type));
            continue;
        }
        const auto& levels = it->second;
        int expected = 1;
        for (const auto& [level, row] : levels) {
            if (level != expected)
                Add(t, row->Id, "rebuildShopLevel", fmt::format("type {} jumps to level {}; level {} is missing", type, level, expected));
            // Continues after the level found, so levels 1, 2, 4 give one issue, at level 4.
            expected = level + 1;
            // The highest level present counts as the top. Adding a level 6 above a level 5
            // therefore means giving level 5 a real price and moving the -1 to level 6.
            const bool top = (level == levels.rbegin()->first);
            if (top && row->RebuildCostNum != -1)
                Add(t, row->Id, "rebuildCostNum", "the top level must cost -1 (no further level)");
            if (!top && row->RebuildCostNum < 1)
                Add(t, row->Id, "rebuildCostNum", fmt::format("level {} of {} must have a price of at least 1", level, levels.rbegin()->first));
        }
    }
}

void Checker::Research() {
    const std::string t = "tbresearch";
    if (research_.empty()) return;
    // Research is a single-row area, so only the first row is checked.
    const auto& r = *research_.front();
    const struct {
        const char* key;
        int32_t final;
    } tiers[3] = {{"silverFinalResearch", r.SilverFinalResearch},
                  {"goldFinalResearch", r.GoldFinalResearch},
                  {"diamondFinalResearch", r.DiamondFinalResearch}};
    // A limit equal to the final cost passes, since the points can then just reach it. With a
    // limit of 500, a cost of 500 is accepted and one of 501 is reported.
    for (const auto& tier : tiers)
        if (r.BaseResearchLimit < tier.final)
            Add(t, r.Id, "baseResearchLimit",
                fmt::format("the limit {} is below {} {}, so that draw could never be paid", r.BaseResearchLimit, tier.key, tier.final));
    // An empty condition is accepted as naming no rival. Any other text must be the exact name of
    // one.
    if (!r.DiamondLockBattleCondition.empty() && !HasRival(r.DiamondLockBattleCondition))
        Add(t, r.Id, "diamondLockBattleCondition", "no rival named \"" + r.DiamondLockBattleCondition + "\"");
    if (r.BaseResearchSpeed <= 0) Add(t, r.Id, "baseResearchSpeed", "research points would never grow");
}

// ---- buffs ---------------------------------------------------------------------------------
void Checker::Buffs() {
    const std::string t = "tbbuff";
    if (buffs_.empty()) return;
    // Rows grouped by modifier number and by the way their value is applied. The checks after the
    // loop need them because they concern a modifier as a whole, not a single row.
    std::map<int, std::vector<std::shared_ptr<const cfg::Buff>>> multiplicative, additive;
    for (const auto& b : buffs_) {
        const int type = static_cast<int>(b->BuffType);
        const int effect = static_cast<int>(b->BuffEffect);
        if (type < 0 || type > 2) Add(t, b->Id, "buffType", fmt::format("tier {} is outside 0 to 2", type));
        if (effect < 0 || effect > 117) {
            Add(t, b->Id, "buffEffect", fmt::format("effect {} is outside 0 to 117", effect));
            // An effect outside the range cannot be mapped to a modifier, so the remaining checks
            // of the row are skipped.
            continue;
        }
        if (b->BuffEffectValueType != 1 && b->BuffEffectValueType != 2)
            Add(t, b->Id, "buffEffectValueType", fmt::format("value type {} has no effect (1 multiplies, 2 adds)", b->BuffEffectValueType));
        // Condition 0 means that no product is required. Any other value is taken as a product id.
        if (b->BuffUnlockCondition != 0 && !HasProduct(b->BuffUnlockCondition))
            Add(t, b->Id, "buffUnlockCondition",
                fmt::format("condition {} names no product, so the buff is never available", b->BuffUnlockCondition));
        if (b->BuffGetTimesLimit < 1) Add(t, b->Id, "buffGetTimesLimit", "the buff can never be drawn");
        if (b->BuffWeight < 0) Add(t, b->Id, "buffWeight", "negative weight");
        // A multiplying value is an offset from 1: -0.5 gives the factor 0.5 and passes, while -1
        // gives 0 and is reported.
        if (b->BuffEffectValueType == 1 && 1.0f + b->BuffEffectValue <= 0)
            Add(t, b->Id, "buffEffectValue", "a factor of 1 + value that is not positive");
        const int m = ModifierOf(effect);
        // Effects without a modifier have had their own columns checked by now and do not join the
        // groups.
        if (m < 0) continue;
        if (b->BuffEffectValueType == 1) multiplicative[m].push_back(b);
        if (b->BuffEffectValueType == 2) additive[m].push_back(b);
    }
    // Covers the modifiers 0 to 111, where 111 is the highest that ModifierOf returns. A new
    // modifier above it would need this limit raised.
    for (int m = 0; m < 112; ++m) {
        // What is wrong here is the absence of a row, so the issue names none. A modifier fed only
        // by adding rows is reported as well.
        if (IsFactorModifier(m) && !multiplicative.count(m))
            Add(t, -1, "buffEffectValueType",
                fmt::format("modifier {} is read as a factor but no multiplicative row feeds it; it would read 0", m));
        // The count test comes before the indexing, so operator[] finds an existing, non-empty
        // list and front() is valid. The issue points to the first such row in the table.
        if (IsAdditiveOnlyModifier(m) && multiplicative.count(m))
            Add(t, multiplicative[m].front()->Id, "buffEffectValueType",
                fmt::format("modifier {} is added where it is read; a multiplicative row makes it start at 1", m));
        // Only rows of effect 106 lead to modifier 111. It is in neither of the two lists above,
        // so this is its one check here.
        if (m == 111 && additive.count(m))
            Add(t, additive[m].front()->Id, "buffEffectValueType",
                "the battle health factor must be fed multiplicatively (an added 0.1 would cut health to a tenth)");
    }
}

// ---- fashion, staff and the rest -------------------------------------------------------------
void Checker::Fashion() {
    const std::string t = "tbfashiondesign";
    // Holds the latest row seen for each garment, for comparing ranks. Its keys also show
    // afterwards which garments have designs.
    std::map<int, std::shared_ptr<const cfg::FashionDesign>> lastOfGarment;
    for (const auto& d : designs_) {
        // Both tests are needed: an id within 1 to 12 may still be missing from the product table.
        // The skip also keeps a bad garment out of the map.
        if (d->FashionId < 1 || d->FashionId > 12 || !HasProduct(d->FashionId)) {
            Add(t, d->Id, "FashionId", fmt::format("garment {} is not a product of 1 to 12", d->FashionId));
            continue;
        }
        if (d->DesignDiamondNum < 0 || d->DesignDiamondNum > 200)
            Add(t, d->Id, "designDiamondNum", fmt::format("stake {} is outside 0 to 200", d->DesignDiamondNum));
        if (d->BaseClothPrice <= 0) Add(t, d->Id, "baseClothPrice", "a design must raise the price above 0");
        if (d->OriginalDesignTime <= 0) Add(t, d->Id, "originalDesignTime", "design time must be positive");
        // A reference to the garment's slot, which is null for its first design. Writing to it at
        // the end of the loop makes this row the one that the next is compared with.
        auto& last = lastOfGarment[d->FashionId];
        // Ranks must rise strictly within a garment, in table order. Ranks 1, 2, 2 give an issue
        // at the third row, while designs of other garments may stand in between.
        if (last && d->DesignIndex <= last->DesignIndex)
            Add(t, d->Id, "DesignIndex",
                fmt::format("rank {} does not follow rank {} of design {}; the price rules pick by rank and by id alike",
                            d->DesignIndex, last->DesignIndex, last->Id));
        last = d;
    }
    // Starts from the products, so a garment without a single accepted design row is found.
    for (const auto& p : products_)
        if (!lastOfGarment.count(p->Id)) Add(t, -1, "FashionId", fmt::format("garment {} has no designs", p->Id));
}

void Checker::Areas() {
    const std::string t = "tbcompanypeoplelimit";
    for (const auto& a : areas_) {
        if (a->QualityType < 0 || a->QualityType > 2)
            Add(t, a->Id, "qualityType", fmt::format("grade {} is outside 0 to 2", a->QualityType));
        if (a->BuyType < 1 || a->BuyType > 3)
            Add(t, a->Id, "buyType", fmt::format("currency {} can never be paid (1 gold, 2 diamonds, 3 build cards)", a->BuyType));
        // An area is tied to its product by id, so it depends on the products that passed the
        // schema check.
        if (!HasProduct(a->AreaProductLine))
            Add(t, a->Id, "areaProductLine", fmt::format("product {} does not exist, so the area is never offered", a->AreaProductLine));
        if (a->BuyNum < 0) Add(t, a->Id, "buyNum", "negative price");
    }
}

void Checker::Policies() {
    const std::string t = "tbpolicy";
    if (policies_.empty()) return;
    // Collects the ids present, so that the last loop can name each policy from 1 to 10 that has
    // no row.
    std::set<int> ids;
    for (const auto& p : policies_) {
        ids.insert(p->Id);
        if (p->Id < 1 || p->Id > 10) Add(t, p->Id, "id", "policy ids 1 to 10 decide what a policy does; this one does nothing");
        if (p->PolicyIntervalTime < 0) Add(t, p->Id, "policyIntervalTime", "negative cooldown");
        // Policies 1, 2, 6 and 7 scale by (1 − b), the others by (1 + b): a
        // factor of 0 or below wipes the value out, and taking the policy
        // off again would divide by it.
        const bool lowers = p->Id == 1 || p->Id == 2 || p->Id == 6 || p->Id == 7;
        const float buffs[] = {p->PolicyBuff1, p->PolicyBuff2, p->PolicyBuff3, p->PolicyBuff4, p->PolicyBuff5};
        for (int level = 1; level <= 5; ++level) {
            const double b = buffs[level - 1];
            // For policy 1 a value of 1.0 gives the factor 0 and is reported, while for policy 3
            // the same value gives 2 and passes. A value of -1.0 is the reverse: 2 for policy 1
            // and 0 for policy 3.
            const double factor = lowers ? 1.0 - b : 1.0 + b;
            // Written as a negated comparison so that a factor that is not a number is reported
            // too, as factor <= 0 would be false for it.
            if (!(factor > 0))
                Add(t, p->Id, fmt::format("policyBuff{}", level),
                    fmt::format("value {} makes the policy's factor {} (it must stay above 0)", Number(b), Number(factor)));
        }
    }
    for (int id = 1; id <= 10; ++id)
        if (!ids.count(id)) Add(t, -1, "id", fmt::format("policy {} is missing", id));
}

void Checker::Rates() {
    auto rate = [&](const std::string& table, int64_t id, const char* key, double v) {
        // The bounds 0 and 1 are allowed. The negated form also catches NaN, which fails both
        // comparisons.
        if (!(v >= 0 && v <= 1)) Add(table, id, key, "rate " + Number(v) + " is outside 0 to 1");
    };
    for (const auto& r : enemies_) {
        rate("tbenemy", r->Id, "CriticalRate", r->CriticalRate);
        rate("tbenemy", r->Id, "MissRate", r->MissRate);
        rate("tbenemy", r->Id, "VampireRate", r->VampireRate);
        rate("tbenemy", r->Id, "DamageReduceRate", r->DamageReduceRate);
        rate("tbenemy", r->Id, "CureReduceRate", r->CureReduceRate);
    }
    for (const auto& r : playerBattle_) {
        rate("tbplayerbattle", r->Id, "baseCriticalRate", r->BaseCriticalRate);
        rate("tbplayerbattle", r->Id, "baseMissRate", r->BaseMissRate);
        rate("tbplayerbattle", r->Id, "baseVampireRate", r->BaseVampireRate);
        rate("tbplayerbattle", r->Id, "baseDamageReduceRate", r->BaseDamageReduceRate);
        rate("tbplayerbattle", r->Id, "baseCureReduceRate", r->BaseCureReduceRate);
    }
    for (const auto& r : settings_) {
        rate("tbsetting", r->Id, "MusicVolume", r->MusicVolume);
        rate("tbsetting", r->Id, "SoundVolume", r->SoundVolume);
    }
}

void Checker::GiftCodes() {
    const std::string t = "tbgiftcode";
    std::map<std::string, int32_t> seen;
    for (const auto& g : giftCodes_) {
        // Codes are compared without surrounding white space and without regard to case, so " ABC
        // " and "abc" count as the same code.
        const std::string key = Lower(Trimmed(g->GiftCodeStr));
        if (key.empty()) {
            Add(t, g->Id, "giftCodeStr", "an empty code can never be typed");
            continue;
        }
        // When the code is already there, emplace leaves the entry unchanged, so it->second is the
        // id of the first row with that code and appears in the message.
        auto [it, fresh] = seen.emplace(key, g->Id);
        if (!fresh)
            Add(t, g->Id, "giftCodeStr", fmt::format("the same code as row {}, which alone can ever be redeemed", it->second));
        if (g->DiamondNum < 0 || g->AdCardNum < 0) Add(t, g->Id, "diamondNum", "negative reward");
    }
}

void Checker::People() {
    const std::string t = "tbpeople";
    if (people_.empty()) return;
    // The staff table is used as a single row, so only the first one is checked.
    const auto& p = *people_.front();
    if (p.WelfareMin > p.WelfareMax) Add(t, p.Id, "WelfareMin", "the lowest welfare is above the highest");
    // The rise must be strict: 10, 20, 30 passes and 10, 20, 20 is reported. The issue is placed
    // at the middle limit, which takes part in both comparisons.
    if (!(p.CohesionLimt2 < p.CohesionLimt3 && p.CohesionLimt3 < p.CohesionLimt4))
        Add(t, p.Id, "CohesionLimt3", "the cohesion limits must rise from level 2 to level 4");
}

std::vector<ContentIssue> Checker::Run() {
    // Everything below works on what this call stores, so it has to come first.
    ReadAll();
    // All typed lists are filled before any content rule runs, because the rules look across
    // tables, such as from recipes to materials or from areas to products.
    ads_ = Strict("tbad", &cfg::Ad::DeserializeAd);
    baseResources_ = Strict("tbbaseresource", &cfg::BaseResource::DeserializeBaseResource);
    buffs_ = Strict("tbbuff", &cfg::Buff::DeserializeBuff);
    areas_ = Strict("tbcompanypeoplelimit", &cfg::CompanyPeopleLimit::DeserializeCompanyPeopleLimit);
    enemies_ = Strict("tbenemy", &cfg::Enemy::DeserializeEnemy);
    designs_ = Strict("tbfashiondesign", &cfg::FashionDesign::DeserializeFashionDesign);
    giftCodes_ = Strict("tbgiftcode", &cfg::GiftCode::DeserializeGiftCode);
    guide_ = Strict("tbguidetask", &cfg::GuideTask::DeserializeGuideTask);
    materials_ = Strict("tbmaterials", &cfg::Materials::DeserializeMaterials);
    people_ = Strict("tbpeople", &cfg::People::DeserializePeople);
    playerBattle_ = Strict("tbplayerbattle", &cfg::PlayerBattle::DeserializePlayerBattle);
    policies_ = Strict("tbpolicy", &cfg::Policy::DeserializePolicy);
    products_ = Strict("tbproductline", &cfg::ProductLine::DeserializeProductLine);
    rebuildRewards_ = Strict("tbrebuildreward", &cfg::RebuildReward::DeserializeRebuildReward);
    rebuildShop_ = Strict("tbrebuildshop", &cfg::RebuildShop::DeserializeRebuildShop);
    research_ = Strict("tbresearch", &cfg::Research::DeserializeResearch);
    sellLines_ = Strict("tbsellline", &cfg::SellLine::DeserializeSellLine);
    settings_ = Strict("tbsetting", &cfg::Setting::DeserializeSetting);
    skills_ = Strict("tbskill", &cfg::Skill::DeserializeSkill);
    tasks_ = Strict("tbtask", &cfg::Task::DeserializeTask);
    train_ = Strict("tbtrain", &cfg::Train::DeserializeTrain);
    WholeSchema();

    // Each call pairs a table with the game's own row class for it. The names must match those
    // given to Strict, as both find their table through them.
    Bind<AdConfig>("tbad");
    Bind<BaseResourceConfig>("tbbaseresource");
    Bind<BuffConfig>("tbbuff");
    Bind<CompanyPeopleLimitConfig>("tbcompanypeoplelimit");
    Bind<EnemyConfig>("tbenemy");
    Bind<FashionDesignConfig>("tbfashiondesign");
    Bind<GiftCodeConfigData>("tbgiftcode");
    Bind<GuideTaskConfig>("tbguidetask");
    Bind<MaterialConfig>("tbmaterials");
    Bind<PeopleConfig>("tbpeople");
    Bind<PlayerBattleConfig>("tbplayerbattle");
    Bind<PolicyConfig>("tbpolicy");
    Bind<ProductConfig>("tbproductline");
    Bind<RebuildRewardConfig>("tbrebuildreward");
    Bind<RebuildShopConfig>("tbrebuildshop");
    Bind<ResearchConfig>("tbresearch");
    Bind<SellLineConfig>("tbsellline");
    Bind<SettingConfig>("tbsetting");
    Bind<SkillDataTable>("tbskill");
    Bind<TaskConfig>("tbtask");
    Bind<TrainConfig>("tbtrain");

    Rivals();  // first: the rival names and chapters serve the rules below
    Products();
    Materials();
    SellLines();
    Guide();
    Tasks();
    Skills();
    Rebuild();
    Research();
    Buffs();
    Fashion();
    Areas();
    Policies();
    Rates();
    GiftCodes();
    People();
    // The issues come out in the order of the passes: file faults, then schema, binding and
    // content rules. The lists are never cleared, so a Checker is meant for a single run.
    return issues_;
}

}  // namespace

// Takes the path by value and moves it into place. A folder that does not exist shows only in Run,
// as an issue for each missing file.
ContentValidator::ContentValidator(std::filesystem::path folder) : folder_(std::move(folder)) {}

// A new Checker is made for each call, so repeated runs read the files again and do not mix their
// issues.
std::vector<ContentIssue> ContentValidator::Run() const { return Checker(folder_).Run(); }
