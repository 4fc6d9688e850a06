// Calls to contacts as the calendar panels print them.
#include "entries/call_layouts.h"

#include <cstring>
#include <string>
#include <vector>

#include "addressbook/name_text.h"
#include "entries/entry_texts.h"
#include "vlrpt/output.h"

namespace vlrpt::entries {

namespace {

// maxLines of a block that no line limit stops.
constexpr int kNoLineLimit = -2;

bool Given(const char* text) { return text != nullptr && *text != 0; }
std::string Text(const char* text) { return text ? text : ""; }

// One wrapped line of the block (nothing for an empty text).
void Line(PARAGRAPH& block, const std::string& text) {
  if (text.empty()) return;
  WrapText(block, text);
  block.LineBreak();
}

int16_t FourSpaces() { return WIDTHOFTEXT("    ", 4); }

std::string Name(const ContactRecord* call) {
  char* name = NameText(call, true, nullptr);
  std::string text = Text(name);
  VLFREE(name);
  return text;
}

bool CompaniesFirst(const FormatContext* c) {
  const PrintRequest* request = c->pass->request;
  return request != nullptr && request->settings != nullptr && request->settings->sortOrder != 0;
}

// The notes with the given line limit and trimmed line ends, then a line break.
void Notes(PARAGRAPH& block, const ContactRecord* call, int lines, int16_t width) {
  block.SetFormattingOptions(lines, 1, width);
  WrapText(block, Text(call->head.text));
  block.LineBreak();
}

void Brief(PARAGRAPH& block, const FormatContext* c, const ContactRecord* call, int16_t width,
           const std::string& prefix) {
  const int b = c->pass->formattingOption;
  block.SetFormattingOptions(b, 1, width);
  const std::string title = BracketedTitle(prefix.c_str(), call->head.subject);
  if (!title.empty()) {
    block.AddToParagraph(kParaControl, kParaTitleFont, nullptr);
    WrapText(block, title);
  }
  block.AddToParagraph(kParaControl, kParaBodyFont, nullptr);
  block.SetFormattingOptions(kNoLineLimit, 1, width);
  block.LineBreak();
  const std::string name = Name(call), company = Text(call->company);
  const std::string& lead = CompaniesFirst(c) || name.empty() ? company : name;
  const std::string& other = &lead == &company ? name : company;
  Line(block, lead.empty() ? other : other.empty() ? lead : lead + " - " + other);
  block.AddToParagraph(kParaIndent, static_cast<uint32_t>(FourSpaces()), nullptr);
  for (const auto& phone : call->phones) {
    const std::string text(phone, strnlen(phone, sizeof phone));
    Line(block, text);
  }
  block.AddToParagraph(kParaIndent, 0, nullptr);
  if (b != -1) Notes(block, call, b, width);
}

// The city line of an address: city, ", " and state, two spaces and the postal code, the
// parts that are empty left out with their separators.
std::string CityLine(const ContactAddress& a) {
  std::string line = Text(a.city);
  if (Given(a.state)) line += (line.empty() ? "" : ", ") + Text(a.state);
  if (Given(a.postalCode)) line += (line.empty() ? "" : "  ") + Text(a.postalCode);
  return line;
}

void Detailed(PARAGRAPH& block, const FormatContext* c, const ContactRecord* call,
              int16_t width, const std::string& prefix) {
  block.SetFormattingOptions(kNoLineLimit, 1, width);
  const std::string title = BracketedTitle(prefix.c_str(), call->head.subject);
  if (!title.empty()) {
    block.AddToParagraph(kParaControl, kParaTitleFont, nullptr);
    Line(block, title);
  }
  block.AddToParagraph(kParaControl, kParaBodyFont, nullptr);
  std::string name = Name(call);
  if (Given(call->parenthesised)) name += "  (" + Text(call->parenthesised) + ")";
  const std::string company = Text(call->company), jobTitle = Text(call->title);
  std::vector<std::string> parts;
  if (CompaniesFirst(c) || Name(call).empty())
    parts = {company, name, jobTitle};
  else
    parts = {name, jobTitle, company};
  bool first = true;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    Line(block, part);
    if (first) block.AddToParagraph(kParaIndent, static_cast<uint32_t>(FourSpaces()), nullptr);
    first = false;
  }
  for (const auto& address : call->addresses) {
    bool printed = false;
    auto line = [&](const std::string& text) {
      if (text.empty()) return;
      Line(block, text);
      printed = true;
    };
    for (const char* street : address.street) line(Text(street));
    line(CityLine(address));
    line(Text(address.country));
    if (printed) block.AddToParagraph(kParaControl, kParaLineBreak, nullptr);
  }
  for (const auto& phone : call->phones) Line(block, std::string(phone, strnlen(phone, sizeof phone)));
  for (const char* extra : call->extraLines) Line(block, Text(extra));
  for (int i = 0; i < 12; ++i) {
    if (!Given(call->values[i])) continue;
    Line(block, Given(call->labels[i]) ? Text(call->labels[i]) + " " + "-" + " " + call->values[i]
                                       : Text(call->values[i]));
  }
  const int option = c->pass->formattingOption;
  if (option != 0) Notes(block, call, option, width);
  block.AddToParagraph(kParaIndent, 0, nullptr);
}

}  // namespace

void CallLayout(PARAGRAPH& block, const FormatContext* c, const ContactRecord* call, int column,
                const std::string& prefix) {
  const int16_t width = ColumnWidth(c->pass, c->panel, column);
  if (c->pass->formattingOption == kDetailedCalls)
    Detailed(block, c, call, width, prefix);
  else
    Brief(block, c, call, width, prefix);
}

}  // namespace vlrpt::entries
