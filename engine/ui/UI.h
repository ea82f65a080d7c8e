#pragma once
// =====================================================================================
//  engine/ui — the interface toolkit. Panels are object trees of components, found by child names.
//
//  Canvas            root of an interface tree: reference 1080 x 1920, scaled to the window, laid out
//                    after changes, drawn on top of the world by the interface camera; sorting order.
//  RectTransform     anchors, pivot, anchoredPosition, sizeDelta, rect; screen <-> local points.
//  Graphic           base of what is drawn: Image (sprite or vector shape, fill, native size) and
//                    Text (markup, size, bold, alignment, wrapping, best fit). Sprite: a picture.
//  CanvasGroup       alpha, interactable, blocksRaycasts for a subtree.   RectMask2D: cuts to a rect.
//  EventSystem       pointer -> the topmost raycast target: press, release, click, drag, hover.
//                    PointerEvents.h: the event data and the handler interfaces. EventTrigger: events.
//  Selectable        interactable + press feedback; Button (onClick, click sound hook), Toggle, Slider.
//  ScrollRect        drag, inertia, elasticity, velocity, normalized position.
//  Layout            LayoutElement, HorizontalLayoutGroup / VerticalLayoutGroup, GridLayoutGroup,
//                    ContentSizeFitter, LayoutRebuilder::ForceRebuildLayoutImmediate.
//  UIAnimator        named states and triggers tweening scale, alpha, colour, position.
//
//  Design: the Transform stays the one truth for placement (a RectTransform writes it and adopts what
//  others write to it), so scale, rotation and SetPosition work on interface objects as on any other.
//  Units are canvas units; the interface camera maps one world unit to one screen pixel and each canvas
//  carries its scale factor. Layout and pointer routing are plain arithmetic, so everything runs on the
//  Null render back end (text measuring included). Pointer feedback and scrolling run in real time.
// =====================================================================================
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIAnimator.h"
