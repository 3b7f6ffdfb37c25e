/*
 * Passes notices to the receiver held in one global pointer, or to the log while it is null; the
 * pointer is borrowed and never deleted here.
 */
#include "game/framework/PlayerNotice.h"

#include "engine/core/Log.h"

namespace {
IPlayerNotice* g_notice = nullptr;
}

void PlayerNotice::Set(IPlayerNotice* notice) { g_notice = notice; }

IPlayerNotice* PlayerNotice::Current() { return g_notice; }

void PlayerNotice::Show(const std::string& title, const std::string& description) {
    if (g_notice)
        g_notice->ShowNotice(title, description);
    else
        engine::Log::Info("[PlayerNotice] " + title + ": " + description);
}
