// Writes the animation fixtures as .glb files, to look at them in other tools and to feed
// `vornet --model-info` (Bar.gltf and Bar.bin are Bar.glb as text and buffer; Damaged.glb is
// Bar.glb with its binary chunk cut short):
//   vornet_animfixture OUT_DIR
#include <fstream>
#include <iostream>

#include "tools/animfixture/GlbEdit.h"
#include "tools/animfixture/RigFixtures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vornet_animfixture OUT_DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    const std::string bar = vornet::fixtures::BarGlb();
    // The same bar as a .gltf with its buffer in Bar.bin beside it.
    vornet::fixtures::GlbParts text = vornet::fixtures::SplitGlb(bar);
    text.doc["buffers"][0]["uri"] = "Bar.bin";
    for (auto [name, bytes] :
         {std::pair{"Arm.glb", vornet::fixtures::ArmGlb()}, std::pair{"Bar.glb", bar},
          std::pair{"Bar.gltf", text.doc.dump(1)}, std::pair{"Bar.bin", text.bin},
          std::pair{"Damaged.glb", bar.substr(0, bar.size() - 16)},
          std::pair{"Humanoid.glb", vornet::fixtures::HumanoidGlb()}}) {
        std::ofstream out(dir + "/" + name, std::ios::binary);
        out << bytes;
        if (!out) {
            std::cerr << "cannot write " << dir << "/" << name << "\n";
            return 1;
        }
    }
    return 0;
}
