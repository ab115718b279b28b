#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/FrameSystem.h"

namespace eng {

class Engine;

// The engine-wide audio system (engine.AddSystem<AudioSystem>(engine, backend)): owns the
// backend, carries the listener, and keeps a record of what started playing (name, position,
// game time) for the console and tests, whichever backend is in use.
class AudioSystem final : public FrameSystem {
  public:
    struct Played {
        std::uint64_t seq;
        std::string name;
        std::optional<glm::vec3> position;  // empty for sounds that are not positional
        double time;                        // game time when it started
    };
    static constexpr std::size_t kRecordCapacity = 512;

    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    // The SDL backend for windowed runs (the null one when no device opens), the null backend
    // for headless runs.
    static AudioSystem& Install(Engine& engine);

    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }

    VoiceId Start(const VoiceParams& params);
    // When the backend mixes, renders these clips on a worker thread, in order, so that a long
    // music loop is ready before it is first played (a clip played earlier is rendered on the
    // spot, waiting for the worker if it is busy with that very clip). Headless: nothing to do.
    void PrerenderInBackground(std::vector<ClipRef> clips);

    // The listener's global volume, 0..1 (the edit panel's mute sets 0).
    float listenerVolume() const { return listener_.volume; }
    void SetListenerVolume(float volume);
    void SetListenerPose(glm::vec3 position, glm::vec3 right);
    const ListenerState& listener() const { return listener_; }

    const std::deque<Played>& played() const { return played_; }
    std::uint64_t lastSeq() const { return seq_; }
    // True when a sound named `name` (or `name` followed by "_" and more, such as a voiced
    // line's language entry) started after record `since`.
    bool PlayedSince(std::uint64_t since, std::string_view name) const;

    void EndOfFrame() override;

  private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    ListenerState listener_;
    std::deque<Played> played_;
    std::uint64_t seq_ = 0;
    std::vector<std::thread> workers_;
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace eng
