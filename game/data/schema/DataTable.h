#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/data/schema/Bean.h"
#include "game/data/schema/JsonNode.h"

namespace cfg {

class Tables;

// One table of the authoring schema: its rows in file order and by id. Built
// strictly: a child of the root that is not an object, a row that fails its
// column checks, or a second row with an id already present fails the whole
// table (nothing is caught here).
template <class Bean>
class DataTable {
public:
    using Row = std::shared_ptr<const Bean>;
    using Deserializer = std::shared_ptr<Bean> (*)(const JsonNode&);

    DataTable(const JsonNode& root, Deserializer deserialize) {
        for (const auto& child : root.Children()) {
            if (!child.IsObject()) throw SerializationError();
            Row row = deserialize(child);
            _dataList.push_back(row);
            if (!_dataMap.emplace(row->Id, row).second) throw DuplicateKeyError(row->Id);
        }
    }

    const std::map<int32_t, Row>& DataMap() const { return _dataMap; }
    const std::vector<Row>& DataList() const { return _dataList; }

    // The row with that id; an absent id throws KeyNotFoundError.
    const Bean& Get(int32_t id) const {
        auto it = _dataMap.find(id);
        if (it == _dataMap.end()) throw KeyNotFoundError(id);
        return *it->second;
    }
    const Bean& operator[](int32_t id) const { return Get(id); }
    // The row with that id, or null.
    const Bean* GetOrDefault(int32_t id) const {
        auto it = _dataMap.find(id);
        return it == _dataMap.end() ? nullptr : it->second.get();
    }

    void ResolveRef(const Tables& tables) const {
        for (const auto& row : _dataList) row->ResolveRef(tables);
    }

private:
    std::map<int32_t, Row> _dataMap;
    std::vector<Row> _dataList;
};

}  // namespace cfg
