#include "model/driver/messages.h"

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

// The link-reading stops share one shape: the termination line, then why.
[[noreturn]] void StopLinkProblem(RecordWriter& out, std::string_view why) {
  TwoEmpty(out);
  out.Write(" PROGRAM RUN TERMINATED.");
  TwoEmpty(out);
  out.Write(why);
  throw FatalStopRequest{};
}

char ClassLetter(int CLAS) { return CLAS >= 1 && CLAS <= 7 ? static_cast<char>('A' + CLAS - 1) : '?'; }

}  // namespace

void StopPollutantType(RecordWriter& out) {
  TwoEmpty(out);
  out.Write(" POLLUTANT TYPE (PTYP) OUT OF RANGE.");
  TerminationBlock(out);
  throw FatalStopRequest{};
}

void StopAltitude(RecordWriter& out, float ALT) {
  TwoEmpty(out);
  out.Write(Line().Text("ALTITUDE OUT OF RANGE.  ALTITUDE= ").R(ALT, 6, 0));
  throw FatalStopRequest{};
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
  TerminationBlock(out);
  TwoEmpty(out);
  out.Write(" STOP LINE DIST. LESS THAN QUE + DECEL.");
  out.Write(Line()
                .Text("LINK ").I(link, 2)
                .Text(" STPL= ").R(STPL, 5, 0)
                .Text(" LQU= ").R(LQU, 5, 0)
                .Text(" LDCL= ").R(LDCL, 5, 0));
  throw FatalStopRequest{};
}

void StopCanyonWorstCase(RecordWriter& out, int RTYP) {
  TwoEmpty(out);
  out.Write(Line().Text("RTYP= ").I(RTYP, 1).Text(" INCOMPATIBLE WITH CANYON LINK."));
  out.Empty();
  out.Write(" PROGRAM RUN TERMINATED.");
  throw FatalStopRequest{};
}

void StopCanyonBearing(RecordWriter& out, float windBearing, float linkBearing,
                       const FixedText<12>& RUNNAME) {
  TwoEmpty(out);
  out.Write(Line().Text("WIND BEARING OF ").R(windBearing, 4, 0).Text(" NOT COMPATIBLE"));
  out.Write(Line().Text("WITH CANYON LINK BEARING OF ").R(linkBearing, 4, 0).Text(" (DEGREES)"));
  out.Write(Line().Text("IN RUN ").Text(RUNNAME.view()).Text("."));
  throw FatalStopRequest{};
}

void StopEndOfFile(RecordWriter& out) {
  out.Write(" FOUND UNEXPECTED END OF FILE WHILE READING !");
  throw FatalStopRequest{};
}

void WindSpeedDropped(RecordWriter& out, float U, int CLAS, const FixedText<12>& RUNNAME) {
  TwoEmpty(out);
  out.Write(Line().Text("WIND SPEED OF ").R(U, 4, 1).Text(" NOT COMPATIBLE"));
  const char letter[1] = {ClassLetter(CLAS)};
  out.Write(Line()
                .Text("WITH AMBIENT STABILITY CLASS ").I(CLAS, 2)
                .Text(" (").Text(std::string_view(letter, 1)).Text(")"));
  out.Write(Line().Text("IN RUN ").Text(RUNNAME.view()).Text("."));
  out.NewPage();
}

}  // namespace kestrel
