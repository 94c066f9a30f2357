// A library that the clock loads by name at run time, for a feature it can do
// without: a run that never uses the feature never maps the library, and a
// machine without it still runs the clock, without the feature. Each user
// names the functions it calls in one list (an X-macro, as
// ui/text/freetype/HarfBuzz.h does), declares its table's fields from that
// list and looks each one up with Find.
#pragma once

#include <initializer_list>
#include <string>

namespace os {

class OptionalLibrary {
 public:
  // Opens the file by name; on Windows only from the system folder, so that
  // a file of the same name beside the program is never loaded in its place.
  explicit OptionalLibrary(const char* fileName);
  // Closes the library, unless KeepAll kept it.
  ~OptionalLibrary();
  OptionalLibrary(const OptionalLibrary&) = delete;
  OptionalLibrary& operator=(const OptionalLibrary&) = delete;

  // Looks a function up by name; a missing one leaves `function` null and
  // the library incomplete.
  template <typename Function>
  void Find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(Symbol(name));
  }

  // Why the library cannot be used ("not found", a missing function); empty
  // while it can. For a library the program cannot do without.
  const std::string& Missing() const { return missing_; }

  // When every library opened and holds every function looked up, keeps
  // them loaded until the program ends (what they made may live as long)
  // and returns true. Otherwise says once on standard error which library
  // is missing and what the program does without it (`without`), and
  // returns false; the libraries close as they go out of scope.
  static bool KeepAll(std::initializer_list<OptionalLibrary*> libraries, const char* without);

 private:
  void* Symbol(const char* name);

  // The system's part: open, look up, close; null on failure, with the
  // system's reason in `why` where it gives one.
  static void* Open(const char* fileName, std::string& why);
  static void* Lookup(void* handle, const char* name);
  static void Close(void* handle);

  const char* fileName_;
  // Before handle_: the opening writes it (Missing()).
  std::string missing_;
  void* handle_;
};

}  // namespace os
