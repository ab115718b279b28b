#pragma once
// Dresses a character from its numbers: the body of costume `costume` from the NpcModel on
// `owner`, then its hair, colour and accessories through the body's NpcPartsScript and its face
// through the body's NpcFaceTexChange. The spawners call it for students and teachers.
#include "engine/core/Core.h"

namespace vornet {

struct NpcStyle {
    int costume = 0;
    int meganeno = 0, hatno = 8, bodyno = 21, hairno = 0, colorno = 0, faceno = 0;
    int index = 0, gender = 0;
};

// The body, or null when the owner has no model list (no generated characters): the caller
// keeps its stand-in figure then.
eng::GameObject* DressNpc(eng::GameObject& owner, const NpcStyle& style);

}  // namespace vornet
