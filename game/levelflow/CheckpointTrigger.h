#pragma once
// A checkpoint of a level copy: reached once, it lights up and lets a lost level resume from its
// spawn marker.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"

class CheckpointTrigger : public engine::Component {
public:
    int checkpointIndex = 0;
    engine::Transform* spawmPositionTrans = nullptr;  // a child, lives as long as this
    bool wasCheckPoint = false;
    engine::Weak<engine::SpriteRenderer> boothSR;
    std::array<std::vector<engine::VectorShape>, 2> boothSprs;  // not reached, reached
    engine::Weak<engine::GameObject> light;

    void OnStart(int checkpointIndex);
    void ActiveCheckPoint();
    engine::Vector2 GetSpawmPosition() const;
    float GetPosX() const;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void ShowBooth(int sprite);
};
