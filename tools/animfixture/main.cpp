// Writes the animation fixtures as .glb files, to look at them in other tools:
//   vornet_animfixture OUT_DIR
#include <fstream>
#include <iostream>

#include "tools/animfixture/RigFixtures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vornet_animfixture OUT_DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    for (auto [name, bytes] : {std::pair{"Arm.glb", vornet::fixtures::ArmGlb()},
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
