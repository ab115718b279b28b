#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Takes a .glb written by our writer apart and puts it back together, so that tests and the
// fuzz corpus can make files with one thing changed: a damaged index, a stride, a bad key.
namespace vornet::fixtures {

struct GlbParts {
    nlohmann::ordered_json doc;
    std::string bin;
    std::string Pack() const;  // back into a .glb
    // Appends raw bytes (4-byte aligned) as a new buffer view; returns the view's index.
    int AddView(const std::string& bytes);
};

// The JSON and binary chunks of a well-formed .glb (empty parts for anything else).
GlbParts SplitGlb(std::string_view glb);

}  // namespace vornet::fixtures
