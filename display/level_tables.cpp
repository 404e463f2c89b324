/*
 * Looks up a level's text by its whole part, giving "?" when out of range.
 */
#include "display/level_tables.h"

std::string_view level_text(std::span<const std::string_view> table, float index) {
  if (!(index >= 0.0f) || index >= static_cast<float>(table.size())) return unknown_level;
  return table[static_cast<std::size_t>(index)];
}
