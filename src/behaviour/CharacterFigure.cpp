#include "src/behaviour/CharacterFigure.h"

namespace vornet {

void WarpCharacter(eng::GameObject& character, glm::vec3 position, glm::quat rotation) {
    character.transform().SetPositionAndRotation(position, rotation);
}

}  // namespace vornet
