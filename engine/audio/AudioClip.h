#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

// A mono PCM clip (floats in -1..1). Its length is known at once; the samples of a clip made
// by a generator are rendered on first use, so headless runs that never mix pay nothing for
// long music loops. Rendering is safe from any thread and happens once: the audio system may
// render music in the background, and a clip always has its samples before it reaches the mixer.
class AudioClip {
  public:
    using Generator = std::function<std::vector<float>()>;

    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate,
                                                  std::vector<float> samples);
    // `frames` is the length the generator will produce; a generator that returns a different
    // count is padded with silence or cut, so the length stays what callers were told.
    static std::shared_ptr<AudioClip> Deferred(std::string name, int sampleRate, std::size_t frames,
                                               Generator generator);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frames() const { return frames_; }
    double length() const { return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0; }
    bool rendered() const { return rendered_.load(); }
    // Renders on first call. Non-finite samples are replaced by 0 and values clamped to -1..1.
    const std::vector<float>& samples() const;

  private:
    AudioClip() = default;
    std::string name_;
    int sampleRate_ = 0;
    std::size_t frames_ = 0;
    mutable Generator generator_;
    mutable std::vector<float> samples_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> rendered_ = false;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace eng
