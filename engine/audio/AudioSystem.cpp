/*
 * Passes sound starts to the chosen backend and records those that succeed. The listener state
 * lives here and is sent whole on each accepted change, so volume and pose can be set
 * independently. EndOfFrame hands the frame's game time to the backend, and worker threads render
 * clips ahead of use until the destructor joins them.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine),
      backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {
    backend_->SetListener(listener_);
}

AudioSystem::~AudioSystem() {
    // Workers check the flag between clips, so each join waits at most for the clip being
    // rendered.
    stop_->store(true);
    for (std::thread& t : workers_)
        t.join();
}

void AudioSystem::PrerenderInBackground(std::vector<ClipRef> clips) {
    if (!backend_->mixes() || clips.empty()) return;
    // The thread holds its own references to the clips and the flag, and touches nothing else of
    // this object.
    workers_.emplace_back([stop = stop_, clips = std::move(clips)] {
        for (const ClipRef& c : clips) {
            if (stop->load()) return;
            if (c) c->samples();
        }
    });
}

AudioSystem& AudioSystem::Install(Engine& engine) {
    if (AudioSystem* existing = engine.GetSystem<AudioSystem>()) return *existing;
    std::unique_ptr<AudioBackend> backend;
    if (!engine.headless()) backend = SdlAudioBackend::Open();
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    log::Info("audio: {} backend", backend->name());
    return engine.AddSystem<AudioSystem>(engine, std::move(backend));
}

VoiceId AudioSystem::Start(const VoiceParams& params) {
    if (!params.clip) return 0;
    const VoiceId id = backend_->Start(params);
    if (id == 0) return 0;
    played_.push_back({++seq_, params.clip->name(),
                       params.spatial ? std::optional<glm::vec3>(params.position) : std::nullopt,
                       engine_.time().time});
    // PlayedSince can therefore look back over the last 512 starts at most.
    if (played_.size() > kRecordCapacity) played_.pop_front();
    return id;
}

void AudioSystem::SetListenerVolume(float volume) {
    if (!std::isfinite(volume)) {
        log::Warn("audio: listener volume {} refused", volume);
        return;
    }
    listener_.volume = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetListener(listener_);
}

void AudioSystem::SetListenerPose(glm::vec3 position, glm::vec3 right) {
    listener_.position = position;
    listener_.right = right;
    backend_->SetListener(listener_);
}

bool AudioSystem::PlayedSince(std::uint64_t since, std::string_view name) const {
    // Sequence numbers rise towards the back, so the walk from the newest record can end at the
    // first one not after `since`.
    for (auto it = played_.rbegin(); it != played_.rend() && it->seq > since; ++it) {
        const std::string& n = it->name;
        if (n == name) return true;
        // "door" matches "door_en" but not "doorbell".
        if (n.size() > name.size() && n.compare(0, name.size(), name) == 0 && n[name.size()] == '_')
            return true;
    }
    return false;
}

void AudioSystem::EndOfFrame() {
    backend_->Advance(engine_.time().deltaTime);
}

}  // namespace eng
