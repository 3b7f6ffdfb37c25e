#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

namespace detail {

// What the engine knows about one component class: for every kind a caller
// has asked for (a base class or an interface), where that part lies inside
// an object of the class, or that the class has none. Found with one
// dynamic_cast per class and kind, then read by index: the layout, hit-test
// and drawing walks ask for kinds of every component of every frame.
struct ComponentClass {
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN + 1;
    const std::type_info* type = nullptr;
    mutable std::vector<std::ptrdiff_t> offsets;
};

const ComponentClass& ClassOf(const std::type_info& type);
int NextCastKind();

template <class T>
int CastKind() {
    static const int kind = NextCastKind();
    return kind;
}

}  // namespace detail

// The component as a T (a class derived from Component, or an interface a
// component class implements), or null: what dynamic_cast answers, without
// its cost after the first question per class.
template <class T>
T* ComponentCast(const Component* c) {
    using U = std::remove_cv_t<T>;
    if (!c) return nullptr;
    if constexpr (std::is_same_v<U, Component>) {
        return const_cast<Component*>(c);
    } else {
        auto* self = const_cast<Component*>(c);
        const detail::ComponentClass& cls = self->Class();
        const size_t kind = static_cast<size_t>(detail::CastKind<U>());
        if (kind >= cls.offsets.size()) cls.offsets.resize(kind + 1, detail::ComponentClass::kUnknown);
        std::ptrdiff_t off = cls.offsets[kind];
        if (off == detail::ComponentClass::kUnknown) {
            U* t = dynamic_cast<U*>(self);
            cls.offsets[kind] = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(self)
                                  : detail::ComponentClass::kNone;
            return t;
        }
        if (off == detail::ComponentClass::kNone) return nullptr;
        return reinterpret_cast<U*>(reinterpret_cast<char*>(self) + off);
    }
}

}  // namespace engine
