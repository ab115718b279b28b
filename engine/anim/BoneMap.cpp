/*
 * Parses the JSON text into a name table, then uses it to build a renamed copy of a model. The
 * skeleton and the clips are taken back to their raw form, renamed there and passed through
 * BuildSkeleton and BuildClip again, so they meet the same checks as newly read data. The source
 * model is only read, and a failure returns null instead of a half-renamed copy.
 */
#include "engine/anim/BoneMap.h"

#include <fmt/format.h>

#include <set>

namespace eng::anim {

namespace {

// A clip rebuilt with its joints renamed (keys, tangents and events as they were).
bool RenamedClip(const Clip& c, const BoneMap& map, Clip& out, std::string& error) {
    RawClip raw;
    raw.name = c.name();
    // Passed on explicitly, because a clip may run past its last key and BuildClip would otherwise
    // end it there.
    raw.duration = c.duration();
    raw.events.assign(c.events().begin(), c.events().end());
    for (const Clip::Track& t : c.tracks()) {
        RawTrack r;
        const std::string& joint = c.jointNames()[t.joint];
        auto it = map.names.find(joint);
        r.joint = it != map.names.end() ? it->second : joint;
        r.path = t.path;
        r.interpolation = t.interpolation;
        r.times.assign(c.times().begin() + t.firstKey, c.times().begin() + t.firstKey + t.keyCount);
        r.values.assign(c.values().begin() + t.firstKey,
                        c.values().begin() + t.firstKey + t.keyCount);
        // Clip interleaves tangents, in then out for each key, while RawTrack keeps two lists.
        // With firstTangent 10, key 3 reads entries 16 and 17.
        if (t.interpolation == Interpolation::CubicSpline)
            for (std::uint32_t k = 0; k < t.keyCount; ++k) {
                r.inTangents.push_back(c.tangents()[t.firstTangent + k * 2]);
                r.outTangents.push_back(c.tangents()[t.firstTangent + k * 2 + 1]);
            }
        raw.tracks.push_back(std::move(r));
    }
    return BuildClip(raw, out, error);
}

}  // namespace

bool ParseBoneMap(std::string_view json, BoneMap& out, std::string& error) {
    // Exceptions are off for this parse, so a syntax error arrives as a discarded value and is
    // caught by the test below.
    const auto doc = nlohmann::ordered_json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("bones") ||
        !doc["bones"].is_object()) {
        error = "a bone map is an object with an object \"bones\" of names";
        return false;
    }
    BoneMap map;
    std::set<std::string> targets;
    for (const auto& [from, to] : doc["bones"].items()) {
        if (!to.is_string() || to.get<std::string>().empty() || from.empty()) {
            error = fmt::format("bone map: '{}' must map to a name", from);
            return false;
        }
        if (!targets.insert(to.get<std::string>()).second) {
            error = fmt::format("bone map: two bones are both named '{}'", to.get<std::string>());
            return false;
        }
        map.names.emplace(from, to.get<std::string>());
    }
    out = std::move(map);
    return true;
}

ModelAssetPtr ApplyBoneMap(const ModelAsset& model, const BoneMap& map, std::string& error) {
    auto out = std::make_shared<ModelAsset>(model);
    const Skeleton& sk = model.skeleton;
    RawSkeleton raw;
    // Collected in full before any renaming, since a clash can be with a joint that comes later.
    // Only names the map leaves alone count: a swap of A to B and B to A passes, as does a bone
    // mapped to its own name.
    std::set<std::string, std::less<>> kept;
    for (int j = 0; j < sk.jointCount(); ++j)
        if (!map.names.contains(sk.names()[j])) kept.insert(sk.names()[j]);
    for (int j = 0; j < sk.jointCount(); ++j) {
        auto it = map.names.find(sk.names()[j]);
        std::string name = it != map.names.end() ? it->second : sk.names()[j];
        if (it != map.names.end() && kept.contains(name)) {
            error = fmt::format(
                "bone map: '{}' would be renamed '{}', which another node is "
                "already called",
                sk.names()[j], name);
            return nullptr;
        }
        raw.joints.push_back({std::move(name), sk.parents()[j], sk.restPose()[j]});
    }
    // An entry without a matching joint is not fatal, so one map can list more bones than a model
    // has.
    for (const auto& [from, to] : map.names)
        if (sk.Find(from) < 0)
            out->warnings.push_back(
                fmt::format("bone map names '{}', which the model lacks", from));
    // Joints are already parents first, so the skeleton keeps their order (and with it every
    // skin's and mesh's joint index).
    std::vector<int> order;
    if (!BuildSkeleton(raw, out->skeleton, error, &order)) return nullptr;
    for (std::size_t j = 0; j < order.size(); ++j)
        if (order[j] != int(j)) {
            error = "bone map: the skeleton changed order";
            return nullptr;
        }
    // The copied list holds pointers to the source model's clips, so it is emptied and filled with
    // new clips rather than edited in place.
    out->clips.clear();
    for (const auto& c : model.clips) {
        auto renamed = std::make_shared<Clip>();
        if (!RenamedClip(*c, map, *renamed, error)) return nullptr;
        out->clips.push_back(std::move(renamed));
    }
    return out;
}

}  // namespace eng::anim
