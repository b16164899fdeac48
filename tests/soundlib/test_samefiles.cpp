// The files a learner hears after a tonic change (a composition's part with its
// theka, and the file that runs on from it), after a change of drone type, for a
// phrase, a key's note and the drone file, each fixed by a checksum of its samples:
// whatever is done to make them faster, they stay the same sample for sample.
// The files follow one another in one library, as the play loop writes them, so
// that what a file finds made by the files before it (the drone's plucks, the
// tabla's strokes at that Sa) must not change it either.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "SoundTest.h"
#include "soundlib/FWav.h"
#include "thekagen/ThekaTable.h"

namespace soundtest {
namespace {

using namespace soundlib;

// FNV-1a over the samples, low byte first, and the count.
uint64_t Checksum(const std::vector<int16_t>& samples) {
  uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
  for (int16_t s : samples) {
    const auto u = static_cast<uint16_t>(s);
    add(static_cast<uint8_t>(u & 0xff));
    add(static_cast<uint8_t>(u >> 8));
  }
  for (int shift = 0; shift < 64; shift += 8) add(static_cast<uint8_t>(samples.size() >> shift));
  return hash;
}

enum class Kind {
  Theka,      // a composition's part of eight beats with a theka of Ta and Ka, another file to follow at once
  RunsOn,     // the file that follows it at once: another theka (Dha, Dhin, Tu, TiRaKiTa), its drone running on
  Teentaal,   // that theka after a pause
  Phrase,     // an alap phrase after a pause
  KeyNote,    // a key's note of one second
  DroneFile,  // the drone file of two cycles
};

struct FileCase {
  const char* what;
  int tonic;  // 1..12; the drone loaded anew where tonic, type or scale change
  int type;   // 1 Pa, 2 Ma, 3 Ni
  bool scale;  // the drone's Sa and Pa tuned a few cents off, as a learner's scale tunes them
  Kind kind;
  uint64_t checksum;
  int leftTonic = 0;   // a tonic loaded just before, and left before it made a file
  double factor = 1.0;  // the drone's loudness
};

// In the order they are written.
const FileCase kFiles[] = {
    {"tonic 3, theka", 3, 1, false, Kind::Theka, 0x1ab5b461f2d04a82},
    {"tonic 3, the file after it", 3, 1, false, Kind::RunsOn, 0x2a4121b45d209b0e},
    {"tonic 4, theka", 4, 1, false, Kind::Theka, 0xc846caa2208f57ec},
    {"tonic 8, theka", 8, 1, false, Kind::Theka, 0x699726abc24a5808},
    {"tonic 8, the file after it", 8, 1, false, Kind::RunsOn, 0x0642839c8fc9a72a},
    {"tonic 12, theka", 12, 1, false, Kind::Theka, 0x7aa083af23e1a223},
    {"tonic 12, drone type Ma, phrase", 12, 2, false, Kind::Phrase, 0xa4a0bc135f68a27c},
    {"tonic 12, drone type Ni, phrase", 12, 3, false, Kind::Phrase, 0xf8d303743b4f7715},
    {"tonic 12, drone type Ni, teentaal", 12, 3, false, Kind::Teentaal, 0x77cb706210ad015c},
    {"tonic 12, drone type Pa, phrase", 12, 1, false, Kind::Phrase, 0xea3a55ab58fd2d46},
    {"tonic 1, phrase", 1, 1, false, Kind::Phrase, 0x4f077c877383d465},
    {"tonic 1, a key's note", 1, 1, false, Kind::KeyNote, 0x3c43487b0e52d127},
    {"tonic 1, another key's note", 1, 1, false, Kind::KeyNote, 0x253b6cf9c51f1bb4},
    {"tonic 1, drone file", 1, 1, false, Kind::DroneFile, 0xed672fdb1662b39e},
    {"tonic 3 again, teentaal", 3, 1, false, Kind::Teentaal, 0xdc1e214783c6a862},
    {"tonic 3 again, theka", 3, 1, false, Kind::Theka, 0xfc80af097e45ad9b},
    {"tonic 6 in a learner's scale, theka", 6, 1, true, Kind::Theka, 0xaf0c17746f9cbb67},
    {"tonic 6 in a learner's scale, the file after it", 6, 1, true, Kind::RunsOn, 0xc1fb545a3a731eb0},
    {"tonic 6 in a learner's scale, drone type Ma, phrase", 6, 2, true, Kind::Phrase, 0xb5d448a5659b77fd},
    {"tonic 10 right after tonic 9, theka", 10, 1, true, Kind::Theka, 0x557697f182f2587f, 9},
    {"tonic 10, the drone louder, phrase", 10, 1, true, Kind::Phrase, 0x8c053cd7d71eeee1, 0, 1.5},
};

class SameFilesTest : public SoundLibTest {
 protected:
  void SetUp() override {
    ChangedSeeds();  // from a library set up anew: the drone's stream starts at its beginning
    SoundLibTest::SetUp();
    ChangedSeeds();  // the drone and the theka stay loaded: the next test sets the library up anew
    const std::string theka = File("clb.kzy");
    {
      std::ofstream file(theka, std::ios::binary);
      thekagen::WriteThekaFile(file);
    }
    ASSERT_EQ(FWavLoadThekaData(theka, 4), 1);
  }

  std::vector<int16_t> Write(Kind kind) {
    const std::string path = File("A" + std::to_string(renders_++) + ".wav");
    const char* notes = "11  13  15  1618  18  16  15  13";
    const char* beats = "500 500 500 500 500 500 500 500";
    int16_t written = 0;
    switch (kind) {
      case Kind::Theka:
        SetNextFileJoins(false, true);
        written = FWavGenerateMusicFile1(8, notes, beats, 1, 16, "1/7/0 1/10/0 1/10/0 1/7/0 1/7/0 1/10/0 1/10/0 1/7/0", 4,
                                         500, path, 1, 0.2, 1, 1000, 60, 80, 50);
        break;
      case Kind::RunsOn:
      case Kind::Teentaal:
        SetNextFileJoins(kind == Kind::RunsOn, false);
        written = FWavGenerateMusicFile1(8, "18  16  15  13  11  13  15  16", beats, 9, 16,
                                         "1/1/0 1/2/0 1/2/0 1/8/0 1/15/0 1/2/0 1/2/0 1/1/0", 4, 500, path, 1, 0.2, 1,
                                         1000, 60, 80, 50);
        break;
      case Kind::Phrase:
        written = FWavGenerateMusicFile(8, notes, "400 300 300 600 400 300 300 600", path, 1, 0.2, 1, 1000, 60, 80, 50);
        break;
      case Kind::KeyNote:
        written = FWavGenerateMusicFile(1, renders_ % 2 ? "15" : "20", "1000", path, 1, 1.0, 1, 1000, 60, 80, 50);
        break;
      case Kind::DroneFile:
        written = FWavGenerateDroneFile(2, path, 1);
        break;
    }
    return written == 1 ? ReadWav(path) : std::vector<int16_t>{};
  }
};

TEST_F(SameFilesTest, EveryFileIsTheSameSampleForSampleAsBefore) {
  int tonic = 0, type = 0;
  bool scale = false;
  double factor = 1.0;
  std::string found;
  for (const FileCase& c : kFiles) {
    if (c.scale && !scale) {
      // Sa of tonic 6 is note 15, the Pa below it note 10, the lower Sa note 3.
      ASSERT_EQ(Tune('e', 15, 1.5), 1);
      ASSERT_EQ(Tune('e', 10, -2.0), 1);
    }
    if (c.leftTonic != 0) {
      ASSERT_EQ(FWavLoadDroneData("", c.leftTonic + 21, c.type, "e", c.factor, 1), 1) << c.what;
    }
    if (c.tonic != tonic || c.type != type || c.scale != scale || c.factor != factor || c.leftTonic != 0) {
      ASSERT_EQ(FWavLoadDroneData("", c.tonic + 21, c.type, "e", c.factor, 1), 1) << c.what;
      tonic = c.tonic, type = c.type, scale = c.scale, factor = c.factor;
    }
    const auto samples = Write(c.kind);
    ASSERT_FALSE(samples.empty()) << c.what;
    const uint64_t checksum = Checksum(samples);
    EXPECT_EQ(checksum, c.checksum) << c.what;
    char line[160];
    std::snprintf(line, sizeof line, "%s: 0x%016" PRIx64 "\n", c.what, checksum);
    found += line;
  }
  if (HasFailure()) std::printf("The checksums found:\n%s", found.c_str());
}

}  // namespace
}  // namespace soundtest
