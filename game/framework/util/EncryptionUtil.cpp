/*
 * Masks an integer with a key by an XOR followed by an addition, and unmasks it by undoing the two
 * in reverse order. Nothing is stored here, so the caller must pass the same key to both calls.
 */
#include "game/framework/util/EncryptionUtil.h"

#include "engine/core/Random.h"

namespace {
constexpr int32_t kMinKey = 1, kMaxKey = 10000;  // keys drawn from [1, 10000)
constexpr int32_t kModulus = 1000;
constexpr uint32_t kMask = 0xA5C3;

uint32_t Terms32(int32_t key) { return static_cast<uint32_t>(key % kModulus) ^ kMask; }
uint64_t Terms64(int32_t key) { return static_cast<uint64_t>(static_cast<int64_t>(key % kModulus)) ^ kMask; }
}  // namespace

int32_t EncryptionUtil::GetRandomKey() { return engine::Random::Range(kMinKey, kMaxKey); }

int32_t EncryptionUtil::LockValue(int32_t value, int32_t key) {
    // Value 5 with key 1234: the term is 234 ^ 0xA5C3 = 42281, the XOR gives 42284 and the sum
    // 43518. Unmasking subtracts 1234 and applies the same XOR to reach 5.
    uint32_t v = static_cast<uint32_t>(value) ^ Terms32(key);
    return static_cast<int32_t>(v + static_cast<uint32_t>(key));
}

int64_t EncryptionUtil::LockValue(int64_t value, int32_t key) {
    uint64_t v = static_cast<uint64_t>(value) ^ Terms64(key);
    // The key is sign-extended before the addition, and the 64-bit unmasking must widen it the
    // same way.
    return static_cast<int64_t>(v + static_cast<uint64_t>(static_cast<int64_t>(key)));
}

int32_t EncryptionUtil::UnLoackValue(int32_t value, int32_t key) {
    if (value == 0) return 0;
    uint32_t v = static_cast<uint32_t>(value) - static_cast<uint32_t>(key);
    return static_cast<int32_t>(v ^ Terms32(key));
}

int64_t EncryptionUtil::UnLoackValue(int64_t value, int32_t key) {
    if (value == 0) return 0;
    uint64_t v = static_cast<uint64_t>(value) - static_cast<uint64_t>(static_cast<int64_t>(key));
    return static_cast<int64_t>(v ^ Terms64(key));
}
