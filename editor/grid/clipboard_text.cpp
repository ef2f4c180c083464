/*
 * Converts blocks of cells to and from the text that spreadsheets put on the clipboard. Writing
 * quotes just the cells that need it and joins them with tabs. Reading first scans the whole text
 * to choose the separator, then walks it once as a small state machine, closing cells and rows as
 * it meets separators and line ends, and finally pads the rows to one width.
 */
#include "editor/grid/clipboard_text.h"

#include <algorithm>

namespace zph {

namespace {

QString Quoted(const QString& cell) {
  if (!cell.contains(QLatin1Char('\t')) && !cell.contains(QLatin1Char('\n')) &&
      !cell.contains(QLatin1Char('\r')) && !cell.contains(QLatin1Char('"')))
    return cell;
  // The text say "hi" becomes "say ""hi""".
  QString doubled = cell;
  doubled.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// The separator: a tab anywhere outside quotes, else a comma.
QChar SeparatorOf(const QString& text) {
  bool quoted = false;
  for (QChar ch : text) {
    // A doubled quote inside a quoted cell flips the flag twice, so the scan still knows it is
    // inside.
    if (ch == QLatin1Char('"')) quoted = !quoted;
    else if (!quoted && ch == QLatin1Char('\t')) return QLatin1Char('\t');
  }
  return QLatin1Char(',');
}

}  // namespace

QString BlockText(const CellBlock& rows) {
  QString text;
  for (const QStringList& row : rows) {
    QStringList cells;
    for (const QString& cell : row) cells << Quoted(cell);
    text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return text;
}

std::optional<CellBlock> ParseBlockText(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  const QChar separator = SeparatorOf(text);
  CellBlock rows;
  QStringList row;
  QString cell;
  // wasQuoted outlives the closing quote so that endCell keeps the blanks of a quoted cell.
  // rowOpen marks a row that has begun even if its cell is empty, as after a separator or an empty
  // pair of quotes.
  bool quoted = false, wasQuoted = false, rowOpen = false;
  auto endCell = [&] {
    row << (wasQuoted ? cell : cell.trimmed());
    cell.clear();
    wasQuoted = false;
  };
  auto endRow = [&] {
    endCell();
    rows << row;
    row.clear();
    rowOpen = false;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (quoted) {
      if (ch == QLatin1Char('"')) {
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
          cell += ch;
          ++i;
        } else {
          quoted = false;
        }
      } else {
        cell += ch;
      }
      continue;
    }
    // A quote opens a quoted cell just at the cell's start, after blanks at most; in 5" pipe it is
    // an ordinary character.
    if (ch == QLatin1Char('"') && cell.trimmed().isEmpty()) {
      cell.clear();
      quoted = wasQuoted = rowOpen = true;
    } else if (ch == separator) {
      endCell();
      rowOpen = true;
    } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
      // Skips the LF of a CR LF pair, which would otherwise end a second, empty row.
      if (ch == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
      endRow();
    } else {
      cell += ch;
      rowOpen = true;
    }
  }
  // Closes a last row that has no line end: "a" and "a" with a line end both give one row.
  if (rowOpen || !cell.isEmpty()) endRow();
  if (rows.isEmpty()) return std::nullopt;
  qsizetype width = 0;
  for (const QStringList& r : rows) width = std::max(width, r.size());
  for (QStringList& r : rows)
    while (r.size() < width) r << QString();
  return rows;
}

}  // namespace zph
