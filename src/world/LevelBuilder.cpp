/*
 * Builds the scene tree from the level data in a fixed order: shapes with their colliders, drawn
 * meshes, place markers, zones, spawns and dressing. The shapes carry collision and geometry data,
 * while separate merged meshes do the drawing. The mesh step fills `out.materials`, which door
 * spawns and dressing take from, so it has to run before them. `places` may be null; the markers
 * are then still created but handed to no one.
 */
#include "src/world/LevelBuilder.h"

#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "src/world/DoorBuilder.h"
#include "src/world/LevelMeshes.h"
#include "src/world/LevelParts.h"
#include "src/world/Location.h"
#include "src/world/PositionMgr.h"
#include "src/world/TownDressing.h"

namespace vornet::world {
namespace {

constexpr int kZoneLayer = 2;

eng::GameObject* Group(eng::Scene& scene, const char* name, eng::GameObject* parent) {
    eng::GameObject* g = scene.CreateGameObject(name, &parent->transform());
    return g;
}

}  // namespace

BuiltLevel BuildLevel(eng::Scene& scene, const LevelData& level, PositionMgr* places) {
    BuiltLevel out;
    out.root = scene.CreateGameObject("Level");
    eng::GameObject* geo = Group(scene, "Geometry", out.root);
    for (const LevelShape& s : level.shapes) {
        eng::GameObject* g = scene.CreateGameObject(s.name, &geo->transform());
        g->SetLayer(s.layer);
        g->transform().SetPositionAndRotation(s.center, eng::math::Euler(0, s.yaw, 0));
        auto* c = g->AddComponent<LevelGeometry>();
        c->ramp = s.kind == LevelShape::Kind::Ramp;
        c->size = s.half * 2.0f;
        // Stored relative to the object, which stands at the shape's centre: a centre at y 2 with
        // `low` 0.5 gives -1.5.
        c->low = s.low - s.center.y;
        c->riseAxis = s.riseAxis;
        c->riseSign = s.riseSign;
        c->material = s.material;
        c->color = s.color;
        c->walk = s.walk;
        c->block = s.block;
        // Ramps get their sloped collider with the navmesh bake, which needs their triangles.
        if (s.block && s.kind == LevelShape::Kind::Box)
            g->AddComponent<eng::BoxCollider>()->SetSize(c->size);
        ++out.shapes;
    }

    // Drawn as one merged mesh per material, on the ground layer so sight tests treat it
    // like the solids it shows.
    eng::GameObject* meshes = Group(scene, "Meshes", out.root);
    for (const MaterialMesh& m : LevelMeshesOf(level)) {
        eng::GameObject* g = scene.CreateGameObject(m.material, &meshes->transform());
        g->SetLayer(13);
        auto material = std::make_shared<eng::Material>(m.material, glm::vec4(m.colour, 1.0f));
        g->AddComponent<eng::MeshRenderer>(m.mesh, material);
        // Kept by name so that the door spawns and the dressing can find this same material object
        // later.
        out.materials[m.material] = material;
    }

    eng::GameObject* placeRoot = Group(scene, "Places", out.root);
    for (const auto& [listName, list] : level.places) {
        eng::GameObject* group = scene.CreateGameObject(listName, &placeRoot->transform());
        PositionMgr::List* target = places ? places->ListByName(listName) : nullptr;
        // "PoliceObj" names a single object rather than a list, so it is exempt from the warning
        // below, and only its first marker is used, if none was set before.
        bool police = listName == "PoliceObj";
        if (places && !target && !police)
            eng::log::Warn("level: place list '{}' is not one the game uses", listName);
        for (std::size_t i = 0; i < list.size(); ++i) {
            eng::GameObject* p =
                scene.CreateGameObject(listName + " " + std::to_string(i), &group->transform());
            p->transform().SetPositionAndRotation(list[i].position,
                                                  eng::math::Euler(0, list[i].yaw, 0));
            // Appended in data order, so an index in the list matches the level's index only if
            // the list was empty before the build.
            if (target) target->push_back(p);
            if (police && places && !places->PoliceObj) places->PoliceObj = p;
            ++out.places;
        }
    }

    eng::GameObject* zoneRoot = Group(scene, "Zones", out.root);
    for (const LevelZone& z : level.zones) {
        eng::GameObject* g = scene.CreateGameObject(z.name, &zoneRoot->transform());
        g->SetTag(z.tag.empty() ? "Untagged" : z.tag);
        g->SetLayer(kZoneLayer);
        // The zone's corners become a centre and a full size: min (0, 0, 0) and max (4, 3, 6) give
        // position (2, 1.5, 3) and size (4, 3, 6).
        g->transform().SetPosition((z.min + z.max) * 0.5f);
        g->AddComponent<ZoneVolume>()->size = z.max - z.min;
        auto* trigger = g->AddComponent<eng::BoxCollider>();
        trigger->SetSize(z.max - z.min);
        trigger->SetTrigger(true);
        // A Location zone without a number becomes 1 here; CheckLevel reports such a zone.
        if (z.tag == "Location") g->AddComponent<Location>()->No = z.no.value_or(1);
        ++out.zones;
    }

    eng::GameObject* spawnRoot = Group(scene, "Spawns", out.root);
    for (const LevelSpawn& s : level.spawns) {
        eng::GameObject* g = scene.CreateGameObject(s.name, &spawnRoot->transform());
        g->transform().SetPositionAndRotation(s.position, eng::math::Euler(0, s.yaw, 0));
        auto* c = g->AddComponent<SpawnPoint>();
        c->kind = s.kind;
        c->extra = s.extra;
        // OpensDoors accepts this tag, so a collider on this object or below it opens doors.
        if (s.kind == "cat") g->SetTag("Neko");
        if (s.kind == "club_leader") g->SetTag("ClubLeader");
        if (s.kind.starts_with("door_")) {
            // If the level draws nothing with a "door" material, each door spawn gets a new
            // material of that name instead.
            auto door = out.materials.find("door");
            const auto w = s.extra.find("width");
            // A missing or non-numeric width falls back to 1.8.
            const float width = w != s.extra.end() && w->is_number() ? w->get<float>() : 1.8f;
            BuildDoor(*g, s.kind, width,
                      door != out.materials.end() ? door->second
                                                  : std::make_shared<eng::Material>("door"));
        }
        ++out.spawns;
    }
    BuildDressing(scene, level, out.root, out.materials);
    // Taken from the level data, not from what BuildDressing created.
    out.props = int(level.props.size());
    return out;
}

}  // namespace vornet::world
