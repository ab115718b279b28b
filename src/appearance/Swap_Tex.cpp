/*
 * Adds up frame time until `change` is reached, then draws a face; an unset texture leaves the
 * current one showing.
 */
#include "src/appearance/Swap_Tex.h"

#include "src/appearance/FaceTextureChange.h"

namespace vornet {

void Swap_Tex::Update() {
    if (ctime < change) {
        ctime += time().deltaTime;
        return;
    }
    swp = engine().random().Range(0, 100);
    const eng::TexturePtr& face = swp > eStab ? Face2 : Face1;
    if (face) ApplyFace(gameObject(), 1, face);
    ctime = 0.0f;
}

}  // namespace vornet
