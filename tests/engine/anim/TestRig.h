/*
 * Supplies one rig, parsed from JSON text held in the header, with angles and times round enough
 * to work out poses and notices by hand. TestRig parses the text anew on each call and returns
 * shared read-only data, from which a test builds both its animation state and its skeleton. The
 * expected numbers in the tests follow from the keys below, so a changed time, angle or duration
 * must be carried over to them.
 */
#pragma once
// A small figure for the runtime's tests: a hip with a leg, a torso carrying an aim bone with one arm
// and a hand, two skins, two events and four animations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonJson.h"

// Rotation keys add to the set-up angle: the leg stands at -90, so walk's key of 30 at 0.5 s poses
// it at -60. Both walk (10) and wave (90) key the arm, which makes overriding and blending visible
// there. The shout sits exactly at the end of short, to test the order of event and completion.
// Only skin 02 has a hat for hatOff to remove.
inline constexpr const char* kTestRig = R"({
  "format": 1,
  "name": "rig",
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 1},
    {"name": "leg", "parent": "hip", "rotation": -90, "length": 1},
    {"name": "torso", "parent": "hip", "rotation": 90, "length": 0.5},
    {"name": "aim", "parent": "torso", "x": 0.5, "rotation": -90},
    {"name": "arm", "parent": "aim", "length": 0.4},
    {"name": "hand", "parent": "arm", "x": 0.4}
  ],
  "slots": [
    {"name": "leg", "bone": "leg", "attachment": "leg"},
    {"name": "body", "bone": "torso", "attachment": "body"},
    {"name": "hat", "bone": "torso", "attachment": "hat"},
    {"name": "arm", "bone": "arm", "attachment": "arm"},
    {"name": "gun", "bone": "hand", "attachment": "gun"}
  ],
  "events": ["step", "shout"],
  "skin": "01",
  "aimBone": "aim",
  "skins": {
    "default": {
      "leg": {"leg": [{"type": "capsule", "points": [0, 0, 1, 0], "radius": 0.1}]},
      "arm": {"arm": [{"type": "capsule", "points": [0, 0, 0.4, 0], "radius": 0.08}]},
      "gun": {"gun": [{"type": "roundedRect", "center": [0.1, 0], "size": [0.3, 0.1], "cornerRadius": 0.02}],
              "bigGun": [{"type": "roundedRect", "center": [0.2, 0], "size": [0.5, 0.15]}]}
    },
    "01": {"body": {"body": [{"type": "ellipse", "center": [0.25, 0], "size": [0.6, 0.4], "color": "#3366cc"}]}},
    "02": {"body": {"body": [{"type": "ellipse", "center": [0.25, 0], "size": [0.6, 0.4], "color": "#cc3333"}]},
           "hat": {"hat": [{"type": "circle", "center": [0.6, 0], "radius": 0.1}]}}
  },
  "animations": {
    "walk": {
      "duration": 1,
      "bones": {
        "hip": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 20}, {"time": 1, "angle": 0}]},
        "leg": {"rotate": [{"time": 0, "angle": -30}, {"time": 0.5, "angle": 30}, {"time": 1, "angle": -30}]},
        "arm": {"rotate": [{"time": 0, "angle": 10}]}
      },
      "events": [{"time": 0.25, "name": "step"}, {"time": 0.75, "name": "step"}]
    },
    "wave": {"duration": 0.5, "bones": {"arm": {"rotate": [{"time": 0, "angle": 90}]}}},
    "short": {
      "duration": 0.5,
      "bones": {"hip": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": -0.5}]}},
      "events": [{"time": 0.5, "name": "shout"}]
    },
    "hatOff": {"duration": 0.5, "slots": {"hat": {"attachment": [{"time": 0, "name": null}]}}}
  }
})";

// A failed read records the reader's error but still returns the null pointer, since an ASSERT
// cannot be used in a function that returns a value.
inline std::shared_ptr<const engine::SkeletonData> TestRig() {
    std::string error;
    auto data = engine::SkeletonJson::Read(kTestRig, "rig.json", error);
    EXPECT_TRUE(data) << error;
    return data;
}
