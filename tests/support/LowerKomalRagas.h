// Test support: the ragas of the open content database whose aroha, avroha or pakad holds
// a komal note of the lower octave (the komal line with the octave dot under it in
// Devanagari), as the English notation writes one: r, g, d or n, then "<".
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "platform/dao/Database.h"
#include "shell/ShellState.h"

namespace testsupport {

inline std::vector<std::string> RagasWithALowerKomalNote() {
  auto rs = shell::DatabaseA.OpenRecordset(
      "SELECT l.[Raga], t.[AarohaAlt], t.[AvrohaAlt], t.[Pakad] FROM [RagaNameList] l JOIN "
      "[Raga - Technical Information] t ON t.[Raga Index] = l.[Raga Index] ORDER BY l.[Raga]",
      dao::dbOpenSnapshot);
  static const std::regex lowerKomal(R"((^|[\s:'])[rgdn]<)");
  std::vector<std::string> ragas;
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::string notes =
        rs.Fields(1).ToString() + " " + rs.Fields(2).ToString() + " " + rs.Fields(3).ToString();
    if (std::regex_search(notes, lowerKomal)) ragas.push_back(rs.Fields(0).ToString());
  }
  rs.Close();
  return ragas;
}

}  // namespace testsupport
