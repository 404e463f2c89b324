/*
 * Reads registry string values and environment variables through the platform layer, mapping its
 * statuses onto the integer results callers test.
 */
#include "support/registry.h"

#include "platform/reg/registry_file.h"

int RdUsrReg(std::string_view subkey, std::string_view name, std::string& outval, int& len) {
  platform::RegValue value;
  const platform::RegStatus status = len >= 0 ? platform::read_user_value(subkey, name, value)
                                              : platform::read_classes_value(subkey, name, value);
  if (status == platform::RegStatus::no_file || status == platform::RegStatus::no_key)
    return reg_key_not_found;
  if (status != platform::RegStatus::ok) return 0;
  // The count includes the NUL: 254 characters give 255 bytes and pass, while 255 characters give
  // 256 and are refused.
  const int bytes = static_cast<int>(value.text.size()) + 1;
  if (bytes > reg_value_max_bytes) return 0;
  outval = value.text;
  len = bytes;
  return 0;
}

int MyGetEnv(std::string_view name, std::string& value, int len) {
  std::string found;
  if (!platform::environment_value(name, found)) return 0;
  const int length = static_cast<int>(found.size());
  // Example: "abc" with len 3 returns 4 and leaves value unchanged; with len 4 it stores "abc" and
  // returns 3. A defined empty variable also returns 0.
  if (length + 1 > len) return length + 1;
  value = found;
  return length;
}
