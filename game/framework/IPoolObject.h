#pragma once

// A plain object that can live in a plain-object pool: ResetInfo() is called
// when it goes back into the pool and drops what it holds.
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual void ResetInfo() = 0;
};
