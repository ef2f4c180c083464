/*
 * Checks that splitting a JSON array into elements, or an object into members, hands back each
 * value as its exact source text, and that malformed input throws JsonSyntaxError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/results/json_spans.h"

namespace kestrel::results {
namespace {

// Copies the views into strings so that they compare directly with the expected lists.
std::vector<std::string> Texts(const std::vector<std::string_view>& views) {
  return {views.begin(), views.end()};
}

TEST(JsonSpans, ElementsKeepTheirTextExactly) {
  const struct {
    const char* json;
    std::vector<std::string> expected;
  } cases[] = {
      {"[]", {}},
      {" [ ] ", {}},
      {"[-0,1e-05,3]", {"-0", "1e-05", "3"}},
      {"[\"a,b]\",null,true]", {"\"a,b]\"", "null", "true"}},
      // An escaped quote does not end a string, nor do brackets inside it.
      {"[\"say \\\"]\\\"\",{\"k\":[1,{\"x\":\"}\"}]}]", {"\"say \\\"]\\\"\"", "{\"k\":[1,{\"x\":\"}\"}]}"}},
      {"[\n{\"a\":1},\n{\"a\":2}\n]", {"{\"a\":1}", "{\"a\":2}"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Texts(Elements(c.json)), c.expected) << c.json;
}

TEST(JsonSpans, MembersInOrderWithTheirValues) {
  // The raw literal holds real line breaks, so the value of "reports" must come back with both
  // newlines inside its brackets.
  const std::vector<Member> m = Members(R"({"runs":[1,4],"deck":{"sha256":"ab"},"name":"x\"y","reports":[
{"k":1}
]})");
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0].key, "runs");
  EXPECT_EQ(m[0].value, "[1,4]");
  EXPECT_EQ(m[1].value, R"({"sha256":"ab"})");
  EXPECT_EQ(m[2].value, R"("x\"y")");
  EXPECT_EQ(m[3].value, "[\n{\"k\":1}\n]");
  EXPECT_EQ(Find(m, "deck"), R"({"sha256":"ab"})");
  // An absent key gives an empty value, not an exception.
  EXPECT_TRUE(Find(m, "missing").empty());
}

TEST(JsonSpans, DamagedTextIsRefused) {
  // The first character picks the parser: '[' goes to Elements, anything else to Members,
  // including "", whose bad[0] is the terminating null. The void casts give both branches one
  // type.
  for (const char* bad : {"", "[1,2", "{\"a\":1", "{\"a\" 1}", "[\"open]", "{\"a\":1} x", "[1,]", "{\"a\":}"})
    EXPECT_THROW(bad[0] == '[' ? (void)Elements(bad) : (void)Members(bad), JsonSyntaxError) << bad;
}

}  // namespace
}  // namespace kestrel::results
