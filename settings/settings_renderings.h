#pragma once
// How the settings writer renders the value of each key it knows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The value text of a known key (without the "key="); nullopt for a key the
// writer does not know, or when no line is to be written for it.
// "CupFile" is not rendered here: it stands for several lines.
std::optional<std::string> render_setting(std::string_view key);

// Whether the writer knows the key (CupFile included).
bool writer_knows(std::string_view key);

// The keys the writer knows, in its order of comparison.
const std::vector<std::string_view>& settings_writer_keys();
