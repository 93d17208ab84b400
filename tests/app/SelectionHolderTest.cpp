// The selection holder: a screen's own object made the viewer's selection is unselected
// when the holder goes while the selection still points at it, and only then.
#include <gtest/gtest.h>

#include <memory>

#include "app/AppFixture.h"
#include "app/SelectionHolder.h"

namespace app_test {
namespace {

class SelectionHolder : public AppTest {
 protected:
  TElementoGPS*& Selected() { return app->engine.viewer->datos.selectedElement; }
};

TEST_F(SelectionHolder, UnselectsItsObjectWhenItGoes) {
  TGeoCode place;
  {
    TSelectionHolder holder(app.get());
    holder.Select(&place);
    EXPECT_EQ(Selected(), &place);
    EXPECT_EQ(holder.Held(), &place);
  }
  EXPECT_EQ(Selected(), nullptr);
}

TEST_F(SelectionHolder, LeavesASelectionMadeByOthers) {
  TGeoCode mine, theirs;
  {
    TSelectionHolder holder(app.get());
    holder.Select(&mine);
    Selected() = &theirs;
  }
  EXPECT_EQ(Selected(), &theirs);
  {
    TSelectionHolder holder(app.get());
    holder.Select(&mine);
    holder.Release();
    EXPECT_EQ(Selected(), nullptr);
    Selected() = &theirs;
  }
  EXPECT_EQ(Selected(), &theirs) << "released once, not again";
}

TEST_F(SelectionHolder, WithoutAViewerNothingIsHeld) {
  TGeoCode place;
  app->engine.Close(false);
  TSelectionHolder holder(app.get());
  holder.Select(&place);
  EXPECT_EQ(holder.Held(), nullptr);
}

}  // namespace
}  // namespace app_test
