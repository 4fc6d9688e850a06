// A settings (INI) file as lines, read and edited the way Windows does: sections and keys
// without regard to case, blanks around keys and values dropped, the first of repeated
// sections and keys winning. Edits keep every other line, comment and line end as they were.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::kernel {

class IniDocument {
 public:
  // A missing file reads as an empty one; false when the file exists but cannot be read.
  bool Load(const std::string& path);
  // Writes the whole file through a temporary beside it, so a failed write leaves the old
  // file as it was.
  bool Save(const std::string& path) const;

  // The value as stored, with one matching pair of surrounding quotes taken off.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  std::vector<std::string> Sections() const;
  // Keys of the section, empty when it is missing.
  std::vector<std::string> Keys(std::string_view section) const;

  // Each answers whether the document changed.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

 private:
  struct Range {
    size_t header;  // index of the [section] line
    size_t end;     // one past its last line
  };
  std::optional<Range> Find(std::string_view section) const;
  std::optional<size_t> FindKey(const Range& range, std::string_view key) const;

  std::vector<std::string> lines_;  // without their line ends
  std::string eol_ = "\r\n";        // new files get CRLF; others keep what they use
  bool finalEol_ = true;
};

std::string_view TrimBlanks(std::string_view s);

}  // namespace platform::kernel
