// Joining PDFs that cairo wrote. Each part is read through its cross-reference table; its
// objects are copied in file order, with every reference "n g R" outside stream data
// renumbered, and stream data copied byte for byte.
#include "printers/pdf_merge.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace platform::printers {

namespace {

// Marks both a failed search and an object number without bytes. As the largest size_t it loses to
// any real offset, which the search for the lowest offset in MergePdfParts relies on.
constexpr size_t kNone = std::string_view::npos;

bool IsSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}
// strchr also finds the terminating zero, so without the first test a NUL, which is white space
// here, would count as a delimiter.
bool IsDelimiter(char c) { return c != 0 && std::strchr("()<>[]{}/%", c) != nullptr; }

// A token of PDF syntax outside stream data.
struct Token {
  enum Kind { kEnd, kInteger, kWord, kOther };
  Kind kind = kEnd;
  size_t begin = 0, end = 0;
  int64_t value = 0;  // kInteger
};

// Cuts text into tokens on demand. It holds just a view and a position, so callers copy it to look
// ahead or to scan the same place twice.
class Scanner {
 public:
  // The view is cut at its end but not at its start, so positions stay offsets into the whole file
  // and CopyObject can use them on the part's text.
  Scanner(std::string_view text, size_t pos, size_t end)
      : t_(text.substr(0, std::min(end, text.size()))), pos_(std::min(pos, t_.size())) {}

  size_t pos() const { return pos_; }
  std::string_view Text(const Token& k) const { return t_.substr(k.begin, k.end - k.begin); }

  Token Next() {
    Token k;
    for (;;) {
      while (pos_ < t_.size() && IsSpace(t_[pos_])) ++pos_;
      if (pos_ < t_.size() && t_[pos_] == '%') {
        while (pos_ < t_.size() && t_[pos_] != '\n' && t_[pos_] != '\r') ++pos_;
        continue;
      }
      break;
    }
    k.begin = pos_;
    if (pos_ >= t_.size()) {
      k.end = pos_;
      return k;
    }
    const char c = t_[pos_];
    k.kind = Token::kOther;
    if (c == '(') {
      // A string: nested brackets balance, a backslash escapes the next character.
      int depth = 0;
      // The first pass meets the opening bracket and makes the depth 1. In (a(b)\)c) the depth
      // goes 1, 2, 1, the escaped bracket is skipped, and the last one ends the token at 0.
      do {
        if (t_[pos_] == '\\') {
          ++pos_;
        } else if (t_[pos_] == '(') {
          ++depth;
        } else if (t_[pos_] == ')') {
          --depth;
        }
        ++pos_;
      } while (pos_ < t_.size() && depth > 0);
    } else if ((c == '<' || c == '>') && pos_ + 1 < t_.size() && t_[pos_ + 1] == c) {
      // Tested before the single '<', or a dictionary's start would be read as a hexadecimal
      // string up to the next '>'.
      pos_ += 2;
    } else if (c == '<') {
      while (pos_ < t_.size() && t_[pos_] != '>') ++pos_;
      if (pos_ < t_.size()) ++pos_;
    } else if (c == '/') {
      ++pos_;
      while (pos_ < t_.size() && !IsSpace(t_[pos_]) && !IsDelimiter(t_[pos_])) ++pos_;
    } else if (IsDelimiter(c)) {
      ++pos_;
    } else {
      bool digits = true;
      int64_t value = 0;
      // Plain digits make an integer: 0000000015 gives 15, while -1 and 0.5 become words. A digit
      // that might overflow the value turns the token into a word too.
      while (pos_ < t_.size() && !IsSpace(t_[pos_]) && !IsDelimiter(t_[pos_])) {
        const char d = t_[pos_];
        if (d >= '0' && d <= '9' && value < (INT64_MAX - 9) / 10)
          value = value * 10 + (d - '0');
        else
          digits = false;
        ++pos_;
      }
      if (digits) {
        k.kind = Token::kInteger;
        k.value = value;
      } else {
        k.kind = Token::kWord;
      }
    }
    k.end = pos_;
    return k;
  }

 private:
  std::string_view t_;
  size_t pos_;
};

// A part as read: where each object begins (kNone: free) and where the table is.
struct Part {
  // Views the caller's string, which must outlive the part. The vectors `offsets`, `numbers` and
  // `ends` are indexed by the part's own object numbers.
  std::string_view text;
  std::vector<size_t> offsets;
  size_t xref = 0;
  int64_t root = -1, info = -1, pages = -1;
  std::vector<int64_t> kids;
  std::vector<int64_t> numbers;  // new numbers, -1: not copied
  std::vector<size_t> ends;      // where each object's bytes end
};

bool IsWord(const Scanner& s, const Token& k, std::string_view word) {
  return k.kind == Token::kWord && s.Text(k) == word;
}

// Reads "n g R" from the scanner; the object number, or -1.
int64_t ReadRef(Scanner& s) {
  // Takes three tokens even when they are no reference, so a caller that may meet something else
  // has to look ahead on a copy.
  const Token n = s.Next(), g = s.Next(), r = s.Next();
  if (n.kind != Token::kInteger || g.kind != Token::kInteger || !IsWord(s, r, "R")) return -1;
  return n.value;
}

// The scanner placed just after `key` at the top level of the dictionary that begins at
// `from`; false when the dictionary has no such key.
bool SeekKey(Scanner& s, std::string_view key) {
  // The dictionary's own "<<" raises this to 1, so nested keys are passed over: in << /A << /Root
  // 3 0 R >> /Root 5 0 R >> the scanner stops before 5 0 R.
  int depth = 0;
  for (Token k = s.Next(); k.kind != Token::kEnd; k = s.Next()) {
    const std::string_view t = s.Text(k);
    if (t == "<<" || t == "[") {
      ++depth;
    } else if (t == ">>" || t == "]") {
      if (--depth <= 0) return false;
    } else if (depth == 1 && k.kind == Token::kOther && t == key) {
      return true;
    } else if (IsWord(s, k, "stream") || IsWord(s, k, "endobj")) {
      return false;
    }
  }
  return false;
}

// The scanner over object `n`'s bytes, past its "n g obj"; false when it has none.
bool OpenObject(const Part& p, int64_t n, Scanner& s) {
  // Also turns away the -1 of a failed ReadRef, so callers can pass its result on unchecked.
  if (n <= 0 || static_cast<size_t>(n) >= p.offsets.size() || p.offsets[n] == kNone)
    return false;
  s = Scanner(p.text, p.offsets[n], p.ends[n]);
  const Token num = s.Next(), gen = s.Next(), obj = s.Next();
  // The number written at the offset must be the one asked for, which catches a table entry that
  // points at another object.
  return num.kind == Token::kInteger && num.value == n && gen.kind == Token::kInteger &&
         IsWord(s, obj, "obj");
}

int64_t RefInObject(const Part& p, int64_t n, std::string_view key) {
  // An empty placeholder, as Scanner has no default constructor; OpenObject replaces it.
  Scanner s(p.text, 0, 0);
  if (!OpenObject(p, n, s) || !SeekKey(s, key)) return -1;
  return ReadRef(s);
}

bool ReadPart(std::string_view text, Part& p) {
  p.text = text;
  // The last occurrence counts, since the same word might stand earlier in stream data.
  const size_t at = text.rfind("startxref");
  if (at == kNone) return false;
  Scanner tail(text, at + 9, text.size());
  const Token where = tail.Next();
  if (where.kind != Token::kInteger || static_cast<size_t>(where.value) >= text.size())
    return false;
  p.xref = static_cast<size_t>(where.value);
  Scanner s(text, p.xref, text.size());
  if (!IsWord(s, s.Next(), "xref")) return false;
  for (;;) {
    // Each section of the table opens with its first object number and a count: "0 12" covers
    // objects 0 to 11.
    const Token first = s.Next();
    if (IsWord(s, first, "trailer")) break;
    const Token count = s.Next();
    if (first.kind != Token::kInteger || count.kind != Token::kInteger ||
        first.value + count.value > 10000000)
      return false;
    const size_t last = static_cast<size_t>(first.value + count.value);
    // The table grows but doesn't shrink, so entries of earlier sections survive, and numbers that
    // no section lists stay kNone.
    if (p.offsets.size() < last) p.offsets.resize(last, kNone);
    for (int64_t i = 0; i < count.value; ++i) {
      const Token offset = s.Next(), gen = s.Next(), use = s.Next();
      if (offset.kind != Token::kInteger || gen.kind != Token::kInteger) return false;
      const size_t n = static_cast<size_t>(first.value + i);
      if (IsWord(s, use, "n")) {
        // Objects must begin before the table, because the last one is taken to end where the
        // table starts.
        if (static_cast<size_t>(offset.value) >= p.xref) return false;
        p.offsets[n] = static_cast<size_t>(offset.value);
      } else if (!IsWord(s, use, "f")) {
        return false;
      }
    }
  }
  // Each object's bytes run to the next object's start, the last one's to the table.
  std::vector<size_t> starts;
  for (size_t o : p.offsets)
    if (o != kNone) starts.push_back(o);
  std::sort(starts.begin(), starts.end());
  p.ends.assign(p.offsets.size(), kNone);
  for (size_t n = 0; n < p.offsets.size(); ++n) {
    if (p.offsets[n] == kNone) continue;
    // Strictly greater, so an object's own start is not taken for its end. With starts 15, 80 and
    // 200 and the table at 300, the object at 80 ends at 200 and the one at 200 ends at 300.
    auto next = std::upper_bound(starts.begin(), starts.end(), p.offsets[n]);
    p.ends[n] = next == starts.end() ? p.xref : *next;
  }
  Scanner trailer(text, s.pos(), text.size());
  // SeekKey moves its scanner forward, and /Info may stand before /Root, so each key is sought
  // from the trailer's start.
  Scanner trailer2 = trailer;
  if (!SeekKey(trailer, "/Root")) return false;
  p.root = ReadRef(trailer);
  if (SeekKey(trailer2, "/Info")) p.info = ReadRef(trailer2);
  p.pages = RefInObject(p, p.root, "/Pages");
  Scanner kids(text, 0, 0);
  if (!OpenObject(p, p.pages, kids) || !SeekKey(kids, "/Kids") || kids.Text(kids.Next()) != "[")
    return false;
  for (;;) {
    // Peeks on a copy, leaving `kids` in front of the reference that ReadRef takes next.
    Scanner ahead = kids;
    if (ahead.Text(ahead.Next()) == "]") break;
    const int64_t kid = ReadRef(kids);
    // One level of pages, as cairo writes them.
    Scanner page(text, 0, 0);
    if (kid < 0 || !OpenObject(p, kid, page) || !SeekKey(page, "/Type") ||
        page.Text(page.Next()) != "/Page")
      return false;
    p.kids.push_back(kid);
  }
  return true;
}

void AppendNumber(std::string& out, int64_t n) {
  char buf[24];
  const int len = std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n));
  out.append(buf, static_cast<size_t>(len));
}

// Copies object `n` of the part under its new number, its references renumbered.
bool CopyObject(const Part& p, int64_t n, std::string& out) {
  Scanner s(p.text, 0, 0);
  if (!OpenObject(p, n, s)) return false;
  AppendNumber(out, p.numbers[n]);
  out += " 0 obj";
  // Everything in the source before this position has been written out or replaced.
  size_t copied = s.pos();
  Token before2, before1;
  for (Token k = s.Next(); k.kind != Token::kEnd; k = s.Next()) {
    // A reference is recognised at its R, from the two tokens before it. For "/Parent 12 0 R" with
    // 12 renumbered to 40, the text before 12 is copied, then 40 is written, and " 0 R" follows
    // with the next copy.
    if (IsWord(s, k, "R") && before1.kind == Token::kInteger &&
        before2.kind == Token::kInteger) {
      const int64_t old = before2.value;
      // A reference to an object that isn't copied would dangle in the result, so it fails the
      // whole merge.
      if (old <= 0 || static_cast<size_t>(old) >= p.numbers.size() || p.numbers[old] < 0)
        return false;
      out.append(p.text.substr(copied, before2.begin - copied));
      AppendNumber(out, p.numbers[old]);
      copied = before2.end;
    }
    // Stops before stream data, whose bytes could look like tokens or references.
    if (IsWord(s, k, "stream") || IsWord(s, k, "endobj")) break;
    before2 = before1;
    before1 = k;
  }
  // What follows is stream data and the object's end: as it stands.
  out.append(p.text.substr(copied, p.ends[n] - copied));
  return true;
}

}  // namespace

// `owner` names the source of each page in job order, and every source's pages must be used up
// exactly. `out` is assigned at the very end, so a false return leaves it as it was.
bool MergePdfParts(const std::vector<const std::string*>& sources, const std::vector<int>& owner,
                   std::string& out) {
  if (sources.empty()) return false;
  std::vector<Part> parts(sources.size());
  for (size_t i = 0; i < sources.size(); ++i)
    if (!sources[i] || !ReadPart(*sources[i], parts[i])) return false;

  // New numbers: the page tree first, then every part's objects in file order but its own
  // page tree; only the first part keeps its catalog and document information.
  constexpr int64_t kPages = 1;
  int64_t next = kPages + 1;
  std::vector<std::vector<int64_t>> order(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    Part& p = parts[i];
    p.numbers.assign(p.offsets.size(), -1);
    for (size_t n = 1; n < p.offsets.size(); ++n)
      if (p.offsets[n] != kNone) order[i].push_back(static_cast<int64_t>(n));
    std::sort(order[i].begin(), order[i].end(),
              [&p](int64_t a, int64_t b) { return p.offsets[a] < p.offsets[b]; });
    for (int64_t n : order[i]) {
      // The catalog and information of later parts are dropped, and so is every part's page tree,
      // which the merged one replaces.
      const bool own = n == p.pages || (i > 0 && (n == p.root || n == p.info));
      if (!own) p.numbers[n] = next++;
    }
    // Each part's old page tree maps to the new one, so the pages' references to their parent and
    // the first catalog's /Pages lead to object 1 once CopyObject renumbers them.
    p.numbers[p.pages] = kPages;
  }

  // The pages in the job's order.
  std::vector<size_t> taken(parts.size(), 0);
  std::vector<int64_t> kids;
  kids.reserve(owner.size());
  for (int who : owner) {
    if (who < 0 || static_cast<size_t>(who) >= parts.size()) return false;
    Part& p = parts[who];
    if (taken[who] >= p.kids.size()) return false;
    // Takes the next unused page of that part. Owners 0, 1, 0 give part 0's first page, part 1's
    // first, then part 0's second.
    kids.push_back(p.numbers[p.kids[taken[who]++]]);
  }
  for (size_t i = 0; i < parts.size(); ++i)
    if (taken[i] != parts[i].kids.size()) return false;

  std::string merged;
  size_t total = 0;
  for (const std::string* s : sources) total += s->size();
  // An estimate with room for table lines and longer numbers; the string still grows if it falls
  // short.
  merged.reserve(total + 64 * static_cast<size_t>(next));
  const Part& first = parts[0];
  if (first.offsets.size() < 2) return false;
  // The bytes before the lowest object are the file header. Entry 0 is left out, as it is no real
  // object.
  const size_t header = *std::min_element(first.offsets.begin() + 1, first.offsets.end());
  if (header == kNone) return false;
  merged.append(first.text.substr(0, header));
  std::vector<size_t> at(static_cast<size_t>(next), 0);
  for (size_t i = 0; i < parts.size(); ++i) {
    for (int64_t n : order[i]) {
      // Skips objects marked -1 and the old page trees, which share number 1.
      if (parts[i].numbers[n] <= kPages) continue;
      // Recorded before the copy, because the table must point at the object's "n 0 obj".
      at[parts[i].numbers[n]] = merged.size();
      if (!CopyObject(parts[i], n, merged)) return false;
    }
  }
  // Object 1 can be written last, as the table finds objects by number, whatever their order in
  // the file.
  at[kPages] = merged.size();
  merged += "1 0 obj\n<< /Type /Pages\n   /Kids [ ";
  for (int64_t kid : kids) {
    AppendNumber(merged, kid);
    merged += " 0 R ";
  }
  merged += "]\n   /Count ";
  // The tree has a single level, so the number of kids is also the number of pages.
  AppendNumber(merged, static_cast<int64_t>(kids.size()));
  merged += "\n>>\nendobj\n";

  const size_t xref = merged.size();
  merged += "xref\n0 ";
  AppendNumber(merged, next);
  // Entry 0 heads the list of free objects, with the generation 65535 that the format gives it.
  merged += "\n0000000000 65535 f \n";
  for (int64_t n = 1; n < next; ++n) {
    char entry[32];
    // Every entry must be exactly 20 bytes, the space before the newline included, since readers
    // reach entry n by multiplying. An object at 15 gives "0000000015 00000 n ".
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", at[n]);
    merged += entry;
  }
  merged += "trailer\n<< /Size ";
  // /Size is the highest object number plus one, which `next` holds after numbering.
  AppendNumber(merged, next);
  merged += "\n   /Root ";
  AppendNumber(merged, first.numbers[first.root]);
  merged += " 0 R\n";
  // The information is optional: it may be missing from the trailer or name an object that was not
  // copied, and then the entry is left out.
  if (first.info > 0 && static_cast<size_t>(first.info) < first.numbers.size() &&
      first.numbers[first.info] > 0) {
    merged += "   /Info ";
    AppendNumber(merged, first.numbers[first.info]);
    merged += " 0 R\n";
  }
  merged += ">>\nstartxref\n";
  AppendNumber(merged, static_cast<int64_t>(xref));
  merged += "\n%%EOF\n";
  out = std::move(merged);
  return true;
}

}  // namespace platform::printers
