#pragma once
// =====================================================================================
//  Korvane engine — 2D physics over Box2D 2.4.
//
//  PhysicsWorld      the world (an EngineSystem): stepping, pose sync, contact dispatch, layers,
//                    debug-draw data. Physics2D: its static facade (Raycast, RaycastAll,
//                    OverlapCircleAll, queriesHitTriggers, IgnoreLayerCollision, gravity).
//  RigidBody2D       dynamic / kinematic / static body on an object.
//  Collider2D        BoxCollider2D, CircleCollider2D, PolygonCollider2D, EdgeCollider2D: trigger or
//                    solid, offset, bounciness, friction; parts of the object tree.
//  DistanceJoint2D   holds two bodies (or a body and a world point) at a distance; enabled = held.
//  Collision2D       what OnCollisionEnter2D is told. LayerMask: layer names and masks.
//
//  Decisions: Box2D is used as it is and never changed inside its callbacks; contacts are collected
//  during the step and delivered after it. What Box2D leaves out and the game needs is added by us:
//  kinematic bodies entering static and kinematic triggers, bullets entering the triggers they fly
//  through, 32 layers with a collision matrix. Units are world units and degrees.
// =====================================================================================
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
