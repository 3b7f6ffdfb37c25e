#pragma once
// Small named-number beans that no table uses.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/data/schema/Bean.h"
#include "game/data/schema/JsonNode.h"

namespace cfg {

namespace detail {
template <class B>
struct Column;
}  // namespace detail

class Diamond final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("Diamond");

    explicit Diamond(const JsonNode& node);
    static std::shared_ptr<Diamond> DeserializeDiamond(const JsonNode& node);

    std::string Name;
    int32_t Num = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<Diamond>> Columns();
};

class Gold final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("Gold");

    explicit Gold(const JsonNode& node);
    static std::shared_ptr<Gold> DeserializeGold(const JsonNode& node);

    std::string Name;
    int32_t Num = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<Gold>> Columns();
};

class Time final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("Time");

    explicit Time(const JsonNode& node);
    static std::shared_ptr<Time> DeserializeTime(const JsonNode& node);

    std::string Name;
    int32_t Num = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<Time>> Columns();
};

}  // namespace cfg
