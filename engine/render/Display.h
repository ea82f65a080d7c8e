#pragma once
// Size of the drawing surface in pixels. The render system writes it (at creation and when the window
// is resized); cameras read it to turn world units into pixels. Portrait 540 x 960 until told otherwise.
namespace engine {

struct Display {
    static inline int width = 540;
    static inline int height = 960;
};

}  // namespace engine
