/*
 * Keeps typed values as JSON text in the Preferences table. The setters build the whole text and
 * store it with one Put, passing its result back. The getters go through Read, then check the JSON
 * type before converting, so a value of the wrong type is logged and not converted. An array with
 * one entry of the wrong type is rejected whole.
 */
#include "engine/store/PreferenceStore.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng::store {
namespace {

using Json = nlohmann::json;

std::optional<Json> Read(Database& db, std::string_view key) {
    auto text = db.Get(Table::Preferences, key);
    if (!text) return std::nullopt;
    // With exceptions turned off, a parse failure gives a discarded value instead of a throw, so
    // damaged text ends up like a missing key.
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        log::Warn("preferences: '{}' does not hold a readable value; treated as missing", key);
        return std::nullopt;
    }
    return j;
}

}  // namespace

bool PreferenceStore::GetBool(std::string_view key) {
    auto j = Read(db_, key);
    if (!j) return false;
    // get<bool> throws on other JSON types, so this check must come first; a stored 1 reads as
    // false.
    if (!j->is_boolean()) {
        log::Warn("preferences: '{}' is not a bool; read as false", key);
        return false;
    }
    return j->get<bool>();
}

std::optional<std::vector<bool>> PreferenceStore::GetBoolArray(std::string_view key) {
    auto j = Read(db_, key);
    if (!j) return std::nullopt;
    if (!j->is_array()) {
        log::Warn("preferences: '{}' is not a bool array; treated as missing", key);
        return std::nullopt;
    }
    std::vector<bool> out;
    out.reserve(j->size());
    for (const auto& e : *j) {
        if (!e.is_boolean()) {
            log::Warn("preferences: '{}' holds a value that is not a bool; treated as missing",
                      key);
            return std::nullopt;
        }
        out.push_back(e.get<bool>());
    }
    return out;
}

std::optional<std::vector<float>> PreferenceStore::GetFloatArray(std::string_view key) {
    auto j = Read(db_, key);
    if (!j) return std::nullopt;
    if (!j->is_array()) {
        log::Warn("preferences: '{}' is not a float array; treated as missing", key);
        return std::nullopt;
    }
    std::vector<float> out;
    out.reserve(j->size());
    for (const auto& e : *j) {
        if (!e.is_number()) {
            log::Warn("preferences: '{}' holds a value that is not a number; treated as missing",
                      key);
            return std::nullopt;
        }
        const float f = static_cast<float>(e.get<double>());
        // Tested after narrowing, because 1e39 is a valid double but beyond float's range. Storing
        // 0 keeps later entries at their own index.
        if (!std::isfinite(f)) {
            log::Warn("preferences: '{}' holds a number out of range; read as 0", key);
            out.push_back(0.0f);
        } else {
            out.push_back(f);
        }
    }
    return out;
}

bool PreferenceStore::SetBool(std::string_view key, bool value) {
    return db_.Put(Table::Preferences, key, value ? "true" : "false");
}

bool PreferenceStore::SetBoolArray(std::string_view key, std::span<const bool> values) {
    Json a = Json::array();
    for (bool v : values)
        a.push_back(v);
    return db_.Put(Table::Preferences, key, a.dump());
}

bool PreferenceStore::SetFloatArray(std::string_view key, std::span<const float> values) {
    Json a = Json::array();
    // JSON has no NaN or infinity: dump would write null, and GetFloatArray would then reject the
    // whole array.
    for (float v : values)
        a.push_back(std::isfinite(v) ? static_cast<double>(v) : 0.0);
    return db_.Put(Table::Preferences, key, a.dump());
}

}  // namespace eng::store
