#include "ui/description/Scanner.h"

#include "base/Exceptions.h"

namespace description {

namespace {

constexpr std::size_t kShownCharacters = 40;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string Shorten(std::string_view text) {
  if (text.size() <= kShownCharacters) return std::string(text);
  return std::string(text.substr(0, kShownCharacters)) + "...";
}

std::string Quoted(std::string_view name) { return "'" + Shorten(name) + "'"; }

Scanner::Scanner(std::string_view text) : text_(text) {
  if (text_.starts_with(kByteOrderMark)) pos_ = kByteOrderMark.size();
}

void Scanner::SkipBlanks() {
  while (!AtEnd()) {
    const char c = text_[pos_];
    if (c == '\n') {
      ++line_;
      ++pos_;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++pos_;
    } else if (Rest().starts_with("//")) {
      const std::size_t end = text_.find('\n', pos_);
      pos_ = end == std::string_view::npos ? text_.size() : end;
    } else {
      return;
    }
  }
}

void Scanner::SkipSpaces() {
  while (Next(' ') || Next('\t')) ++pos_;
}

std::string_view Scanner::TakeWhile(bool (*predicate)(char)) {
  const std::size_t start = pos_;
  while (NextIs(predicate)) ++pos_;
  return text_.substr(start, pos_ - start);
}

std::string_view Scanner::PeekIdentifier() const {
  if (!NextIs(IsIdentifierStart)) return {};
  std::size_t end = pos_ + 1;
  while (end < text_.size() && IsIdentifierPart(text_[end])) ++end;
  return text_.substr(pos_, end - pos_);
}

std::string_view Scanner::TakeIdentifier() {
  const std::string_view word = PeekIdentifier();
  pos_ += word.size();
  return word;
}

std::string Scanner::DescribeNext() const {
  if (AtEnd()) return "end of input";
  const char c = text_[pos_];
  if (IsIdentifierStart(c)) return "'" + Shorten(PeekIdentifier()) + "'";
  if (c == ' ') return "a space";
  if (c == '\t') return "a tab";
  if (c == '\'') return "a quote";
  if (c == '\r' || c == '\n') return "end of line";
  if (c > ' ' && c < '\x7F') return std::string("'") + c + "'";
  constexpr std::string_view kHex = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(c);
  return std::string("byte $") + kHex[byte >> 4] + kHex[byte & 0xF];
}

void Scanner::Fail(const std::string& message) const {
  throw EReadError("Line " + std::to_string(line_) + ": " + message);
}

void Scanner::Expected(const std::string& what) const {
  Fail("expected " + what + ", found " + DescribeNext());
}

}  // namespace description
