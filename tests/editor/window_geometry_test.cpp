// The window as it is laid out: at a small (1024 x 700) and a full-screen
// (1920 x 1080) size, and, when the test program runs with
// QT_SCALE_FACTOR=2, at 200 % scaling on a 1920 x 1080 screen: no two
// controls overlap, none is squeezed below the size its text needs, the
// grids and the map grow with the window, a grid scrolls what it cannot
// show, and size, place and page come back in the next run.
#include <QAbstractScrollArea>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QTabBar>

#include <gtest/gtest.h>

#include "editor/grid/grid_control.h"
#include "editor/map/map_picture.h"
#include "window_test_support.h"

namespace zph::testing {
namespace {

// Widgets laid over others on purpose: the cell editors, shown only while
// a cell is edited.
bool Overlay(const QWidget* w) {
  static const QStringList names{"txtEdit", "txtEditL", "cboEditL", "txtEditA", "txtEditM"};
  return names.contains(w->objectName());
}

QString NameOf(const QWidget* w) {
  QString name = w->objectName();
  if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
  if (auto* l = qobject_cast<const QLabel*>(w)) name += " '" + l->text() + "'";
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) name += " '" + b->text() + "'";
  return name;
}

// Within `container`: visible children do not overlap one another, lie
// inside the container, and are not smaller than their text needs. Scroll
// areas are judged as one control; the page scroller's page is looked into.
void ExpectLaidOut(const QWidget* container, const std::string& where) {
  std::vector<const QWidget*> shown;
  for (const QObject* o : container->children()) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (!w || w->isWindow() || !w->isVisible() || Overlay(w)) continue;
    shown.push_back(w);
  }
  const QRect inside = container->rect();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const QWidget* a = shown[i];
    EXPECT_TRUE(inside.contains(a->geometry())) << where << ": " << NameOf(a).toStdString() << " cut off";
    const QSize need = a->minimumSizeHint();
    if (qobject_cast<const QLabel*>(a) || qobject_cast<const QAbstractButton*>(a))
      EXPECT_TRUE(a->width() >= need.width() && a->height() >= need.height())
          << where << ": " << NameOf(a).toStdString() << " squeezed";
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(a->geometry().intersects(shown[j]->geometry()))
          << where << ": " << NameOf(a).toStdString() << " overlaps " << NameOf(shown[j]).toStdString();
    if (auto* scroller = qobject_cast<const QScrollArea*>(a); scroller && scroller->widget())
      ExpectLaidOut(scroller->widget(), where);
    else if (!qobject_cast<const QAbstractScrollArea*>(a) && !qobject_cast<const QTabBar*>(a))
      ExpectLaidOut(a, where);  // a tab strip's scroll buttons are its own affair
  }
}

struct WindowGeometry : ::testing::Test {
  MainWindowHarness h;
  void ResizeTo(QSize size) {
    h.w().resize(size);
    QApplication::processEvents();
  }
  void ShowPageAndCheck(int tab, const std::string& where) {
    h.ClickTab(tab);
    QApplication::processEvents();
    ExpectLaidOut(h.w().centralWidget(), where + " page " + std::to_string(tab));
  }
};

TEST_F(WindowGeometry, NothingOverlapsAtTheSmallestAndTheFullSize) {
  // On a 200 % desktop the test program's screen is half as large in
  // logical pixels, and so is the window that fills it.
  const qreal scale = h.w().devicePixelRatioF();
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) EXPECT_EQ(scale, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
  for (const QSize size : {QSize(1024, 700), QSize(1920, 1080)}) {
    ResizeTo(size / scale);
    const std::string where = std::to_string(size.width()) + "x" + std::to_string(size.height()) + " at " +
                              std::to_string(int(scale * 100)) + " %";
    for (int tab = 1; tab <= 5; ++tab) ShowPageAndCheck(tab, where);
  }
}

TEST_F(WindowGeometry, GridsAndMapGrowWithTheWindow) {
  MainWindow& w = h.w();
  ResizeTo({1024, 700});
  h.ClickTab(5);
  QApplication::processEvents();
  const QSize smallMap = w.picMap()->size(), smallGrid = w.grdR()->size();
  ResizeTo({1920, 1080});
  EXPECT_GT(w.picMap()->width(), smallMap.width());
  EXPECT_GT(w.picMap()->height(), smallMap.height());
  EXPECT_GT(w.grdR()->height(), smallGrid.height());
  // The map is drawn at its new size.
  EXPECT_EQ(w.picMap()->Image().size(), w.picMap()->size());
}

// Eight runs of activity do not fit 1024 pixels: the grid scrolls to them.
TEST_F(WindowGeometry, AGridScrollsWhatItCannotShow) {
  MainWindow& w = h.w();
  ResizeTo({1024, 700});
  w.ApplyRunType(2);
  h.ClickTab(3);
  QApplication::processEvents();
  QScrollBar* across = w.grdA()->horizontalScrollBar();
  EXPECT_TRUE(across->isVisible());
  EXPECT_GT(across->maximum(), 0);
}

TEST(WindowSettings, SizePlaceAndPageComeBackInTheNextRun) {
  MainWindowHarness first;
  const QRect area = first.w().screen()->availableGeometry();
  first.w().resize(area.width() * 3 / 4, area.height() * 3 / 4);
  first.w().move(area.x() + 40, area.y() + 30);
  first.ClickTab(4);
  QApplication::processEvents();
  const QRect placed = first.w().geometry();
  first.w().close();

  ScriptedPlatform platform;
  platform.SetSettingsFile(first.platform.SettingsFile());
  TouchModelFiles(platform);
  JobModel job;
  MainWindow second(platform, job);
  second.show();
  QApplication::processEvents();
  EXPECT_EQ(second.size(), placed.size());
  EXPECT_EQ(second.geometry().topLeft(), placed.topLeft());
  EXPECT_EQ(second.CurrentTab(), 4);
  EXPECT_TRUE(second.fraMain(4)->isVisible());
}

// The window opens inside the screen's free area, whatever the scaling:
// its frame, menu and tabs all on screen, and no larger than the screen.
TEST(WindowOnScreen, OpensInsideTheScreenSizedToFit) {
  MainWindowHarness h;
  QApplication::processEvents();
  MainWindow& w = h.w();
  const QRect area = w.screen()->availableGeometry();
  const std::string where = "screen " + std::to_string(area.width()) + "x" + std::to_string(area.height());
  EXPECT_TRUE(area.contains(w.frameGeometry())) << where;
  const QRect tabs(w.tabMain()->mapToGlobal(QPoint(0, 0)), w.tabMain()->size());
  const QRect menu(w.menuBar()->mapToGlobal(QPoint(0, 0)), w.menuBar()->size());
  EXPECT_TRUE(area.contains(tabs)) << where;
  EXPECT_TRUE(area.contains(menu)) << where;
}

// A size and place kept from a larger screen (or another scaling) are
// brought inside this one.
TEST(WindowOnScreen, ARememberedPlaceOffTheScreenComesBackOnIt) {
  MainWindowHarness first;
  first.w().close();
  ScriptedPlatform platform;
  platform.SetSettingsFile(first.platform.SettingsFile());
  const QRect area = first.w().screen()->availableGeometry();
  {
    // As kept by a run on a screen twice as large, placed down and right.
    QWidget big;
    big.setGeometry(area.x() + area.width() / 2, area.y() + area.height() / 2, area.width() * 2, area.height() * 2);
    platform.SetSetting(QStringLiteral("window/geometry"), big.saveGeometry());
  }
  TouchModelFiles(platform);
  JobModel job;
  MainWindow second(platform, job);
  second.show();
  QApplication::processEvents();
  EXPECT_TRUE(area.contains(second.frameGeometry()));
}

// Every header of the link grids shows whole: laid out as the cell draws
// it (broken at spaces inside the style's margin), no line is wider than
// its cell and all its lines fit the header's height. In metres and in
// feet, with the intersection columns of both grids shown.
TEST(WindowHeaders, LinkGridHeadersShowInFull) {
  MainWindowHarness h;
  JobModel job = SampleJob();
  job.Link(1).TYPE = 6;  // an intersection approach: its columns show
  for (const bool feet : {false, true}) {
    if (feet) job.SCALE = 0.3048f;
    h.job = job;
    h.w().ShowJob();
    QApplication::processEvents();
    for (GridControl* grid : {h.w().grdL(), h.w().grdA()}) {
      const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
      int shown = 0;
      for (int c = 1; c < grid->Cols(); ++c) {
        const QString text = grid->TextMatrix(0, c);
        const QRect cell = grid->CellRect(0, c);
        if (grid->ColWidth(c) == 0 || text.isEmpty()) continue;
        ++shown;
        QTextLayout layout(text, grid->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        const int width = cell.width() - 2 * margin;
        layout.beginLayout();
        double height = 0, widest = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
          line.setLineWidth(width);
          height += line.height();
          widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
        const std::string where = (feet ? "feet " : "metres ") + grid->objectName().toStdString() + " " + text.toStdString();
        EXPECT_LE(widest, width) << where;
        EXPECT_LE(height, cell.height()) << where;
      }
      // Every link column; the activity grid's label and the one run's
      // eight fields, the signal and queue values among them.
      EXPECT_EQ(shown, grid == h.w().grdL() ? 14 : 9);
    }
    EXPECT_TRUE(h.w().grdL()->TextMatrix(0, 3).contains(feet ? "(ft)" : "(m)"));
  }
}

// The Run Conditions labels show whole on their one line, a particulate
// job's "(ug/m**3)" too.
TEST(WindowHeaders, RunConditionLabelsShowInFull) {
  MainWindowHarness h;
  for (const int pollutant : {kCarbonMonoxide, kParticulate}) {
    JobModel job = SampleJob();
    job.PTYP = static_cast<std::int16_t>(pollutant);
    h.job = job;
    h.w().ShowJob();
    QApplication::processEvents();
    GridControl* grid = h.w().grdM();
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    for (int r = 1; r < grid->Rows(); ++r) {
      const QString text = grid->TextMatrix(r, 0);
      QTextLayout layout(text, grid->font());
      layout.beginLayout();
      QTextLine line = layout.createLine();
      line.setNumColumns(int(text.size()));
      layout.endLayout();
      EXPECT_LE(line.naturalTextWidth(), grid->CellRect(r, 0).width() - 2 * margin) << text.toStdString();
    }
    if (pollutant == kParticulate) {
      QStringList labels;
      for (int r = 1; r < grid->Rows(); ++r) labels << grid->TextMatrix(r, 0);
      EXPECT_TRUE(labels.join("|").contains("(ug/m**3)"));
    }
  }
}

}  // namespace
}  // namespace zph::testing
