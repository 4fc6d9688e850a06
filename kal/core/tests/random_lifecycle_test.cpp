// A long random run over the window life cycle: creations of both kinds and in windows of
// other classes, host calls with handles and arguments out of range, messages, saves and
// closings. At the end every window is gone and every object and block is given back.
#include <random>

#include "testsupport/create_support.h"
#include "vlplatform/clock.h"

using namespace create;

namespace {

// Answers every question with one of its buttons, chosen at random.
class RandomUser : public platform::user::Responder {
 public:
  explicit RandomUser(std::mt19937& rng) : rng_(rng) {}
  // Only the button group of the type picks the case, so icon and default-button bits in the same
  // value make no difference. A box with other buttons gets no answer from here.
  std::optional<int> OnMessageBox(HWND, const std::string&, const std::string&,
                                  UINT type) override {
    switch (type & MB_TYPEMASK) {
      case MB_YESNOCANCEL:
        return Pick({IDYES, IDNO, IDCANCEL});
      case MB_YESNO:
        return Pick({IDYES, IDNO});
      default:
        return std::nullopt;
    }
  }

 private:
  // Both ends of the distribution are inclusive, hence the minus one: three answers give an index
  // from 0 to 2. The list must not be empty, since the subtraction would wrap.
  int Pick(std::initializer_list<int> answers) {
    std::uniform_int_distribution<size_t> d(0, answers.size() - 1);
    return *(answers.begin() + d(rng_));
  }
  // Held by reference and shared with RandomRun, so each box answered takes a draw from the same
  // sequence and shifts the actions that come after it.
  std::mt19937& rng_;
};

// Drives the library through one random action per Step and checks it against its own books.
// CloseAll must run last, while the host window still exists.
class RandomRun {
 public:
  RandomRun(std::mt19937& rng, HWND host, const std::string& dir)
      : rng_(rng), host_(host), dir_(dir) {}

  // One random action; afterwards the library counts exactly the windows whose state lives.
  void Step() {
    int what = Below(16);
    Do(what);
    // Some actions, such as pumping the queue, may end a window without calling Forget themselves.
    // The list has to be brought up to date before its size is compared with the library's count.
    Forget();
    EXPECT_EQ(static_cast<int>(windows_.size()), kal::Lib().openWindowCount)
        << "after action " << what;
  }

  // Doubled case labels give an action twice the weight: creation by host takes 2 of the 16
  // values, while closing twice takes only 15 through the default.
  void Do(int what) {
    switch (what) {
      case 0:
      case 1:
        CreateByHost();
        break;
      case 2:
        CreateByClass();
        break;
      case 3:
        CreateForeign();
        break;
      case 4:
      case 5:
        Close();
        break;
      case 6:
        Destroy();
        break;
      case 7:
        Offsets();
        break;
      case 8:
        LastMessage();
        break;
      case 9:
        Printer();
        break;
      case 10:
        Flags();
        break;
      case 11:
      case 12:
        Message();
        break;
      case 13:
        Modify();
        break;
      case 14:
        platform::input::Pump();
        break;
      default:
        CloseTwice();
        break;
    }
  }

  // Walks windows_ without calling Forget, which would replace the vector under the loop. Clearing
  // the modified mark first makes the close expected to succeed, whatever RandomUser would have
  // answered.
  void CloseAll() {
    for (HWND w : windows_) {
      if (State(w)) {
        KALSETMODIFY(w, 0);
        EXPECT_EQ(CLOSEKAL(w, 0), 1);
      }
    }
    platform::input::Pump();
    for (HWND w : everMade_) EXPECT_EQ(State(w), nullptr);
    // A foreign window may already have gone with its control, so each is tested before it is
    // destroyed.
    for (HWND w : foreign_) {
      if (IsWindow(w)) DestroyWindow(w);
    }
  }
  size_t made() const { return everMade_.size(); }

 private:
  // Gives 0 to n - 1. n must be at least 1, which is why callers check a list for emptiness before
  // drawing an index from its size.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  // Chance(30) is true for the 30 values 0 to 29 out of 0 to 99.
  bool Chance(int percent) { return Below(100) < percent; }

  uint32_t RandomBits() {
    static const uint32_t kBits[] = {KAL_WORD_WRAP,     KAL_PRINT_VIEW,   KAL_HSCROLL,
                                     KAL_VSCROLL,       KAL_SHOW_STATUS,  KAL_SHOW_RULER,
                                     KAL_BORDER_MARGIN, KAL_OUTPUT_RTF,   KAL_READ_ONLY,
                                     KAL_PAGE_MODE,     KAL_SHOW_TOOLBAR, KAL_FITTED_VIEW};
    uint32_t bits = 0;
    // Each of the twelve bits is drawn on its own, so any combination can come up, including none;
    // on average between three and four are set.
    for (uint32_t b : kBits) bits |= Chance(30) ? b : 0;
    return bits;
  }

  // A live control window, a dead one, a window of no control, or a value that names nothing.
  HWND AnyHandle() {
    // Two of the six values fall to the default, so about a third of the calls get a window from
    // the live list.
    switch (Below(6)) {
      case 0:
        return HWND{};
      case 1:
        // A random 16-bit value can happen to equal a real handle. Callers therefore ask State
        // about the result instead of assuming that it names nothing.
        return static_cast<HWND>(static_cast<uint16_t>(Below(0x10000)));
      case 2:
        return host_;
      case 3:
        return everMade_.empty()
                   ? HWND{}
                   : everMade_[static_cast<size_t>(Below(static_cast<int>(everMade_.size())))];
      default:
        return windows_.empty()
                   ? HWND{}
                   : windows_[static_cast<size_t>(Below(static_cast<int>(windows_.size())))];
    }
  }

  void Keep(HWND w) {
    // A creation that failed must not enter the lists, or the count checked in Step would be one
    // too high.
    if (w == HWND{}) return;
    windows_.push_back(w);
    everMade_.push_back(w);
  }

  void CreateByHost() {
    // The test comes before the creation, so the live list can reach 25 windows and no more. The
    // other two creation methods keep the same limit.
    if (windows_.size() > 24) return;
    uint32_t bits = RandomBits();
    bool hidden = Chance(20);
    CreateArgs a = Args(Chance(80) ? host_ : HWND{}, bits | (hidden ? KAL_CREATE_HIDDEN : 0));
    if (hidden) a.style &= ~static_cast<uint32_t>(WS_VISIBLE);
    a.lightWindow = Chance(10) ? 1 : 0;
    // Runs from -1 to 3, so a negative line and lines past the end of a short text are both asked
    // for.
    a.initLine = Below(5) - 1;
    a.pointSize = static_cast<int16_t>(6 + Below(20));
    a.outputFormat = static_cast<int16_t>(Below(5));
    if (Chance(10)) std::memset(a.fontName, 'Q', sizeof a.fontName);  // unterminated
    switch (Below(4)) {
      case 0:
        break;
      case 1: {
        std::string text;
        for (int i = Below(12); i > 0; --i)
          text += std::string(static_cast<size_t>(Below(400)), 'a' + static_cast<char>(Below(26))) +
                  "\r\n";
        a.hBuffer = Block(text);
        // One time in five the length may claim up to 999 bytes more than the text has.
        a.bufferLength = static_cast<int32_t>(text.size()) + (Chance(20) ? Below(1000) : 0);
        break;
      }
      case 2:
        a.inputType = 'F';
        // lstrcpyn cuts the path to the array and always ends it with a zero, however long the
        // directory is. With four names to choose from, several windows often ask for the same
        // one.
        lstrcpyn(a.fileName, (dir_ + "/MISSING" + std::to_string(Below(4)) + ".TXT").c_str(),
                 sizeof a.fileName);
        break;
      default:
        a.inputType = 'F';
        if (Chance(10)) std::memset(a.fileName, 'Z', sizeof a.fileName);  // unterminated
        break;
    }
    HWND w = CREATEKALWINDOW(&a);
    // The two fields are written back into the caller's arguments, and are checked only when a
    // window came out.
    if (w != HWND{}) {
      EXPECT_EQ(a.hTextWnd, w);
      EXPECT_EQ(a.ready, 1);
    }
    Keep(w);
  }

  void CreateByClass() {
    if (windows_.size() > 24) return;
    DWORD style = WS_CHILD | (Chance(50) ? WS_VISIBLE : 0) | RandomBits();
    Keep(CreateWindow(KAL_CLASS_NAME, Chance(50) ? "name" : "", style, 0, 0, 50 + Below(400),
                      50 + Below(300), host_, HMENU{}, platform::ProgramInstance(), nullptr));
  }

  void CreateForeign() {
    if (windows_.size() > 24) return;
    HWND f = CreateWindow("CreateForeign", "", WS_CHILD, 0, 0, 80, 80, host_, HMENU{},
                          platform::ProgramInstance(), nullptr);
    // Recorded before InitKal is tried, so that CloseAll destroys the window even when no control
    // was set up in it. On success the handle stands in both lists.
    foreign_.push_back(f);
    CREATESTRUCT cs{};
    cs.style = static_cast<LONG>(WS_CHILD | RandomBits());
    cs.hwndParent = host_;
    cs.cx = 80;
    cs.cy = 80;
    if (kal::InitKal(f, &cs)) Keep(f);
  }

  void Close() {
    HWND w = AnyHandle();
    // Has to be read before the call, because a successful close takes the state away. For a live
    // control either answer is accepted, and only the consequences of 1 are checked.
    bool wasControl = State(w) != nullptr;
    int16_t answer = CLOSEKAL(w, static_cast<int16_t>(Below(2)));
    if (!wasControl) {
      EXPECT_EQ(answer, 0);
    }
    if (answer == 1) {
      EXPECT_EQ(State(w), nullptr);
      EXPECT_FALSE(IsWindow(w));
    }
    Forget();
  }

  void CloseTwice() {
    if (windows_.empty()) return;
    // Step leaves only live windows in the list and Forget keeps their order, so this is the
    // newest live one. The second close then passes a handle that has just died and must answer 0.
    HWND w = windows_.back();
    if (State(w)) KALSETMODIFY(w, 0);
    EXPECT_EQ(CLOSEKAL(w, 0), 1);
    EXPECT_EQ(CLOSEKAL(w, 0), 0);
    Forget();
  }

  void Destroy() {
    if (windows_.empty()) return;
    HWND w = windows_[static_cast<size_t>(Below(static_cast<int>(windows_.size())))];
    DestroyWindow(w);
    // A control in a window of another class hears of it only through its host.
    kal::WindowState* s = State(w);
    if (s && s->slotBound) {
      KALSETMODIFY(w, 0);
      CLOSEKAL(w, 0);
    }
    Forget();
  }

  void Offsets() {
    HWND w = AnyHandle();
    int32_t line = Below(3) == 0 ? -Below(100) : Below(1000);
    int16_t col = static_cast<int16_t>(Below(3) == 0 ? -Below(100) : Below(700));
    KALROWCOLTOABS(w, line, col);
    // Starting at 0 keeps the check below valid when a null pointer is passed in place of outLine,
    // as long as the control has at least one line.
    int32_t outLine = 0;
    int16_t outCol = 0;
    int32_t offset = Chance(20) ? -Below(1000) : Below(100000);
    KALABSTOROWCOL(w, offset, Chance(10) ? nullptr : &outLine, Chance(10) ? nullptr : &outCol);
    if (State(w)) {
      EXPECT_GE(outLine, 0);
      EXPECT_LT(outLine, State(w)->lineCount);
    }
  }

  void LastMessage() {
    char text[80], tag[100];
    int16_t code = KALGETLASTMESSAGE(Chance(50) ? text : nullptr, Chance(50) ? tag : nullptr);
    EXPECT_GE(code, 0);
    EXPECT_LE(code, 133);
    if (Chance(30)) KALRESETLASTMESSAGE();
  }

  void Printer() {
    static const char* const kDrivers[] = {"PSCRIPT", "HPPCL.DRV",      "BADDRV",
                                           "NOSUCH",  "C:\\X\\PSCRIPT", ""};
    const char* driver = Chance(30) ? nullptr : kDrivers[Below(6)];
    HGLOBAL devMode{};
    if (Chance(15))
      devMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(Below(200)));
    int32_t answer = KALSETPRINTER(AnyHandle(), Chance(20) ? nullptr : "PostScript Printer", driver,
                                   Chance(20) ? nullptr : "LPT1:", devMode);
    // A negative answer would have its high word set and fail here, so this also rules out -1.
    EXPECT_EQ(HIWORD(answer), 0);
    // The caller still owns the block after the call and frees it in the same step.
    if (!!devMode) GlobalFree(devMode);
    if (Chance(5)) KALSETDEFPRINTER(Chance(50) ? "PCL Laser Printer" : nullptr, "HPPCL", "LPT2:");
    if (Chance(5)) KALSETDEFPRINTER(nullptr, nullptr, nullptr);
  }

  void Flags() {
    static const uint32_t kMasks[] = {0x4, 0x8, 0x200, 0x2};
    KALSETFLAGS(Chance(30) ? HWND{} : AnyHandle(), static_cast<int16_t>(Below(2)),
                kMasks[Below(4)]);
  }

  void Message() {
    if (windows_.empty()) return;
    HWND w = windows_[static_cast<size_t>(Below(static_cast<int>(windows_.size())))];
    switch (Below(7)) {
      case 0:
        SendMessage(w, WM_CHAR, static_cast<WPARAM>('a' + Below(26)), 1);
        break;
      case 1:
        // The four arrow keys have consecutive codes, so adding 0 to 3 gives left, up, right or
        // down.
        SendMessage(w, WM_KEYDOWN, static_cast<WPARAM>(VK_LEFT + Below(4)), 1);
        break;
      case 2:
        SendMessage(w, WM_CLOSE, 0, 0);
        break;
      case 3:
        MoveWindow(w, 0, 0, Below(500), Below(400), TRUE);
        break;
      case 4:
        InvalidateRect(w, nullptr, TRUE);
        UpdateWindow(w);
        break;
      case 5:
        SetFocus(w);
        break;
      default:
        SendMessage(w, WM_KEYDOWN, VK_RETURN, 1);
        break;
    }
    Forget();
  }

  void Modify() {
    if (windows_.empty()) return;
    HWND w = windows_[static_cast<size_t>(Below(static_cast<int>(windows_.size())))];
    kal::WindowState* s = State(w);
    if (!s) return;
    std::vector<std::string> lines;
    // Counting down to and including 0 gives one to eight lines, so the document never ends up
    // without a line, though a line may be empty.
    for (int i = Below(8); i >= 0; --i)
      lines.push_back(std::string(static_cast<size_t>(Below(200)), 'm'));
    SetDocument(w, lines);
  }

  // Drops the windows that are gone from the live list.
  void Forget() {
    std::vector<HWND> live;
    for (HWND w : windows_) {
      if (State(w)) live.push_back(w);
    }
    windows_ = live;
  }

  std::mt19937& rng_;
  HWND host_;
  std::string dir_;
  std::vector<HWND> windows_;
  // Never shrinks. It supplies dead handles to AnyHandle and lets CloseAll check that no window
  // ever made still has state.
  std::vector<HWND> everMade_;
  std::vector<HWND> foreign_;
};

TEST(RandomLifecycle, EveryWindowAndObjectIsGivenBack) {
  platform::clock::UseVirtual(1000);
  // Taken before the host window exists, so the host must be destroyed before the counts are
  // compared at the end.
  Live before = Count();
  size_t bad = platform::BadMemoryHandles();
  HWND host = MakeHost();
  // The fixed seed lets a failure be repeated with the same build. Adding, removing or reordering
  // a draw anywhere changes the whole run after it.
  std::mt19937 rng(20240611);
  RandomUser user(rng);
  platform::user::ScopedResponder answers(user);
  KALSETFLAGS(HWND{}, 1, 0x4);
  RandomRun run(rng, host, Scratch("random_lifecycle"));
  for (int i = 0; i < 3000; ++i) run.Step();
  run.CloseAll();
  // Flags and default printer belong to the library and not to a window, so closing the windows
  // does not undo what the run set.
  KALSETFLAGS(HWND{}, 0, 0xFFFFFFFF);
  KALSETDEFPRINTER(nullptr, nullptr, nullptr);
  DestroyWindow(host);
  platform::input::Pump();
  // Guards against a run in which creation mostly fails and the checks below pass for want of
  // windows.
  EXPECT_GT(run.made(), 100u);
  EXPECT_EQ(kal::Lib().openWindowCount, 0);
  for (const kal::WindowSlot& slot : kal::Lib().windowSlots) EXPECT_EQ(slot.inUse, 0);
  EXPECT_EQ(kal::Lib().fontCache, nullptr);
  EXPECT_EQ(kal::Lib().oleTaskCount, 0);
  EXPECT_EQ(Count(), before);
  EXPECT_EQ(platform::BadMemoryHandles(), bad);
  platform::clock::UseReal();
}

}  // namespace
