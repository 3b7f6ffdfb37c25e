/*
 * Keeps two process-wide maps, one from a registered name to the factory that makes the component,
 * the other from a C++ type back to that name. Add fills both together, and the lookups read them.
 * An unknown name yields a null component and an unknown type an empty string.
 */
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {
namespace {
struct Registry {
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, TypeRegistry::Factory, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> byType;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

std::string DemangledName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : t.name();
    std::free(d);
    return out;
}

void TypeRegistry::Add(std::string name, std::type_index type, Factory factory) {
    auto& r = Reg();
    // Copies the name before the next line moves it; registering a name or type again replaces its
    // entry.
    r.byType[type] = name;
    r.byName[std::move(name)] = std::move(factory);
}

bool TypeRegistry::Has(std::string_view name) { return Reg().byName.find(name) != Reg().byName.end(); }

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) {
    auto& r = Reg();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return nullptr;
    return it->second();
}

std::string TypeRegistry::NameOf(std::type_index type) {
    auto& r = Reg();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? std::string() : it->second;
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Reg().byName) out.push_back(k);
    return out;
}

}  // namespace engine
