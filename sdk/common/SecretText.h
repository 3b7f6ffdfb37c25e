#pragma once
#include <string>
#include <string_view>

// Identifiers, keys, tokens and typed gift codes never go to the log whole
// (the game's and the stand-ins' alike):
// this is the form they are logged in.
class SecretText {
public:
    // The first two characters (only when more than six) and a star for each
    // of the others: "GREETING731" → "GR*********".
    static std::string Mask(std::string_view text);
};
