/*
 * Runs ContentValidator on whole table folders and checks the issues it returns: none for the
 * shipped tables, and one particular issue for each BrokenCase. The parameterized test works on a
 * full set of tables with only the fixture's files swapped, so references between tables still
 * have something to resolve against. Listing prints the complete result when an expectation fails.
 */
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/validate/ContentValidator.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(CC_STREAMING_DIR) / "Json";
// Holds one subfolder for each fixture name used in the cases below.
const fs::path kFixtures = fs::path(CC_FIXTURES_DIR) / "tables";

std::string Listing(const std::vector<ContentIssue>& issues) {
    std::string s;
    for (const auto& i : issues) s += "  " + i.Text() + "\n";
    return s;
}

TEST(ContentValidator, ShippedTablesAreSound) {
    // Stops with the path when the folder is wrong, so a bad location is not confused with a
    // verdict on the tables.
    ASSERT_TRUE(fs::exists(kShipped / "tbad.json")) << kShipped;
    const auto issues = ContentValidator(kShipped).Run();
    EXPECT_TRUE(issues.empty()) << issues.size() << " faults in the shipped tables:\n" << Listing(issues);
}

TEST(ContentValidator, IssueTextNamesThePlace) {
    // A row id of -1 drops the row part and an empty column drops the column part, so the third
    // issue shrinks to "tbad: bad".
    EXPECT_EQ((ContentIssue{"tbtrain", 1, "NormalOnceTime", "bad"}).Text(), "tbtrain row 1 column NormalOnceTime: bad");
    EXPECT_EQ((ContentIssue{"tbbuff", -1, "buffEffectValueType", "bad"}).Text(), "tbbuff column buffEffectValueType: bad");
    EXPECT_EQ((ContentIssue{"tbad", -1, "", "bad"}).Text(), "tbad: bad");
}

// Each fixture folder holds broken copies of one or two tables; they replace
// the shipped ones in a copy of the package folder.
struct BrokenCase {
    const char* fixture;
    const char* table;
    // -1 stands for a fault of the table or column as a whole. Like the table and the column, it
    // must match exactly.
    int64_t rowId;
    const char* column;
    const char* fragment;  // part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenCase. Without it a failing parameter is shown as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.fixture << ": " << c.table << " row " << c.rowId << " column " << c.column;
}

class BrokenTables : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTables, AreCaughtWhereTheyAre) {
    const BrokenCase& c = GetParam();
    testsupport::TempDir dir;
    // copy_file does not take directories, so the shipped Json folder must stay flat.
    for (const auto& e : fs::directory_iterator(kShipped)) fs::copy_file(e.path(), dir / e.path().filename().string());
    const fs::path fixture = kFixtures / c.fixture;
    // Catches a misspelled fixture name before directory_iterator throws on it.
    ASSERT_TRUE(fs::is_directory(fixture)) << fixture;
    for (const auto& e : fs::directory_iterator(fixture))
        fs::copy_file(e.path(), dir / e.path().filename().string(), fs::copy_options::overwrite_existing);

    const auto issues = ContentValidator(dir.path()).Run();
    bool found = false;
    for (const auto& i : issues) {
        // All four parts must match on the same issue, but other issues may be present. One broken
        // table can raise several: "fraction-in-integer-member" is expected to report both row 1
        // and, with row -1, the table as a whole.
        if (i.table == c.table && i.rowId == c.rowId && i.column == c.column &&
            i.message.find(c.fragment) != std::string::npos) {
            found = true;
            const std::string text = i.Text();
            EXPECT_NE(text.find(c.table), std::string::npos) << text;
            // The parts that Text() leaves out, a row of -1 or an empty column, are not looked
            // for.
            if (c.rowId >= 0) {
                EXPECT_NE(text.find("row " + std::to_string(c.rowId)), std::string::npos) << text;
            }
            if (*c.column) {
                EXPECT_NE(text.find(std::string("column ") + c.column), std::string::npos) << text;
            }
        }
    }
    EXPECT_TRUE(found) << "expected " << c.table << " row " << c.rowId << " column " << c.column << " (\""
                       << c.fragment << "\"), got:\n"
                       << Listing(issues);
}

// A fixture with several faults appears once for each of them, and every case validates a fresh
// copy of the folder.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenTables,
    ::testing::Values(
        BrokenCase{"fraction-in-integer-member", "tbtrain", 1, "NormalOnceTime", "integer member holds 2.5"},
        BrokenCase{"fraction-in-integer-member", "tbtrain", -1, "", "would load it empty"},
        BrokenCase{"missing-positional-row", "tbmaterials", 5, "id", "position 4 must have id 4"},
        BrokenCase{"unknown-rival-name", "tbrebuildreward", 3, "rebuildEnemyName", "no rival named \"9-9\""},
        BrokenCase{"chapter-gap", "tbenemy", 3, "ChapterId", "chapter 2 has no rivals"},
        BrokenCase{"chapter-gap", "tbenemy", 1, "Skill1Id", "no skill 99"},
        BrokenCase{"duplicate-id", "tbgiftcode", 2, "id", "duplicate id"},
        BrokenCase{"text-in-number-column", "tbsetting", 1, "MusicVolume", "holds text, the schema wants float"},
        BrokenCase{"guide-gap", "tbguidetask", 4, "id", "step 3 was expected"},
        BrokenCase{"guide-gap", "tbguidetask", -1, "id", "step 101 is missing"},
        BrokenCase{"research-limit", "tbresearch", 1, "baseResearchLimit", "below goldFinalResearch"},
        BrokenCase{"rebuild-without-cards", "tbrebuildreward", 2, "rebuildCardReward", "at least 1 card"},
        BrokenCase{"rebuild-shop-levels", "tbrebuildshop", 4, "rebuildShopLevel", "level 3 is missing"},
        BrokenCase{"rebuild-shop-levels", "tbrebuildshop", 12, "rebuildCostNum", "top level must cost -1"},
        BrokenCase{"buff-coverage", "tbbuff", -1, "buffEffectValueType", "modifier 6 is read as a factor"},
        BrokenCase{"buff-coverage", "tbbuff", 109, "buffEffectValueType", "modifier 80 is added"},
        BrokenCase{"unknown-rival-task", "tbtask", 11, "taskNum", "no rival \"9-1\""},
        BrokenCase{"skill-ranges", "tbskill", 1, "description", "fewer than two effects"},
        BrokenCase{"skill-ranges", "tbskill", 3, "trigger", "trigger 9 is outside 0 to 8"},
        BrokenCase{"skill-ranges", "tbskill", 24, "effect1_type", "read by no battle rule"},
        BrokenCase{"recipe-before-its-material", "tbproductline", 2, "costMaterialId", "only from line 5"},
        BrokenCase{"policy-factor", "tbpolicy", 1, "policyBuff3", "factor 0"},
        BrokenCase{"policy-factor", "tbpolicy", 4, "policyBuff5", "factor -0.5"},
        BrokenCase{"area-quality", "tbcompanypeoplelimit", 5, "qualityType", "grade 3 is outside 0 to 2"},
        BrokenCase{"malformed-json", "tbad", -1, "", "not valid JSON"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // Test names must be unique and hold only letters, digits and underscores. The index
        // separates cases that share a fixture: the first two become fraction_in_integer_member_0
        // and fraction_in_integer_member_1.
        std::string name = info.param.fixture + std::string("_") + std::to_string(info.index);
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
