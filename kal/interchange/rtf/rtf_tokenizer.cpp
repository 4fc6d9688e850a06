// The RTF reader's input and tokenizer: characters from a file (in blocks) or a memory block
// with a push-back stack, and tokens made of them: group marks, control words with their
// parameters, and runs of text with control symbols and hex escapes resolved. Group marks
// push and pop the group stack and keep the pending text, headers and footers, style-sheet
// entries and frames in step.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "core/text/line_records.h"
#include "format/fonts/font_records.h"
#include "format/parafmt/para_records.h"
#include "interchange/rtf/rtf_controls.h"
#include "interchange/rtf/rtf_reader.h"

namespace kal {

namespace {

constexpr uint16_t kHdrFtrKinds = PF_PAGE_HEADER | PF_PAGE_FOOTER;

// What each character is to a control word: a letter of its name or a character of its
// parameter (digits, point and minus).
constexpr uint8_t kLetterKind = 1;
constexpr uint8_t kDigitLikeKind = 2;
constexpr auto kCharKinds = [] {
  std::array<uint8_t, 256> kinds{};
  for (int c = 'a'; c <= 'z'; ++c) kinds[static_cast<size_t>(c)] = kLetterKind;
  for (int c = 'A'; c <= 'Z'; ++c) kinds[static_cast<size_t>(c)] = kLetterKind;
  for (int c = '0'; c <= '9'; ++c) kinds[static_cast<size_t>(c)] = kDigitLikeKind;
  kinds['.'] = kinds['-'] = kDigitLikeKind;
  return kinds;
}();

bool IsDigitLike(char c) { return kCharKinds[static_cast<uint8_t>(c)] & kDigitLikeKind; }
bool IsLetter(char c) { return kCharKinds[static_cast<uint8_t>(c)] & kLetterKind; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Pushes `c` back as if it had just been read.
void PushBack(WindowState* state, RtfReader* r, char c) {
  r->ch = static_cast<uint8_t>(c);
  PushRtfChar(state, r);
}

// Pushes back text[from..n) so that it is read again in order.
void PushBackRest(WindowState* state, RtfReader* r, const char* text, int from, int n) {
  for (int i = n - 1; i >= from; --i) PushBack(state, r, text[i]);
}

// Ends the input after a token the reader cannot make sense of.
int16_t GiveUp(RtfReader* r, const char* why) {
  DebugTrace("%s", why);
  r->inputEnded = 1;
  return 0;
}

int16_t OpenGroup(WindowState* state, RtfReader* r) {
  if (!FlushRtfText(state, r)) return 0;
  if (r->depth >= kRtfGroupDepth) {
    // The read ends here, also for a sub-reader that asks for the next token.
    ReportError(state, kMsgRtfGroupTableFull, "GetRtfWord");
    r->inputEnded = 1;
    return 0;
  }
  RtfGroup* outer = r->group();
  ++r->depth;
  RtfGroup* g = r->group();
  *g = *outer;
  g->wordCount = 0;
  g->groupFlags &= static_cast<uint16_t>(~RGF_OWN_FRAME_WORDS);
  if (g->groupFlags & RGF_STYLE_SHEET) {
    g->groupFlags |= RGF_STYLE_ENTRY;
    BeginRtfStyleEntry(state, r);
  }
  r->groupOpened = 1;
  return 1;
}

int16_t CloseGroup(WindowState* state, RtfReader* r) {
  RtfGroup* g = r->group();
  RtfGroup* outer = r->depth > 0 ? &r->groups[r->depth - 1] : g;
  if ((g->groupFlags & RGF_TEXT_BOX_TEXT) && r->pendingLength > 0 &&
      r->pending[r->pendingLength - 1] != state->paraEndChar)
    if (AppendRtfChar(state, r, state->paraEndChar) != kRtfContinue) return 0;
  if (!FlushRtfText(state, r)) return 0;
  const uint16_t kind = state->rtfHdrFtrKind & kHdrFtrKinds;
  if (kind && !(outer->paraFlags & kHdrFtrKinds)) {
    // The header or footer ends: an empty paragraph when it had no text, then its closing mark.
    if (!(r->flags & RTF_TEXT_SINCE_HDRFTR) &&
        InsertRtfChar(state, r, state->paraEndChar) != kRtfContinue)
      return 0;
    if (InsertRtfChar(state, r, (kind & PF_PAGE_HEADER) ? kPageHeaderChar : kPageFooterChar) !=
        kRtfContinue)
      return 0;
    state->rtfHdrFtrKind = 0;
  }
  if ((g->groupFlags & RGF_STYLE_ENTRY) && !(outer->groupFlags & RGF_STYLE_ENTRY))
    ReadRtfStyleEntry(state, r);
  if ((g->groupFlags & RGF_OWN_FRAME_WORDS) && (outer->groupFlags & RGF_FRAME_WORDS))
    state->rtfFrameInUse = outer->frameInUse;
  --r->depth;
  if (r->depth <= 0) {
    // The document's outermost group has closed: nothing after it is read.
    r->depth = 0;
    r->inputEnded = 1;
    return 0;
  }
  RtfGroup* now = r->group();
  state->rtfEqBox = (now->styleBits & CS_BOXED) ? 1 : 0;
  if ((now->styleBits & CS_FOOTNOTE_MARK_REST) && state->rtfFootnoteRest[0]) {
    const size_t n = strnlen(state->rtfFootnoteRest, sizeof(state->rtfFootnoteRest) - 1);
    memcpy(r->pending, state->rtfFootnoteRest, n);
    r->pending[n] = 0;
    r->pendingLength = static_cast<int16_t>(n);
    state->rtfFootnoteRest[0] = 0;
  }
  r->groupClosed = 1;
  return 1;
}

// What the next character does to the token being read into buf[0..n).
enum class TokenStep { kTaken, kDropped, kEndsAfter, kEndsBefore };

TokenStep StepToken(char c, char* buf, int& n, bool literal, bool eqBox) {
  if (n > 0 && (c == '{' || c == '}' || (c == '\\' && !literal)) && buf[n - 1] != '\\')
    return TokenStep::kEndsBefore;  // read again as the next token's first character
  if (n == 0 && (c == '{' || c == '}')) {
    buf[n++] = c;
    return TokenStep::kEndsAfter;
  }
  if (eqBox && c == ')') return TokenStep::kDropped;
  buf[n++] = c;
  if (n == 2 && !literal && buf[0] == '\\' && buf[1] == '\\') return TokenStep::kEndsAfter;
  if (c == ' ' || (eqBox && c == '(')) return TokenStep::kEndsAfter;
  return TokenStep::kTaken;
}

// Takes token characters straight from those already read in (the file block or the memory
// block); only while nothing is pushed back. A character that ends the token before it stays
// where it is, which reads the same as pushing it back. True when the token has ended.
bool TakeBufferedToken(RtfReader* r, char* buf, int& n, bool literal, bool eqBox) {
  const bool memory = r->file == HFILE_ERROR;
  const int avail =
      memory ? (r->data ? r->dataLength - r->dataPos : 0) : r->bufferFill - r->bufferPos;
  if (avail <= 0) return false;
  const uint8_t* from = memory ? r->data + r->dataPos
                               : reinterpret_cast<const uint8_t*>(r->fileBuffer) + r->bufferPos;
  int k = 0;
  bool ended = false;
  while (k < avail && n < kRtfTokenSize) {
    r->ch = from[k];
    const TokenStep step = StepToken(static_cast<char>(from[k]), buf, n, literal, eqBox);
    if (step == TokenStep::kEndsBefore) {
      ended = true;
      break;
    }
    ++k;
    if (step == TokenStep::kEndsAfter) {
      ended = true;
      break;
    }
  }
  if (memory)
    r->dataPos += k;
  else
    r->bufferPos = static_cast<int16_t>(r->bufferPos + k);
  r->charsRead += k;
  return ended;
}

// Reads the characters of one token into buf; its length, or -1 at the end of the input.
int ReadToken(WindowState* state, RtfReader* r, char* buf) {
  const bool literal = (r->flags & RTF_LITERAL_BACKSLASH) != 0;
  const bool eqBox = state->rtfEqBox != 0;
  int n = 0;
  while (n < kRtfTokenSize) {
    if (r->pushBackCount == 0) {
      if (TakeBufferedToken(r, buf, n, literal, eqBox)) return n;
      if (n >= kRtfTokenSize) break;
    }
    // Pushed-back characters, and the next block of a file.
    if (!ReadRtfInput(state, r)) return -1;
    const TokenStep step = StepToken(static_cast<char>(r->ch), buf, n, literal, eqBox);
    if (step == TokenStep::kEndsBefore) {
      PushRtfChar(state, r);
      break;
    }
    if (step == TokenStep::kEndsAfter) break;
  }
  return n;
}

// Parameter characters kept for the conversion of a long parameter; the rest is cut off.
constexpr int kParamTextSize = 99;

// The value strtol reads from a parameter of more than 18 digits (it saturates), from its
// first 99 characters.
[[gnu::noinline]] int32_t LongParamValue(const char* text, int length) {
  char cut[kParamTextSize + 1];
  const int n = length < kParamTextSize ? length : kParamTextSize;
  memcpy(cut, text, static_cast<size_t>(n));
  cut[n] = 0;
  return static_cast<int32_t>(strtol(cut, nullptr, 10));
}

// Reads the parameter at text[0..limit): the digits, points and minus signs there. Stores
// whether the word has one and its integer value as strtol reads it (an optional minus, then
// the digits up to the first other character; none: 0), or 1 for none; the parameter's
// length. The words read only the integer value, so the text itself is not kept.
inline int ScanParameter(RtfReader* r, const char* text, int limit) {
  const int sign = limit > 0 && text[0] == '-' ? 1 : 0;
  int k = sign;
  uint64_t v = 0;
  for (; k < limit && text[k] >= '0' && text[k] <= '9'; ++k)
    v = v * 10 + static_cast<uint64_t>(text[k] - '0');
  const int digits = k - sign;
  while (k < limit && IsDigitLike(text[k])) ++k;
  r->hasParam = k > 0 ? 1 : 0;
  if (k == 0) {
    r->param = 1;
  } else if (digits > 18) {
    r->param = LongParamValue(text, k);
  } else {
    const auto value = static_cast<int64_t>(v);
    r->param = static_cast<int32_t>(sign ? -value : value);
  }
  return k;
}

// Splits the word of a control word into word and parameter; false for a word that begins
// with its parameter.
bool SplitParameter(RtfReader* r) {
  char* w = r->word;
  int n = r->wordLength;
  int start = 0;
  while (start < n && w[start] == ' ') ++start;
  while (n > start && w[n - 1] == ' ') --n;
  if (start) memmove(w, w + start, static_cast<size_t>(n - start));
  n -= start;
  w[n] = 0;
  int p = 0;
  while (p < n && !IsDigitLike(w[p])) ++p;
  if (p == 0 && n > 0) return false;
  ScanParameter(r, w + p, n - p);
  w[p] = 0;
  r->wordLength = static_cast<int16_t>(p);
  return true;
}

// Characters that stop a run of text: the token's delimiters, the blank that ends a word
// (kWordStop only), and line ends, which are dropped.
constexpr uint8_t kTextBreak = 1;  // a backslash, a brace or a line end
constexpr uint8_t kWordStop = 2;   // those and the blank
constexpr auto kTextStops = [] {
  std::array<uint8_t, 256> stops{};
  for (const char c : {'\\', '{', '}', '\r', '\n'})
    stops[static_cast<uint8_t>(c)] = kTextBreak | kWordStop;
  stops[static_cast<uint8_t>(' ')] = kWordStop;
  return stops;
}();

// The first of from[i..end) that is a stop of the given kind, or end. Text runs for tens of
// characters between stops: sixteen at a time are compared where the processor can.
template <uint8_t kKind>
int FindTextStop(const char* from, int i, int end) {
#if defined(__SSE2__)
  const __m128i backslash = _mm_set1_epi8('\\'), open = _mm_set1_epi8('{');
  const __m128i close = _mm_set1_epi8('}'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  const __m128i blank = _mm_set1_epi8(' ');
  for (; i + 16 <= end; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, backslash), _mm_cmpeq_epi8(v, open)),
                               _mm_or_si128(_mm_cmpeq_epi8(v, close), _mm_cmpeq_epi8(v, cr)));
    hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, lf));
    if constexpr (kKind == kWordStop) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, blank));
    if (const int mask = _mm_movemask_epi8(hit)) return i + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  while (i < end && !(kTextStops[static_cast<uint8_t>(from[i])] & kKind)) ++i;
  return i;
}

// The input a word may span, line ends included, before it is gathered the exact way: well
// below a token's length, which ends a word however it goes on.
constexpr int kLongWordInput = kRtfTokenSize - kRtfRunLength - 20;

// What the quick reading of a token gave.
enum class QuickToken { kNone, kEmpty, kReady, kGroupOpen, kGroupClose };

// The characters read in that the quick reading may take: none while anything is pushed
// back or in literal and EQ-box modes, where only the general reading reads tokens.
int QuickInput(const WindowState* state, const RtfReader* r, const char** from) {
  if (r->pushBackCount != 0 || (r->flags & RTF_LITERAL_BACKSLASH) || state->rtfEqBox) return 0;
  if (r->file == HFILE_ERROR) {
    if (!r->data) return 0;
    *from = reinterpret_cast<const char*>(r->data) + r->dataPos;
    return r->dataLength - r->dataPos;
  }
  *from = r->fileBuffer + r->bufferPos;
  return r->bufferFill - r->bufferPos;
}

// Marks `used` characters of the quick input as read.
void TakeQuickInput(RtfReader* r, int used) {
  if (r->file == HFILE_ERROR)
    r->dataPos += used;
  else
    r->bufferPos = static_cast<int16_t>(r->bufferPos + used);
  r->charsRead += used;
}

// Scans a text token from from[0..limit), which does not begin with a brace or a backslash:
// up to a backslash or brace, or through a blank; line ends are dropped. Its characters go to
// out (no more than room of them), r->ch is left as the token's reading leaves it, and the
// result is the characters it takes from the input; 0 when it goes on past what was read in
// or has more than room characters: then nothing is read.
int ScanQuickText(RtfReader* r, const char* from, int limit, char* out, int room, int& len) {
  len = 0;
  int k = 0;
  for (;;) {
    // The characters up to the next stop go in one copy; one more than fits is looked at.
    const int fits = room > len ? room - len : 0;
    const int end = fits < limit - k ? k + fits + 1 : limit;
    const int stop = FindTextStop<kWordStop>(from, k, end);
    if (stop - k > fits) return 0;
    memcpy(out + len, from + k, static_cast<size_t>(stop - k));
    len += stop - k;
    k = stop;
    if (k == limit) {
      if (limit == kRtfTokenSize) break;  // a full token ends here
      return 0;                           // it goes on in the next block
    }
    const char c = from[k];
    if (c == '\r' || c == '\n') {
      ++k;
      continue;
    }
    if (c == ' ') {
      if (len >= room) return 0;
      out[len++] = c;
      ++k;
    }
    break;
  }
  // The character the token's reading stopped at: the one after it when that ended it.
  const bool endedBefore = k < kRtfTokenSize && from[k - 1] != ' ';
  r->ch = static_cast<uint8_t>(endedBefore ? from[k] : from[k - 1]);
  return k;
}

// Reads the commonest tokens straight from the characters already read in, in one pass: a
// brace, a run of text without backslashes, and a control word that is only letters, a
// parameter and an optional blank. Only while nothing is pushed back, outside literal and
// EQ-box modes, and only for a token that ends inside what was read in; every other token is
// left untouched (kNone) for the general reading, which gives these the same result. A
// character after a token stays where it is, which reads the same as pushing it back.
// Moves what is left of a file's block to the front of the buffer and reads the next block
// after it, so that a token that runs on past the block can still be read the quick way.
// Blocks keep their size; false when the file has no more: the general reading then meets
// the file's end or its read error where it would have read the block itself.
bool ExtendQuickInput(WindowState* state, RtfReader* r) {
  if (r->file == HFILE_ERROR || r->fileDrained || r->pushBackCount != 0 ||
      (r->flags & RTF_LITERAL_BACKSLASH) || state->rtfEqBox)
    return false;
  const int rest = r->bufferFill - r->bufferPos;
  if (rest >= kRtfTokenSize || rest + kRtfBlockSize > static_cast<int>(sizeof r->fileBuffer))
    return false;
  memmove(r->fileBuffer, r->fileBuffer + r->bufferPos, static_cast<size_t>(rest));
  r->bufferPos = 0;
  r->bufferFill = static_cast<int16_t>(rest);
  const UINT got = _lread(r->file, r->fileBuffer + rest, kRtfBlockSize);
  if (got == static_cast<UINT>(HFILE_ERROR) || got == 0) {
    r->fileDrained = got == 0 ? 1 : -1;
    return false;
  }
  r->bufferFill = static_cast<int16_t>(rest + static_cast<int>(got));
  return true;
}

QuickToken ReadQuickToken(WindowState* state, RtfReader* r) {
  const char* from = nullptr;
  const int avail = QuickInput(state, r, &from);
  if (avail <= 0) return QuickToken::kNone;
  const int limit = avail < kRtfTokenSize ? avail : kRtfTokenSize;
  int used = 0;  // characters the token takes
  const char c0 = from[0];
  if (c0 == '{' || c0 == '}') {
    used = 1;
    r->ch = static_cast<uint8_t>(c0);
  } else if (c0 != '\\') {
    int len = 0;
    used = ScanQuickText(r, from, limit, r->word, kRtfTokenSize, len);
    if (used <= 0) {
      r->word[0] = 0;
      return QuickToken::kNone;
    }
    r->word[len] = 0;
    r->wordLength = static_cast<int16_t>(len);
  } else {
    // A control word: letters, then a parameter, ended by a backslash, a brace, a blank (taken
    // with it), a line feed, or a character that is no letter and no line end (which stays).
    if (limit < 2 || !IsLetter(from[1])) return QuickToken::kNone;
    // The word's hash is made as it is scanned, for a word that is lower case already, and its
    // letters copied; a word left to the general reading leaves the word empty again.
    uint32_t hash = 0;
    int upper = 0;
    int k = 1;
    for (; k < limit && IsLetter(from[k]); ++k) {
      upper |= ~from[k] & 0x20;  // the case bit, clear in capitals
      hash = RtfWordHashStep(hash, from[k]);
      r->word[k - 1] = from[k];
    }
    const bool lower = upper == 0;
    const int letters = k - 1;
    const int paramAt = k;
    k += ScanParameter(r, from + k, limit - k);
    const auto general = [r] {
      r->word[0] = 0;
      return QuickToken::kNone;
    };
    if (k == limit) return general();
    const char c = from[k];
    // A line feed ends the word and is dropped (outside the colour table, which skips it).
    const bool lineFeed = c == '\n' && !r->colorTableMode;
    if (c == '\r' || (c == '\n' && !lineFeed) || (IsLetter(c) && k > paramAt)) return general();
    const int rest = lineFeed ? k + 1 : k;  // what follows the word is read again from here
    if (c != ' ' && c != '\\' && c != '{' && c != '}') {
      // The word ends at c, but the token goes on to its own end: the input must reach it.
      if (rest >= kRtfTokenSize) return general();
      int end = rest;
      while (end < limit && from[end] != ' ' && from[end] != '\\' && from[end] != '{' &&
             from[end] != '}')
        ++end;
      if (end == limit && limit < kRtfTokenSize) return general();
    }
    used = c == ' ' ? k + 1 : rest;
    r->ch = static_cast<uint8_t>(lineFeed ? from[rest] : c);
    r->word[letters] = 0;
    r->wordLength = static_cast<int16_t>(letters);
    r->wordHashed = lower ? 1 : 0;
    r->wordHash = hash;
    r->controlWord = 1;
    ++r->group()->wordCount;
  }
  TakeQuickInput(r, used);
  if (c0 == '{') return QuickToken::kGroupOpen;
  if (c0 == '}') return QuickToken::kGroupClose;
  return r->controlWord || r->wordLength > 0 ? QuickToken::kReady : QuickToken::kEmpty;
}

// A token read the general way: 1 ready, 0 at the end of the input or an error, kTokenAgain
// when it gave nothing to return (the next token is read).
constexpr int16_t kTokenAgain = -1;

[[gnu::noinline]] int16_t ReadGeneralToken(WindowState* state, RtfReader* r) {
  char buf[kRtfTokenSize + 1];
  const int n = ReadToken(state, r, buf);
  if (n < 0) return 0;
  if (n == 1 && buf[0] == '{') return OpenGroup(state, r);
  if (n == 1 && buf[0] == '}') return CloseGroup(state, r);

  const bool literal = (r->flags & RTF_LITERAL_BACKSLASH) != 0;
  // Most tokens are plain text: no backslash and no line end to drop. Tokens are short: one
  // pass over them costs less than a library search for each character.
  if (std::none_of(buf, buf + n, [](char c) { return c == '\\' || c == '\r' || c == '\n'; })) {
    memcpy(r->word, buf, static_cast<size_t>(n));
    r->word[n] = 0;
    r->wordLength = static_cast<int16_t>(n);
    return 1;
  }
  bool escaped = false;
  bool inWord = false;    // a control word is being read
  bool inParam = false;   // its parameter has begun
  bool wordDone = false;  // it has ended; the rest of the token is text
  int len = 0;
  auto add = [&](char c) {
    if (len < kRtfTokenSize) r->word[len++] = c;
  };
  for (int i = 0; i < n; ++i) {
    const char c = buf[i];
    if (escaped) {
      escaped = false;
      if (c == '\'') {
        // Two hex digits inside the token give one byte; a cut-off escape gives nothing.
        if (i + 2 < n) {
          const int hi = HexValue(buf[i + 1]), lo = HexValue(buf[i + 2]);
          add(static_cast<char>(((hi < 0 ? 0 : hi) << 4) | (lo < 0 ? 0 : lo)));
        }
        i += 2;
        continue;
      }
      switch (c) {
        case '*':
          r->ignorable = 1;
          continue;
        case '-':
          add('-');
          continue;
        case ':':
          r->subEntry = 1;
          continue;
        case '\\':
        case '{':
        case '}':
          add(c);
          continue;
        case '_':
          add(kNoBreakDashChar);
          continue;
        case '|':
          continue;
        case '~':
          add(kNoBreakSpaceChar);
          continue;
        default:
          break;
      }
      if (r->controlWord) return GiveUp(r, "Cannot understand this RTF syntax!");
      r->controlWord = 1;
      inWord = true;
      if (c == '\r' || c == '\n') {
        memcpy(r->word, "par", 3);
        len = 3;
        PushBackRest(state, r, buf, i + 1, n);
        break;
      }
      add(c);
      continue;
    }
    if (c == '\\' && !literal) {
      escaped = true;
      continue;
    }
    if (inWord && !wordDone) {
      if (c == '\r') continue;
      if (c == '\n') {
        if (r->colorTableMode) continue;
        PushBackRest(state, r, buf, i + 1, n);
        wordDone = true;
        break;
      }
      if (IsDigitLike(c) && (inParam || len > 0)) {
        inParam = true;
        add(c);
        continue;
      }
      if (inParam && (IsLetter(c) || c == ' ')) {
        // The word ends; what follows is read again, a letter as a new control word.
        if (c == ' ') {
          PushBackRest(state, r, buf, i + 1, n);
        } else {
          PushBackRest(state, r, buf, i, n);
          PushBack(state, r, '\\');
        }
        wordDone = true;
        break;
      }
      if (IsLetter(c)) {
        add(c);
        continue;
      }
      if (c == ' ') {
        PushBackRest(state, r, buf, i + 1, n);
        wordDone = true;
        break;
      }
      PushBackRest(state, r, buf, i, n);
      wordDone = true;
      break;
    }
    if (c == '\r' || c == '\n') continue;
    add(c);
  }
  r->word[len] = 0;
  r->wordLength = static_cast<int16_t>(len);
  if (!r->controlWord) {
    if (len == 0) return kTokenAgain;
    return 1;
  }
  if (!SplitParameter(r)) return GiveUp(r, "Cannot understand this RTF control word!");
  ++r->group()->wordCount;
  return 1;
}

}  // namespace

int16_t GetRtfWord(WindowState* state, RtfReader* r) {
  r->ignorable = 0;
  if (r->inputEnded) return 0;
  for (;;) {
    r->groupOpened = r->groupClosed = r->controlWord = r->subEntry = r->wordHashed = 0;
    r->word[0] = 0;
    r->wordLength = 0;
    switch (ReadQuickToken(state, r)) {
      case QuickToken::kReady:
        return 1;
      case QuickToken::kGroupOpen:
        return OpenGroup(state, r);
      case QuickToken::kGroupClose:
        return CloseGroup(state, r);
      case QuickToken::kEmpty:
        continue;
      case QuickToken::kNone:
        if (ExtendQuickInput(state, r)) continue;  // the token goes on in the next block
        break;
    }
    const int16_t got = ReadGeneralToken(state, r);
    if (got != kTokenAgain) return got;
  }
}

void GatherRtfWords(WindowState* state, RtfReader* r) {
  if (r->inputEnded) return;
  const char* from = nullptr;
  int avail = QuickInput(state, r, &from);
  // The words that fit whole are the text up to the last blank within the room, so the text
  // is copied a stretch at a time, from one line end, backslash or brace to the next; the
  // blank that ends the last whole word marks what is taken.
  char* out = r->pending + r->pendingLength;
  const int room = r->pendingLength < kRtfRunLength ? kRtfRunLength - r->pendingLength : 0;
  int taken = 0, len = 0;  // input and characters of the whole words so far
  int at = 0, copied = 0;  // input scanned and characters copied
  bool wordByWord = false;
  while (at < avail) {
    const char c = from[at];
    if (c == '\\' || c == '{' || c == '}') {
      // The word before ends here. One of line ends alone is not taken, but its reading
      // stopped at c.
      if (at > taken) {
        r->ch = static_cast<uint8_t>(c);
        if (copied > len) {
          taken = at;
          len = copied;
        }
      }
      break;
    }
    if (c == '\r' || c == '\n') {
      // A word drawn out by many line ends could reach a token's length: read word by word.
      if (at - taken >= kLongWordInput) {
        wordByWord = true;
        break;
      }
      ++at;
      continue;
    }
    const int fits = room - copied;
    const int end = fits < avail - at ? at + fits + 1 : avail;
    const int stop = FindTextStop<kTextBreak>(from, at, end);
    const int n = stop - at < fits ? stop - at : fits;
    memcpy(out + copied, from + at, static_cast<size_t>(n));
    int blank = at + n;
    while (blank > at && from[blank - 1] != ' ') --blank;
    if (blank > at) {
      taken = blank;
      len = copied + (blank - at);
      r->ch = ' ';
    }
    if (n < stop - at) break;  // the next word does not fit
    copied += n;
    at = stop;
  }
  r->pendingLength = static_cast<int16_t>(r->pendingLength + len);
  TakeQuickInput(r, taken);
  if (!wordByWord) {
    r->pending[r->pendingLength] = 0;
    return;
  }
  from += taken;
  avail -= taken;
  while (avail > 0 && from[0] != '\\' && from[0] != '{' && from[0] != '}') {
    const int room = kRtfRunLength - r->pendingLength;
    const int limit = avail < kRtfTokenSize ? avail : kRtfTokenSize;
    int len = 0;
    const int used = ScanQuickText(r, from, limit, r->pending + r->pendingLength, room, len);
    if (used <= 0 || len == 0) {
      r->pending[r->pendingLength] = 0;
      return;  // read as a token of its own
    }
    r->pendingLength = static_cast<int16_t>(r->pendingLength + len);
    TakeQuickInput(r, used);
    from += used;
    avail -= used;
  }
  r->pending[r->pendingLength] = 0;
}

int16_t ReadRtfInput(WindowState* state, RtfReader* r) {
  if (r->pushBackCount > 0) {
    r->ch = static_cast<uint8_t>(r->pushBack[--r->pushBackCount]);
    ++r->charsRead;
    return 1;
  }
  if (r->file == HFILE_ERROR) {
    if (r->dataPos >= r->dataLength) {
      r->inputEnded = 1;
      return 0;
    }
    r->ch = r->data[r->dataPos++];
    ++r->charsRead;
    return 1;
  }
  if (r->bufferPos >= r->bufferFill) {
    // A block the quick reading failed to get is not asked for again.
    const UINT got = r->fileDrained < 0   ? static_cast<UINT>(HFILE_ERROR)
                     : r->fileDrained > 0 ? 0
                                          : _lread(r->file, r->fileBuffer, kRtfBlockSize);
    if (got == static_cast<UINT>(HFILE_ERROR)) {
      ReportError(state, kMsgFileReadError, "RTF input file.");
      r->inputEnded = 1;
      return 0;
    }
    if (got == 0) {
      r->inputEnded = 1;
      return 0;
    }
    r->bufferFill = static_cast<int16_t>(got);
    r->bufferPos = 0;
  }
  r->ch = static_cast<uint8_t>(r->fileBuffer[r->bufferPos++]);
  ++r->charsRead;
  return 1;
}

int16_t PushRtfChar(WindowState* state, RtfReader* r) {
  if (r->pushBackCount >= kRtfPushBackSize) {
    ReportError(state, kMsgRtfCharStackFull, "PushRtfChar");
    return 0;
  }
  r->pushBack[r->pushBackCount++] = static_cast<char>(r->ch);
  --r->charsRead;
  return 1;
}

int16_t ReadRtfHexByte(WindowState* state, RtfReader* r) {
  auto next = [&]() {
    do {
      if (!ReadRtfInput(state, r)) return false;
    } while (r->ch == '\r' || r->ch == '\n');
    return true;
  };
  if (!next()) return 0;
  const int hi = HexValue(static_cast<char>(r->ch));
  if (hi < 0) return 0;
  if (!next()) return 0;
  const int lo = HexValue(static_cast<char>(r->ch));
  if (lo < 0) return 0;
  r->ch = static_cast<uint8_t>(hi * 16 + lo);
  return 1;
}

int16_t SkipRtfGroup(WindowState* state, RtfReader* r) {
  const int16_t depth = r->depth;
  for (;;) {
    if (!GetRtfWord(state, r)) return r->depth < depth ? 0 : 1;
    if (r->groupClosed && r->depth < depth) return 0;
  }
}

}  // namespace kal
