#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

std::string DemangledName(const std::type_info& t);

// Maps class names to component factories, so a template can name the class
// of a component (a panel class on its root, say) and get it made.
class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void Register(std::string name) {
        Add(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }
    static void Add(std::string name, std::type_index type, Factory factory);
    static bool Has(std::string_view name);
    static std::unique_ptr<Component> Create(std::string_view name);
    // Registered name of a type, empty when not registered.
    static std::string NameOf(std::type_index type);
    static std::vector<std::string> Names();
};

}  // namespace engine
