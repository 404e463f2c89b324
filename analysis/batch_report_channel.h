#pragma once
// The batch report: the CSV file a batch run gathers its rows in. The batch
// opens it, writes its header, lets every flight's check append a row and
// closes it with its footer. Rows reach the disk as they are written, into a
// temporary beside the report that replaces the report when it is closed.

#include <string>
#include <string_view>

// False with the reason when the report cannot be created.
bool open_batch_report(std::string_view name, std::string& error);
bool batch_report_open();
// One line with its line break; false when it could not be written.
bool write_batch_report_line(std::string_view text);
// Lines written since the report was opened.
int batch_report_lines();
// Replaces the report with what was written; false with the reason.
bool close_batch_report(std::string& error);
