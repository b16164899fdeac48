/*
 * Tests the vb runtime helpers: half-to-even rounding, range-checked CInt and CLng, integer
 * division and Mod, an error filter that lets failures pass over, Val and IsNumeric parsing,
 * number, zone and date formatting, Variant conversions, and the user-data and per-run temporary
 * folders. Raised errors are compared by the number ErrorNumber reports for each lambda. The
 * folder tests set and unset VELMORA_HOME, XDG_DATA_HOME, HOME and TMPDIR. The session folder
 * persists across calls until RemoveSessionTempFolder, so tests clear it before asking for a fresh
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include "platform/vb/Conversion.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Error.h"
#include "platform/vb/Folders.h"
#include "platform/vb/Variant.h"
#include "support/ErrorNumber.h"

namespace {

using testsupport::ErrorNumber;

// Only exact ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.5001 is no tie
// and gives 3; 1e10 + 0.5 is exactly representable, so it ties down to the even 1e10.
TEST(Rounding, TiesGoToTheEvenNeighbour) {
  struct Case {
    double in, out;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
               {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7, 7}, {1e10 + 0.5, 1e10}};
  // Streaming the input names the failing case in the message.
  for (const auto& c : cases) EXPECT_EQ(vb::RoundHalfEven(c.in), c.out) << c.in;
}

// CInt keeps -32768..32767 after rounding: 32767.5 ties to the even 32768 and overflows. NaN is an
// overflow too. Text is trimmed before conversion, but trailing letters give a type mismatch.
TEST(Conversion, CIntAndCLngRangeLimits) {
  EXPECT_EQ(vb::CInt(32767.4), 32767);
  EXPECT_EQ(vb::CInt(-32768.5), -32768);  // the tie goes to the even -32768
  EXPECT_EQ(vb::CInt(12.5), 12);
  EXPECT_EQ(vb::CLng(2147483647.0), 2147483647);
  EXPECT_EQ(ErrorNumber([] { vb::CInt(32767.5); }), vb::kOverflow);
  EXPECT_EQ(ErrorNumber([] { vb::CInt(-32768.6); }), vb::kOverflow);
  EXPECT_EQ(ErrorNumber([] { vb::CLng(2147483648.0); }), vb::kOverflow);
  EXPECT_EQ(ErrorNumber([] { vb::CInt(std::nan("")); }), vb::kOverflow);
  EXPECT_EQ(vb::CInt(std::string_view(" 12.5 ")), 12);
  EXPECT_EQ(ErrorNumber([] { vb::CInt(std::string_view("12abc")); }), vb::kTypeMismatch);
}

TEST(Conversion, IntegerDivisionByZeroRaisesEleven) {
  EXPECT_EQ(vb::IntDiv(7, 2), 3);
  EXPECT_EQ(vb::IntDiv(-7, 2), -3);
  EXPECT_EQ(vb::IntDiv(7.5, 2), 4);  // operands are rounded first: 8 \ 2
  // Mod keeps the dividend's sign, and 0.4 rounds to 0 before the division, hence the
  // division-by-zero error.
  EXPECT_EQ(vb::Mod(-7, 3), -1);
  EXPECT_EQ(ErrorNumber([] { vb::IntDiv(7, 0); }), vb::kDivisionByZero);
  EXPECT_EQ(ErrorNumber([] { vb::Mod(7, 0.4); }), vb::kDivisionByZero);
}

// SetErrorFilter takes a plain function pointer, so the filter's answer lives in this global.
bool g_passOver = false;
bool PassOver() { return g_passOver; }

// While the filter answers true, a failing conversion returns 0 instead of raising, and Err is
// left cleared.
TEST(Conversion, APassedOverErrorGivesANeutralValueAndGoesOn) {
  vb::SetErrorFilter(&PassOver);
  g_passOver = true;
  EXPECT_EQ(vb::CInt(1e9), 0);
  EXPECT_EQ(vb::IntDiv(1, 0), 0);
  EXPECT_EQ(vb::Err().Number, 0);  // cleared once passed over
  g_passOver = false;
  EXPECT_EQ(ErrorNumber([] { vb::CInt(1e9); }), vb::kOverflow);
  EXPECT_EQ(vb::Err().Number, vb::kOverflow);
  // The filter must be removed so that later tests see raised errors again.
  vb::SetErrorFilter(nullptr);
}

// Blanks inside the digits are skipped ("  1 2 3" gives 123). &H text is read as 16 bits while it
// fits, so FFFF is -1 but 10000 is 65536. D marks an exponent like E. "2e" stops before the bare
// exponent, and a second dot ends the number.
TEST(Conversion, ValReadsTheLeadingNumber) {
  struct Case {
    const char* in;
    double out;
  } cases[] = {{"12abc", 12},   {"  1 2 3", 123}, {"&HFF", 255},   {"&HFFFF", -1}, {"&H10000", 65536},
               {"&O17", 15},    {"1.5E2", 150},   {"1.5D2", 150},  {"2e", 2},      {"abc", 0},
               {"", 0},         {"-3.7x", -3.7},  {".5", 0.5},     {"1.2.3", 1.2}, {"+4", 4},
               {"\t7\n", 7},    {"0050", 50},     {"1e-2", 0.01}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(vb::Val(c.in), c.out) << c.in;
}

// Surrounding blanks are allowed, but every other character must belong to the number; an empty
// text or a lone dot is not numeric.
TEST(Conversion, IsNumericWantsTheWholeText) {
  EXPECT_TRUE(vb::IsNumeric(" 12 "));
  EXPECT_TRUE(vb::IsNumeric("-1.5E3"));
  EXPECT_FALSE(vb::IsNumeric(""));
  EXPECT_FALSE(vb::IsNumeric("12a"));
  EXPECT_FALSE(vb::IsNumeric("."));
}

// Doubles print with 15 significant digits, so 0.1 + 0.2 shows as 0.3 and 1/3 as fifteen 3s.
// Exponents carry a sign and two digits. Singles use 7 digits.
TEST(Formatting, GeneralNumberFormat) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {{0, "0"},         {0.5, "0.5"},         {1, "1"},      {100, "100"},
               {-2.25, "-2.25"}, {0.1 + 0.2, "0.3"},   {1e20, "1E+20"}, {1.5e-7, "1.5E-07"},
               {123456789012345.0, "123456789012345"}, {1.0 / 3, "0.333333333333333"}};
  for (const auto& c : cases) EXPECT_EQ(vb::FormatGeneral(c.in), c.out) << c.in;
  EXPECT_EQ(vb::FormatGeneralSingle(0.1f), "0.1");
  EXPECT_EQ(vb::FormatGeneralSingle(1.0f / 3), "0.3333333");
}

// PrintNumber puts a blank in the sign slot of a non-negative number and one after every number.
// Str adds only the leading blank.
TEST(Formatting, PrintedNumbersCarryBlanks) {
  EXPECT_EQ(vb::PrintNumber(3021), " 3021 ");
  EXPECT_EQ(vb::PrintNumber(0), " 0 ");
  EXPECT_EQ(vb::PrintNumber(-5), "-5 ");
  EXPECT_EQ(vb::Str(1.5), " 1.5");
}

// Zones are 14 columns: "abc" is padded by 11 blanks so "x" starts at column 14, and a
// 27-character text still lands "x" at 28.
TEST(Formatting, PrintZonesAre14Wide) {
  EXPECT_EQ(vb::PrintZones("abc", "x"), "abc" + std::string(11, ' ') + "x");
  EXPECT_EQ(vb::PrintZones(std::string(13, 'a'), "x").find('x'), 14u);
  // A text that fills its zone moves on to the zone after the next column.
  EXPECT_EQ(vb::PrintZones(std::string(14, 'a'), "x").find('x'), 28u);
  EXPECT_EQ(vb::PrintZones(std::string(27, 'a'), "x").find('x'), 28u);
}

// tm_isdst of -1 lets mktime decide daylight saving, so t is this local time whatever the zone.
TEST(Formatting, DateLineHasLongDateAndLongTime) {
  std::tm tm{};
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 1;
  tm.tm_hour = 14;
  tm.tm_min = 5;
  tm.tm_sec = 9;
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  EXPECT_EQ(vb::LongDate(t), "Tuesday, December 1, 2026");
  EXPECT_EQ(vb::LongTime(t), "2:05:09 PM");
  // DateLine joins the long date and long time with three blanks.
  EXPECT_EQ(vb::DateLine(t), "Tuesday, December 1, 2026   2:05:09 PM");
}

// True converts to -1, and 2.5 rounds to the even 2. Using Null as a number or text raises invalid
// use of Null, while NzString and NzDouble substitute a fallback.
TEST(VariantValues, ConversionsFollowTheRuntime) {
  EXPECT_EQ(vb::Variant().Type(), vb::VarType::Empty);
  EXPECT_EQ(vb::Variant(vb::Null).Type(), vb::VarType::Null);
  EXPECT_EQ(vb::Variant(int16_t{3}).Type(), vb::VarType::Integer);
  EXPECT_EQ(vb::Variant(int32_t{3}).Type(), vb::VarType::Long);
  EXPECT_EQ(vb::Variant(1.5f).Type(), vb::VarType::Single);
  EXPECT_EQ(vb::Variant("x").Type(), vb::VarType::String);
  EXPECT_EQ(vb::Variant(true).Type(), vb::VarType::Boolean);
  EXPECT_EQ(vb::Variant().ToString(), "");
  EXPECT_EQ(vb::Variant().ToInt(), 0);
  EXPECT_EQ(vb::Variant("12").ToInt(), 12);
  EXPECT_EQ(vb::Variant(true).ToInt(), -1);
  EXPECT_EQ(vb::Variant(2.5).ToInt(), 2);
  EXPECT_EQ(vb::Variant(0.75f).ToString(), "0.75");
  EXPECT_EQ(vb::Variant(false).ToString(), "False");
  EXPECT_EQ(ErrorNumber([] { vb::Variant(vb::Null).ToInt(); }), vb::kInvalidUseOfNull);
  EXPECT_EQ(ErrorNumber([] { vb::Variant(vb::Null).ToString(); }), vb::kInvalidUseOfNull);
  EXPECT_EQ(ErrorNumber([] { vb::Variant("S R").ToDouble(); }), vb::kTypeMismatch);
  EXPECT_EQ(vb::NzString(vb::Variant(vb::Null), "none"), "none");
  EXPECT_EQ(vb::NzDouble(vb::Variant("2.5")), 2.5);
}

TEST(Folders, UserDataAndTemporaryFoldersArePrivate) {
  namespace fs = std::filesystem;
  // Removing the folder first means UserDataFolderPath itself must create it, with mode 0700.
  fs::path home = fs::current_path() / "scratch" / "home-folder";
  fs::remove_all(home);
  setenv("VELMORA_HOME", home.c_str(), 1);
  EXPECT_EQ(vb::UserDataFolderPath(), home.string());
  struct stat st {};
  ASSERT_EQ(stat(home.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  unsetenv("VELMORA_HOME");

  std::string temp = vb::SessionTempFolder();
  ASSERT_FALSE(temp.empty());
  // The session folder path ends in a slash, so file names can be appended directly.
  EXPECT_EQ(temp.back(), '/');
  EXPECT_EQ(vb::SessionTempFolder(), temp);  // one folder for the whole run
  ASSERT_EQ(stat(temp.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  vb::RemoveSessionTempFolder();
  EXPECT_FALSE(fs::exists(temp));
}

}  // namespace

namespace {

// The folder already exists with mode 0750, and the path lookup must not tighten it.
TEST(Folders, AnExistingDataFolderKeepsItsPermissions) {
  namespace fs = std::filesystem;
  fs::path home = fs::current_path() / "scratch" / "existing-home";
  fs::remove_all(home);
  fs::create_directories(home);
  fs::permissions(home, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                  fs::perm_options::replace);
  setenv("VELMORA_HOME", home.c_str(), 1);
  EXPECT_EQ(vb::UserDataFolderPath(), home.string());
  unsetenv("VELMORA_HOME");
  struct stat st {};
  ASSERT_EQ(stat(home.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0750u);
}

// With VELMORA_HOME, XDG_DATA_HOME and HOME all unset, no data folder can be found, so the lookup
// raises path not found.
TEST(Folders, WithoutAnyHomeFolderTheDataFolderIsAnError) {
  const char* oldHome = std::getenv("HOME");
  const std::string saved = oldHome ? oldHome : "";
  unsetenv("VELMORA_HOME");
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  EXPECT_EQ(ErrorNumber([] { vb::UserDataFolderPath(); }), vb::kPathNotFound);
  // HOME is restored only when it was set; XDG_DATA_HOME stays unset.
  if (oldHome) setenv("HOME", saved.c_str(), 1);
}

// Without $TMPDIR the music files are kept in memory (/dev/shm where the system keeps
// it there), so that writing one never waits for the disk; $TMPDIR is taken as given.
TEST(Folders, TheTemporaryFolderIsKeptInMemoryUnlessTmpdirSaysOtherwise) {
  namespace fs = std::filesystem;
  // The value is copied because a pointer from getenv may not survive later setenv or unsetenv
  // calls.
  const char* oldTmp = std::getenv("TMPDIR");
  const std::string saved = oldTmp ? oldTmp : "";
  // Clearing the run's folder first makes the next SessionTempFolder build a new one under the
  // current TMPDIR.
  vb::RemoveSessionTempFolder();
  unsetenv("TMPDIR");
  const std::string inMemory = vb::SessionTempFolder();
  vb::RemoveSessionTempFolder();
  const fs::path given = fs::current_path() / "scratch" / "temp-given";
  fs::create_directories(given);
  setenv("TMPDIR", given.c_str(), 1);
  const std::string underTmpdir = vb::SessionTempFolder();
  vb::RemoveSessionTempFolder();
  if (oldTmp) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");

  ASSERT_FALSE(inMemory.empty());
  struct statfs shm {};
  // The expected prefix depends on whether /dev/shm is a tmpfs on this machine.
  if (statfs("/dev/shm", &shm) == 0 && shm.f_type == TMPFS_MAGIC) {
    EXPECT_EQ(inMemory.rfind("/dev/shm/velmora-", 0), 0u) << inMemory;
  } else {
    EXPECT_EQ(inMemory.rfind("/tmp/velmora-", 0), 0u) << inMemory;
  }
  EXPECT_FALSE(fs::exists(inMemory)) << "removed at the end of the run";
  EXPECT_EQ(underTmpdir.rfind((given / "velmora-").string(), 0), 0u) << underTmpdir;
}

TEST(Folders, TheTemporaryFolderFallsBackToTheGivenFolder) {
  namespace fs = std::filesystem;
  vb::RemoveSessionTempFolder();
  fs::path fallback = fs::current_path() / "scratch" / "temp-fallback";
  fs::remove_all(fallback);
  fs::create_directories(fallback);
  const char* oldTmp = std::getenv("TMPDIR");
  const std::string saved = oldTmp ? oldTmp : "";
  // An unusable TMPDIR makes SessionTempFolder fall back to the folder it was given.
  setenv("TMPDIR", "/nonexistent/velmora-test", 1);
  const std::string temp = vb::SessionTempFolder(fallback.string());
  if (oldTmp) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.rfind(fallback.string(), 0), 0u) << temp;
  vb::RemoveSessionTempFolder();
}

}  // namespace
