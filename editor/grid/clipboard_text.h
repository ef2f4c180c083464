// Blocks of cells as the desktop's clipboard carries them between programs.
//
//  BlockText: rows of cell texts as spreadsheets exchange them: cells
//    separated by tabs, every row ended by a line end. A cell holding a tab,
//    a line end or a double quote is quoted, its quotes doubled.
//  ParseBlockText: the reverse, for text from any program: cells separated
//    by tabs, or by commas when the text holds no tab (comma-separated
//    values); CR LF, LF or CR end rows; a final line end makes no extra row;
//    quoted cells keep their separators and line ends; blanks around a cell
//    are dropped. Short rows are filled with empty cells, so the block is
//    rectangular. An empty text gives no block.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zph {

using CellBlock = QList<QStringList>;  // rows of cells, all of one length

QString BlockText(const CellBlock& rows);
std::optional<CellBlock> ParseBlockText(const QString& text);

}  // namespace zph
