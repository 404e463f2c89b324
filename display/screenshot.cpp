/*
 * Saves screenshots and the generated map file through the window kit's image writer.
 * make_screenshot asks for a name with the save dialog and converts it from Windows-1252 to UTF-8
 * for the host path. It then captures the window into ScreenShot, freeing the previous capture
 * first, and saves it in the format its extension names; any failure is logged and shown as a
 * warning. call_nconvert_map writes a BMP under the trimmed new_mapfile setting.
 */
#include "display/screenshot.h"

#include "platform/dlg/dlg.h"
#include "platform/fs/cp1252.h"
#include "platform/wkit/window.h"
#include "settings/settings_records.h"
#include "state/map_layout.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"

#include <cctype>
#include <cstdio>

std::string SCRSHTfile;
platform::wkit::Image ScreenShot;

namespace {

namespace wkit = platform::wkit;

// "a.png" and "a.Png" give "PNG", hence PNG. "a.pngx" gives "PNGX", hence JPEG.
constexpr std::size_t extension_length = 6; // characters of the extension that count

void report_not_saved(const std::string& path, const std::string& reason) {
  log_message_f("Screenshot not saved: " + keep_slashes(reason));
  int status = s_warning;
  error_message_qzk(status, "",
                    cmndta001.qfr ? "Capture d'\xE9" "cran non enregistr\xE9" "e :/" + keep_slashes(path)
                                  : "Screenshot not saved:/" + keep_slashes(path),
                    false);
}

} // namespace

wkit::ImageFormat screenshot_format(std::string_view name) {
  // The last dot counts: "a.png.jpg" gives JPEG.
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return wkit::ImageFormat::jpeg;
  std::string ext(name.substr(dot + 1, extension_length));
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext == "PNG" ? wkit::ImageFormat::png : wkit::ImageFormat::jpeg;
}

bool call_nconvert(const std::string& path, const wkit::Image& shot, std::string* error) {
  return wkit::save_image(path, shot, screenshot_format(path), error);
}

bool call_nconvert_map(const wkit::Image& image) {
  const std::string path(trim_right(quenth01.new_mapfile));
  std::printf("Map file %s\n", escape_controls(path).c_str());
  std::string error;
  if (wkit::save_image(path, image, wkit::ImageFormat::bmp, &error)) return true;
  log_message_f("{W}Map file not written: " + keep_slashes(error));
  return false;
}

int make_screenshot() {
  const std::string title = cmndta000.app_name + (cmndta001.qfr ? " : Capture d'ecran" : ": Screenshot");
  const platform::dlg::Reply reply =
      platform::dlg::save_file(title, "", {"*.jpg", "*.png"}, "JPEG or PNG images");
  // Logged only: the reply is still checked below.
  if (reply.by_default) log_message_f("No one to name the screenshot (" + keep_slashes(reply.note) + ")");
  // A cancel or an empty name returns 0 with nothing saved and SCRSHTfile unchanged.
  if (!reply.chosen || reply.text.empty()) return 0;
  SCRSHTfile = reply.text;
  const std::string path = platform::cp1252_to_utf8(SCRSHTfile);

  // The previous capture is released before the new one replaces it.
  wkit::free_image(ScreenShot);
  std::string error;
  // The capture's error and the save's error share one string, so the warning carries whichever
  // step failed first.
  if (!wkit::screen_shot(windowInfo.id, ScreenShot, false, &error) ||
      !call_nconvert(path, ScreenShot, &error)) {
    report_not_saved(path, error);
    return 0;
  }
  log_message_f("Screenshot saved: " + keep_slashes(path));
  return 1;
}
