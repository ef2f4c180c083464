// The Limit Values dialog: rows in and out, and rows that are no limit.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "e2e_harness.h"
#include "editor/dialogs/limit_dialog.h"

namespace zph::testing {
namespace {

TEST(LimitDialog, RowsBecomeLimitsAndBadRowsAreNamed) {
  EnsureQtApplication();
  ScriptedPlatform platform;
  LimitDialog dialog(platform, LimitValues::Defaults());
  QTableWidget* table = dialog.tblLimits();
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->item(2, 2)->text(), "0.1");
  // Starts at -1, a value no row number takes, so the 0 expected below shows that Values() wrote
  // it: 0 means every row is a limit.
  int bad = -1;
  EXPECT_EQ(dialog.Values(&bad), LimitValues::Defaults());
  EXPECT_EQ(bad, 0);

  // Pollutants by name; each limit in its pollutant's unit, which follows the
  // pollutant chosen.
  ASSERT_NE(dialog.Pollutant(0), nullptr);
  EXPECT_EQ(dialog.Pollutant(0)->currentText(), "Carbon Monoxide");
  EXPECT_EQ(table->horizontalHeaderItem(LimitDialog::kLimitCol)->text(), "Limit");
  EXPECT_EQ(table->item(0, LimitDialog::kUnitCol)->text(), "ppm");
  QTest::mouseClick(dialog.cmdAdd(), Qt::LeftButton);
  ASSERT_EQ(table->rowCount(), 4);
  EXPECT_EQ(table->item(3, LimitDialog::kLimitCol)->text(), "");  // none given yet
  // Through ug/m**3 and back to ppm, so the unit is seen to change both ways.
  dialog.Pollutant(3)->setCurrentIndex(dialog.Pollutant(3)->findText("Particulate"));
  EXPECT_EQ(table->item(3, LimitDialog::kUnitCol)->text(), "ug/m**3");
  dialog.Pollutant(3)->setCurrentIndex(dialog.Pollutant(3)->findText("Nitrogen Dioxide"));
  EXPECT_EQ(table->item(3, LimitDialog::kUnitCol)->text(), "ppm");
  table->item(3, 1)->setText("24");
  table->item(3, 2)->setText("0.053");
  // The new row comes last: pollutant 2, 24 hours, 0.053 ppm.
  EXPECT_EQ(dialog.Values(&bad).back(), (LimitValue{2, 24, 0.053}));

  struct Case {
    int column;
    const char* text;
  };
  // Column 1 holds the hours, column 2 the limit; each case spoils one cell of the second row.
  const Case refused[] = {{1, "0"}, {1, "1.5"}, {2, "-1"}, {2, ""}, {2, "nan"}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.text);
    const QString before = table->item(1, c.column)->text();
    table->item(1, c.column)->setText(c.text);
    // One bad row empties the whole list, though the other three are good.
    EXPECT_TRUE(dialog.Values(&bad).empty());
    // Counted from 1, as in the message: table row 1 is reported as 2.
    EXPECT_EQ(bad, 2);
    platform.boxes.clear();
    QTest::mouseClick(dialog.cmdOK(), Qt::LeftButton);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_TRUE(platform.boxes[0].text.startsWith("Row 2 is not a limit"));
    // Rejected is also a dialog's result before it closes, so this shows that OK did not accept.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Put back so that the next case has a single fault.
    table->item(1, c.column)->setText(before);
  }

  table->setCurrentCell(0, 0);
  QTest::mouseClick(dialog.cmdRemove(), Qt::LeftButton);
  EXPECT_EQ(table->rowCount(), 3);
  // Three rows remain, but not the default three, so the values are compared, not the count.
  QTest::mouseClick(dialog.cmdDefaults(), Qt::LeftButton);
  EXPECT_EQ(dialog.Values(&bad), LimitValues::Defaults());
}

}  // namespace
}  // namespace zph::testing
