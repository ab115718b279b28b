/*
 * Pairs seat zones with spawn points by footprint and keeps each match as a handle on the zone. Of
 * reads that handle later, so linking must come first; a zone with no match or an empty handle
 * answers with itself.
 */
#include "src/player/SeatAnchor.h"

#include <vector>

#include "src/world/LevelParts.h"

namespace vornet {

namespace {

bool Inside(const eng::GameObject& zone, glm::vec3 p) {
    const auto* volume = zone.GetComponent<world::ZoneVolume>();
    if (!volume) return false;
    // Measured along the world axes from the zone's position: a zone 2 wide at x 5 takes x from 4
    // to 6, edges included.
    const glm::vec3 d = glm::abs(p - zone.transform().position());
    // Seat points stand on the floor, at or just below the zone's base: only the footprint
    // decides.
    return d.x <= volume->size.x * 0.5f && d.z <= volume->size.z * 0.5f;
}

}  // namespace

eng::GameObject* SeatAnchor::Of(eng::GameObject* zone) {
    if (!zone) return nullptr;
    if (auto* a = zone->GetComponent<SeatAnchor>())
        if (eng::GameObject* p = a->point.get()) return p;
    return zone;
}

int LinkSeatAnchors(eng::Scene& scene) {
    const std::vector<world::SpawnPoint*> spawns = scene.FindObjectsOfType<world::SpawnPoint>(true);
    int linked = 0;
    for (world::ZoneVolume* volume : scene.FindObjectsOfType<world::ZoneVolume>(true)) {
        eng::GameObject& zone = volume->gameObject();
        if (zone.tag() != "Chair" && zone.tag() != "Bed") continue;
        const char* kind = zone.tag() == "Chair" ? "player_seat" : "bed";
        for (world::SpawnPoint* s : spawns) {
            if (s->kind != kind || !Inside(zone, s->transform().position())) continue;
            auto* a = zone.GetComponent<SeatAnchor>();
            // Linking again reuses the component and only repoints it.
            if (!a) a = zone.AddComponent<SeatAnchor>();
            a->point = &s->gameObject();
            ++linked;
            // The first match in spawn order wins, so a zone counts once.
            break;
        }
    }
    return linked;
}

}  // namespace vornet
