#pragma once
// A form-engine test: its own current folder (where frm_forms.log goes), the
// run log and boxes captured, a fresh model, and a window store that records
// what the engine pushes to it.

#include "setup/form_reader.h"
#include "setup/form_records.h"
#include "support/program_state.h"
#include "setup/form_window_link.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace form_test {

// What the engine told the window, one line per call.
class recording_store : public form_window_store {
public:
  void set_inpt_val(int i, int ival, float rval, std::string_view text) override {
    calls.push_back("val " + std::to_string(i) + " " + std::to_string(ival) + " " + std::to_string(rval) + " [" +
                    std::string(text) + "]");
  }
  void set_inpt_props(int i, std::string_view label, int active, int type, std::string_view filter,
                      int refresh) override {
    calls.push_back("props " + std::to_string(i) + " [" + std::string(label) + "] " + std::to_string(active) + " " +
                    std::to_string(type) + " [" + std::string(filter) + "] " + std::to_string(refresh));
  }
  void set_subt(int t, std::string_view text, int refresh) override {
    calls.push_back("subt " + std::to_string(t) + " [" + std::string(text) + "] " + std::to_string(refresh));
  }
  int get_box_val(int i, int& ival, float& rval, std::string& text) override {
    if (i < 0 || i >= 100) return 0;
    ival = 7;
    rval = 2.5f;
    text = "live " + std::to_string(i);
    return 1;
  }
  std::vector<std::string> calls;
};

class form_fixture : public ::testing::Test {
protected:
  void SetUp() override {
    before_ = std::filesystem::current_path();
    std::filesystem::current_path(messages.folder().path());
    frm999 = {};
    frmi01 = {};
    frm_init_form();
    cmndta001.qfr = false; // English messages, whatever a test before chose
  }
  void TearDown() override {
    set_form_window_store(nullptr);
    std::filesystem::current_path(before_);
  }

  // Reads a form file written from text.
  int read_text(const std::string& text, const std::string& name = "test.frm") {
    return frm_read_form(messages.folder().write(name, text));
  }
  // An input section holding these items, one per line.
  int read_inputs(const std::string& items, const std::string& general = "TickSize = 12\n") {
    return read_text("[General]\n" + general + "[Input-boxes]\n" + items);
  }
  std::string form_log() const { return testkit::ScratchFolder::read(messages.folder().at(form_log_name)); }
  std::vector<std::string> log_lines() const {
    std::vector<std::string> lines;
    std::string all = form_log();
    for (std::size_t at = 0, nl; (nl = all.find('\n', at)) != std::string::npos; at = nl + 1)
      lines.push_back(all.substr(at, nl - at));
    return lines;
  }

  message_capture messages;
  std::filesystem::path before_;
};

// A well-formed input of a type at a place, named and sized.
inline std::string input(const std::string& name, const std::string& type, const std::string& more = "") {
  return "{ Txt=" + name + " label; Name=" + name + "; Type=" + type + "; Pos=10,10; Size=8" +
         (more.empty() ? "" : "; " + more) + " }\n";
}

} // namespace form_test
