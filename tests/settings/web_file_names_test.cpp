// A shared configuration may name web files; the downloads it starts never
// replace a file of the program, and land only under the file kinds' names.

#include "airspace/airspace_records.h"
#include "settings/settings_records.h"
#include "tests/fixtures/loopback_http_server.h"
#include "tests/settings/settings_test_env.h"

#include <gtest/gtest.h>

namespace {

using settings_test::SettingsFileTest;

// Each test gets the program folder, log and dialog script from SetUp.
class WebFileNames : public SettingsFileTest {};

// Every box text shown so far, one after the other.
std::string shown(const std::vector<platform::dlg::RecordedBox>& boxes) {
  std::string all;
  // Each box text is followed by a newline, so a search can find a message from any box.
  for (const auto& b : boxes) all += b.text + "\n";
  return all;
}

TEST_F(WebFileNames, ProgramFilesAreNeverDownloadedOver) {
  set_web_file_fetcher(nullptr); // the real download, from the loopback server
  testkit::LoopbackHttpServer server;
  // A success reply with the body "evil", served under every name; the body marks any file that
  // was overwritten.
  const testkit::HttpReply evil{200, {{"Last-Modified", "Wed, 21 Oct 2099 07:28:00 GMT"}}, "evil",
                                static_cast<size_t>(-1), 0};
  // Three of the names are program files; brelvin.CUP is an ordinary waypoint file.
  for (const char* name : {"/Brelvin_default.ini", "/Polars_data.txt", "/arial.ttf", "/brelvin.CUP"})
    server.set(name, evil);
  const std::string template_before = testkit::ScratchFolder::read(dir.at(settings_template_name));
  // Two of the program's own files get known contents, to show they are kept.
  dir.write("Polars_data.txt", "polars");
  dir.write("arial.ttf", "font");

  // Every line names a program file: three as waypoint files and the template as an airspace file.
  EXPECT_EQ(read("Confirm_Update=0\nAuto_Update_Data=-1\n"
                 "CupFile=" + server.url("/Brelvin_default.ini") + "\n"
                 "CupFile=" + server.url("/Polars_data.txt") + "\n"
                 "CupFile=" + server.url("/arial.ttf") + "\n"
                 "AirspaceFile=" + server.url("/Brelvin_default.ini") + "\n"),
            settings_read_complete);
  // The template, the polars and the font must be unchanged byte for byte.
  EXPECT_EQ(testkit::ScratchFolder::read(dir.at(settings_template_name)), template_before);
  EXPECT_EQ(testkit::ScratchFolder::read(dir.at("Polars_data.txt")), "polars");
  EXPECT_EQ(testkit::ScratchFolder::read(dir.at("arial.ttf")), "font");
  EXPECT_FALSE(std::filesystem::exists(dir.at("Airspace/Brelvin_default.ini")));
  EXPECT_TRUE(server.requests().empty()) << "the server is not even asked";
  // A refused line leaves its slot empty rather than holding a local path.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(quenth01.cupfile[i], "") << i;
  EXPECT_EQ(as000c.aspfile, "");
  const std::string log = shown(boxes());
  // Each refusal is shown in a box that names the file.
  EXPECT_NE(log.find("Brelvin_default.ini is a file of the program"), std::string::npos) << log;
  EXPECT_NE(log.find("arial.ttf is a file of the program"), std::string::npos) << log;

  // An ordinary waypoint file comes down as asked.
  EXPECT_EQ(read("CupFile=" + server.url("/brelvin.CUP") + "\n"), settings_read_complete);
  // The download wrote the server's body to the file.
  EXPECT_EQ(testkit::ScratchFolder::read(dir.at("brelvin.CUP")), "evil");
}

TEST_F(WebFileNames, EachKindKeepsItsOwnEndings) {
  struct Case {
    const char* line;
    bool fetched;
  } cases[] = {
      {"CupFile=https://host/wp/alps.cup", true},
      {"CupFile=https://host/wp/ALPS.CUP", true},
      {"CupFile=https://host/wp/alps.txt", false},
      {"CupFile=https://host/wp/Brelvin", false},
      {"CupFile=https://host/wp/Brelvin.ini", false},
      {"AirspaceFile=https://host/as/alps.txt", true},
      {"AirspaceFile=https://host/as/alps.AIR", true},
      {"AirspaceFile=https://host/as/alps.OpenAir", true},
      {"AirspaceFile=https://host/as/alps.cup", false},
      {"AirspaceFile=https://host/as/AltCol.txt", false},
      {"AirspaceFile=https://host/as/Brelvin_Setup", false},
  };
  for (const Case& c : cases) {
    // Each line is read on its own, with the record cleared first.
    settings_test::fetched.clear();
    // The result is not checked; only whether a fetch was recorded.
    read(std::string(c.line) + "\n");
    EXPECT_EQ(settings_test::fetched.size(), c.fetched ? 1u : 0u) << c.line;
  }
  const std::string log = shown(boxes());
  // The boxes from all the cases build up in the record, so both ending messages are there by the
  // end.
  EXPECT_NE(log.find("A waypoint file name must end in .cup"), std::string::npos);
  EXPECT_NE(log.find("An airspace file name must end in .txt, .air or .openair"), std::string::npos);
}

} // namespace
