// The main window's menus, and what its menus and buttons ask of the
// commands above it (WindowCommands): File, Edit, View and Help; the
// Geometry menu when the application adds it; View > Results with the
// results dock.
#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include "editor/window/image_label.h"
#include "editor/window/main_window.h"
#include "editor/window/main_window_layout.h"

namespace zph {

namespace {

// Builds the window's menus and docks and passes what the user chooses to the functions in
// commands_. BuildMenus has to come first, since the wiring, the recent files and both docks use
// the menus and actions it stores in c_. WireMenus then connects actions and buttons through
// pointers to members of WindowCommands, so a connection looks up its function when it fires and
// SetCommands may come before or after. Call lets a command that is not set do nothing, where
// invoking an empty std::function would throw. The Geometry menu is added separately and wires
// itself.
void Call(const std::function<void()>& command) {
  if (command) command();
}

}  // namespace

// The menu owns the new action. Its object name stays the same when the caption changes, as the
// captions of Undo and Redo do with each step, so lookups should go by name.
QAction* MainWindowLayout::Item(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// Only creates the items with their names and keys; what they do is connected elsewhere, the file
// and help items in WireMenus, Undo and Redo in WireHistory. Help is added last, and
// AddGeometryMenu relies on that to find its place.
void MainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  c_.mnuFNew = MainWindowLayout::Item(file, "mnuFNew", QStringLiteral("&New"));
  c_.mnuFOpen = MainWindowLayout::Item(file, "mnuFOpen", QStringLiteral("&Open"));
  file->addSeparator();
  c_.mnuFSave = MainWindowLayout::Item(file, "mnuFSave", QStringLiteral("&Save"));
  c_.mnuFSaveAs = MainWindowLayout::Item(file, "mnuFSaveAs", QStringLiteral("Save &As"));
  c_.mnuFRecent = file->addMenu(QStringLiteral("Recent &Files"));
  c_.mnuFRecent->setObjectName(QStringLiteral("mnuFRecent"));
  file->addSeparator();
  c_.mnuFRun = MainWindowLayout::Item(file, "mnuFRun", QStringLiteral("&Run"));
  file->addSeparator();
  c_.mnuFExit = MainWindowLayout::Item(file, "mnuFExit", QStringLiteral("E&xit"));
  // The desktop's own keys for the file commands, on every desktop; F5 runs.
  c_.mnuFNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  c_.mnuFOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  c_.mnuFSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  c_.mnuFSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  c_.mnuFRun->setShortcut(QKeySequence(Qt::Key_F5));
  c_.mnuFExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->setObjectName(QStringLiteral("mnuEdit"));
  c_.mnuEUndo = MainWindowLayout::Item(edit, "mnuEUndo", QStringLiteral("&Undo"));
  // Takes all the keys the platform has for Undo. WireHistory later sets this item's text and
  // whether it is enabled.
  c_.mnuEUndo->setShortcuts(QKeySequence::Undo);
  c_.mnuERedo = MainWindowLayout::Item(edit, "mnuERedo", QStringLiteral("&Redo"));
  // Both the Windows and the other desktops' redo keys, on every desktop.
  c_.mnuERedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  edit->addSeparator();
  c_.mnuECut = MainWindowLayout::Item(edit, "mnuECut", QStringLiteral("Cu&t"));
  c_.mnuECut->setShortcut(QKeySequence::Cut);
  c_.mnuECopy = MainWindowLayout::Item(edit, "mnuECopy", QStringLiteral("&Copy"));
  c_.mnuECopy->setShortcut(QKeySequence::Copy);
  c_.mnuEPaste = MainWindowLayout::Item(edit, "mnuEPaste", QStringLiteral("&Paste"));
  c_.mnuEPaste->setShortcut(QKeySequence::Paste);

  // Kept in c_ because the docks add their own items to the end of this menu later.
  QMenu* view = c_.mnuView = menuBar()->addMenu(QStringLiteral("&View"));
  view->setObjectName(QStringLiteral("mnuView"));
  c_.mnuEJobParameters = MainWindowLayout::Item(view, "mnuEJobParameters", QStringLiteral("&Job Parameters"));
  c_.mnuELinkGeometry = MainWindowLayout::Item(view, "mnuELinkGeometry", QStringLiteral("&Link Geometry"));
  c_.mnuELinkActivity = MainWindowLayout::Item(view, "mnuELinkActivity", QStringLiteral("Link &Activity"));
  c_.mnuEMetData = MainWindowLayout::Item(view, "mnuEMetData", QStringLiteral("Run &Conditions"));
  c_.mnuEReceptorPositions =
      MainWindowLayout::Item(view, "mnuEReceptorPositions", QStringLiteral("&Receptor Positions"));
  view->addSeparator();
  c_.mnuVNextPage = MainWindowLayout::Item(view, "mnuVNextPage", QStringLiteral("&Next Page"));
  c_.mnuVNextPage->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
  c_.mnuVPreviousPage = MainWindowLayout::Item(view, "mnuVPreviousPage", QStringLiteral("&Previous Page"));
  // With Shift held, Qt usually reports the Tab key as Backtab, so both spellings are listed to
  // catch the key either way.
  c_.mnuVPreviousPage->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                   QKeySequence(Qt::CTRL | Qt::Key_PageUp)});

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  c_.mnuHJobParameters = MainWindowLayout::Item(help, "mnuHJobParameters", QStringLiteral("&Job Parameters"));
  c_.mnuHLinkGeometry = MainWindowLayout::Item(help, "mnuHLinkGeometry", QStringLiteral("&Link Geometry"));
  c_.mnuHLinkActivity = MainWindowLayout::Item(help, "mnuHLinkActivity", QStringLiteral("Link &Activity"));
  c_.mnuHRunConditions = MainWindowLayout::Item(help, "mnuHRunConditions", QStringLiteral("Run &Conditions"));
  c_.mnuHReceptorPositions =
      MainWindowLayout::Item(help, "mnuHReceptorPositions", QStringLiteral("&Receptor Positions"));
  help->addSeparator();
  c_.mnuHThisPage = MainWindowLayout::Item(help, "mnuHThisPage", QStringLiteral("Help on This &Page"));
  c_.mnuHThisPage->setShortcut(QKeySequence(Qt::Key_F1));
  help->addSeparator();
  c_.mnuHAbout = MainWindowLayout::Item(help, "mnuHAbout", QStringLiteral("&About"));
}

// Safe to call again: once the menu exists the function returns, so there is no second menu and no
// item is connected twice.
void MainWindow::AddGeometryMenu() {
  if (c_.mnuGeometry) return;
  // Before Help, where menus of a window's own commands go.
  QMenuBar* bar = menuBar();
  // The last menu on the bar is Help as BuildMenus leaves it. On an empty bar this is null, and
  // insertMenu then simply appends.
  QAction* before = bar->actions().isEmpty() ? nullptr : bar->actions().last();
  // insertMenu does not take ownership, so the bar is given as parent here to have the menu
  // deleted with it.
  QMenu* menu = c_.mnuGeometry = new QMenu(QStringLiteral("&Geometry"), bar);
  menu->setObjectName(QStringLiteral("mnuGeometry"));
  bar->insertMenu(before, menu);
  c_.mnuGImportLinks = MainWindowLayout::Item(menu, "mnuGImportLinks", QStringLiteral("Import &Links..."));
  c_.mnuGImportReceptors = MainWindowLayout::Item(menu, "mnuGImportReceptors", QStringLiteral("Import &Receptors..."));
  c_.mnuGExport = MainWindowLayout::Item(menu, "mnuGExport", QStringLiteral("&Export Links and Receptors..."));
  c_.mnuGExportContours = MainWindowLayout::Item(menu, "mnuGExportContours", QStringLiteral("Export &Contours..."));
  c_.mnuGExportRaster = MainWindowLayout::Item(menu, "mnuGExportRaster", QStringLiteral("Export Ra&ster (GeoTIFF)..."));
  menu->addSeparator();
  c_.mnuGReceptorGrid = MainWindowLayout::Item(menu, "mnuGReceptorGrid", QStringLiteral("Receptor &Grid..."));
  c_.mnuGNearRoad = MainWindowLayout::Item(menu, "mnuGNearRoad", QStringLiteral("&Near-Road Receptors..."));
  menu->addSeparator();
  c_.mnuGDeleteReceptors = MainWindowLayout::Item(menu, "mnuGDeleteReceptors", QStringLiteral("Delete All Re&ceptors"));
  c_.mnuGDeleteLinks = MainWindowLayout::Item(menu, "mnuGDeleteLinks", QStringLiteral("Delete All L&inks"));
  // Pairs each item with a member of WindowCommands, not with the function stored there now, so
  // commands set later are still found. The table is gone when this function returns; the lambdas
  // therefore hold their own copy of the member pointer.
  const std::pair<QAction*, std::function<void()> WindowCommands::*> items[] = {
      {c_.mnuGImportLinks, &WindowCommands::importLinks},   {c_.mnuGImportReceptors, &WindowCommands::importReceptors},
      {c_.mnuGExport, &WindowCommands::exportGeometry},     {c_.mnuGExportContours, &WindowCommands::exportContours},
      {c_.mnuGExportRaster, &WindowCommands::exportRaster}, {c_.mnuGReceptorGrid, &WindowCommands::receptorGrid},
      {c_.mnuGNearRoad, &WindowCommands::nearRoadReceptors}, {c_.mnuGDeleteReceptors, &WindowCommands::deleteReceptors},
      {c_.mnuGDeleteLinks, &WindowCommands::deleteLinks}};
  for (const auto& [action, command] : items)
    connect(action, &QAction::triggered, this, [this, command = command] { Call(commands_.*command); });
}

// Puts the dock at the right, closed, and adds its entry to the View menu, so BuildMenus must have
// run.
void MainWindow::AddResultsDock(QDockWidget* dock) {
  addDockWidget(Qt::RightDockWidgetArea, dock);
  dock->hide();
  // The first time it opens the dock takes what the pages leave, no less
  // than it needs and no more than it asks for; the user's width after that.
  connect(dock, &QDockWidget::visibilityChanged, this, [this, dock](bool shown) {
    // The signal also comes when the dock is hidden, or when its tab is chosen or left in a tabbed
    // area. The flag lets only the first showing set the width, so a width the user has dragged is
    // kept.
    if (!shown || resultsDockSized_) return;
    resultsDockSized_ = true;
    // The pages' own need, and around it the window's margins and the page
    // scroller's bar down the side, which a narrower window may bring.
    const QScrollArea* scroller = c_.scrPages;
    // Window width less viewport width is what surrounds the pages. With a window of 1000, a
    // viewport of 976, a page that needs 600 and a separator of 6, the pages claim 600 + 24 + 6 =
    // 630.
    int pages = scroller->widget()->minimumSizeHint().width() + width() - scroller->viewport()->width() +
                style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent);
    // A visible bar is already part of the difference above, so its width is added only while it
    // is not shown. A bar of 16 makes the 630 into 646.
    if (!scroller->verticalScrollBar()->isVisible()) pages += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int room = width() - pages;
    // In that example the room is 1000 - 646 = 354. A dock that needs 250 and asks for 500 gets
    // 354; with a room of 200 it would get 250, and with 700 it would get 500.
    resizeDocks({dock}, {std::clamp(room, dock->minimumSizeHint().width(), dock->sizeHint().width())}, Qt::Horizontal);
  });
  // View > Results brings the dock back once closed.
  QAction* toggle = dock->toggleViewAction();
  // The action belongs to the dock and follows its visibility, so the menu's check mark stays
  // right when the dock is closed by its own button.
  toggle->setObjectName(QStringLiteral("mnuEResults"));
  toggle->setText(QStringLiteral("Re&sults"));
  c_.mnuView->addSeparator();
  c_.mnuView->addAction(toggle);
}

void MainWindow::AddPlotsDock(QDockWidget* dock) {
  // Below the pages only: the Results dock keeps the whole right side, so
  // the two docks' heights never add up past the screen.
  setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
  // Starts closed like the Results dock and is opened from the View menu.
  addDockWidget(Qt::BottomDockWidgetArea, dock);
  dock->hide();
  QAction* toggle = dock->toggleViewAction();
  toggle->setObjectName(QStringLiteral("mnuEPlots"));
  toggle->setText(QStringLiteral("&Plots"));
  // No separator is added here: the item joins the group begun by AddResultsDock when that is
  // called first.
  c_.mnuView->addAction(toggle);
}

// Replaces the whole set, so a command left empty in the new one stops working. The recent files
// are filled at once, so the items exist and have their names before the menu is first opened.
void MainWindow::SetCommands(WindowCommands commands) {
  commands_ = std::move(commands);
  FillRecentFiles();
}

// The files, each named mnuFRecent1, mnuFRecent2, ... in its order.
void MainWindow::FillRecentFiles() {
  // Without a filler the submenu is left as it is.
  if (!commands_.fillRecentFiles) return;
  commands_.fillRecentFiles(*c_.mnuFRecent);
  int n = 0;
  // Disabled items keep their names and use up no number: enabled, disabled, enabled gives
  // mnuFRecent1, no change, mnuFRecent2. Counting starts again at each fill.
  for (QAction* item : c_.mnuFRecent->actions())
    if (item->isEnabled()) item->setObjectName(QStringLiteral("mnuFRecent%1").arg(++n));
}

// The window's menus and buttons call whichever commands are set when they
// are chosen.
void MainWindow::WireMenus() {
  // Geometry items are absent because their menu may not exist yet when this runs; AddGeometryMenu
  // connects them.
  const std::pair<QAction*, std::function<void()> WindowCommands::*> items[] = {
      {c_.mnuFOpen, &WindowCommands::open}, {c_.mnuFNew, &WindowCommands::newJob},
      {c_.mnuFSave, &WindowCommands::save}, {c_.mnuFSaveAs, &WindowCommands::saveAs},
      {c_.mnuFRun, &WindowCommands::run},   {c_.mnuFExit, &WindowCommands::exit},
      {c_.mnuHAbout, &WindowCommands::about}};
  for (const auto& [action, command] : items)
    connect(action, &QAction::triggered, this, [this, command = command] { Call(commands_.*command); });
  // The buttons have commands of their own: Save File calls saveButton where the menu calls save,
  // and Run and Exit differ from their menu items in the same way.
  const std::pair<QPushButton*, std::function<void()> WindowCommands::*> buttons[] = {
      {c_.cmdSelect, &WindowCommands::selectFile}, {c_.cmdSave, &WindowCommands::saveButton},
      {c_.cmdRun, &WindowCommands::runButton},     {c_.cmdExit, &WindowCommands::exitButton}};
  for (const auto& [button, command] : buttons)
    connect(button, &QPushButton::clicked, this, [this, command = command] { Call(commands_.*command); });
  // Filled again each time the submenu is about to open, so the list is current when it is seen.
  connect(c_.mnuFRecent, &QMenu::aboutToShow, this, &MainWindow::FillRecentFiles);
  connect(c_.image1, &ImageLabel::clicked, this, [this] { Call(commands_.about); });
  // The numbers are page numbers on the same scale as intCurTab_, which Help on This Page passes
  // to the same command. Renumbering the pages means changing this table too.
  const std::pair<QAction*, int> topics[] = {{c_.mnuHJobParameters, 1}, {c_.mnuHLinkGeometry, 2},
                                             {c_.mnuHLinkActivity, 3},  {c_.mnuHRunConditions, 4},
                                             {c_.mnuHReceptorPositions, 5}};
  for (const auto& [action, page] : topics)
    connect(action, &QAction::triggered, this, [this, page = page] {
      // Help takes a page number, which Call cannot pass on, so the test for an unset command is
      // made here.
      if (commands_.help) commands_.help(page);
    });
  connect(c_.mnuHThisPage, &QAction::triggered, this, [this] {
    // The page is read when the item is chosen, so F1 gives help on the page then in view.
    if (commands_.help) commands_.help(intCurTab_);
  });
}

}  // namespace zph
