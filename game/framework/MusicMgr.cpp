/*
 * Plays one music track at a time and a changing set of sound effects. Music uses a single source
 * that survives scene loads; effects borrow pooled objects, which stay in soundList until
 * FixedStep finds them finished and returns them. Clips arrive through load callbacks, so each
 * callback first checks that the manager still exists, and music requests are numbered so that
 * only the latest one takes effect.
 */
#include "game/framework/MusicMgr.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Asset.h"
#include "engine/assets/EngineComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "game/framework/ABResMgr.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/MonoMgr.h"
#include "game/framework/PoolMgr.h"

MusicMgr::MusicMgr() {
    // The pooled sound template names the audio source and the pool component.
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    if (MonoMgr* h = MonoMgr::Instance()) {
        hub = engine::Ref<MonoMgr>(h);
        h->AddFixedUpdateListener(engine::Callback<>::Make(this, &MusicMgr::FixedStep));
    }
}

// Load callbacks hold the token only weakly. Once it is gone with this object, lock() gives null
// and a late clip is dropped without touching the manager.
MusicMgr::~MusicMgr() {
    *alive = false;
    if (MonoMgr* h = hub.Get()) h->RemoveFixedUpdateListener(engine::Callback<>::Make(this, &MusicMgr::FixedStep));
}

float MusicMgr::ClampVolume(float volume, float fallback) {
    // NaN would pass through std::clamp unchanged, so it is caught first. The callers that change
    // a volume pass the current one as fallback, so NaN changes nothing, while -0.5 becomes 0.
    if (std::isnan(volume)) return fallback;
    return std::clamp(volume, 0.0f, kMaxVolume);
}

// The stored value may go up to kMaxVolume, but a source gets at most 1: a stored 1.5 would play
// as 1.
float MusicMgr::MixerVolume(float volume) { return std::min(ClampVolume(volume, 1.0f), 1.0f); }

engine::AudioSource* MusicMgr::BkMusic() const { return bkMusic.Get(); }

std::vector<engine::AudioSource*> MusicMgr::SoundList() const {
    std::vector<engine::AudioSource*> out;
    for (auto& s : soundList)
        if (auto* src = s.Get()) out.push_back(src);
    return out;
}

// ---- music ------------------------------------------------------------------

void MusicMgr::PlayBKMusic(const std::string& name) {
    // The source is created on first use and reused for every later track.
    if (!bkMusic) {
        engine::GameObject* go = engine::GameObject::Create("BKMusic");
        engine::DontDestroyOnLoad(go);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->SetMusic(true);
        bkMusic = engine::Ref<engine::AudioSource>(source);
    }
    // The callback keeps its own number. If track A is request 1 and track B request 2, a clip for
    // A that arrives after B was asked for finds 1 against 2 and is ignored.
    const uint64_t request = ++musicRequest;
    std::weak_ptr<bool> live = alive;
    ABResMgr::Instance()->LoadResAsync<engine::AudioClipAsset>(
        "music", name, [this, live, request](std::shared_ptr<engine::AudioClipAsset> clip) {
            if (live.lock()) OnTrack(request, clip);
        });
}

void MusicMgr::OnTrack(uint64_t request, const std::shared_ptr<engine::AudioClipAsset>& clip) {
    // Overtaken by a newer track (or a stop): the newer one decides what plays.
    if (request != musicRequest) return;
    engine::AudioSource* source = bkMusic.Get();
    if (!source) return;
    // A missing track leaves the source silent until the next one.
    source->SetClip(clip);
    source->SetLoop(true);
    source->SetVolume(MixerVolume(bkMusicValue));
    source->Play();
}

void MusicMgr::StopBKMusic() {
    // Makes a load still under way stale; otherwise its track would start after the stop.
    ++musicRequest;
    if (engine::AudioSource* source = bkMusic.Get()) source->Stop();
}

void MusicMgr::PauseBKMusic() {
    // A track still loading is dropped here too, not started during the pause.
    ++musicRequest;
    if (engine::AudioSource* source = bkMusic.Get()) source->Pause();
}

void MusicMgr::ChangeBKMusicValue(float v) {
    bkMusicValue = ClampVolume(v, bkMusicValue);
    if (engine::AudioSource* source = bkMusic.Get()) source->SetVolume(MixerVolume(bkMusicValue));
}

// ---- effects ----------------------------------------------------------------

void MusicMgr::PlaySound(const std::string& name, bool isLoop, bool isSync,
                         std::function<void(engine::AudioSource*)> callBack) {
    std::weak_ptr<bool> live = alive;
    ABResMgr::Instance()->LoadResAsync<engine::AudioClipAsset>(
        "sound", name,
        [this, live, isLoop, callBack = std::move(callBack)](std::shared_ptr<engine::AudioClipAsset> clip) {
            if (live.lock()) OnClip(clip, isLoop, callBack);
        },
        isSync);
}

// Runs when the clip has arrived. The callback is skipped if the pool gives no object or the
// object has no audio source.
void MusicMgr::OnClip(const std::shared_ptr<engine::AudioClipAsset>& clip, bool isLoop,
                      const std::function<void(engine::AudioSource*)>& callBack) {
    // At the pool's cap this is the oldest effect still playing, cut off.
    engine::GameObject* obj = PoolMgr::Instance()->GetObj(kSoundObjPath);
    if (!obj) return;
    auto* source = obj->GetComponent<engine::AudioSource>();
    if (!source) {
        engine::Log::Errorf("[MusicMgr] {} 上没有AudioSource", kSoundObjPath);
        PoolMgr::Instance()->PushObj(obj);
        return;
    }
    // A pooled source still carries the settings of its last use and may even be playing, so it is
    // stopped and everything is set anew.
    source->Stop();
    source->SetMusic(false);
    source->SetClip(clip);
    source->SetLoop(isLoop);
    source->SetVolume(MixerVolume(soundValue));
    source->Play();
    // A source recycled while playing is already listed. A second entry would later return the
    // same object to the pool twice.
    bool listed = std::any_of(soundList.begin(), soundList.end(), [&](auto& s) { return s.SameAs(source); });
    if (!listed) soundList.emplace_back(source);
    if (callBack) callBack(source);
}

// Callers take the source off soundList first, so FixedStep cannot return it again.
void MusicMgr::GiveBack(engine::AudioSource* source) {
    source->Stop();
    source->SetClip(nullptr);
    PoolMgr::Instance()->PushObj(source->gameObject());
}

void MusicMgr::FixedStep() {
    // Nothing is collected during a pause, so a paused effect is not taken for a finished one.
    if (!soundIsPlay) return;
    // Walking backwards keeps erasing simple: removing index 1 of 3 shifts only index 2, which was
    // already visited. The test before the decrement also ends the loop at 0 without wrapping the
    // unsigned index.
    for (size_t i = soundList.size(); i-- > 0;) {
        engine::AudioSource* source = soundList[i].Get();
        if (!source) {
            soundList.erase(soundList.begin() + static_cast<std::ptrdiff_t>(i));  // gone with its scene
            continue;
        }
        if (source->isPlaying()) continue;
        soundList.erase(soundList.begin() + static_cast<std::ptrdiff_t>(i));
        GiveBack(source);
    }
}

void MusicMgr::StopSound(engine::AudioSource* source) {
    if (!source) return;
    auto it = std::find_if(soundList.begin(), soundList.end(), [&](auto& s) { return s.SameAs(source); });
    // A source no longer listed was already given back and may serve another effect, so it is left
    // alone.
    if (it == soundList.end()) return;
    soundList.erase(it);
    // The entry goes in either case, but only a source that still exists can return to the pool.
    if (engine::IsAlive(source)) GiveBack(source);
}

void MusicMgr::ChangeSoundValue(float v) {
    // Effects already playing change at once; later ones read soundValue when they start.
    soundValue = ClampVolume(v, soundValue);
    for (auto& s : soundList)
        if (auto* source = s.Get()) source->SetVolume(MixerVolume(soundValue));
}

void MusicMgr::PlayOrPauseSound(bool isPlay) {
    soundIsPlay = isPlay;
    for (auto& s : soundList) {
        engine::AudioSource* source = s.Get();
        if (!source) continue;
        if (isPlay)
            source->UnPause();
        else
            source->Pause();
    }
}

void MusicMgr::ClearSound() {
    // The list is emptied before anything is given back, so no source is listed while it returns
    // to the pool.
    auto all = std::move(soundList);
    soundList.clear();
    for (auto& s : all)
        if (auto* source = s.Get()) GiveBack(source);
}
