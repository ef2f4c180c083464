/*
 * Writes the records of a model check to the report; a fatal check then throws its reason as one
 * line of text, through Stop or StopWithText. The throw comes last, so the report already holds
 * the message when the exception leaves. Records begin with a control character, which MessageText
 * takes off for the one-line form. WindSpeedDropped does not throw: it returns that line and lets
 * the caller go on.
 */
#include "model/driver/messages.h"

#include <span>

namespace kestrel {
namespace {

void TwoEmpty(RecordWriter& out) {
  out.Empty();
  out.Empty();
}

void TerminationBlock(RecordWriter& out) {
  TwoEmpty(out);
  out.Write(" PROGRAM RUN TERMINATED.");
  TwoEmpty(out);
  out.Empty();
}

// The record's text without its control character and the blanks around it.
std::string MessageText(std::string_view record) {
  // The first character goes whatever it is, so a text without a control character would lose a
  // letter. " * * SOURCE" becomes "* * SOURCE", and a record of blanks becomes empty.
  if (!record.empty()) record.remove_prefix(1);
  while (!record.empty() && record.front() == ' ') record.remove_prefix(1);
  while (!record.empty() && record.back() == ' ') record.remove_suffix(1);
  return std::string(record);
}

// A message of several records as one line.
std::string OneLine(std::span<const Line> lines) {
  std::string text;
  for (const Line& line : lines) {
    // The blank goes in only once there is text before it, so three records join as "A B C" with
    // no blank in front.
    if (!text.empty()) text += ' ';
    text += MessageText(line.view());
  }
  return text;
}

// `why` as a record, its control character first.
[[noreturn]] void Stop(std::string_view why) { throw FatalStopRequest{MessageText(why)}; }
[[noreturn]] void Stop(const Line& why) { Stop(why.view()); }
// `why` already a line of text, without a control character.
[[noreturn]] void StopWithText(std::string why) { throw FatalStopRequest{std::move(why)}; }

// The link-reading stops share one shape: the termination line, then why.
[[noreturn]] void StopLinkProblem(RecordWriter& out, std::string_view why) {
  TwoEmpty(out);
  out.Write(" PROGRAM RUN TERMINATED.");
  TwoEmpty(out);
  out.Write(why);
  Stop(why);
}

// Class 1 gives 'A' + 1 - 1 = 'A', class 4 gives 'D' and class 7 gives 'G'; a number outside 1 to
// 7 gives '?' instead of a stray character.
char ClassLetter(int CLAS) { return CLAS >= 1 && CLAS <= 7 ? static_cast<char>('A' + CLAS - 1) : '?'; }

}  // namespace

void StopPollutantType(RecordWriter& out) {
  TwoEmpty(out);
  out.Write(" POLLUTANT TYPE (PTYP) OUT OF RANGE.");
  TerminationBlock(out);
  Stop(" POLLUTANT TYPE (PTYP) OUT OF RANGE.");
}

void StopAltitude(RecordWriter& out, float ALT) {
  TwoEmpty(out);
  const Line why = Line().Text("ALTITUDE OUT OF RANGE.  ALTITUDE= ").R(ALT, 6, 0);
  out.Write(why);
  Stop(why);
}

void StopIntersectionPollutant(RecordWriter& out) {
  StopLinkProblem(out, " * * INTERSECTION LINK COMPATIBLE WITH PTYP=1 (CO) ONLY.");
}

void StopLinkLength(RecordWriter& out) {
  StopLinkProblem(out, " * * LINK LENGTH MUST BE GREATER THAN OR EQUAL TO LINK WIDTH.");
}

void StopSourceHeight(RecordWriter& out) {
  StopLinkProblem(out, " * * SOURCE MUST BE WITHIN 10 METERS OF DATUM.");
}

void StopStopLine(RecordWriter& out, int link, float STPL, float LQU, float LDCL) {
  // The termination lines come before the reason here, whereas StopPollutantType writes them after
  // it.
  TerminationBlock(out);
  TwoEmpty(out);
  out.Write(" STOP LINE DIST. LESS THAN QUE + DECEL.");
  const Line values = Line()
                          .Text("LINK ").I(link, 2)
                          .Text(" STPL= ").R(STPL, 5, 0)
                          .Text(" LQU= ").R(LQU, 5, 0)
                          .Text(" LDCL= ").R(LDCL, 5, 0);
  out.Write(values);
  // The literal has no control character, so it must not go through Stop, which would cut the S of
  // STOP. The values record has one and passes through MessageText first.
  StopWithText("STOP LINE DIST. LESS THAN QUE + DECEL. " + MessageText(values.view()));
}

void StopCanyonWorstCase(RecordWriter& out, int RTYP) {
  TwoEmpty(out);
  const Line why = Line().Text("RTYP= ").I(RTYP, 1).Text(" INCOMPATIBLE WITH CANYON LINK.");
  out.Write(why);
  out.Empty();
  out.Write(" PROGRAM RUN TERMINATED.");
  Stop(why);
}

void StopCanyonBearing(RecordWriter& out, float windBearing, float linkBearing,
                       const FixedText<12>& RUNNAME) {
  TwoEmpty(out);
  const Line lines[] = {Line().Text("WIND BEARING OF ").R(windBearing, 4, 0).Text(" NOT COMPATIBLE"),
                       Line().Text("WITH CANYON LINK BEARING OF ").R(linkBearing, 4, 0).Text(" (DEGREES)"),
                       Line().Text("IN RUN ").Text(RUNNAME.view()).Text(".")};
  for (const Line& line : lines) out.Write(line);
  // OneLine has already taken off the control characters; Stop would cut the W of WIND.
  StopWithText(OneLine(lines));
}

void StopEndOfFile(RecordWriter& out) {
  out.Write(" FOUND UNEXPECTED END OF FILE WHILE READING !");
  Stop(" FOUND UNEXPECTED END OF FILE WHILE READING !");
}

std::string WindSpeedDropped(RecordWriter& out, float U, int CLAS, const FixedText<12>& RUNNAME) {
  TwoEmpty(out);
  // A single character with no terminating null, so the view made from it below is given its
  // length, 1.
  const char letter[1] = {ClassLetter(CLAS)};
  const Line lines[] = {Line().Text("WIND SPEED OF ").R(U, 4, 1).Text(" NOT COMPATIBLE"),
                       Line()
                           .Text("WITH AMBIENT STABILITY CLASS ").I(CLAS, 2)
                           .Text(" (").Text(std::string_view(letter, 1)).Text(")"),
                       Line().Text("IN RUN ").Text(RUNNAME.view()).Text(".")};
  for (const Line& line : lines) out.Write(line);
  out.NewPage();
  return OneLine(lines);
}

}  // namespace kestrel
