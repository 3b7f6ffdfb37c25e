#pragma once
#include <deque>
#include <memory>

// Plain-object pools: the empty base, and the first-in-first-out queue of one type.
class PoolObjectBase {
public:
    virtual ~PoolObjectBase() = default;
};

template <class T>
class PoolObject : public PoolObjectBase {
public:
    std::deque<std::unique_ptr<T>> poolObjs;
};
