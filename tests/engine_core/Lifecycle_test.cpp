/*
 * Drives a real Engine frame by frame with fixed time steps and checks which component hooks ran,
 * in what order, and what is still alive afterwards. Test components write their hooks into a
 * journal owned by the test, so a check can compare an exact sequence or just ask whether an entry
 * exists. Scene changes are requested first and then observed on either side of a Tick, because
 * much of the behaviour checked here is about what waits for the end of the frame. The later tests
 * use the same engine to check lookups, scene switching and prefab placement, mostly without the
 * journal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace eng;

namespace {

// Records every hook into a shared journal as "name:Hook".
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& who, const char* what) { lines.push_back(who + ":" + what); }
    bool Has(const std::string& s) const {
        // Hooks are matched as whole entries, so the text must be exactly name, colon, hook.
        return std::find(lines.begin(), lines.end(), s) != lines.end();
    }
    long Count(const std::string& s) const { return std::count(lines.begin(), lines.end(), s); }
};

// The journal is borrowed, so it has to outlive the component. Start and Update write their entry
// before calling the optional callback, so the entry is there even when the callback destroys the
// object or creates others.
struct Recorder : Component {
    Journal* j = nullptr;
    std::string who;
    std::function<void(Recorder&)> onUpdate, onStart;
    Recorder(Journal* journal, std::string name) : j(journal), who(std::move(name)) {}
    void Awake() override { j->Add(who, "Awake"); }
    void OnEnable() override { j->Add(who, "OnEnable"); }
    void Start() override {
        j->Add(who, "Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override { j->Add(who, "FixedUpdate"); }
    void Update() override {
        j->Add(who, "Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { j->Add(who, "LateUpdate"); }
    void OnDisable() override { j->Add(who, "OnDisable"); }
    void OnDestroy() override { j->Add(who, "OnDestroy"); }
};

// Has work in Update only, so it sits in one phase list and not the others.
struct UpdateOnly : Component {
    Journal* j = nullptr;
    explicit UpdateOnly(Journal* journal) : j(journal) {}
    void Update() override { j->Add("u", "Update"); }
};
// Overrides no hook, so in the ordering test it takes up a place in creation order without adding
// a journal entry.
struct Idle : Component {};

}  // namespace

TEST(Lifecycle, OrderWithinFirstFrame) {
    Journal j;  // outlives the engine, whose teardown still records hooks
    Engine e;
    GameObject* g = e.activeScene().CreateGameObject("a");
    g->AddComponent<Recorder>(&j, "a");
    // Awake and OnEnable run inside AddComponent, before any Tick. Start waits for the first
    // frame.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    e.Tick(0.02f);
    // The comparison is exact, so it relies on a 0.02 s tick giving one fixed step, and on Start
    // coming before that step.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start",
                                                 "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST(Lifecycle, PhasesKeepCreationOrderAsComponentsComeAndGo) {
    Journal j;
    Engine e;
    Scene& s = e.activeScene();
    s.CreateGameObject("a")->AddComponent<Recorder>(&j, "a");
    s.CreateGameObject("i")->AddComponent<Idle>();
    s.CreateGameObject("u")->AddComponent<UpdateOnly>(&j);
    auto* c = s.CreateGameObject("c")->AddComponent<Recorder>(&j, "c");
    s.CreateGameObject("d")->AddComponent<Recorder>(&j, "d");
    e.Tick(0.02f);
    // In creation order c is third among a, u, c, d for Update but second among a, c, d for
    // FixedUpdate.
    s.Destroy(c);  // leaves a hole at a different place in each phase's list
    e.Tick(0.02f);
    s.CreateGameObject("f")->AddComponent<Recorder>(&j, "f");
    e.Tick(0.02f);
    // By now f has started, so clearing here leaves one settled frame to compare, with no Awake,
    // Start or teardown entries in it.
    j.lines.clear();
    e.Tick(0.02f);
    // The order is phase by phase across all objects, not object by object, and f joins at the end
    // rather than filling the place c left.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a:FixedUpdate", "d:FixedUpdate", "f:FixedUpdate",
                                                 "a:Update", "u:Update", "d:Update", "f:Update",
                                                 "a:LateUpdate", "d:LateUpdate", "f:LateUpdate"}));
}

TEST(Lifecycle, CreatedDuringUpdateStartsNextFrame) {
    Journal j;  // outlives the engine, whose teardown still records hooks
    Engine e;
    auto* spawner = e.activeScene().CreateGameObject("s")->AddComponent<Recorder>(&j, "s");
    spawner->onUpdate = [&](Recorder& r) {
        // Limits the spawning to the first frame, so the second Tick runs with one child and the
        // counts below stay at 1.
        if (r.time().frameCount == 0)
            r.scene().CreateGameObject("child")->AddComponent<Recorder>(&j, "c");
    };
    e.Tick(0.01f);
    EXPECT_TRUE(j.Has("c:Awake"));
    // The child exists before this frame's LateUpdate, yet gets none: without its Start it takes
    // no part in the later phases either.
    EXPECT_FALSE(j.Has("c:Start"));
    EXPECT_FALSE(j.Has("c:Update"));
    EXPECT_FALSE(j.Has("c:LateUpdate"));
    e.Tick(0.01f);
    EXPECT_EQ(j.Count("c:Start"), 1);
    EXPECT_EQ(j.Count("c:Update"), 1);
}

TEST(Lifecycle, DestroyedDuringStartNeverUpdates) {
    Journal j;  // outlives the engine, whose teardown still records hooks
    Engine e;
    auto* r = e.activeScene().CreateGameObject("d")->AddComponent<Recorder>(&j, "d");
    // Destroy is called while the component's own Start is still running. The object stays valid
    // until the frame ends but is skipped by the phases that follow.
    r->onStart = [](Recorder& self) { self.scene().Destroy(&self.gameObject()); };
    // Taken before the Tick because r dangles afterwards. The handle can still be tested.
    Handle<GameObject> h(&r->gameObject());
    e.Tick(0.02f);
    EXPECT_TRUE(j.Has("d:Start"));
    EXPECT_FALSE(j.Has("d:Update"));
    EXPECT_FALSE(j.Has("d:FixedUpdate"));
    EXPECT_TRUE(j.Has("d:OnDisable"));
    EXPECT_TRUE(j.Has("d:OnDestroy"));
    EXPECT_FALSE(h);
    EXPECT_EQ(e.activeScene().Find("d"), nullptr);
}

TEST(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
    Journal j;  // outlives the engine, whose teardown still records hooks
    Engine e;
    GameObject* parent = e.activeScene().CreateGameObject("p");
    parent->SetActive(false);
    GameObject* child = e.activeScene().CreateGameObject("c", &parent->transform());
    child->AddComponent<Recorder>(&j, "c");
    // Under an inactive parent, AddComponent does not even run Awake.
    EXPECT_TRUE(j.lines.empty());
    e.Tick(0.02f);
    EXPECT_TRUE(j.lines.empty());
    parent->SetActive(true);
    // Activating the parent reaches down to the child and runs both hooks at once, without waiting
    // for a Tick.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    e.Tick(0.02f);
    EXPECT_TRUE(j.Has("c:Start"));
    parent->SetActive(false);
    EXPECT_EQ(j.lines.back(), "c:OnDisable");
}

// A component that cannot start yet waits, frames on end, and starts in the frame after it can,
// whichever way that happens.
TEST(Lifecycle, AWaitingComponentStartsOnceItCan) {
    // wait puts the component in a state where it cannot start, and free lifts that state.
    struct Case {
        const char* what;
        std::function<void(GameObject&waiting, Recorder&r, GameObject&activeParent)> wait, free;
    };
    const std::vector<Case> cases = {
        {"enabled", [](GameObject&, Recorder& r, GameObject&) { r.SetEnabled(false); },
         [](GameObject&, Recorder& r, GameObject&) { r.SetEnabled(true); }},
        {"its object activated", [](GameObject& g, Recorder&, GameObject&) { g.SetActive(false); },
         [](GameObject& g, Recorder&, GameObject&) { g.SetActive(true); }},
        {"moved under an active parent",
         [](GameObject& g, Recorder&, GameObject&) {
             // Switches off the holder while g's own active flag stays on. The matching free step
             // leaves the holder off and moves g out from under it.
             g.transform().parent()->gameObject().SetActive(false);
         },
         [](GameObject& g, Recorder&, GameObject& p) { g.transform().SetParent(&p.transform()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal j;
        Engine e;
        Scene& s = e.activeScene();
        GameObject* active = s.CreateGameObject("active");
        GameObject* holder = s.CreateGameObject("holder");
        GameObject* g = s.CreateGameObject("g", &holder->transform());
        auto* r = g->AddComponent<Recorder>(&j, "r");
        // Comes after AddComponent, so Awake and OnEnable have already run and just Start is
        // pending.
        c.wait(*g, *r, *active);
        for (int i = 0; i < 5; ++i)
            e.Tick(0.02f);
        EXPECT_FALSE(j.Has("r:Start"));
        c.free(*g, *r, *active);
        e.Tick(0.02f);
        EXPECT_EQ(j.Count("r:Start"), 1);
        // A second frame shows that the component is no longer waiting, as Start would otherwise
        // be counted twice.
        e.Tick(0.02f);
        EXPECT_EQ(j.Count("r:Start"), 1);
    }
}

TEST(Destruction, DeferredToEndOfFrameWithChildrenAndHandles) {
    Journal j;  // outlives the engine, whose teardown still records hooks
    Engine e;
    Scene& s = e.activeScene();
    GameObject* root = s.CreateGameObject("root");
    GameObject* kid = s.CreateGameObject("kid", &root->transform());
    auto* rc = kid->AddComponent<Recorder>(&j, "kid");
    Handle<GameObject> hRoot(root), hKid(kid);
    Handle<Recorder> hComp(rc);
    // Only the root is named. The child and its component go with it, as the handles show after
    // the Tick.
    s.Destroy(root);
    EXPECT_TRUE(hRoot);  // still there until the frame ends
    EXPECT_TRUE(root->isDestroying());
    e.Tick(0.02f);
    EXPECT_FALSE(hRoot);
    EXPECT_FALSE(hKid);
    EXPECT_FALSE(hComp);
    EXPECT_TRUE(j.Has("kid:OnDestroy"));
    EXPECT_TRUE(s.objects().empty());
}

TEST(Destruction, DelayedDestroyAndSingleComponent) {
    Journal j;  // outlives the engine, whose teardown still records hooks
    Engine e;
    Scene& s = e.activeScene();
    GameObject* g = s.CreateGameObject("g");
    auto* a = g->AddComponent<Recorder>(&j, "a");
    g->AddComponent<Recorder>(&j, "b");
    // Destroying one component leaves its object and the other component in place.
    s.Destroy(a);
    e.Tick(0.02f);
    EXPECT_TRUE(j.Has("a:OnDestroy"));
    EXPECT_EQ(g->components().size(), 1u);
    s.Destroy(g, 0.5f);
    for (int i = 0; i < 20; ++i)
        e.Tick(0.02f);  // 0.4 s
    EXPECT_NE(s.FindAny("g"), nullptr);
    // Brings the total to 26 ticks, or 0.52 s, just past the 0.5 s delay. Stopping at 25 would
    // land on the limit itself, where float rounding could decide the result.
    for (int i = 0; i < 6; ++i)
        e.Tick(0.02f);
    EXPECT_EQ(s.FindAny("g"), nullptr);
}

TEST(Lookup, FindByNameTagAndDeep) {
    Engine e;
    Scene& s = e.activeScene();
    GameObject* school = s.CreateGameObject("School");
    GameObject* floor = s.CreateGameObject("Floor2", &school->transform());
    GameObject* clock = s.CreateGameObject("WallClock", &floor->transform());
    clock->SetTag("Clock");
    GameObject* hidden = s.CreateGameObject("Hidden", &floor->transform());
    hidden->SetActive(false);
    for (int i = 0; i < 3; ++i)
        s.CreateGameObject("student")->SetTag("Enemy");

    EXPECT_EQ(school->FindDeep("WallClock"), clock);
    // The second argument says whether inactive objects count. In the scene-wide lookups below,
    // Find skips them and FindAny does not.
    EXPECT_EQ(school->FindDeep("Hidden", true), hidden);
    EXPECT_EQ(school->FindDeep("Hidden", false), nullptr);
    EXPECT_EQ(s.Find("Hidden"), nullptr);
    EXPECT_EQ(s.FindAny("Hidden"), hidden);
    EXPECT_EQ(s.FindWithTag("Clock"), clock);
    EXPECT_EQ(s.FindGameObjectsWithTag("Enemy").size(), 3u);
    EXPECT_EQ(e.CountWithTag("Enemy"), 3);
    EXPECT_EQ(floor->transform().Find("WallClock"), &clock->transform());
}

TEST(Lookup, GetComponentInChildrenAndParents) {
    struct Marker : Component {};
    Engine e;
    Scene& s = e.activeScene();
    GameObject* a = s.CreateGameObject("a");
    GameObject* b = s.CreateGameObject("b", &a->transform());
    GameObject* c = s.CreateGameObject("c", &b->transform());
    auto* m = c->AddComponent<Marker>();
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), m);
    // The search upwards begins at the object itself, so c finds its own component, while a does
    // not see one below it.
    EXPECT_EQ(c->GetComponentInParent<Marker>(), m);
    EXPECT_EQ(a->GetComponentInParent<Marker>(), nullptr);
    // c's own flag stays on, but an inactive ancestor is enough to hide it from the default
    // search.
    b->SetActive(false);
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Marker>(true), m);
    EXPECT_EQ(m->TypeName(), "Marker");
}

TEST(Scenes, SwitchKeepsPersistentObjects) {
    Journal j;  // outlives the engine, whose teardown still records hooks
    Engine e;
    // The builder runs when the scene is opened, not here. It captures the journal and engine by
    // reference, so both must still exist then.
    e.scenes().Register("one", [&](Scene& s) {
        s.CreateGameObject("local")->AddComponent<Recorder>(&j, "local");
        GameObject* keep = s.CreateGameObject("Keeper");
        keep->AddComponent<Recorder>(&j, "keep");
        e.DontDestroyOnLoad(keep);
    });
    e.scenes().Register("two", [](Scene& s) { s.CreateGameObject("other"); });
    ASSERT_TRUE(e.OpenSceneNow("one"));
    e.Tick(0.02f);
    // True means the request was accepted. Unlike OpenSceneNow, the switch itself waits for the
    // end of the frame.
    EXPECT_TRUE(e.scenes().LoadScene("two"));
    EXPECT_EQ(e.scenes().activeSceneName(), "one");  // not until the frame ends
    e.Tick(0.02f);
    EXPECT_EQ(e.scenes().activeSceneName(), "two");
    EXPECT_TRUE(j.Has("local:OnDestroy"));
    EXPECT_FALSE(j.Has("keep:OnDestroy"));
    EXPECT_NE(e.Find("Keeper"), nullptr);
    EXPECT_NE(e.Find("other"), nullptr);
    // Measured as a difference, so the check does not depend on how many updates ran before the
    // switch.
    const long updates = j.Count("keep:Update");
    e.Tick(0.02f);
    EXPECT_EQ(j.Count("keep:Update"), updates + 1);
    // Surviving a scene switch does not start the component again.
    EXPECT_EQ(j.Count("keep:Start"), 1);
    EXPECT_FALSE(e.scenes().LoadScene("nowhere"));
}

TEST(Scenes, AsyncLoadHoldsActivation) {
    Engine e;
    e.scenes().Register("a", [](Scene&) {});
    e.scenes().Register("b", [](Scene& s) { s.CreateGameObject("inB"); });
    e.OpenSceneNow("a");
    auto op = e.scenes().LoadSceneAsync("b");
    // Must be set before the next Tick, or the load could go on to activate the scene.
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i)
        e.Tick(0.02f);
    // A held load stops at 0.9. The last tenth stands for activation, which one Tick completes
    // once it is allowed.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(e.scenes().activeSceneName(), "a");
    op->allowSceneActivation = true;
    e.Tick(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(e.Find("inB"), nullptr);
}

TEST(Prefabs, InstantiatePlacesUnderParent) {
    Engine e;
    e.prefabs().Register("Box", [](Scene& s) {
        GameObject* g = s.CreateGameObject("Box");
        s.CreateGameObject("Lid", &g->transform());
        return g;
    });
    GameObject* parent = e.activeScene().CreateGameObject("Shelf");
    parent->transform().SetPosition({10, 0, 0});
    // The position is in world space even with a parent given: the shelf is at x = 10 and the box
    // is asked for at 11, so its local x comes out as 1.
    GameObject* box = e.Instantiate("Box", {11, 1, 0}, math::Euler(0, 90, 0), &parent->transform());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform().parent(), &parent->transform());
    EXPECT_NEAR(box->transform().position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(box->transform().localPosition().x, 1.0f, 1e-5f);
    EXPECT_NE(box->FindDeep("Lid"), nullptr);
    // An unknown prefab name gives null, so callers have to check the result.
    EXPECT_EQ(e.Instantiate("Nope"), nullptr);
}
