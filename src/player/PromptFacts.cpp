/*
 * Turns the gathered facts into one number and text for each button's label, without keeping any
 * state. The order of the tests is the priority. The number is the prompt's identity: PromptLabel
 * ignores a repeated number, so two texts sharing one on the same button would not replace each
 * other.
 */
#include "src/player/PromptFacts.h"

namespace vornet {

// Each table's first row that applies wins; the riding rows (number 1) are handled by the
// label before its table, so they are not repeated here.
Prompt ChooseYPrompt(const PromptFacts& f) {
    // With a vehicle and a free seat both in reach, the vehicle wins and the result is 2.
    if (f.vehicleNear) return {2, "(Y) 乘坐"};
    if (f.vendingMachine) return {3, "(Y) 汁"};
    if (f.cashRegister) return {4, "(Y) 赚钱"};
    if (f.talkArrowShown && !f.talkMenuOpen) return {5, "(Y) 对话"};
    if (f.dressChange) return {6, "(Y) 服装"};
    if (f.seatNear && f.stateIdle) return {7, "(Y) 坐下"};
    if (f.hairChange && f.sitting) return {8, "(Y) 头发"};
    if (f.bedNear) return {9, "(Y) 睡觉"};
    if (f.incineratorIdle) return {10, "(Y) 开火"};
    return {};
}

Prompt ChooseBPrompt(const PromptFacts& f) {
    const bool holding = f.itemNo != 0;
    if (f.cameraMode) return {2, "(B) 退出相机"};
    if (f.hairChange && f.sitting) return {3, "(B) 颜色"};
    if (f.pushableTouched && !holding && !f.sitting) return {4, "(B) 拖"};
    if (f.looseItemTouched && !holding && (f.stateCrouch || f.stateIdle)) return {5, "(B) 拾取"};
    if (holding || f.pushing) return {6, "(B) 释放"};
    return {};
}

Prompt ChooseXPrompt(const PromptFacts& f) {
    if (f.cameraMode) return {2, "(X) 截屏"};
    if (f.hairChange && f.sitting) return {3, "(X) 面"};
    if (f.pushing) return {4, "(X) 扔"};
    switch (f.itemNo) {
        case 0:
            return {};
        case 2:
            return {5, "(X) 挖"};
        case 7:
            return {6, "(X) 魔法"};
        case 11:
            return {7, "(X) 猛冲"};
        case 12:
            return {8, "(X) 开火"};
        case 8:
        case 9:
        case 10:
            return {9, "(X) 发射"};
        case 16:
            return {10, "(X) 喝"};
        case 17:
            // Without a student target this item shows no prompt, rather than falling to the
            // attack text.
            if (f.talkTargetIsStudent) return {11, "(X) 礼物"};
            return {};
        case 14:
        case 15:
            return {};
        // Takes every number not listed, so item 5 gives prompt 12.
        default:
            return {12, "(X) 攻击"};
    }
}

}  // namespace vornet
