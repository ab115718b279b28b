/*
 * Passes ad requests to a provider and delivers the resulting reports to subscribers when a frame
 * ends. The engine drives this through a frame hook, which calls BeginFrame and EndOfFrame. In the
 * built-in provider a tag moves from `requested_` to `due_` at a frame's start and leaves as a
 * report at its end.
 */
#include "src/platform/AdsService.h"

#include "engine/core/Engine.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Log.h"
#include "src/platform/ProcessState.h"

namespace vornet {

AdsServiceState AdsService::processWide;
namespace {
// Assigning a fresh state keeps the object itself in place, so the references in AdsService stay
// bound to its fields.
const ProcessState kReset{[] { AdsService::processWide = {}; }};
}  // namespace

namespace {

class AdsFrameHook : public eng::FrameSystem {
  public:
    void BeginFrame(float) override { AdsService::BeginFrame(); }
    void EndOfFrame() override { AdsService::EndOfFrame(); }
};

}  // namespace

void BuiltInAdsProvider::ShowNativeAd(bool show) {
    eng::log::Info("ads: native ad ({})", show);
}
void BuiltInAdsProvider::HideBanner() {
    eng::log::Info("ads: banner hidden");
}

// A request made after frame 5 has begun waits for frame 6 to begin and is granted when frame 6
// ends.
void BuiltInAdsProvider::RequestRewardedVideo(const std::string& tag) {
    eng::log::Info("ads: rewarded video \"{}\" requested", tag);
    requested_.push_back(tag);
}

void BuiltInAdsProvider::BeginFrame() {
    due_.insert(due_.end(), requested_.begin(), requested_.end());
    requested_.clear();
}

std::vector<RewardReport> BuiltInAdsProvider::TakeDueReports() {
    std::vector<RewardReport> out;
    for (auto& tag : due_)
        out.push_back({std::move(tag), true});
    due_.clear();
    return out;
}

// Creates the built-in provider on first use, also after a reset; one that was set earlier is
// kept.
AdsProvider& AdsService::Provider() {
    if (!provider) provider = std::make_unique<BuiltInAdsProvider>();
    return *provider;
}

void AdsService::Install(eng::Engine& engine) {
    if (!engine.GetSystem<AdsFrameHook>()) engine.AddSystem<AdsFrameHook>();
}

int AdsService::Subscribe(Listener fn) {
    const int token = nextToken++;
    listeners.emplace(token, std::move(fn));
    return token;
}

void AdsService::Unsubscribe(int token) {
    listeners.erase(token);
}

void AdsService::ShowNativeAd(bool show) {
    Provider().ShowNativeAd(show);
}
void AdsService::HideBanner() {
    Provider().HideBanner();
}
void AdsService::ShowRewardedVideo(const std::string& tag) {
    // With 100 entries held, the oldest is dropped before the new one goes in.
    if (requests.size() >= kHistory) requests.erase(requests.begin());
    requests.push_back(tag);
    Provider().RequestRewardedVideo(tag);
}
bool AdsService::IsTimeEnable() {
    return Provider().IsTimeEnable();
}
void AdsService::BeginFrame() {
    Provider().BeginFrame();
}

void AdsService::EndOfFrame() {
    std::vector<RewardReport> due = Provider().TakeDueReports();
    due.insert(due.end(), queued.begin(), queued.end());
    // Emptied before any listener runs, so a report queued by a listener waits for the end of the
    // next frame.
    queued.clear();
    for (const RewardReport& r : due) {
        if (reports.size() >= kHistory) reports.erase(reports.begin());
        reports.push_back(r);
        eng::log::Info("ads: rewarded video \"{}\" ended ({})", r.tag,
                       r.success ? "granted" : "not granted");
        // A listener may subscribe or unsubscribe others while it runs: walk a copy of the
        // tokens and skip the ones that left.
        std::vector<int> tokens;
        for (auto& [t, fn] : listeners)
            tokens.push_back(t);
        for (int t : tokens)
            if (auto it = listeners.find(t); it != listeners.end()) {
                // Called through a copy, because a listener that unsubscribes itself would
                // otherwise destroy the function while it is running.
                Listener fn = it->second;
                fn(r);
            }
    }
}

}  // namespace vornet
