/*
 * Paints overlay items into an ImGui draw list in two passes: one finds how far right the text
 * reaches, the next draws in list order, so a box must come before the labels and buttons lying on
 * it. Clicks are not handled here; onClick is not called.
 */
#include "src/audio/BgmOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/render/Renderer.h"

namespace vornet {

void DrawBgmOverlay(const eng::OverlayContext& ctx, const std::vector<BgmOverlayItem>& items) {
    ImDrawList* dl = ctx.drawList;
    if (!dl) return;
    const float fontSize = 16.0f;
    // Panels grow to hold the longest line (track names run longer than the panel's layout).
    float right = 0.0f;
    // Without a font nothing is measured, so right stays 0 and boxes keep their own width.
    for (const BgmOverlayItem& it : items)
        if (it.kind != BgmOverlayItem::Kind::Box && ctx.font)
            right = std::max(
                right, it.x + 4.0f +
                           ctx.font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, it.text.c_str()).x +
                           10.0f);
    for (const BgmOverlayItem& it : items) {
        const ImVec2 a(it.x, it.y), b(it.x + it.w, it.y + it.h);
        // Centres the text in the item's height: with h = 26 it starts 5 px below the top.
        const ImVec2 textAt(it.x + 4.0f, it.y + (it.h - fontSize) * 0.5f);
        switch (it.kind) {
            case BgmOverlayItem::Kind::Box: {
                const ImVec2 wide(std::max(b.x, right), b.y);
                dl->AddRectFilled(a, wide, IM_COL32(0, 0, 0, 150), 4.0f);
                dl->AddRect(a, wide, IM_COL32(255, 255, 255, 90), 4.0f);
                break;
            }
            case BgmOverlayItem::Kind::Button:
                dl->AddRectFilled(a, b, IM_COL32(70, 70, 90, 230), 3.0f);
                dl->AddText(ctx.font, fontSize, textAt, IM_COL32_WHITE, it.text.c_str());
                break;
            case BgmOverlayItem::Kind::Label:
                dl->AddText(ctx.font, fontSize, textAt, IM_COL32_WHITE, it.text.c_str());
                break;
        }
    }
}

}  // namespace vornet
