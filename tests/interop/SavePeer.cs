// The .NET side of the save file: the classes a .NET program declares to read and write
// "GameData.bin" (as in docs/save-format.md), and a peer that writes records with known values
// and reads files back, checking every field.
//
//   mono SavePeer.exe write CASE FILE   serialise the record of CASE (full, fresh, odd, hostile) to FILE
//   mono SavePeer.exe read CASE FILE    deserialise FILE, print its fields, check them against CASE
//                                       and check that serialising it again gives the same bytes
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

// ---- the save file's classes ------------------------------------------------------------------

[Serializable]
public enum DailyMissionType { KillEnemy = 0, KillBoss = 1, PassLevel = 2, DestroyGas = 3, OnlineTime = 4, Headshot = 5 }

[Serializable]
public class SInt
{
    private int key;
    private int maskedValue;

    private static readonly Random keys = new Random();

    public SInt(int value)
    {
        do key = keys.Next(int.MinValue, int.MaxValue); while (key == 0);
        maskedValue = value ^ key;
    }
    public SInt(int value, int key) { this.key = key; maskedValue = value ^ key; }

    public static implicit operator int(SInt s) { return s.maskedValue ^ s.key; }
    public static implicit operator SInt(int value) { return new SInt(value); }
}

[Serializable]
public class DailyMission
{
    public DailyMissionType missionType;
    public int requireAmount;
    public int currentAmount;
    public bool wasCompleted;
    public bool wasReward;
    public SInt goldReward;
}

[Serializable]
public class GameData
{
    public string version;
    public long dateTicks;
    public long timeTicks;
    public bool musicOn;
    public bool sfxOn;
    public bool vibrationOn;
    public bool haveAds;
    public int interShowCount;
    public int gold;
    public int levelIndex;
    public int highestLevelIndex;
    public bool isRandomLevel;
    public List<int> gameResults;
    public int currentCheckPointIndex = -1;
    public bool isRate;
    public int rateValue;
    public float newSkinPercent;
    public bool isFirstRewardNewSkin;
    public long ticks_DailyMission;
    public long dateTicks_DailyMission;
    public long timeTicks_DailyMission;
    public bool wasRewardCompletedMissionGift;
    public List<DailyMission> dailyMissions;
    public int levelIndex_Ricolet;
    public int highestLevelIndex_Ricolet;
    public List<int> gameResults_Ricolet;
    public bool new_Ricolet;
}

// ---- the peer ---------------------------------------------------------------------------------

public static class SavePeer
{
    const long TicksPerDay = 864000000000L;

    static DailyMission Mission(DailyMissionType type, int require, int current, bool completed, bool reward, SInt gold)
    {
        return new DailyMission { missionType = type, requireAmount = require, currentAmount = current,
                                  wasCompleted = completed, wasReward = reward, goldReward = gold };
    }

    // Keep in step with Expected() in save_peer.cpp.
    static GameData Expected(string name)
    {
        var d = new GameData();
        switch (name)
        {
            case "full":
            {
                long start = 638412345678901234L;
                d.version = "2.7.1-\u03b2eta \u2713 \u65e5\u672c";
                d.dateTicks = 638400000000000000L - 638400000000000000L % TicksPerDay;
                d.timeTicks = 123456789012L;
                d.musicOn = false; d.sfxOn = true; d.vibrationOn = true; d.haveAds = false;
                d.interShowCount = 17; d.gold = 123456; d.levelIndex = 44; d.highestLevelIndex = 45;
                d.isRandomLevel = true;
                d.gameResults = new List<int>();
                for (int i = 0; i < 45; i++) d.gameResults.Add(i % 3 == 0 ? 0 : i * 1000 - 7);
                d.currentCheckPointIndex = -1;
                d.isRate = true; d.rateValue = 4; d.newSkinPercent = 0.7f; d.isFirstRewardNewSkin = false;
                d.ticks_DailyMission = start;
                d.dateTicks_DailyMission = start - start % TicksPerDay;
                d.timeTicks_DailyMission = start % TicksPerDay;
                d.wasRewardCompletedMissionGift = true;
                d.dailyMissions = new List<DailyMission>();
                d.dailyMissions.Add(Mission(DailyMissionType.KillBoss, 2, 3, true, true, new SInt(600, 0x1F2E3D4C)));
                d.dailyMissions.Add(Mission(DailyMissionType.OnlineTime, 30, 12, false, false, new SInt(450, -123456789)));
                d.dailyMissions.Add(Mission(DailyMissionType.Headshot, 25, 25, true, false, new SInt(500, 77)));
                d.dailyMissions.Add(Mission((DailyMissionType)42, -5, int.MaxValue, false, true, new SInt(-250, int.MinValue)));
                d.dailyMissions.Add(Mission(DailyMissionType.KillEnemy, 50, 0, false, false, new SInt(0, 1)));
                d.levelIndex_Ricolet = 7; d.highestLevelIndex_Ricolet = 9;
                d.gameResults_Ricolet = new List<int>();
                for (int i = 0; i < 130; i++) d.gameResults_Ricolet.Add(i < 9 ? 1 : 0);
                d.new_Ricolet = true;
                break;
            }
            case "fresh":
            {
                long now = 638500000000000000L + 98765432100L;
                d.version = "0.1.0";
                d.dateTicks = now - now % TicksPerDay; d.timeTicks = now % TicksPerDay;
                d.musicOn = true; d.sfxOn = true; d.vibrationOn = false; d.haveAds = true;
                d.gold = 500;
                d.gameResults = new List<int>();
                d.isFirstRewardNewSkin = true;
                d.gameResults_Ricolet = new List<int>();
                break;
            }
            case "odd":
            {
                // What another program may leave: no version, lists with spare room and history,
                // a missing reward, extreme numbers.
                d.version = null;
                d.dateTicks = long.MaxValue; d.timeTicks = long.MinValue;
                d.gold = int.MinValue; d.interShowCount = int.MaxValue;
                d.gameResults = null;
                d.currentCheckPointIndex = 3;
                d.newSkinPercent = float.NegativeInfinity;
                d.dailyMissions = new List<DailyMission>(300);
                d.dailyMissions.Add(Mission(DailyMissionType.DestroyGas, 10, 4, false, false, null));
                d.dailyMissions.Add(Mission(DailyMissionType.PassLevel, 15, 15, true, false, new SInt(750, 0x55AA55AA)));
                d.gameResults_Ricolet = new List<int>(1000);
                for (int i = 0; i < 5; i++) d.gameResults_Ricolet.Add(i);
                d.gameResults_Ricolet.RemoveAt(0);
                d.gameResults_Ricolet.Insert(2, -1);
                break;
            }
            case "hostile":
            case "repaired":
            {
                // A hand-edited save, and what our repair on load makes of it (a catalogue of 12).
                bool repaired = name == "repaired";
                d.version = "0.1.0";
                d.musicOn = true; d.sfxOn = true; d.haveAds = true;
                d.gold = repaired ? 0 : -40;
                d.levelIndex = repaired ? 3 : -1;
                d.highestLevelIndex = 3;
                d.gameResults = new List<int>();
                d.currentCheckPointIndex = -1;
                d.isFirstRewardNewSkin = true;
                d.dailyMissions = new List<DailyMission>();
                d.dailyMissions.Add(Mission(DailyMissionType.KillEnemy, 40, 12, false, false, new SInt(400, 5)));
                d.dailyMissions.Add(Mission(repaired ? DailyMissionType.KillBoss : (DailyMissionType)42,
                                            repaired ? 3 : 500, 1, false, false, new SInt(250, 9)));
                d.gameResults_Ricolet = new List<int>();
                break;
            }
            default:
                throw new ArgumentException("unknown case " + name);
        }
        return d;
    }

    static string Show(object v)
    {
        if (v == null) return "null";
        if (v is SInt) return ((int)(SInt)v).ToString();
        if (v is float) return ((float)v).ToString("R");
        if (v is string) return "\"" + v + "\"";
        if (v is IList)
        {
            var parts = new List<string>();
            foreach (var e in (IList)v) parts.Add(Show(e));
            return "[" + string.Join(", ", parts) + "]";
        }
        if (v is DailyMission)
        {
            var parts = new List<string>();
            foreach (var f in typeof(DailyMission).GetFields()) parts.Add(f.Name + "=" + Show(f.GetValue(v)));
            return "{" + string.Join(" ", parts) + "}";
        }
        return v.ToString();
    }

    static int Check(GameData actual, GameData expected)
    {
        int failures = 0;
        foreach (FieldInfo f in typeof(GameData).GetFields())
        {
            string a = Show(f.GetValue(actual)), e = Show(f.GetValue(expected));
            Console.WriteLine("{0} = {1}", f.Name, a);
            if (a != e)
            {
                Console.WriteLine("  MISMATCH: expected {0}", e);
                failures++;
            }
        }
        return failures;
    }

    static byte[] Serialize(GameData d)
    {
        var stream = new MemoryStream();
        new BinaryFormatter().Serialize(stream, d);
        return stream.ToArray();
    }

    public static int Main(string[] args)
    {
        if (args.Length != 3 || (args[0] != "write" && args[0] != "read"))
        {
            Console.Error.WriteLine("usage: SavePeer.exe write|read CASE FILE");
            return 2;
        }
        GameData expected = Expected(args[1]);
        if (args[0] == "write")
        {
            File.WriteAllBytes(args[2], Serialize(expected));
            return 0;
        }
        byte[] bytes = File.ReadAllBytes(args[2]);
        GameData actual;
        using (var stream = new MemoryStream(bytes))
            actual = (GameData)new BinaryFormatter().Deserialize(stream);
        int failures = Check(actual, expected);
        byte[] again = Serialize(actual);
        if (!((IStructuralEquatable)again).Equals(bytes, StructuralComparisons.StructuralEqualityComparer))
        {
            Console.WriteLine("MISMATCH: serialising the record again gives other bytes ({0} against {1})", again.Length, bytes.Length);
            failures++;
        }
        Console.WriteLine(failures == 0 ? "all fields match" : failures + " mismatches");
        return failures == 0 ? 0 : 1;
    }
}
