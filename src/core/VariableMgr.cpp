/*
 * Fills the shared registry when the world starts and writes the world back to the save record on
 * request. Start stores this component in `self` and runs WorldStart, which looks up the scene
 * objects, loads the character data and then applies the record to the player and student 26. The
 * order matters: PlacePlayer needs the player already found, and AdaptStudent26 needs both the
 * record and the loaded character list. Save reaches the scene through `self` and turns the
 * seconds gathered by Update into play time.
 */
#include "src/core/VariableMgr.h"

#include "engine/core/Engine.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "src/core/SaveData.h"
#include "src/core/SaveManager.h"
#include "src/core/WorldSeams.h"
#include "src/platform/ProcessState.h"

namespace vornet {

VariableMgrState VariableMgr::processWide;

namespace {

// The lambda assigns into the existing object, so the class's reference members, which are bound
// to its fields, stay valid.
const ProcessState kReset{[] { VariableMgr::processWide = {}; }};

// Saved places farther out than this are broken records, not places in the town.
constexpr float kPlaceLimit = 10000.0f;

// Builds a bit mask of one layer plus the layers that block sight. For layer 15 the bits 13, 15,
// 17 and 19 are set, which is 696320.
int Mask(int own) {
    int m = 1 << own;
    for (int layer : VariableMgr::kSightBlockers)
        m |= 1 << layer;
    return m;
}

// Finds a required object of the world; a missing one is logged and left empty.
eng::GameObject* Required(eng::Scene& scene, const char* name) {
    eng::GameObject* g = scene.FindAny(name, true);
    if (!g) eng::log::Warn("VariableMgr: the world has no object \"{}\"", name);
    return g;
}

// Finds the component `component` on a required object of the world; an object without it is
// logged with the missing component's name.
template <class T>
eng::Handle<T> Typed(eng::Scene& scene, const char* name, const char* component) {
    // Required has already logged a missing object, so only an object without the component is
    // logged here. Either way the caller gets an empty handle.
    eng::GameObject* g = Required(scene, name);
    T* c = g ? g->GetComponent<T>() : nullptr;
    if (g && !c) eng::log::Warn("VariableMgr: \"{}\" has no {}", name, component);
    return c;
}

// Guards the record's per-character entries: -1 and 128 are both refused with a log line, and the
// rest of the save goes on.
bool Storable(int i, const char* what) {
    if (i >= 0 && i < VariableMgr::kEntries) return true;
    eng::log::Warn("VariableMgr: index error: {} number {} is not 0..127; not saved", what, i);
    return false;
}

}  // namespace

eng::GameObject* VariableMgr::CreateIn(eng::Scene& scene) {
    eng::GameObject* g = scene.CreateGameObject("VariableMgr");
    g->AddComponent<VariableMgr>();
    return g;
}

void VariableMgr::Start() {
    self = this;
    WorldStart(scene());
}

void VariableMgr::WorldStart(eng::Scene& scene) {
    // The two counters are zeroed together because Save subtracts one from the other; a stale
    // credit from an earlier visit would make the difference negative.
    timecount = 0;
    creditedSeconds = 0;
    LayerMaskEnemy = Mask(kLayerStudents);
    LayerMaskPlayer = Mask(kLayerPlayer);
    LayerMaskShitai = Mask(kLayerBodies);
    PlayerObj = scene.FindWithTag("Player");
    if (!PlayerObj) eng::log::Warn("VariableMgr: the world has no object tagged \"Player\"");
    timeWeatherService =
        Typed<TimeWeatherService>(scene, TimeWeatherService::kObjectName, "TimeWeatherService");
    makerMgr = Typed<MakerMgr>(scene, "MakerMgr", "MakerMgr");
    posmgr = Required(scene, "PositionMgr");
    effectMgr = Required(scene, "EffectMgr");
    soundMgr = Required(scene, "SoundMgr");
    objectMgr = Typed<ObjectMgr>(scene, "ObjectMgr", "ObjectMgr");
    gameMgr = Required(scene, "GameMgr");
    policeMgr = Required(scene, "PoliceMgr");
    studentMgr = Required(scene, "StudentMgr");
    noticeUI = Required(scene, "Canvas_UI");
    bgmMgr = scene.engine().FindAny("BgmManager", true);  // optional; may be kept across scenes
    if (const WorldSeams* seams = WorldSeams::Of(scene); bgmMgr && seams && seams->stopMusic)
        seams->stopMusic(*bgmMgr);
    editcanvas = Required(scene, "CanvasScript");

    // Clears the whole list, including entries 107..127 that the loop below does not fill, so
    // nothing from an earlier visit remains. A character that fails to load leaves its entry
    // empty, and readers have to check for that.
    for (auto& d : StudentDataList)
        d.reset();
    for (int n = 0; n < Student::kCharacterCount; ++n) {
        StudentDataList[n] = Student::StudentData::Load(n);
        if (!StudentDataList[n]) eng::log::Error("VariableMgr: character {} has no data", n);
    }
    StudentCreateFlag.fill(false);

    if (SaveData::IsStoryMode()) {
        Load();
    } else {
        // Free mode calls Init on every world start, while story mode goes on with the record
        // already in memory if there is one.
        SaveManager::Init();
        PlacePlayer();
    }
    // Comes after both branches because either may call Init, and the record has to be settled
    // before student 26 is taken from it.
    AdaptStudent26();
}

// Position and rotation are judged separately. If one is absent or broken, that part of the
// transform stays as the scene set it and the other is still applied.
void VariableMgr::PlacePlayer() {
    eng::GameObject* player = PlayerObj.get();
    if (!player || !SaveManager::m_data) return;
    const VornetSaveData& d = *SaveManager::m_data;
    eng::Transform& t = player->transform();
    // A double in the record can be finite and still beyond a float's range: the player
    // would stand at infinity. Such a place (or one far outside the town) is not used.
    if (d.Position) {
        const glm::vec3 v = d.Position->ToVector3();
        if (eng::math::IsFinite(v) &&
            glm::all(glm::lessThanEqual(glm::abs(v), glm::vec3(kPlaceLimit))))
            t.SetPosition(v);
        else
            eng::log::Warn("save record: the player's place is broken; not used");
    }
    if (d.Rotation) {
        const glm::quat q = d.Rotation->ToQuaternion();
        // A quaternion of almost zero length has no direction to normalize, so 0, 0, 0, 0 is
        // refused, while one of length 2 is scaled to length 1.
        if (eng::math::IsFinite(q) && glm::length(q) > 1e-3f)
            t.SetRotation(glm::normalize(q));
        else
            eng::log::Warn("save record: the player's rotation is broken; not used");
    }
}

// Without a record it returns right after Init, before the player is placed, so the player stays
// where the scene put it.
void VariableMgr::Load() {
    if (!SaveManager::m_data) {
        SaveManager::Init();
        return;
    }
    PlayTime = SaveManager::m_data->PlayTime;
    PlacePlayer();
    SaveData::WeponNo = SaveManager::m_data->WeaponNo;
}

void VariableMgr::AdaptStudent26() {
    if (!SaveManager::m_data || !StudentDataList[26]) return;
    VornetSaveData& r = *SaveManager::m_data;
    // In free mode the record's flag is set from SaveData first, since the branch below picks the
    // looks by it. In story mode the stored flag stands.
    if (!SaveData::IsStoryMode()) r.bFemale = SaveData::GenderNo == 0;
    Student::StudentData& s = *StudentDataList[26];
    if (r.bFemale) {
        s.Name = r.MaleName.value_or("");
        s.HairNo = r.Male_HairNo;
        s.FaceNo = r.Male_FaceNo;
        s.HairColor = r.Male_HairColor;
        s.GenderNo = 1;
        s.meganeno = r.Male_AccFaceNo;
        s.hatno = r.Male_AccHeadNo;
        s.bodyno = r.Male_AccBodyNo;
    } else {
        s.Name = r.FemaleName.value_or("");
        s.HairNo = r.Female_HairNo;
        s.FaceNo = r.Female_FaceNo;
        s.HairColor = r.Female_HairColor;
        s.GenderNo = 0;
        s.meganeno = r.Female_AccFaceNo;
        s.hatno = r.Female_AccHeadNo;
        s.bodyno = r.Female_AccBodyNo;
    }
}

bool VariableMgr::Save() {
    if (!SaveData::IsStoryMode() || !SaveManager::m_data) return false;
    // OnDestroy empties this handle, so it also tells whether a world is running.
    VariableMgr* reg = self.get();
    if (!reg) {
        eng::log::Warn("VariableMgr: Save outside the world; nothing stored");
        return false;
    }
    eng::Scene& scene = reg->scene();
    VornetSaveData& r = *SaveManager::m_data;
    // If the player object is gone, the record keeps its earlier place and rotation.
    if (eng::GameObject* player = PlayerObj.get()) {
        r.Position = Vector3Sim(player->transform().position());
        r.Rotation = QuaternionSim(player->transform().rotation());
    }
    // Only minutes not yet counted by an earlier save of this visit are added, so saving
    // twice never counts the same minutes twice.
    PlayTime = r.PlayTime;
    // Only whole minutes are credited and the remainder waits for the next save. A save at 150
    // seconds adds 2 minutes and credits 120 seconds; another at 200 seconds adds 1 more, from the
    // 80 left over.
    if (timecount > 60.0) {
        const int minutes = static_cast<int>((timecount - creditedSeconds) / 60.0);
        PlayTime += minutes;
        creditedSeconds += minutes * 60.0;
    }
    // Does not check the index itself; callers must pass it through Storable first.
    auto keep = [&](int i, eng::GameObject& g) {
        r.StudentPos[i] = Vector3Sim(g.transform().position());
        r.StudentRot[i] = QuaternionSim(g.transform().rotation());
    };
    // Students, teachers and bodies share the same position and rotation entries. If two objects
    // report one index, the later pass wins, and bodies come last. A hook that is not set leaves
    // its group's entries as they were.
    if (const WorldSeams* seams = WorldSeams::Of(scene)) {
        if (seams->readStudent)
            for (eng::GameObject* g : scene.FindGameObjectsWithTag("Enemy"))
                if (auto s = seams->readStudent(*g); s && Storable(s->index, "student")) {
                    keep(s->index, *g);
                    r.StudentWeapon[s->index] = s->weapon;
                }
        if (seams->readTeacher)
            for (eng::GameObject* g : scene.FindGameObjectsWithTag("Sensei"))
                if (auto i = seams->readTeacher(*g); i && Storable(*i, "teacher")) keep(*i, *g);
        if (seams->readBody)
            for (eng::GameObject* g : scene.FindGameObjectsWithTag("doll"))
                if (auto i = seams->readBody(*g); i && Storable(*i, "body")) keep(*i, *g);
    }
    if (TimeWeatherService* clock = timeWeatherService.get()) {
        r.DayHour = clock->hour();
        r.DayMinute = clock->minute();
    }
    r.PlayTime = PlayTime;
    // The looks of both genders come from the SaveData fields, so a value changed only in the
    // record is overwritten here.
    r.Female_HairColor = SaveData::HairColorNo_Female;
    r.Female_AccBodyNo = SaveData::BodyNo_Female;
    r.Female_AccHeadNo = SaveData::HatNo_Female;
    r.Female_AccFaceNo = SaveData::MeganeNo_Female;
    r.Female_CostumeNo = SaveData::CostumeNo_Female;
    r.Female_FaceNo = SaveData::FaceNo_Female;
    r.Female_HairNo = SaveData::HairNo_Female;
    r.Male_HairColor = SaveData::HairColorNo_Male;
    r.Male_AccBodyNo = SaveData::BodyNo_Male;
    r.Male_AccHeadNo = SaveData::HatNo_Male;
    r.Male_AccFaceNo = SaveData::MeganeNo_Male;
    r.Male_CostumeNo = SaveData::CostumeNo_Male;
    r.Male_FaceNo = SaveData::FaceNo_Male;
    r.Male_HairNo = SaveData::HairNo_Male;
    r.WeaponNo = SaveData::WeponNo;
    // The write comes last so that it sees the updated record. Its result is the only sign of a
    // failed write, as the record in memory has already changed.
    return SaveManager::OnGameSave();
}

void VariableMgr::Update() {
    timecount += time().deltaTime;
}

void VariableMgr::OnDestroy() {
    // A newer registry may already have put itself into `self`; clearing it regardless would make
    // Save refuse to work in the new world.
    if (self.get() == this) self.reset();
}

void VariableMgr::Inspect(eng::Inspector& in) const {
    in.Field("PlayerObj", PlayerObj);
    in.Field("LayerMaskEnemy", LayerMaskEnemy);
    in.Field("LayerMaskPlayer", LayerMaskPlayer);
    in.Field("LayerMaskShitai", LayerMaskShitai);
    in.Field("StudentCreateFlag", StudentCreateFlag);
    in.Field("timecount", timecount);
    in.Field("PlayTime", PlayTime);
}

}  // namespace vornet
