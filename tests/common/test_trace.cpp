/*
 * Tests for procedure tracing and error reporting. Each ProcTrace entered while tracing is on
 * writes indented Entering and Exiting lines to errtrace.txt. QuietTrace keeps the procedures
 * under a check silent, and UntracedProc gives its name to errors without writing lines. A
 * signalled error is either ignorable, in which case it is counted and recorded in ignoerr.txt and
 * the procedure goes on, or reported, in which case it is recorded, shown in a message and halts
 * the program. RunEvent catches a reported error and unwinds the whole event.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <regex>
#include <stdexcept>

#include "common/CommonState.h"
#include "common/Trace.h"
#include "platform/dao/Errors.h"
#include "platform/vb/Conversion.h"
#include "support/Scratch.h"

namespace {

using testsupport::ProgramEnded;

// The fixture adds nothing of its own: Path, Lines, TraceOnNow, messages and halts all come from
// ScratchTest.
class TraceTest : public testsupport::ScratchTest {};

using TextLines = std::vector<std::string>;

// A is entered at depth 1 with four blanks and B at depth 2 with eight. Leaving each level writes
// its Exiting line and brings the depth and indent back to 0 and empty.
TEST_F(TraceTest, NestedProceduresIndentFourBlanksPerLevel) {
  TraceOnNow();
  {
    common::ProcTrace a("A");
    { common::ProcTrace b("B"); }
  }
  EXPECT_EQ(Lines("errtrace.txt"),
            (TextLines{"    Entering A(1)", "        Entering B(2)", "        Exiting(2)", "    Exiting(1)"}));
  EXPECT_EQ(common::TraceDepth, 0);
  EXPECT_EQ(common::TraceIndent, "");
  EXPECT_EQ(common::CurrProcName, "B");  // not restored on return
}

// With tracing left off, no file is ever created, yet the depth still rises and falls with each
// procedure.
TEST_F(TraceTest, TracingOffWritesNothingAndKeepsDepth) {
  {
    common::ProcTrace a("A");
    common::ProcTrace b("B");
  }
  EXPECT_FALSE(vb::FileExists(Path("errtrace.txt")));
  EXPECT_EQ(common::TraceDepth, 0);
  EXPECT_EQ(common::TraceIndent, "");
}

// A was entered before tracing began, so only its exit is written. That exit line shows depth 0
// and has no indent, and the depth still ends at 0.
TEST_F(TraceTest, ExitWrittenWithAShortIndentKeepsDepth) {
  {
    common::ProcTrace a("A");
    TraceOnNow();  // switched on inside the procedure
  }
  EXPECT_EQ(Lines("errtrace.txt"), (TextLines{"Exiting(0)"}));
  EXPECT_EQ(common::TraceDepth, 0);
  EXPECT_EQ(common::TraceIndent, "");
}

// When A is left by the error's unwinding, it writes no Exiting line; only its Entering line and
// the error record remain.
TEST_F(TraceTest, AnErrorUnwindingAProcedureWritesNoExitLine) {
  TraceOnNow();
  common::RunEvent([] {
    common::ProcTrace a("A");
    vb::Signal(vb::kNoCurrentRecord);
  });
  const auto lines = Lines("errtrace.txt");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "    Entering A(1)");
  for (const auto& l : lines) EXPECT_EQ(l.find("Exiting(1)"), std::string::npos);
}

// The header truncates the old contents and writes four lines: a blank line, the heading, a long
// date with a 12-hour time, and another blank line.
TEST_F(TraceTest, StartHeaderReplacesTheFile) {
  vb::AppendLines(Path("errtrace.txt"), {"old run"});
  common::StartErrorTraceFile(Path("errtrace.txt"));
  const auto lines = Lines("errtrace.txt");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "Opened Error Trace File");
  EXPECT_TRUE(std::regex_match(lines[2], std::regex(R"([A-Z][a-z]+day, [A-Z][a-z]+ \d{1,2}, \d{4} +\d{1,2}:\d\d:\d\d [AP]M)")))
      << lines[2];
  std::smatch time;
  ASSERT_TRUE(std::regex_search(lines[2], time, std::regex(R"(\d{1,2}:\d\d:\d\d)")));
  // Print zones are 14 columns wide, so the time's first column must be a multiple of 14.
  EXPECT_EQ(time.position(0) % 14, 0);  // the time starts a print zone
  EXPECT_EQ(lines[3], "");
}

// A procedure whose statement overflows: the error is passed over and it goes on.
int16_t fOverflowTwice() {
  common::ProcTrace t("fOverflowTwice");
  // CInt(100000) overflows and IntDiv(1, 0) divides by zero, and both errors are passed over. x
  // stays 0 through both, so the function returns 0 + 7 = 7.
  int16_t x = vb::CInt(100000.0);
  x = static_cast<int16_t>(x + vb::IntDiv(1, 0));
  return static_cast<int16_t>(x + 7);
}

TEST_F(TraceTest, IgnorableErrorsAreNumberedAndTheProcedureGoesOn) {
  EXPECT_EQ(fOverflowTwice(), 7);
  EXPECT_EQ(common::IgnorableErrorCount, 2);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(halts, 0);
  const auto lines = Lines("ignoerr.txt");
  // Each ignorable record takes eight lines, so two errors make 16. The second record starts at
  // index 8, its heading is at 9 and its description at 12.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "Ignorable Error No. 1");
  EXPECT_EQ(lines[3], "Called form 'fOverflowTwice'");
  EXPECT_EQ(lines[4], "Overflow");
  EXPECT_EQ(lines[5], " 6 ");
  EXPECT_EQ(lines[6], "Velmora");
  EXPECT_EQ(lines[7], " 0 ");
  EXPECT_EQ(lines[9], "Ignorable Error No. 2");
  EXPECT_EQ(lines[12], "Division by zero");
  EXPECT_EQ(lines[13], " 11 ");
}

TEST_F(TraceTest, QuerySyntaxErrorIsIgnorable) {
  // A query syntax error is also counted as ignorable.
  vb::Signal(vb::kQuerySyntax);
  EXPECT_EQ(common::IgnorableErrorCount, 1);
}

TEST_F(TraceTest, AReportedErrorNamesTheProcedureWhereItArose) {
  bool ranOn = false;
  // The signal ends the lambda at once, so ranOn stays false and RunEvent returns false after one
  // halt. errtrace.txt gets a seven-line record, and the user sees one information message naming
  // the procedure.
  bool ok = common::RunEvent([&] {
    common::ProcTrace t("fGetRagaName");
    vb::Signal(vb::kNoCurrentRecord);
    ranOn = true;
  });
  EXPECT_FALSE(ok);
  EXPECT_FALSE(ranOn);
  EXPECT_EQ(halts, 1);
  const auto lines = Lines("errtrace.txt");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[2], "Called form 'fGetRagaName'");
  EXPECT_EQ(lines[3], "No current record.");
  EXPECT_EQ(lines[4], " 3021 ");
  EXPECT_EQ(lines[5], "Velmora");
  EXPECT_EQ(lines[6], " 0 ");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Message");
  EXPECT_EQ(messages[0].buttons, vb::vbInformation);
  EXPECT_EQ(messages[0].prompt,
            "A program error has occured in procedure 'fGetRagaName'. Program execution will be halted, and error "
            "trace will be appended to file 'errtrace.txt'. Please e-mail that file to support@velmora.example and "
            "try running Velmora again.");
  EXPECT_EQ(common::ReportedErrorCount, 1);
  EXPECT_TRUE(common::ProgramHalted());
}

// Leaving fHelper does not restore the current name, so the failure in fFails is still reported
// under fHelper, the procedure entered last.
TEST_F(TraceTest, AnErrorAfterACallNamesTheProcedureEnteredLast) {
  bool callerRanOn = false;
  common::RunEvent([&] {
    common::ProcTrace outer("fOuter");
    [] {
      common::ProcTrace inner("fInner");
    }();
    [] {
      common::ProcTrace t("fFails");
      // fFails calls a helper, then fails: the helper's name is reported.
      { common::ProcTrace h("fHelper"); }
      vb::Raise(vb::kInvalidUseOfNull);
    }();
    callerRanOn = true;
  });
  EXPECT_FALSE(callerRanOn);  // a halt unwinds the whole event
  EXPECT_EQ(Lines("errtrace.txt").at(2), "Called form 'fHelper'");
}

TEST_F(TraceTest, ErrorsOfOtherKindsAreReportedToo) {
  common::RunEvent([] {
    common::ProcTrace t("sSomething");
    // An exception of a non-VB kind is reported too, with its what() text as the description.
    throw std::runtime_error("broken invariant");
  });
  const auto lines = Lines("errtrace.txt");
  EXPECT_EQ(lines.at(3), "broken invariant");
  EXPECT_EQ(lines.at(4), " 51 ");
}

TEST_F(TraceTest, EventsAfterAHaltDoNotRun) {
  // Once a halt has happened, RunEvent refuses every later event and returns false without running
  // it.
  common::RunEvent([] { vb::Raise(vb::kNoCurrentRecord); });
  bool ran = false;
  EXPECT_FALSE(common::RunEvent([&] { ran = true; }));
  EXPECT_FALSE(ran);
}

TEST_F(TraceTest, PreparatoryStepErrorShowsItsMessageAndIsReported) {
  // This error shows its own message first, followed by the usual report message. It halts twice,
  // yet halts stays at 1.
  common::RunEvent([] {
    common::ProcTrace t("fStep");
    vb::Signal(vb::kPreparatoryStep);
  });
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].prompt,
            "you have encountered a program error that requires you to carry out another preparatory step. Please "
            "contact Altrica Inc. at support@velmora.example. You will be supplied with the necessary information.");
  EXPECT_NE(messages[1].prompt.find("procedure 'fStep'"), std::string::npos);
  EXPECT_EQ(halts, 1);  // halting twice is harmless
}

TEST_F(TraceTest, SeventhReportStopsTheProgramWithoutAMessage) {
  // ResetHalt lets each of the six events be reported normally, each with its own message. The
  // seventh report throws ProgramEnded, shows no message and ends the file with a blank line and
  // the stopping line.
  for (int i = 0; i < 6; ++i) {
    common::ResetHalt();
    common::RunEvent([] { vb::Raise(vb::kNoCurrentRecord); });
  }
  EXPECT_EQ(common::ReportedErrorCount, 6);
  EXPECT_EQ(messages.size(), 6u);
  common::ResetHalt();
  EXPECT_THROW(common::RunEvent([] { vb::Raise(vb::kNoCurrentRecord); }), ProgramEnded);
  EXPECT_EQ(messages.size(), 6u);
  const auto lines = Lines("errtrace.txt");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "");
  EXPECT_EQ(lines.back(), "Error trap loop encountered. Stopping program.");
}

TEST_F(TraceTest, TraceFilePastTwoMillionBytesStopsTheProgram) {
  {
    std::ofstream big(Path("errtrace.txt"), std::ios::binary);
    big << std::string(2000001, 'x');
  }
  TraceOnNow();
  EXPECT_THROW(common::ProcTrace t("A"), ProgramEnded);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].prompt.rfind("Velmora seems to be caught in a loop.", 0), 0u);
  EXPECT_NE(messages[0].prompt.find("support@velmora.example for debugging the problem. Thank you."),
            std::string::npos);
  EXPECT_EQ(vb::FileLen(Path("errtrace.txt")), 2000001u);  // nothing more written
}

TEST_F(TraceTest, TraceFileAtTheLimitStillTakesLines) {
  {
    std::ofstream big(Path("errtrace.txt"), std::ios::binary);
    big << std::string(2000000, 'x');
  }
  TraceOnNow();
  common::CurrProcName = "A";
  common::sWriteTrace(1);
  EXPECT_TRUE(messages.empty());
  EXPECT_GT(vb::FileLen(Path("errtrace.txt")), 2000000u);
}

TEST_F(TraceTest, ErrorProceduresTraceButKeepTheFailingName) {
  TraceOnNow();
  common::CurrProcName = "fBefore";
  // Signal runs fIgnorable and sFillErrorParam under trace, yet CurrProcName still names fBefore
  // afterwards, so the record points at the failing procedure.
  vb::Signal(vb::kOverflow);
  EXPECT_EQ(common::CurrProcName, "fBefore");
  const auto lines = Lines("errtrace.txt");
  EXPECT_EQ(lines.at(0), "    Entering fIgnorable(1)");
  EXPECT_EQ(lines.at(1), "        Entering sFillErrorParam(2)");
}

// A check of the program's own held quiet: it shows as its one procedure, the procedures
// it calls write no lines and leave the depth alone, and tracing goes on after it.
TEST_F(TraceTest, AQuietCheckShowsAsOneStep) {
  TraceOnNow();
  {
    common::ProcTrace a("A");
    {
      common::ProcTrace check("CheckRows");
      // Everything entered while this QuietTrace lives writes no lines and leaves the depth at 2,
      // although CurrProcName keeps following the calls.
      common::QuietTrace quiet;
      common::ProcTrace parse("fParseString1");
      {
        common::QuietTrace nested;
        common::ProcTrace word("fGetWord1");
      }
      // The nested QuietTrace has ended, but the outer one still keeps this fGetWord1 silent.
      common::ProcTrace word("fGetWord1");
      EXPECT_EQ(common::CurrProcName, "fGetWord1");
      EXPECT_EQ(common::TraceDepth, 2);
    }
    // The quiet ended with the block of CheckRows, so B traces again at depth 2.
    common::ProcTrace after("B");
  }
  EXPECT_EQ(Lines("errtrace.txt"), (TextLines{"    Entering A(1)", "        Entering CheckRows(2)", "        Exiting(2)",
                                              "        Entering B(2)", "        Exiting(2)", "    Exiting(1)"}));
  EXPECT_EQ(common::TraceDepth, 0);
  EXPECT_EQ(common::TraceIndent, "");
}

// An error inside a quiet check is reported under the procedure in which it arose, its
// record written; the check left by the error no longer keeps the trace quiet.
TEST_F(TraceTest, AnErrorInAQuietCheckNamesItsProcedure) {
  TraceOnNow();
  common::RunEvent([] {
    common::ProcTrace check("CheckRows");
    common::QuietTrace quiet;
    common::ProcTrace word("fGetWord1");
    int16_t x = vb::CInt(100000.0);  // passed over: recorded in "ignoerr.txt"
    static_cast<void>(x);
    vb::Signal(vb::kNoCurrentRecord);
  });
  const auto lines = Lines("errtrace.txt");
  // The eight lines are the Entering line of CheckRows and a seven-line record.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "    Entering CheckRows(1)");
  EXPECT_EQ(lines[3], "Called form 'fGetWord1'");
  EXPECT_EQ(lines[5], " 3021 ");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].prompt.find("procedure 'fGetWord1'"), std::string::npos);
  EXPECT_EQ(Lines("ignoerr.txt").at(3), "Called form 'fGetWord1'");
  { common::ProcTrace later("C"); }
  EXPECT_EQ(Lines("errtrace.txt").at(8), "        Entering C(2)") << "the open level of the failed check stays";
}

// A helper of the program's own run for every note or tick: no lines of its own, its
// name for an error raised in it, the procedures it calls at its caller's depth.
TEST_F(TraceTest, AnUntracedHelperNamesItsErrorsAndLetsItsCallsTrace) {
  TraceOnNow();
  {
    common::ProcTrace a("sDispatcher");
    // UntracedProc sets the current name but writes nothing and does not deepen the trace. That is
    // why sPlayReeds appears at depth 2, directly under sDispatcher.
    common::UntracedProc helper("sMarkProgress");
    EXPECT_EQ(common::CurrProcName, "sMarkProgress");
    { common::ProcTrace reed("sPlayReeds"); }
  }
  EXPECT_EQ(Lines("errtrace.txt"),
            (TextLines{"    Entering sDispatcher(1)", "        Entering sPlayReeds(2)", "        Exiting(2)", "    Exiting(1)"}));
  common::RunEvent([] {
    common::UntracedProc helper("sMarkProgress");
    vb::Signal(vb::kNoCurrentRecord);
  });
  const auto lines = Lines("errtrace.txt");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Called form 'sMarkProgress'"), lines.end());
}

// A step run with its failure told: a full disk, however it was raised, comes with the
// advice to free space; other failures keep their own words.
TEST_F(TraceTest, AFailureToldCarriesTheAdviceForAFullDiskOnly) {
  // The last field is an errno value. A disk-full DAO or VB number, or errno ENOSPC or EDQUOT,
  // adds the free-space advice. An empty description is replaced by the standard text before the
  // advice is added, while a permission error keeps its own words.
  const struct {
    vb::ErrObject err;
    std::string told;
  } cases[] = {
      {{dao::kDiskFull, "Not enough space on disk for 'mrB.kzy'.", "", 0},
       "Not enough space on disk for 'mrB.kzy'. Free space on that disk, and try again."},
      {{vb::kDiskFull, "Disk full: D.Wav", "", ENOSPC}, "Disk full: D.Wav. Free space on that disk, and try again."},
      {{vb::kPathFileAccess, "", "", EDQUOT}, "Path/File access error. Free space on that disk, and try again."},
      {{vb::kPermissionDenied, "Permission denied: mrB.kzy", "", EACCES}, "Permission denied: mrB.kzy"},
  };
  for (const auto& c : cases) {
    std::string told;
    const auto tell = [&told](const vb::ErrObject& err) { told = err.Description; };
    // fRunOrTell returns false on failure and passes the error to tell, instead of raising it.
    EXPECT_FALSE(common::fRunOrTell([&c] { vb::Raise(c.err); }, tell));
    EXPECT_EQ(told, c.told);
  }
}

}  // namespace
