/*
 * Tests how the save record becomes JSON text, how that text is read back, and how SaveManager
 * keeps records in numbered slots. SaveManager::Init builds the record in SaveManager::m_data from
 * the SaveData statics, so a test sets those statics first. Save stores the record as text in the
 * settings store under "data" plus the slot number, and Load brings it back into m_data. The tests
 * look at both directions: exact text fragments on the way out, and accepted, defaulted or refused
 * values on the way in.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "tests/core/CoreFixture.h"

using namespace vornet;

using SaveRecord = CoreTest;

namespace {

using OrderedJson = nlohmann::ordered_json;

// The JSON type of a stored value, in the words of the form fixture.
std::string FormOf(const OrderedJson& v) {
    // Matches an object only when it has exactly these keys, in this order, each holding a float.
    // The size test comes first so that the iterator cannot run past the end. A coordinate written
    // as 0 and not 0.0 parses as an integer and does not match.
    auto coordinates = [&](std::initializer_list<const char*> keys) {
        if (!v.is_object() || v.size() != keys.size()) return false;
        auto it = v.begin();
        for (const char* k : keys) {
            if (it.key() != k || !it.value().is_number_float()) return false;
            ++it;
        }
        return true;
    };
    if (v.is_boolean()) return "bool";
    if (v.is_number_integer()) return "int";
    if (v.is_number_float()) return "double";
    if (v.is_string()) return "text";
    if (coordinates({"x", "y", "z"})) return "position";
    if (coordinates({"x", "y", "z", "w"})) return "rotation";
    // Entries are classified by recursion and must agree: 128 integers give "int[128]", and one
    // null among positions gives "mixed array". An empty array has no first entry to ask and falls
    // through to "unexpected array".
    if (v.is_array() && !v.empty()) {
        const std::string first = FormOf(v.front());
        for (const auto& e : v)
            if (FormOf(e) != first) return "mixed array";
        return first + "[" + std::to_string(v.size()) + "]";
    }
    return "unexpected " + std::string(v.type_name());
}

}  // namespace

// The stored text of a fresh record holds every key of the field list, in order, each with
// the JSON type of its field, as written out by hand in tests/core/data/record-form.txt. The
// reader and the writer share one field table, so only a form written down elsewhere catches
// a renamed, dropped or swapped key.
TEST_F(SaveRecord, StoredFormMatchesTheHandWrittenFieldList) {
    std::ifstream fixture(std::string(VORNET_TEST_DATA) + "/core/data/record-form.txt");
    ASSERT_TRUE(fixture);
    std::vector<std::string> want;
    // Blank lines and lines starting with # are skipped. Each other line must equal a key, a space
    // and its form, such as "FileVersion int".
    for (std::string line; std::getline(fixture, line);)
        if (!line.empty() && line[0] != '#') want.push_back(line);

    // Init is needed here: a default-constructed record holds null texts and positions, which
    // FormOf would report as "unexpected null".
    SaveManager::Init();
    ASSERT_TRUE(SaveManager::Save(1));
    const auto stored = GameStores::Settings().Get("data1");
    ASSERT_TRUE(stored);
    const OrderedJson record = OrderedJson::parse(*stored);
    std::vector<std::string> got;
    for (auto it = record.begin(); it != record.end(); ++it)
        got.push_back(it.key() + " " + FormOf(it.value()));
    EXPECT_EQ(got, want);
}

TEST_F(SaveRecord, InitRecordRoundTripsInEveryField) {
    SaveData::GameMode = 1;
    SaveData::HairNo_Female = 17;
    SaveData::HatNo_Male = 12;
    const auto mark = eng::log::LastSeq();
    SaveManager::Init();
    EXPECT_TRUE(eng::log::ContainsSince(mark, "Init SaveManager"));
    const VornetSaveData& d = *SaveManager::m_data;
    EXPECT_EQ(d.SaveDataTime, "2024/3/5  9:7");
    EXPECT_EQ(d.Female_HairNo, 17);
    EXPECT_EQ(d.Male_AccHeadNo, 12);
    EXPECT_EQ(d.Female_AccBodyNo, 21);
    EXPECT_TRUE(d.bStudentHomeFlag[127]);
    EXPECT_EQ(d.StudentWeapon[5], 1);
    // Rows repeat every 15 characters.
    EXPECT_EQ(d.StudentPos[17], SaveManager::DefaultStudentPos(2));
    // Compared as four raw numbers. The value is not of unit length, so normalising it on the way
    // into the record would change it.
    EXPECT_EQ(*d.StudentRot[18], QuaternionSim(0, -90, 0, 0));
    // The expected value is a float widened to double. 0.68f lies about 4e-7 lower, and the next
    // check keeps the two apart.
    EXPECT_EQ(d.StudentPos[0]->y, double(0.6800004f));
    EXPECT_NE(float(d.StudentPos[0]->y), 0.68f);

    const std::string json = d.ToJson();
    // The only white space is inside the time text.
    std::string outsideTexts = json;
    // The time text is 13 characters long: 8 for the date, 2 spaces and 3 for the time. If it were
    // not found, erase would throw on npos and the test would fail.
    outsideTexts.erase(outsideTexts.find("2024/3/5  9:7"), 13);
    EXPECT_EQ(outsideTexts.find_first_of(" \n\t"), std::string::npos);
    EXPECT_TRUE(json.starts_with(
        R"({"FileVersion":1,"MaleName":"Yamamoto","FemaleName":"Yamada","SaveDataTime":"2024/3/5  9:7","bFemale":true,"bSaveData":false,"FileNo":0,)"))
        << json.substr(0, 200);
    // Whole coordinates keep their ".0", so they parse as floats again. The height 1.4 went
    // through a float before it became a double, hence 1.399999976158142.
    EXPECT_NE(
        json.find(
            R"("Position":{"x":-42.0,"y":1.399999976158142,"z":46.0},"Rotation":{"x":0.0,"y":180.0,"z":0.0,"w":0.0},)"),
        std::string::npos);
    std::string error;
    auto back = VornetSaveData::FromJson(json, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, d);
    EXPECT_EQ(back->Position->z, 46.0);
}

TEST_F(SaveRecord, BareRecordWritesNullsAndTextsEscapeEverythingOutsideAscii) {
    VornetSaveData bare;
    const std::string json = bare.ToJson();
    EXPECT_TRUE(json.starts_with(
        R"({"FileVersion":0,"MaleName":null,"FemaleName":null,"SaveDataTime":null,)"));
    EXPECT_NE(json.find(R"("Position":null,"Rotation":null,)"), std::string::npos);
    EXPECT_NE(json.find(R"("StudentPos":[null,null,)"), std::string::npos);

    VornetSaveData r;
    r.FemaleName = "山田花子";
    // Covers a quote, a backslash, a newline, control characters, a two-byte letter and an emoji
    // beyond 16 bits. The emoji U+1F600 needs a surrogate pair: subtracting 0x10000 leaves 0xF600,
    // whose upper ten bits give d83d and lower ten bits de00.
    r.MaleName = "a\"b\\c\n\x01\x7f é 😀";
    const std::string text = r.ToJson();
    EXPECT_NE(text.find(R"("FemaleName":"\u5c71\u7530\u82b1\u5b50")"), std::string::npos);
    EXPECT_NE(text.find(R"("MaleName":"a\"b\\c\n\u0001\u007f \u00e9 \ud83d\ude00")"),
              std::string::npos);
    // Taken as unsigned, a raw UTF-8 byte is 128 or more and fails the upper bound.
    for (unsigned char c : text)
        EXPECT_TRUE(c >= 32 && c <= 126);
    std::string error;
    auto back = VornetSaveData::FromJson(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->FemaleName, "山田花子");
    EXPECT_EQ(back->MaleName, r.MaleName);
}

TEST_F(SaveRecord, ReaderStartsFromTheConstructorAndSkipsUnknownKeys) {
    std::string error;
    auto r = VornetSaveData::FromJson(
        R"({"Money":500,"Extra":{"deep":[1,2]},"MaleName":"Ken","StudentWeapon":[7,8],
            "bKill":[true],"StudentPos":[{"x":1,"y":2.5},null],"Position":{"z":-3}})",
        error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->Money, 500);
    EXPECT_EQ(r->MaleName, "Ken");
    EXPECT_FALSE(r->FemaleName);
    // 0 is the constructor's value; a record made by Init has 1 here.
    EXPECT_EQ(r->FileVersion, 0);
    EXPECT_EQ(r->StudentWeapon[0], 7);
    EXPECT_EQ(r->StudentWeapon[1], 8);
    EXPECT_EQ(r->StudentWeapon[2], 0);  // short arrays: the rest keep constructor values
    EXPECT_TRUE(r->bKill[0]);
    // Integers are accepted as coordinates, and an axis that is left out becomes 0.
    EXPECT_EQ(r->StudentPos[0], Vector3Sim(1, 2.5, 0));
    EXPECT_FALSE(r->StudentPos[1]);
    EXPECT_EQ(r->Position, Vector3Sim(0, 0, -3));

    // Longer arrays are read up to their 128 entries.
    std::string longArray = R"({"Inventory":[)";
    // Each value equals its index, so finding 127 in the last entry shows that nothing shifted and
    // that the 172 values after it were dropped.
    for (int i = 0; i < 300; ++i)
        longArray += (i ? "," : "") + std::to_string(i);
    longArray += "]}";
    r = VornetSaveData::FromJson(longArray, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->Inventory[127], 127);
}

TEST_F(SaveRecord, BadTextsAreRefusedWithAReason) {
    // Deep enough that a parser recursing without a limit could exhaust the stack; the reader has
    // to return an error instead.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The integer limits are tried one step outside the 32-bit range, and 1e999 is more than a
    // double can hold. The last text has a complete record before its NUL byte, so a reader that
    // stopped there would accept it.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"Money\":"},
        {"not an object", "[1,2,3]"},
        {"text for an int", R"({"Money":"lots"})"},
        {"float for an int", R"({"Money":1.5})"},
        {"int too big", R"({"Money":2147483648})"},
        {"int too small", R"({"Money":-2147483649})"},
        {"number for a bool", R"({"bFemale":1})"},
        {"number for a text", R"({"MaleName":3})"},
        {"array entry of the wrong type", R"({"bKill":[true,"no"]})"},
        {"object for an array", R"({"StudentWeapon":{"0":1}})"},
        {"text for a coordinate", R"({"Position":{"x":"far"}})"},
        {"coordinate out of range", R"({"Position":{"x":1e999}})"},
        {"nested without end", deep},
        {"garbage after a NUL byte", std::string(R"({"Money":5})") + '\0' + "garbage"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(VornetSaveData::FromJson(c.text, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST_F(SaveRecord, SlotsAreSeparateKeysAndLoadKeepsTheRecordOnFailure) {
    SaveManager::Init();
    SaveManager::m_data->FemaleName = "佐藤";
    ASSERT_TRUE(SaveManager::Save(0));
    // A second Init replaces the record, so slot 3 starts from fresh values and not from those
    // given to slot 0.
    SaveManager::Init();
    SaveManager::m_data->FemaleName = "铃木";
    const auto mark = eng::log::LastSeq();
    ASSERT_TRUE(SaveManager::Save(3));
    EXPECT_TRUE(eng::log::ContainsSince(mark, "数据:data3:{\"FileVersion\":1,"));
    // Slot 0 was stored before this change, so it must still give 10000 while slot 3 gives 1.
    SaveManager::m_data->Money = 1;
    ASSERT_TRUE(SaveManager::OnGameSave());  // FileNo is 3 now

    auto settings = GameStores::Settings();
    EXPECT_NE(settings.Get("data0")->find("\\u4f50\\u85e4"), std::string::npos);
    ASSERT_TRUE(SaveManager::Load(0));
    EXPECT_EQ(SaveManager::m_data->FemaleName, "佐藤");
    EXPECT_EQ(SaveManager::m_data->Money, 10000);
    ASSERT_TRUE(SaveManager::Load(3));
    EXPECT_EQ(SaveManager::m_data->FileNo, 3);
    EXPECT_EQ(SaveManager::m_data->Money, 1);

    // A damaged slot and a missing slot leave the current record as it was.
    settings.Set("data5", R"({"Money":"broken"})");
    // A full copy, compared after three failed loads: a bad value, a slot that was not written and
    // a negative slot number. Filling m_data while still parsing could leave it half changed.
    const VornetSaveData before = *SaveManager::m_data;
    const auto mark2 = eng::log::LastSeq();
    EXPECT_FALSE(SaveManager::Load(5));
    EXPECT_TRUE(eng::log::ContainsSince(mark2, "slot 5"));
    EXPECT_FALSE(SaveManager::Load(7));
    EXPECT_FALSE(SaveManager::Load(-1));
    EXPECT_EQ(*SaveManager::m_data, before);

    EXPECT_TRUE(SaveManager::IsGameFile(3));
    EXPECT_TRUE(SaveManager::RemoveGameFile(3));
    EXPECT_FALSE(SaveManager::IsGameFile(3));
    EXPECT_TRUE(SaveManager::IsGameFile(0));
}
