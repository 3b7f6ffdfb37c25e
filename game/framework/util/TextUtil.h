#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Separator lists, zero padding, large counts and durations in Chinese units.
class TextUtil {
public:
    // Separators by type: 1 ";" (full-width "；" too), 2 "," ("，"), 3 "%",
    // 4 ":" ("："), 5 " ", 6 "|", 7 "_"; other types give no parts. Empty
    // parts are kept; an empty text gives none.
    static std::vector<std::string> SplitStr(const std::string& str, int type = 1);
    // Parts that are not whole numbers read as 0.
    static std::vector<int32_t> SplitStrToIntArr(const std::string& str, int type = 1);
    // Parts with fewer than two values are skipped.
    static void SplitStrToIntArrTwice(const std::string& str, int typeOne, int typeTwo,
                                      const std::function<void(int32_t, int32_t)>& callBack);
    static void SplitStrTwice(const std::string& str, int typeOne, int typeTwo,
                              const std::function<void(const std::string&, const std::string&)>& callBack);
    static std::string GetNumStr(int32_t value, int len);
    static std::string GetDecimalStr(float value, int len);
    static std::string GetBigDataToString(int32_t num);
    static std::string SecondToHMS(int32_t s, bool egZero = false, bool isKeepLen = false,
                                   const std::string& hourStr = "时", const std::string& minuteStr = "分",
                                   const std::string& secondStr = "秒");
    static std::string SecondToHMS2(int32_t s, bool egZero = false);
};
