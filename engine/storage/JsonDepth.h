#pragma once
// How deep a JSON text nests, found without building it: building and
// copying a tree nested tens of thousands of levels deep would recurse
// through the whole depth. Readers of the data folder's files refuse a text
// nested deeper than they allow.
#include <cstddef>
#include <string_view>

namespace engine {

// True when `text` opens more than `maxDepth` arrays and objects inside one
// another. A text that is not JSON at all is not too deep (its reader finds
// out what it is).
bool JsonNestsDeeperThan(std::string_view text, std::size_t maxDepth);

}  // namespace engine
