/*
 * Keeps a settings file as a plain list of lines and finds sections and keys by classifying those
 * lines afresh on every call, so there is no index to keep in step with edits. Load splits the
 * text and notes its line-end style, lookups go from a section's line range to a key's line within
 * it, and Save joins the lines again in that style. Edits touch only memory until Save is called,
 * and line indexes found before an insert or erase must not be used after it.
 */
#include "kernel/ini_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "kernel/ansi_chars.h"

namespace platform::kernel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A line's meaning: a section header with its name, a key with its value, or anything
// else (comments, blank lines, text without '=').
struct LineKind {
  enum { Other, Header, Key } kind = Other;
  std::string_view name;
  std::string_view value;
};

// The name and value returned are views into the given line, so they hold only while that line is
// unchanged.
LineKind Classify(std::string_view line) {
  LineKind k;
  std::string_view t = TrimBlanks(line);
  if (t.empty() || t[0] == ';') return k;
  if (t[0] == '[') {
    size_t close = t.find(']');
    k.kind = LineKind::Header;
    // For "[Fonts]" the bracket is at 6, so five characters from 1 give "Fonts"; without a closing
    // bracket the rest of the line is the name.
    k.name = TrimBlanks(t.substr(1, close == std::string_view::npos ? t.npos : close - 1));
    return k;
  }
  // Only the first '=' splits, so "a=b=c" is key "a" with value "b=c".
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return k;
  std::string_view key = TrimBlanks(t.substr(0, eq));
  if (key.empty()) return k;
  k.kind = LineKind::Key;
  k.name = key;
  k.value = TrimBlanks(t.substr(eq + 1));
  return k;
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line(key);
  line += '=';
  line += value;
  return line;
}

}  // namespace

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IniDocument::Load(const std::string& path) {
  lines_.clear();
  eol_ = "\r\n";
  finalEol_ = true;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    struct stat st;
    return stat(path.c_str(), &st) != 0 && errno == ENOENT;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  if (text.empty()) return true;
  bool sawCrlf = false, sawLf = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) {
      lines_.push_back(text.substr(start));
      // Text after the last line feed is a line too; the flag stops Save from adding an end the
      // file never had.
      finalEol_ = false;
      break;
    }
    size_t end = nl;
    // The check against start keeps an empty line from looking at a character before its own
    // beginning.
    if (end > start && text[end - 1] == '\r') {
      --end;
      sawCrlf = true;
    } else {
      sawLf = true;
    }
    lines_.push_back(text.substr(start, end - start));
    start = nl + 1;
  }
  // A file without any line break stays with the CRLF default.
  if (sawLf && !sawCrlf) eol_ = "\n";
  return true;
}

bool IniDocument::Save(const std::string& path) const {
  std::string text;
  for (size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i];
    if (i + 1 < lines_.size() || finalEol_) text += eol_;
  }
  std::string temp = path + ".~vl";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = done == text.size();
  // close comes first in the test so that the descriptor is released even after a failed write,
  // and its own failure also prevents the rename.
  ok = close(fd) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

std::optional<IniDocument::Range> IniDocument::Find(std::string_view section) const {
  section = TrimBlanks(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    LineKind k = Classify(lines_[i]);
    if (k.kind != LineKind::Header || !AnsiEqualNoCase(k.name, section)) continue;
    // The section runs to the next header of any name, or to the end of the file.
    size_t end = i + 1;
    while (end < lines_.size() && Classify(lines_[end]).kind != LineKind::Header) ++end;
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> IniDocument::FindKey(const Range& range, std::string_view key) const {
  key = TrimBlanks(key);
  for (size_t i = range.header + 1; i < range.end; ++i) {
    LineKind k = Classify(lines_[i]);
    if (k.kind == LineKind::Key && AnsiEqualNoCase(k.name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  std::optional<Range> range = Find(section);
  if (!range) return std::nullopt;
  std::optional<size_t> line = FindKey(*range, key);
  if (!line) return std::nullopt;
  std::string_view v = Classify(lines_[*line]).value;
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v);
}

std::vector<std::string> IniDocument::Sections() const {
  std::vector<std::string> names;
  for (const std::string& line : lines_) {
    LineKind k = Classify(line);
    if (k.kind != LineKind::Header) continue;
    bool seen = false;
    for (const std::string& n : names) seen = seen || AnsiEqualNoCase(n, k.name);
    // The first spelling met is the one listed; later repeats differing only in case are skipped.
    if (!seen) names.emplace_back(k.name);
  }
  return names;
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  std::optional<Range> range = Find(section);
  if (!range) return keys;
  for (size_t i = range->header + 1; i < range->end; ++i) {
    LineKind k = Classify(lines_[i]);
    if (k.kind != LineKind::Key) continue;
    bool seen = false;
    for (const std::string& n : keys) seen = seen || AnsiEqualNoCase(n, k.name);
    if (!seen) keys.emplace_back(k.name);
  }
  return keys;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  std::optional<Range> range = Find(section);
  if (!range) {
    // A new section goes at the end, after a blank line.
    if (!lines_.empty() && !TrimBlanks(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(KeyLine(key, value));
    finalEol_ = true;
    return true;
  }
  if (std::optional<size_t> line = FindKey(*range, key)) {
    // The key keeps the spelling the file gave it.
    std::string updated = KeyLine(Classify(lines_[*line]).name, value);
    // The whole line is compared, so setting "1" over "A = 1" rewrites it as "A=1" and counts as a
    // change.
    if (updated == lines_[*line]) return false;
    lines_[*line] = std::move(updated);
    return true;
  }
  // A new key goes after the section's last line that is not blank.
  size_t at = range->end;
  while (at > range->header + 1 && TrimBlanks(lines_[at - 1]).empty()) --at;
  // With a header at 0, a key at 1, a blank at 2 and the next header at 3, the new key goes in at
  // 2 and the blank still separates the sections.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), KeyLine(key, value));
  if (at == lines_.size() - 1) finalEol_ = true;
  return true;
}

// Only the first match goes, so a repeated key further down the section becomes the one Get finds.
bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  std::optional<Range> range = Find(section);
  if (!range) return false;
  std::optional<size_t> line = FindKey(*range, key);
  if (!line) return false;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
  return true;
}

// Comments and blank lines up to the next header go with the section.
bool IniDocument::DeleteSection(std::string_view section) {
  std::optional<Range> range = Find(section);
  if (!range) return false;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
               lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
  return true;
}

}  // namespace platform::kernel
