// Taking one field out of the data-field layout text.
#include <gtest/gtest.h>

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
