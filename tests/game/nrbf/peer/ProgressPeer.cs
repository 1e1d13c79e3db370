// The other side of the progress file: the class library's own binary formatter, driven from
// canonical JSON so every case lives as data beside the tests.
//
//   mono Moonhop.exe write <record.json> <out.save>   build the record as the game does (new
//                                                      lists, one Add per element), serialize it
//   mono Moonhop.exe read <file.save>                  deserialize; canonical JSON on stdout,
//                                                      "library: <name>" per record library on
//                                                      stderr; on failure "<type>: <message>"
//                                                      on stderr and exit 1
//
// The assembly name and version are those the stream records for the classes below, so the
// build names the output Moonhop.exe (or another name for an older build of the game).
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum PatternType : int { NONE = -1, EASY = 0, NORMAL = 1, HARD = 2, FEVER = 3, START = 4 }

[Serializable]
public class TempSkinData
{
    public int skinIdx;
    public string skinName;
    public bool hasCustomTrail;
}

[Serializable]
public class PatternData
{
    public PatternType patternType;
    public int patternTypeSubIdx;
    public int patternLayoutIdx;
    public bool isInversed;
    public List<bool> coinsAcquired;
}

[Serializable]
public class PlayerData
{
    public int currStage;
    public int currCoin;
    public int currJewel;
    public List<TempSkinData> currSkinData;
    public List<PatternData> currPatternData;
    public int dailyRewardGrantedCount;
    public int dailyRewardLastTime;
    public int rewardedAdWatchCount;
    public int rewardedAdFirstWatchTime;
    public int currSkinIdx;
}

namespace MoonhopPeer
{
    // Binds the record classes by name from whichever library the stream names, and nothing else.
    sealed class RecordBinder : SerializationBinder
    {
        public readonly List<string> Libraries = new List<string>();
        const string ListOf = "System.Collections.Generic.List`1[[";

        void Note(string library)
        {
            if (library == null) return;
            library = library.Trim();
            if (library.StartsWith("mscorlib", StringComparison.Ordinal) || Libraries.Contains(library)) return;
            Libraries.Add(library);
        }

        public override Type BindToType(string assemblyName, string typeName)
        {
            Type record = typeName == "PlayerData" ? typeof(PlayerData)
                        : typeName == "TempSkinData" ? typeof(TempSkinData)
                        : typeName == "PatternData" ? typeof(PatternData)
                        : typeName == "PatternType" ? typeof(PatternType) : null;
            if (record != null) { Note(assemblyName); return record; }
            if (typeName.StartsWith(ListOf, StringComparison.Ordinal) && typeName.EndsWith("]]", StringComparison.Ordinal))
            {
                string element = typeName.Substring(ListOf.Length, typeName.Length - ListOf.Length - 2);
                int comma = element.IndexOf(',');
                string elementType = comma < 0 ? element : element.Substring(0, comma);
                string elementLibrary = comma < 0 ? null : element.Substring(comma + 1);
                if (elementType == "System.Boolean") return typeof(List<bool>);
                if (elementType == "TempSkinData") { Note(elementLibrary); return typeof(List<TempSkinData>); }
                if (elementType == "PatternData") { Note(elementLibrary); return typeof(List<PatternData>); }
            }
            throw new SerializationException("class not allowed in progress data: '" + typeName + "' from '" + assemblyName + "'");
        }
    }

    // A reader for the one JSON shape the records take: objects, arrays, strings, integers,
    // booleans and null. Object fields come back in file order.
    sealed class JsonReader
    {
        readonly string text;
        int at;

        public JsonReader(string text) { this.text = text; }

        public object Document()
        {
            object value = Value();
            Space();
            if (at != text.Length) throw Fail("text after the record");
            return value;
        }

        Exception Fail(string what) { return new FormatException(what + " at character " + at); }

        void Space() { while (at < text.Length && char.IsWhiteSpace(text[at])) at++; }

        void Expect(char c)
        {
            Space();
            if (at >= text.Length || text[at] != c) throw Fail("expected '" + c + "'");
            at++;
        }

        bool Take(char c)
        {
            Space();
            if (at < text.Length && text[at] == c) { at++; return true; }
            return false;
        }

        bool Word(string word)
        {
            if (string.CompareOrdinal(text, at, word, 0, word.Length) != 0) return false;
            at += word.Length;
            return true;
        }

        object Value()
        {
            Space();
            if (at >= text.Length) throw Fail("the text ends early");
            char c = text[at];
            if (c == '{') return Object();
            if (c == '[') return Array();
            if (c == '"') return String();
            if (Word("null")) return null;
            if (Word("true")) return true;
            if (Word("false")) return false;
            return Integer();
        }

        Dictionary<string, object> Object()
        {
            var fields = new Dictionary<string, object>(StringComparer.Ordinal);
            Expect('{');
            if (Take('}')) return fields;
            do
            {
                Space();
                string name = String();
                Expect(':');
                fields[name] = Value();
            } while (Take(','));
            Expect('}');
            return fields;
        }

        List<object> Array()
        {
            var items = new List<object>();
            Expect('[');
            if (Take(']')) return items;
            do items.Add(Value()); while (Take(','));
            Expect(']');
            return items;
        }

        string String()
        {
            if (at >= text.Length || text[at] != '"') throw Fail("expected a string");
            at++;
            var sb = new StringBuilder();
            while (true)
            {
                if (at >= text.Length) throw Fail("unterminated string");
                char c = text[at++];
                if (c == '"') return sb.ToString();
                if (c != '\\') { sb.Append(c); continue; }
                char e = text[at++];
                switch (e)
                {
                    case '"': case '\\': case '/': sb.Append(e); break;
                    case 'b': sb.Append('\b'); break;
                    case 'f': sb.Append('\f'); break;
                    case 'n': sb.Append('\n'); break;
                    case 'r': sb.Append('\r'); break;
                    case 't': sb.Append('\t'); break;
                    case 'u': sb.Append((char)int.Parse(text.Substring(at, 4), NumberStyles.HexNumber)); at += 4; break;
                    default: throw Fail("unknown escape");
                }
            }
        }

        int Integer()
        {
            int start = at;
            if (at < text.Length && text[at] == '-') at++;
            while (at < text.Length && char.IsDigit(text[at])) at++;
            int value;
            if (!int.TryParse(text.Substring(start, at - start), NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out value))
                throw Fail("expected a 32-bit integer");
            return value;
        }
    }

    // Canonical JSON: no whitespace, fields in declaration order, lists as their Count elements,
    // only '"', '\' and U+0000..U+001F escaped, everything else raw UTF-8.
    static class CanonicalJson
    {
        static void Text(StringBuilder sb, string s)
        {
            if (s == null) { sb.Append("null"); return; }
            sb.Append('"');
            foreach (char c in s)
            {
                if (c == '"' || c == '\\') sb.Append('\\').Append(c);
                else if (c == '\b') sb.Append("\\b");
                else if (c == '\f') sb.Append("\\f");
                else if (c == '\n') sb.Append("\\n");
                else if (c == '\r') sb.Append("\\r");
                else if (c == '\t') sb.Append("\\t");
                else if (c < 0x20) sb.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
                else sb.Append(c);
            }
            sb.Append('"');
        }

        static void Field(StringBuilder sb, string name, int value, bool first = false)
        {
            sb.Append(first ? "{\"" : ",\"").Append(name).Append("\":").Append(value.ToString(CultureInfo.InvariantCulture));
        }

        static void Field(StringBuilder sb, string name, bool value)
        {
            sb.Append(",\"").Append(name).Append("\":").Append(value ? "true" : "false");
        }

        static void List<T>(StringBuilder sb, List<T> items, Action<StringBuilder, T> item)
        {
            if (items == null) { sb.Append("null"); return; }
            sb.Append('[');
            for (int i = 0; i < items.Count; i++)
            {
                if (i > 0) sb.Append(',');
                if (items[i] == null) sb.Append("null"); else item(sb, items[i]);
            }
            sb.Append(']');
        }

        static void Skin(StringBuilder sb, TempSkinData s)
        {
            Field(sb, "skinIdx", s.skinIdx, true);
            sb.Append(",\"skinName\":");
            Text(sb, s.skinName);
            Field(sb, "hasCustomTrail", s.hasCustomTrail);
            sb.Append('}');
        }

        static void Pattern(StringBuilder sb, PatternData p)
        {
            Field(sb, "patternType", (int)p.patternType, true);
            Field(sb, "patternTypeSubIdx", p.patternTypeSubIdx);
            Field(sb, "patternLayoutIdx", p.patternLayoutIdx);
            Field(sb, "isInversed", p.isInversed);
            sb.Append(",\"coinsAcquired\":");
            List(sb, p.coinsAcquired, (b, v) => b.Append(v ? "true" : "false"));
            sb.Append('}');
        }

        public static string Of(PlayerData d)
        {
            var sb = new StringBuilder();
            Field(sb, "currStage", d.currStage, true);
            Field(sb, "currCoin", d.currCoin);
            Field(sb, "currJewel", d.currJewel);
            sb.Append(",\"currSkinData\":");
            List(sb, d.currSkinData, Skin);
            sb.Append(",\"currPatternData\":");
            List(sb, d.currPatternData, Pattern);
            Field(sb, "dailyRewardGrantedCount", d.dailyRewardGrantedCount);
            Field(sb, "dailyRewardLastTime", d.dailyRewardLastTime);
            Field(sb, "rewardedAdWatchCount", d.rewardedAdWatchCount);
            Field(sb, "rewardedAdFirstWatchTime", d.rewardedAdFirstWatchTime);
            Field(sb, "currSkinIdx", d.currSkinIdx);
            return sb.Append("}\n").ToString();
        }
    }

    // The record from its JSON, built the way the game builds it: a new list and one Add per
    // element, so list capacities and versions are the ones the game's files show.
    static class Record
    {
        static List<T> ListOf<T>(object json, Func<Dictionary<string, object>, T> item) where T : class
        {
            if (json == null) return null;
            var list = new List<T>();
            foreach (object element in (List<object>)json) list.Add(element == null ? null : item((Dictionary<string, object>)element));
            return list;
        }

        static TempSkinData Skin(Dictionary<string, object> f)
        {
            var s = new TempSkinData();
            s.skinIdx = (int)f["skinIdx"];
            s.skinName = (string)f["skinName"];
            s.hasCustomTrail = (bool)f["hasCustomTrail"];
            return s;
        }

        static PatternData Pattern(Dictionary<string, object> f)
        {
            var p = new PatternData();
            p.patternType = (PatternType)(int)f["patternType"];
            p.patternTypeSubIdx = (int)f["patternTypeSubIdx"];
            p.patternLayoutIdx = (int)f["patternLayoutIdx"];
            p.isInversed = (bool)f["isInversed"];
            if (f["coinsAcquired"] != null)
            {
                p.coinsAcquired = new List<bool>();
                foreach (object coin in (List<object>)f["coinsAcquired"]) p.coinsAcquired.Add((bool)coin);
            }
            return p;
        }

        public static PlayerData FromJson(string text)
        {
            var f = (Dictionary<string, object>)new JsonReader(text).Document();
            var d = new PlayerData();
            d.currStage = (int)f["currStage"];
            d.currCoin = (int)f["currCoin"];
            d.currJewel = (int)f["currJewel"];
            d.currSkinData = ListOf(f["currSkinData"], Skin);
            d.currPatternData = ListOf(f["currPatternData"], Pattern);
            d.dailyRewardGrantedCount = (int)f["dailyRewardGrantedCount"];
            d.dailyRewardLastTime = (int)f["dailyRewardLastTime"];
            d.rewardedAdWatchCount = (int)f["rewardedAdWatchCount"];
            d.rewardedAdFirstWatchTime = (int)f["rewardedAdFirstWatchTime"];
            d.currSkinIdx = (int)f["currSkinIdx"];
            return d;
        }
    }

    static class Program
    {
        static readonly UTF8Encoding Utf8 = new UTF8Encoding(false);

        static int Write(string jsonPath, string outPath)
        {
            PlayerData record = Record.FromJson(File.ReadAllText(jsonPath, Utf8));
            using (var bytes = new MemoryStream())
            {
                new BinaryFormatter().Serialize(bytes, record);
                File.WriteAllBytes(outPath, bytes.ToArray());
            }
            return 0;
        }

        static int Read(string path)
        {
            var binder = new RecordBinder();
            var formatter = new BinaryFormatter();
            formatter.Binder = binder;
            object root;
            using (var file = File.OpenRead(path)) root = formatter.Deserialize(file);
            var record = root as PlayerData;
            if (record == null)
                throw new SerializationException("the root object is " + (root == null ? "null" : root.GetType().FullName) + ", not PlayerData");
            foreach (string library in binder.Libraries) Console.Error.WriteLine("library: " + library);
            byte[] json = Utf8.GetBytes(CanonicalJson.Of(record));
            using (var stdout = Console.OpenStandardOutput()) stdout.Write(json, 0, json.Length);
            return 0;
        }

        public static int Main(string[] args)
        {
            try
            {
                if (args.Length == 3 && args[0] == "write") return Write(args[1], args[2]);
                if (args.Length == 2 && args[0] == "read") return Read(args[1]);
            }
            catch (Exception e)
            {
                Console.Error.WriteLine(e.GetType().FullName + ": " + e.Message);
                return 1;
            }
            Console.Error.WriteLine("usage: mono Moonhop.exe write <record.json> <out.save> | read <file.save>");
            return 2;
        }
    }
}
