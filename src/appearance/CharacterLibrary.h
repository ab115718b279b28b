#pragma once
// Every character template of the game, registered once per engine from the generated
// "Model/Looks" list (docs/characters.md): the bodies of each kind for the player side
// ("PlayerBody:" + model path, with PlayerPartsScript and FaceTextureChange) and for NPCs
// ("NpcBody:" + model path, with NpcPartsScript and NpcFaceTexChange), each with its kind's
// animator controller; the hair pieces and accessories (by model path); and the parts holders
// "PartsHolder/Female" and "PartsHolder/Male" with their lists.
//
//   CharacterLibrary::Register(engine);           // the scenes that show people call it
//   npcModel->ModelList = CharacterLibrary::NpcBodies("Female");
#include <map>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Texture.h"

namespace vornet {

// The library's process-wide fields with their start values: nothing read yet.
struct CharacterLibraryState {
    // Body model paths by kind: "Female", "Male", "Sensei", "Police", "Npc", "ClubLeader", "Cat".
    std::map<std::string, std::vector<std::string>, std::less<>> bodies;
    std::vector<eng::TexturePtr> faces, blinkFaces;
    std::map<std::string, eng::TexturePtr, std::less<>> textures;  // by body model
    bool loaded = false;
};

struct CharacterLibrary {
    // The process-wide fields (src/platform/ProcessState.h), read under their own names.
    static CharacterLibraryState processWide;
    static inline std::map<std::string, std::vector<std::string>, std::less<>>& bodies =
        processWide.bodies;
    static inline std::vector<eng::TexturePtr>& faces = processWide.faces;
    static inline std::vector<eng::TexturePtr>& blinkFaces = processWide.blinkFaces;
    static inline std::map<std::string, eng::TexturePtr, std::less<>>& textures =
        processWide.textures;
    static inline bool& loaded = processWide.loaded;

    // Reads the list and registers every template with the engine; a second call for the same
    // engine does nothing.
    // False, with a log line, when the generated looks are missing.
    static bool Register(eng::Engine& engine);
    // Reads a body template's model and clothes palette now (it stays in the model cache), so
    // that building it later reads no file: a club costume put on in the middle of the day
    // would otherwise read its model in that frame. Any other template name does nothing.
    static void Preload(eng::Engine& engine, std::string_view templateName);
    // Template names of one kind's bodies, by costume number.
    static std::vector<std::string> NpcBodies(std::string_view kind);
    static std::vector<std::string> PlayerBodies(std::string_view kind);
};

}  // namespace vornet
