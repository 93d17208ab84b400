// The data-field layout text: reading its entries, writing them back and taking a field out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DataFieldLayout.h"

namespace {

TEST(DataFieldLayout, TakesTheFieldOutWhereverItStandsAsAWholeId) {
  const struct {
    const char* layout;
    int field;
    const char* expected;
  } cases[] = {
      {"Route_2:1,21,31", 1, "Route_2:21,31"},                              // opening a list
      {";21,30;30;98", 30, ";21;86;98"},                                    // a page left empty keeps 86
      {"Map_1:21,30", 30, "Map_1:21"},                                      // ending a list
      {"Map_1:21,30,30,98;Drive_4:30,30", 30, "Map_1:21,98;Drive_4:86"},    // side by side
      {"Map_1:21,300,3,130;Drive_4:30", 3, "Map_1:21,300,130;Drive_4:30"},  // digits of others stay
      {"30_2:21;Drive_4:21", 30, "30_2:21;Drive_4:21"},                     // headers are no ids
      {"Route_2:30", 30, "Route_2:86"},                                     // an emptied named page
      {";21;30", 30, ";21;86"},                                             // the last page emptied
      {"30;Drive_4:21", 30, ";Drive_4:21"},                                 // the map's strip may be empty
      {"-1,30,-1", -1, "30"},                                               // empty slots
      {"Map_1:21;;98", 5, "Map_1:21;86;98"},                                // a page already empty
      {"Map_1:21", 22, "Map_1:21"},
      {"", 30, ""},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(RemoveFieldFromLayout(c.layout, c.field).c_str(), c.expected)
        << c.layout << " - " << c.field;
}

}  // namespace

namespace {

// Entries as "header|template|ids" for a compact comparison.
std::vector<std::string> Entries(const TDataFieldLayout& layout) {
  std::vector<std::string> out;
  for (const TDataFieldEntry& entry : layout.entries) {
    std::string ids;
    for (int id : entry.Ids()) ids += (ids.empty() ? "" : " ") + std::to_string(id);
    out.push_back(entry.Name() + "|" + std::to_string(entry.Template()) + "|" + ids +
                  (entry.hasColon ? "" : " (no header)"));
  }
  return out;
}

TEST(DataFieldLayout, ReadsEntriesHeadersTemplatesAndIdsAndWritesThemBackUnchanged) {
  const struct {
    const char* text;
    std::vector<std::string> entries;
  } cases[] = {
      {";Route_2:21,30,-1,98", {"|1| (no header)", "Route|2|21 30 -1 98"}},
      {"Cars:21", {"Cars|1|21"}},                              // a header without "_"
      {":21,30", {"|1|21 30"}},                                // an empty header
      {"21,30;Odd_7:5", {"|1|21 30 (no header)", "Odd|7|5"}},  // headerless strip, template 7
      {"Bad_x:21,abc,,7z", {"Bad|0|21 0 0 7"}},                // what does not parse reads 0
      {"", {}},
      {";;", {"|1| (no header)", "|1| (no header)", "|1| (no header)"}},
      {"A_1:21:30", {"A|1|21"}},  // only the first ":" parts header and ids
  };
  for (const auto& c : cases) {
    const TDataFieldLayout layout(c.text);
    EXPECT_EQ(Entries(layout), c.entries) << c.text;
    EXPECT_STREQ(layout.Text().c_str(), c.text) << c.text;
    EXPECT_EQ(Entries(TDataFieldLayout(layout.Text())), c.entries) << c.text;
  }
}

TEST(DataFieldLayout, KeepsEveryEntryOfALongLayout) {
  std::string text = "Map_1:21";
  for (int i = 1; i < 12; i++) text += ";P" + std::to_string(i) + "_1:" + std::to_string(i);
  const TDataFieldLayout layout(text.c_str());
  ASSERT_EQ(layout.entries.size(), 12u);
  EXPECT_EQ(layout.entries[11].Name(), "P11");
  EXPECT_STREQ(layout.Text().c_str(), text.c_str());
}

TEST(DataFieldLayout, TemplatesGiveTheirSlotsAndBoxesOthersFallBackToTheFirstBox) {
  const struct {
    int number;
    int slots;
    const char* box;
  } cases[] = {{0, 5, "boxPageTemplate0"}, {1, 8, "boxPageTemplate1"}, {2, 7, "boxPageTemplate2"},
               {3, 5, "boxPageTemplate3"}, {4, 4, "boxPageTemplate4"}, {7, 8, "boxPageTemplate0"},
               {-1, 8, "boxPageTemplate0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TemplateSlotCount(c.number), c.slots) << c.number;
    EXPECT_STREQ(TemplateBoxId(c.number).c_str(), c.box) << c.number;
  }
}

TEST(DataFieldLayout, TheStripIsTheFirstEntrysIds) {
  EXPECT_EQ(StripFieldIds("Map_1:21,300;Drive_4:98"), (std::vector<int>{21, 300}));
  EXPECT_EQ(StripFieldIds("21,30"), (std::vector<int>{21, 30}));
  EXPECT_EQ(StripFieldIds(":21"), (std::vector<int>{21}));
  EXPECT_TRUE(StripFieldIds("").empty());
  EXPECT_TRUE(StripFieldIds(";Drive_4:98").empty());
}

}  // namespace
