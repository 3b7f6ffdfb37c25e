/*
 * Builds an unused name from the file's stem, the label and the device clock's UTC time, then
 * moves the file there through the FileOps table, reporting a failure as text.
 */
#include "engine/storage/FileAside.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/DeviceClock.h"
#include "engine/storage/FileOps.h"

namespace engine {

std::string UtcFileStamp(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    // gmtime_r gives null when the year does not fit its field; the plain seconds then serve as
    // the stamp.
    if (!gmtime_r(&t, &utc)) return fmt::format("{}", unixSeconds);
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec);
}

AsideResult SetFileAside(const std::filesystem::path& file, std::string_view label) {
    AsideResult result;
    const std::string base = fmt::format("{}.{}-{}", file.stem().string(), label, UtcFileStamp(DeviceClock::UtcSeconds()));
    const std::string extension = file.extension().string();
    std::filesystem::path target = file.parent_path() / (base + extension);
    std::error_code ec;
    // A rename would silently replace an existing target. When exists() cannot tell, ec sends the
    // loop into its body, which gives up before anything is moved.
    for (int n = 2; std::filesystem::exists(target, ec) || ec; ++n) {
        if (ec) {
            result.error = "cannot look at " + target.string() + ": " + ec.message();
            return result;
        }
        target = file.parent_path() / fmt::format("{}-{}{}", base, n, extension);
    }
    if (FileOps::Current().rename(file.string(), target.string()) != 0) {
        // Saved first, since building the message may change errno.
        const int err = errno;
        result.error = "rename to " + target.string() + " failed: " + std::strerror(err);
        return result;
    }
    result.ok = true;
    result.keptAs = target;
    return result;
}

}  // namespace engine
