#pragma once
// Checks the shipped configuration tables as a whole before they reach a
// player: the strict schema pass, the game's own binding (no table may load
// empty), the kinds the row classes need, and the rules that tie the tables
// together (positional tables, ids, guide steps, rival names, chapters,
// skills, rebuild levels, research costs, buff coverage of every factor).
// A table the game would read wrongly is a content fault, reported here
// rather than discovered in play.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// One fault in the tables: where it is and what is wrong.
struct ContentIssue {
    std::string table;   // file name without extension, e.g. "tbtrain"
    int64_t rowId = -1;  // the row's id, -1 for the table as a whole
    std::string column;  // the JSON key, empty when no single column is at fault
    std::string message;

    // "tbtrain row 1 column NormalOnceTime: ..." (parts that are unset are left out).
    std::string Text() const;
};

class ContentValidator {
public:
    // `folder` holds the 21 files "<name>.json" (the package's Json folder).
    explicit ContentValidator(std::filesystem::path folder);

    // Runs every check; an empty list means the tables are sound.
    std::vector<ContentIssue> Run() const;

private:
    std::filesystem::path folder_;
};
