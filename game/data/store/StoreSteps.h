#pragma once
// The general shape of a list area's migration and composition, shared by
// the data store's per-area steps: table rows and save records are joined by
// their integer id, and the first save record of an id wins. The join goes
// through an index of the save list made once per step, so a load grows
// with the size of the lists, not with its square.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace storesteps {

// The position of the first record of each id in a list.
template <class Record>
class IdIndex {
public:
    explicit IdIndex(const std::vector<Record>& list) : list_(list) {
        first_.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) first_.emplace(list[i].id, i);  // a later one does not replace it
    }
    // The first record of the id, or null.
    const Record* Find(int32_t id) const {
        auto it = first_.find(id);
        return it == first_.end() ? nullptr : &list_[it->second];
    }
    // After a record was appended to the list.
    void Appended() {
        const size_t i = list_.size() - 1;
        first_.emplace(list_[i].id, i);
    }

private:
    const std::vector<Record>& list_;
    std::unordered_map<int32_t, size_t> first_;
};

// Appends a new save record, made by `make(row)`, for every row whose id no
// save record has yet; nothing is removed or reordered.
template <class Row, class Save, class Make>
void Migrate(const std::vector<Row>& rows, std::vector<Save>& saveList, Make make) {
    IdIndex<Save> index(saveList);
    for (const Row& row : rows)
        if (!index.Find(row.id)) {
            saveList.push_back(make(row));
            index.Appended();
        }
}

// One runtime record, made by `make(row, save)`, per row that has a save
// record, in row order.
template <class Runtime, class Row, class Save, class Make>
std::vector<Runtime> Compose(const std::vector<Row>& rows, const std::vector<Save>& saveList, Make make) {
    IdIndex<Save> index(saveList);
    std::vector<Runtime> runtime;
    runtime.reserve(rows.size());
    for (const Row& row : rows)
        if (const Save* save = index.Find(row.id)) runtime.push_back(make(row, *save));
    return runtime;
}

}  // namespace storesteps
