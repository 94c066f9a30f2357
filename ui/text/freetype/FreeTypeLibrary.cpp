#include "ui/text/freetype/FreeTypeLibrary.h"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <cerrno>
#include <type_traits>

#include "base/Exceptions.h"

namespace text {

namespace {

// A font file read on demand. FreeType would otherwise map the whole file,
// and a clock that draws a dozen glyphs would keep hundreds of kilobytes of
// font resident; read this way it keeps only the tables it uses.
struct FileStream {
  FT_StreamRec record{};
  int fd = -1;
};
static_assert(std::is_standard_layout_v<FileStream>, "FreeType's stream pointer is the record's address");

unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  // A count of 0 is a seek, which reports failure as non-zero.
  if (count == 0) return offset > stream->size ? 1 : 0;
  const int fd = static_cast<int>(stream->descriptor.value);
  unsigned long done = 0;
  while (done < count) {
    const ssize_t got = pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<unsigned long>(got);
  }
  return done;
}

// FreeType calls this once it is done with the stream, also when the face
// could not be opened, and never touches the stream again.
void CloseStream(FT_Stream stream) {
  auto* file = reinterpret_cast<FileStream*>(stream);
  close(file->fd);
  delete file;
}

// Null when the file cannot be opened.
FileStream* OpenStream(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return nullptr;
  }
  auto* file = new FileStream;
  file->fd = fd;
  file->record.size = static_cast<unsigned long>(status.st_size);
  file->record.descriptor.value = fd;
  file->record.read = ReadAt;
  file->record.close = CloseStream;
  return file;
}

}  // namespace

FreeTypeLibrary::FreeTypeLibrary(unsigned interpreterVersion) {
  if (FT_Init_FreeType(&library_) != 0) throw Exception("The font engine (FreeType) could not be started.");
  // Must be set before any face is loaded. Every FreeType build has both
  // interpreters, so a refusal only leaves the default in place.
  FT_UInt version = interpreterVersion;
  FT_Property_Set(library_, "truetype", "interpreter-version", &version);
}

FreeTypeLibrary::~FreeTypeLibrary() { FT_Done_FreeType(library_); }

std::shared_ptr<FreeTypeLibrary> FreeTypeLibrary::Shared() {
  static const auto library = std::make_shared<FreeTypeLibrary>(kClassicInterpreter);
  return library;
}

FT_FaceRec_* FreeTypeLibrary::OpenFace(const FontFile& file) {
  FT_Face face = nullptr;
  FileStream* stream = OpenStream(file.path);
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream != nullptr ? &stream->record : nullptr;
  if (stream == nullptr || FT_Open_Face(library_, &args, file.index, &face) != 0) {
    throw Exception("The font file \"" + file.path + "\" could not be read.");
  }
  return face;
}

void FreeTypeLibrary::CloseFace(FT_FaceRec_* face) { FT_Done_Face(face); }

}  // namespace text
