#pragma once
#include <cstdint>

// Masks integers held in memory with a per-value key the caller keeps beside
// the value. The arithmetic wraps like unsigned integers, so any value and
// key round-trip without overflow.
class EncryptionUtil {
public:
    static int32_t GetRandomKey();
    static int32_t LockValue(int32_t value, int32_t key);
    static int64_t LockValue(int64_t value, int32_t key);
    static int32_t UnLoackValue(int32_t value, int32_t key);
    static int64_t UnLoackValue(int64_t value, int32_t key);
};
