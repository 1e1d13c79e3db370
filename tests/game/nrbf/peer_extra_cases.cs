// More progress records for the .NET peer, compiled into it by the peer test. Each one
// exercises a layout the five shared files do not show.
using System.Collections.Generic;

namespace NrbfPeerTool
{
    public static partial class Cases
    {
        static List<TempSkinData> Skins(int count, int firstIdx)
        {
            var l = new List<TempSkinData>();
            for (int i = 0; i < count; i++) l.Add(Skin(firstIdx + i, "FrogSkin_" + (firstIdx + i), i % 3 == 0));
            return l;
        }

        static List<bool> Alternating(int count)
        {
            var l = new List<bool>();
            for (int i = 0; i < count; i++) l.Add(i % 2 == 0);
            return l;
        }

        static partial void AddExtraCases()
        {
            // Several coin lists that never had an Add share one empty array.
            Objects["x_empty_coin_lists"] = () =>
            {
                var d = Player(6, 10, 2);
                d.currSkinData = Skins(1, 0);
                d.currPatternData = new List<PatternData>();
                d.currPatternData.Add(Pattern(PatternType.EASY, 1, 0, false, Bools()));
                d.currPatternData.Add(Pattern(PatternType.NORMAL, 2, 1, true, Bools(true)));
                d.currPatternData.Add(Pattern(PatternType.HARD, 3, 2, false, Bools()));
                d.currPatternData.Add(Pattern(PatternType.FEVER, 4, 3, true, Bools()));
                return d;
            };
            // Capacities at and just past a growth step: 4 skins, 5 patterns, 16 and 17 coins.
            Objects["x_capacity_steps"] = () =>
            {
                var d = Player(50, 7, 7);
                d.currSkinData = Skins(4, 10);
                d.currPatternData = new List<PatternData>();
                for (int i = 0; i < 5; i++)
                    d.currPatternData.Add(Pattern(PatternType.START, i, i, i % 2 == 1, Alternating(i == 0 ? 16 : 17)));
                return d;
            };
            // A long run of spare slots (more than 255 nulls) and a shorter one.
            Objects["x_many_skins"] = () =>
            {
                var d = Player(300, 99999, 4321);
                d.currSkinData = Skins(600, 0);
                d.currPatternData = new List<PatternData>();
                d.currPatternData.Add(Pattern(PatternType.HARD, 9, 0, false, Alternating(130)));
                d.currSkinIdx = 599;
                return d;
            };
            // Names that need escaping, non-ASCII text, an empty name.
            Objects["x_text"] = () =>
            {
                var d = Player(3, 0, 0);
                d.currSkinData = new List<TempSkinData>();
                d.currSkinData.Add(Skin(0, S(""), false));
                d.currSkinData.Add(Skin(1, S("Frosch \"grün\" \\ é"), false));
                d.currSkinData.Add(Skin(2, S("\u0001\t\n\r\b\f\u001f\u007f end"), true));
                d.currSkinData.Add(Skin(3, S("カエル 青蛙 ضفدع मेंढक \U0001F438"), true));
                d.currSkinData.Add(Skin(4, S(new string('x', 200)), false));
                d.currPatternData = null;
                return d;
            };
            // Extreme numbers, an out-of-range pattern type and no skins at all.
            Objects["x_extremes"] = () =>
            {
                var d = Player(int.MaxValue, int.MinValue, -1);
                d.currSkinData = new List<TempSkinData>();
                d.currPatternData = new List<PatternData>();
                d.currPatternData.Add(Pattern(PatternType.NONE, int.MinValue, int.MaxValue, true, null));
                d.currPatternData.Add(Pattern((PatternType)99, -5, -6, false, Bools(false)));
                d.dailyRewardGrantedCount = int.MaxValue; d.dailyRewardLastTime = -1;
                d.rewardedAdWatchCount = int.MinValue; d.rewardedAdFirstWatchTime = int.MaxValue;
                d.currSkinIdx = -1;
                return d;
            };
        }
    }
}
