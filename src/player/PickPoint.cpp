/*
 * Translates the tag of a trigger zone into flags and handles on TPSPlayer. Touch serves both
 * enter and stay, so a zone's fields are written again on each stay report and catch up once a
 * talk target no longer blocks them; OnTriggerExit clears the flags by the same tag. Zones are not
 * counted: leaving one of two overlapping zones with the same tag clears the flag until the
 * other's next stay report sets it.
 */
#include "src/player/PickPoint.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "src/core/TimeWeatherService.h"
#include "src/core/VariableMgr.h"
#include "src/player/PlayerTalk.h"
#include "src/player/TPSPlayer.h"
#include "src/world/Location.h"

namespace vornet {

namespace {

// Lying in bed makes the day run fast; leaving the bed's zone gives the ordinary rates back.
void NormalDayRates() {
    if (TimeWeatherService* clock = VariableMgr::timeWeatherService.get()) {
        clock->dayLength = 45.0f;
        clock->nightLength = 1.0f;
    }
}

}  // namespace

void PickPoint::Touch(eng::Collider& other) {
    TPSPlayer* p = player.get();
    if (!p || !other.isTrigger()) return;
    // While someone is marked for talk, no zone is entered (leaving still counts).
    if (const PlayerTalk* talk = p->playerTalk.get(); talk && talk->IsTalk()) return;
    eng::GameObject& zone = other.gameObject();
    const std::string& tag = zone.tag();
    if (tag == "Pool") {
        if (auto* a = p->anim.get()) a->SetBool("bPool", true);
        p->bPoolF = true;
    } else if (tag == "Location") {
        // A zone tagged Location but lacking the component leaves the former number in place.
        if (auto* l = zone.GetComponent<Location>()) p->LocationNo = l->No;
    } else if (tag == "Vehicle") {
        p->VehicleObj = &zone;
        p->bVehicleF = true;
    } else if (tag == "Chair") {
        p->bSitF = true;
        p->PositionSit = &zone;
    } else if (tag == "Bed") {
        p->bBedF = true;
        p->PositionBed = &zone;
    } else if (tag == "DressChange") {
        p->DressChangeF = true;
    } else if (tag == "HairChange") {
        p->HairChangeF = true;
    } else if (tag == "Incinerator") {
        p->IncineratorF = true;
    } else if (tag == "VendingMachine") {
        p->VendingMachineF = true;
        p->VendingMachineObj = &zone;
    } else if (tag == "CashRegister") {
        p->CashRegisterF = true;
        p->CashRegisterObj = &zone;
    }
}

void PickPoint::OnTriggerExit(eng::Collider& other) {
    TPSPlayer* p = player.get();
    if (!p || !other.isTrigger()) return;
    const std::string& tag = other.gameObject().tag();
    if (tag == "Pool") {
        if (auto* a = p->anim.get()) a->SetBool("bPool", false);
        p->bPoolF = false;
    } else if (tag == "Location") {
        // Where zones 3 and 4 overlap, leaving 3 writes 0, and the next stay report from 4 writes
        // 4 unless a talk target is marked.
        p->LocationNo = 0;
    } else if (tag == "Vehicle") {
        p->VehicleObj.reset();
        p->bVehicleF = false;
    } else if (tag == "Chair") {
        // PositionSit keeps the last chair, as PositionBed keeps the last bed, so the flag and not
        // the handle tells whether one is in reach.
        p->bSitF = false;
    } else if (tag == "Bed") {
        // Runs on every exit from a bed zone, whether or not the player lay down.
        NormalDayRates();
        p->bBedF = false;
    } else if (tag == "DressChange") {
        p->DressChangeF = false;
    } else if (tag == "HairChange") {
        p->HairChangeF = false;
    } else if (tag == "Incinerator") {
        p->IncineratorF = false;
    } else if (tag == "VendingMachine") {
        p->VendingMachineF = false;
        p->VendingMachineObj.reset();
    } else if (tag == "CashRegister") {
        p->CashRegisterF = false;
        p->CashRegisterObj.reset();
    }
}

void PickPoint::Inspect(eng::Inspector& in) const {
    in.Field("player", player);
}

}  // namespace vornet
