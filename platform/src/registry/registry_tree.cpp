/*
 * Turns the registry's tree into REG.DAT text and back, and finds or adds keys and values in it.
 * WriteTree walks each root through WriteKey; ReadTree goes line by line, with ReadSection
 * choosing the current key and ReadValue filling the values that follow it. Both directions rest
 * on the same escaping, which keeps quotes, brackets and backslashes out of names and texts, so
 * the readers can cut lines at those characters by plain search. Nothing here takes a lock, so
 * callers sharing a tree must hold their own.
 */
#include "registry/registry_tree.h"

#include <cstring>
#include <sstream>

#include "kernel/ansi_chars.h"

namespace platform::sysreg {

namespace {

const char* const kRootNames[kRoots] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                        "HKEY_LOCAL_MACHINE", "HKEY_USERS"};
const char kHeader[] = "VLREG 1";

bool Plain(unsigned char c) { return c >= 0x20 && c < 0x7F && !std::strchr("%\"\\[]", c); }

// For example, `a"b` becomes `a%22b`, and a byte 0xE9 becomes `%E9`.
std::string Escape(const std::string& s) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (Plain(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Unescape(const std::string& s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Both digits must lie inside the text: "%41" gives "A", while "%4" fails.
    if (i + 2 >= s.size()) return false;
    int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

// A REG_SZ value with no bytes at all is not text here: it is written as an empty hex list, since
// the quoted form would come back with a zero byte added.
bool IsText(const Value& v) {
  if (v.type != REG_SZ || v.data.empty() || v.data.back() != 0) return false;
  for (size_t i = 0; i + 1 < v.data.size(); i++) {
    if (v.data[i] == 0) return false;
  }
  return true;
}

// `path` is already escaped; each sub-key's name is escaped as it is appended, so a bare backslash
// in it is a separator.
void WriteKey(const Key& key, const std::string& path, std::ostringstream& out) {
  out << '[' << path << "]\n";
  for (const Value& v : key.values) {
    out << (v.name.empty() ? std::string("@") : '"' + Escape(v.name) + '"') << '=';
    if (IsText(v)) {
      // The ending zero is left out here and put back by ReadValue.
      out << '"' << Escape(std::string(v.data.begin(), v.data.end() - 1)) << "\"\n";
      continue;
    }
    static const char hex[] = "0123456789abcdef";
    out << "hex(" << v.type << "):";
    for (size_t i = 0; i < v.data.size(); i++) {
      if (i) out << ',';
      out << hex[v.data[i] >> 4] << hex[v.data[i] & 15];
    }
    out << '\n';
  }
  // Sub-keys come after the values, as their section lines end this key's section.
  for (const auto& sub : key.subkeys) WriteKey(*sub, path + '\\' + Escape(sub->name), out);
}

// `"text"` or `@` at the start of s; the rest after it in `rest`.
bool ReadName(const std::string& s, std::string& name, std::string& rest) {
  if (!s.empty() && s[0] == '@') {
    name.clear();
    rest = s.substr(1);
    return true;
  }
  if (s.size() < 2 || s[0] != '"') return false;
  // A quote inside the text is written %22, so the next quote is the closing one.
  size_t end = s.find('"', 1);
  if (end == std::string::npos) return false;
  rest = s.substr(end + 1);
  return Unescape(s.substr(1, end - 1), name);
}

bool ReadValue(const std::string& line, Value& v) {
  std::string rest;
  if (!ReadName(line, v.name, rest) || rest.empty() || rest[0] != '=') return false;
  rest = rest.substr(1);
  if (!rest.empty() && rest[0] == '"') {
    std::string text, after;
    // The text has the same form as a quoted name, so ReadName serves again; anything after its
    // closing quote spoils the line.
    if (!ReadName(rest, text, after) || !after.empty()) return false;
    v.type = REG_SZ;
    v.data.assign(text.begin(), text.end());
    v.data.push_back(0);
    return true;
  }
  if (rest.compare(0, 4, "hex(") != 0) return false;
  size_t close = rest.find("):");
  // `close` at 4 means no digits, and 14 allows ten, enough for 4294967295. Larger ten-digit
  // numbers are refused below.
  if (close == std::string::npos || close == 4 || close > 14) return false;
  unsigned long type = 0;
  for (size_t i = 4; i < close; i++) {
    if (rest[i] < '0' || rest[i] > '9') return false;
    type = type * 10 + static_cast<unsigned long>(rest[i] - '0');
  }
  if (type > 0xFFFFFFFFul) return false;
  v.type = static_cast<DWORD>(type);
  v.data.clear();
  std::string bytes = rest.substr(close + 2);
  for (size_t i = 0; i < bytes.size();) {
    if (i + 2 > bytes.size()) return false;
    int hi = HexDigit(bytes[i]), lo = HexDigit(bytes[i + 1]);
    if (hi < 0 || lo < 0) return false;
    v.data.push_back(static_cast<uint8_t>(hi * 16 + lo));
    i += 2;
    if (i < bytes.size()) {
      if (bytes[i] != ',') return false;
      i++;
      // A comma must be followed by another pair: "01,02" is read, "01," is refused.
      if (i == bytes.size()) return false;
    }
  }
  return true;
}

// The key a section line names, made when missing; null when the line does not parse.
Key* ReadSection(const std::string& line, Tree& tree) {
  if (line.size() < 2 || line.back() != ']') return nullptr;
  std::string path = line.substr(1, line.size() - 2);
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    // The path is cut before its parts are unescaped, so a %5C within a name stays part of that
    // name.
    size_t cut = path.find('\\', start);
    std::string part;
    if (!Unescape(path.substr(start, cut == std::string::npos ? cut : cut - start), part)) {
      return nullptr;
    }
    if (part.empty()) return nullptr;
    parts.push_back(part);
    if (cut == std::string::npos) break;
    start = cut + 1;
  }
  int root = -1;
  for (int i = 0; i < kRoots; i++) {
    if (kernel::AnsiEqualNoCase(parts[0], kRootNames[i])) root = i;
  }
  // The first part is the root and does not count towards the depth.
  if (root < 0 || parts.size() - 1 > kMaxDepth) return nullptr;
  Key* key = &tree.roots[root];
  // Missing parents are made on the way, and a section that appears twice adds to the same key.
  for (size_t i = 1; i < parts.size(); i++) key = key->AddSub(parts[i]);
  return key;
}

}  // namespace

// The key stays owned by its parent. Adding siblings does not move it, as the vector holds
// pointers.
Key* Key::Sub(const std::string& part) const {
  for (const auto& sub : subkeys) {
    if (kernel::AnsiEqualNoCase(sub->name, part)) return sub.get();
  }
  return nullptr;
}

Key* Key::AddSub(const std::string& part) {
  if (Key* k = Sub(part)) return k;
  subkeys.push_back(std::make_unique<Key>());
  subkeys.back()->name = part;
  return subkeys.back().get();
}

// The pointer goes stale once a value is added to or erased from this key.
Value* Key::Find(const std::string& valueName) {
  for (Value& v : values) {
    if (kernel::AnsiEqualNoCase(v.name, valueName)) return &v;
  }
  return nullptr;
}

const char* RootName(int root) { return root >= 0 && root < kRoots ? kRootNames[root] : ""; }

void Tree::Clear() {
  for (Key& k : roots) {
    k.subkeys.clear();
    k.values.clear();
  }
}

std::string WriteTree(const Tree& tree) {
  std::ostringstream out;
  out << kHeader << '\n';
  for (int i = 0; i < kRoots; i++) WriteKey(tree.roots[i], kRootNames[i], out);
  return out.str();
}

// The former content goes first, so a text without the right header line leaves an empty tree.
void ReadTree(const std::string& text, Tree& tree) {
  tree.Clear();
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line)) return;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line != kHeader) return;
  Key* key = nullptr;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '[') {
      // A section that does not parse makes this null, so its values are skipped rather than added
      // to the key before it.
      key = ReadSection(line, tree);
      continue;
    }
    Value v;
    if (!key || !ReadValue(line, v)) continue;
    // A name that appears twice keeps its first position but takes the later line's type, data and
    // spelling.
    if (Value* old = key->Find(v.name)) {
      *old = std::move(v);
    } else {
      key->values.push_back(std::move(v));
    }
  }
}

std::vector<std::string> SplitPath(const char* subKey) {
  std::vector<std::string> parts;
  if (!subKey) return parts;
  std::string part;
  for (const char* p = subKey;; p++) {
    // The ending zero closes a part just as a backslash does, so the last one is kept. `\A\\B\`
    // gives A and B; a null or empty name gives no parts.
    if (*p == '\\' || *p == 0) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
      if (*p == 0) break;
    } else {
      part += *p;
    }
  }
  return parts;
}

}  // namespace platform::sysreg
