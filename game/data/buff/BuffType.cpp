/*
 * Gives a buff tier as text; a number cast from outside, say 3, yields "3".
 */
#include "game/data/buff/BuffType.h"

std::string ToString(BuffType type) {
    switch (type) {
        case BuffType::Silver: return "Silver";
        case BuffType::Gold: return "Gold";
        case BuffType::Diamond: return "Diamond";
    }
    return std::to_string(static_cast<int32_t>(type));
}
