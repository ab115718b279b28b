// The character generator: writes every body, hair piece, accessory, face texture, clip
// library and animator controller of the game into an asset folder, plus "Model/Looks.json",
// the lists the game builds its templates from. Run by the build:
//   vornet_chargen OUTPUT_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/chargen/Bodies.h"
#include "tools/chargen/Clips.h"
#include "tools/chargen/Controllers.h"
#include "tools/chargen/Faces.h"
#include "tools/chargen/Pieces.h"

namespace fs = std::filesystem;
using chargen::Json;

namespace {

// Pads to at least two digits, so "Acc/Acc_" with 3 gives "Acc/Acc_03" and 100 would keep all
// three digits. The buffer holds 47 characters, beyond which snprintf cuts the name.
std::string Num(const char* prefix, int i) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%02d", prefix, i);
    return buf;
}

// Creates missing parent folders first, since ofstream makes none itself. Writing to a stream that
// failed to open leaves it failed, so the test after the write catches that case too. A folder
// that cannot be created throws instead of returning false.
bool WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    if (!f) std::cerr << "chargen: cannot write " << p << "\n";
    return bool(f);
}

// Takes the resource name without its extension, the same string that goes into the looks lists;
// ".glb" is added only for the path on disk.
bool WriteGlb(const fs::path& root, const std::string& resource, const chargen::Gltf& g) {
    const std::vector<std::uint8_t> b = g.ToGlb();
    return WriteFile(root / (resource + ".glb"), std::string(b.begin(), b.end()));
}

// An event with empty text gets no "string" key at all, so a reader has to treat that key as
// optional. Clips and events keep their input order.
Json ClipsJson(const std::vector<chargen::ClipInfo>& clips) {
    Json out = Json::array();
    for (const auto& c : clips) {
        Json ev = Json::array();
        for (const auto& e : c.events)
            ev.push_back(
                e.text.empty()
                    ? Json{{"time", e.time}, {"function", e.function}}
                    : Json{{"time", e.time}, {"function", e.function}, {"string", e.text}});
        out.push_back(
            Json{{"name", c.name}, {"duration", c.duration}, {"loop", c.loop}, {"events", ev}});
    }
    return out;
}

}  // namespace

// Returns 2 for wrong usage, 1 if a write reported failure and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vornet_chargen OUTPUT_DIR\n";
        return 2;
    }
    const fs::path out = argv[1];
    bool ok = true;
    Json looks;

    // Faces first: every body carries face 0 so each file is complete on its own.
    Json faces = Json::array(), blinks = Json::array();
    // Keeps the encoded PNG of face 0 with open eyes, which BuildBody takes for each outfit; this
    // is why the face loop has to run before the bodies.
    std::vector<std::uint8_t> face0;
    for (int i = 0; i < chargen::kFaceCount; ++i)
        for (bool blink : {false, true}) {
            const auto png = chargen::EncodePng(chargen::DrawFace(i, blink), chargen::kFaceSize,
                                                chargen::kFaceSize);
            const std::string res = Num("Face/Face_", i) + (blink ? "_blink" : "");
            // Unlike &&, &= still evaluates its right side when ok is already false, so one failed
            // write does not stop the remaining files from being generated.
            ok &= WriteFile(out / (res + ".png"), std::string(png.begin(), png.end()));
            (blink ? blinks : faces).push_back(res + ".png");
            if (i == 0 && !blink) face0 = png;
        }
    looks["faces"] = faces;
    looks["blinkFaces"] = blinks;

    Json bodies;
    for (const chargen::BodyList& list : chargen::AllBodies()) {
        Json entries = Json::array();
        for (const chargen::Outfit& o : list.bodies) {
            const std::string res = "Model/" + list.folder + "/" + o.file;
            ok &= WriteGlb(out, res, chargen::BuildBody(o, face0));
            entries.push_back(Json{{"model", res}, {"gender", o.gender}});
        }
        bodies[list.folder] = entries;
    }
    ok &= WriteGlb(out, "Model/Cat/Cat_00", chargen::BuildCat());
    // The cat has one model and no outfit list, but it is wrapped in an array so that its entry
    // has the same shape as the other folders.
    bodies["Cat"] = Json::array({Json{{"model", "Model/Cat/Cat_00"}, {"gender", 0}}});
    looks["bodies"] = bodies;

    // The std::tuple in the first row fixes the element type, and the braces of the second row are
    // converted to it.
    for (auto [folder, prefix, styles, male] :
         {std::tuple{"Female", "Hair_F", chargen::FemaleHair(), false},
          {"Male", "Hair_M", chargen::MaleHair(), true}}) {
        Json withBones = Json::array(), noBones = Json::array();
        for (std::size_t i = 0; i < styles.size(); ++i) {
            const std::string name = Num(prefix, int(i));
            const std::string a = std::string("Hair/") + folder + "/" + name;
            const std::string b = std::string("Hair/") + folder + "/NoBone/" + name;
            // Both variants come from the same style and name and are appended together, so index
            // i in HairList and in NoBoneHairList means the same hair.
            ok &= WriteGlb(out, a, chargen::BuildHair(styles[i], name, true, male));
            ok &= WriteGlb(out, b, chargen::BuildHair(styles[i], name, false, male));
            withBones.push_back(a);
            noBones.push_back(b);
        }
        looks["hair"][folder] = {{"HairList", withBones}, {"NoBoneHairList", noBones}};
    }
    Json colours = Json::array();
    for (glm::vec3 c : chargen::HairColours())
        colours.push_back({c.r, c.g, c.b, 1.0});
    looks["hairColors"] = colours;

    Json acc = Json::array();
    for (int i = 0; i < chargen::kAccessoryCount; ++i) {
        if (chargen::AccessoryIsNone(i)) {
            // The null holds the slot so that a list index stays equal to the accessory number:
            // with 0 and 8 empty, Acc_09 is still at index 9.
            acc.push_back(nullptr);
            continue;
        }
        const std::string res = Num("Acc/Acc_", i);
        ok &= WriteGlb(out, res, chargen::BuildAccessory(i));
        acc.push_back(res);
    }
    looks["accessories"] = acc;

    // The build calls take these lists by name and ClipsJson reads them afterwards, so the looks
    // entry must stay below both calls.
    std::vector<chargen::ClipInfo> human, cat;
    ok &= WriteGlb(out, "Anim/Humanoid", chargen::BuildHumanClips(human));
    ok &= WriteGlb(out, "Anim/Cat", chargen::BuildCatClips(cat));
    looks["clips"] = {{"Anim/Humanoid", ClipsJson(human)}, {"Anim/Cat", ClipsJson(cat)}};

    Json controllers;
    for (const chargen::ControllerFile& c : chargen::AllControllers()) {
        ok &= WriteFile(out / ("Anim/Controllers/" + c.name + ".json"), c.doc.dump(1));
        controllers[c.name] = "Anim/Controllers/" + c.name;
    }
    looks["controllers"] = controllers;
    // Written last because each section above adds to it. It is written even after an earlier
    // failure, so the exit code, not the presence of this file, tells whether the run succeeded.
    ok &= WriteFile(out / "Model/Looks.json", looks.dump(1));
    return ok ? 0 : 1;
}
