#pragma once

namespace eng {
class Engine;
}

namespace vornet::scenes {

// "wardrobe": every costume, hair style, hair colour, face and accessory on turntables, eight
// to a page with the piece's number over it; the pages turn every `Wardrobe.pageSeconds`
// (the place to judge the looks). Needs the generated characters.
void RegisterWardrobeScene(eng::Engine& engine);

}  // namespace vornet::scenes
