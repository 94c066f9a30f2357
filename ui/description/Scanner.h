// A cursor over the text of a description that knows the current line and
// words its errors the same way everywhere: "Line 7: expected ..., found ...".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace description {

// Character classes are ASCII only and independent of the C locale, so that
// a byte of a UTF-8 sequence is never taken for a letter.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
constexpr bool IsIdentifierStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
constexpr bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || IsDigit(c); }

// Shortens text echoed in a message so that a huge token cannot flood it.
std::string Shorten(std::string_view text);
// Shortens and quotes a name for a message: 'Font.Style'.
std::string Quoted(std::string_view name);

class Scanner {
 public:
  explicit Scanner(std::string_view text);

  // Skips spaces, tabs, line breaks and "//" comments.
  void SkipBlanks();
  // Skips spaces and tabs only, staying on the current line.
  void SkipSpaces();

  bool AtEnd() const { return pos_ == text_.size(); }
  bool Next(char c) const { return !AtEnd() && text_[pos_] == c; }
  bool NextIs(bool (*predicate)(char)) const { return !AtEnd() && predicate(text_[pos_]); }
  // The character at the cursor; only valid when not AtEnd().
  char Peek() const { return text_[pos_]; }
  // Everything from the cursor on.
  std::string_view Rest() const { return text_.substr(pos_); }
  // Moves over `count` characters that are known not to be line breaks.
  void Skip(std::size_t count) { pos_ += count; }
  int Line() const { return line_; }

  std::string_view TakeWhile(bool (*predicate)(char));
  // The identifier at the cursor, empty when there is none.
  std::string_view PeekIdentifier() const;
  std::string_view TakeIdentifier();

  // Names what is at the cursor for a message: "end of input", "'Left'",
  // "'='", "byte $C3".
  std::string DescribeNext() const;

  [[noreturn]] void Fail(const std::string& message) const;
  // Fails with "expected <what>, found <DescribeNext()>".
  [[noreturn]] void Expected(const std::string& what) const;

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace description
