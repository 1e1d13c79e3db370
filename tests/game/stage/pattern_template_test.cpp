/*
 * Checks the way from a pattern's JSON document to a template that can be instantiated. The parser
 * knows a piece by its registered type, so the fixture registers a small builder and the tests
 * need none of the game's own pieces. A valid document is judged by the objects it builds in an
 * engine, and each invalid one by the start of its error text.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/stage/pattern_group.h"
#include "game/stage/pattern_template.h"

namespace {

using moonhop::PatternTemplateFromJson;
using nlohmann::json;

class PatternTemplates : public ::testing::Test {
protected:
    // Registration has to come before parsing, because a document that names an unregistered type
    // is refused.
    void SetUp() override {
        moonhop::PieceRegistry::Register("TestBlock", [](engine::GameObject& root, const json& e) {
            auto& piece = engine::GameObject::Create(e.value("name", "TestBlock"), &root);
            // x and y are read without a default, since the parser turns away a piece that lacks
            // either number. Name and rotation are optional and fall back to TestBlock and 0.
            piece.transform().SetLocalPosition({e["x"].get<float>(), e["y"].get<float>()});
            piece.transform().SetLocalRotation(e.value("rotation", 0.0f));
        });
    }
};

TEST_F(PatternTemplates, AValidDocumentBuildsItsGroupAndPieces) {
    json doc = json::parse(R"({"name":"Pattern_Hard_3","pool":"HARD","number":3,"pieces":[
        {"type":"TestBlock","x":-2.5,"y":4,"rotation":45,"name":"a"},
        {"type":"TestBlock","x":2,"y":9,"name":"b"}]})");
    std::string error;
    auto tmpl = PatternTemplateFromJson(doc, "pattern/hard/Pattern_Hard_3.json", &error);
    ASSERT_TRUE(tmpl) << error;
    // Created after the template, so parsing has to work without an engine.
    engine::Engine engine;
    auto& a = engine::Instantiate(*tmpl);
    auto& b = engine::Instantiate(*tmpl);
    EXPECT_EQ(a.Name(), "Pattern_Hard_3");
    auto* group = a.GetComponent<moonhop::PatternGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->_PatternData.patternType, moonhop::PatternType::HARD);
    EXPECT_EQ(group->_PatternData.patternTypeSubIdx, 3);
    ASSERT_EQ(a.ChildCount(), 2);
    EXPECT_FLOAT_EQ(a.Find("a")->transform().LocalPosition().x, -2.5f);
    EXPECT_FLOAT_EQ(a.Find("a")->transform().LocalRotation(), 45.0f);
    EXPECT_EQ(b.ChildCount(), 2) << "every copy is built whole";
}

TEST_F(PatternTemplates, ProblemsNameTheFileAndTheEntry) {
    struct Case {
        const char* doc;
        const char* error;
    };
    // Each document is valid JSON with one thing wrong, as json::parse would throw on broken
    // syntax before the parser under test ran. Pieces are counted from 0, so the second entry is
    // reported as piece 1.
    const Case cases[] = {
        {R"([1,2])", "f.json: not a JSON object"},
        {R"({"pool":"EASY","number":0,"pieces":[]})", "f.json: needs \"name\""},
        {R"({"name":"x","pool":"SILLY","number":0,"pieces":[]})", "f.json: \"pool\" must be"},
        {R"({"name":"x","pool":"EASY","number":-1,"pieces":[]})", "f.json: needs a whole \"number\""},
        {R"({"name":"x","pool":"EASY","number":0})", "f.json: needs a \"pieces\" list"},
        {R"({"name":"x","pool":"EASY","number":0,"pieces":[{"type":"TestBlock","x":0,"y":0},{"type":"Teleporter","x":0,"y":0}]})",
         "f.json: piece 1 has the unknown type \"Teleporter\""},
        {R"({"name":"x","pool":"EASY","number":0,"pieces":[{"type":"TestBlock","x":0}]})",
         "f.json: piece 0 (TestBlock) needs a number \"y\""},
        {R"({"name":"x","pool":"EASY","number":0,"pieces":[{"x":0,"y":0}]})", "f.json: piece 0 has no \"type\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PatternTemplateFromJson(json::parse(c.doc), "f.json", &error)) << c.doc;
        // rfind with position 0 matches only at the very start and gives npos otherwise, so this
        // is a prefix test and the rest of the message may change freely.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
