/*
 * Finds characters near the player, marks one as the talk target and keeps that mark valid.
 * FixedUpdate compares this step's overlaps with `touching_` and passes newcomers to OnContact,
 * which filters them and lets DispArrow set target, kind and label together. Update runs Keep,
 * which drops a target that is too far away or refuses talk. OnTalk then hands the request to the
 * target's own AI component.
 */
#include "src/player/PlayerTalk.h"

#include <algorithm>

#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/TextLabel.h"
#include "src/appearance/NpcModel.h"
#include "src/behaviour/GirlAI.h"
#include "src/behaviour/SenseiAI.h"
#include "src/core/SaveManager.h"
#include "src/core/VariableMgr.h"
#include "src/player/PromptFacts.h"
#include "src/player/TPSPlayer.h"
#include "src/player/TalkUI.h"

namespace vornet {

namespace {

constexpr float kNoHeadRise = 1.9f;  // over the feet of a character drawn without a model
const glm::vec4 kLabelColour{1.0f, 0.93f, 0.55f, 1.0f};
constexpr float kLabelSize = 34.0f;

// Null for an index outside the table and for an entry without data; the label then has an empty
// name. The pointer leads into the shared list and is not the caller's to free.
const Student::StudentData* DataOf(int index) {
    if (index < 0 || index >= VariableMgrState::kEntries) return nullptr;
    const auto& d = VariableMgr::StudentDataList[std::size_t(index)];
    return d ? &*d : nullptr;
}

// A student or teacher the player is offered no talk with: shocked, or alarmed by the player.
bool Refuses(const eng::GameObject& g) {
    if (const auto* s = g.GetComponent<GirlAI>()) return s->LockPlayerFlag || s->ShockFlag;
    if (const auto* t = g.GetComponent<SenseiAI>()) return t->LockPlayerFlag;
    return false;
}

// Returns the character itself when it has no GirlAI and no model head. DispArrow recognises that
// case by comparing anchor and object.
eng::GameObject& HeadOf(eng::GameObject& g) {
    if (const auto* s = g.GetComponent<GirlAI>()) return *s->GetTransHead();
    const auto* model = g.GetComponent<NpcModel>();
    eng::GameObject* head = model ? model->GetHeadTransform() : nullptr;
    return head ? *head : g;
}

}  // namespace

const char* EnumName(TalkKind k) {
    switch (k) {
        case TalkKind::None:
            return "None";
        case TalkKind::Student:
            return "Student";
        case TalkKind::Teacher:
            return "Teacher";
        case TalkKind::Police:
            return "Police";
        case TalkKind::ClubLeader:
            return "ClubLeader";
        case TalkKind::Staff:
            return "Staff";
        case TalkKind::Cat:
            return "Cat";
        case TalkKind::Other:
            return "Other";
    }
    // The switch has no default, so a compiler can warn about a kind added without a name; this
    // line covers values outside the enum.
    return "Other";
}

std::string TalkLabelText(const TalkLabelInfo& info) {
    switch (info.kind) {
        case TalkKind::Student: {
            std::string s = "(Y) " + info.name + "  No." + std::to_string(info.number);
            if (info.council) s += " [理事会]";
            return s;
        }
        case TalkKind::Teacher:
            return "(Y) " + info.name + " No." + std::to_string(info.number);
        case TalkKind::Police:
            return "(Y) 安保 No." + std::to_string(info.number);
        case TalkKind::ClubLeader:
        case TalkKind::Staff:
            return "(Y) " + info.name;
        case TalkKind::Cat:
            return "(Y)猫";
        case TalkKind::None:
        case TalkKind::Other:
            break;
    }
    return "(Y) 交谈";
}

// Looks at the target's component rather than at `kind`, so the answer is false as soon as the
// handle is empty.
bool PlayerTalk::IsStudent() const {
    const eng::GameObject* g = TalkGirlObj.get();
    return g && g->GetComponent<GirlAI>();
}

std::string PlayerTalk::labelText() const {
    const eng::GameObject* a = StudentArrowObj.get();
    const auto* l = a ? a->GetComponent<eng::TextLabel>() : nullptr;
    return l ? l->text : std::string();
}

// A contact turned away here is not offered again while the character stays in reach, because
// SenseContacts records it all the same. It has to leave the reach and come back.
void PlayerTalk::OnContact(eng::GameObject& other) {
    auto* player = GetComponent<TPSPlayer>();
    if (player && player->bTalkF) return;
    if (other.CompareTag("Enemy") || other.CompareTag("Sensei")) {
        if (Refuses(other)) return;
        if (const auto* s = other.GetComponent<GirlAI>()) {
            // Without save data nobody is the lover. With LoverNo 12, student 12 opens menu 3 and
            // the others menu 0.
            const bool lover = SaveManager::m_data && SaveManager::m_data->LoverNo == s->m_Index;
            DispArrow(other, HeadOf(other), lover ? 3 : 0);
        } else if (other.GetComponent<SenseiAI>()) {
            DispArrow(other, HeadOf(other), 2);
        }
        // Staff, club leaders and officers join here with their behaviour.
    }
    // The cat ("Neko") joins here with its behaviour, on the student menu.
}

void PlayerTalk::DispArrow(eng::GameObject& obj, eng::GameObject& anchor, int index) {
    // The old label is a child of the former anchor, so it has to be destroyed here or it would
    // stay over that character.
    if (eng::GameObject* old = StudentArrowObj.get()) old->scene().Destroy(old);
    StudentArrowObj.reset();
    UIIndex = index;
    TalkLabelInfo info;
    if (const auto* s = obj.GetComponent<GirlAI>()) {
        info.kind = TalkKind::Student;
        info.number = s->m_Index;
        if (const Student::StudentData* d = DataOf(s->m_Index)) {
            info.name = d->Name;
            info.council = d->type == Student::StudentType::Council;
        }
    } else if (const auto* t = obj.GetComponent<SenseiAI>()) {
        info.kind = TalkKind::Teacher;
        info.number = t->m_Index;
        if (const Student::StudentData* d = DataOf(t->m_Index)) info.name = d->Name;
    }
    kind = info.kind;
    eng::Transform& at = anchor.transform();
    // A head anchor needs only 0.3. When the anchor is the character itself, the label is raised
    // 1.9 from its origin instead.
    const float rise = &anchor == &obj ? kNoHeadRise : kLabelRise;
    eng::GameObject* label = scene().CreateGameObject("TalkArrow", &at);
    // The rise follows the anchor's own up axis. The rotation is the identity, as glm takes w
    // first.
    label->transform().SetPositionAndRotation(at.position() + at.up() * rise,
                                              glm::quat(1, 0, 0, 0));
    label->AddComponent<eng::TextLabel>(TalkLabelText(info), kLabelColour, kLabelSize);
    StudentArrowObj = label;
    TalkGirlObj = &obj;
    TalkCollisionF = true;
}

// IsTalk stays true after this, so PickPoint goes on refusing zones, while OnTalk fails for want
// of a label.
void PlayerTalk::DeleteArrow() {
    if (eng::GameObject* a = StudentArrowObj.get()) a->scene().Destroy(a);
    StudentArrowObj.reset();
}

// UIIndex keeps its last number, so it means something only while a target is marked.
void PlayerTalk::RemoveArrow() {
    DeleteArrow();
    TalkGirlObj.reset();
    kind = TalkKind::None;
    TalkCollisionF = false;
}

bool PlayerTalk::OnTalk() {
    if (!TalkCollisionF || !IsArrowDisp()) return false;
    eng::GameObject* g = TalkGirlObj.get();
    // The target can vanish before Keep next runs, so the stale mark is cleared here too.
    if (!g) {
        TalkCollisionF = false;
        return false;
    }
    if (auto* s = g->GetComponent<GirlAI>()) {
        s->State_Talk();
        return true;
    }
    if (auto* t = g->GetComponent<SenseiAI>()) {
        t->State_Talk();
        return true;
    }
    // The cat, club leaders, staff and officers answer here with their behaviour.
    return false;
}

void PlayerTalk::Keep() {
    if (!TalkGirlObj) {
        TalkCollisionF = false;
        return;
    }
    if (!TalkCollisionF) return;
    eng::GameObject* g = TalkGirlObj.get();
    const glm::vec3 d = g->transform().position() - transform().position();
    // The distance is measured in three dimensions between the two origins, so height counts: 2
    // across and 2 up is about 2.83 and drops the target.
    if (glm::length(d) > kKeepDistance || Refuses(*g)) RemoveArrow();
}

void PlayerTalk::Update() {
    Keep();
}

void PlayerTalk::SenseContacts() {
    std::vector<eng::Handle<eng::GameObject>> now;
    const auto* body = GetComponent<eng::CapsuleCollider>();
    // With the capsule missing or disabled the list stays empty, so characters still nearby count
    // as new contacts once it is back.
    if (body && body->enabled()) {
        // The capsule's two end spheres, grown by the reach.
        const float r = body->radius() + kContactReach;
        // Distance from the capsule's centre to each end sphere: height 1.8 and radius 0.3 give
        // 0.6. A capsule no taller than its diameter gives 0, and both spheres coincide.
        const float half = std::max(0.0f, body->height() * 0.5f - body->radius());
        const glm::vec3 c = transform().position() + body->center();
        eng::PhysicsWorld& physics = eng::PhysicsOf(*this);
        for (float dy : {-half, half})
            for (eng::Collider* hit :
                 physics.OverlapSphere(c + glm::vec3(0.0f, dy, 0.0f), r, layerMaskStudent)) {
                eng::GameObject* g = &hit->gameObject();
                if (g == &gameObject()) continue;
                // One character can be hit by both spheres or through several colliders; a single
                // entry keeps OnContact from running twice for it.
                if (std::none_of(now.begin(), now.end(),
                                 [g](const auto& h) { return h.get() == g; }))
                    now.emplace_back(g);
            }
    }
    for (const auto& h : now) {
        eng::GameObject* g = h.get();
        const bool was = std::any_of(touching_.begin(), touching_.end(),
                                     [g](const auto& t) { return t.get() == g; });
        // When several characters arrive in one step, the last one accepted ends up as the target,
        // since DispArrow replaces the one before.
        if (!was) OnContact(*g);
    }
    // Must follow the loop, which still compares against the previous step's list.
    touching_ = std::move(now);
}

void PlayerTalk::FixedUpdate() {
    SenseContacts();
}

// Writes just these three facts and leaves the rest as the caller set them. Without a player or
// its talk UI the menu counts as closed.
void PlayerTalk::FillPromptFacts(PromptFacts& f) const {
    const auto* player = GetComponent<TPSPlayer>();
    const TalkUI* ui = player ? player->talkui.get() : nullptr;
    f.talkMenuOpen = ui && ui->IsActive();
    f.talkArrowShown = TalkCollisionF && IsArrowDisp();
    f.talkTargetIsStudent = IsStudent();
}

void PlayerTalk::OnDestroy() {
    // The label hangs under the target's anchor, not under the player, so it would outlive this
    // component.
    DeleteArrow();
}

void PlayerTalk::Inspect(eng::Inspector& in) const {
    in.Field("TalkGirlObj", TalkGirlObj);
    in.Field("TalkCollisionF", TalkCollisionF);
    in.Field("UIIndex", UIIndex);
    in.Field("kind", kind);
    in.Field("StudentArrowObj", StudentArrowObj);
    in.Field("label", labelText());
}

}  // namespace vornet
