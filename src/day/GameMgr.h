#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/core/DayPhase.h"
#include "src/core/RegistryLookup.h"
#include "src/core/TimeWeatherService.h"

namespace vornet {

class FadeinShader;

// The school day: turns the in-game clock into the day phase that every character reads,
// rings the chime at the start of each phase, sets the clock speed, the ambient sounds and the
// music of each phase, keeps the money within its bounds and runs the world's two tasks,
// normal play and game over. Lives on the scene object "GameMgr".
class GameMgr : public eng::Component {
  public:
    using State = DayPhase;
    static constexpr int kTaskPlay = 0;
    static constexpr int kTaskGameOver = 4;
    static constexpr int kMoneyMax = 999900;

    // The school day's process-wide fields with their start values, shared by every instance
    // and read across the game; ResetForProcessStart (src/platform/ProcessState.h) puts back
    // `{}`. Declared inside the class for its State.
    struct DayState {
        float TaskCount = 0.0f;
        int TaskIndex = 0;
        int BgmNo = 0;
        bool TaskFlag = false;
        State state = State::Morning;
    };
    static DayState processWide;
    static inline float& TaskCount = processWide.TaskCount;
    static inline int& TaskIndex = processWide.TaskIndex;
    static inline int& BgmNo = processWide.BgmNo;
    static inline bool& TaskFlag = processWide.TaskFlag;
    static inline State& state = processWide.state;

    eng::Handle<eng::GameObject> GameOverCanvas;
    eng::Handle<eng::GameObject> ChaimuPos;
    eng::Handle<FadeinShader> Fadein;

    static void SetGameTask(int no);
    // Adds `m` (negative to pay) to the current record's money, kept within 0..999900. False
    // when the money would have gone below 0 (or there is no record).
    static bool AddMoney(int m);
    static State GetTimeState() { return state; }
    // The phase of an hour, as a clock jump sets it.
    static State PhaseOfHour(int hour);
    // The phase a chime at hh:mm starts, if any.
    static bool ChimeAt(int hour, int minute, State& phase);

    void ChangeTime();
    void SetChaimu(State no, bool flag);
    void SetTimeSpeed();
    void PlayChaimu();
    void OnGameOverUIClose();
    void ClickContinue();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    TimeWeatherService* Service() const;
    void OnReward(bool success);

    mutable RegistryLookup clock_{TimeWeatherService::kObjectName};
    RegistryLookup sounds_{"SoundMgr"};
    int adsToken_ = -1;
    bool revivePending_ = false;
    // For the debug overlay and the console: chimes rung since the world started, and the
    // clock when the last one rang.
    int chimeCount_ = 0;
    std::string lastChime_;
};

std::string_view EnumName(GameMgr::State s);

}  // namespace vornet
