#include "graph/files/line_tokens.h"

#include "graph/files/file_messages.h"
#include "graph/files/file_words.h"

std::string_view NextToken(std::string_view line, std::size_t& at) {
  while (at < line.size() && static_cast<unsigned char>(line[at]) <= ' ') ++at;
  const std::size_t start = at;
  while (at < line.size() && static_cast<unsigned char>(line[at]) > ' ') ++at;
  return line.substr(start, at - start);
}

FileLines::FileLines(std::string_view bytes) : bytes_(bytes) {
  if (bytes_.starts_with(kByteOrderMark)) bytes_.remove_prefix(kByteOrderMark.size());
}

bool FileLines::Next(std::string_view& line, int& number) {
  if (done_) return false;
  std::size_t end = bytes_.find('\n', at_);
  if (end == std::string_view::npos) {
    end = bytes_.size();
    done_ = true;
  }
  line = bytes_.substr(at_, end - at_);
  number = ++line_;
  at_ = end + 1;
  return true;
}

std::string_view BeforeComment(std::string_view line, char mark) {
  return line.substr(0, line.find(mark));
}

unsigned char StrayControlByte(std::string_view text) {
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (IsControlByte(code) && !IsTextBlank(code)) return code;
  }
  return 0;
}

std::string_view IdsBeforeComment(std::string_view line, std::string& fault) {
  const std::string_view text = BeforeComment(line, '#');
  if (const unsigned char code = StrayControlByte(text); code != 0)
    fault = ControlCharacter(code) + " where only vertex ids and blanks belong";
  return text;
}
