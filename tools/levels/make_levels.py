#!/usr/bin/env python3
"""Writes main-mode levels 012..059 (data/levels/NNN.json) from the recipes at the bottom of this file.

    tools/levels/make_levels.py [FIRST [LAST]]

The JSON files are the product: they are committed, checked by `korvane-levels check` and proven by the
bot and by a passive hero in ./test. This script only saves hand-placing coordinates and angles: every
group is written with its enemies' aim at the hero, the hero's sweep crossing each enemy in turn, and
each enemy's shot timed a little after the sweep has passed him, so a player who taps in time wins and
one who never taps is shot. Recipes name the beats of a level left to right; the numbers that grow with
the chapters (sweep speed, the slack before an enemy fires) come from `Chapter`.
"""
import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "data", "levels")

HERO_BACK = 0.8      # the hero stops this far left of an action point's x
HERO_SHOULDER = 1.3  # his aim centre above his feet
HERO_TARGET = 0.82   # where enemies aim at him, above his feet
FIG_SHOULDER = 1.3   # an enemy's aim centre above his feet
BODY_MID = 0.75      # the middle of a figure's body hit box above its feet
BANK_TRIM = 3.5      # degrees: an enemy's shot off a roof lands 125..131 where the shoulder line says 124.6


def r1(v):
    return round(v, 2)


def deg(a):
    return math.degrees(a)


class Chapter:
    """What grows as the chapters go on."""

    def __init__(self, index):
        c = index // 10          # 1..5
        self.c = c
        ease = EASE.get(index, 0)  # levels the bot proved too tight get more time, found by proving them
        self.sweep = (30 + 4 * c) * (1 - 0.08 * ease)  # degrees per second of game time
        self.slack = 1.0 - 0.05 * c + 0.25 * ease       # game seconds between the sweep reaching an enemy and his shot
        self.gap = 0.65 + 0.1 * ease                    # least time between two enemies' shots
        self.slow = 0.3 if c < 4 else 0.28


class Level:
    def __init__(self, index, weather, ground, boss=False):
        self.index = index
        self.weather = weather
        self.groundLook = ground
        self.isBoss = boss
        self.ch = Chapter(index)
        self.rng = random.Random(1000 + index)
        self.x = 8.0               # x of the next action point
        self.grounds = []
        self.actions = []
        self.checkpoints = []
        self.tanks = []
        self.weights = []
        self.boss = None
        self.bossSchedules = []
        self.enemyCount = 0
        self.hostageCount = 0
        self.backstops = 0
        self.ledges = 0
        self.metals = 0

    # ---- pieces -------------------------------------------------------------------------------
    def name_enemy(self):
        n = "Enemy%d" % self.enemyCount
        self.enemyCount += 1
        return n

    def name_hostage(self):
        n = "Hostage%d" % self.hostageCount
        self.hostageCount += 1
        return n

    def ground(self, name, tag, pos, size):
        self.grounds.append({"name": name, "tag": tag, "position": [r1(pos[0]), r1(pos[1])], "size": [r1(size[0]), r1(size[1])]})

    def ledge(self, x, top, width=1.8):
        self.ground("Ledge%d" % self.ledges, "Ground", (x, top - 0.15), (width, 0.3))
        self.ledges += 1

    def metal(self, x, y, width):
        self.ground("Ceiling%d" % self.metals, "Metal", (x, y), (width, 0.5))
        self.metals += 1

    def backstop(self, x):
        self.ground("Backstop%d" % self.backstops, "DeactiveZone", (x, 5), (0.4, 16))
        self.backstops += 1

    def checkpoint(self):
        # Just before the next action point, so the lit booth stays in view behind the hero's next fight.
        x = self.x - 1
        self.checkpoints.append({"name": "Checkpoint%d" % len(self.checkpoints), "position": [r1(x), 2],
                                 "spawnPosition": [-0.6, -2]})
        self.x += 2.2

    # ---- the enemies' side --------------------------------------------------------------------
    @staticmethod
    def aim_at_hero(ex, ey):
        """The angle from an enemy whose feet are (ex, ey) from the action point to the standing hero."""
        dx = ex + HERO_BACK
        dy = ey + FIG_SHOULDER - HERO_TARGET
        return 180 + deg(math.atan2(dy, dx))

    @staticmethod
    def bank_at_hero(ex, ey, roof):
        """The angle from an enemy to the hero by way of a steel roof whose underside is at y = roof. His
        shot leaves the muzzle, not his shoulder: played out, it lands on the hero from BANK_TRIM steeper."""
        return deg(math.atan2(2 * roof - HERO_TARGET - ey - FIG_SHOULDER, -HERO_BACK - ex)) + BANK_TRIM

    def enemy(self, ex, ey, fire, hp=1, sweep=0.0, balloon=False, pose="idle", flip=True, bank=None):
        """One enemy (feet at ex, ey from the action point's foot) who shoots at `fire`. With `sweep` his
        gun comes down onto the hero at that many degrees per second and is on him at the shot; with
        `bank` (a roof's underside) he shoots up at the roof and the bullet comes down on the hero."""
        target = self.bank_at_hero(ex, ey, bank) if bank else self.aim_at_hero(ex, ey)
        e = {"name": self.name_enemy(), "position": [r1(ex), r1(ey - 2)], "isFlip": flip}
        if hp > 1:
            e["maxHealth"] = hp
        anim = "n7_pose01_char" if balloon else pose
        e["animTimes"] = [{"startAnimTime": 0, "animName": anim, "shootAnim": True, "loop": True}]
        if fire is None:
            e["enemyFireTime"] = {"doFire": False, "fireTimes": []}
        else:
            start = target + sweep * fire
            e["aimTimes"] = [{"startTime": 0, "endTime": r1(fire + 1.0), "startAngle": r1(start), "aimSpeed": r1(-sweep)}]
            e["enemyFireTime"] = {"doFire": True, "fireTimes": [r1(fire)]}
        if balloon:
            e["balloon"] = {"position": [0, 2.3], "radius": 0.45}
        return e

    # ---- the hero's side ----------------------------------------------------------------------
    def angle_to(self, ex, ey, h=BODY_MID):
        return deg(math.atan2(ey + h - HERO_SHOULDER, ex + HERO_BACK))

    @staticmethod
    def bank_to(ex, ey, roof, h=1.25):
        """The hero's angle up at a roof whose underside is at y = roof that brings the shot down on an
        enemy's upper body (the lower body hides behind his parapet)."""
        return deg(math.atan2(2 * roof - ey - h - HERO_SHOULDER, ex + HERO_BACK))

    def action_base(self, name, kind="None"):
        return {"name": name, "position": [r1(self.x), 2], "actionType": kind, "doNextActionWhenDone": False,
                "startMovingWhenActionDone": True}

    def slowmo(self, start, end, target=None):
        return [{"startSlowMotionTime": r1(start), "increaseSlowMotionEffectSpeed": 2.5,
                 "targetSlowMotionEffect": target or self.ch.slow, "endSlowMotionTime": r1(end),
                 "decreaseSlowMotionEffectSpeed": 2.5}]

    def stand(self, foes, hostages=(), up=None, speed=None, windows=1, feint=False, look_back=False,
              chained=False, tank=None, weight=None, ceiling=None, width=None, tutorial=False):
        """The hero stops and sweeps over a group. `foes` are (dx, height, options) with options among
        hp, sweep (the enemy's own aim speed), balloon, ledge (a ledge is built under him), fire (False:
        he does not shoot). The sweep runs upwards (`up`) or downwards over the group, crossing each
        enemy in turn; each shoots `slack` after it has crossed him."""
        ch = self.ch
        speed = speed or ch.sweep
        tx = self.x
        # Angles of each enemy from the hero's shoulders; the sweep starts 14 degrees outside them.
        angles = []
        for (ex, ey, o) in foes:
            if o.get("ledge"):
                self.ledge(tx + ex, ey)
            if o.get("bank"):
                angles.append(self.bank_to(ex, ey, o["bank"]))
            else:
                angles.append(self.angle_to(ex, ey, 1.1 if o.get("balloon") else BODY_MID))
        if up is None:
            up = self.rng.random() < 0.5
        lo, hi = min(angles), max(angles)
        start = lo - 14 if up else hi + 14
        v = speed if up else -speed
        t0 = 0.3
        a = self.action_base("Action%d" % len(self.actions))
        anims = []
        if feint:
            # The arms swing up first without a line, then the real sweep goes on from where they stopped.
            t0 = 0.9
        if look_back:
            # He glances back over his shoulder before he turns to the group.
            a["flipTimes"] = [{"doFlip": True, "startFlipTime": 0.1, "isFlip": True},
                              {"doFlip": True, "startFlipTime": 0.55, "isFlip": False}]
            t0 = max(t0, 0.7)
        if chained:
            t0 = 1.3  # the reload pose plays out first
        if weight is not None:
            # The sweep comes down slowly from high above the lock: the lock is small and far.
            up = False
            start = 65
            v = -30
        crosses = [t0 + (ang - start) / v for ang in angles]
        end = max(crosses) + 0.9
        fires = self.spaced(crosses, [o for (ex, ey, o) in foes])
        enemies = []
        for (ex, ey, o), fire in zip(foes, fires):
            enemies.append(self.enemy(ex, ey, fire, hp=o.get("hp", 1), sweep=o.get("sweep", 0),
                                      balloon=o.get("balloon", False), bank=o.get("bank")))
            if fire is not None:
                end = max(end, fire + 0.3)
        aims = []
        if feint:
            aims.append({"startTime": 0.2, "endTime": r1(t0), "drawAimLine": False, "startAngle": r1(start - v * 0.7),
                         "aimSpeed": r1(v)})
            aims.append({"startTime": r1(t0), "endTime": r1(end), "useLastAngle": True, "aimSpeed": r1(v)})
        elif windows == 2:
            # Two windows: the sweep pauses between them and takes up again from where it stopped.
            mid = (crosses[0] + crosses[-1]) / 2 if len(crosses) > 1 else crosses[0] + 0.3
            aims.append({"startTime": r1(t0), "endTime": r1(mid), "startAngle": r1(start), "aimSpeed": r1(v)})
            gap = 0.25
            aims.append({"startTime": r1(mid + gap), "endTime": r1(end + gap), "useLastAngle": True, "aimSpeed": r1(v)})
            # Everybody past the pause shoots that much later.
            for e, tc in zip(enemies, crosses):
                if tc > mid and e["enemyFireTime"]["doFire"]:
                    self.delay_enemy(e, gap)
            end += gap
        else:
            aims.append({"startTime": r1(t0), "endTime": r1(end), "startAngle": r1(start), "aimSpeed": r1(v)})
        if chained:
            # Reloading before aiming: the first animation plays once and hands over to the aiming pose.
            anims = [{"startAnimTime": 0, "animName": "n1_changebullets", "loop": False,
                      "doNextAnimWhenComplete": True, "countToDoNextAnim": 1},
                     {"startAnimTime": 0.5, "animName": "idle", "shootAnim": True, "loop": True}]
        else:
            anims = [{"startAnimTime": 0, "animName": "idle", "shootAnim": True, "loop": True}]
        a.update({"durationDone": True, "actionDuration": r1(end + 0.3),
                  "slowMotionTimes": self.slowmo(0.12, end - 0.2), "actionAnimTimes": anims, "aimTimes": aims,
                  "Enemies": enemies})
        if tutorial:
            a["isTutorial"] = True
            a["tutorialTime"] = 0.45
        hs = []
        for (hx, hy) in hostages:
            if hy > 0:
                self.ledge(tx + hx, hy)
            hs.append({"name": self.name_hostage(), "position": [r1(hx), r1(hy - 2)], "isFlip": True})
        if hs:
            a["Hostages"] = hs
        if tank:
            self.tanks.append({"name": "Tank%d" % len(self.tanks), "position": [r1(tx + tank[0]), 0],
                               "radius": tank[1], "size": 0.6, "targetLayers": [0]})
        if weight is not None:
            self.weights.append({"name": "Weight%d" % len(self.weights), "position": [r1(tx + weight), 2.4],
                                 "size": [0.8, 0.8], "lock": {"position": [0, 3]}, "joint": {"distance": 2.2}})
        if ceiling:
            self.metal(tx + ceiling[0], ceiling[1], ceiling[2])
        self.actions.append(a)
        far = max(ex for (ex, ey, o) in foes) if foes else 3
        if hostages:
            far = max(far, max(hx for hx, hy in hostages))
        self.backstop(tx + far + 1.2)
        self.x = tx + (width or (far + 5))
        return a

    def spaced(self, crosses, options):
        """Each enemy shoots `slack` after the sweep has crossed him, and never sooner than a tap and a
        bullet's flight after the one before him: one tap per enemy must be enough time."""
        order = sorted(range(len(crosses)), key=lambda i: crosses[i])
        fires = [None] * len(crosses)
        last = -10.0
        for i in order:
            o = options[i]
            t = crosses[i] + self.ch.slack + o.get("late", 0) + 0.5 * (o.get("hp", 1) - 1)
            t = max(t, last + self.ch.gap)
            last = t
            fires[i] = None if o.get("fire") is False else t
        return fires

    @staticmethod
    def delay_enemy(e, gap):
        e["enemyFireTime"]["fireTimes"] = [r1(t + gap) for t in e["enemyFireTime"]["fireTimes"]]
        for a in e.get("aimTimes", []):
            a["endTime"] = r1(a["endTime"] + gap)
            # A sweeping gun still has to be on the hero at the later shot.
            a["startAngle"] = r1(a["startAngle"] - a["aimSpeed"] * gap)

    def reload(self):
        a = self.action_base("Reload%d" % len(self.actions), "Reload")
        a.update({"stopMovingWhenPlayAction": False, "durationDone": True, "actionDuration": 0.8})
        self.actions.append(a)
        self.x += 4

    def slide(self, foes, delay=False, length=2.2):
        """A slide down a short path with the arms sweeping over a group ahead. With `delay` he first
        stands and aims, and the slide starts a moment later."""
        ch = self.ch
        tx = self.x
        angles = [self.angle_to(ex - length / 2, ey, BODY_MID) for (ex, ey, o) in foes]
        for (ex, ey, o) in foes:
            if o.get("ledge"):
                self.ledge(tx + ex, ey)
        start = 45
        speed = ch.sweep * 0.85
        t0 = 0.2 + (0.6 if delay else 0)
        crosses = [t0 + (start - ang) / speed for ang in angles]
        end = max(crosses) + 0.9
        fires = self.spaced(crosses, [dict(o, late=o.get("late", 0) + 0.3) for (ex, ey, o) in foes])
        enemies = []
        for (ex, ey, o), fire in zip(foes, fires):
            enemies.append(self.enemy(ex, ey, fire, hp=o.get("hp", 1), sweep=o.get("sweep", 0)))
            end = max(end, fire + 0.3)
        a = self.action_base("Action%d" % len(self.actions), "Tracking")
        a.update({"destinationPositions": [[r1(tx - HERO_BACK + length), 0.01]], "moveTrackingSpeed": 1.2})
        if delay:
            a.update({"delayDoAction": True, "delayDoActionTime": 0.6})
        a.update({"slowMotionTimes": self.slowmo(0.1, end),
                  "actionAnimTimes": [{"startAnimTime": 0, "animName": "n1_silde_straight_aim", "shootAnim": True,
                                       "loop": True}],
                  "aimTimes": [{"startTime": r1(t0), "endTime": r1(end), "startAngle": r1(start), "aimSpeed": r1(-speed)}],
                  "Enemies": enemies})
        self.actions.append(a)
        far = max(ex for (ex, ey, o) in foes)
        self.backstop(tx + far + 1.2)
        self.x = tx + far + 5
        return a

    def jump(self, foes, force=(3, 8)):
        """A jump by an impulse with an aim window in the air, the arms sweeping down over a group on the
        ground or on ledges ahead; they do not shoot at a hero in the air."""
        tx = self.x
        for (ex, ey, o) in foes:
            if o.get("ledge"):
                self.ledge(tx + ex, ey)
        enemies = [self.enemy(ex, ey, None, hp=o.get("hp", 1)) for (ex, ey, o) in foes]
        a = self.action_base("Action%d" % len(self.actions), "Force")
        a.update({"force": list(force), "slowMotionTimes": self.slowmo(0.05, 1.4, 0.3),
                  "actionAnimTimes": [{"startAnimTime": 0, "animName": "n1_jump_air_aim", "shootAnim": True, "loop": False}],
                  "aimTimes": [{"startTime": 0.12, "endTime": 1.45, "startAngle": -5, "aimSpeed": -38}],
                  "Enemies": enemies})
        self.actions.append(a)
        far = max(ex for (ex, ey, o) in foes)
        self.backstop(tx + far + 1.2)
        self.x = tx + far + 5
        return a

    def boss_fight(self, guards, phases, hp):
        """The boss stands ahead; the first action also holds his guards, then one action per phase a
        step nearer, each with its own sweep and his own schedule of shots, a reload between phases."""
        ch = self.ch
        tx = self.x
        # Phases a short step apart and the boss near enough that hero and boss share a phone's view.
        step = 0.6
        bx = tx + 3.6 + step * len(phases)
        self.boss = {"name": "Boss", "position": [r1(bx), 0], "isFlip": True, "maxHealth": hp,
                     "animTimes": [{"startAnimTime": 0, "animName": "idle", "shootAnim": True, "loop": True}],
                     "bossAimAndFireTimes": []}
        for i, ph in enumerate(phases):
            x = tx + step * i
            self.x = x
            dxb = bx - x
            target = self.aim_at_hero(dxb, 0)
            ang = self.angle_to(dxb, 0, 1.0)
            up = ph.get("up", i % 2 == 0)
            speed = ph.get("speed", ch.sweep * 0.6)
            start = ang - 16 if up else ang + 16
            v = speed if up else -speed
            t0 = 0.3
            cross = t0 + 16 / speed
            shots = [r1(cross + ch.slack + 0.4 + k * ph.get("every", 0.6)) for k in range(ph.get("shots", 2))]
            sweep = ph.get("gun", 0)
            self.boss["bossAimAndFireTimes"].append({
                "aimTimes": [{"startTime": 0, "endTime": r1(shots[-1] + 1), "startAngle": r1(target + sweep * shots[0]),
                              "aimSpeed": r1(-sweep)}],
                "bossFireTime": {"doFire": True, "fireTimes": shots}})
            end = shots[-1] + 0.4
            a = self.action_base("BossAction%d" % i)
            a.update({"durationDone": True, "actionDuration": r1(end),
                      "slowMotionTimes": self.slowmo(0.15, end - 0.3),
                      "actionAnimTimes": [{"startAnimTime": 0, "animName": "idle", "shootAnim": True, "loop": True}],
                      "aimTimes": [{"startTime": t0, "endTime": r1(end - 0.2), "startAngle": r1(start), "aimSpeed": r1(v)}],
                      "isBoss": True, "bossTriggerIndex": i})
            if i == 0 and guards:
                es = []
                for (ex, ey, o) in guards:
                    if o.get("ledge"):
                        self.ledge(x + ex, ey)
                    tc = t0 + (self.angle_to(ex, ey) - start) / v
                    es.append(self.enemy(ex, ey, max(tc, 0.3) + ch.slack + 0.3, hp=o.get("hp", 1),
                                         sweep=o.get("sweep", 0)))
                a["Enemies"] = es
            self.actions.append(a)
            if i + 1 < len(phases):
                r = self.action_base("Reload%d" % len(self.actions), "Reload")
                r["position"] = [r1(x + step / 2), 2]
                r.update({"stopMovingWhenPlayAction": False, "durationDone": True, "actionDuration": 0.8})
                self.actions.append(r)
        self.backstop(bx + 2.5)
        self.x = bx + 6

    # ---- the file -----------------------------------------------------------------------------
    def finish(self):
        shop = self.x + 3
        end = shop + 4
        maxcam = end + 4
        # Deep enough that a zoomed-out view never sees below the earth.
        self.grounds.insert(0, {"name": "Ground0", "tag": "Ground", "position": [r1((maxcam - 16) / 2 + 4), -10],
                                "size": [r1(maxcam + 40), 20]})
        level = {
            "levelIndex": self.index, "level": self.index + 1, "bGEffect": self.weather,
            "groundLook": self.groundLook, "isBoss": self.isBoss,
            "StartPosition": {"position": [0, 0]}, "MinCamPosition": {"position": [-3, 0]},
            "MaxCamPosition": {"position": [r1(maxcam), 0]},
            "Grounds": self.grounds, "ActionTriggers": self.actions, "CheckpointTriggers": self.checkpoints,
            "ShopPosition": {"position": [r1(shop), 2], "cameraTarget": [2, 1]},
            "EndPosition": {"position": [r1(end), 2]},
        }
        if self.boss:
            level["Boss"] = self.boss
        props = {}
        if self.tanks:
            props["Tanks"] = self.tanks
        if self.weights:
            props["Weights"] = self.weights
        if props:
            level["Props"] = props
        return level


# ---- recipes -------------------------------------------------------------------------------------
def F(dx, h=0, **o):
    """A foe dx ahead of the action point with his feet h above the ground."""
    if h > 0 and "balloon" not in o:
        o.setdefault("ledge", True)
    return (dx, h, o)


WEATHER = {1: "Rain", 2: "Snow", 3: "Moon", 4: "None", 5: "Rain"}
# Each chapter walks on its own ground: wet stone in the first rain, snow, moonlit sand, meadows under the
# day sky, the city's asphalt in the last storm.
GROUND = {1: "stone", 2: "snow", 3: "sand", 4: "grass", 5: "asphalt"}

# Per level: how many steps easier than its chapter's curve (each step: more slack, a slower sweep).
EASE = {}


def make(index):
    ch = index // 10
    L = Level(index, WEATHER[ch], GROUND[ch], boss=index % 10 == 9)
    k = index % 10
    rng = L.rng
    more = ch - 1  # extra enemies as the chapters go on

    def group(n, hostages=0, **kw):
        # n enemies spread over 2.4..6.5 ahead, some on ledges; hostages stand between them on the ground.
        xs = sorted(rng.sample([2.4, 3.2, 4.0, 4.8, 5.6], min(n, 5)))
        if hostages:
            xs = [2.4] + [5.6][: max(0, min(n, 2) - 1)]
        foes = []
        for i, x in enumerate(xs):
            h = 0
            if i == len(xs) - 1 and n >= 3:
                h = 2.8
                x = min(x, 5.0)
            foes.append(F(x, h))
        hs = []
        for j in range(hostages):
            # A hostage right behind a near enemy, where a low shot goes into the ground first.
            hs.append((foes[0][0] + 2.6 + 0.9 * j, 0))
        return foes, hs

    if L.isBoss:
        guards = [F(3.0), F(4.2, 2.8)] if ch < 3 else [F(2.6), F(3.6, sweep=8), F(4.6, 2.8)]
        L.stand(*group(2 + (ch > 2)))
        L.checkpoint()
        L.stand([F(3.2), F(5.0, 2.4, balloon=True)], up=True)
        L.reload()
        L.checkpoint()
        phases = [{"shots": 2}, {"shots": 2, "gun": 6}, {"shots": 3, "every": 0.5}]
        if ch >= 3:
            phases.append({"shots": 3, "every": 0.45, "gun": 8})
        if ch >= 5:
            phases.append({"shots": 3, "every": 0.4, "gun": 10, "speed": L.ch.sweep * 0.9})
        L.boss_fight(guards, phases, hp=5 + ch)
        return L.finish()

    # The first level of a chapter after the first teaches the chapter's toy alone.
    teach = {
        12: lambda: L.stand([F(3.6, sweep=12)], up=True),                       # an enemy whose gun sweeps
        13: lambda: L.stand([F(3.0), F(5.2)], windows=2, up=True),             # two windows, the second goes on
        14: lambda: L.stand([F(3.4), F(5.4)], feint=True, up=True),            # first swing without a line
        15: lambda: L.slide([F(4.5), F(6.2)], delay=True),                     # he aims, then slides
        16: lambda: L.stand([F(3.2), F(5.0)], look_back=True, up=False),       # a glance back, then the group
        17: lambda: L.stand([F(3.4), F(5.6, 2.8)], chained=True, up=True),     # reload pose, then aim
    }
    beats = []
    if index in teach:
        beats.append(teach[index])
    # Then the chapter's run: groups growing with the chapter, every toy in turn.
    toys = ["plain", "tank", "balloon", "weight", "hostage", "slide", "jump", "sweepers", "windows", "feint",
            "lookback", "chained", "ceiling"]
    start = (index * 3) % len(toys)
    picks = [toys[(start + i) % len(toys)] for i in range(3 + (ch >= 3) + (ch >= 5))]
    if all(p in ("hostage", "slide", "jump", "weight") for p in picks):
        # Somebody has to stand on the ground and shoot straight at a hero who does nothing.
        picks.append("plain")

    def beat(toy):
        n = 2 + (more + rng.randint(0, 1)) // 2
        if toy == "plain":
            L.stand(*group(n))
        elif toy == "tank":
            L.stand([F(3.8), F(4.6), F(5.4, fire=False)] if ch < 3 else [F(3.8), F(4.6), F(5.4)], tank=(4.6, 2.0))
        elif toy == "balloon":
            if ch >= 4:
                # Balloons over a hostage on the ground: shots go up and away from him.
                L.stand([F(4.0, 1.8, balloon=True), F(5.4, 2.4, balloon=True)], hostages=[(2.6, 0)], up=True)
            else:
                L.stand([F(3.0), F(4.8, 1.6, balloon=True), F(5.6, 2.2, balloon=True)][: 2 + (ch > 1)], up=True)
        elif toy == "weight":
            L.stand([F(3.6), F(5.2)], weight=3.6, up=False)
        elif toy == "hostage":
            # Hostages on the ground, their captors on ledges above them: only a rising shot is safe.
            L.stand([F(3.4, 2.8), F(5.2, 2.8)], hostages=[(2.2, 0)] + ([(4.3, 0)] if ch >= 3 else []), up=True)
        elif toy == "slide":
            L.slide([F(4.6), F(6.4)] + ([F(5.6, 2.8)] if ch > 2 else []), delay=ch % 2 == 0)
        elif toy == "jump":
            L.jump([F(5.5), F(7.0)] if ch < 4 else [F(5.0), F(6.0), F(7.2)])
        elif toy == "sweepers":
            L.stand([F(3.2, sweep=10), F(5.0, sweep=14)] + ([F(5.2, 2.8, sweep=8)] if ch > 2 else []))
        elif toy == "windows":
            L.stand(*group(n), windows=2, up=True)
        elif toy == "feint":
            L.stand(*group(n), feint=True, up=True)
        elif toy == "lookback":
            L.stand(*group(n), look_back=True)
        elif toy == "chained":
            L.stand(*group(n), chained=True, up=True)
        elif toy == "ceiling":
            # A rifleman on a ledge behind a parapet that no straight shot clears: only the steel roof above
            # brings a shot down on him, and he banks his own shot off it onto the hero. A plain one in front.
            roof, bx, by = 7.25, 5.4, 2.8
            L.ground("Parapet%d" % L.metals, "Ground", (L.x + bx - 0.95, by + 0.75), (0.3, 1.5))
            L.stand([F(3.0), F(bx, by, bank=roof)], ceiling=(4.75, roof + 0.25, 7.5), up=True,
                    speed=L.ch.sweep * 0.7)

    for toy in picks:
        beats.append(lambda toy=toy: beat(toy))
    # Checkpoints split the run; a reload comes every two groups, as one magazine holds eight.
    cps = {1, 3} if len(beats) <= 4 else {1, 3, 4}
    for i, b in enumerate(beats):
        if i in cps:
            L.checkpoint()
        if i in (2, 4):
            L.reload()
        b()
    while len(L.checkpoints) < 2:
        L.checkpoint()
    return L.finish()


def main():
    first = int(sys.argv[1]) if len(sys.argv) > 1 else 12
    last = int(sys.argv[2]) if len(sys.argv) > 2 else 59
    for i in range(first, last + 1):
        level = make(i)
        with open(os.path.join(OUT, "%03d.json" % i), "w") as f:
            json.dump(level, f, indent=2)
            f.write("\n")
        print("%03d.json: %d actions, %d checkpoints%s" % (i, len(level["ActionTriggers"]),
              len(level["CheckpointTriggers"]), ", boss" if level["isBoss"] else ""))


if __name__ == "__main__":
    main()
