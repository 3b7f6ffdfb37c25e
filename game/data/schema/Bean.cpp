/*
 * Builds the messages of the two id errors and keeps the id in key_, so handlers need not parse
 * text.
 */
#include "game/data/schema/Bean.h"

namespace cfg {

DuplicateKeyError::DuplicateKeyError(int32_t key)
    : std::invalid_argument("An item with the same key has already been added. Key: " + std::to_string(key)),
      key_(key) {}

KeyNotFoundError::KeyNotFoundError(int32_t key)
    : std::out_of_range("The given key '" + std::to_string(key) + "' was not present in the dictionary."), key_(key) {}

}  // namespace cfg
