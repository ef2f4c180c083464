// F1 and the Help menu, the help window's behaviour, the About window, and
// the help texts that ship beside the program.
#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>

#include "e2e_harness.h"
#include "editor/dialogs/about_window.h"
#include "editor/dialogs/help_window.h"
#include "editor/window/image_label.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

struct HelpFixture : ::testing::Test {
  ZphHarness h;
  void PressF1() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); }
  void InstallHelp(const QString& topic, const QByteArray& text) {
    ASSERT_TRUE(WriteBytes(h.InFolder(topic + ".txt"), text));
  }
};

TEST_F(HelpFixture, F1WithTheFileMissingExplainsAndOpensNothing) {
  h.w().SelectTab(4);
  h.w().grdM()->setFocus();
  PressF1();
  ASSERT_EQ(h.platform.boxes.size(), 1u);
  EXPECT_EQ(h.platform.boxes[0].text,
            "Could not open help file.\r\nPlease ensure that the file 'Run Conditions Help.txt' "
            "is in the program folder.");
  EXPECT_EQ(h.platform.boxes[0].title, "ZPH - Version 1.30");
  EXPECT_EQ(h.platform.boxes[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(h.commands->help().window(), nullptr);
}

// The file is found in the program folder whatever the current folder is.
TEST_F(HelpFixture, F1ShowsTheTopicOfTheTabRead_Only) {
  InstallHelp("Run Conditions Help", "Wind speed\r\nin m/s\r\n");
  QDir::setCurrent(QDir::tempPath());
  h.w().SelectTab(4);
  h.w().grdM()->setFocus();
  PressF1();
  HelpWindow* help = h.commands->help().window();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_FALSE(help->isModal());
  EXPECT_EQ(help->windowTitle(), "Run Conditions Help");
  EXPECT_EQ(help->Text(), "Wind speed\nin m/s\n");
  EXPECT_TRUE(h.platform.boxes.empty());

  QTest::keyClicks(help->txtHelp(), "xyz");
  QTest::keyClick(help->txtHelp(), Qt::Key_Delete);
  EXPECT_EQ(help->Text(), "Wind speed\nin m/s\n");

  QTest::mouseClick(help->cmdPrint(), Qt::LeftButton);
  EXPECT_EQ(h.platform.printed.size(), 1u);

  QTest::mouseClick(help->cmdClose(), Qt::LeftButton);
  EXPECT_FALSE(help->isVisible());
  help->show();
  help->close();  // the frame's close only hides
  EXPECT_FALSE(help->isVisible());
  EXPECT_EQ(h.commands->help().window(), help);
}

// A missing file leaves the window showing its old topic; an empty file
// shows an empty window under the topic's caption.
TEST_F(HelpFixture, HelpMenuTopicsAndTheEmptyFile) {
  InstallHelp("Link Geometry Help", "Links\n");
  InstallHelp("Receptor Positions Help", "");
  h.w().mnuHLinkGeometry()->trigger();
  HelpWindow* help = h.commands->help().window();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->windowTitle(), "Link Geometry Help");

  h.w().mnuHLinkActivity()->trigger();
  EXPECT_EQ(h.platform.boxes.size(), 1u);
  EXPECT_EQ(help->windowTitle(), "Link Geometry Help");
  EXPECT_EQ(help->Text(), "Links\n");

  h.w().mnuHReceptorPositions()->trigger();
  EXPECT_EQ(help->windowTitle(), "Receptor Positions Help");
  EXPECT_EQ(help->Text(), "");
}

// Function keys other than F1 reach no control.
// F5 is Run, wherever the focus is; in a grid it opens no editor.
TEST_F(HelpFixture, F5InAGridRunsTheJob) {
  h.w().SelectTab(2);
  h.w().grdL()->setFocus();
  QTest::keyClick(h.w().grdL(), Qt::Key_F5);
  EXPECT_FALSE(h.w().txtEditL()->isVisible());
  // The new, empty job stops at Run's first check, on the page in view.
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"Please enter one or more links"});
  EXPECT_EQ(h.w().CurrentTab(), 2);
}

TEST(HelpTexts, EveryTopicShipsAndHasContent) {
  for (int tab = 1; tab <= 5; ++tab) {
    const QString path = HelpFilePath(HELP_DIR, HelpTopic(tab));
    SCOPED_TRACE(path.toStdString());
    EXPECT_GT(ReadBytes(path).size(), 500);
  }
}

TEST(AboutText, TheLinesInOrder) {
  const QStringList lines = AboutText().split("\r\n");
  ASSERT_EQ(lines.size(), 20);  // 19 lines, each ended by CR LF
  EXPECT_EQ(lines[0], "ZPH - A Graphical User Interface for");
  EXPECT_EQ(lines[1], "KESTREL - A Dispersion Model for Predicting");
  EXPECT_EQ(lines[2], "Air Pollutant Concentrations Near Roadways");
  EXPECT_EQ(lines[4], "Version 1.31");
  EXPECT_EQ(lines[6], "Written By:");
  EXPECT_EQ(lines[12], "Sponsored By:");
  EXPECT_EQ(lines[17], "For further information and documentation:");
  EXPECT_EQ(lines[19], "");
  for (int empty : {3, 5, 11, 16}) EXPECT_EQ(lines[empty], "");
}

struct AboutFixture : ::testing::Test {
  ZphHarness h;
  AboutWindow& about() { return h.commands->about(); }
};

// Nothing but the user's asking opens it: not the start of the program,
// not a job opened or run.
TEST_F(AboutFixture, ItWaitsToBeAskedFor) {
  EXPECT_TRUE(h.w().isVisible());
  EXPECT_FALSE(about().isVisible());
}

// Help > About and the picture open it modally, its text filled, until
// closed by Close, Escape or any key; the right button over Close shows the
// credits and leaves it open.
TEST_F(AboutFixture, HelpAboutAndThePictureAreModalUntilClosed) {
  const std::function<void()> openers[] = {
      [&] { h.w().mnuHAbout()->trigger(); },
      [&] { QTest::mouseClick(h.w().Image1(), Qt::LeftButton); },
  };
  const std::function<void()> closers[] = {
      [&] { QTest::mouseClick(about().cmdClose(), Qt::LeftButton); },
      [&] { QTest::keyClick(about().txtAbout(), Qt::Key_Escape); },
      [&] { QTest::keyClick(about().txtAbout(), Qt::Key_A); },
  };
  int step = 0;
  for (const auto& open : openers)
    for (const auto& close : closers) {
      SCOPED_TRACE(step++);
      bool modal = false, credits = false;
      QString text;
      QTimer::singleShot(0, h.window.get(), [&] {
        modal = QApplication::activeModalWidget() == &about();
        text = about().txtAbout()->toPlainText();
        QTest::mouseClick(about().cmdClose(), Qt::RightButton);
        credits = !h.platform.boxes.empty() && h.platform.boxes.back().text.startsWith("Written in 1998 by:\r\n") &&
                  about().isVisible();
        close();
      });
      open();
      EXPECT_TRUE(modal);
      EXPECT_TRUE(credits);
      EXPECT_TRUE(text.startsWith("ZPH - A Graphical User Interface for\n"));
      EXPECT_EQ(text.left(3), "ZPH");  // the closing key typed nothing
      EXPECT_FALSE(about().isVisible());
    }
  EXPECT_EQ(about().windowTitle(), "");
  EXPECT_EQ(about().cmdClose()->toolTip(), "Click here to close this dialog box");
  ASSERT_FALSE(h.platform.boxes.empty());
  EXPECT_EQ(h.platform.boxes[0].text.count("\r\n"), 5);
  EXPECT_EQ(h.platform.boxes[0].icon, MsgIcon::Information);
}

}  // namespace
}  // namespace zph::testing
