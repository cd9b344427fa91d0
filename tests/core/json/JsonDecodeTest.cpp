/*
 * Tests the JSON reader that builds typed structs. decode<T> parses the bytes and calls T::decode
 * with a Reader, which reads each key as required, optional, list, or by the field's own type. A
 * failure anywhere makes decode return no value and fills DecodeError with a reason and a path
 * such as items[0].id. The table shows which JSON values each C++ type accepts. The last tests
 * cover read(), top-level arrays and optional array elements.
 */
#include "core/json/JsonDecode.h"

#include <gtest/gtest.h>

namespace {

struct Inner {
    std::optional<int> id;
    std::optional<QString> name;
    // Both fields are optional, so an element with only an id decodes with name empty.
    static Inner decode(lumo::json::Reader &r) { return {r.optional<int>("id"), r.optional<QString>("name")}; }
};

struct Outer {
    QString kind;
    std::optional<qint64> total;
    std::optional<bool> flag;
    std::optional<double> rate;
    std::optional<std::vector<Inner>> items;
    std::vector<QString> tags;
    std::optional<Inner> single;
    // Fields are read in declaration order into an aggregate, and kind is the only required key.
    // list gives tags as a plain vector, and the table shows it accepts null.
    static Outer decode(lumo::json::Reader &r)
    {
        return {r.required<QString>("kind"), r.optional<qint64>("total"), r.optional<bool>("flag"),
                r.optional<double>("rate"), r.optional<std::vector<Inner>>("items"), r.list<QString>("tags"),
                r.optional<Inner>("single")};
    }
};

struct Case {
    const char *name;
    const char *json;
    bool ok;
    // The expected DecodeError path when ok is false. It is an empty string when the failure is in
    // the text itself or at the top level.
    const char *errorPath;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class JsonDecodeCases : public ::testing::TestWithParam<Case> {};

TEST_P(JsonDecodeCases, AcceptsOrRejectsWithPath)
{
    const Case c = GetParam();
    lumo::json::DecodeError error;
    const auto out = lumo::json::decode<Outer>(QByteArray(c.json), &error);
    EXPECT_EQ(out.has_value(), c.ok) << error.toString().toStdString();
    // Paths are compared only for failing cases; on success the error is not checked.
    if (!c.ok) {
        EXPECT_EQ(error.path.toStdString(), c.errorPath) << error.reason.toStdString();
    }
}

// Integers are range-checked against the target type. 3000000000 fails for int but fits qint64,
// and 2.0 counts as the whole number 2. 2^63 and 1e300 are rejected rather than wrapped or
// clamped. Null counts as absent for an optional field but fails as an array element.
INSTANTIATE_TEST_SUITE_P(
    Rules, JsonDecodeCases,
    ::testing::Values(
        Case{"minimal", R"({"kind":"a"})", true, ""},
        Case{"nullsAreAbsent", R"({"kind":"a","total":null,"items":null,"tags":null,"single":null})", true, ""},
        Case{"unknownKeysIgnored", R"({"kind":"a","extra":[1,{"x":2}]})", true, ""},
        Case{"missingRequired", R"({"total":1})", false, "kind"},
        Case{"nullRequired", R"({"kind":null})", false, "kind"},
        Case{"wrongTypeString", R"({"kind":5})", false, "kind"},
        Case{"numberAsText", R"({"kind":"a","total":"5"})", false, "total"},
        Case{"fraction", R"({"kind":"a","items":[{"id":1.5}]})", false, "items[0].id"},
        Case{"intOverflow", R"({"kind":"a","items":[{"id":3000000000}]})", false, "items[0].id"},
        Case{"int64Fits", R"({"kind":"a","total":3000000000})", true, ""},
        Case{"hugeNumber", R"({"kind":"a","total":1e300})", false, "total"},
        Case{"int64Max", R"({"kind":"a","total":9223372036854775807})", true, ""},
        Case{"int64Min", R"({"kind":"a","total":-9223372036854775808})", true, ""},
        Case{"twoPow63DoesNotWrap", R"({"kind":"a","total":9223372036854775808})", false, "total"},
        Case{"belowInt64", R"({"kind":"a","total":-9223372036854777856})", false, "total"},
        Case{"wholeWrittenWithFraction", R"({"kind":"a","total":2.0})", true, ""},
        Case{"negativeFraction", R"({"kind":"a","total":-0.5})", false, "total"},
        Case{"intBelowRange", R"({"kind":"a","items":[{"id":-2147483649}]})", false, "items[0].id"},
        Case{"boolFromNumber", R"({"kind":"a","flag":1})", false, "flag"},
        Case{"nullInArray", R"({"kind":"a","items":[{"id":1},null]})", false, "items[1]"},
        Case{"nullInTextArray", R"({"kind":"a","tags":["x",null]})", false, "tags[1]"},
        Case{"arrayExpected", R"({"kind":"a","items":{"id":1}})", false, "items"},
        Case{"objectExpected", R"({"kind":"a","single":[1]})", false, "single"},
        Case{"nestedWrongType", R"({"kind":"a","single":{"name":false}})", false, "single.name"},
        Case{"topLevelArray", R"([{"kind":"a"}])", false, ""},
        Case{"notJson", "<html>", false, ""},
        Case{"empty", "", false, ""},
        Case{"cutOff", R"({"kind":"a","items":[{"id":1)", false, ""}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(JsonDecode, ReadsValuesAndKeepsOrder)
{
    const auto out = lumo::json::decode<Outer>(
        R"({"kind":"k","total":-7,"flag":true,"rate":7.5,"items":[{"id":1,"name":"أ"},{"id":2}],"tags":["x","y"]})");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->kind, "k");
    EXPECT_EQ(out->total, -7);
    EXPECT_EQ(out->flag, true);
    EXPECT_EQ(out->rate, 7.5);
    ASSERT_TRUE(out->items);
    ASSERT_EQ(out->items->size(), 2u);
    EXPECT_EQ((*out->items)[0].name, QStringLiteral("أ"));
    // A key missing inside an array element becomes nullopt, not an error.
    EXPECT_FALSE((*out->items)[1].name);
    EXPECT_EQ(out->tags, (std::vector<QString>{"x", "y"}));
    EXPECT_FALSE(out->single);
}

struct FieldByField {
    std::optional<int> id;
    std::optional<std::vector<QString>> tags;
    qint64 count = 0;
    static FieldByField decode(lumo::json::Reader &r)
    {
        FieldByField out;
        // read picks required or optional from the field's type. std::optional members may be
        // missing or null, while count, a plain qint64, must be present.
        r.read(out.id, "id");
        r.read(out.tags, "tags");
        r.read(out.count, "count");
        return out;
    }
};

TEST(JsonDecode, ReadFillsFieldsByTheirOwnType)
{
    const auto full = lumo::json::decode<FieldByField>(R"({"id":3,"tags":[],"count":9})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->id, 3);
    ASSERT_TRUE(full->tags);
    EXPECT_TRUE(full->tags->empty());
    EXPECT_EQ(full->count, 9);

    const auto sparse = lumo::json::decode<FieldByField>(R"({"id":null,"count":0})");
    ASSERT_TRUE(sparse);
    EXPECT_FALSE(sparse->id);
    EXPECT_FALSE(sparse->tags);

    lumo::json::DecodeError error;
    EXPECT_FALSE(lumo::json::decode<FieldByField>(R"({"id":3})", &error)) << "a non-optional field is required";
    EXPECT_EQ(error.path, QStringLiteral("count"));
    // The same DecodeError is reused, and the later failure overwrites its path: here it is the
    // tags string where an array is expected.
    EXPECT_FALSE(lumo::json::decode<FieldByField>(R"({"count":1,"tags":"x"})", &error));
    EXPECT_EQ(error.path, QStringLiteral("tags"));
}

TEST(JsonDecode, ArraysAtTheTopAndOptionalElements)
{
    EXPECT_EQ(lumo::json::decode<std::vector<QString>>(R"(["a","b"])"), (std::vector<QString>{"a", "b"}));
    EXPECT_FALSE(lumo::json::decode<std::vector<QString>>(R"({"a":1})"));
    // Null elements are accepted when the element type is optional and keep their position, so the
    // vector has size 3.
    const auto withNull = lumo::json::decode<std::vector<std::optional<int>>>("[1,null,3]");
    ASSERT_TRUE(withNull);
    EXPECT_EQ(withNull->size(), 3u);
    EXPECT_FALSE((*withNull)[1]);
}

} // namespace
