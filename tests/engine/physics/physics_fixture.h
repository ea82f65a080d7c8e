#pragma once
// An engine with a physics world, frames of 0.02 s, and a component that records what it is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace physics_test {

using namespace engine;

struct Told {
    std::string kind;   // "trigger" or "collision"
    std::string other;  // name of the other collider's object
    Vector2 normal{};
    Vector2 point{};
    Vector2 relativeVelocity{};
};

// Records every contact notice its object gets.
struct Recorder : Component {
    std::vector<Told> told;
    void OnTriggerEnter2D(Collider2D& other) override { told.push_back({"trigger", other.gameObject().name}); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        told.push_back({"collision", c.collider->gameObject().name, c.normal, c.point, c.relativeVelocity});
    }
    int Count(const std::string& other) const {
        int n = 0;
        for (const Told& t : told) n += t.other == other;
        return n;
    }
};

struct PhysicsTest : ::testing::Test {
    Engine engine;
    PhysicsWorld world;

    PhysicsTest() { engine.AddSystem(&world); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02);
    }

    GameObject* Object(const std::string& name, Vector2 position, Transform* parent = nullptr) {
        GameObject* go = CreateGameObject(name, parent);
        go->transform().SetPosition(position);
        return go;
    }
    // A static box collider of its own.
    GameObject* Box(const std::string& name, Vector2 position, Vector2 size, bool trigger = false) {
        GameObject* go = Object(name, position);
        go->AddComponent<BoxCollider2D>(size)->SetTrigger(trigger);
        return go;
    }
    // A body with a circle.
    RigidBody2D* Ball(const std::string& name, Vector2 position, float radius,
                      RigidbodyType2D type = RigidbodyType2D::Dynamic, bool trigger = false) {
        GameObject* go = Object(name, position);
        go->AddComponent<CircleCollider2D>(radius)->SetTrigger(trigger);
        return go->AddComponent<RigidBody2D>(type);
    }
};

}  // namespace physics_test
