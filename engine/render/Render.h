#pragma once
// =====================================================================================
//  engine/render — drawing. Everything here is in world units; cameras turn them into pixels.
//
//  RenderSystem    the engine system that draws each frame; Window (SDL) or Null back end,
//                  window events -> platform events, Present, SaveScreenshot (PNG).
//  Camera          orthographic camera: size = half the visible height, culling mask, depth,
//                  world <-> screen / viewport points, Camera::main(), reference-canvas fit.
//  Renderer        base of everything that draws (derive from it to draw from another module).
//  SpriteRenderer  vector shapes or a texture, tint, flips.
//  LineRenderer    thick polyline with joins (the aim line).
//  TrailRenderer   the path behind a moving object (bullets); Clear() when reused.
//  ParticleSystem  bursts and flows of particles with colour and size over lifetime.
//  DrawList        a frame's drawing, and the ShapeSink of Shape.h.
//  Tessellator     vector shapes and strokes into triangles.
//  Text            ParseMarkup (TextMarkup.h), TextLayout / MeasureText (TextLayout.h), fonts (Font.h).
//  DebugDraw       lines, rays, circles, boxes over the world (F1).
//  Texture         bitmaps for sprites.
//  ShapeLibrary    named sets of vector shapes from data/art (the generated art).
//
//  Design: renderers only submit; the render system owns the order (sortingOrder, then creation)
//  and every pixel. The Null back end runs all of it but the pixels, so tests see real culling,
//  sorting, visibility notices and text metrics. Steady frames allocate nothing.
// =====================================================================================
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Display.h"
#include "engine/render/DrawList.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tessellator.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMarkup.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
