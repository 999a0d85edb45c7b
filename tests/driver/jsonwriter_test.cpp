// The driver's JSON writer: members in the order written, commas, and the
// string escapes of the driver's output (malformed UTF-8 bytes as \ufffd).
#include "jsonwriter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using vesk::keys::JsonWriter;

std::string Quoted(std::string_view text)
{
    std::string out;
    JsonWriter(out).String(text);
    return out;
}

TEST(JsonWriter, KeepsTheOrderMembersAreWrittenIn)
{
    std::string out;
    JsonWriter json(out);
    json.BeginObject().Key("b").String(std::string_view("x")).Key("a").BeginArray();
    json.String(std::string_view("1")).Bool(true).BeginObject().EndObject().EndArray();
    json.Key("c").BeginArray().EndArray().Key("d").Bool(false).EndObject();
    EXPECT_EQ(out, R"({"b":"x","a":["1",true,{}],"c":[],"d":false})");
}

TEST(JsonWriter, EscapesQuotesBackslashesAndControlCharacters)
{
    EXPECT_EQ(Quoted("a\"b\\c\nd\te\x01\x1f\x7f"), R"("a\"b\\c\nd\u0009e\u0001\u001f)" "\x7f\"");
}

TEST(JsonWriter, CopiesWellFormedUtf8)
{
    EXPECT_EQ(Quoted("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"");
    // A byte order mark and a U+FFFD of the text itself are characters.
    EXPECT_EQ(Quoted("\xEF\xBB\xBF" "1\xEF\xBF\xBD"), "\"\xEF\xBB\xBF" "1\xEF\xBF\xBD\"");
    std::string out;
    JsonWriter(out).String(QStringLiteral(u"\u00e9"));
    EXPECT_EQ(out, "\"\xC3\xA9\"");
}

TEST(JsonWriter, WritesEachMalformedByteAsReplacementCharacter)
{
    EXPECT_EQ(Quoted("\xFF"), R"("\ufffd")");
    EXPECT_EQ(Quoted("\xE2\x82" "A"), R"("\ufffd\ufffdA")");
    EXPECT_EQ(Quoted("\xC0\x80"), R"("\ufffd\ufffd")");               // overlong
    EXPECT_EQ(Quoted("\xED\xA0\x80"), R"("\ufffd\ufffd\ufffd")");     // a surrogate
    EXPECT_EQ(Quoted("\xF4\x90\x80\x80"), R"("\ufffd\ufffd\ufffd\ufffd")"); // above U+10FFFF
    EXPECT_EQ(Quoted("x\xC3\xA9\x80\xC3\xA9"), "\"x\xC3\xA9\\ufffd\xC3\xA9\"");
}

TEST(JsonWriter, ErrorLine)
{
    EXPECT_EQ(vesk::keys::ErrorJson("no 'x'"), R"({"error":"no 'x'"})");
}

} // namespace
