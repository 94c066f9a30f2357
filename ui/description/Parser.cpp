#include <string>
#include <utility>

#include "ui/description/Description.h"
#include "ui/description/Scanner.h"
#include "ui/description/ValueReader.h"

namespace description {

namespace {

constexpr std::string_view kObject = "object";
constexpr std::string_view kEnd = "end";

// A property name is a dotted path without blanks, such as "Font.Style".
std::string ReadPropertyName(Scanner& scanner) {
  std::string name(scanner.TakeIdentifier());
  while (scanner.Next('.')) {
    scanner.Skip(1);
    const std::string_view part = scanner.TakeIdentifier();
    if (part.empty()) scanner.Expected("an identifier after '.' in property name " + Quoted(name + "."));
    name += ".";
    name += part;
  }
  return name;
}

Property ReadProperty(Scanner& scanner) {
  const int line = scanner.Line();
  std::string name = ReadPropertyName(scanner);
  scanner.SkipBlanks();
  if (!scanner.Next('=')) scanner.Expected("'=' after property name " + Quoted(name));
  scanner.Skip(1);
  // The value starts on the line of its "=", so that a forgotten value is
  // reported there rather than taking the next property's name as its value.
  scanner.SkipSpaces();
  Value value = ReadValue(scanner, name);
  return Property{std::move(name), std::move(value), line};
}

// Reads an object whose "object" keyword is at the cursor. `depth` counts
// the objects open including this one and bounds the recursion.
Object ReadObject(Scanner& scanner, int depth) {
  if (depth > kMaxDepth) {
    scanner.Fail("objects are nested more than " + std::to_string(kMaxDepth) + " levels deep");
  }
  Object object;
  object.line = scanner.Line();
  scanner.Skip(kObject.size());
  scanner.SkipBlanks();
  object.name = scanner.TakeIdentifier();
  if (object.name.empty()) scanner.Expected("an object name after 'object'");
  scanner.SkipBlanks();
  if (!scanner.Next(':')) scanner.Expected("':' after object name " + Quoted(object.name));
  scanner.Skip(1);
  scanner.SkipBlanks();
  object.className = scanner.TakeIdentifier();
  if (object.className.empty()) scanner.Expected("a class name after " + Quoted(object.name + ":"));
  for (;;) {
    scanner.SkipBlanks();
    const std::string_view word = scanner.PeekIdentifier();
    if (word == kEnd) {
      scanner.Skip(kEnd.size());
      return object;
    }
    if (word == kObject) {
      object.children.push_back(ReadObject(scanner, depth + 1));
    } else if (word.empty()) {
      scanner.Expected(std::string(object.children.empty() ? "a property, " : "") + "'object' or 'end' in " +
                       Quoted(object.name));
    } else if (!object.children.empty()) {
      scanner.Fail("property " + Quoted(ReadPropertyName(scanner)) + " in " + Quoted(object.name) +
                   " must come before its child objects");
    } else {
      object.properties.push_back(ReadProperty(scanner));
    }
  }
}

}  // namespace

Object Parse(std::string_view text) {
  Scanner scanner(text);
  scanner.SkipBlanks();
  if (scanner.AtEnd()) scanner.Fail("the description is empty, expected 'object'");
  if (scanner.PeekIdentifier() != kObject) scanner.Expected("'object' at the start of the description");
  Object root = ReadObject(scanner, 1);
  scanner.SkipBlanks();
  if (!scanner.AtEnd()) scanner.Fail("unexpected " + scanner.DescribeNext() + " after the final 'end'");
  return root;
}

}  // namespace description
