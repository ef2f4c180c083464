#include "model/report/number_format.h"

#include <gtest/gtest.h>

#include <string>

#include "model/report/record_writer.h"

namespace kestrel {
namespace {

std::string R(float v, int w, int d) {
  std::string s(w, '?');
  FormatReal(v, w, d, s);
  return s;
}

std::string I(long long v, int w) {
  std::string s(w, '?');
  FormatInt(v, w, s);
  return s;
}

std::string IR(float v, int w) {
  std::string s(w, '?');
  FormatRoundedInt(v, w, s);
  return s;
}

struct RealCase {
  float value;
  int width, decimals;
  const char* text;
};

TEST(FormatReal, RendersCases) {
  const RealCase cases[] = {
      {0.5f, 5, 2, "  .50"},     // no digit before the point below 1
      {0.0f, 4, 1, "  .0"},
      {270.0f, 4, 0, "270."},    // d = 0 ends with the point
      {0.3f, 4, 0, "  0."},      // below one half with d = 0
      {0.04f, 4, 1, "  .0"},
      {123.45f, 4, 1, "****"},   // too wide
      {1.8f, 5, 1, "  1.8"},
      {-0.04f, 4, 1, "  .0"},    // no minus sign when the rounded value is zero
      {-0.06f, 5, 1, "  -.1"},
      {33000.0f, 6, 0, "33000."},
      {0.25f, 4, 1, "  .3"},     // an exact half rounds away from zero
      {-0.25f, 4, 1, " -.3"},
      {2.5f, 4, 0, "  3."},
      {0.35f, 4, 1, "  .3"},     // 0.35f lies just below 0.35
      {100.0f, 4, 1, "****"},
      {99.95f, 5, 1, " 99.9"},   // 99.95f lies just below 99.95
      {-2.5f, 6, 0, "   -3."},
      {5.0f, 5, 3, "5.000"},
      {1e30f, 6, 1, "******"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(R(c.value, c.width, c.decimals), c.text) << c.value << " R(" << c.width << "." << c.decimals << ")";
}

TEST(FormatInt, RendersCases) {
  EXPECT_EQ(I(7, 5), "    7");
  EXPECT_EQ(I(-12, 4), " -12");
  EXPECT_EQ(I(12345, 4), "****");
  EXPECT_EQ(I(1, 3), "  1");
  EXPECT_EQ(IR(-2.5f, 6), "    -3");
  EXPECT_EQ(IR(2.5f, 6), "     3");
  EXPECT_EQ(IR(-0.4f, 3), "  0");
  EXPECT_EQ(IR(100000.0f, 5), "*****");
}

TEST(RecordWriter, WritesControlBytes) {
  std::ostringstream out;
  RecordWriter w(out);
  w.NewPage();
  w.Empty();
  w.Write(Line().Text("ABC").Blanks(2));
  w.Write(std::string_view("0X"));
  w.Write(std::string_view("+Y"));
  w.FatalStop();
  EXPECT_EQ(out.str(), "\r\n\f\b \r\r\n\r\nABC  \r\n\r\nX\rY\r\nStop - Program terminated.\r\n");
}

TEST(RecordWriter, FirstBlankRecordHasNoLineEndBeforeIt) {
  std::ostringstream out;
  RecordWriter w(out);
  w.Write(Line().Text("A"));
  w.Write(Line().Text("B"));
  EXPECT_EQ(out.str(), "A\r\nB");
}

}  // namespace
}  // namespace kestrel
