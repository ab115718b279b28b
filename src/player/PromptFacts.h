#pragma once

namespace vornet {

// What the three prompt labels choose their texts from, gathered each frame by the player
// (its zone flags, the item in its hands, the talk target, the pick point). A world without a
// player leaves every fact false, so no prompt shows.
struct PromptFacts {
    bool talkMenuOpen = false;  // the conversation menu is open
    bool riding = false;
    bool vehicleNear = false;  // bVehicleF and VehicleObj present
    bool vendingMachine = false;
    bool cashRegister = false;
    bool talkArrowShown = false;  // a talk target is marked and its arrow shows
    bool dressChange = false;
    bool seatNear = false;  // bSitF
    bool stateIdle = false;
    bool stateCrouch = false;
    bool hairChange = false;
    bool sitting = false;  // the animator's bool "bSit"
    bool bedNear = false;
    bool incineratorIdle = false;   // IncineratorF and the incinerator's TaskIndex is 0
    bool cameraMode = false;        // the shooting mode is on
    bool pushableTouched = false;   // the pick point's HitFlag
    bool looseItemTouched = false;  // the pick point's PickUpFlag
    bool pushing = false;           // a pushable object is held
    int itemNo = 0;                 // WeponNo, 0 = nothing in the hands
    bool talkTargetIsStudent = false;
};

// The prompt each label chooses (its number and text); number 0 means none.
struct Prompt {
    int no = 0;
    const char* text = "";
};
Prompt ChooseYPrompt(const PromptFacts& f);
Prompt ChooseBPrompt(const PromptFacts& f);
Prompt ChooseXPrompt(const PromptFacts& f);

}  // namespace vornet
