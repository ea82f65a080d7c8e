#pragma once
// A picture an Image shows: a texture (or the part `uv` of one) or vector shapes, and the size it has at
// its native size. Shapes are in canvas units inside a box of `size` centred on the origin; an image
// scales the box to its rectangle. Shared, and never changed while an image shows it.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shape.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect uv{0, 0, 1, 1};  // 0..1, y down as in the picture
    std::vector<VectorShape> shapes;
    Vector2 size{100, 100};

    // The whole texture, one canvas unit per texture pixel.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture) {
        auto s = std::make_shared<Sprite>();
        if (texture) s->size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        s->texture = std::move(texture);
        return s;
    }
    static std::shared_ptr<Sprite> FromShapes(std::vector<VectorShape> shapes, Vector2 size) {
        auto s = std::make_shared<Sprite>();
        s->shapes = std::move(shapes);
        s->size = size;
        return s;
    }
};

}  // namespace engine
