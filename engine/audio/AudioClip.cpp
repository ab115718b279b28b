/*
 * Builds clips whose frame count is fixed at creation, from samples in hand or from a generator
 * run on demand. The first samples() call renders inside call_once; later calls see rendered_ and
 * return the finished vector directly. Either way the vector ends up with exactly frames_ finite
 * values.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {
void Sanitise(std::vector<float>& s) {
    for (float& v : s)
        v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate,
                                                  std::vector<float> samples) {
    auto c = std::shared_ptr<AudioClip>(new AudioClip());
    c->name_ = std::move(name);
    if (sampleRate <= 0) {
        log::Warn("audio clip '{}': sample rate {} refused, clip is empty", c->name_, sampleRate);
        samples.clear();
        sampleRate = 22050;
    }
    c->sampleRate_ = sampleRate;
    Sanitise(samples);
    c->frames_ = samples.size();
    c->samples_ = std::move(samples);
    c->rendered_ = true;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int sampleRate, std::size_t frames,
                                               Generator generator) {
    auto c = std::shared_ptr<AudioClip>(new AudioClip());
    c->name_ = std::move(name);
    c->sampleRate_ = sampleRate > 0 ? sampleRate : 22050;
    // A refused rate or a missing generator gives zero frames, so length() is 0.
    c->frames_ = sampleRate > 0 && generator ? frames : 0;
    c->generator_ = std::move(generator);
    c->rendered_ = !c->generator_;
    return c;
}

const std::vector<float>& AudioClip::samples() const {
    if (rendered_.load()) return samples_;
    std::call_once(once_, [this] {
        if (generator_) samples_ = generator_();
        generator_ = nullptr;
        samples_.resize(frames_, 0.0f);
        Sanitise(samples_);
        // Set last: another thread that sees true returns samples_ without entering call_once, so
        // the vector must be final by now.
        rendered_ = true;
    });
    return samples_;
}

}  // namespace eng
