#include "platform/keys/key_names.h"

#include "platform/keys/key_model.h"
#include "platform/keys/key_tables.h"

#include <array>
#include <atomic>
#include <string_view>

namespace platform::keys {
namespace {

constexpr int E = extended_scan;

struct Named {
  int scan;
  const char* name;
};

constexpr Named kNames[] = {
    {0x01, "Esc"},          {0x02, "1"},           {0x03, "2"},
    {0x04, "3"},            {0x05, "4"},           {0x06, "5"},
    {0x07, "6"},            {0x08, "7"},           {0x09, "8"},
    {0x0A, "9"},            {0x0B, "0"},           {0x0C, "-"},
    {0x0D, "="},            {0x0E, "Backspace"},   {0x0F, "Tab"},
    {0x10, "Q"},            {0x11, "W"},           {0x12, "E"},
    {0x13, "R"},            {0x14, "T"},           {0x15, "Y"},
    {0x16, "U"},            {0x17, "I"},           {0x18, "O"},
    {0x19, "P"},            {0x1A, "["},           {0x1B, "]"},
    {0x1C, "Enter"},        {0x1D, "Ctrl"},        {0x1E, "A"},
    {0x1F, "S"},            {0x20, "D"},           {0x21, "F"},
    {0x22, "G"},            {0x23, "H"},           {0x24, "J"},
    {0x25, "K"},            {0x26, "L"},           {0x27, ";"},
    {0x28, "'"},            {0x29, "`"},           {0x2A, "Shift"},
    {0x2B, "\\"},           {0x2C, "Z"},           {0x2D, "X"},
    {0x2E, "C"},            {0x2F, "V"},           {0x30, "B"},
    {0x31, "N"},            {0x32, "M"},           {0x33, ","},
    {0x34, "."},            {0x35, "/"},           {0x36, "Right Shift"},
    {0x37, "Num *"},        {0x38, "Alt"},         {0x39, "Space"},
    {0x3A, "Caps Lock"},    {0x3B, "F1"},          {0x3C, "F2"},
    {0x3D, "F3"},           {0x3E, "F4"},          {0x3F, "F5"},
    {0x40, "F6"},           {0x41, "F7"},          {0x42, "F8"},
    {0x43, "F9"},           {0x44, "F10"},         {0x45, "Pause"},
    {0x46, "Scroll Lock"},  {0x47, "Num 7"},       {0x48, "Num 8"},
    {0x49, "Num 9"},        {0x4A, "Num -"},       {0x4B, "Num 4"},
    {0x4C, "Num 5"},        {0x4D, "Num 6"},       {0x4E, "Num +"},
    {0x4F, "Num 1"},        {0x50, "Num 2"},       {0x51, "Num 3"},
    {0x52, "Num 0"},        {0x53, "Num Del"},     {0x56, "<"},
    {0x57, "F11"},          {0x58, "F12"},
    {E + 0x1C, "Num Enter"},     {E + 0x1D, "Right Ctrl"},
    {E + 0x35, "Num /"},         {E + 0x37, "Prnt Scrn"},
    {E + 0x38, "Right Alt"},     {E + 0x45, "Num Lock"},
    {E + 0x47, "Home"},          {E + 0x48, "Up"},
    {E + 0x49, "Page Up"},       {E + 0x4B, "Left"},
    {E + 0x4D, "Right"},         {E + 0x4F, "End"},
    {E + 0x50, "Down"},          {E + 0x51, "Page Down"},
    {E + 0x52, "Insert"},        {E + 0x53, "Delete"},
    {E + 0x5B, "Left Windows"},  {E + 0x5C, "Right Windows"},
    {E + 0x5D, "Application"},
};

constexpr int kScanCount = 2 * E; // plain and extended scan codes 0..511

constexpr std::array<const char*, kScanCount> make_index() {
  std::array<const char*, kScanCount> index{};
  for (const Named& n : kNames) index[n.scan] = n.name;
  return index;
}

constexpr auto kIndex = make_index();

std::atomic<KeyCharacterSource> character_source{nullptr};

// A printable character as a key's name: letters in capitals, as printed on the key.
std::string character_name(int c) {
  const bool lower_latin1 = c >= 0xE0 && c <= 0xFE && c != 0xF7;
  if ((c >= 'a' && c <= 'z') || lower_latin1) c -= 'a' - 'A';
  return std::string(1, static_cast<char>(c));
}

} // namespace

void set_key_character_source(KeyCharacterSource source) { character_source.store(source); }

std::string scan_code_name(int scan) {
  if (scan < 0 || scan >= kScanCount || kIndex[scan] == nullptr) return {};
  const std::string_view us_name = kIndex[scan];
  const KeyCharacterSource source = character_source.load();
  if (us_name.size() == 1 && source) { // a character key
    const int c = source(scan);
    if ((c > ' ' && c < 0x7F) || (c > 0xA0 && c <= 0xFF)) return character_name(c);
  }
  return std::string(us_name);
}

int layout_vk_of_scan(int scan) {
  for (const LayoutKey& k : layout_keys()) {
    if (k.code.scan != scan) continue;
    const KeyCharacterSource source = character_source.load();
    const int c = source ? source(scan) : 0;
    return layout_vk(k.code.vk, c > 0 && c <= 0xFF ? c : 0);
  }
  return 0;
}

} // namespace platform::keys
