// The text form of a stored window description: a tree of objects, each with
// a name, a class name, properties and child objects.
//
//   description = blank* object blank*
//   object      = "object" name ":" className property* object* "end"
//   property    = dottedName "=" value                 value on the line of "="
//   dottedName  = identifier ("." identifier)*         no blanks around the dots
//   value       = integer | string | identifier | set | binary
//   integer     = ["-"] (digit+ | "$" hexDigit+)       must fit in 32-bit signed
//   string      = (quoted | "#" digit+)+               parts directly adjacent
//   quoted      = "'" (any character but "'" or a control character | "''")* "'"
//   set         = "[" [identifier ("," identifier)*] "]"
//   binary      = "{" (hexDigit hexDigit)* "}"         blanks only between pairs
//   identifier  = [A-Za-z_][A-Za-z0-9_]*
//   blank       = space | tab | CR | LF | "//" comment to the end of the line
//
// Blanks, including line breaks, may separate any two tokens except where
// noted. The keywords "object" and "end" are lower case, as the form designer
// writes them. Properties come before the child objects of their object, and
// objects nest at most kMaxDepth levels so that a hostile resource cannot
// exhaust the stack. A leading UTF-8 byte order mark is ignored.
//
// Strings are UTF-8: quoted parts must be valid UTF-8 (no overlong forms,
// surrogates or code points past U+10FFFF) and may not hold control
// characters, which are written as "#" codes instead, as in 'a'#13#10'b'. A
// "#" code is a Unicode code point from 1 to 1114111 (no surrogates) and is
// stored as its UTF-8 bytes; code 0 is refused because captions end up in C
// strings of the window system.
//
// Line numbers, used in error messages and stored with each object and
// property, count LF characters from 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace description {

inline constexpr int kMaxDepth = 16;

struct Identifier {
  std::string name;
  bool operator==(const Identifier&) const = default;
};

using Set = std::vector<std::string>;
using Binary = std::vector<std::byte>;
using Value = std::variant<std::int32_t, std::string, Identifier, Set, Binary>;

struct Property {
  std::string name;  // dotted, as in "Font.Style"
  Value value;
  int line;
  bool operator==(const Property&) const = default;
};

struct Object {
  std::string name;
  std::string className;
  std::vector<Property> properties;  // in text order; duplicates are left to the binder
  std::vector<Object> children;
  int line;
  bool operator==(const Object&) const = default;
};

// Reads a whole description. Throws EReadError naming the line and what was
// expected when the text does not follow the grammar above.
Object Parse(std::string_view text);

// Writes a value back in the text form, for error messages. Parsing the
// result gives back any value that Parse produced, except binary data longer
// than kDescribedBytes, which is cut short as "{0754...} (300 bytes)".
inline constexpr std::size_t kDescribedBytes = 16;
std::string Describe(const Value& value);

}  // namespace description
