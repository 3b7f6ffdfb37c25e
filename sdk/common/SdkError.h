#pragma once
#include <stdexcept>
#include <string>

namespace sdk {

// What a service call throws when the call itself cannot be made (the
// service is not initialised, the request is refused at once). Answers that
// come later arrive through the call's callbacks instead.
class SdkError : public std::runtime_error {
public:
    explicit SdkError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace sdk
