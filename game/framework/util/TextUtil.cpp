/*
 * Splits separator lists and writes numbers, large counts and durations as text. SplitStr turns a
 * type number into a separator, and the int and pair variants are built on it, so they follow the
 * same rules for empty texts and unknown types. Zero padding and decimals come from textformat.
 */
#include "game/framework/util/TextUtil.h"

#include <cstdlib>

#include "game/framework/util/TextFormat.h"

namespace {
// Searches on behind the inserted text, so a replacement is not looked at again. from must not be
// empty, since an empty text is found at every position.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
}

int32_t ToInt(const std::string& s) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end) return 0;
    return static_cast<int32_t>(v);
}
}  // namespace

std::vector<std::string> TextUtil::SplitStr(const std::string& input, int type) {
    if (input.empty()) return {};
    std::string str = input;
    std::string sep;
    switch (type) {
        // Full-width marks are made plain first, so "1；2;3" splits into three parts.
        case 1: ReplaceAll(str, "；", ";"); sep = ";"; break;
        case 2: ReplaceAll(str, "，", ","); sep = ","; break;
        case 3: sep = "%"; break;
        case 4: ReplaceAll(str, "：", ":"); sep = ":"; break;
        case 5: sep = " "; break;
        case 6: sep = "|"; break;
        case 7: sep = "_"; break;
        default: return {};
    }
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t p = str.find(sep); p != std::string::npos; p = str.find(sep, start)) {
        parts.push_back(str.substr(start, p - start));
        start = p + sep.size();
    }
    parts.push_back(str.substr(start));
    return parts;
}

std::vector<int32_t> TextUtil::SplitStrToIntArr(const std::string& str, int type) {
    std::vector<int32_t> out;
    for (auto& p : SplitStr(str, type)) out.push_back(ToInt(p));
    return out;
}

// With types 1 and 2, "1,5;2,8" calls back with (1, 5) and then (2, 8); third and later values in
// a part are ignored.
void TextUtil::SplitStrToIntArrTwice(const std::string& str, int typeOne, int typeTwo,
                                     const std::function<void(int32_t, int32_t)>& callBack) {
    for (auto& part : SplitStr(str, typeOne)) {
        auto v = SplitStrToIntArr(part, typeTwo);
        if (v.size() >= 2 && callBack) callBack(v[0], v[1]);
    }
}

void TextUtil::SplitStrTwice(const std::string& str, int typeOne, int typeTwo,
                             const std::function<void(const std::string&, const std::string&)>& callBack) {
    for (auto& part : SplitStr(str, typeOne)) {
        auto v = SplitStr(part, typeTwo);
        if (v.size() >= 2 && callBack) callBack(v[0], v[1]);
    }
}

std::string TextUtil::GetNumStr(int32_t value, int len) { return textformat::Digits(value, len); }

std::string TextUtil::GetDecimalStr(float value, int len) {
    // Going through Fmt keeps the argument a float, so ApplySpec widens it by its shortest text;
    // Fixed would get the raw widened value.
    return textformat::Fmt("{0:F" + std::to_string(len < 0 ? 0 : len) + "}", value);
}

std::string TextUtil::GetBigDataToString(int32_t num) {
    std::string r;
    if (num >= 100000000) {
        r = std::to_string(num / 100000000) + "亿";
        // Only the leading digit of the remainder is kept and the rest is cut, not rounded:
        // 123456789 gives "1亿2千万".
        int d = (num % 100000000) / 10000000;
        if (d != 0) r += std::to_string(d) + "千万";
    } else if (num >= 10000) {
        r = std::to_string(num / 10000) + "万";
        int d = (num % 10000) / 1000;
        if (d != 0) r += std::to_string(d) + "千";
    } else {
        r = std::to_string(num);
    }
    return r;
}

std::string TextUtil::SecondToHMS(int32_t s, bool egZero, bool isKeepLen, const std::string& hourStr,
                                  const std::string& minuteStr, const std::string& secondStr) {
    int32_t h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
    auto num = [&](int32_t v) { return isKeepLen ? textformat::Digits(v, 2) : std::to_string(v); };
    std::string r;
    // egZero leaves out parts that are zero: 3605 gives "1时5秒", and 0 leaves nothing, which the
    // last check turns into "0秒".
    if (s >= 3600 || !egZero) r += num(h) + hourStr;
    if (m != 0 || !egZero) r += num(m) + minuteStr;
    if (sec != 0 || !egZero) r += num(sec) + secondStr;
    if (r.empty()) r = "0" + secondStr;
    return r;
}

std::string TextUtil::SecondToHMS2(int32_t s, bool egZero) {
    std::string r = SecondToHMS(s, egZero, true, ":", ":", "");
    return r;
}
