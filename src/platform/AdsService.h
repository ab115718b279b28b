#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace vornet {

// The end of a rewarded video.
struct RewardReport {
    std::string tag;
    bool success = false;
};

// Whoever actually shows ads. Reports come out at the end of a frame.
class AdsProvider {
  public:
    virtual ~AdsProvider() = default;
    virtual void ShowNativeAd(bool show) = 0;
    virtual void HideBanner() = 0;
    virtual void RequestRewardedVideo(const std::string& tag) = 0;
    virtual bool IsTimeEnable() const = 0;
    virtual void BeginFrame() {}
    // The reports due at the end of this frame.
    virtual std::vector<RewardReport> TakeDueReports() = 0;
};

// The provider of a build without an ad network: every rewarded request is granted, with the
// same tag, at the end of the next frame; native ads and banners only leave a log line.
class BuiltInAdsProvider : public AdsProvider {
  public:
    void ShowNativeAd(bool show) override;
    void HideBanner() override;
    void RequestRewardedVideo(const std::string& tag) override;
    bool IsTimeEnable() const override { return true; }
    void BeginFrame() override;
    std::vector<RewardReport> TakeDueReports() override;

  private:
    std::vector<std::string> requested_;  // not yet seen a frame begin
    std::vector<std::string> due_;        // granted at the end of the current frame
};

using AdsServiceListener = std::function<void(const RewardReport&)>;

// The ads service's process-wide fields with their start values.
struct AdsServiceState {
    std::unique_ptr<AdsProvider> provider{};  // the built-in one unless replaced
    std::map<int, AdsServiceListener> listeners{};
    int nextToken = 1;
    std::vector<std::string> requests{};
    std::vector<RewardReport> reports{};
    std::vector<RewardReport> queued{};
};

// The game's entry to the ads service. Screens subscribe to reports and unsubscribe when they
// close; reports are delivered at the end of a frame.
struct AdsService {
    using Listener = std::function<void(const RewardReport&)>;

    // The process-wide fields (src/platform/ProcessState.h), read under their own names.
    static AdsServiceState processWide;
    static inline std::unique_ptr<AdsProvider>& provider = processWide.provider;
    static inline std::map<int, AdsServiceListener>& listeners = processWide.listeners;
    static inline int& nextToken = processWide.nextToken;

    // Adds the frame hook that delivers reports (once per engine).
    static void Install(eng::Engine& engine);
    static int Subscribe(Listener fn);
    static void Unsubscribe(int token);
    static std::size_t SubscriberCount() { return listeners.size(); }

    // What the game asked for and what came back, oldest first (the last kHistory of each),
    // for the automation console.
    static constexpr std::size_t kHistory = 100;
    static inline std::vector<std::string>& requests = processWide.requests;
    static inline std::vector<RewardReport>& reports = processWide.reports;
    // Reports delivered at the end of the next frame besides the provider's: a tester's
    // refused or unasked-for video.
    static inline std::vector<RewardReport>& queued = processWide.queued;
    static void QueueReport(RewardReport report) { queued.push_back(std::move(report)); }

    static void ShowNativeAd(bool show = true);
    static void HideBanner();
    static void ShowRewardedVideo(const std::string& tag);
    static bool IsTimeEnable();

    // Frame hook side.
    static void BeginFrame();
    static void EndOfFrame();

  private:
    static AdsProvider& Provider();
};

}  // namespace vornet
