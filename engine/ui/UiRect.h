#pragma once
#include "engine/core/Component.h"
#include "engine/core/Inspector.h"
#include "engine/ui/Layout.h"

namespace eng::ui {

// Every UI element has one: its rectangle relative to the parent element. The element's name
// is its GameObject's name and its active flag the GameObject's.
class UiRect : public Component {
public:
    UiRect() = default;
    explicit UiRect(RectSpec s) : spec(s) {}
    RectSpec spec;
    // Computed by the UI system each frame (and on demand by hit tests).
    Placement placement;

    void Inspect(Inspector& in) const override {
        in.Field("anchoredPosition", spec.anchoredPosition);
        in.Field("sizeDelta", spec.sizeDelta);
        in.Field("localScale", spec.scale);
    }
};

// The root of a UI tree: a 1920x1080 reference space scaled to the screen.
class Canvas : public Component {
public:
    int sortingOrder = 0;  // higher canvases draw on top and are hit first
    float matchWidthOrHeight = 0.5f;
};

// Fades and locks a whole subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    void Inspect(Inspector& in) const override {
        in.Field("alpha", alpha);
        in.Field("interactable", interactable);
    }
};

}  // namespace eng::ui
