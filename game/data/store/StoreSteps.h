#pragma once
// The general shape of a list area's migration and composition, shared by
// the data store's per-area steps: table rows and save records are joined by
// their integer id, the first save record of an id wins, and the search is a
// plain walk (the lists are short).
#include <cstdint>
#include <vector>

namespace storesteps {

template <class Save>
const Save* FindFirst(const std::vector<Save>& saveList, int32_t id) {
    for (const Save& record : saveList)
        if (record.id == id) return &record;
    return nullptr;
}

// Appends a new save record, made by `make(row)`, for every row whose id no
// save record has yet; nothing is removed or reordered.
template <class Row, class Save, class Make>
void Migrate(const std::vector<Row>& rows, std::vector<Save>& saveList, Make make) {
    for (const Row& row : rows)
        if (!FindFirst(saveList, row.id)) saveList.push_back(make(row));
}

// One runtime record, made by `make(row, save)`, per row that has a save
// record, in row order.
template <class Runtime, class Row, class Save, class Make>
std::vector<Runtime> Compose(const std::vector<Row>& rows, const std::vector<Save>& saveList, Make make) {
    std::vector<Runtime> runtime;
    runtime.reserve(rows.size());
    for (const Row& row : rows)
        if (const Save* save = FindFirst(saveList, row.id)) runtime.push_back(make(row, *save));
    return runtime;
}

}  // namespace storesteps
